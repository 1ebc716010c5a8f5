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
    // It opens on the titles by issue date, before any filter; only Enter closes it,
    // not a double click.
    m_achados->SetFiltered(false);
    if (m_modelo->abre(*m_achados))
        DBGrid1->setColumnHidden(0, true);
}

void TFormBusDupX::done(int r)
{
    DevolveAtual();
    FormularioBuscaTitulos::done(r);
}
