/*
 * Searches the receivable titles in RECARQ and, when closed, positions the shared TabRecArq
 * dataset through m_titulos before the dialog finishes.
 */
#include "finance/UnitBusDup.h"

#include "core/GradePaginada.h"
#include "core/UnitTabela.h"
#include "platform/Convencoes.h"

#include <QLineEdit>
#include <QTableView>

TFormBusDup::TFormBusDup(QWidget *parent)
    : FormularioBuscaTitulos(parent, QStringLiteral("RECARQ"),
                             {QStringLiteral("0-Duplicata"), QStringLiteral("1-Cod. Cliente"), QStringLiteral("2-Nome do cliente")},
                             50, "BitBtn1"),
      m_titulos(Tabela ? &Tabela->TabRecArq : nullptr)
{
    Convencoes::VirgulaDecimal(Edit1);
    connect(DBGrid1, &QTableView::doubleClicked, this, &QDialog::accept);
}

TFormBusDup::~TFormBusDup() = default;

void TFormBusDup::done(int r)
{
    const QModelIndex atual = DevolveAtual();
    // The shared titles dataset is left on the title handed back.
    EstadoDataSet &fim = m_titulos.Final();
    // Final starts as a copy of Inicial, so with no current row the dataset gets that state back
    // unchanged.
    fim = m_titulos.Inicial();
    if (atual.isValid()) {
        fim.ativo = true;
        // Only an accepted close switches the order to DUPLICATA; a rejected one keeps the order
        // from Inicial.
        if (r == QDialog::Accepted)
            fim.ordem = QStringLiteral("DUPLICATA");
        fim.campoLinha = QStringLiteral("ID");
        // Column 0 of the current row gives the ID the dataset is positioned on.
        fim.linha = m_modelo->index(atual.row(), 0).data();
    }
    m_titulos.Restaura();
    FormularioBuscaTitulos::done(r);
}
