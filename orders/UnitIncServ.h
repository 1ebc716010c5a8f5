#pragma once
// "..: Cadastro de Serviço :..": one service of the current order, in up to five
// description lines, with its quantity and price, optionally from the catalogue.
#include "orders/DialogoLinhaOrdem.h"

class TFormIncServ : public DialogoLinhaOrdem {
    Q_OBJECT
public:
    explicit TFormIncServ(QWidget *parent = nullptr);

private slots:
    void BitBtn3Click();          // "Loc.Serviço"

private:
    QString grava() override;
    void Edit8Exit();
    QLineEdit *Edit8;             // catalogue code
    QLineEdit *Edit1, *Edit4, *Edit5, *Edit6, *Edit7;   // description lines
    QPushButton *BitBtn3;
};
