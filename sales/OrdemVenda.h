#pragma once
// A service order billed through the sale: the sale line "\" + the order number, the
// key its part and service lines carry, and those lines as the sale list, both
// recordings and both receipts read them.
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// Whether a sale line's code is a service order ("\" + number).
bool EhLinhaOrdem(const QString &codigoLinha);

// The key of the order's lines: the text after "\" (trimmed, at most 14 characters);
// a whole number is written without leading zeros, so "\012" reads the lines of 12.
QString ChaveOrdemServico(const QString &codigoLinha);

struct ItemOrdem {
    QString codigo;        // parts: the product code
    QString nome;          // parts: the first 30 characters of the product's name, as the
                           // order's part lines show it (empty when it is not registered)
    double quantidade = 0;
    double valor = 0;
    // services: the order's lines without a quantity just before this one, which
    // describe it further (a service typed on several lines keeps its quantity and
    // price on the last); the receipt prints them above it, each on its own line.
    QStringList descricao;
    // services: on the order's last service with a quantity, the lines without one
    // that follow it; the receipt prints them below it.
    QStringList seguintes;
    // The service's whole text: those lines and its own, joined by one blank.
    QString nomeCompleto() const;
};

struct ItensOrdem {
    QList<ItemOrdem> partes;
    QList<ItemOrdem> servicos;
    // Every part and every service, QUANT x VALOR (a description line adds 0).
    double total() const;
};

// The parts and services of the order a sale line names, in ID order. False with the
// database's text on a failure.
bool LeItensOrdem(const QSqlDatabase &db, const QString &codigoLinha, ItensOrdem &itens, QString *erro = nullptr);

// The items of every service-order line among codes, by line code; false on the first
// failure.
bool LeItensOrdens(const QSqlDatabase &db, const QStringList &codigos, QHash<QString, ItensOrdem> &itens,
                   QString *erro = nullptr);

struct OrdemLocalizada {
    bool achada = false;
    QString codigoLinha;   // "\" + the number without leading zeros
    QString erro;          // the database's text on a failure
};
// The order typed as "\" + number on the sale screen: found when the text after "\"
// is a whole number that some order carries.
OrdemLocalizada LocalizaOrdemServico(const QSqlDatabase &db, const QString &codigoCampo);

// The order lines behind the ledger rows a billed service order wrote. A cash sale
// leaves a part's VALOR empty, and a service row carries the code "SERVICO", which
// names no product: what shows such a sale again (the re-print, the cash closing) takes
// that price and name from the order's own line. Rows are matched in the order they
// were written (by ID): each order's parts by product code and its priced services in
// turn, from where the last match left off, so a session holding the same order twice
// matches each sale's rows.
class LinhasDeOrdem {
public:
    explicit LinhasDeOrdem(const QSqlDatabase &db) : m_db(db) {}
    // The order's part or service a ledger row stands for; null when the row is not
    // one of an order's (or the order no longer has such a line, or it could not be
    // read: erro() then says why). Valid until the next call.
    const ItemOrdem *DaFicha(const QString &codigo, const QString &historico);
    QString erro() const { return m_erro; }

private:
    struct Lida {
        ItensOrdem itens;
        qsizetype parte = 0;
        qsizetype servico = 0;
    };
    QSqlDatabase m_db;
    QHash<QString, Lida> m_ordens;
    QString m_erro;
};
