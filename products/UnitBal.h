#pragma once
// "Controle de Estoque - Balanço" of a period: each product that moved in the period,
// with the stock before it, its entries and exits and the final stock valued at cost,
// by group; entries, exits and value per group and the value overall.
#include "platform/Relatorio.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

// The rows of Rela: Codigo, Nome, Classe, fornecedor, Unidade, Valor, Custo, estoque,
// Entrada, Saida, Controle, Index; only products with ledger rows in the period whose
// opening + entries + exits is not 0, ordered by group and name. grupo 0 is every group.
bool LeBalancete(const QSqlDatabase &db, const QDate &inicio, const QDate &fim, int grupo, FonteLinhas &rela,
                 QString *erro = nullptr);

class TFormBal {
public:
    explicit TFormBal(const FonteLinhas &rela);

    Relatorio QuickRep1;
    void Preview(QWidget *pai = nullptr) { QuickRep1.Preview(pai); }

private:
    FonteLinhas m_rela;
};
