#include "Apoio.h"
#include "Ambiente.h"
#include "ServidorTeste.h"

#include "core/Formularios.h"
#include "core/Leitura.h"
#include "core/Login.h"
#include "core/Senha.h"

#include <QDialog>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
#include <QtTest>

void Executa(const QString &sql)
{
    // The program's connections must already be open, as IniciaNivel(true) or ConectaPeloServidor
    // leave them.
    Executa(Logon->Conecta, sql);
}

void Executa(QSqlDatabase db, const QString &sql)
{
    QSqlQuery q(db);
    // The failure message is the statement followed by the database's error text, so the failing
    // SQL is seen with its cause.
    QVERIFY2(q.exec(sql), qPrintable(sql + " " + q.lastError().text()));
}

// The connection name is fixed: QSqlDatabase::addDatabase with a name already in use replaces the
// earlier connection, so one of these at a time.
OutroTerminal::OutroTerminal(const QSqlDatabase &principal)
    : m_db(QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("OutroTerminal")))
{
    m_db.setDatabaseName(principal.databaseName());
    m_db.setUserName(principal.userName());
    m_db.setConnectOptions(principal.connectOptions());
    m_db.open();
}

OutroTerminal::~OutroTerminal()
{
    m_db.close();
    // The handle is dropped before removeDatabase, which warns while any QSqlDatabase still refers
    // to the connection.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("OutroTerminal"));
}

QVariant Consulta(const QString &sql)
{
    QSqlQuery q(Logon->Conecta);
    // A failed statement and an empty result both give an invalid QVariant.
    if (!q.exec(sql) || !q.next())
        return {};
    return q.value(0);
}

void Ativa(QWidget *w)
{
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w, EsperaMaxima));
}

std::unique_ptr<QDialog> Abre(const char *classe)
{
    std::unique_ptr<QDialog> f(Formularios::Cria(classe));
    f->show();
    f->activateWindow();
    // Unlike Ativa, a window that never becomes active only warns; the caller owns the dialog.
    if (!QTest::qWaitForWindowActive(f.get(), EsperaMaxima))
        qWarning("window not active");
    return f;
}

QPushButton *BotaoComTexto(QWidget *f, const QString &texto)
{
    // findChildren searches all descendants; the caption must match exactly, including any '&' of
    // an accelerator.
    for (QPushButton *b : f->findChildren<QPushButton *>())
        if (b->text() == texto)
            return b;
    qFatal("button %s missing", qPrintable(texto));
    return nullptr;
}

void CriaUsuario(const QString &nome, const QString &senha, const QString &master, int codvend)
{
    QSqlQuery q(Logon->Conecta);
    q.prepare("INSERT INTO QUINTOR (NOME, SENHA, MASTER, CODVEND) VALUES (?, ?, ?, ?)");
    q.addBindValue(nome);
    // Stored as GeraHashSenha makes it, so a login compares it the way the program does.
    q.addBindValue(GeraHashSenha(senha));
    q.addBindValue(master);
    q.addBindValue(codvend);
    QVERIFY(q.exec());
}

namespace {

class FormularioDeTeste : public QDialog {
public:
    FormularioDeTeste(const QString &classe, QWidget *pai) : QDialog(pai) { setObjectName(classe); }

protected:
    // The reject is queued, so it runs after the show completes; a form opened with exec() leaves
    // its modal loop at once with Rejected.
    void showEvent(QShowEvent *e) override
    {
        QDialog::showEvent(e);
        FormulariosAbertos() << objectName();
        QTimer::singleShot(0, this, &QDialog::reject);
    }
};

} // namespace

QStringList &FormulariosAbertos()
{
    // One list for the whole test program, kept across test functions.
    static QStringList abertos;
    return abertos;
}

void RegistraDeTeste(const QString &classe)
{
    // classe is captured by value, so each registration makes dialogs named after its own class.
    Formularios::Registra(classe, [classe](QWidget *pai) -> QDialog * { return new FormularioDeTeste(classe, pai); });
}

QVariant ColunaTitulo(QSqlDatabase db, int id, const QString &coluna)
{
    QSqlQuery q(db);
    q.prepare("SELECT " + coluna + " FROM RECARQ WHERE ID = ?");
    q.addBindValue(id);
    // When the statement fails, next() is false and the result is an invalid value.
    q.exec();
    return q.next() ? q.value(0) : QVariant();
}

qint64 PaginasEscritas(const QSqlDatabase &db)
{
    // MON$IO_STATS is joined to the attachment through MON$STAT_ID and filtered on
    // CURRENT_CONNECTION, so only this attachment's page writes are counted.
    Leitura q(db, "SELECT S.MON$PAGE_WRITES FROM MON$IO_STATS S JOIN MON$ATTACHMENTS A ON A.MON$STAT_ID = S.MON$STAT_ID "
                  "WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION");
    if (!q.exec() || !q.next()) {
        qWarning("%s", qPrintable(q.erro()));
        return -1;
    }
    return q.value(0).toLongLong();
}

QString ConectaPeloServidor(Ambiente &amb, const ServidorTeste &servidor)
{
    // The folders go to the server's user before the settings are written and the connections
    // opened; an empty string means success.
    if (!ServidorTeste::EntregaAoServidor(amb.raiz()))
        return QStringLiteral("a pasta da loja nao foi entregue ao servidor");
    amb.gravaDados(QStringLiteral("SetupRede.Ini"), {servidor.endereco(), QStringLiteral("0")});
    amb.gravaDados(QStringLiteral("Conexao.INI"), {QStringLiteral("SYSDBA"), servidor.senha});
    if (!amb.logon()->DataModuleCreate())
        return amb.logon()->UltimoErro();
    return {};
}
