#pragma once
// "Imprimir Carne de Cobrança": a range of title numbers, then the booklet's preview.
#include "platform/Formulario.h"

class QLineEdit;
class QPushButton;
class QToolButton;

class TFormCarne : public Formulario {
    Q_OBJECT
public:
    explicit TFormCarne(QWidget *parent = nullptr);

private slots:
    void BitBtn2Click();          // "&Imprimir"

private:
    QLineEdit *Edit1;             // "Duplicata Inicial"
    QLineEdit *Edit2;             // "Duplicata Final"
    QToolButton *SpeedButton1;
    QToolButton *SpeedButton2;
    QPushButton *BitBtn1;         // "&Retornar"
    QPushButton *BitBtn2;
};
