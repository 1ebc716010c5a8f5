#pragma once
// The connection module: the three Firebird connections of this station.
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// Fixed Windows paths of the three database files.
extern const QString ArquivoPrincipal;   // "C:\Quintor\Fkesa\KESAQUINTOR16.FDB"
extern const QString ArquivoCheques;     // "C:\Quintor\Fkesa\QINTCHEQUES16.FDB"
extern const QString ArquivoLocal;       // "C:\Quintor\Fkesa\KesaLocal16.FDB"

// The database user and password of this installation: "Conexao.INI" in the data
// folder, line 0 the user (SYSDBA when empty), line 1 the password. The installer
// writes it readable by owner and group only. Embedded Firebird needs no password.
extern const QString ArquivoConexao;     // "c:\Quintor\Fkesa\Conexao.INI"
struct AcessoBanco {
    QString usuario = QStringLiteral("SYSDBA");
    QString senha;
};
AcessoBanco LeAcessoBanco();

// The database names of the three connections.
struct NomesBancos {
    QString Conecta;
    QString ComCheque;
    QString ConLocal;
};

// With a server the main and cheques names are the address as read, ":" and the
// file's local path (a server on Linux opens the same path); the local database goes
// through "127.0.0.1:" only on the station marked as the server.
NomesBancos MontaNomesBancos(const QString &servidorIP, const QString &tipoEstacao);
// The same, from the lines of "SetupRede.Ini" (none when the file is missing).
NomesBancos NomesDosBancos(const QStringList &linhasSetupRede);
// The three local paths: no server, no loopback.
NomesBancos NomesLocais();

class TLogon : public QObject {
    Q_OBJECT
public:
    explicit TLogon(QObject *parent = nullptr);
    ~TLogon() override;

    QSqlDatabase Conecta;     // main database
    QSqlDatabase ComCheque;   // cheques database
    QSqlDatabase ConLocal;    // this station's local database

    // Reads the network settings and opens the three connections. When the
    // configured server cannot be reached, asks through TFormErro: false when the
    // operator chose "Abortar" (the program ends), otherwise the local files are
    // opened. Without a server a failure is left for the first use to report.
    bool DataModuleCreate();

    // Opens Conecta, ComCheque and ConLocal on the given names, in that order,
    // stopping at the first that fails; true when all three open.
    bool AbreBancos(const NomesBancos &nomes);
    bool AbreBancos(const QString &principal, const QString &cheques, const QString &local);
    void FechaBancos();

    // The database client's text of the last failed opening.
    QString UltimoErro() const { return m_erro; }

private:
    QString m_erro;
};

extern TLogon *Logon;
