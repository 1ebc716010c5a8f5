/*
 * Reads and writes quote headers (ORCAPED) and lines (ORCAITEM) through the shared Leitura and
 * ExecutaGravacao helpers, and bills a quote into the open sale. Reads report a failure through
 * falhou, which fills erro only when the caller passes one. Writes return an empty string on
 * success, otherwise the reason. The discount percentage lives in two columns, DESCONTO and
 * CODIGO; PercentualOrcamento reconciles them and GravaDescontoOrcamento keeps them in step.
 * FaturaOrcamento reads the header, the percentage and the lines before it touches the sale
 * dataset and the shared TelaVenda and Sessao state.
 */
#include "orders/Orcamentos.h"

#include "core/DataSet.h"
#include "core/Gravacao.h"
#include "core/Leitura.h"
#include "core/OrcamentoFaturado.h"
#include "core/Sessao.h"
#include "platform/Formato.h"


int PercentualOrcamento(const QVariant &id, const QVariant &codigo, const QVariant &desconto)
{
    // DESCONTO wins whenever it holds a value, truncated toward zero: 12.7 gives 12.
    if (!desconto.isNull())
        return int(desconto.toDouble());
    // CriaOrcamento writes CODIGO equal to ID, so equal means no discount. Quote 57 with CODIGO 57
    // gives 0; with CODIGO 10 it gives 10.
    if (codigo.isNull() || codigo.toInt() == id.toInt())
        return 0;
    return codigo.toInt();
}

int PercentualOrcamento(const CabecalhoOrcamento &c)
{
    return PercentualOrcamento(c.id, c.codigo, c.desconto);
}

int LePercentual(const QString &texto, bool *ok)
{
    int v = 0;
    // The text is trimmed first, so " 15 " reads as 15. On failure the result is 0, whatever
    // LeInteiro left in v.
    const bool lido = LeInteiro(texto.trimmed(), v);
    if (ok)
        *ok = lido;
    return lido ? v : 0;
}

// The column order is the order leCabecalho reads by index, 0 to 7. The customer name comes from a
// subquery, so a quote with no customer or an unknown code still appears, with an empty name.
// Callers append WHERE and ORDER BY, hence the trailing space.
static const char *kCabecalho =
    "SELECT O.ID, O.CODIGO, O.CODCLIENTE, O.VENDEDOR, O.DATA, O.PAGA, O.DESCONTO, "
    "(SELECT FIRST 1 C.NOME FROM CLIENTES C WHERE C.CODIGO = O.CODCLIENTE) FROM ORCAPED O ";

// A read that failed: its reason into erro, when given; false.
static bool falhou(const Leitura &q, QString *erro)
{
    // A failed read with no text still yields a non-empty reason, so a non-empty erro always means
    // failure.
    if (erro)
        *erro = q.erro().isEmpty() ? QStringLiteral("Erro no banco de dados") : q.erro();
    return false;
}

static CabecalhoOrcamento leCabecalho(const Leitura &q)
{
    CabecalhoOrcamento c;
    // The default header returned on failure or absence has existe false; only a row actually read
    // sets it.
    c.existe = true;
    c.id = q.value(0).toInt();
    c.codigo = q.value(1);
    c.codCliente = q.value(2);
    c.vendedor = q.value(3).toInt();
    c.data = q.value(4).toDate();
    c.paga = q.value(5).toString();
    c.desconto = q.value(6);
    c.cliente = q.value(7).toString();
    return c;
}

CabecalhoOrcamento LeCabecalhoOrcamento(QSqlDatabase db, int numero, QString *erro)
{
    Leitura q(db, QString::fromLatin1(kCabecalho) + QStringLiteral("WHERE O.ID = ?"));
    q.addBindValue(numero);
    if (!q.exec()) {
        falhou(q, erro);
        // Failure and absence both return the empty header; only erro tells them apart.
        return {};
    }
    if (q.next())
        return leCabecalho(q);
    return {};
}

