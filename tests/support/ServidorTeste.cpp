/*
 * Runs a private Firebird 3.0 server for the tests, as the firebird user, in a temporary folder of
 * its own. inicia lays out that folder: links to the engine's files, its own configuration, and a
 * security database made by isql-fb. It then hands the folder to the firebird user, picks a free
 * local port and calls sobe. sobe starts the server through setpriv, behind an optional prefix
 * command, and waits until the port answers. mata, reinicia and para end or restart that process
 * on the same port, and falha holds the reason for the last failure.
 */
#include "ServidorTeste.h"

#include "FimComOTeste.h"
#include "platform/Configuracao.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <csignal>
#include <unistd.h>

bool ServidorTeste::inicia(const QStringList &prefixo)
{
    // setpriv's change of user and the chown both need root.
    if (geteuid() != 0) {
        falha = QStringLiteral("precisa de root para rodar o servidor como usuario firebird");
        return false;
    }
    if (!QFileInfo::exists(QStringLiteral("/usr/sbin/firebird")) || !QFileInfo::exists(QStringLiteral("/usr/bin/setpriv"))) {
        falha = QStringLiteral("/usr/sbin/firebird (firebird3.0-server) ou setpriv ausente");
        return false;
    }
    const QString raiz = m_dir.path();
    QString lib;   // the engine's own folder: plugins, messages, character sets
    // The engine folder is looked for under each folder of /usr/lib; when several hold it, the
    // last one listed wins.
    for (const QFileInfo &d : QDir(QStringLiteral("/usr/lib")).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (QFileInfo::exists(d.filePath() + QStringLiteral("/firebird/3.0/plugins/libEngine12.so")))
            lib = d.filePath() + QStringLiteral("/firebird/3.0");
    if (lib.isEmpty()) {
        falha = QStringLiteral("pasta do Firebird 3.0 nao encontrada em /usr/lib");
        return false;
    }
    for (const char *n : {"plugins", "intl", "UDF", "firebird.msg", "lib"})
        QFile::link(lib + QLatin1Char('/') + QLatin1String(n), raiz + QLatin1Char('/') + QLatin1String(n));
    QFile::copy(QStringLiteral("/etc/firebird/3.0/plugins.conf"), raiz + QStringLiteral("/plugins.conf"));
    Configuracao::GravaLinhas(raiz + QStringLiteral("/databases.conf"), {});
    // The server listens only on the local address, and its security database lies inside raiz, so
    // the SYSDBA made below belongs to this server alone.
    Configuracao::GravaLinhas(raiz + QStringLiteral("/firebird.conf"),
                              {QStringLiteral("RemoteBindAddress = 127.0.0.1"),
                               QStringLiteral("SecurityDatabase = ") + raiz + QStringLiteral("/security3.fdb"),
                               QStringLiteral("UdfAccess = None"),
                               // Files grow page by page, so a size limit set under a
                               // running shop is met by its next new page.
                               QStringLiteral("DatabaseGrowthIncrement = 0")});
    QDir().mkpath(raiz + QStringLiteral("/lock"));
    // generate() % 90000000 gives 0 to 89999999, and adding 10000000 gives an eight-digit password
    // from 10000000 to 99999999.
    senha = QString::number(QRandomGenerator::global()->generate() % 90000000 + 10000000);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The same environment serves isql and the server, so both use raiz's configuration and lock
    // folder.
    env.insert(QStringLiteral("FIREBIRD"), raiz);
    env.insert(QStringLiteral("FIREBIRD_LOCK"), raiz + QStringLiteral("/lock"));

    // The security database and its SYSDBA, made in embedded mode.
    Configuracao::GravaLinhas(raiz + QStringLiteral("/seg.sql"),
                              {QStringLiteral("CREATE DATABASE '") + raiz + QStringLiteral("/security3.fdb';"),
                               QStringLiteral("CREATE USER SYSDBA PASSWORD '") + senha + QStringLiteral("' USING PLUGIN Srp;"),
                               QStringLiteral("COMMIT;")});
    QProcess isql;
    isql.setProcessEnvironment(env);
    // Merged output lets the error text reach falha through readAll.
    isql.setProcessChannelMode(QProcess::MergedChannels);
    isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-u"), QStringLiteral("SYSDBA"),
                                           QStringLiteral("-i"), raiz + QStringLiteral("/seg.sql")});
    if (!isql.waitForFinished(60000) || isql.exitCode() != 0) {
        falha = QStringLiteral("base de seguranca: ") + QString::fromLocal8Bit(isql.readAll());
        return false;
    }
    // Done after isql, so the firebird user owns everything root has just made in raiz.
    if (!EntregaAoServidor(raiz)) {
        falha = QStringLiteral("chown do diretorio do servidor");
        return false;
    }

    QTcpServer livre;
    livre.listen(QHostAddress::LocalHost, 0);
    porta = livre.serverPort();
    livre.close();
    m_servidor.setProcessEnvironment(env);
    m_servidor.setProcessChannelMode(QProcess::MergedChannels);
    // Kept so that reinicia() starts the server behind the same prefix.
    m_prefixo = prefixo;
    return sobe();
}

