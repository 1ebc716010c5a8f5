/*
 * Reads the first CONTCAIXA row for the open session and its counter, then reads that session's
 * operator from CONTDATA only when a session is open.
 */
#include "core/EstadoCaixa.h"

#include "core/Leitura.h"

#include <QVariant>

EstadoCaixa LeEstadoCaixa(QSqlDatabase local, QString *erro)
{
    EstadoCaixa e;
    Leitura q(local, QStringLiteral("SELECT FIRST 1 CAIXA, NUMEDADOR FROM CONTCAIXA ORDER BY ID"));
    if (!q.exec()) {
        if (erro)
            *erro = q.erro();
        return e;
    }
    if (!q.next())
        return e;
    e.caixa = q.value(0).toInt();
    e.numedador = q.value(1).toInt();
    if (e.caixa == 0)
        return e;
    Leitura d(local, QStringLiteral("SELECT FIRST 1 OPERADOR FROM CONTDATA WHERE CAIXA = ? ORDER BY ID"));
    d.addBindValue(e.caixa);
    // A failed or empty CONTDATA read does not set erro: the state keeps its session, with an
    // empty operator.
    if (d.exec() && d.next())
        e.operador = d.value(0).toString();
    return e;
}

int CaixaAberto(QSqlDatabase local)
{
    return LeEstadoCaixa(local).caixa;
}
