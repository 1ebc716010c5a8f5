#pragma once
// Bulk price changes: by a percent over every product or the products of one group, or
// by typed values over the products of one reference. Each change is one transaction:
// every qualifying product changes, or none does.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The group list: "0000 - Todos", then each group's code in four digits, " - " and its
// name, in the table's order.
QStringList ItensGrupos(const QSqlDatabase &db, QString *erro = nullptr);

struct ResultadoPrecos {
    bool ok = false;
    int produtos = 0;        // rows changed
    QString erro;            // the message to show when not ok
};

// The products a group item selects: its first four characters; "0000" is every
// product, another number the products of that CLASSE. The new value is the base
// value (an empty one read as 0) times 1 + percent / 100, unrounded.
enum class ColunaPercentual { Custo, TabelaA };
ResultadoPrecos AtualizaPercentual(const QSqlDatabase &db, const QString &grupo, ColunaPercentual coluna,
                                   double percentual);
// Tables B and C from table A: VALOR1 from percentB, VALOR2 from percentC when given.
ResultadoPrecos AtualizaTabelasBC(const QSqlDatabase &db, const QString &grupo, double percentualB,
                                  std::optional<double> percentualC);

// The reference page: each value given sets its column (cost, sale, wholesale,
// promotion), rounded to three decimals, in every product of exactly that reference.
struct ValoresReferencia {
    std::optional<double> custo, venda, atacado, promocao;
};
ResultadoPrecos AtualizaReferencia(const QSqlDatabase &db, const QString &referencia, const ValoresReferencia &v);

// Called after a change's commit, before the reads that collect its old versions, on the
// change's thread (empty: nothing).
void AntesDaRecolha(std::function<void()> acao);
