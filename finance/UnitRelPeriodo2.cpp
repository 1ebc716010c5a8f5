#include "finance/UnitRelPeriodo2.h"

// Only hands Listagem::RecJuros to DialogoListagem, which builds the dialog.
TFormRelPeriodo2::TFormRelPeriodo2(QWidget *parent) : DialogoListagem(Listagem::RecJuros, parent)
{
    setObjectName(QStringLiteral("TFormRelPeriodo2"));
}
