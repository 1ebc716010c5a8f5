#pragma once
// "Controle de Estoque - Relatorio de Saidas": the ledger exits of a period (of one
// document, one code, or all), by product name.
#include "platform/Relatorio.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

// The rows of TabEntrada: Codigo, Data, Historico, Entrada (the exit, rounded to one
// decimal), Nome (25); ordered by name. nota 0 is every document; codigo, when not
// empty, is compared with the ledger's code exactly. false with the database's text.
bool LeSaidas(const QSqlDatabase &db, const QDate &inicio, const QDate &fim, int nota, const QString &codigo,
              FonteLinhas &linhas, QString *erro = nullptr);

class TFormSaiQui {
public:
    TFormSaiQui(const FonteLinhas &linhas, const QString &periodo);

    Relatorio QuickRep1;
    void Preview(QWidget *pai = nullptr) { QuickRep1.Preview(pai); }

private:
    FonteLinhas m_linhas;
};
