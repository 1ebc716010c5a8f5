#pragma once
// ".: Configurar Ordem de Serviço :.": the five equipment captions of Equipamento.ini.
#include "platform/Formulario.h"

class QLineEdit;
class QPushButton;

class TFormCfgOrdem : public Formulario {
    Q_OBJECT
public:
    explicit TFormCfgOrdem(QWidget *parent = nullptr);

private slots:
    void BitBtn1Click();          // "Confirme"

private:
    QLineEdit *Edit[5];           // "Titulo N. 01" to "Titulo N. 05"
    QPushButton *BitBtn1, *BitBtn2;
};
