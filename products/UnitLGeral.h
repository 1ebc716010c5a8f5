#pragma once
// "Controle de Estoque - Listagem Geral dos Produtos": every product of every group or
// one, with its cost, price and margin.
#include "platform/Relatorio.h"

#include <QSqlDatabase>
#include <QString>

// The rows: CODIGO, NOME, UNIDADE, FORNECEDOR, CUSTO, VALOR, CLASSE, by group then name
// (alfabetica) or code; grupo 0 every group.
bool LeListaGeral(const QSqlDatabase &db, int grupo, bool alfabetica, FonteLinhas &linhas, QString *erro = nullptr);
// The margin column: VALOR / CUSTO x 100 - 100 as "0.0%", "0,00" when the cost is 0.
QString TextoMargem(double custo, double valor);

class TFormLGeral {
public:
    explicit TFormLGeral(const FonteLinhas &linhas);

    Relatorio QuickRep1;
    void Preview(QWidget *pai = nullptr) { QuickRep1.Preview(pai); }

private:
    FonteLinhas m_linhas;
};
