#pragma once
// The printed purchase order "PEDIDO DE COMPRAS" (A4), over its own in-memory table of
// the order's lines (TabBalancete), with the company, the supplier and the order's
// header; the totals are the screen's texts.
#include "platform/FonteDados.h"
#include "platform/Relatorio.h"
#include "products/Compras.h"

#include <QString>

struct TotaisImpressos {
    QString pedido, ipi, icms, total;
};

class TFormCompraQui {
public:
    // Prints the header given; reads the order's lines, its supplier and the company row.
    TFormCompraQui(const CabecalhoPedido &cab, const TotaisImpressos &totais);

    Relatorio QuickRep1;
    FonteLinhas TabBalancete;   // Codigo, Nome, Quant, Custo, icm, ipi

private:
    void MontaTitulo(const CabecalhoPedido &cab, const QStringList &empresa, const QStringList &fornecedor);
    void MontaColunas();
    void MontaSumario(const TotaisImpressos &totais);
};
