#pragma once
// The listing dialog of the payables issued in a period, by issue day.
#include "finance/DialogoListagem.h"

class TFormRelEmiX : public DialogoListagem {
    Q_OBJECT
public:
    explicit TFormRelEmiX(QWidget *parent = nullptr);
};
