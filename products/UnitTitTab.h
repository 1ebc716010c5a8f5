#pragma once
// The titles of the three sale price tables (EMPRESA.CHAVE).
#include "platform/Formulario.h"

class QLineEdit;
class QPushButton;

class TFormTitTab : public Formulario {
    Q_OBJECT
public:
    explicit TFormTitTab(QWidget *parent = nullptr);

    QLineEdit *Edit1;   // "Titulo da 1 tabela"
    QLineEdit *Edit2;
    QLineEdit *Edit3;
    QPushButton *BitBtn1;   // "Confirme Alteração"

private slots:
    void BitBtn1Click();
};
