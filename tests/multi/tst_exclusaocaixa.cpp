// The delete of a cash session killed at every database client call it makes: after
// the terminal starts again, the session stands whole in both databases (its rows in
// the main one and its row in the station's) or is gone from both.
#include "Loja.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

class TestExclusaoCaixa : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void caixa_excluido_morto_em_qualquer_chamada_fica_inteiro_ou_ausente_data();
    void caixa_excluido_morto_em_qualquer_chamada_fica_inteiro_ou_ausente();
    void as_mortes_cortaram_exclusoes_entre_os_bancos_e_uma_chegou_ao_fim();
    void cleanupTestCase();

private:
    static constexpr int juntos = 4;   // terminals killed at a time
    bool abreLocais();
    void fechaLocais();
    int noPrincipal(int terminal, int caixa);

    std::unique_ptr<Loja> m_loja;
    QElapsedTimer m_relogio;
    QList<QSqlDatabase> m_locais;   // the stations' own databases, opened only while no terminal runs
    int m_chamadas = 0;             // the calls of one whole delete
    int m_mortos = 0, m_cortadas = 0, m_inteiros = 0, m_ausentes = 0;
    bool m_inteira = false;         // a delete ran to its end before its kill point
};

static int numero(QSqlDatabase db, const QString &sql, const QVariantList &valores = {})
{
    QSqlQuery q(db);
    q.prepare(sql);
    for (const QVariant &v : valores)
        q.addBindValue(v);
    return q.exec() && q.next() ? q.value(0).toInt() : -1;
}

// The last session a delete was started on in the terminal's log; 0 when none.
static int ultimoCaixa(const Loja &loja, int terminal)
{
    int caixa = 0;
    for (const QByteArray &l : loja.linhasDoLog(terminal))
        if (l.startsWith("EXCLUI "))
            caixa = l.mid(l.indexOf("caixa=") + 6).split(' ').first().toInt();
    return caixa;
}

bool TestExclusaoCaixa::abreLocais()
{
    for (QSqlDatabase &l : m_locais)
        if (!l.open())
            return false;
    return true;
}

void TestExclusaoCaixa::fechaLocais()
{
    for (QSqlDatabase &l : m_locais)
        l.close();
}

int TestExclusaoCaixa::noPrincipal(int terminal, int caixa)
{
    int n = 0;
    for (const char *tabela : {"FATURA", "ESTFIC", "RECARQ"})
        n += numero(m_loja->principal(), QString("SELECT COUNT(*) FROM %1 WHERE TERMINAL = ? AND CAIXA = ?").arg(tabela),
                    {terminal, caixa});
    return n;
}

void TestExclusaoCaixa::initTestCase()
{
    m_relogio.start();
    m_loja = std::make_unique<Loja>();
    if (!m_loja->pronta())
        QSKIP(qPrintable("Servidor Firebird de teste indisponivel: " + m_loja->falha()));
    m_loja->solta();
    for (int t = 1; t <= juntos; ++t) {
        QSqlDatabase local = QSqlDatabase::addDatabase("QIBASE", QString("Local%1").arg(t));
        local.setDatabaseName(m_loja->servidor().nome(m_loja->criaTerminal(t) + "/Quintor/Fkesa/KesaLocal16.FDB"));
        local.setUserName("SYSDBA");
        local.setPassword(m_loja->servidor().senha);
        local.setConnectOptions("ISC_DPB_LC_CTYPE=UTF8");
        m_locais << local;
    }

    // The calls of one whole delete, for the kill points to try.
    m_chamadas = m_loja->chamadasDe("exclui");
    QVERIFY2(m_chamadas > 10, qPrintable(QString::number(m_chamadas)));
}

