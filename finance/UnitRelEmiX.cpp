#include "finance/UnitRelEmiX.h"

// Only hands Listagem::PagEmi to DialogoListagem, which builds the dialog.
TFormRelEmiX::TFormRelEmiX(QWidget *parent) : DialogoListagem(Listagem::PagEmi, parent)
{
    setObjectName(QStringLiteral("TFormRelEmiX"));
}
