#pragma once
// Simple labels, five across: name, price and the code as "Code 3 de 9" text, laid
// out by etiqueta2.INI when the sheet is made.
#include "platform/FonteDados.h"
#include "platform/Relatorio.h"

class TFormEtiqSimpQui {
public:
    // tabela: the label table with all five slots in use.
    explicit TFormEtiqSimpQui(const FonteLinhas &tabela);

    Relatorio QuickRep1;

private:
    FonteLinhas m_tabela;
    Rotulo *m_textos[5][3];
};
