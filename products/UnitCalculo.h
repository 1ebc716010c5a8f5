#pragma once
// Price composition: six percentages, remembered in calculo.INI, give the company
// markup. Confirming hands the markup back in Sessao.CodRetorno; cancelling leaves it empty.
#include "platform/Formulario.h"

class QLineEdit;
class QPushButton;

class TFormCalculo : public Formulario {
    Q_OBJECT
public:
    explicit TFormCalculo(QWidget *parent = nullptr);

    QLineEdit *Edit2;   // "Frete (%)"
    QLineEdit *Edit3;   // "ICMS (%) Diferença"
    QLineEdit *Edit4;   // "IPI (%)"
    QLineEdit *Edit5;   // "ISS (%)"
    QLineEdit *Edit6;   // "Lucro (%)"
    QLineEdit *Edit7;   // "OUtros (%)"
    QPushButton *BitBtn1;   // "&Retornar/Confirmar"
    QPushButton *BitBtn2;   // "&Cancelar"

private slots:
    void BitBtn1Click();
    void BitBtn2Click();
};