QList<CabecalhoOrcamento> ListaOrcamentos(QSqlDatabase db, bool soComCliente, QString *erro)
{
    QList<CabecalhoOrcamento> lista;
    // With soComCliente, only headers whose customer has been confirmed by GravaCabecalhoOrcamento
    // are kept.
    Leitura q(db, QString::fromLatin1(kCabecalho)
                      + (soComCliente ? QStringLiteral("WHERE O.CODCLIENTE IS NOT NULL ") : QString())
                      + QStringLiteral("ORDER BY O.ID"));
    if (!q.exec()) {
        falhou(q, erro);
        return lista;
    }
    while (q.next())
        lista << leCabecalho(q);
    return lista;
}

QList<ItemOrcamento> ItensOrcamento(QSqlDatabase db, int numero, QString *erro)
{
    QList<ItemOrcamento> itens;
    // Ascending CODIGO gives the order that printouts and billing line numbers rely on. ID breaks
    // ties between lines of the same product.
    Leitura q(db, QStringLiteral("SELECT ID, CODIGO, NOME, QUANTIDADE, VALOR FROM ORCAITEM WHERE ORCA = ? ORDER BY CODIGO, ID"));
    q.addBindValue(numero);
    if (!q.exec()) {
        falhou(q, erro);
        return itens;
    }
    while (q.next())
        itens << ItemOrcamento{q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toDouble(),
                               q.value(4).toDouble()};
    return itens;
}

TotaisOrcamento TotaisDoOrcamento(const QList<ItemOrcamento> &itens, int percentual)
{
    TotaisOrcamento t;
    for (const ItemOrcamento &i : itens)
        t.subtotal += i.quantidade * i.valor;
    t.desconto = percentual / 100.0 * t.subtotal;
    t.total = t.subtotal - t.desconto;
    return t;
}

QString CriaOrcamento(QSqlDatabase db, int &numero)
{
    qint64 n = 0;
    QString erro;
    // CODIGO is written equal to the generated ID, so PercentualOrcamento reads the new quote as
    // having no discount.
    if (!GeraId(db, QStringLiteral("ORCAPED"), n, erro))
        return erro;
    // numero is set before the insert, so it holds the generated value even when the insert fails.
    numero = int(n);
    return ExecutaGravacao(db, QStringLiteral("INSERT INTO ORCAPED (ID, CODIGO) VALUES (?, ?)"), {numero, numero});
}

QString GravaCabecalhoOrcamento(QSqlDatabase db, int numero, const QString &cliente, const QDate &dia,
                                const QString &vendedor)
{
    int codCliente = 0, codVendedor = 0;
    // Both codes must parse as integers and the date must be valid; otherwise a fixed, padded
    // message is returned without touching the database.
    if (!LeInteiro(cliente.trimmed(), codCliente) || !LeInteiro(vendedor.trimmed(), codVendedor) || !dia.isValid())
        return QStringLiteral("    Erro      ");
    int linhas = 0;
    QString e = ExecutaGravacao(db, QStringLiteral("UPDATE ORCAPED SET CODCLIENTE = ?, DATA = ?, VENDEDOR = ? WHERE ID = ?"),
                                {codCliente, dia, codVendedor, numero}, &linhas);
    // When no row had that ID, the header is inserted instead, with CODIGO equal to the number,
    // which means no discount.
    if (e.isEmpty() && linhas == 0)
        e = ExecutaGravacao(db, QStringLiteral("INSERT INTO ORCAPED (ID, CODIGO, CODCLIENTE, DATA, VENDEDOR) VALUES (?, ?, ?, ?, ?)"),
                            {numero, numero, codCliente, dia, codVendedor});
    return e;
}

QString GravaDescontoOrcamento(QSqlDatabase db, int numero, int percentual)
{
    // CODIGO gets the same percentage for readers that go by CODIGO alone. A percentage of 0
    // stores CODIGO 0, which differs from the ID and so still reads as no discount.
    return ExecutaGravacao(db, QStringLiteral("UPDATE ORCAPED SET CODIGO = ?, DESCONTO = ? WHERE ID = ?"),
                           {percentual, double(percentual), numero});
}

