#pragma once
// "Controle de Estoque - Balanço" by supplier: each product with stock or movement, its
// entries and exits of a period and its final stock valued at the average cost (the
// cost where there is none), by supplier.
#include "platform/Relatorio.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

// The rows of TabBalancete: Duplicata (code), Classe (supplier text), Nome, fornecedor,
// Unidade, anterior, entrada, saida, Custo, obs, Referencia, INDEX; the products whose
// opening + entries + exits is not 0 even shown with one decimal, ordered by supplier
// and name. fornecedor 0 is every supplier.
bool LeBalancoFornecedor(const QSqlDatabase &db, const QDate &inicio, const QDate &fim, int fornecedor,
                         FonteLinhas &tabela, QString *erro = nullptr);

class TFormBalFor {
public:
    explicit TFormBalFor(const FonteLinhas &tabela);

    Relatorio QuickRep1;
    void Preview(QWidget *pai = nullptr) { QuickRep1.Preview(pai); }

private:
    FonteLinhas m_tabela;
};
