#pragma once
// The listing dialog of the receivables settled in a period, by settlement day.
#include "finance/DialogoListagem.h"

class TFormRelBaixa : public DialogoListagem {
    Q_OBJECT
public:
    explicit TFormRelBaixa(QWidget *parent = nullptr);
};
