#pragma once
// "..: Informar peços usadas no serviço :..": one part (a product) of the current
// order with its quantity and price.
#include "orders/DialogoLinhaOrdem.h"

class QLabel;

class TFormIncPeca : public DialogoLinhaOrdem {
    Q_OBJECT
public:
    explicit TFormIncPeca(QWidget *parent = nullptr);

private slots:
    void SpeedButton2Click();     // product lookup

private:
    QString grava() override;
    void Edit1Exit();
    QLineEdit *Edit1;             // product code
    QLabel *Label7;               // product name
    QPushButton *SpeedButton2;
};
