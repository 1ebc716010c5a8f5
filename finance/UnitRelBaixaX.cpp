/*
 * Only hands Listagem::PagBaixa to DialogoListagem, which builds the dialog.
 */
#include "finance/UnitRelBaixaX.h"

TFormRelBaixaX::TFormRelBaixaX(QWidget *parent) : DialogoListagem(Listagem::PagBaixa, parent)
{
    setObjectName(QStringLiteral("TFormRelBaixaX"));
}
