#pragma once
// "Apura Resultado": the sales result of a period.
#include "core/DialogoRelatorio.h"

class QPushButton;

class TFormApura : public DialogoRelatorio {
    Q_OBJECT
public:
    explicit TFormApura(QWidget *parent = nullptr);

protected:
    void Imprime() override;      // "&Imprimir"

private:
    PeriodoRelatorio Periodo1;    // MaskEdit1, MaskEdit2
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;
};
