#pragma once
// "Controle de Estoque - Relatorio de Entradas": the ledger entries of a period (of one
// document or all), by product name, valued at the product's current cost.
#include "platform/Relatorio.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

// The rows of TabEntrada: Codigo, Data, Historico, Entrada (rounded to one decimal),
// Nome (25), Valor (the current CUSTO), Referencia; ordered by name. nota 0 is every
// document. false with the database's text.
bool LeEntradas(const QSqlDatabase &db, const QDate &inicio, const QDate &fim, int nota, FonteLinhas &linhas,
                QString *erro = nullptr);

// The rows of one kind (entries or exits) shared by the two listings: Codigo, Data,
// Historico, the quantity rounded to one decimal, Nome, and for entries Valor and
// Referencia; appended to linhas (its columns set by the caller) by name.
bool LeMovimentos(const QSqlDatabase &db, bool entradas, const QDate &inicio, const QDate &fim, int nota,
                  const QString &codigo, FonteLinhas &linhas, QString *erro);

class TFormEntQui {
public:
    TFormEntQui(const FonteLinhas &linhas, const QString &periodo);

    Relatorio QuickRep1;
    void Preview(QWidget *pai = nullptr) { QuickRep1.Preview(pai); }

private:
    FonteLinhas m_linhas;
};
