#pragma once
// The frame of the listings over a range of cash-session numbers (withdrawals and
// opening floats): an A4 page in Arial 8 over the rows, a page header with the title
// in bold, today's date, the company block, "Caixas de numeros a b" and the captions
// between two rules, and a summary of "0.00" sums under a rule.
#include "platform/Relatorio.h"

#include <QString>

#include <initializer_list>

namespace ListagemCaixas {

// A caption, or a sum, whose text starts at x; one with a right edge ends there.
struct Coluna {
    double x;
    QString texto;                 // the caption, or the field summed
    double direita = -1;           // the right edge, where the text ends; -1: none
};

// Title, paper, font and rows of the report.
void Prepara(Relatorio &rel, const QString &titulo, FonteLinhas *linhas);
// The page header, the report's title in bold, with the captions.
void Cabecalho(Relatorio &rel, const QString &primeiro, const QString &ultimo, std::initializer_list<Coluna> rotulos);

// The summary band with the sums of the fields named, each ending at its right edge.
void Soma(Relatorio &rel, std::initializer_list<Coluna> somas);

}
