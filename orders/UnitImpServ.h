#pragma once
// ".: Imprimir Ordem de Serviços :.": the open orders (status other than "8"), one of
// them printed by its number.
#include "orders/OrdensServico.h"
#include "platform/Formulario.h"

class QButtonGroup;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TFormImpServ : public Formulario {
    Q_OBJECT
public:
    explicit TFormImpServ(QWidget *parent = nullptr);

private slots:
    void BitBtn1Click();          // "&1-Imprimir"
    void SpeedButton1Click();     // order search

private:
    void lista();
    QList<OrdemBusca> m_abertas;
    QButtonGroup *RadioGroup1;    // "| Ordem de Exibição |"
    QTableWidget *DBGrid1;
    QLineEdit *Edit1;             // "Número"
    QPushButton *SpeedButton1, *BitBtn1, *BitBtn2;
};
