#pragma once
// "Relatório de Produto por data de validade": the products expiring in a period, with
// their stock, printed or previewed.
#include "core/DialogoRelatorio.h"

class QProgressBar;
class QPushButton;

class TFormDatValid : public DialogoRelatorio {
    Q_OBJECT
public:
    explicit TFormDatValid(QWidget *parent = nullptr);

protected:
    void Imprime() override;      // "&Imprimir"

private:
    OpcoesRelatorio RadioGroup1;  // "Opção"
    PeriodoRelatorio Periodo1;    // MaskEdit1 (today), MaskEdit2
    QProgressBar *ProgressBar1;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;
};
