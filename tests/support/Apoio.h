#pragma once
// Small steps many tests take: statements on the main database, a window shown and
// made active, a registered form opened, a button found by its caption, a user
// created, stand-in forms that note their opening, a column of a receivable title.
#include <QDialog>
#include <QString>
#include <QStringList>
#include <QSqlDatabase>
#include <QVariant>
#include <memory>

class Ambiente;
class QPushButton;
class QWidget;
class ServidorTeste;

// Runs sql on the main connection; the test fails with the database's message otherwise.
void Executa(const QString &sql);
// The same on another connection.
void Executa(QSqlDatabase db, const QString &sql);

// A second connection to the main database, as another terminal holds one; closed and
// removed when it goes.
class OutroTerminal {
public:
    explicit OutroTerminal(const QSqlDatabase &principal);
    ~OutroTerminal();
    OutroTerminal(const OutroTerminal &) = delete;
    OutroTerminal &operator=(const OutroTerminal &) = delete;
    QSqlDatabase db() const { return m_db; }
    bool aberto() const { return m_db.isOpen(); }

private:
    QSqlDatabase m_db;
};
// The first column of the first row; an invalid value when there is none.
QVariant Consulta(const QString &sql);
// The pages this connection's attachment has written so far (-1 when unreadable).
qint64 PaginasEscritas(const QSqlDatabase &db);
// Shows w and waits until it is the active window (the test fails otherwise).
void Ativa(QWidget *w);
// Creates the registered form, shows it and waits until it is active (warns otherwise).
std::unique_ptr<QDialog> Abre(const char *classe);
// The first push button of f with that caption; stops the test program when none has it.
QPushButton *BotaoComTexto(QWidget *f, const QString &texto);
// A user of the program (QUINTOR) with its password hashed as the program keeps it.
void CriaUsuario(const QString &nome, const QString &senha, const QString &master, int codvend);
// Registers a stand-in for the form classe: when it shows it notes its class in
// FormulariosAbertos() and closes.
void RegistraDeTeste(const QString &classe);
// The classes of the stand-ins shown so far, in order (the test clears it).
QStringList &FormulariosAbertos();
// One column of the RECARQ row with that ID; an invalid value when there is none.
QVariant ColunaTitulo(QSqlDatabase db, int id, const QString &coluna);

// The shop's folders handed to a private server and the program's connections opened
// through it, as a station whose SetupRede.Ini names that server opens them at start;
// empty when they opened, else why not.
QString ConectaPeloServidor(Ambiente &amb, const ServidorTeste &servidor);
// In a test function: starts servidor and opens the program's connections through it;
// the test is skipped when no server starts on this machine, and fails when the
// connections do not open.
#define CONECTA_PELO_SERVIDOR(amb, servidor)                                                     \
    do {                                                                                       \
        if (!(servidor).inicia())                                                              \
            QSKIP(qPrintable("Servidor Firebird de teste indisponivel: " + (servidor).falha)); \
        const QString falhaDaConexao = ConectaPeloServidor((amb), (servidor));                 \
        QVERIFY2(falhaDaConexao.isEmpty(), qPrintable(falhaDaConexao));                        \
    } while (false)
