#include "finance/UnitRelPorCli.h"

// Only hands Listagem::RecPorCli to DialogoListagem, which builds the dialog.
TFormRelPorCli::TFormRelPorCli(QWidget *parent) : DialogoListagem(Listagem::RecPorCli, parent)
{
    setObjectName(QStringLiteral("TFormRelPorCli"));
}
