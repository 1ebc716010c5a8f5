#pragma once
// The scale-label information ".: Configuração da Balança :.": a drawn scale label and
// two notes on how its barcode reads; it changes nothing.
#include "platform/Formulario.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

class TFormConfBalanca : public Formulario {
    Q_OBJECT
public:
    explicit TFormConfBalanca(QWidget *parent = nullptr);

private:
    QLabel *Image1;               // the label picture
    QPlainTextEdit *Memo1, *Memo2;
    QPushButton *BitBtn1;         // "Retornar"
};
