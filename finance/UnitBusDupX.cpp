/*
 * Payable-title search over PAGARQ: the returned number is cleared on opening, and every close
 * calls DevolveAtual.
 */
#include "finance/UnitBusDupX.h"

#include "core/DataSet.h"
#include "core/GradePaginada.h"
#include "core/Sessao.h"

#include <QTableView>

TFormBusDupX::TFormBusDupX(QWidget *parent)
    : FormularioBuscaTitulos(parent, QStringLiteral("PAGARQ"),
                             {QStringLiteral("0-Duplicata"), QStringLiteral("1-Cod. Fornecedor"),
                              QStringLiteral("2-Nome do Fornecedor")},
                             30, "BitBtn2")
{
    Sessao.DuplicataRetorno.clear();
    // Only Enter closes it, not a double click.
}

void TFormBusDupX::done(int r)
{
    // Runs for accept and reject alike, before the base closes the dialog.
    DevolveAtual();
    FormularioBuscaTitulos::done(r);
}
