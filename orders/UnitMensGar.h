#pragma once
// ":: Mensagem da Garantia ::": the warranty text of Garantia.txt.
#include "platform/Formulario.h"

class QPlainTextEdit;
class QPushButton;

class TFormMensGar : public Formulario {
    Q_OBJECT
public:
    explicit TFormMensGar(QWidget *parent = nullptr);

private slots:
    void BitBtn1Click();          // "Gravar/sair"

private:
    QPlainTextEdit *Memo1;
    QPushButton *BitBtn1, *BitBtn2;
};
