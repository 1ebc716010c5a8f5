#pragma once
// The technical sheet "FICHA TÉCNICA" of one kit (Letter): its components at their
// current cost, the kit's cost and its sale price.
#include "platform/FonteDados.h"
#include "platform/Relatorio.h"

#include <QString>

class TFormImpPratoQui {
public:
    // titulo follows "Produto" in the page header; valot is the kit's sale price.
    TFormImpPratoQui(const QString &kit, const QString &titulo, double valot);

    double Custo() const { return m_custo; }

    Relatorio QuickRep1;
    FonteLinhas Componentes;   // CODPROD, Nome, QUANT, CUSTO, TOTAL

private:
    double m_custo = 0;
};
