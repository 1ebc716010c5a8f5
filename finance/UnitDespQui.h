#pragma once
// "Controle de Despesas": the cash-register expenses of a range of session numbers,
// one block per session number over every terminal, with its total, and the grand total.
#include "platform/Relatorio.h"

#include <QSqlDatabase>
#include <QString>

// DATA, HISTORICO, VALOR, CAIXA of the expenses primeiro..ultimo, in session order.
bool LeDespesas(const QSqlDatabase &db, int primeiro, int ultimo, FonteLinhas &linhas, QString *erro = nullptr);

class TFormDespQui {
public:
    TFormDespQui(const FonteLinhas &linhas, const QString &empresa, const QString &periodo);

    Relatorio QuickRep1;
    void Preview(QWidget *pai = nullptr) { QuickRep1.Preview(pai); }

private:
    FonteLinhas m_linhas;
};
