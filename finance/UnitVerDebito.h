#pragma once
// The customer debt view ".; Débito do Cliente :.": the open titles of one customer
// with their total, shown in the text preview.
#include "platform/Formulario.h"

class QLineEdit;
class QPushButton;

class TFormVerDebito : public Formulario {
    Q_OBJECT
public:
    explicit TFormVerDebito(QWidget *parent = nullptr);

private slots:
    void BitBtn1Click();          // "&Ver Debito"

private:
    QLineEdit *Edit1;             // "Codigo do Cliente"
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;         // "Retornar"
};
