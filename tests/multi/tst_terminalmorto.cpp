// A terminal killed inside a recording: once while its ledger insert waits on a row the
// test holds locked (by a trigger that exists only in this test), and twenty times at
// random moments, restarted each time. The killed sale is whole or absent, the
// restarted terminal goes on, and the databases agree with the logs.
#include "Loja.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <csignal>

class TestTerminalMorto : public QObject {
    Q_OBJECT
private slots:
    void terminal_parado_no_meio_da_gravacao_nao_deixa_a_venda_data();
    void terminal_parado_no_meio_da_gravacao_nao_deixa_a_venda();
    void vinte_mortes_ao_acaso_deixam_cada_venda_inteira_ou_ausente();
};

namespace {

bool executa(QSqlDatabase db, const QString &sql)
{
    QSqlQuery q(db);
    if (q.exec(sql))
        return true;
    qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
    return false;
}

int conta(QSqlDatabase db, const QString &sql)
{
    QSqlQuery q(db);
    return q.exec(sql) && q.next() ? q.value(0).toInt() : -1;
}

// While TRAVA_TESTE.ATIVA is 1, every ledger insert updates that row first: a
// transaction of the test holding the row makes the insert wait.
bool criaTrava(QSqlDatabase db)
{
    return executa(db, "CREATE TABLE TRAVA_TESTE (ID INTEGER, ATIVA INTEGER)")
           && executa(db, "INSERT INTO TRAVA_TESTE (ID, ATIVA) VALUES (1, 0)")
           && executa(db, "CREATE TRIGGER ESTFIC_TRAVA_TESTE FOR ESTFIC ACTIVE BEFORE INSERT POSITION 99 AS "
                          "BEGIN "
                          "  IF (EXISTS (SELECT 1 FROM TRAVA_TESTE WHERE ID = 1 AND ATIVA = 1)) THEN "
                          "    UPDATE TRAVA_TESTE SET ATIVA = 1 WHERE ID = 1; "
                          "END");
}

// Takes the lock row in an open transaction of trava. The terminal's own ledger insert
// may be updating the row at that moment (an update conflict): then again.
bool seguraTrava(QSqlDatabase trava, int limiteMs)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < limiteMs) {
        if (!trava.transaction())
            return false;
        QSqlQuery q(trava);
        if (q.exec("UPDATE TRAVA_TESTE SET ATIVA = 1 WHERE ID = 1"))
            return true;
        trava.rollback();
        QTest::qWait(20);
    }
    return false;
}

// Waits until another attachment's statement on the ledger is running (held by the lock).
bool esperaGravacaoParada(QSqlDatabase db, int limiteMs)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < limiteMs) {
        if (conta(db, "SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$STATE = 1 "
                      "AND MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND MON$SQL_TEXT CONTAINING 'ESTFIC'")
            > 0)
            return true;
        QTest::qWait(50);
    }
    return false;
}

int vendasRegistradas(const QString &log)
{
    QFile f(log);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    int n = 0;
    for (const QByteArray &l : f.readAll().split('\n'))
        if (l.startsWith("VISTA") || l.startsWith("PRAZO"))
            ++n;
    return n;
}

void confereTudo(Loja &loja, const QString &cena, const QElapsedTimer &relogio)
{
    const Conferencia c = loja.confere(true);
    c.imprime(cena, relogio.elapsed() / 1000.0);
    QVERIFY(c.operacoes > 0);
    QVERIFY2(c.falhas().isEmpty(), qPrintable(c.falhas()));
}

}

void TestTerminalMorto::terminal_parado_no_meio_da_gravacao_nao_deixa_a_venda_data()
{
    QTest::addColumn<bool>("sigkill");
    QTest::newRow("SIGKILL") << true;
    QTest::newRow("SIGTERM com a janela presa na trava") << false;
}

void TestTerminalMorto::terminal_parado_no_meio_da_gravacao_nao_deixa_a_venda()
{
    QFETCH(bool, sigkill);
    QElapsedTimer relogio;
    relogio.start();
    Loja loja;
    if (!loja.pronta())
        QSKIP(qPrintable("Servidor Firebird de teste indisponivel: " + loja.falha()));
    QSqlDatabase db = loja.principal();
    QVERIFY(criaTrava(db));

    // A few operations before the lock is set.
    QProcess *p = loja.inicia(1, 600, 11);
    loja.solta();
    QVERIFY2(loja.esperaGravadas(1, 1, 120000), "o terminal nao gravou nada");
    QSqlDatabase trava = QSqlDatabase::cloneDatabase(db, QStringLiteral("trava"));
    QVERIFY2(trava.open(), qPrintable(trava.lastError().text()));
    QVERIFY(executa(db, "UPDATE TRAVA_TESTE SET ATIVA = 1 WHERE ID = 1"));
    QVERIFY2(seguraTrava(trava, 60000), "a trava nao foi tomada");
    QVERIFY2(esperaGravacaoParada(db, 30000), "a gravacao do terminal nao chegou a trava");

    if (sigkill)
        p->kill();
    else
        p->terminate();
    // The lock is still held: a terminal that ends on SIGTERM now was ended by the
    // signal thread's own limit, not by its window thread coming back.
    QVERIFY(p->waitForFinished(60000));
    if (!sigkill) {
        QCOMPARE(p->exitStatus(), QProcess::CrashExit);   // ended by the signal itself
        QCOMPARE(p->exitCode(), SIGTERM);
    }
    QVERIFY(trava.rollback());
    trava.close();
    QVERIFY(executa(db, "UPDATE TRAVA_TESTE SET ATIVA = 0 WHERE ID = 1"));

    // The sale that waited is absent: the sales in the database are exactly the logged ones.
    QCOMPARE(conta(db, "SELECT COUNT(*) FROM FATURA WHERE TERMINAL = 1"), vendasRegistradas(loja.log(1)));

    // Started again on the same station, it goes on selling.
    const int antes = vendasRegistradas(loja.log(1));
    QProcess *q = loja.inicia(1, 600, 12);
    QVERIFY2(loja.esperaLog(1, [&](const QList<QByteArray> &) { return vendasRegistradas(loja.log(1)) > antes; }, 180000),
             "o terminal reiniciado nao vendeu");
    loja.para();
    QVERIFY(q->waitForFinished(120000));
    QCOMPARE(q->exitCode(), 0);
    QVERIFY(vendasRegistradas(loja.log(1)) > antes);
    QSqlDatabase::removeDatabase(QStringLiteral("trava"));
    confereTudo(loja, sigkill ? "terminal morto na trava" : "terminal terminado na trava", relogio);
}

void TestTerminalMorto::vinte_mortes_ao_acaso_deixam_cada_venda_inteira_ou_ausente()
{
    QElapsedTimer relogio;
    relogio.start();
    Loja loja;
    if (!loja.pronta())
        QSKIP(qPrintable("Servidor Firebird de teste indisponivel: " + loja.falha()));
    loja.solta();
    QRandomGenerator sorte(2024);
    for (int i = 0; i < 20; ++i) {
        QProcess *p = loja.inicia(1, 60, 100 + i);
        QTest::qWait(800 + int(sorte.bounded(1500)));
        p->kill();
        QVERIFY(p->waitForFinished(60000));
    }
    QProcess *p = loja.inicia(1, 5, 200);
    QVERIFY(p->waitForFinished(60000));
    QCOMPARE(p->exitCode(), 0);
    confereTudo(loja, "vinte mortes ao acaso", relogio);
}

QTEST_MAIN(TestTerminalMorto)
#include "tst_terminalmorto.moc"
