#pragma once
// The stock rule: a product's stock is the sum of ENTRADA minus the sum of SAIDA of its
// ESTFIC rows (empty quantities and an empty sum count 0). Every stock shown or tested
// comes from here; it is one indexed sum over ESTFIC (CODIGO, ...).
#include <QSqlDatabase>
#include <QString>

// The stock of one code; 0 when the code has no rows. On a database error returns 0
// and puts the database's text in erro.
double EstoqueProduto(const QSqlDatabase &db, const QString &codigo, QString *erro = nullptr);
