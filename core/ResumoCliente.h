#pragma once
// The read side of a customer for every subsystem: the columns a receipt or a closing
// shows, the blocked state and the name, read from CLIENTES by code. The register
// (finance/Clientes.h) reads and writes the whole row.
#include <QSqlDatabase>
#include <QString>

struct ResumoCliente {
    bool existe = false;      // a row with the code was found
    QString erro;             // why the read failed; empty when it ran
    int codigo = 0;
    QString nome, endereco, bairro, cidade, estado, fone;
    QString bloqueado;        // as stored, trimmed
    bool Bloqueado() const { return bloqueado == QLatin1String("S"); }
};

// The first row (in ID order) with this code; existe false and the rest empty when
// there is none or it cannot be read (erro then says why).
ResumoCliente LeResumoCliente(QSqlDatabase db, int codigo);
