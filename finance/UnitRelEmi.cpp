#include "finance/UnitRelEmi.h"

// Only hands Listagem::RecEmi to DialogoListagem, which builds the dialog.
TFormRelEmi::TFormRelEmi(QWidget *parent) : DialogoListagem(Listagem::RecEmi, parent)
{
    setObjectName(QStringLiteral("TFormRelEmi"));
}
