#pragma once
// The barcode label sheet: four columns of company line, name, code and price, and a
// barcode picture (EAN-13 for a 13-digit code, Code 39 otherwise), laid out by
// etiqueta1.INI when the sheet is made.
#include "platform/FonteDados.h"
#include "platform/Relatorio.h"

class TFormEtiqBar {
public:
    // tabela: the label table (products/Etiquetas.h, CamposEtiquetas).
    explicit TFormEtiqBar(const FonteLinhas &tabela);

    Relatorio QuickRep1;
    int PorLinha = 3;        // labels-per-row index: columns 1 .. PorLinha + 1 print their label
    QString Empresa;         // the company line of every column

private:
    FonteLinhas m_tabela;
    Rotulo *m_empresa[4];
    Rotulo *m_nome[4];
    Rotulo *m_codigo[4];
    Barras *m_barras[4];
};
