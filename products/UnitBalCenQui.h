#pragma once
// "Controle de Estoque - Centro de Custo": per product, by group, the quantity that left
// stock in a range of cash-session numbers (every terminal) and its value at cost.
#include "platform/Relatorio.h"

#include <QSqlDatabase>
#include <QString>

// The rows of the products that moved in sessions primeiro..ultimo, of group grupo (0:
// every group): CODIGO, NOME, FORNECEDOR, CLASSE, ENTRADA, SAIDA, CUSTO, ordered by
// group and code. false with the database's text.
bool LeSaidasPorCaixa(const QSqlDatabase &db, int primeiro, int ultimo, int grupo, FonteLinhas &linhas,
                      QString *erro = nullptr);

class TFormBalCenQui {
public:
    // grupo: the text of the dialog's group list.
    TFormBalCenQui(const FonteLinhas &linhas, const QString &grupo);

    Relatorio QuickRep1;
    void Preview(QWidget *pai = nullptr) { QuickRep1.Preview(pai); }

private:
    FonteLinhas m_linhas;
};
