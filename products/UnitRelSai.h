#pragma once
// "Relatorio de Saida": the ledger exits of a period, of one document, one code, or all.
#include "products/DialogoEstoque.h"

class QLineEdit;
class QPushButton;

class TFormRelSai : public DialogoEstoque {
    Q_OBJECT
public:
    explicit TFormRelSai(QWidget *parent = nullptr);

protected:
    void Imprime() override;      // "&Imprimir"

private:
    QLineEdit *Edit1;             // "Nota Fiscal N"
    QLineEdit *Edit2;             // "Cod Produto"
    PeriodoRelatorio Periodo1;    // MaskEdit1, MaskEdit2
    QPushButton *BitBtn2;
    QPushButton *BitBtn3;
};
