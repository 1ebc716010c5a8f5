#include "core/Conexao.h"

#include "platform/TradutorMensagens.h"

#include <QSet>
#include <QSqlError>

namespace {

QSet<QString> &perdidas()
{
    static QSet<QString> s;
    return s;
}

bool contemAlgum(const QString &texto, std::initializer_list<const char *> sinais)
{
    const QString t = texto.toLower();
    for (const char *s : sinais)
        if (t.contains(QLatin1String(s)))
            return true;
    return false;
}

bool discoCheio(const QString &erro)
{
    return erro.contains(QLatin1String("File too large")) || erro.contains(QLatin1String("No space left on device"));
}

bool semGravacao(const QString &erro)
{
    return erro.contains(QLatin1String("no permission for read-write access"))
        || erro.contains(QLatin1String("read-only database"));
}

// Words of the engine's and its driver's refusals, and only theirs: a box shows texts of
// other layers too (the print spooler's "Unable to connect to host", a file's "could not
// be opened"), which are not the database's and keep their own words.
bool textoDoMotor(const QString &linha)
{
    return ConexaoPerdida(linha) || discoCheio(linha) || semGravacao(linha)
        || contemAlgum(linha, {"dynamic sql error", "sql error code", "deadlock", "update conflict", "lock conflict",
                               "lock time-out", "violation of", "validation error", "attempt to store duplicate",
                               "arithmetic exception", "numeric value is out of range", "numeric overflow",
                               "string right truncation", "conversion error", "i/o error during",
                               "unsuccessful metadata update", "unsuccessful execution", "no permission for",
                               "token unknown", "column unknown", "table unknown", "procedure unknown",
                               "exception ", "unavailable database", "database shutdown", "database file appears",
                               "is not a valid database", "error while trying to open file",
                               "your user name and password", "statement failed", "request synchronization",
                               "invalid request handle", "invalid blob id", "unable to execute query",
                               "could not prepare statement", "could not describe", "could not allocate statement",
                               "could not get statement info", "could not get query info", "could not fetch next item",
                               "could not start transaction", "unable to commit transaction",
                               "unable to rollback transaction", "could not close statement", "unable to close statement",
                               "error opening database", "could not find array", "could not get array data",
                               "unable to create blob", "unable to write blob", "unable to open blob",
                               "unable to read blob"});
}

// Every box reads an engine's refusal in the program's words, the engine's own text in
// its details.
[[maybe_unused]] const bool traduzido =
    (Mensagens::DefineTradutor([](const QString &t, QString &detalhes) { return LinhasDoPrograma(RecusaDoBanco(t), &detalhes); }),
     true);

} // namespace

QString RecusaDoBanco(const QString &erro, const QString &desfecho)
{
    const QString texto = erro.trimmed();
    if (texto.isEmpty() || !textoDoMotor(texto.section(QLatin1Char('\n'), 0, 0)))
        return erro;
    const QString fim = desfecho.isEmpty() ? QStringLiteral("a operação não foi concluída") : desfecho;
    QString linha;
    if (ConexaoPerdida(texto))
        linha = QStringLiteral("Sem comunicação com o servidor do banco de dados: %1. Confira a rede e o servidor e "
                               "tente de novo.").arg(fim);
    else if (discoCheio(texto))
        linha = QStringLiteral("Não há espaço em disco para o banco de dados: %1. Libere espaço e tente de novo.").arg(fim);
    else if (semGravacao(texto))
        linha = QStringLiteral("O arquivo do banco de dados não aceita gravação: %1.").arg(fim);
    else if (contemAlgum(texto, {"update conflict", "deadlock", "lock conflict"}))
        linha = QStringLiteral("Outra estação alterou os mesmos dados ao mesmo tempo: %1. Tente de novo.").arg(fim);
    else if (contemAlgum(texto, {"numeric value is out of range", "numeric overflow", "string right truncation",
                                 "arithmetic exception"}))
        linha = QStringLiteral("Um valor informado não cabe no banco de dados: %1.").arg(fim);
    else
        linha = QStringLiteral("O banco de dados recusou a operação: %1.").arg(fim);
    return linha + QLatin1Char('\n') + texto;
}

QString LinhasDoPrograma(const QString &texto, QString *detalhes)
{
    if (detalhes)
        detalhes->clear();
    const QStringList linhas = texto.split(QLatin1Char('\n'));
    // The first line is the program's (RecusaDoBanco puts one before the engine's).
    for (qsizetype i = 1; i < linhas.size(); ++i) {
        if (!textoDoMotor(linhas[i]))
            continue;
        const QString doMotor = linhas.mid(i).join(QLatin1Char('\n')).trimmed();
        // Only where the program's line says all there is to do; another refusal keeps
        // the engine's reason in sight (a rule of the database refused the change).
        if (!ConexaoPerdida(doMotor) && !discoCheio(doMotor) && !semGravacao(doMotor))
            return texto;
        if (detalhes)
            *detalhes = doMotor;
        return linhas.mid(0, i).join(QLatin1Char('\n'));
    }
    return texto;
}

bool ConexaoPerdida(const QString &erro)
{
    static const char *const sinais[] = {"connection lost", "connection shutdown", "error reading data from the connection",
                                         "error writing data to the connection", "unable to complete network request",
                                         "network error", "connection reset", "broken pipe", "database is not online",
                                         // the driver still holds the handle of a transaction
                                         // the lost server took with it
                                         "invalid transaction handle",
                                         // and of the statements and the attachment itself
                                         "invalid statement handle", "invalid database handle",
                                         // the server still down when the connection opens again
                                         "failed to establish a connection", "connection refused",
                                         "connection rejected", "failed to locate host machine",
                                         // a statement's fetch or execution cut off as the
                                         // server dies, or a server going down
                                         "request synchronization error", "engine is shutdown",
                                         "server is shutdown"};
    const QString t = erro.toLower();
    for (const char *s : sinais)
        if (t.contains(QLatin1String(s)))
            return true;
    return t.contains(QStringLiteral("conexão com o banco de dados perdida"));
}

void NotaFalha(const QSqlDatabase &db, const QString &erro)
{
    if (ConexaoPerdida(erro))
        perdidas().insert(db.connectionName());
}

QString FalhaGravacao(const QSqlDatabase &db, const QString &erro)
{
    NotaFalha(db, erro);
    if (discoCheio(erro))
        return QStringLiteral("Não há espaço em disco para o banco de dados: nada foi gravado. Libere espaço e tente "
                              "de novo.\n")
               + erro;
    if (semGravacao(erro))
        return QStringLiteral("O arquivo do banco de dados não aceita gravação: nada foi gravado.\n") + erro;
    return erro;
}

QString ReabreSePerdida(QSqlDatabase db)
{
    if (perdidas().isEmpty() || !perdidas().remove(db.connectionName()))
        return {};
    db.close();
    if (db.open())
        return {};
    perdidas().insert(db.connectionName());   // the next statement tries again
    const QString e = db.lastError().text().trimmed();
    return e.isEmpty() ? QStringLiteral("Conexão com o banco de dados perdida") : e;
}
