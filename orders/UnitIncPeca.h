#pragma once
// "..: Informar peços usadas no serviço :..": one part (a product) of the current
// order with its quantity and price.
#include "platform/Formulario.h"

class QLabel;
class QLineEdit;
class QPushButton;

class TFormIncPeca : public Formulario {
    Q_OBJECT
public:
    explicit TFormIncPeca(QWidget *parent = nullptr);
    void Recebe(const QVariantMap &valores) override;   // "ordem": the order number

private slots:
    void BitBtn1Click();          // "Confimar"
    void SpeedButton2Click();     // product lookup

private:
    void Edit1Exit();
    int m_ordem = 0;
    QLineEdit *Edit1;             // product code
    QLabel *Label7;               // product name
    QLineEdit *Edit2, *Edit3;     // quantity, price
    QPushButton *BitBtn1, *BitBtn2, *SpeedButton2;
};
