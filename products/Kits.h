#pragma once
// Kits: KITMASTER (one row per kit) and KITPROD (its components), and the kit write-off,
// which takes the components of a number of kits out of stock.
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

struct Kit {
    QString codigo;                // at most 10 characters, upper case
    QString nome;
    double valot = 0;              // the kit's own sale price
};

std::optional<Kit> LeKit(const QSqlDatabase &db, const QString &codigo, QString *erro = nullptr);
// Every kit in code order.
QList<Kit> Kits(const QSqlDatabase &db, QString *erro = nullptr);
// Inserts the kit, or changes the one of that code. Empty on success, else the database's text.
QString GravaKit(const QSqlDatabase &db, const Kit &kit);
// Changes only the columns given of the kit of that code (none: nothing is written).
// linhas: the rows changed (0 when the kit is gone, deleted by another station).
QString AlteraKit(const QSqlDatabase &db, const QString &codigo, const std::optional<QString> &nome,
                  const std::optional<double> &valot, int *linhas = nullptr);
// Deletes the kit and every component of it, in one transaction.
QString ExcluiKit(const QSqlDatabase &db, const QString &codigo);

struct ComponenteKit {
    int id = 0;
    QString codprod;
    double quant = 0;
    QString nome;                  // empty when the product no longer exists
    std::optional<double> custo;   // the product's current CUSTO; none without a product
};
// The components of a kit in code order (then ID).
QList<ComponenteKit> ComponentesKit(const QSqlDatabase &db, const QString &kit, QString *erro = nullptr);
QString InsereComponenteKit(const QSqlDatabase &db, const QString &kit, const QString &codprod, double quant);
QString ExcluiComponenteKit(const QSqlDatabase &db, int id);

struct BaixaKit {
    QString kit;
    QDate data;
    QString historico;             // written after "Kit/"
    double quantidade = 0;         // kits; negative puts them back
};
// One exit row per component ("Kit/" + text, quantity x QUANT) and each product's
// ESTGERAL lowered by it, all in one transaction: a failure writes none. Empty on
// success, else the database's text.
QString BaixaEstoqueKit(const QSqlDatabase &db, const BaixaKit &b);
