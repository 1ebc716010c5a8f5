#pragma once
// "Arquivos de Orçamentos": the quotes that have a customer, billed into the open sale
// by number or deleted. Billing replaces the sale's lines and closes the form.
#include "platform/Formulario.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TFormOrca : public Formulario {
    Q_OBJECT
public:
    explicit TFormOrca(QWidget *parent = nullptr);

private slots:
    void BitBtn1Click();          // "[F3]-Exc Orçamento"
    void BitBtn2Click();          // "[F7]-Faturar Orçamento"
    void BitBtn3Click();          // "[F5]-Retornar"
    void DBGrid1CellClick();

private:
    void carrega();

    QLabel *Label1;
    QLineEdit *Edit4;             // the quote number
    QTableWidget *DBGrid1;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;
    QPushButton *BitBtn3;
};
