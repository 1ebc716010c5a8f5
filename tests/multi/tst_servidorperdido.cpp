// The server killed while a terminal sells, then started again: the operation that met
// the loss is refused in the program's words, the database's message after them,
// nothing is half-written, and the next operations of the same process succeed without
// restarting it.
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
    // A cash sale among the refused operations, so that the sale screen's box is seen.
    auto recusou = [](const QList<QByteArray> &linhas) {
        return std::any_of(linhas.begin(), linhas.end(), [](const QByteArray &l) {
            return l.startsWith("RECUSA") && l.contains(" operacao=vista ");
        });
    };
    QVERIFY2(loja.esperaLog(1, recusou, 120000), "nenhuma operacao encontrou o servidor parado");
    QVERIFY2(loja.servidor().reinicia(), qPrintable(loja.servidor().falha));
    QVERIFY(loja.reabre());
    // Running again: an operation recorded after the last refusal. The log as it stood
    // then is the one read below (a connection first used later meets the loss once more).
    QList<QByteArray> linhas;
    auto voltou = [&linhas](const QList<QByteArray> &log) {
        const auto recusa = std::find_if(log.rbegin(), log.rend(), [](const QByteArray &l) { return l.startsWith("RECUSA"); });
        linhas = log;
        return std::any_of(log.rbegin(), recusa, &Loja::Gravou);
    };
    if (!loja.esperaLog(1, voltou, 180000)) {
        QByteArrayList fim = loja.linhasDoLog(1);
        fim = fim.mid(std::max<qsizetype>(0, fim.size() - 8));
        QFAIL(qPrintable("o terminal nao voltou a gravar depois do reinicio do servidor; o fim do registro:\n"
                         + QString::fromUtf8(fim.join('\n'))));
    }
    loja.para();
    QVERIFY(p->waitForFinished(120000));
    QCOMPARE(p->exitStatus(), QProcess::NormalExit);
    QCOMPARE(p->exitCode(), 0);

    // The log: operations, then refusals with the database's message, then operations again.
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

    // What the operator read: every box in the program's words first; the sale's says
    // that the server is out of reach and the sale was not recorded.
    const QString semServidor = "Sem comunicação com o servidor do banco de dados: a venda não foi gravada.";
    int vistas = 0;
    for (int i = 0; i < linhas.size(); ++i) {
        const QString l = QString::fromUtf8(linhas[i]);
        if (l.startsWith("MENSAGEM ")) {
            const QString texto = l.mid(9);
            QVERIFY2(!Loja::EmIngles(texto), qPrintable(l));
        }
        if (l.startsWith("RECUSA") && l.contains(" operacao=vista ")) {
            ++vistas;
            QVERIFY2(i > 0 && QString::fromUtf8(linhas[i - 1]).startsWith("MENSAGEM " + semServidor),
                     qPrintable(QString::fromUtf8(linhas.value(i - 1)) + "\n" + l));
            QVERIFY2(l.section(" erro=", 1).startsWith(semServidor), qPrintable(l));
        }
    }
    QVERIFY(vistas > 0);

    // A credit sale cut between its two databases is finished at the next start.
    QProcess *reinicio = loja.inicia(1, 0, 1, "inicio");
    QVERIFY(reinicio->waitForFinished(60000));
    QCOMPARE(reinicio->exitCode(), 0);

    const Conferencia c = loja.confere();
    c.imprime("servidor morto e reiniciado", relogio.elapsed() / 1000.0);
    QVERIFY2(c.falhas().isEmpty(), qPrintable(c.falhas()));
}

QTEST_MAIN(TestServidorPerdido)
#include "tst_servidorperdido.moc"
