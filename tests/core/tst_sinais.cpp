/*
 * Checks that the built program, and a child run of this test binary, end on SIGTERM, SIGINT or
 * SIGHUP while holding the databases, and that the interrupted work is then either fully stored or
 * absent. The first test starts the program twice with MERCAVO_RAIZ set to the Ambiente's root and
 * the offscreen platform, and signals it once it holds all three database files open. The second
 * test starts this binary with --filho, so main hands control to filho. filho records rows, prints
 * "pronto" and then blocks in the chosen mode. After each kill the test opens the databases in its
 * own process through the Ambiente's logon and counts rows with conta.
 */
#include "Ambiente.h"
#include "Caminhos.h"
#include "core/Login.h"
#include "core/Transacao.h"
#include "platform/Mensagens.h"
#include "platform/Pastas.h"
#include "platform/Sinais.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <unistd.h>

class TestSinais : public QObject {
    Q_OBJECT
private slots:
    void programa_termina_no_sinal_e_a_proxima_execucao_abre_os_bancos_data();
    void programa_termina_no_sinal_e_a_proxima_execucao_abre_os_bancos();
    void gravacao_em_curso_fica_inteira_ou_ausente_data();
    void gravacao_em_curso_fica_inteira_ou_ausente();
};

static const QString Programa = QStringLiteral(MERCAVO_BINARIOS "/app/mercavo");

static QStringList arquivosDosBancos()
{
    QStringList l;
    // Canonical paths are used because the /proc fd links point at resolved paths, so a symlinked
    // or relative name would never match; a file that does not exist yields an empty string.
    for (const QString &b : {ArquivoPrincipal, ArquivoCheques, ArquivoLocal})
        l << QFileInfo(Pastas::Mapeia(b)).canonicalFilePath();
    return l;
}

// How many of the files the process holds open.
static int abertos(qint64 pid, const QStringList &arquivos)
{
    // Each entry of /proc/<pid>/fd is a symlink to a file the process has open. The set counts
    // each matching target once, so a file opened twice still counts as one and the result lies
    // between 0 and arquivos.size(). A process that is gone leaves the folder empty, which gives
    // 0.
    const QString pasta = QStringLiteral("/proc/%1/fd").arg(pid);
    QSet<QString> vistos;
    for (const QString &fd : QDir(pasta).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        const QString alvo = QFile::symLinkTarget(pasta + QLatin1Char('/') + fd);
        if (arquivos.contains(alvo))
            vistos.insert(alvo);
    }
    return int(vistos.size());
}

static int conta(const QString &sql)
{
    QSqlQuery q(Logon->Conecta);
    // Returns -1 on a failed query or when there is no row, so a failure never equals an expected
    // count of 0 or 1.
    if (!q.exec(sql) || !q.next())
        return -1;
    return q.value(0).toInt();
}

void TestSinais::programa_termina_no_sinal_e_a_proxima_execucao_abre_os_bancos_data()
{
    QTest::addColumn<int>("sinal");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGINT") << SIGINT;
    QTest::newRow("SIGHUP") << SIGHUP;
}

// The program started as at a station, waiting at its first question with the
// databases open; the signal ends it, and the next start opens them again.
void TestSinais::programa_termina_no_sinal_e_a_proxima_execucao_abre_os_bancos()
{
    QFETCH(int, sinal);
    Ambiente amb(false);
    const QStringList bancos = arquivosDosBancos();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("MERCAVO_RAIZ", amb.raiz());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    // There are two runs so that the second start must get past opening the databases the first
    // killed run left behind, and is then killed the same way.
    for (int vez = 1; vez <= 2; ++vez) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(Programa, {});
        QVERIFY(p.waitForStarted());
        // Waits up to 60 s for either the process to exit or all three database files to be open;
        // the next line turns an early exit into a failure that names the run.
        QTRY_VERIFY_WITH_TIMEOUT(p.state() != QProcess::Running || abertos(p.processId(), bancos) == 3, 60000);
        QVERIFY2(p.state() == QProcess::Running, qPrintable(QStringLiteral("execução %1").arg(vez)));
        QTest::qWait(500);   // at its question
        QVERIFY(::kill(pid_t(p.processId()), sinal) == 0);
        QVERIFY2(p.waitForFinished(EsperaMaxima), qPrintable(QStringLiteral("execução %1 não terminou").arg(vez)));
        // A crash exit whose code is the signal number means the program must die of the signal
        // itself, not return normally from a handler.
        QCOMPARE(p.exitStatus(), QProcess::CrashExit);
        QCOMPARE(p.exitCode(), sinal);
    }
    // The databases are opened in this process after both kills, and the row with CODIGO 1 must be
    // found exactly once.
    QVERIFY(amb.logon()->AbreBancos(NomesLocais()));
    QCOMPARE(conta("SELECT COUNT(*) FROM CLIENTES WHERE CODIGO = 1"), 1);
}

