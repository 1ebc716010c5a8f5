#pragma once
// What the two balance sheets of a period (by group and by supplier) share: the
// products of the catalogue with their ledger sums, in the order of a five-digit
// prefix and the name; the page header; the final stock and its value; and the
// group's and the report's totals.
#include "platform/Relatorio.h"
#include "products/RelatoriosEstoque.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVector>

#include <functional>

namespace BalancoPeriodo {

struct Linha {
    const ProdutoRelatorio *p;
    SomaRazao s;
    QString index;                 // the prefix in five digits and the name
};

// The products of the catalogue with ledger sums in the period that aceita lets
// through, ordered by prefixo and name (equal keys in ledger order). The lines point
// into catalogo. false with the database's message.
bool Le(const QSqlDatabase &db, const QDate &inicio, const QDate &fim, Catalogo &catalogo,
        const std::function<bool(const ProdutoRelatorio &, const SomaRazao &)> &aceita,
        const std::function<int(const ProdutoRelatorio &)> &prefixo, QVector<Linha> &linhas, QString *erro);

// The page header of "Controle de Estoque - Balanço" with the date and time.
Banda *Cabecalho(Relatorio &rel);

// The final stock of a row (anterior + entrada - saida, by field name).
using Valor = std::function<double(const FonteDados &)>;
Valor Atual(const QString &anterior, const QString &entrada, const QString &saida);
// The final stock valued at the row's Custo.
Valor Total(const Valor &atual);

struct Totais {
    double xRotulo;                // where "TOTAL " and "TOTAL GERAL" start
    double xEntrada, xSaida, xCusto;
    QString entrada, saida;        // the fields summed
    QString mascara;               // of the quantities
};
// The group's footer (entries, exits and value) and the summary with the value overall.
void Soma(Relatorio &rel, Banda *grupo, const Totais &t, const Valor &total);

}
