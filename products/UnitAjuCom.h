#pragma once
// ".: Ajuda - Como utilizar a composição :.": how kits are made and used.
#include "platform/Formulario.h"

class QPlainTextEdit;
class QPushButton;

class TFormAjuCom : public Formulario {
    Q_OBJECT
public:
    explicit TFormAjuCom(QWidget *parent = nullptr);

    QPlainTextEdit *Memo1;
    QPushButton *BitBtn1;     // "Retornar"
};
