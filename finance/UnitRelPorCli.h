#pragma once
// The listing dialog of the receivables due in a period, by customer.
#include "finance/DialogoListagem.h"

class TFormRelPorCli : public DialogoListagem {
    Q_OBJECT
public:
    explicit TFormRelPorCli(QWidget *parent = nullptr);
};
