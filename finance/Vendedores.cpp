/*
 * Reads and writes employee rows of VENDEDOR through Leitura queries and the shared write helpers.
 * Every read selects kColunas and hands each row to preenche, which takes values by position, so
 * the column list and preenche must change together. An insert creates a row holding only its id
 * and code, and GravaVendedor later writes the chosen columns by id.
 */
#include "finance/Vendedores.h"

#include "finance/Clientes.h"

#include "core/Gravacao.h"
#include "core/Leitura.h"

#include <QStringList>
#include <QVariant>

#include <tuple>

static const QString kColunas = QStringLiteral("ID, CODIGO, NOME, ENDERECO, CIDADE, ESTADO, CEP, CNPJ, ESTADUAL, FONE");

static Vendedor preenche(const Leitura &q)
{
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
    return v;
}

QList<Vendedor> ListaVendedores(QSqlDatabase db, QString *erro)
{
    QList<Vendedor> lista;
    Leitura q(db, QStringLiteral("SELECT %1 FROM VENDEDOR ORDER BY CODIGO").arg(kColunas));
    if (!q.exec()) {
        if (erro)
            *erro = q.erro();
        return lista;
    }
    while (q.next())
        lista << preenche(q);
    return lista;
}

bool LeVendedor(QSqlDatabase db, int codigo, Vendedor &vendedor, QString *erro)
{
    // When several rows share a code, FIRST 1 with ORDER BY ID returns the one with the lowest id;
    // finding no row gives false with erro left untouched.
    Leitura q(db, QStringLiteral("SELECT FIRST 1 %1 FROM VENDEDOR WHERE CODIGO = ? ORDER BY ID").arg(kColunas));
    q.addBindValue(codigo);
    if (!q.exec()) {
        if (erro)
            *erro = q.erro();
        return false;
    }
    if (!q.next())
        return false;
    vendedor = preenche(q);
    return true;
}

int ProximoCodigoVendedor(QSqlDatabase db)
{
    Leitura q(db, QStringLiteral("SELECT FIRST 1 CODIGO FROM VENDEDOR ORDER BY CODIGO DESC"));
    // A failed read also gives 1.
    if (q.exec() && q.next())
        return q.value(0).toInt() + 1;
    return 1;
}

ResultadoVendedor InsereVendedor(QSqlDatabase db, int codigo)
{
    ResultadoVendedor r;
    qint64 id = 0;
    if (!GeraId(db, QStringLiteral("VENDEDOR"), id, r.erro))
        return r;
    r.erro = ExecutaGravacao(db, QStringLiteral("INSERT INTO VENDEDOR (ID, CODIGO) VALUES (?, ?)"), {int(id), codigo});
    if (!r.erro.isEmpty()) {
        // A duplicate key means the code was taken meanwhile; proximo then carries the highest
        // code plus one, and ok stays false.
        if (ChaveDuplicada(r.erro))
            r.proximo = ProximoCodigoVendedor(db);
        return r;
    }
    r.ok = true;
    r.id = int(id);
    return r;
}

QString GravaVendedor(QSqlDatabase db, const Vendedor &v, int colunas, bool *sumiu)
{
    ColunasAGravar escritas;
    // Each entry pairs a ColunaVendedor bit with its column name and field; for colunas
    // VendedorNome | VendedorFone (0x81) only NOME and FONE are written.
    const std::tuple<int, const char *, const QString *> campos[] = {
        {VendedorNome, "NOME", &v.nome},       {VendedorEndereco, "ENDERECO", &v.endereco},
        {VendedorCidade, "CIDADE", &v.cidade}, {VendedorEstado, "ESTADO", &v.estado},
        {VendedorCep, "CEP", &v.cep},          {VendedorCnpj, "CNPJ", &v.cnpj},
        {VendedorEstadual, "ESTADUAL", &v.estadual}, {VendedorFone, "FONE", &v.fone}};
    for (const auto &[coluna, nome, valor] : campos)
        if (colunas & coluna)
            escritas.append({QLatin1String(nome), *valor});
    int linhas = 0;
    const QString erro = GravaColunas(db, QStringLiteral("VENDEDOR"), escritas, QStringLiteral("ID"), v.id, &linhas);
    // A row counts as gone only when something was to be written, the write reported no error and
    // it changed no row.
    if (sumiu)
        *sumiu = erro.isEmpty() && !escritas.isEmpty() && linhas == 0;
    return erro;
}

bool ExcluiVendedor(QSqlDatabase db, int id)
{
    return ExecutaGravacao(db, QStringLiteral("DELETE FROM VENDEDOR WHERE ID = ?"), {id}).isEmpty();
}
