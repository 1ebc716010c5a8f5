#pragma once
// Statements run on the engine's API by the core's helpers, kept prepared per
// connection: the next run of the same text on the same attachment prepares nothing.
// A connection opened again (a lost server) drops the statements of its old attachment.
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <QVector>

namespace Preparados {

// The engine's handle of an open Firebird connection's attachment; 0 otherwise.
unsigned Banco(const QSqlDatabase &db);

// Runs sql with valores inside the transaction tr of db's attachment banco, through
// the statement kept for that text. The rows it returns go to linhas; alteradas, when
// given, receives the rows it changed. False with the engine's text in erro (the kept
// statement is then prepared afresh on the next run).
bool Executa(const QSqlDatabase &db, unsigned banco, unsigned tr, const QString &sql, const QVariantList &valores,
             QVector<QVariantList> &linhas, QString &erro, int *alteradas = nullptr);

}
