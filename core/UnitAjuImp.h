#pragma once
// The printer help: how this station names its printers and ports.
#include "platform/Formulario.h"

class QPlainTextEdit;
class QPushButton;

class TFormAjuImp : public Formulario {
    Q_OBJECT
public:
    explicit TFormAjuImp(QWidget *parent = nullptr);

    QPlainTextEdit *Memo1;   // read-only, scrolling
    QPushButton *BitBtn1;    // "Retornar"
};
