#pragma once
// "Balancete Mensal" of a stored month: each product of the snapshot with its stock
// before the period, entries, exits and final stock, valued at today's cost, by group.
#include "platform/Relatorio.h"

#include <QSqlDatabase>
#include <QString>

// The rows of the month mes whose product still exists and whose opening + entries +
// exits is not 0: CODIGO, NOME, FORNECEDOR, CLASSE, ESTOQUE, ENTRADA, SAIDA, CUSTO (the
// product's current cost), ordered by group and code. false with the database's text.
bool LeMemoria(const QSqlDatabase &db, const QString &mes, FonteLinhas &linhas, QString *erro = nullptr);

class TFormMenIBal {
public:
    TFormMenIBal(const FonteLinhas &linhas, const QString &periodo);

    Relatorio QuickRep1;
    void Preview(QWidget *pai = nullptr) { QuickRep1.Preview(pai); }

private:
    FonteLinhas m_linhas;
};
