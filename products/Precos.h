#pragma once
// Sale prices from costs: the company markup EMPRESA.VENDA and its composition from
// six percentages kept in calculo.INI.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

// The price a cost proposes under a markup percent: cost x (markup / 100 + 1).
double PrecoPorMarkup(double custo, double markup);

// The markup that makes the six percentages (freight, ICMS, IPI, ISS, profit,
// others) a share of the sale price: price = cost / (1 - soma / 100), handed back as
// the equivalent markup R = 100 x soma / (100 - soma). Nothing for a sum of 100 or more.
std::optional<double> MarkupComposto(double soma);

// calculo.INI in the data folder: the six percentage texts, lines 0 to 5. A missing
// file, line or unreadable value reads "0".
QStringList LeCalculo();
bool GravaCalculo(const QStringList &percentuais, QString *erro = nullptr);

// The company markup: EMPRESA.VENDA, an integer percent (null when empty).
std::optional<int> LeMarkup(const QSqlDatabase &db, QString *erro = nullptr);
// Stores a markup, rounded to a whole number. Empty on success, else the database's text.
QString GravaMarkup(const QSqlDatabase &db, double markup);
