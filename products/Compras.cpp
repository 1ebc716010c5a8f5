/*
 * Handles purchase orders: a header row in COMPRAS and item lines in COMPPED tied to it by CODPED.
 * NovoPedidoCompra raises the counter in EMPRESA.SCL5, then inserts a header holding only that
 * number. GravaCabecalhoPedido later fills in the chosen columns. LeItemCompra checks a typed line
 * before GravaItemCompra stores it. ExcluiPedidoCompra removes the items and the header in one
 * transaction. LinhasPedido and SomaPedido read an order back and total it.
 */
#include "products/Compras.h"

#include "core/Conexao.h"
#include "core/Gravacao.h"
#include "core/Leitura.h"
#include "core/Transacao.h"
#include "platform/Formato.h"
#include "products/Produtos.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QVariant>

namespace {
// An empty driver text becomes a generic message, so the caller never shows a blank error.
QString falha(const QSqlQuery &q)
{
    const QString t = q.lastError().text();
    return t.isEmpty() ? QStringLiteral("Erro no banco de dados") : t;
}

QString falha(const Leitura &q)
{
    const QString t = q.erro();
    return t.isEmpty() ? QStringLiteral("Erro no banco de dados") : t;
}

QVariant dataOuNulo(const QDate &d)
{
    // A typed null date, so the column is written as a NULL date rather than as an untyped value.
    return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
}
}

int ProximoNumeroPedido(const QSqlDatabase &db, QString *erro)
{
    // One statement raises and reads the number: the row stays locked by it until its
    // commit, so a second station waits or conflicts, and a conflict is drawn again.
    QString ultimo;
    // Up to 20 tries. The pause after each failed try grows from 20 ms by 10 ms per try, so the
    // pauses add up to at most 2300 ms.
    for (int tentativa = 0; tentativa < 20; ++tentativa) {
        // Alone, in a transaction of its own whose start opens a dropped connection again
        // and whose commit is checked.
        GravacaoSozinha propria(db);
        if (!propria.ativa()) {
            ultimo = propria.erro();
            break;
        }
        QSqlQuery q(db);
        // Only the first EMPRESA row is raised, picked by its DB_KEY. A NULL counter counts as 0,
        // so the first number is 1. RETURNING gives the value just written.
        q.prepare(QStringLiteral("UPDATE EMPRESA SET SCL5 = COALESCE(SCL5, 0) + 1 "
                                 "WHERE RDB$DB_KEY = (SELECT FIRST 1 RDB$DB_KEY FROM EMPRESA) RETURNING SCL5"));
        if (q.exec() && q.next()) {
            const int n = q.value(0).toInt();
            // The statement's result is closed before the commit.
            q.finish();
            // A failed commit is not retried; the loop stops with the commit's message.
            if (propria.commit())
                return n;
            ultimo = propria.erro();
            break;
        }
        ultimo = FalhaGravacao(db, falha(q));
        const QString baixo = ultimo.toLower();
        // Retries happen only when the transaction is this call's own and the message mentions a
        // conflict or deadlock, whatever its case. Any other failure stops at once.
        if (!propria.propria() || !(baixo.contains(QLatin1String("conflict")) || baixo.contains(QLatin1String("deadlock"))))
            break;
        QThread::msleep(20 + 10 * tentativa);
    }
    if (erro)
        *erro = ultimo;
    // A result of 0 means failure, which is why NovoPedidoCompra tests for it.
    return 0;
}

int NovoPedidoCompra(const QSqlDatabase &db, QString *erro)
{
    const int n = ProximoNumeroPedido(db, erro);
    if (n == 0)
        return 0;
    // The header starts with only its number; the other columns come later from
    // GravaCabecalhoPedido.
    const QString e = ExecutaGravacao(db, QStringLiteral("INSERT INTO COMPRAS (CODIGO) VALUES (?)"), {n});
    if (!e.isEmpty()) {
        if (erro)
            *erro = e;
        return 0;
    }
    return n;
}

