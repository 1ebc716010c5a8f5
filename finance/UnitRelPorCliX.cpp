#include "finance/UnitRelPorCliX.h"

// Only hands Listagem::PagPorFor to DialogoListagem, which builds the dialog.
TFormRelPorCliX::TFormRelPorCliX(QWidget *parent) : DialogoListagem(Listagem::PagPorFor, parent)
{
    setObjectName(QStringLiteral("TFormRelPorCliX"));
}
