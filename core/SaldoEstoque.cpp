/*
 * Runs the stock sum on its own QSqlQuery and finishes it before returning; for example, ENTRADA
 * rows of 10 and 5 with one SAIDA of 3 give 12.
 */
#include "core/SaldoEstoque.h"

#include <QSqlError>
#include <QSqlQuery>

double EstoqueProduto(const QSqlDatabase &db, const QString &codigo, QString *erro)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT COALESCE(SUM(ENTRADA), 0) - COALESCE(SUM(SAIDA), 0) FROM ESTFIC WHERE CODIGO = ?"));
    q.addBindValue(codigo);
    double estoque = 0;
    if (q.exec() && q.next()) {
        estoque = q.value(0).toDouble();
        if (erro)
            erro->clear();
    } else if (erro) {
        *erro = q.lastError().text();
    }
    q.finish();
    return estoque;
}
