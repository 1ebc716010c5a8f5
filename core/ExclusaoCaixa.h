#pragma once
// The delete of a cash session spans two databases: its rows in the main one and its
// CONTDATA row in the station's. A note in the station's database (EXCLUSAOCAIXA) is
// written before the main database's rows go; once they are gone the session's row
// and the note leave together. Whatever a crash leaves is finished by the next start
// (TLogon): a note whose session still has rows in the main database is a delete that
// never committed there, and only the note goes. The session is whole or gone.
#include <QSqlDatabase>
#include <QString>

// The tables of the main database that hold a session's rows, by TERMINAL and CAIXA.
extern const char *const TabelasDoCaixa[5];

// Notes the delete of the session on the station's database, committed at once; empty
// on success, else the database's reason.
QString AnotaExclusaoCaixa(QSqlDatabase local, int terminal, int caixa);

// Finishes every noted delete; empty when none is left, else the reason.
QString TerminaExclusoesCaixa(QSqlDatabase principal, QSqlDatabase local);
