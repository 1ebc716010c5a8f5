#pragma once
// Goods entry by supplier invoice: the staged payable titles (TPAGAR, one table for the
// shop), a purchase order's lines brought in, and the processing of the invoice.
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

// The outcome of staging one title.
enum class TituloPreparado { Vazio, Repetido, ErroPreenchimento, Gravado };

// Stages a title: the number trimmed (nothing for an empty one) and kept to its first
// 12 characters; a number already in PAGARQ or staged is refused; a due date or value
// that does not read is an error. erro holds the database's text when a statement fails
// (then ErroPreenchimento).
TituloPreparado PreparaTitulo(const QSqlDatabase &db, const QString &titulo, const QString &vencimento,
                              const QString &valor, QString *erro = nullptr);

struct TituloStaged {
    int id = 0;
    QString titulo;
    QDate vencimento;
    double valor = 0;
};
QList<TituloStaged> TitulosPreparados(const QSqlDatabase &db, QString *erro = nullptr);
QString ExcluiTituloPreparado(const QSqlDatabase &db, int id);
QString LimpaTitulosPreparados(const QSqlDatabase &db);

// One invoice line.
struct LinhaEntrada {
    QString codigo;
    QString nome;
    double quantidade = 0;
    double valor = 0;              // unit cost
    double venda = 0;              // the sale price typed with it; not written anywhere
};

// A purchase order brought into an invoice: its supplier and its lines at cost x
// (1 + IPI / 100). Empty (encontrado false) when no order has that number.
struct PedidoImportado {
    bool encontrado = false;
    int fornecedor = 0;
    QList<LinhaEntrada> linhas;
};
PedidoImportado ImportaPedido(const QSqlDatabase &db, int numero, QString *erro = nullptr);

struct NotaEntrada {
    QString numero;
    QDate data;                    // invalid: today
    QString obs;
    int fornecedor = 0;
    int pedido = 0;                // the order it fulfils, 0 none
    QList<LinhaEntrada> linhas;
};

// Processes an invoice in one transaction: for each staged title an open PAGARQ row and
// a debit PAGFIC row; for each line, in order, its "NF:" entry row in ESTFIC and the
// product's MEDIO (from the stock before that line, which counts the earlier lines),
// CUSTO and ESTGERAL; then the staged titles and the named order with its lines are
// deleted. Any failure rolls everything back: empty on success, else the database's text.
QString ProcessaEntrada(const QSqlDatabase &db, const NotaEntrada &nota);