QString AdicionaItemOrcamento(QSqlDatabase db, int numero, const ItemOrcamento &item)
{
    qint64 id = 0;
    QString erro;
    if (!GeraId(db, QStringLiteral("ORCAITEM"), id, erro))
        return erro;
    return ExecutaGravacao(db,
                           QStringLiteral("INSERT INTO ORCAITEM (ID, ORCA, CODIGO, NOME, QUANTIDADE, VALOR) VALUES (?, ?, ?, ?, ?, ?)"),
                           {id, numero, item.codigo.trimmed().left(14), item.nome.left(40), item.quantidade, item.valor});
}

QString ExcluiItemOrcamento(QSqlDatabase db, int idItem)
{
    return ExecutaGravacao(db, QStringLiteral("DELETE FROM ORCAITEM WHERE ID = ?"), {idItem});
}

QString ExcluiOrcamento(QSqlDatabase db, int numero)
{
    // Each statement commits on its own unless the caller holds a Transacao. The header's error,
    // if there is one, is returned ahead of the lines' error.
    const QString e = ExecutaGravacao(db, QStringLiteral("DELETE FROM ORCAPED WHERE ID = ?"), {numero});
    const QString f = ExecutaGravacao(db, QStringLiteral("DELETE FROM ORCAITEM WHERE ORCA = ?"), {numero});
    return e.isEmpty() ? f : e;
}

bool DescartaOrcamentoVazio(QSqlDatabase db, int numero)
{
    // A read that failed tells nothing about the lines: the header stays.
    QString erro;
    // A failed header read leaves existe false and returns at once. Only an existing header whose
    // line read succeeded and came back empty goes on to the delete.
    if (!LeCabecalhoOrcamento(db, numero, &erro).existe || !ItensOrcamento(db, numero, &erro).isEmpty()
        || !erro.isEmpty())
        return false;
    // True only when the delete reports no error.
    return ExecutaGravacao(db, QStringLiteral("DELETE FROM ORCAPED WHERE ID = ?"), {numero}).isEmpty();
}

ResultadoFaturamento FaturaOrcamento(QSqlDatabase db, TDataSet &pedido, int numero)
{
    ResultadoFaturamento r;
    QString erro;
    const CabecalhoOrcamento c = LeCabecalhoOrcamento(db, numero, &erro);
    if (!erro.isEmpty()) {
        r.erro = erro;
        return r;
    }
    // A header whose customer was never confirmed is treated like a missing quote.
    if (!c.existe || !c.temCliente()) {
        r.erro = TextoOrcamentoNaoLocalizado();
        return r;
    }
    const int p = PercentualOrcamento(c);
    // Lines that were not read leave the open sale as it is.
    const QList<ItemOrcamento> itens = ItensOrcamento(db, numero, &erro);
    if (!erro.isEmpty()) {
        r.erro = erro;
        return r;
    }
    // The sale's lines go now, and with them any quote billed into it before.
    TelaVenda.OrcamentoFaturado = 0;
    // From here on, a failure returns with OrcamentoFaturado already 0 and the sale holding only
    // the lines posted so far.
    if (!pedido.CreateDataSet()) {
        r.erro = pedido.LastError();
        return r;
    }
    int k = 0;
    for (const ItemOrcamento &i : itens) {
        // The price is reduced by the percentage without rounding: 10.00 at 15 percent gives 8.50.
        // With p equal to 0 the stored price is kept as it is.
        const double valor = p != 0 ? i.valor - i.valor * p / 100.0 : i.valor;
        if (!pedido.Append()) {
            r.erro = pedido.LastError();
            return r;
        }
        // k counts posted lines from 1. It becomes the Linha field, the result's linhas and
        // TelaVenda.LinhaPedido.
        ++k;
        const bool ok = pedido.FieldByName(QStringLiteral("Linha")).SetValue(k)
                        && pedido.FieldByName(QStringLiteral("Codigo")).SetValue(i.codigo)
                        && pedido.FieldByName(QStringLiteral("Nome")).SetValue(i.nome)
                        && pedido.FieldByName(QStringLiteral("Quantidade")).SetValue(i.quantidade)
                        && pedido.FieldByName(QStringLiteral("Valor")).SetValue(valor)
                        && pedido.FieldByName(QStringLiteral("Vendedor")).SetValue(c.vendedor);
        // When a field or Post fails, the pending record is cancelled and the lines posted earlier
        // stay.
        if (!ok || !pedido.Post()) {
            r.erro = pedido.LastError();
            pedido.Cancel();
            return r;
        }
    }
    r.faturou = true;
    r.linhas = k;
    r.vendedor = c.vendedor;
    r.paga = c.paga;
    // The shared screen state is written only after every line has posted, so a partial billing
    // never records the quote's number.
    Sessao.PagamentoOrcamento = c.paga;
    TelaVenda.OrcamentoFaturado = numero;
    TelaVenda.VendedorOrcamento = QString::number(c.vendedor);
    TelaVenda.LinhaPedido = k;
    return r;
}

