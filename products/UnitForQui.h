#pragma once
// "Listagem Fornecedor": the supplier list as a page report over the shared suppliers,
// in the order and from the row the calling dialog left them.
#include "core/FonteTabela.h"
#include "platform/Formulario.h"
#include "platform/Relatorio.h"

class TFormForQui : public Formulario {
    Q_OBJECT
public:
    // Opens the shared company and supplier datasets.
    explicit TFormForQui(QWidget *parent = nullptr);
    // Closes the company dataset; the suppliers go back to code order, closed.
    ~TFormForQui() override;

    Relatorio QuickRep1;

private:
    FonteTabela m_fornecedores;
    Rotulo *QREmpresa = nullptr;
    Rotulo *QREndereco = nullptr;
    Rotulo *QRCidade = nullptr;
    Rotulo *QREstado = nullptr;
    Rotulo *QRCnpj = nullptr;
};
