#pragma once
// "Listagem de produtos por Clientes": a customer and a period, then the items bought.
#include "core/DialogoRelatorio.h"

class QLineEdit;

class TFormProdCliente : public DialogoRelatorio {
    Q_OBJECT
public:
    explicit TFormProdCliente(QWidget *parent = nullptr);

protected:
    void Imprime() override;      // "&Imprimir"

private:
    QLineEdit *Edit1;             // "Codigo"
    QLineEdit *MaskEdit1;         // "Periodo de"
    QLineEdit *MaskEdit2;         // "a "
};
