#include "core/Login.h"

#include "platform/Pastas.h"

#include <QSqlError>

const QString ArquivoPrincipal = QStringLiteral("C:\\Quintor\\Fkesa\\KESAQUINTOR16.FDB");
const QString ArquivoCheques = QStringLiteral("C:\\Quintor\\Fkesa\\QINTCHEQUES16.FDB");
const QString ArquivoLocal = QStringLiteral("C:\\Quintor\\Fkesa\\KesaLocal16.FDB");

TLogon *Logon = nullptr;

static QSqlDatabase conexao(const QString &nome)
{
    if (QSqlDatabase::contains(nome))
        return QSqlDatabase::database(nome, false);
    return QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), nome);
}

TLogon::TLogon(QObject *parent) : QObject(parent)
{
    Conecta = conexao(QStringLiteral("Conecta"));
    ComCheque = conexao(QStringLiteral("ComCheque"));
    ConLocal = conexao(QStringLiteral("ConLocal"));
    if (!Logon)
        Logon = this;
}

TLogon::~TLogon()
{
    FechaBancos();
    if (Logon == this)
        Logon = nullptr;
}

static bool abre(QSqlDatabase &db, const QString &nome)
{
    db.close();
    db.setDatabaseName(nome);
    db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
    if (db.userName().isEmpty())
        db.setUserName(QStringLiteral("SYSDBA"));
    return db.open();
}

bool TLogon::AbreBancos(const QString &principal, const QString &cheques, const QString &local)
{
    const bool a = abre(Conecta, principal);
    const bool b = abre(ComCheque, cheques);
    const bool c = abre(ConLocal, local);
    return a && b && c;
}

void TLogon::FechaBancos()
{
    Conecta.close();
    ComCheque.close();
    ConLocal.close();
}

void TLogon::DataModuleCreate()
{
    AbreBancos(Pastas::Mapeia(ArquivoPrincipal), Pastas::Mapeia(ArquivoCheques), Pastas::Mapeia(ArquivoLocal));
}
