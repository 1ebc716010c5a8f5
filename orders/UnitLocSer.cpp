/*
 * Lists the whole service catalogue in a grid, read once when the dialog is built, with the first
 * row current. Enter on the grid or the "Retornar" button closes the dialog. Whenever it closes
 * through done, it hands back the current row's code under "codigo".
 */
#include "orders/UnitLocSer.h"

#include "core/Login.h"
#include "platform/Campos.h"
#include "platform/Formato.h"
#include "products/PainelLogo.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TFormLocServ::TFormLocServ(QWidget *parent) : Formulario(parent)
{
    setObjectName(QStringLiteral("FormLocServ"));
    setWindowTitle(QStringLiteral(".: Localizar Serviços :."));
    DBGrid1 = new QTableWidget(0, 3, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Ord Serv"), QStringLiteral("NOME"), QStringLiteral("VALOR")});
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->hide();
    BitBtn1 = Campos::Botao(this, "BitBtn1", QStringLiteral("Retornar"));
    auto *l = new QVBoxLayout(this);
    l->addWidget(PainelLogo(this));
    l->addWidget(DBGrid1);
    l->addWidget(BitBtn1);
    m_servicos = ListaCatalogo(Logon->Conecta);
    DBGrid1->setRowCount(int(m_servicos.size()));
    for (int r = 0; r < m_servicos.size(); ++r) {
        const ServicoCatalogo &s = m_servicos.at(r);
        DBGrid1->setItem(r, 0, new QTableWidgetItem(s.codigo));
        DBGrid1->setItem(r, 1, new QTableWidgetItem(s.nome));
        DBGrid1->setItem(r, 2, new QTableWidgetItem(FormataValor(QStringLiteral("0.00"), s.valor)));
    }
    // The first row is made current, so pressing Enter at once returns the first service.
    if (!m_servicos.isEmpty())
        DBGrid1->setCurrentCell(0, 0);
    Campos::AoEnter(DBGrid1, [this] { accept(); });
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    DBGrid1->setFocus(Qt::OtherFocusReason);
}

// Accept and reject both pass through done, so a dialog closed any way through done still returns
// the current row's code. TFormIncServ::BitBtn3Click checks only that the key is present.
void TFormLocServ::done(int resultado)
{
    const int r = DBGrid1->currentRow();
    // An empty catalogue leaves no current row, so nothing is returned.
    if (r >= 0 && r < m_servicos.size())
        Devolve(QStringLiteral("codigo"), m_servicos.at(r).codigo);
    Formulario::done(resultado);
}
