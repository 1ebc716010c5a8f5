#pragma once
// "Relatorio - Inventario": the stock of every product at a date, valued at cost.
#include "products/DialogoEstoque.h"

class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;

class TFormInve : public DialogoEstoque {
    Q_OBJECT
public:
    explicit TFormInve(QWidget *parent = nullptr);

protected:
    void Imprime() override;      // "&Imprimir"

private:
    QLineEdit *MaskEdit2;         // "Data do Inventario"
    QComboBox *ComboBox1;         // "Centro de Custo"
    OpcoesRelatorio RadioGroup1;  // "| Ordenação dos dados |"
    QProgressBar *ProgressBar1;
    QPushButton *BitBtn2;
    QPushButton *BitBtn3;
};