bool ServidorTeste::sobe()
{
    // The user's change drops the request to die with the test: setpriv makes it again.
    QStringList args{QStringLiteral("--reuid=firebird"), QStringLiteral("--regid=firebird"), QStringLiteral("--init-groups"),
                     QStringLiteral("--pdeathsig"), QStringLiteral("KILL"),
                     QStringLiteral("/usr/sbin/firebird"), QStringLiteral("-p"), QString::number(porta)};
    QString programa = QStringLiteral("/usr/bin/setpriv");
    // The prefix's first item becomes the program and the rest goes before setpriv: prefixo {"a",
    // "-x"} runs a -x /usr/bin/setpriv --reuid=firebird ... -p porta.
    if (!m_prefixo.isEmpty()) {
        args.prepend(programa);
        args = m_prefixo.mid(1) + args;
        programa = m_prefixo.first();
    }
    // A file grown past a size limit fails its write (EFBIG) instead of killing the server.
    LigaAoTeste(m_servidor, [] { ::signal(SIGXFSZ, SIG_IGN); });
    m_servidor.start(programa, args);
    if (!m_servidor.waitForStarted(30000)) {
        falha = QStringLiteral("o servidor nao iniciou: ") + m_servidor.errorString();
        return false;
    }
    QElapsedTimer t;
    t.start();
    // Tries to connect about every 300 ms, for up to 60 s, and stops early once the server has
    // exited; its merged output then goes into falha.
    while (t.elapsed() < 60000) {
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, quint16(porta));
        if (s.waitForConnected(200))
            return true;
        if (m_servidor.state() == QProcess::NotRunning)
            break;
        QTest::qWait(100);
    }
    falha = QStringLiteral("o servidor nao atende na porta ") + QString::number(porta) + QStringLiteral(": ")
            + QString::fromLocal8Bit(m_servidor.readAll());
    return false;
}

void ServidorTeste::mata()
{
    if (m_servidor.state() == QProcess::NotRunning)
        return;
    // SIGKILL ends the server at once, without a shutdown of its own.
    m_servidor.kill();
    m_servidor.waitForFinished(30000);
}

bool ServidorTeste::reinicia()
{
    mata();
    // The port may linger a moment after the kill.
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 30000) {
        QTcpServer teste;
        // A listen that succeeds shows the port is free; the listener closes at the end of the
        // iteration, before sobe starts. After 30 s the server is started anyway.
        if (teste.listen(QHostAddress::LocalHost, quint16(porta)))
            break;
        QTest::qWait(100);
    }
    return sobe();
}

bool ServidorTeste::reinicia(const QStringList &prefixo)
{
    m_prefixo = prefixo;
    return reinicia();
}

void ServidorTeste::para()
{
    if (m_servidor.state() != QProcess::NotRunning) {
        // SIGTERM first, so the server can shut down; SIGKILL follows when it has not ended after
        // 10 s.
        m_servidor.terminate();
        if (!m_servidor.waitForFinished(10000)) {
            m_servidor.kill();
            m_servidor.waitForFinished(5000);
        }
    }
}

ServidorTeste::~ServidorTeste() { para(); }

// The host and port are joined with '/', the form Firebird takes for a server on a port of its
// own.
QString ServidorTeste::endereco() const { return QStringLiteral("127.0.0.1/") + QString::number(porta); }

bool ServidorTeste::EntregaAoServidor(const QString &pasta)
{
    // True only when chown exits with status 0; ConectaPeloServidor uses it for the shop's folder
    // too.
    return QProcess::execute(QStringLiteral("chown"), {QStringLiteral("-R"), QStringLiteral("firebird:firebird"), pasta}) == 0;
}
