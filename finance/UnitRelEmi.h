#pragma once
// The listing dialog of the receivables issued (or due) in a period, by issue day.
#include "finance/DialogoListagem.h"

class TFormRelEmi : public DialogoListagem {
    Q_OBJECT
public:
    explicit TFormRelEmi(QWidget *parent = nullptr);
};
