#pragma once
// "Balancete Mensal": the period balance of every group or one, printed or previewed.
#include "products/DialogoEstoque.h"

class QComboBox;
class QProgressBar;
class QPushButton;

class TFormBalMen : public DialogoEstoque {
    Q_OBJECT
public:
    explicit TFormBalMen(QWidget *parent = nullptr);

protected:
    void Imprime() override;      // "&Imprimir"

private:
    PeriodoRelatorio Periodo1;    // MaskEdit1, MaskEdit2
    QComboBox *ComboBox1;         // "Grupo / Família"
    OpcoesRelatorio RadioGroup1;  // "Opção"
    QProgressBar *ProgressBar1;
    QPushButton *BitBtn2;
    QPushButton *BitBtn3;
};
