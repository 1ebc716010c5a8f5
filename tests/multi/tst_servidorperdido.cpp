// The server killed while a terminal sells, then started again: the operation that met
// the loss fails with the database's message, nothing is half-written, and the next
// operations of the same process succeed without restarting it.
#include "Loja.h"

#include <QElapsedTimer>
#include <QFile>
#include <QtTest>

class TestServidorPerdido : public QObject {
    Q_OBJECT
private slots:
    void servidor_morto_e_reiniciado_no_meio_da_venda_nao_deixa_meia_gravacao();
};

void TestServidorPerdido::servidor_morto_e_reiniciado_no_meio_da_venda_nao_deixa_meia_gravacao()
{
    QElapsedTimer relogio;
    relogio.start();
    Loja loja;
    if (!loja.pronta())
        QSKIP(qPrintable("Servidor Firebird de teste indisponivel: " + loja.falha()));
    QProcess *p = loja.inicia(1, 20, 7);
    QTest::qWait(2000);
    loja.solta();
    QTest::qWait(6000);
    loja.fecha();
    loja.servidor().mata();
    QTest::qWait(1500);
    QVERIFY2(loja.servidor().reinicia(), qPrintable(loja.servidor().falha));
    QVERIFY(loja.reabre());
    QVERIFY(p->waitForFinished(60000));
    QCOMPARE(p->exitStatus(), QProcess::NormalExit);
    QCOMPARE(p->exitCode(), 0);

    // The log: operations, then refusals with the database's message, then operations again.
    QFile f(loja.log(1));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> linhas = f.readAll().split('\n');
    int primeiraRecusa = -1, ultimaRecusa = -1, depois = 0, antes = 0;
    for (int i = 0; i < linhas.size(); ++i) {
        const QByteArray &l = linhas[i];
        if (l.startsWith("RECUSA")) {
            QVERIFY2(l.contains("erro=") && !l.endsWith("erro="), l.constData());
            if (primeiraRecusa < 0)
                primeiraRecusa = i;
            ultimaRecusa = i;
        }
    }
    for (int i = 0; i < linhas.size(); ++i) {
        const QByteArray &l = linhas[i];
        const bool gravou = l.startsWith("VISTA") || l.startsWith("PRAZO") || l.startsWith("BAIXA") || l.startsWith("LOTE")
                            || l.startsWith("CLIENTE") || l.startsWith("VENDEDOR");
        if (gravou && i < primeiraRecusa)
            ++antes;
        if (gravou && i > ultimaRecusa)
            ++depois;
    }
    QVERIFY2(primeiraRecusa >= 0, "nenhuma operacao encontrou o servidor parado");
    QVERIFY(antes > 0);
    QVERIFY2(depois > 0, "o terminal nao voltou a gravar depois do reinicio do servidor");

    const Conferencia c = loja.confere();
    c.imprime("servidor morto e reiniciado", relogio.elapsed() / 1000.0);
    QVERIFY2(c.falhas().isEmpty(), qPrintable(c.falhas()));
}

QTEST_MAIN(TestServidorPerdido)
#include "tst_servidorperdido.moc"
