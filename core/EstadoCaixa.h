#pragma once
// This terminal's cash session as its local database holds it: the one CONTCAIXA row
// and the open session's CONTDATA row. The one read of the open session for every
// subsystem (the sale screen, the cash forms, the title settlements, the main menu).
#include <QSqlDatabase>
#include <QString>

struct EstadoCaixa {
    int caixa = 0;          // open session, 0 when closed (also with no CONTCAIXA row)
    int numedador = 0;      // last session number used
    QString operador;       // who opened the open session
};

// Reads the state from the local database; all zero when it cannot be read, with the
// database's message in erro.
EstadoCaixa LeEstadoCaixa(QSqlDatabase local, QString *erro = nullptr);

// The open session alone; 0 when closed or when it cannot be read.
int CaixaAberto(QSqlDatabase local);
