// Three terminals on one server, released together on a seeded mix of sales,
// settlements and new registers; afterwards the databases agree with their logs.
#include "Loja.h"

#include <QElapsedTimer>
#include <QtTest>

class TestConcorrencia : public QObject {
    Q_OBJECT
private slots:
    void tres_terminais_ao_mesmo_tempo_nao_perdem_nem_dobram_nada();
};

void TestConcorrencia::tres_terminais_ao_mesmo_tempo_nao_perdem_nem_dobram_nada()
{
    QElapsedTimer relogio;
    relogio.start();
    Loja loja;
    if (!loja.pronta())
        QSKIP(qPrintable("Servidor Firebird de teste indisponivel: " + loja.falha()));
    const int segundos = qEnvironmentVariableIntValue("MERCAVO_SEGUNDOS_MISTURA") > 0
                             ? qEnvironmentVariableIntValue("MERCAVO_SEGUNDOS_MISTURA") : 60;
    for (int t = 1; t <= 3; ++t)
        loja.inicia(t, segundos, 1000 + t);
    QVERIFY(loja.esperaInicio(120000));   // every terminal open and waiting at the start line
    loja.solta();
    QVERIFY(loja.aguarda((segundos + 40) * 1000));
    for (QProcess *p : loja.processos())
        QCOMPARE(p->exitCode(), 0);

    const Conferencia c = loja.confere();
    c.imprime("mistura concorrente", relogio.elapsed() / 1000.0);
    QVERIFY(c.operacoes > 0);
    QVERIFY2(c.falhas().isEmpty(), qPrintable(c.falhas()));
}

QTEST_MAIN(TestConcorrencia)
#include "tst_concorrencia.moc"
