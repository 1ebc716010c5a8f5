#pragma once
// The listing dialog of the open receivables due in a period with their days overdue and interest.
#include "finance/DialogoListagem.h"

class TFormRelPeriodo2 : public DialogoListagem {
    Q_OBJECT
public:
    explicit TFormRelPeriodo2(QWidget *parent = nullptr);
};
