#pragma once
// The start-up upgrade: brings an older local, main and cheques database to the layout
// the program reads, by the numbered scripts of db/atualizacoes (built into the
// program; the folder's README says how to write one). Each database keeps in its
// version row (ESQUEMA) the last script it took and a signature of its catalogue; a
// database whose row says it is up to date and whose catalogue is unchanged costs one
// read. Otherwise every script is walked in order: the statements that add something
// (a table, column, generator, trigger or index) run only where it is missing, a
// column is widened only where it is narrower, a block under a condition runs only
// where the condition holds, and any other statement runs once, when its script is
// new to the database. Nothing is ever removed.
#include <QSqlDatabase>
#include <QString>
#include <functional>

// Told before each statement the upgrade runs (never when there is nothing to do):
// the database's file name and the script. The start-up shows it in a window.
using ProgressoAtualizacao = std::function<void(const QString &banco, const QString &script)>;

// Empty when done; otherwise the database client's text of the statement that failed
// (the program stops there; what ran before stays). An invalid comCheque is left alone.
QString AtualizaEsquema(QSqlDatabase conecta, QSqlDatabase conLocal, QSqlDatabase comCheque = QSqlDatabase(),
                        const ProgressoAtualizacao &progresso = {});

// The scripts of one folder (NNNN_name.sql, in the order of their numbers) applied to
// db as the upgrade does. Empty when done, otherwise the error. With a base layout
// (baseIndices), every index it declares is added too where no index on the same
// columns in the same direction exists; a unique one as a plain index, since the data
// of an older shop may repeat its key.
QString AplicaAtualizacoes(QSqlDatabase db, const QString &pasta, const QString &baseIndices = QString(),
                           const ProgressoAtualizacao &progresso = {});
