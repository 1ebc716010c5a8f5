#pragma once
// The listing dialog of the payables settled in a period, by settlement day.
#include "finance/DialogoListagem.h"

class TFormRelBaixaX : public DialogoListagem {
    Q_OBJECT
public:
    explicit TFormRelBaixaX(QWidget *parent = nullptr);
};
