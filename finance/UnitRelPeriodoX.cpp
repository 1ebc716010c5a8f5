#include "finance/UnitRelPeriodoX.h"

// Only hands Listagem::PagPeriodo to DialogoListagem, which builds the dialog.
TFormRelPeriodoX::TFormRelPeriodoX(QWidget *parent) : DialogoListagem(Listagem::PagPeriodo, parent)
{
    setObjectName(QStringLiteral("TFormRelPeriodoX"));
}