// Killed before call n, n + 1, ... four terminals at a time (a row each), each killed
// one started again and its session looked at, until a delete runs to its end before
// its kill point: that one counts whole, and so would every later point. The rows
// reach twice the calls of a whole delete, far beyond any real count.
void TestExclusaoCaixa::caixa_excluido_morto_em_qualquer_chamada_fica_inteiro_ou_ausente_data()
{
    QTest::addColumn<int>("primeira");
    for (int n = 1; n <= 2 * m_chamadas + juntos; n += juntos)
        QTest::addRow("chamadas %d a %d", n, n + juntos - 1) << n;
}

void TestExclusaoCaixa::caixa_excluido_morto_em_qualquer_chamada_fica_inteiro_ou_ausente()
{
    QFETCH(int, primeira);
    if (m_inteira)
        QSKIP("as exclusoes ja terminam antes destes pontos de morte");
    QList<QProcess *> lote;
    for (int t = 0; t < juntos; ++t)
        lote << m_loja->inicia(t + 1, 0, quint32(primeira + t), "exclui",
                               {"LD_PRELOAD=" + Loja::Contador(), "MERCAVO_MATA_NA_CHAMADA=" + QString::number(primeira + t)});
    for (QProcess *p : lote) {
        QVERIFY(p->waitForFinished(60000));
        if (p->exitStatus() == QProcess::CrashExit) {
            ++m_mortos;
        } else {
            QCOMPARE(p->exitCode(), 0);
            m_inteira = true;
        }
    }
    // Cut between the two databases: the main one's rows gone, the note left.
    QVERIFY(abreLocais());
    for (int t = 1; t <= juntos; ++t)
        if (numero(m_locais[t - 1], "SELECT COUNT(*) FROM EXCLUSAOCAIXA") > 0
            && noPrincipal(t, ultimoCaixa(*m_loja, t)) == 0)
            ++m_cortadas;
    fechaLocais();
    QList<QProcess *> reinicios;
    for (int t = 1; t <= juntos; ++t)
        reinicios << m_loja->inicia(t, 0, 1, "inicio");
    for (QProcess *r : reinicios) {
        QVERIFY(r->waitForFinished(60000));
        QCOMPARE(r->exitCode(), 0);
    }
    QVERIFY(abreLocais());
    QStringList faltas;
    for (int t = 1; t <= juntos; ++t) {
        const int caixa = ultimoCaixa(*m_loja, t);
        const bool naLocal =
            numero(m_locais[t - 1], "SELECT COUNT(*) FROM CONTDATA WHERE CAIXA = ? AND DATA IS NOT NULL", {caixa}) > 0;
        const int principal = noPrincipal(t, caixa);
        if (naLocal && principal > 0)
            ++m_inteiros;
        else if (!naLocal && principal == 0)
            ++m_ausentes;
        else
            faltas << QString("chamada %1 terminal %2 caixa %3: local %4, principal %5")
                          .arg(primeira + t - 1).arg(t).arg(caixa).arg(naLocal).arg(principal);
        if (numero(m_locais[t - 1], "SELECT COUNT(*) FROM EXCLUSAOCAIXA") != 0)
            faltas << QString("chamada %1 terminal %2: nota deixada").arg(primeira + t - 1).arg(t);
    }
    fechaLocais();
    QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join('\n')));
}

void TestExclusaoCaixa::as_mortes_cortaram_exclusoes_entre_os_bancos_e_uma_chegou_ao_fim()
{
    qInfo("caixa excluido morto em %d chamadas de %d: %d inteiros, %d ausentes, %d cortados entre os bancos, %.1f s",
          m_mortos, m_chamadas, m_inteiros, m_ausentes, m_cortadas, m_relogio.elapsed() / 1000.0);
    QVERIFY(m_inteira);
    QVERIFY(m_mortos > 10);
    QVERIFY(m_inteiros > 0);
    QVERIFY(m_cortadas > 0);
}

void TestExclusaoCaixa::cleanupTestCase()
{
    m_locais.clear();
    for (int t = 1; t <= juntos; ++t)
        QSqlDatabase::removeDatabase(QString("Local%1").arg(t));
    m_loja.reset();
}

QTEST_MAIN(TestExclusaoCaixa)
#include "tst_exclusaocaixa.moc"
