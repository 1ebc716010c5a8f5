#include "core/Conexao.h"

#include <QSet>
#include <QSqlError>

namespace {

QSet<QString> &perdidas()
{
    static QSet<QString> s;
    return s;
}

} // namespace

bool ConexaoPerdida(const QString &erro)
{
    static const char *const sinais[] = {"connection lost", "connection shutdown", "error reading data from the connection",
                                         "error writing data to the connection", "unable to complete network request",
                                         "network error", "connection reset", "broken pipe", "database is not online",
                                         // the driver still holds the handle of a transaction
                                         // the lost server took with it
                                         "invalid transaction handle"};
    const QString t = erro.toLower();
    for (const char *s : sinais)
        if (t.contains(QLatin1String(s)))
            return true;
    return false;
}

void NotaFalha(const QSqlDatabase &db, const QString &erro)
{
    if (ConexaoPerdida(erro))
        perdidas().insert(db.connectionName());
}

QString FalhaGravacao(const QSqlDatabase &db, const QString &erro)
{
    NotaFalha(db, erro);
    if (erro.contains(QLatin1String("File too large")) || erro.contains(QLatin1String("No space left on device")))
        return QStringLiteral("Não há espaço em disco para o banco de dados: nada foi gravado. Libere espaço e tente "
                              "de novo.\n")
               + erro;
    if (erro.contains(QLatin1String("no permission for read-write access"))
        || erro.contains(QLatin1String("read-only database")))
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
