#include "finance/UnitRelPeriodo.h"

// Only hands Listagem::RecPeriodo to DialogoListagem, which builds the dialog.
TFormRelPeriodo::TFormRelPeriodo(QWidget *parent) : DialogoListagem(Listagem::RecPeriodo, parent)
{
    setObjectName(QStringLiteral("TFormRelPeriodo"));
}
