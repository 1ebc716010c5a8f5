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

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override;

private slots:
    void BitBtn1Click();          // "Imprimir"
    void SpeedButton2Click();     // "Pes&q Func"

private:
    void Edit1Exit();

    QLineEdit *Edit1;             // "Codigo do Funcionario"
    QPushButton *SpeedButton2;
    QLabel *Label4;               // name
    QLabel *Label9;               // balance
    QLineEdit *MaskEdit1;         // "Período"
    QLineEdit *MaskEdit2;         // "a"
    QPushButton *BitBtn1;
    QPushButton *BitBtn6;         // "&Retornar"
};
