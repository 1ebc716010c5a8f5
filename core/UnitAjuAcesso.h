#pragma once
// First-access help: who logs in the first time on a new installation.
#include "platform/Formulario.h"

class QLabel;
class QPushButton;

class TFormAjuAcesso : public Formulario {
    Q_OBJECT
public:
    explicit TFormAjuAcesso(QWidget *parent = nullptr);

    QLabel *LabelNome;
    QLabel *LabelSenha;
    QPushButton *BitBtn1;   // "Fechar"
};
