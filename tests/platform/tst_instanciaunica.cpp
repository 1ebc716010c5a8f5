/*
 * Checks that the program keeps a single copy running for each data root. The first test has the
 * test process take a root's key itself, with a minimized window, and then launches the real
 * program on that root. It expects that copy to exit with code 0, the held instance to get exactly
 * one PedidoFrente signal, and the window to be no longer minimized. The second test launches the
 * program first and waits until it listens. It then expects a second copy to exit with code 0
 * while the first keeps running.
 */
#include "Ambiente.h"
#include "Caminhos.h"
#include "FimComOTeste.h"
#include "platform/InstanciaUnica.h"

#include <QLocalSocket>
#include <QProcess>
#include <QWidget>
#include <QtTest>

class TestInstanciaUnica : public QObject {
    Q_OBJECT
private slots:
    void segunda_execucao_termina_e_traz_a_primeira_para_frente();
    void programa_em_execucao_recusa_a_segunda_copia();
};

static const QString Programa = QStringLiteral(MERCAVO_BINARIOS "/app/mercavo");

static QProcessEnvironment ambienteDe(const Ambiente &amb)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("MERCAVO_RAIZ", amb.raiz());
    // The offscreen platform lets the launched program start its GUI with no display attached.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    return env;
}

// The key the program uses for its data root.
static QString chave(const Ambiente &amb)
{
    return "Mercavo|" + amb.raiz();
}

void TestInstanciaUnica::segunda_execucao_termina_e_traz_a_primeira_para_frente()
{
    Ambiente amb(false);
    InstanciaUnica primeira(chave(amb));
    // The test process takes the key first, so the program launched below finds it already taken.
    QVERIFY(!primeira.OutraEmExecucao());
    QWidget janela;
    primeira.DefineJanela(&janela);
    janela.showMinimized();
    // The spy is attached before the second copy starts, so an early request is not missed.
    QSignalSpy pedidos(&primeira, &InstanciaUnica::PedidoFrente);

    QProcess segunda;
    segunda.setProcessEnvironment(ambienteDe(amb));
    segunda.start(Programa, {});
    QVERIFY(segunda.waitForStarted());
    // QTRY keeps the event loop turning while it waits, which lets primeira receive and act on the
    // second copy's request.
    QTRY_VERIFY_WITH_TIMEOUT(segunda.state() == QProcess::NotRunning, EsperaMaxima);
    QCOMPARE(segunda.exitStatus(), QProcess::NormalExit);
    QCOMPARE(segunda.exitCode(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(pedidos.count(), 1, EsperaMaxima);
    QVERIFY(!janela.isMinimized());

    // Another installation's root is another copy.
    Ambiente outra(false);
    InstanciaUnica outraRaiz(chave(outra));
    QVERIFY(!outraRaiz.OutraEmExecucao());
}

void TestInstanciaUnica::programa_em_execucao_recusa_a_segunda_copia()
{
    Ambiente amb(false);
    QProcess primeira;
    LigaAoTeste(primeira);
    primeira.setProcessEnvironment(ambienteDe(amb));
    primeira.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    primeira.start(Programa, {});
    QVERIFY(primeira.waitForStarted());
    // Up once it listens (a bare connection asks nothing).
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            // A fresh socket is used on each try, with a 100 ms wait, for up to 30 s; the first
            // successful connection means the program's server is up under the name derived from
            // this root's key.
            QLocalSocket s;
            s.connectToServer(InstanciaUnica::NomeServidor(chave(amb)));
            return s.waitForConnected(100);
        }(),
        30000);

    QProcess segunda;
    segunda.setProcessEnvironment(ambienteDe(amb));
    segunda.start(Programa, {});
    QVERIFY(segunda.waitForFinished(EsperaMaxima));
    QCOMPARE(segunda.exitCode(), 0);
    // Refusing the second copy must not stop the first.
    QCOMPARE(primeira.state(), QProcess::Running);

    // Stops the program so it does not outlive the test.
    primeira.terminate();
    QVERIFY(primeira.waitForFinished(EsperaMaxima));
}

QTEST_MAIN(TestInstanciaUnica)
#include "tst_instanciaunica.moc"
