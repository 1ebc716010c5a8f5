#pragma once
// The page of labels on A4: one row of four identical labels per record, each with the
// company name, the code, the price, the name and the code as "Code 3 de 9" text; a
// record without a code leaves its row blank. Laid out by etiqueta1.INI.
#include "platform/FonteDados.h"
#include "platform/Relatorio.h"

class TFormEtiqBar3 {
public:
    // tabela: the label table; empresa: the company name (EMPRESA of the company row).
    TFormEtiqBar3(const FonteLinhas &tabela, const QString &empresa);

    Relatorio QuickRep1;

private:
    FonteLinhas m_tabela;
    QString m_empresa;
    Rotulo *m_textos[4][5];
};
