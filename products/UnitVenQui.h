#pragma once
// "Controle de Estoque - Tabela de Venda": the three sale prices of every product or of
// one group, by group or not, in name or code order.
#include "platform/Relatorio.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The rows: CODIGO, NOME, UNIDADE, REFERENCIA, VALOR, VALOR1, VALOR2, CLASSE; grupo 0
// every group; porGrupo puts the group first in the order.
bool LeTabelaVenda(const QSqlDatabase &db, int grupo, bool alfabetica, bool porGrupo, FonteLinhas &linhas,
                   QString *erro = nullptr);
// The three price headings: characters 1-13, 14-26 and 27-39 of EMPRESA.CHAVE as stored.
QStringList TitulosTabelas(const QSqlDatabase &db);

class TFormVenQui {
public:
    // porGrupo false: no group header or footer prints.
    TFormVenQui(const FonteLinhas &linhas, const QStringList &titulos, bool porGrupo);

    Relatorio QuickRep1;
    void Preview(QWidget *pai = nullptr) { QuickRep1.Preview(pai); }

private:
    FonteLinhas m_linhas;
};
