#pragma once
// The start-up upgrade: brings an older main and local database to the layout the
// program reads. It only adds what is missing (columns, the vouchers table with its
// generator and trigger, and search indexes that change no data); it never removes
// or changes anything, so a second run does nothing.
#include <QSqlDatabase>
#include <QString>

// Empty when done; otherwise the database client's text of the statement that failed
// (the program stops there).
QString AtualizaEsquema(QSqlDatabase conecta, QSqlDatabase conLocal);
