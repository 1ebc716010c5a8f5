/*
 * Only hands Listagem::RecBaixa to DialogoListagem, which builds the dialog.
 */
#include "finance/UnitRelBaixa.h"

TFormRelBaixa::TFormRelBaixa(QWidget *parent) : DialogoListagem(Listagem::RecBaixa, parent)
{
    setObjectName(QStringLiteral("TFormRelBaixa"));
}
