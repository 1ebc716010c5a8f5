// A credit sale with cheques killed at every database client call it makes: after the
// terminal starts again, the sale stands whole with all its cheques, or not at all.
#include "Loja.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

class TestChequesInteiros : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void venda_em_cheques_morta_em_qualquer_chamada_fica_inteira_ou_ausente_data();
    void venda_em_cheques_morta_em_qualquer_chamada_fica_inteira_ou_ausente();
    void cada_venda_gravada_tem_seus_tres_cheques_e_nenhum_pendente();

private:
    static constexpr int juntos = 4;   // terminals killed at a time
    std::unique_ptr<Loja> m_loja;
    QElapsedTimer m_relogio;
    int m_chamadas = 0;   // the calls of one whole sale
    int m_mortos = 0, m_inteiras = 0, m_lotesSemMorte = 0;
};

static int numero(QSqlDatabase db, const QString &sql)
{
    QSqlQuery q(db);
    return q.exec(sql) && q.next() ? q.value(0).toInt() : -1;
}

void TestChequesInteiros::initTestCase()
{
    m_relogio.start();
    m_loja = std::make_unique<Loja>();
    if (!m_loja->pronta())
        QSKIP(qPrintable("Servidor Firebird de teste indisponivel: " + m_loja->falha()));
    m_loja->solta();

    // The calls of one whole sale, for the kill points to try and the line printed at
    // the end: the number of calls is not a constant (a restart cleans up what a
    // killed terminal left).
    m_chamadas = m_loja->chamadasDe("prazo");
    QVERIFY2(m_chamadas > 10, qPrintable(QString::number(m_chamadas)));
}

// Killed before call N, N = 1, 2, ..., four terminals at a time (a row each); each
// start of a terminal is the restart of the one killed before it. A terminal that ends
// before its kill point made a whole sale, checked at the end like every other. The
// kill points end once two rows in a row all ended before them; the rows reach twice
// the calls of a whole sale, far beyond any real count.
void TestChequesInteiros::venda_em_cheques_morta_em_qualquer_chamada_fica_inteira_ou_ausente_data()
{
    QTest::addColumn<int>("primeira");
    for (int n = 1; n <= 2 * m_chamadas + 2 * juntos; n += juntos)
        QTest::addRow("chamadas %d a %d", n, n + juntos - 1) << n;
}

void TestChequesInteiros::venda_em_cheques_morta_em_qualquer_chamada_fica_inteira_ou_ausente()
{
    QFETCH(int, primeira);
    if (m_lotesSemMorte >= 2)
        QSKIP("as vendas ja terminam antes destes pontos de morte");
    QList<QProcess *> lote;
    for (int t = 0; t < juntos; ++t)
        lote << m_loja->inicia(t + 1, 0, quint32(primeira + t), "prazo",
                               {"LD_PRELOAD=" + Loja::Contador(), "MERCAVO_MATA_NA_CHAMADA=" + QString::number(primeira + t)});
    bool algumMorto = false;
    for (QProcess *t : lote) {
        QVERIFY(t->waitForFinished(60000));
        if (t->exitStatus() == QProcess::CrashExit) {
            ++m_mortos;
            algumMorto = true;
        } else {
            QCOMPARE(t->exitCode(), 0);
            ++m_inteiras;
        }
    }
    m_lotesSemMorte = algumMorto ? 0 : m_lotesSemMorte + 1;
}

void TestChequesInteiros::cada_venda_gravada_tem_seus_tres_cheques_e_nenhum_pendente()
{
    QVERIFY2(m_lotesSemMorte >= 2, "as vendas nunca terminaram antes do ponto de morte");
    QList<QProcess *> reinicios;
    for (int t = 0; t < juntos; ++t)
        reinicios << m_loja->inicia(t + 1, 0, 1, "inicio");
    for (QProcess *r : reinicios) {
        QVERIFY(r->waitForFinished(60000));
        QCOMPARE(r->exitCode(), 0);
    }
    QVERIFY(m_mortos > 10);
    QVERIFY(m_inteiras >= 2 * juntos);

    const Conferencia c = m_loja->confere();
    QSqlDatabase db = m_loja->principal();
    QSqlDatabase ch = m_loja->cheques();
    const int vendas = numero(db, "SELECT COUNT(*) FROM FATURA");
    const int cheques = numero(ch, "SELECT COUNT(*) FROM CHEQUES");
    const int grupos = numero(ch, "SELECT COUNT(*) FROM (SELECT TERMINAL, CAIXA, FLOOR(CHEQUE / 10) AS SERIE FROM CHEQUES "
                                  "GROUP BY TERMINAL, CAIXA, FLOOR(CHEQUE / 10) HAVING COUNT(*) = 3)");
    c.imprime(QString("venda em cheques de %1 chamadas morta %2 vezes (%3 gravadas)").arg(m_chamadas).arg(m_mortos).arg(vendas),
              m_relogio.elapsed() / 1000.0);
    QCOMPARE(numero(db, "SELECT COUNT(*) FROM CHEQUESPENDENTES"), 0);
    QCOMPARE(cheques, 3 * vendas);
    QCOMPARE(grupos, vendas);
    QVERIFY2(c.falhas().isEmpty(), qPrintable(c.falhas()));
}

QTEST_MAIN(TestChequesInteiros)
#include "tst_chequesinteiros.moc"
