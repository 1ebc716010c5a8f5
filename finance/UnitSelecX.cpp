#include "finance/UnitSelecX.h"

#include "core/Login.h"
#include "finance/TitulosPagar.h"
#include "platform/Campos.h"

#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QVBoxLayout>

TFormSelecX::TFormSelecX(QWidget *parent) : Formulario(parent)
{
    EscFecha();   // Esc closes the lookup as its close box does
    setWindowTitle(QStringLiteral("Localiza Fornecedores"));
    Edit1 = Campos::Campo(this, "Edit1", 40);
    Edit1->setToolTip(QStringLiteral("Digite o nome ou somente parte dele"));
    Campos::Maiusculas(Edit1);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    m_modelo = new QSqlQueryModel(this);
    if (Logon) {
        QSqlQuery q(Logon->Conecta);
        if (ListaFornecedores(q))
            m_modelo->setQuery(std::move(q));
        while (m_modelo->canFetchMore())
            m_modelo->fetchMore();
    }
    DBGrid1->setModel(m_modelo);
    if (m_modelo->rowCount() > 0)
        DBGrid1->selectRow(0);
    auto *l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Digite"), this));
    l->addWidget(Edit1);
    l->addWidget(DBGrid1);
    connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
    Campos::AoEntrar(Edit1, [this] { Edit1->setText(Edit1->text().trimmed()); });
    Campos::AoEnter(Edit1, [this] { accept(); });
    Campos::AoEnter(DBGrid1, [this] { accept(); });
}

void TFormSelecX::Edit1Change()
{
    const QString texto = Edit1->text();
    if (texto.isEmpty())
        return;
    // The rows are in name order: the first that begins with the text (case as stored).
    for (int i = 0; i < m_modelo->rowCount(); ++i) {
        if (m_modelo->index(i, 1).data().toString().startsWith(texto)) {
            DBGrid1->selectRow(i);
            return;
        }
    }
}

void TFormSelecX::done(int r)
{
    const QModelIndex atual = DBGrid1->currentIndex();
    if (atual.isValid()) {
        Devolve(QStringLiteral("codigo"), m_modelo->index(atual.row(), 0).data());
        Devolve(QStringLiteral("nome"), m_modelo->index(atual.row(), 1).data());
    }
    Formulario::done(r);
}
