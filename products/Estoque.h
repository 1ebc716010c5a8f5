#pragma once
// The stock ledger ESTFIC: one row per movement of goods, the average cost kept by
// entries that carry a cost, and the running total PRODUTOS.ESTGERAL. The stock of a
// code is EstoqueProduto (products/SaldoEstoque.h), computed from the ledger.
#include "products/SaldoEstoque.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <optional>

// One ledger row. Quantities and VALOR are stored to the nearest thousandth
// (Milesimos); a null QVariant, a null code, an invalid date or an empty
// quantity leaves its column empty. ID comes from the table's generator.
struct LancamentoEstoque {
    QString codigo;
    QDate data;
    QString historico;        // cut to the column's 65 characters
    std::optional<double> entrada = 0.0;
    std::optional<double> saida = 0.0;
    QVariant nfiscal;         // integer
    QVariant valor;           // unit value
    QVariant vendedor;
    QVariant cliente;
    QVariant caixa;
    QVariant terminal;
};

// The one writer of ledger rows: the stock forms, the sales and whatever bills
// goods go through it. Inserts the row, committed at once or with the open Transacao
// guard on db. Empty on success, else the database's text.
QString InsereLancamento(const QSqlDatabase &db, const LancamentoEstoque &l);

// The initial stock of a new product: one entry row "Estoque Inicial" dated dia,
// with nothing but the code, the date, the text and the quantity. ESTGERAL stays.
QString RegistraEstoqueInicial(const QSqlDatabase &db, const QString &codigo, double quantidade, const QDate &dia);

// The new average cost after an entry of quant at custo, with estoque the stock
// before it and medio the current MEDIO: (S x M + q x c) / (S + q), not rounded.
// Nothing when the divisor is 0: MEDIO is then kept.
std::optional<double> CustoMedio(double estoque, double medio, double quant, double custo);

// One entry or exit of the stock movement form.
struct MovimentoEstoque {
    QString codigo;
    QDate data;
    QString historico;        // the first 39 characters are stored
    int nfiscal = 0;
    bool entrada = true;      // false: an exit
    double quantidade = 0;
    double custo = 0;         // stored as the row's VALOR, for exits too
    double estoqueAntes = 0;  // the stock shown to the operator before the movement
    QDate validade;           // entries: expiry; invalid leaves VALIDADE as it is
    std::optional<double> preco;   // entries: the new VALOR of the product
};

struct ResultadoMovimento {
    bool produtoAtualizado = false;   // false when the code names no product
    QString erro;                     // empty when everything was written
};

// Writes the ledger row, then updates the product: an entry sets MEDIO (kept, with
// VALIDADE, when the divisor is 0), VALIDADE, CUSTO, VALOR and raises ESTGERAL; an exit
// lowers ESTGERAL. Each statement commits at once: a ledger row already written stays
// when the product update fails.
ResultadoMovimento RegistraMovimento(const QSqlDatabase &db, const MovimentoEstoque &m);
