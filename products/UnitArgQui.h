#pragma once
// Roll labels for the label printer: one page of 114,6 x 21,7 mm per row of three
// labels, each with the name, a barcode picture (EAN-13 for a 13-digit code, Code 93
// otherwise), the code and the price.
#include "platform/FonteDados.h"
#include "platform/Relatorio.h"

class TFormArgQui {
public:
    // tabela: the row table (products/Etiquetas.h, CamposRolo).
    explicit TFormArgQui(const FonteLinhas &tabela);

    Relatorio QuickRep1;

private:
    FonteLinhas m_tabela;
    Rotulo *m_nome[3];
    Rotulo *m_codigo[3];
    Rotulo *m_preco[3];
    Barras *m_barras[3];
};
