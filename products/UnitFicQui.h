#pragma once
// "Controle de Estoque - Ficha de Movimento": one product's ledger rows of a period by
// date, with the total entries and exits and its current stock.
#include "platform/Relatorio.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

// The rows of TabFicha: Codigo, Data, Historico (30), entrada, saida, NFiscal (text, "0"
// when empty), Cliente; the code's rows dated inicio..fim, by date. false with the
// database's text.
bool LeFichaMovimento(const QSqlDatabase &db, const QString &codigo, const QDate &inicio, const QDate &fim,
                      FonteLinhas &ficha, QString *erro = nullptr);
// The code's ledger stock from 01/01/2001 to hoje; 0 on any failure.
double EstoqueAtualRazao(const QSqlDatabase &db, const QString &codigo, const QDate &hoje);

class TFormFicQui {
public:
    TFormFicQui(const FonteLinhas &ficha, const QString &produto, double estoqueAtual);

    Relatorio QuickRep1;
    void Preview(QWidget *pai = nullptr) { QuickRep1.Preview(pai); }

private:
    FonteLinhas m_ficha;
};
