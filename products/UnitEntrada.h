#pragma once
// "Listagem de Entrada no estoque": the ledger entries of a period, of one document or all.
#include "products/DialogoEstoque.h"

class QLineEdit;
class QPushButton;

class TFormEntrada : public DialogoEstoque {
    Q_OBJECT
public:
    explicit TFormEntrada(QWidget *parent = nullptr);

protected:
    void Imprime() override;      // "&Imprimir"

private:
    QLineEdit *Edit1;             // "Nota Fiscal N"
    PeriodoRelatorio Periodo1;    // MaskEdit1, MaskEdit2
    QPushButton *BitBtn2;
    QPushButton *BitBtn3;
};