void TestSinais::gravacao_em_curso_fica_inteira_ou_ausente_data()
{
    QTest::addColumn<QString>("modo");
    QTest::addColumn<int>("sinal");
    QTest::addColumn<bool>("gravada");
    // Expected results: a transaction still open at the signal is lost, while one committed before
    // the question survives. Each mode is paired with a different signal.
    QTest::newRow("pergunta aberta dentro da gravacao") << "pergunta" << SIGTERM << false;
    QTest::newRow("janela presa dentro da gravacao") << "ocupada" << SIGINT << false;
    QTest::newRow("pergunta depois da gravacao") << "depois" << SIGHUP << true;
}

// A process of our own holds a recording (see filho below) when the signal comes.
void TestSinais::gravacao_em_curso_fica_inteira_ou_ausente()
{
    QFETCH(QString, modo);
    QFETCH(int, sinal);
    QFETCH(bool, gravada);
    Ambiente amb(false);
    QProcess p;
    // Runs this same test binary with --filho and the mode, which main routes to filho.
    p.start(QCoreApplication::applicationFilePath(), {"--filho", modo});
    QVERIFY(p.waitForStarted());
    QByteArray saida;
    // Stdout is accumulated because "pronto" may arrive split over several reads. The wait also
    // ends if the child exits early, and its output then becomes the failure message.
    QTRY_VERIFY_WITH_TIMEOUT((saida += p.readAllStandardOutput()).contains("pronto") || p.state() != QProcess::Running,
                             60000);
    QVERIFY2(saida.contains("pronto"), saida.constData());
    QVERIFY(::kill(pid_t(p.processId()), sinal) == 0);
    const bool terminou = p.waitForFinished(EsperaMaxima);
    // A child that does not end on the signal is killed so it does not outlive the test, and the
    // test then fails on terminou.
    if (!terminou) {
        p.kill();
        p.waitForFinished();
    }
    QVERIFY(terminou);
    QCOMPARE(p.exitStatus(), QProcess::CrashExit);
    QCOMPARE(p.exitCode(), sinal);
    QVERIFY(amb.logon()->AbreBancos(NomesLocais()));
    // Row 9001 was inserted before the transaction began, so it must survive in every mode; row
    // 9002 survives only when it was committed before the signal.
    QCOMPARE(conta("SELECT COUNT(*) FROM CLIENTES WHERE ID = 9001"), 1);
    QCOMPARE(conta("SELECT COUNT(*) FROM CLIENTES WHERE ID = 9002"), gravada ? 1 : 0);
}

// The other side: one row recorded, then a second one inside a guarded transaction;
// there it waits at a question, or the window thread is held (as by a statement
// waiting on a lock), or the question comes after the commit.
static int filho(int argc, char **argv)
{
    Sinais::Instala();
    QApplication app(argc, argv);
    const QByteArray modo = argv[2];
    TLogon logon;
    // Each early exit code marks the step that failed; the parent then sees no "pronto" and shows
    // the child's output.
    if (!logon.AbreBancos(NomesLocais()))
        return 2;
    QSqlQuery q(logon.Conecta);
    if (!q.exec("INSERT INTO CLIENTES (ID, CODIGO, NOME) VALUES (9001, 9001, 'GRAVADO ANTES')"))
        return 3;
    // Opens the guarded transaction that holds the second insert until it is committed.
    Transacao t(logon.Conecta);
    if (!q.exec("INSERT INTO CLIENTES (ID, CODIGO, NOME) VALUES (9002, 9002, 'EM GRAVACAO')"))
        return 3;
    if (modo == "depois" && !t.commit())
        return 4;
    const auto pronto = [] {
        std::printf("pronto\n");
        std::fflush(stdout);
    };
    if (modo == "ocupada") {
        pronto();
        // Blocks the main thread for 30 s with no event loop running, so the signal has to end the
        // process without Qt's event loop getting control.
        QThread::sleep(30);
    } else {
        QTimer::singleShot(0, pronto);   // told from within the question, waiting for its answer
        Mensagens::Confirma(QStringLiteral("Confirma a gravação?"));
    }
    // Reached only if the question or the sleep returns; in "depois" mode the transaction was
    // already committed earlier.
    t.commit();
    return 0;
}

int main(int argc, char **argv)
{
    // The argc > 2 check ensures that argv[2], the mode read by filho, exists.
    if (argc > 2 && qstrcmp(argv[1], "--filho") == 0)
        return filho(argc, argv);
    QApplication app(argc, argv);
    TestSinais t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}

#include "tst_sinais.moc"
