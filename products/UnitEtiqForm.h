#pragma once
// ".: Imprmir Pagina :.": up to fifteen product codes, one per row of the A4 label page,
// each printed as a row of four identical labels.
#include "platform/Formulario.h"

class QLineEdit;
class QPushButton;

class TFormEtiqForm : public Formulario {
    Q_OBJECT
public:
    explicit TFormEtiqForm(QWidget *parent = nullptr);

    QLineEdit *Edit[15];           // Edit1 .. Edit15, "Linha 01" .. "Linha 15"
    QPushButton *BitBtn1;          // "Imprimir"

private slots:
    void BitBtn1Click();
};
