/*
 * Both reads share one KITPROD-to-PRODUTOS join that sums QUANT x CUSTO, one filtered to a single
 * kit and the other grouped over every kit.
 */
#include "products/CustoKit.h"

#include "core/Leitura.h"

namespace {
// An inner join, so a component whose product row is gone is dropped from the sum.
const char *const kSomaKits =
    "SELECT K.CODIGO, SUM(K.QUANT * P.CUSTO) FROM KITPROD K "
    "JOIN PRODUTOS P ON P.CODIGO = K.CODPROD";
}

double CustoKit(const QSqlDatabase &db, const QString &kit, QString *erro)
{
    Leitura q(db, QString::fromLatin1(kSomaKits) + " WHERE K.CODIGO = ? GROUP BY K.CODIGO",
              Leitura::Preparada);
    q.addBindValue(kit);
    if (!q.exec()) {
        if (erro)
            *erro = q.erro();
        return 0;
    }
    // No row, meaning a kit without components, gives 0.
    return q.next() ? q.value(1).toDouble() : 0;
}

QHash<QString, double> CustosKits(const QSqlDatabase &db, QString *erro)
{
    QHash<QString, double> custos;
    Leitura q(db, QString::fromLatin1(kSomaKits) + " GROUP BY K.CODIGO");
    if (!q.exec()) {
        if (erro)
            *erro = q.erro();
        return custos;
    }
    while (q.next())
        custos.insert(q.value(0).toString(), q.value(1).toDouble());
    return custos;
}
