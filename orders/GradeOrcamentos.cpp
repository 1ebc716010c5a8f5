/*
 * Builds and fills the read-only quote tables, which allow one selected row at a time, and tracks
 * the current row by an ID stored in every cell. Cria sets the behaviour the tables share, and
 * CriaOrcamentos and CriaItens only supply their column titles. The Mostra functions resize the
 * table to the list and write each row through linha. linha puts the row's ID in Qt::UserRole.
 * IdAtual and VaiPara read that ID back from column 0, so rows must be filled through linha for
 * those two to find anything.
 */
#include "orders/GradeOrcamentos.h"

#include "platform/Formato.h"

#include <QHeaderView>
#include <QTableWidget>

namespace GradeOrcamentos {

QTableWidget *Cria(QWidget *pai, const char *nome, const QStringList &titulos)
{
    auto *g = new QTableWidget(0, int(titulos.size()), pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->setHorizontalHeaderLabels(titulos);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

QTableWidget *CriaOrcamentos(QWidget *pai, const char *nome)
{
    return Cria(pai, nome, {QStringLiteral("Orça Num"), QStringLiteral("Cliente"), QStringLiteral("DATA"),
                            QStringLiteral("VENDEDOR")});
}

QTableWidget *CriaItens(QWidget *pai, const char *nome)
{
    return Cria(pai, nome, {QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("QUANTIDADE"),
                            QStringLiteral("VALOR")});
}

// Every cell of the row gets the ID, not only column 0, so a row's ID can be read from any of its
// cells.
static void linha(QTableWidget *g, int r, int id, const QStringList &textos)
{
    for (int c = 0; c < textos.size(); ++c) {
        auto *item = new QTableWidgetItem(textos.at(c));
        item->setData(Qt::UserRole, id);
        g->setItem(r, c, item);
    }
}

void MostraOrcamentos(QTableWidget *g, const QList<CabecalhoOrcamento> &lista)
{
    // This is read before setRowCount so the same quote stays current after the refill. An ID that
    // is no longer in the list falls back to the last row.
    const int atual = IdAtual(g);
    g->setRowCount(int(lista.size()));
    for (int r = 0; r < lista.size(); ++r) {
        const CabecalhoOrcamento &c = lista.at(r);
        linha(g, r, c.id, {QString::number(c.id), c.cliente, TextoData(c.data), QString::number(c.vendedor)});
    }
    if (!VaiPara(g, atual) && g->rowCount() > 0)
        g->setCurrentCell(g->rowCount() - 1, 0);   // the highest number
}

void MostraItens(QTableWidget *g, const QList<ItemOrcamento> &itens)
{
    g->setRowCount(int(itens.size()));
    for (int r = 0; r < itens.size(); ++r) {
        const ItemOrcamento &i = itens.at(r);
        linha(g, r, i.id, {i.codigo, i.nome, TextoNumero(i.quantidade), FormataValor(QStringLiteral("0.00"), i.valor)});
    }
    // The first row is picked only when no row is current after the resize, so a refill leaves an
    // existing current row alone.
    if (g->rowCount() > 0 && g->currentRow() < 0)
        g->setCurrentCell(0, 0);
}

int IdAtual(QTableWidget *g)
{
    const int r = g->currentRow();
    if (r < 0 || !g->item(r, 0))
        return 0;
    return g->item(r, 0)->data(Qt::UserRole).toInt();
}

bool VaiPara(QTableWidget *g, int id)
{
    // 0 is what IdAtual returns when there is no row, so it never matches a real row.
    if (id == 0)
        return false;
    for (int r = 0; r < g->rowCount(); ++r)
        if (g->item(r, 0) && g->item(r, 0)->data(Qt::UserRole).toInt() == id) {
            g->setCurrentCell(r, 0);
            return true;
        }
    return false;
}

}
