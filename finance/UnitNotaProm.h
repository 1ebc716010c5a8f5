#pragma once
// ".: Imprimir Nota Promissoria :.": a range of title numbers and the trade name,
// then the notes' preview.
#include "platform/Formulario.h"

class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

class TFormNotaProm : public Formulario {
    Q_OBJECT
public:
    explicit TFormNotaProm(QWidget *parent = nullptr);

private slots:
    void BitBtn2Click();          // "&Imprimir"

private:
    QLineEdit *Edit1;             // "Duplicata Inicial"
    QLineEdit *Edit2;             // "Duplicata Final"
    QLineEdit *Edit3;             // "Nome de fantasia"
    QWidget *Panel1;
    QToolButton *SpeedButton1;
    QToolButton *SpeedButton2;
    QPushButton *BitBtn1;         // "&Retornar"
    QPushButton *BitBtn2;
    QPushButton *BitBtn3;         // "Nome fantasia"
};
