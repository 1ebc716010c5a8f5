#pragma once
// The listing dialog of the payables of one supplier (or all) due in a period, by due day.
#include "finance/DialogoListagem.h"

class TFormRelPorCliX : public DialogoListagem {
    Q_OBJECT
public:
    explicit TFormRelPorCliX(QWidget *parent = nullptr);
};
