#pragma once
// A kit's cost: the sum over its KITPROD rows of QUANT x the product's current CUSTO.
// Worked out whenever it is shown, never stored; a component whose product no longer
// exists adds nothing.
#include <QHash>
#include <QSqlDatabase>
#include <QString>

// The cost of one kit (its KITMASTER code, without the "/"); 0 for a kit without
// components. On a database error returns 0 and puts the database's text in erro.
double CustoKit(const QSqlDatabase &db, const QString &kit, QString *erro = nullptr);

// The cost of every kit that has components, in one grouped read, keyed by the kit's
// code (without the "/"): for the reports that value many kit sales at once.
QHash<QString, double> CustosKits(const QSqlDatabase &db, QString *erro = nullptr);
