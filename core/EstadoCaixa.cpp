#include "core/EstadoCaixa.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

EstadoCaixa LeEstadoCaixa(QSqlDatabase local, QString *erro)
{
    EstadoCaixa e;
    QSqlQuery q(local);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT FIRST 1 CAIXA, NUMEDADOR FROM CONTCAIXA ORDER BY ID"))) {
        if (erro)
            *erro = q.lastError().text();
        return e;
    }
    if (!q.next())
        return e;
    e.caixa = q.value(0).toInt();
    e.numedador = q.value(1).toInt();
    if (e.caixa == 0)
        return e;
    QSqlQuery d(local);
    d.setForwardOnly(true);
    d.prepare(QStringLiteral("SELECT FIRST 1 OPERADOR FROM CONTDATA WHERE CAIXA = ? ORDER BY ID"));
    d.addBindValue(e.caixa);
    if (d.exec() && d.next())
        e.operador = d.value(0).toString();
    return e;
}

int CaixaAberto(QSqlDatabase local)
{
    return LeEstadoCaixa(local).caixa;
}
