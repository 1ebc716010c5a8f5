#pragma once
// A read-only, whole-row grid as the register forms show their lists.
#include <QAbstractItemModel>
#include <QHeaderView>
#include <QTableView>

inline QTableView *GradeSomenteLeitura(QWidget *pai, const char *nome, QAbstractItemModel *modelo)
{
    auto *g = new QTableView(pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->setModel(modelo);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    return g;
}

// The grid's current row, -1 when none.
inline int LinhaAtual(const QTableView *g)
{
    const QModelIndex i = g->currentIndex();
    return i.isValid() ? i.row() : -1;
}
