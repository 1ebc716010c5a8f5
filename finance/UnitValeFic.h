#pragma once
// ".: Ficha de acompanhamento de débito :.": an employee and a period, then the movement
// sheet with its running balance.
#include "platform/Formulario.h"

class QLabel;
class QLineEdit;
class QPushButton;

class TFormValeFic : public Formulario {
    Q_OBJECT
public:
    explicit TFormValeFic(QWidget *parent = nullptr);

private slots:
    void BitBtn1Click();          // "Imprimir"

private:
    QLineEdit *Edit1;             // "Codigo do Funcionario"
    QLineEdit *MaskEdit1;         // "Período"
    QLineEdit *MaskEdit2;         // "a"
    QPushButton *BitBtn1;
    QPushButton *BitBtn6;         // "&Retornar"
};
