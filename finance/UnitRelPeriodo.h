#pragma once
// The listing dialog of the receivables issued or due in a period, by due day.
#include "finance/DialogoListagem.h"

class TFormRelPeriodo : public DialogoListagem {
    Q_OBJECT
public:
    explicit TFormRelPeriodo(QWidget *parent = nullptr);
};
