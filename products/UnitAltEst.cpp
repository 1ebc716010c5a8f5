/*
 * Shows the "Conserta estoque" dialog, a five-column grid headed like the ledger, with a button
 * that closes it through accept.
 */
#include "products/UnitAltEst.h"

#include "platform/Campos.h"

#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

TFormAltEstoque::TFormAltEstoque(QWidget *parent) : Formulario(parent)
{
    setObjectName(QStringLiteral("FormAltEstoque"));
    setWindowTitle(QStringLiteral("Conserta estoque"));
    // The model starts with zero rows and nothing here adds any, so the grid shows only its
    // headers.
    auto *modelo = new QStandardItemModel(0, 5, this);
    modelo->setHorizontalHeaderLabels({QStringLiteral("Codigo"), QStringLiteral("Data"), QStringLiteral("Entrada"),
                                       QStringLiteral("Saida"), QStringLiteral("Historico")});
    DBGrid1 = Campos::Grade(this, "DBGrid1", modelo);
    BitBtn1 = Campos::Botao(this, "BitBtn1", QStringLiteral("&Retornar"));
    auto *v = new QVBoxLayout(this);
    v->addWidget(DBGrid1);
    v->addWidget(BitBtn1);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
}