std::optional<CabecalhoPedido> LePedidoCompra(const QSqlDatabase &db, int codigo, QString *erro)
{
    // When codes repeat, the lowest ID wins. A missing order returns nullopt with erro untouched,
    // so an empty erro tells "not found" apart from a failed read.
    Leitura q(db, QStringLiteral("SELECT FIRST 1 CODIGO, FORNE, DATA, ENTREGA, PRAZO, OBS FROM COMPRAS WHERE CODIGO = ? ORDER BY ID"));
    q.addBindValue(codigo);
    if (!q.exec()) {
        if (erro)
            *erro = falha(q);
        return std::nullopt;
    }
    if (!q.next())
        return std::nullopt;
    CabecalhoPedido c;
    c.codigo = q.value(0).toInt();
    c.fornecedor = q.value(1).toInt();
    c.data = q.value(2).toDate();
    c.entrega = q.value(3).toDate();
    c.prazo = q.value(4).toString();
    c.obs = q.value(5).toString();
    return c;
}

QString GravaCabecalhoPedido(const QSqlDatabase &db, const CabecalhoPedido &c, const QStringList &colunas, int *linhas)
{
    // A supplier of 0 is written as NULL, PRAZO is cut to 15 characters and OBS to 60.
    const ColunasAGravar todas = {
        {QStringLiteral("FORNE"), c.fornecedor ? QVariant(c.fornecedor) : QVariant(QMetaType(QMetaType::Int))},
        {QStringLiteral("DATA"), dataOuNulo(c.data)},
        {QStringLiteral("ENTREGA"), dataOuNulo(c.entrega)},
        {QStringLiteral("PRAZO"), c.prazo.left(15)},
        {QStringLiteral("OBS"), c.obs.left(60)},
    };
    ColunasAGravar escritas;
    // Only the listed columns are written, in this table's order. Names that are not here are
    // ignored.
    for (const auto &coluna : todas)
        if (colunas.contains(coluna.first))
            escritas.append(coluna);
    return GravaColunas(db, QStringLiteral("COMPRAS"), escritas, QStringLiteral("CODIGO"), c.codigo, linhas);
}

QList<int> NumerosPedidos(const QSqlDatabase &db, QString *erro)
{
    QList<int> r;
    Leitura q(db, QStringLiteral("SELECT CODIGO FROM COMPRAS ORDER BY CODIGO"));
    if (!q.exec()) {
        if (erro)
            *erro = falha(q);
        return r;
    }
    while (q.next())
        r << q.value(0).toInt();
    return r;
}

QString ExcluiPedidoCompra(const QSqlDatabase &db, int codigo)
{
    Transacao t(db);
    if (!t.ativa())
        return t.erro();
    // The items go first, then the header. An error returns before the commit, so neither delete
    // is committed.
    QString e = ExecutaGravacao(db, QStringLiteral("DELETE FROM COMPPED WHERE CODPED = ?"), {codigo});
    if (e.isEmpty())
        e = ExecutaGravacao(db, QStringLiteral("DELETE FROM COMPRAS WHERE CODIGO = ?"), {codigo});
    if (!e.isEmpty())
        return e;
    if (!t.commit())
        return t.erro();
    return {};
}

