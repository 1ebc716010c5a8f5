/*
 * Works out the names of this station's three Firebird connections and opens them. The user and
 * password come from a settings file, and the names come from the server address and station type.
 * TLogon holds the three named QSqlDatabase handles, and the first one built becomes the global
 * Logon. DataModuleCreate is the start-up path: it runs the network form, tries the configured
 * names, and when a server is configured but fails, lets the operator abort or fall back to the
 * local files.
 */
#include "core/Login.h"

#include "core/ChequesPendentes.h"
#include "core/ExclusaoCaixa.h"
#include "core/MotorFirebird.h"
#include "core/UnitErro.h"
#include "core/UnitVerRede.h"
#include "platform/Configuracao.h"
#include "platform/Mensagens.h"
#include "platform/Pastas.h"

#include <QSqlError>

const QString ArquivoPrincipal = QStringLiteral("C:\\Quintor\\Fkesa\\KESAQUINTOR16.FDB");
const QString ArquivoCheques = QStringLiteral("C:\\Quintor\\Fkesa\\QINTCHEQUES16.FDB");
const QString ArquivoLocal = QStringLiteral("C:\\Quintor\\Fkesa\\KesaLocal16.FDB");
const QString ArquivoConexao = QStringLiteral("c:\\Quintor\\Fkesa\\Conexao.INI");

TLogon *Logon = nullptr;

AcessoBanco LeAcessoBanco()
{
    const Configuracao c(Pastas::Mapeia(ArquivoConexao));
    AcessoBanco a;
    a.usuario = c.linha(0, QStringLiteral("SYSDBA")).trimmed();
    if (a.usuario.isEmpty())
        a.usuario = QStringLiteral("SYSDBA");
    a.senha = c.linha(1);
    return a;
}

NomesBancos MontaNomesBancos(const QString &servidorIP, const QString &tipoEstacao)
{
    const NomesBancos locais = NomesLocais();
    NomesBancos n = locais;
    if (!servidorIP.trimmed().isEmpty()) {
        n.Conecta = servidorIP + QLatin1Char(':') + locais.Conecta;
        n.ComCheque = servidorIP + QLatin1Char(':') + locais.ComCheque;
    }
    if (tipoEstacao.trimmed() != QLatin1String("0"))
        n.ConLocal = QStringLiteral("127.0.0.1:") + locais.ConLocal;
    return n;
}

NomesBancos NomesDosBancos(const QStringList &linhasSetupRede)
{
    const SetupRede r = LeSetupRede(linhasSetupRede);
    return MontaNomesBancos(r.ServidorIP, r.TipoEstacao);
}

NomesBancos NomesLocais()
{
    return {Pastas::Mapeia(ArquivoPrincipal), Pastas::Mapeia(ArquivoCheques), Pastas::Mapeia(ArquivoLocal)};
}

// A connection already registered under the name is reused without opening it, so a second TLogon
// shares the first one's handles.
static QSqlDatabase conexao(const QString &nome)
{
    if (QSqlDatabase::contains(nome))
        return QSqlDatabase::database(nome, false);
    return QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), nome);
}

TLogon::TLogon(QObject *parent) : QObject(parent)
{
    MotorFirebird::Prepara();
    Conecta = conexao(QStringLiteral("Conecta"));
    ComCheque = conexao(QStringLiteral("ComCheque"));
    ConLocal = conexao(QStringLiteral("ConLocal"));
    // Only the first TLogon becomes global, and the destructor clears Logon only while it still
    // points here.
    if (!Logon)
        Logon = this;
}

TLogon::~TLogon()
{
    FechaBancos();
    if (Logon == this)
        Logon = nullptr;
}

// The connection is closed first so that an already open connection reopens on the new name and
// credentials.
static bool abre(QSqlDatabase &db, const QString &nome, const AcessoBanco &acesso, QString &erro)
{
    db.close();
    db.setDatabaseName(nome);
    db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
    db.setUserName(acesso.usuario);
    db.setPassword(acesso.senha);
    if (db.open())
        return true;
    erro = db.lastError().text();
    return false;
}

// m_erro is cleared so UltimoErro reports only this call. Short-circuiting leaves the connections
// after a failure untouched.
bool TLogon::AbreBancos(const NomesBancos &nomes)
{
    m_erro.clear();
    const AcessoBanco acesso = LeAcessoBanco();
    return abre(Conecta, nomes.Conecta, acesso, m_erro) && abre(ComCheque, nomes.ComCheque, acesso, m_erro)
           && abre(ConLocal, nomes.ConLocal, acesso, m_erro);
}

bool TLogon::AbreBancos(const QString &principal, const QString &cheques, const QString &local)
{
    return AbreBancos(NomesBancos{principal, cheques, local});
}

void TLogon::FechaBancos()
{
    Conecta.close();
    ComCheque.close();
    ConLocal.close();
}

bool TLogon::DataModuleCreate()
{
    {
        TFormVerRede rede;   // its creation reads SetupRede.Ini; its timer closes it
        rede.exec();
    }
    // These values are taken only after the network form has run.
    const QString servidor = ServidorIP;
    const QString tipo = TipoEstacao;
    if (AbreBancos(MontaNomesBancos(servidor, tipo))) {
        // Cheques and a session's delete a crash left between two databases; a failure
        // waits for the next start.
        MoveChequesPendentes(Conecta, ComCheque);
        TerminaExclusoesCaixa(Conecta, ConLocal);
        return true;
    }
    if (servidor.trimmed().isEmpty())
        return true;   // reported by the first use of the connection

    bool abortou = false;
    {
        TFormErro erro;
        erro.exec();
        abortou = erro.Abortou();
    }
    // Closes whichever connections did open before the program ends.
    if (abortou) {
        FechaBancos();
        return false;
    }
    // A failed fallback is shown, but start-up still goes on.
    if (!AbreBancos(NomesLocais()))
        Mensagens::Erro(m_erro);
    return true;
}
