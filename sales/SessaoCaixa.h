#pragma once
// The terminal's cash sessions on CONTCAIXA / CONTDATA of the local database:
// the state, opening, closing and re-opening. The forms call these; so do the tests.
#include "core/EstadoCaixa.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

class TTabela;

enum class DesfechoCaixa { Feito, JaAberto, JaFechado, NumeroInvalido, Falha };

struct ResultadoCaixa {
    DesfechoCaixa desfecho = DesfechoCaixa::Falha;
    QString erro;           // the database's text when desfecho is Falha
    int caixa = 0;          // the open session after the step
};

// Opens TabContCaixa and TabContData, brings them up to date and reads the state
// (core/EstadoCaixa.h) from their database.
EstadoCaixa LeEstadoCaixa(TTabela &t);

// A new session numbered NUMEDADOR + 1, with its CONTDATA row (date, float, operator).
ResultadoCaixa AbreCaixa(TTabela &t, const QDate &data, double abertura, const QString &operador);

// Stores the two closing messages (each cut to its column) on the open session's
// CONTDATA rows and sets CAIXA to 0.
ResultadoCaixa FechaCaixa(TTabela &t, QSqlDatabase local, const QString &mensagem1, const QString &mensagem2);

// Makes session numero (as typed; not a number reads 0) the open one. 0 keeps the
// register closed; a number above NUMEDADOR is refused, it would meet a later session.
ResultadoCaixa ReabreCaixa(TTabela &t, const QString &numero);
