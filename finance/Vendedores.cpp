#include "finance/Vendedores.h"

#include "finance/Clientes.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

QList<Vendedor> ListaVendedores(QSqlDatabase db)
{
    QList<Vendedor> lista;
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT ID, CODIGO, NOME, ENDERECO, CIDADE, ESTADO, CEP, CNPJ, ESTADUAL, FONE "
                               "FROM VENDEDOR ORDER BY CODIGO")))
        return lista;
    while (q.next()) {
        Vendedor v;
        v.id = q.value(0).toInt();
        v.codigo = q.value(1).toInt();
        v.nome = q.value(2).toString();
        v.endereco = q.value(3).toString();
        v.cidade = q.value(4).toString();
        v.estado = q.value(5).toString();
        v.cep = q.value(6).toString();
        v.cnpj = q.value(7).toString();
        v.estadual = q.value(8).toString();
        v.fone = q.value(9).toString();
        lista << v;
    }
    return lista;
}

int ProximoCodigoVendedor(QSqlDatabase db)
{
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("SELECT FIRST 1 CODIGO FROM VENDEDOR ORDER BY CODIGO DESC")) && q.next())
        return q.value(0).toInt() + 1;
    return 1;
}

ResultadoVendedor InsereVendedor(QSqlDatabase db, int codigo)
{
    ResultadoVendedor r;
    QSqlQuery g(db);
    if (!g.exec(QStringLiteral("SELECT GEN_ID(VENDEDOR,1) AS teste FROM GeraID")) || !g.next()) {
        r.erro = g.lastError().text();
        return r;
    }
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO VENDEDOR (ID, CODIGO) VALUES (?, ?)"));
    q.addBindValue(g.value(0).toInt());
    q.addBindValue(codigo);
    if (!q.exec()) {
        r.erro = q.lastError().text();
        if (ChaveDuplicada(q.lastError()))
            r.proximo = ProximoCodigoVendedor(db);
        return r;
    }
    r.ok = true;
    r.id = g.value(0).toInt();
    return r;
}

QString GravaVendedor(QSqlDatabase db, const Vendedor &v)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("UPDATE VENDEDOR SET NOME = ?, ENDERECO = ?, CIDADE = ?, ESTADO = ?, CEP = ?, CNPJ = ?, "
                             "ESTADUAL = ?, FONE = ? WHERE ID = ?"));
    for (const QString *s : {&v.nome, &v.endereco, &v.cidade, &v.estado, &v.cep, &v.cnpj, &v.estadual, &v.fone})
        q.addBindValue(*s);
    q.addBindValue(v.id);
    if (!q.exec())
        return q.lastError().text();
    return {};
}

bool ExcluiVendedor(QSqlDatabase db, int id)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("DELETE FROM VENDEDOR WHERE ID = ?"));
    q.addBindValue(id);
    return q.exec();
}
