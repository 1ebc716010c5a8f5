#pragma once
// The read-only grids of the quote forms: the stored quotes ("Orça Num", "Cliente",
// "DATA", "VENDEDOR") and a quote's lines (CODIGO, NOME, QUANTIDADE, VALOR). Each row
// keeps its ID for the form to read.
#include "orders/Orcamentos.h"

class QTableWidget;
class QWidget;

namespace GradeOrcamentos {
QTableWidget *Cria(QWidget *pai, const char *nome, const QStringList &titulos);
QTableWidget *CriaOrcamentos(QWidget *pai, const char *nome);
QTableWidget *CriaItens(QWidget *pai, const char *nome);
void MostraOrcamentos(QTableWidget *g, const QList<CabecalhoOrcamento> &lista);
void MostraItens(QTableWidget *g, const QList<ItemOrcamento> &itens);
// The ID of the current row; 0 when there is none.
int IdAtual(QTableWidget *g);
// Makes the row with that ID current; false when none has it.
bool VaiPara(QTableWidget *g, int id);
}
