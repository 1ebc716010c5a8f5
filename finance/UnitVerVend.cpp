/*
 * Lets the operator pick an employee from a grid of code and name; a double-click or Enter
 * accepts. Any close stores the current row's code and name in the "Codigo" and "Nome" properties.
 * When a row is current it also sets the shared dataset's end state to active and positioned on
 * that CODIGO before m_vendedores restores it.
 */
#include "finance/UnitVerVend.h"
#include "platform/Campos.h"

#include "core/Login.h"
#include "core/UnitTabela.h"
#include "finance/Vendedores.h"
#include "platform/Formato.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

TFormVerVend::TFormVerVend(QWidget *parent)
    : Formulario(parent), m_vendedores(Tabela ? &Tabela->TabVendedor : nullptr)
{
    EscFecha();   // Esc closes the lookup as its close box does
    setWindowTitle(QStringLiteral("Atendentes / Garçons"));
    DBGrid1 = new QTableWidget(0, 2, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("CODIGO"), QStringLiteral("NOME")});
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // The read takes no error output; a failed read leaves the grid empty.
    const QList<Vendedor> lista = ListaVendedores(Logon->Conecta);
    DBGrid1->setRowCount(int(lista.size()));
    for (int i = 0; i < lista.size(); ++i) {
        auto *codigo = new QTableWidgetItem(FormataValor(QStringLiteral("000000"), lista.at(i).codigo));
        // The plain number is kept in UserRole so done reads it without parsing the padded text.
        codigo->setData(Qt::UserRole, lista.at(i).codigo);
        DBGrid1->setItem(i, 0, codigo);
        DBGrid1->setItem(i, 1, new QTableWidgetItem(lista.at(i).nome));
    }
    // The first row is made current so Enter picks an employee at once.
    if (!lista.isEmpty())
        DBGrid1->setCurrentCell(0, 0);
    auto *l = new QVBoxLayout(this);
    l->addWidget(DBGrid1);
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);
    Campos::AoEnter(DBGrid1, [this] { accept(); });   // Enter in the grid closes the dialog
}

void TFormVerVend::done(int r)
{
    // With no current row, the properties become 0 and an empty name.
    const int linha = DBGrid1->currentRow();
    setProperty("Codigo", linha >= 0 ? DBGrid1->item(linha, 0)->data(Qt::UserRole).toInt() : 0);
    setProperty("Nome", linha >= 0 ? DBGrid1->item(linha, 1)->text() : QString());
    // The caller reads the chosen employee as the current row of the shared dataset.
    if (linha >= 0) {
        // The end state is filled so the shared dataset is active and positioned by CODIGO on the
        // chosen code.
        EstadoDataSet &fim = m_vendedores.Final();
        fim.ativo = true;
        fim.campoLinha = QStringLiteral("CODIGO");
        fim.linha = property("Codigo");
    }
    // Restaura runs on every close, including a cancelled one, before the base class closes the
    // dialog.
    m_vendedores.Restaura();
    Formulario::done(r);
}
