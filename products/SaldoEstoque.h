#pragma once
// The stock rule: a product's stock is the sum of ENTRADA minus the sum of SAIDA of its
// ESTFIC rows (empty quantities and an empty sum count 0). Every stock shown or tested
// comes from here. The database keeps it beside the ledger in ESTSALDO: a trigger on
// ESTFIC adds one signed row per change, and the rows of a product are folded into one
// now and then, so a best-seller's stock is a sum over a handful of rows, not over its
// whole ledger.
#include <QSqlDatabase>
#include <QString>

// The stock of one code; 0 when the code has no rows. On a database error returns 0
// and puts the database's text in erro. Only reads: the sale line asks it per code.
double EstoqueProduto(const QSqlDatabase &db, const QString &codigo, QString *erro = nullptr);

// Folds the code's rows when they have grown past a few dozen, inside the transaction
// open on db (a sale's recording, a goods entry) or in a statement of its own. Called
// by the writer of ledger rows once its row is in; a fold another terminal holds is
// left to the next writer.
void DobraSeCrescido(const QSqlDatabase &db, const QString &codigo);

// Folds the rows of one code into one (none when they add up to 0), in one statement of
// its own, and the code's ledger totals in ESTTOTAL with them (one row while the code
// has ledger rows). Counts exactly the rows it deletes, so changes of other connections,
// committed or not, are never lost; gives up (false) when another fold holds the rows.
bool DobraSaldo(const QSqlDatabase &db, const QString &codigo);
// The fold's statement, its one parameter the code; and how many rows of a code
// DobraSeCrescido lets grow before it folds them.
QString ComandoDobraSaldo();
constexpr int LinhasAntesDeDobrar = 32;

// Rebuilds ESTSALDO and ESTTOTAL from the whole ledger: one row per code. For a
// database whose ledger nobody writes meanwhile (the upgrade, a bulk load); runs on the
// connection's current transaction, if any. The database's text on failure.
QString RefazSaldo(const QSqlDatabase &db);
