#pragma once
// "Listagem Fornecedor": the supplier list as a page report over the shared suppliers,
// in the order and from the row the calling dialog left them.
#include "core/FonteTabela.h"
#include "core/GuardaDataSet.h"
#include "platform/Relatorio.h"

class TFormForQui {
public:
    // Opens the shared company and supplier datasets; the company row is put back as
    // it was found when the report goes.
    TFormForQui();

    Relatorio QuickRep1;

private:
    void montaCabecalho(double direita);
    void montaDetalhe(double direita);

    GuardaDataSet m_empresa;
    FonteTabela m_fornecedores;
};