ProdutoOrcamento LeProdutoOrcamento(QSqlDatabase db, const QString &codigo, QString *erro)
{
    ProdutoOrcamento p;
    // A blank code returns a not-found product without querying.
    if (codigo.trimmed().isEmpty())
        return p;
    Leitura q(db, QStringLiteral("SELECT FIRST 1 CODIGO, NOME, VALOR, VALOR1, VALOR2 FROM PRODUTOS WHERE CODIGO = ?"));
    q.addBindValue(codigo);
    if (!q.exec()) {
        falhou(q, erro);
        return p;
    }
    if (q.next()) {
        p.achado = true;
        p.codigo = q.value(0).toString().trimmed();
        p.nome = q.value(1).toString();
        // The three prices are select columns 2 to 4, in order.
        for (int i = 0; i < 3; ++i)
            p.valores[i] = q.value(2 + i).toDouble();
    }
    return p;
}

KitOrcamento LeKitOrcamento(QSqlDatabase db, const QString &codigo, QString *erro)
{
    KitOrcamento k;
    // The code is cut to 14 characters before trimming, the same width AdicionaItemOrcamento
    // stores.
    const QString c = codigo.left(14).trimmed();
    if (c.isEmpty())
        return k;
    Leitura q(db, QStringLiteral("SELECT FIRST 1 CODIGO, NOME, VALOT FROM KITMASTER WHERE CODIGO = ?"));
    q.addBindValue(c);
    if (!q.exec()) {
        falhou(q, erro);
        return k;
    }
    if (q.next()) {
        k.achado = true;
        k.codigo = q.value(0).toString().trimmed();
        k.nome = q.value(1).toString();
        k.valor = q.value(2).toDouble();
    }
    return k;
}

bool LeEtiquetaOrcamento(const QString &texto, QString &codigo, double &quantidade)
{
    // Example: "2012345015009" gives code "012345" and "01500" grams, so quantity 1.5. The 13th
    // character is not read.
    if (texto.size() != 13 || !texto.startsWith(QLatin1Char('2')))
        return false;
    int gramas = 0;
    if (!LeInteiro(texto.mid(7, 5), gramas))
        return false;
    codigo = texto.mid(1, 6);
    quantidade = gramas / 1000.0;
    return true;
}

bool LeClienteOrcamento(QSqlDatabase db, const QString &codigo, QString &nome, QString *erro)
{
    int c = 0;
    // A code that is not an integer returns false without querying and without setting erro.
    if (!LeInteiro(codigo.trimmed(), c))
        return false;
    Leitura q(db, QStringLiteral("SELECT FIRST 1 NOME FROM CLIENTES WHERE CODIGO = ?"));
    q.addBindValue(c);
    // falhou returns false, so a failed read and a missing customer both give false; erro tells
    // them apart.
    if (!q.exec())
        return falhou(q, erro);
    if (!q.next())
        return false;
    nome = q.value(0).toString();
    return true;
}
