#pragma once
// The help box: where the program's manual is on the web. The address is this
// installation's: line 0 of "Manual.INI" in the data folder (nothing shown without it).
#include <QString>

#include "platform/Formulario.h"

class QLabel;
class QPushButton;

QString EnderecoManual();

class TFormAjuda : public Formulario {
    Q_OBJECT
public:
    explicit TFormAjuda(QWidget *parent = nullptr);

    QLabel *Label1;         // "O manual deste programa"
    QLabel *Label2;         // "esta disponivel  no site"
    QLabel *Label3;         // the address; a click on it does nothing
    QPushButton *BitBtn1;   // "&Fechar"
};
