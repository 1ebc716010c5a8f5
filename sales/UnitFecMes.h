#pragma once
// "Faturamento por Periodo": the period of issue dates, then the report of the takings
// by day and payment method.
#include "core/DialogoRelatorio.h"

class QLineEdit;
class QPushButton;

class TFormFecMes : public DialogoRelatorio {
    Q_OBJECT
public:
    explicit TFormFecMes(QWidget *parent = nullptr);

protected:
    void Imprime() override;      // "Imprimir"

private:
    QLineEdit *MaskEdit1;         // "Periodo de"
    QLineEdit *MaskEdit2;         // "a"
    QPushButton *BitBtn2;
    QPushButton *BitBtn3;         // "Retornar"
};
