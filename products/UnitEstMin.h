#pragma once
// "Listagem de Estoque Minimo": every product's ledger stock beside its minimum, of every
// group or one, all of them or only those below the minimum.
#include "products/DialogoEstoque.h"

class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;

class TFormEstMin : public DialogoEstoque {
    Q_OBJECT
public:
    explicit TFormEstMin(QWidget *parent = nullptr);

protected:
    void Imprime() override;      // "&Imprimir"

private:
    QLineEdit *MaskEdit1;         // "Data" (the report does not use it)
    QComboBox *ComboBox1;         // "Centro de Custo"
    OpcoesRelatorio RadioGroup1;  // "| Filtro de Impressão |"
    QProgressBar *ProgressBar1;
    QPushButton *BitBtn2;
    QPushButton *BitBtn3;
};
