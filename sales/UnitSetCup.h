#pragma once
// The receipt setup "Configuração do Cupom": writes the 16 lines of Cupom.INI and
// its three side files (Zidevada.ini, imprede.ini, ar5461.INI). Only "Confirmar"
// writes; Esc does nothing, the close box closes without writing.
#include "platform/Formulario.h"
#include <QStringList>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTimer;

class TFormSetCup : public Formulario {
    Q_OBJECT
public:
    explicit TFormSetCup(QWidget *parent = nullptr);

private slots:
    void BitBtn1Click();          // "Confirmar"
    void Timer1Timer();           // port field follows the destination
    void Edit8Exit();             // customer data: "S" or "N"
    void Edit9Exit();             // print mode: "1" or "2"
    void Edit10Change();          // "Pular linha" in upper case

private:
    void FormShow();

    // Hidden fields, written back as read.
    QLineEdit *Edit1;             // line 0
    QLineEdit *Edit2;             // line 1
    QLineEdit *Edit3;             // line 2, printer kind
    QLineEdit *Edit5;             // line 5
    QLineEdit *Edit7;             // line 6, item-by-item printing
    QLineEdit *Edit6;             // line 11, never loaded
    QComboBox *ComboBox3;         // line 12, "Nao" / "Sim"
    QComboBox *ComboBox4;         // Zidevada.ini: port choice
    QLineEdit *Edit13;            // imprede.ini: network printer address
    QComboBox *ComboBox5;         // ar5461.INI: two digits

    // Visible fields.
    QLineEdit *Edit4;             // line 4, stock check
    QLineEdit *Edit8;             // line 7, customer data on the receipt
    QLineEdit *Edit9;             // line 8, print mode
    QComboBox *ComboBox1;         // line 9, destination
    QComboBox *ComboBox2;         // line 10, font size
    QLineEdit *Edit10;            // line 13, "Pular linha"
    QLineEdit *Edit11;            // line 14, "Porta"
    QLineEdit *Edit12;            // line 15, "Avanço papel"
    QPushButton *BitBtn1;
    QTimer *Timer1;

    QStringList m_extras;         // lines after the sixteen, kept as they were
};
