#pragma once
// A Firebird server of the test's own on loopback: private root, lock folder and
// security database, so the machine's own server and users are never touched. It runs
// as user firebird (the test runs as root) and opens the shop's files by their paths,
// so the folders it serves must be handed to that user (EntregaAoServidor).
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class ServidorTeste {
public:
    QString falha;   // why it could not start
    int porta = 0;
    QString senha;   // SYSDBA's

    ~ServidorTeste();

    // Makes the server's root and starts it on a free port. prefixo runs before the
    // server, e.g. {"prlimit", "--fsize=..."} (SIGXFSZ is then ignored by the server).
    bool inicia(const QStringList &prefixo = {});
    // The server killed at once (SIGKILL), as a crash or a pulled plug leaves it.
    void mata();
    // Started again on the same port after mata(); false (and falha) when it does not answer.
    bool reinicia();
    // The same, with another prefix from now on (empty: none).
    bool reinicia(const QStringList &prefixo);
    // Ends it with SIGTERM, SIGKILL after 10 s.
    void para();
    bool rodando() const { return m_servidor.state() != QProcess::NotRunning; }

    // "127.0.0.1/port", the address SetupRede.Ini names.
    QString endereco() const;
    // The file's path as a database name for a client of this server.
    QString nome(const QString &arquivo) const { return endereco() + QLatin1Char(':') + arquivo; }

    // Gives the folder (and what is in it) to user firebird, so the server opens it.
    static bool EntregaAoServidor(const QString &pasta);

private:
    bool sobe();

    QTemporaryDir m_dir;
    QProcess m_servidor;
    QStringList m_prefixo;
};
