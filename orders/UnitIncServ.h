#pragma once
// "..: Cadastro de Serviço :..": one service of the current order, in up to five
// description lines, with its quantity and price, optionally from the catalogue.
#include "platform/Formulario.h"

class QLineEdit;
class QPushButton;

class TFormIncServ : public Formulario {
    Q_OBJECT
public:
    explicit TFormIncServ(QWidget *parent = nullptr);
    void Recebe(const QVariantMap &valores) override;   // "ordem": the order number

private slots:
    void BitBtn1Click();          // "Confimar"
    void BitBtn3Click();          // "Loc.Serviço"

private:
    void Edit8Exit();
    int m_ordem = 0;
    QLineEdit *Edit8;             // catalogue code
    QLineEdit *Edit1, *Edit4, *Edit5, *Edit6, *Edit7;   // description lines
    QLineEdit *Edit2;             // quantity
    QLineEdit *Edit3;             // price
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3;
};
