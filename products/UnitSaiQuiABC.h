#pragma once
// "Controle de Estoque - Relatorio 50 mais vendidos": the 50 products with the largest
// quantities that left stock in a period, with their average price and total.
#include "platform/Relatorio.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

// The ranked rows of TabRela: Codigo, Quan, Total, Data (the product's earliest exit
// date in the period), Index (-Quan), Nome (empty for a code no longer registered);
// the 50 largest quantities, equal quantities in code order. soComValor counts only the
// exits with a price (the report); the text printout counts every exit. false with the
// database's text.
bool LeMaisVendidos(const QSqlDatabase &db, const QDate &inicio, const QDate &fim, bool soComValor,
                    FonteLinhas &rela, QString *erro = nullptr);

class TFormSaiQuiABC {
public:
    TFormSaiQuiABC(const FonteLinhas &rela, const QString &periodo);

    Relatorio QuickRep1;
    void Preview(QWidget *pai = nullptr) { QuickRep1.Preview(pai); }

private:
    FonteLinhas m_rela;
};
