#pragma once
// ".: Controle de Pedido/Orçamento :.": the quote functions from the sale screen.
#include "platform/Formulario.h"

class QPushButton;

class TFormContped : public Formulario {
    Q_OBJECT
public:
    explicit TFormContped(QWidget *parent = nullptr);

private slots:
    void BitBtn1Click();          // new quote
    void BitBtn4Click();          // change or consult a quote
    void BitBtn2Click();          // bill a quote; the hub closes afterwards
    void BitBtn5Click();          // the quote list
    void BitBtn3Click();          // "[F8] Retornar"

private:
    void executa(const QString &classe);

    QPushButton *BitBtn1, *BitBtn4, *BitBtn2, *BitBtn5, *BitBtn3;
};
