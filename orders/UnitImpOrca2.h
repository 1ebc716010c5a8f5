#pragma once
// The full quote printout of the alteration form: the same report as the new-quote
// form's, over the alteration form's own rows.
#include "orders/UnitImpOrca.h"

class TFormImpOrca2 : public TFormImpOrca {
public:
    explicit TFormImpOrca2(QWidget *pai = nullptr) : TFormImpOrca(pai) {}
};
