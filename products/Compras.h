#pragma once
// Purchase orders: COMPRAS (one row per order) and COMPPED (its lines). The order
// number comes from EMPRESA.SCL5, raised and read back in one statement.
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

// Raises EMPRESA.SCL5 by one and hands back the new value, in one statement committed
// at once (with the open Transacao guard when there is one); two stations never get
// the same number. An update conflict with another station is tried again. 0 and erro
// on failure.
int ProximoNumeroPedido(const QSqlDatabase &db, QString *erro = nullptr);

// A new order holding only its number: draws it and inserts the COMPRAS row. The
// number, or 0 and erro.
int NovoPedidoCompra(const QSqlDatabase &db, QString *erro = nullptr);

struct CabecalhoPedido {
    int codigo = 0;
    int fornecedor = 0;           // 0: none
    QDate data, entrega;
    QString prazo, obs;
};
std::optional<CabecalhoPedido> LePedidoCompra(const QSqlDatabase &db, int codigo, QString *erro = nullptr);
// Writes the header columns named in colunas ("FORNE", "DATA", "ENTREGA", "PRAZO", "OBS")
// from c, the others left as stored; with none named it writes nothing. linhas: the
// rows changed (0 when the order is gone, deleted by another station).
QString GravaCabecalhoPedido(const QSqlDatabase &db, const CabecalhoPedido &c, const QStringList &colunas,
                             int *linhas = nullptr);
// The order numbers, ascending.
QList<int> NumerosPedidos(const QSqlDatabase &db, QString *erro = nullptr);
// Deletes every line of the order, then its header, in one transaction.
QString ExcluiPedidoCompra(const QSqlDatabase &db, int codigo);

struct ItemCompra {
    QString codigo;
    double quant = 0;
    double custo = 0;
    int icm = 0;
    int ipi = 0;
};

// What the line dialogs hold, as typed.
struct ItemCompraTexto {
    QString codigo, quant, custo, icm, ipi;
};

// Reads a line as the dialogs' "Confirmar" does: the code normalised; a cost that is
// not a number counts 0, and so does an empty or non-numeric rate; a rate with
// decimals, a quantity that is not a number or a code that names no product refuse
// the line (nothing, and in produtoDesconhecido which of the two). A product that
// could not be read refuses it too, with the database's text in erro.
std::optional<ItemCompra> LeItemCompra(const QSqlDatabase &db, const ItemCompraTexto &t,
                                       bool *produtoDesconhecido = nullptr, QString *erro = nullptr);

// Inserts a line of the order (id empty) or changes the line of that ID.
QString GravaItemCompra(const QSqlDatabase &db, int pedido, const ItemCompra &item, std::optional<int> id = {});
QString ExcluiItemCompra(const QSqlDatabase &db, int id);

struct LinhaCompra {
    int id = 0;
    ItemCompra item;
    QString nome;                  // the product's name, cut to 25
    double total() const { return item.quant * item.custo; }
};
// The lines of an order in ID order.
QList<LinhaCompra> LinhasPedido(const QSqlDatabase &db, int pedido, QString *erro = nullptr);

struct TotaisPedido {
    double pedido = 0;             // sum of QUANT x CUSTO
    double ipi = 0;                // sum of IPI / 100 x line total
    double icms = 0;               // sum of ICM / 100 x line total
    double total() const { return pedido + ipi; }
};
TotaisPedido SomaPedido(const QList<LinhaCompra> &linhas);
