#pragma once
// The listing dialog of the payables due in a period, by due day.
#include "finance/DialogoListagem.h"

class TFormRelPeriodoX : public DialogoListagem {
    Q_OBJECT
public:
    explicit TFormRelPeriodoX(QWidget *parent = nullptr);
};
