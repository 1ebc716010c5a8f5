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

    // The calls of one whole sale.
    QTemporaryDir pasta;
    const QString arquivo = pasta.path() + "/chamadas";
    QProcess *p = loja.inicia(1, 0, 1, "prazo", {"LD_PRELOAD=" + Loja::Contador(), "MERCAVO_CHAMADAS_ARQUIVO=" + arquivo});
    QVERIFY(p->waitForFinished(60000));
    QCOMPARE(p->exitCode(), 0);
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const int chamadas = f.readAll().trimmed().toInt();
    QVERIFY2(chamadas > 10, qPrintable(QString::number(chamadas)));

    // Killed before each of them, four terminals at a time; each start of a terminal
    // is the restart of the one killed before it, and a last start follows.
    const int juntos = 4;
    int mortos = 0;
    for (int n = 1; n <= chamadas; n += juntos) {
        QList<QProcess *> lote;
        for (int t = 0; t < juntos && n + t <= chamadas; ++t)
            lote << loja.inicia(t + 1, 0, quint32(n + t), "prazo",
                                {"LD_PRELOAD=" + Loja::Contador(), "MERCAVO_MATA_NA_CHAMADA=" + QString::number(n + t)});
        for (int t = 0; t < lote.size(); ++t) {
            QVERIFY(lote[t]->waitForFinished(60000));
            if (lote[t]->exitStatus() == QProcess::CrashExit)
                ++mortos;
            else   // a sale that met no leftovers of another makes a few calls less
                QVERIFY2(n + t > chamadas - 20, qPrintable(QString("nao morreu na chamada %1").arg(n + t)));
        }
    }
    QList<QProcess *> reinicios;
    for (int t = 0; t < juntos; ++t)
        reinicios << loja.inicia(t + 1, 0, 1, "inicio");
    for (QProcess *r : reinicios) {
        QVERIFY(r->waitForFinished(60000));
        QCOMPARE(r->exitCode(), 0);
    }
    QVERIFY(mortos > chamadas - 20);

    const Conferencia c = loja.confere();
    QSqlDatabase db = loja.principal();
    QSqlDatabase ch = loja.cheques();
    const int vendas = numero(db, "SELECT COUNT(*) FROM FATURA");
    const int cheques = numero(ch, "SELECT COUNT(*) FROM CHEQUES");
    const int grupos = numero(ch, "SELECT COUNT(*) FROM (SELECT TERMINAL, CAIXA, FLOOR(CHEQUE / 10) AS SERIE FROM CHEQUES "
                                  "GROUP BY TERMINAL, CAIXA, FLOOR(CHEQUE / 10) HAVING COUNT(*) = 3)");
    c.imprime(QString("venda em cheques morta em %1 chamadas (%2 gravadas)").arg(chamadas).arg(vendas),
              relogio.elapsed() / 1000.0);
    QCOMPARE(numero(db, "SELECT COUNT(*) FROM CHEQUESPENDENTES"), 0);
    QCOMPARE(cheques, 3 * vendas);
    QCOMPARE(grupos, vendas);
    QVERIFY2(c.falhas().isEmpty(), qPrintable(c.falhas()));
}

QTEST_MAIN(TestChequesInteiros)
#include "tst_chequesinteiros.moc"