std::optional<ItemCompra> LeItemCompra(const QSqlDatabase &db, const ItemCompraTexto &t, bool *produtoDesconhecido,
                                       QString *erroLeitura)
{
    if (produtoDesconhecido)
        *produtoDesconhecido = false;
    ItemCompra i;
    i.codigo = NormalizaCodigo(t.codigo);
    // The quantity must be readable or the line is refused. An unreadable cost becomes 0.
    if (!LeValor(t.quant, i.quant))
        return std::nullopt;
    if (!LeValor(t.custo, i.custo))
        i.custo = 0;
    // A whole rate, or 0 for an empty or unreadable one; a rate with decimals would
    // be lost, so it refuses the line.
    const auto taxa = [](const QString &texto, int &saida) {
        double v = 0;
        if (!LeValor(texto, v)) {
            saida = 0;
            return true;
        }
        // "12" gives 12, while "12.5" or "1500" refuse the line. The range is -1000 to 1000.
        if (v != double(qint64(v)) || v > 1000 || v < -1000)
            return false;
        saida = int(v);
        return true;
    };
    if (!taxa(t.icm, i.icm) || !taxa(t.ipi, i.ipi))
        return std::nullopt;
    QString erro;
    // An empty code skips the lookup and counts as an unknown product. A failed lookup reports its
    // reason in erroLeitura instead.
    if (i.codigo.isEmpty() || !ExisteProduto(db, i.codigo, &erro)) {
        if (!erro.isEmpty()) {
            if (erroLeitura)
                *erroLeitura = erro;
        } else if (produtoDesconhecido) {
            *produtoDesconhecido = true;
        }
        return std::nullopt;
    }
    return i;
}

QString GravaItemCompra(const QSqlDatabase &db, int pedido, const ItemCompra &item, std::optional<int> id)
{
    // With an ID, that row is rewritten, including its order number. Without one, a new row is
    // inserted and its ID is not set here.
    if (id)
        return ExecutaGravacao(db, QStringLiteral("UPDATE COMPPED SET CODPED = ?, CODIGO = ?, QUANT = ?, CUSTO = ?, "
                                                  "ICM = ?, IPI = ? WHERE ID = ?"),
                               {pedido, item.codigo, item.quant, item.custo, item.icm, item.ipi, *id});
    return ExecutaGravacao(db, QStringLiteral("INSERT INTO COMPPED (CODPED, CODIGO, QUANT, CUSTO, ICM, IPI) "
                                              "VALUES (?, ?, ?, ?, ?, ?)"),
                           {pedido, item.codigo, item.quant, item.custo, item.icm, item.ipi});
}

QString ExcluiItemCompra(const QSqlDatabase &db, int id)
{
    return ExecutaGravacao(db, QStringLiteral("DELETE FROM COMPPED WHERE ID = ?"), {id});
}

QList<LinhaCompra> LinhasPedido(const QSqlDatabase &db, int pedido, QString *erro)
{
    QList<LinhaCompra> r;
    // The name is read from the first product with the code. A missing product gives an empty
    // name, and every name is cut to 25 characters.
    Leitura q(db, QStringLiteral("SELECT C.ID, C.CODIGO, C.QUANT, C.CUSTO, C.ICM, C.IPI, "
                             "(SELECT FIRST 1 P.NOME FROM PRODUTOS P WHERE P.CODIGO = C.CODIGO) "
                             "FROM COMPPED C WHERE C.CODPED = ? ORDER BY C.ID"));
    q.addBindValue(pedido);
    if (!q.exec()) {
        if (erro)
            *erro = falha(q);
        return r;
    }
    while (q.next()) {
        LinhaCompra l;
        l.id = q.value(0).toInt();
        l.item.codigo = q.value(1).toString();
        l.item.quant = q.value(2).toDouble();
        l.item.custo = q.value(3).toDouble();
        l.item.icm = q.value(4).toInt();
        l.item.ipi = q.value(5).toInt();
        l.nome = q.value(6).toString().left(25);
        r << l;
    }
    return r;
}

TotaisPedido SomaPedido(const QList<LinhaCompra> &linhas)
{
    // The unrounded line amounts; the screen and the printout round each sum once.
    TotaisPedido t;
    for (const LinhaCompra &l : linhas) {
        const double total = l.total();
        t.pedido += total;
        // Rates are whole percents. A line of 200.00 with IPI 5 and ICMS 18 adds 200 to the order,
        // 10 to IPI and 36 to ICMS. A zero rate adds nothing.
        if (l.item.ipi != 0)
            t.ipi += l.item.ipi / 100.0 * total;
        if (l.item.icm != 0)
            t.icms += l.item.icm / 100.0 * total;
    }
    return t;
}
