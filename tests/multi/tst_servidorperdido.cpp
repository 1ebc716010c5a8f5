// The server killed while a terminal sells, then started again: the operation that met
// the loss fails with the database's message, nothing is half-written, and the next
// operations of the same process succeed without restarting it.
#include "Loja.h"

#include <QElapsedTimer>
#include <QFile>
#include <QtTest>

#include <algorithm>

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
    QProcess *p = loja.inicia(1, 600, 7);
    QVERIFY(loja.esperaInicio(120000));
    loja.solta();
    QVERIFY2(loja.esperaGravadas(1, 1, 120000), "o terminal nao gravou nada");
    loja.fecha();
    loja.servidor().mata();
    auto recusou = [](const QList<QByteArray> &linhas) {
        return std::any_of(linhas.begin(), linhas.end(), [](const QByteArray &l) { return l.startsWith("RECUSA"); });
    };
    QVERIFY2(loja.esperaLog(1, recusou, 120000), "nenhuma operacao encontrou o servidor parado");
    QVERIFY2(loja.servidor().reinicia(), qPrintable(loja.servidor().falha));
    QVERIFY(loja.reabre());
    // Running again: an operation recorded after the last refusal.
    auto voltou = [](const QList<QByteArray> &linhas) {
        const auto recusa = std::find_if(linhas.rbegin(), linhas.rend(), [](const QByteArray &l) { return l.startsWith("RECUSA"); });
        return std::any_of(linhas.rbegin(), recusa, &Loja::Gravou);
    };
    QVERIFY2(loja.esperaLog(1, voltou, 180000), "o terminal nao voltou a gravar depois do reinicio do servidor");
    loja.para();
    QVERIFY(p->waitForFinished(120000));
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
        const bool gravou = Loja::Gravou(l);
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
