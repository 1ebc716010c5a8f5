#pragma once
// "Memoria do Estoque - balanço Mensal": prints the stored snapshot of the month of the
// period's last day.
#include "products/DialogoEstoque.h"

class QComboBox;
class QProgressBar;
class QPushButton;

class TFormMenImp : public DialogoEstoque {
    Q_OBJECT
public:
    explicit TFormMenImp(QWidget *parent = nullptr);

protected:
    void Imprime() override;      // "&Imprimir"

private:
    PeriodoRelatorio Periodo1;    // MaskEdit1, MaskEdit2
    QComboBox *ComboBox1;         // "Grupo / Família" (the report covers every group)
    OpcoesRelatorio RadioGroup1;  // "Opção"
    QProgressBar *ProgressBar1;
    QPushButton *BitBtn2;
    QPushButton *BitBtn3;
};
