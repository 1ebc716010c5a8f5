// A credit sale with cheques killed at every database client call it makes: after the
// terminal starts again, the sale stands whole with all its cheques, or not at all.
#include "Loja.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QtTest>

class TestChequesInteiros : public QObject {
    Q_OBJECT
private slots:
    void venda_em_cheques_morta_em_qualquer_chamada_fica_inteira_ou_ausente();
};

static int numero(QSqlDatabase db, const QString &sql)
{
    QSqlQuery q(db);
    return q.exec(sql) && q.next() ? q.value(0).toInt() : -1;
}

void TestChequesInteiros::venda_em_cheques_morta_em_qualquer_chamada_fica_inteira_ou_ausente()
{
    QElapsedTimer relogio;
    relogio.start();
    Loja loja;
    if (!loja.pronta())
        QSKIP(qPrintable("Servidor Firebird de teste indisponivel: " + loja.falha()));
    loja.solta();

    // The calls of one whole sale, only for the line printed at the end: the number of
    // calls is not a constant (a restart cleans up what a killed terminal left).
    QTemporaryDir pasta;
    const QString arquivo = pasta.path() + "/chamadas";
    QProcess *p = loja.inicia(1, 0, 1, "prazo", {"LD_PRELOAD=" + Loja::Contador(), "MERCAVO_CHAMADAS_ARQUIVO=" + arquivo});
    QVERIFY(p->waitForFinished(60000));
    QCOMPARE(p->exitCode(), 0);
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const int chamadas = f.readAll().trimmed().toInt();
    QVERIFY2(chamadas > 10, qPrintable(QString::number(chamadas)));

    // Killed before call N, N = 1, 2, ..., four terminals at a time; each start of a
    // terminal is the restart of the one killed before it. A terminal that ends before
    // its kill point made a whole sale, checked below like every other. The kill
    // points end once two batches in a row all ended before them.
    const int juntos = 4;
    const int limite = 2000;   // a sale far beyond any real count of calls is a fault
    int mortos = 0, inteiras = 0, lotesSemMorte = 0;
    for (int n = 1; lotesSemMorte < 2; n += juntos) {
        QVERIFY2(n < limite, "as vendas nunca terminaram antes do ponto de morte");
        QList<QProcess *> lote;
        for (int t = 0; t < juntos; ++t)
            lote << loja.inicia(t + 1, 0, quint32(n + t), "prazo",
                                {"LD_PRELOAD=" + Loja::Contador(), "MERCAVO_MATA_NA_CHAMADA=" + QString::number(n + t)});
        bool algumMorto = false;
        for (QProcess *t : lote) {
            QVERIFY(t->waitForFinished(60000));
            if (t->exitStatus() == QProcess::CrashExit) {
                ++mortos;
                algumMorto = true;
            } else {
                QCOMPARE(t->exitCode(), 0);
                ++inteiras;
            }
        }
        lotesSemMorte = algumMorto ? 0 : lotesSemMorte + 1;
    }
    QList<QProcess *> reinicios;
    for (int t = 0; t < juntos; ++t)
        reinicios << loja.inicia(t + 1, 0, 1, "inicio");
    for (QProcess *r : reinicios) {
        QVERIFY(r->waitForFinished(60000));
        QCOMPARE(r->exitCode(), 0);
    }
    QVERIFY(mortos > 10);
    QVERIFY(inteiras >= 2 * juntos);

    const Conferencia c = loja.confere();
    QSqlDatabase db = loja.principal();
    QSqlDatabase ch = loja.cheques();
    const int vendas = numero(db, "SELECT COUNT(*) FROM FATURA");
    const int cheques = numero(ch, "SELECT COUNT(*) FROM CHEQUES");
    const int grupos = numero(ch, "SELECT COUNT(*) FROM (SELECT TERMINAL, CAIXA, FLOOR(CHEQUE / 10) AS SERIE FROM CHEQUES "
                                  "GROUP BY TERMINAL, CAIXA, FLOOR(CHEQUE / 10) HAVING COUNT(*) = 3)");
    c.imprime(QString("venda em cheques de %1 chamadas morta %2 vezes (%3 gravadas)").arg(chamadas).arg(mortos).arg(vendas),
              relogio.elapsed() / 1000.0);
    QCOMPARE(numero(db, "SELECT COUNT(*) FROM CHEQUESPENDENTES"), 0);
    QCOMPARE(cheques, 3 * vendas);
    QCOMPARE(grupos, vendas);
    QVERIFY2(c.falhas().isEmpty(), qPrintable(c.falhas()));
}

QTEST_MAIN(TestChequesInteiros)
#include "tst_chequesinteiros.moc"
