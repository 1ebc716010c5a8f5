/*
 * Lets the user pick a supplier from a list read once at construction, and hands the chosen code
 * and name back through Devolve when the dialog closes. Typing in Edit1 moves the selection to the
 * first matching name. Enter in the field or the grid accepts. A read failure is kept in m_falha
 * until showEvent can report it over the visible window.
 */
#include "finance/UnitSelecX.h"

#include "core/Conexao.h"
#include "core/ListaRegistros.h"
#include "core/Login.h"
#include "finance/TitulosPagar.h"
#include "platform/Campos.h"
#include "platform/Mensagens.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>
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
    m_modelo = new ListaRegistros(this);
    m_modelo->defineColunas({{QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), {}},
                             {QStringLiteral("NOME"), QStringLiteral("NOME"), {}},
                             {QStringLiteral("CNPJ"), QStringLiteral("CNPJ"), {}}});
    // A failed read is told once the picker shows, its list empty.
    if (Logon && !ListaFornecedores(*m_modelo, Logon->Conecta, &m_falha) && m_falha.trimmed().isEmpty())
        m_falha = QStringLiteral("Conexão com o banco de dados perdida");
    // Without a logged-in session the list stays empty and no failure is reported.
    DBGrid1->setModel(m_modelo);
    // The first row starts selected, so an immediate Enter returns it.
    if (m_modelo->rowCount() > 0)
        DBGrid1->selectRow(0);
    auto *l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Digite"), this));
    l->addWidget(Edit1);
    l->addWidget(DBGrid1);
    connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
    // Trimming on entry can change the text and so run Edit1Change again.
    Campos::AoEntrar(Edit1, [this] { Edit1->setText(Edit1->text().trimmed()); });
    Campos::AoEnter(Edit1, [this] { accept(); });
    Campos::AoEnter(DBGrid1, [this] { accept(); });
}

void TFormSelecX::showEvent(QShowEvent *e)
{
    Formulario::showEvent(e);
    if (!m_falha.isEmpty())
        QTimer::singleShot(0, this, [this] {
            const QString falha = std::exchange(m_falha, QString());
            Mensagens::Erro(RecusaDoBanco(falha, QStringLiteral("os fornecedores não foram lidos")), QString(), this);
        });
}

void TFormSelecX::Edit1Change()
{
    const QString texto = Edit1->text();
    // Clearing the field leaves the selection where it was.
    if (texto.isEmpty())
        return;
    // The rows are in name order: the first that begins with the text (case as stored).
    for (int i = 0; i < m_modelo->quantidade(); ++i) {
        if (m_modelo->valor(i, QStringLiteral("NOME")).toString().startsWith(texto)) {
            DBGrid1->selectRow(i);
            return;
        }
    }
}

void TFormSelecX::done(int r)
{
    // done runs for accept and reject alike, so the current row's code and name are handed back
    // however the lookup closes; with no current row nothing is handed back.
    const QModelIndex atual = DBGrid1->currentIndex();
    if (atual.isValid()) {
        Devolve(QStringLiteral("codigo"), m_modelo->valor(atual.row(), QStringLiteral("CODIGO")));
        Devolve(QStringLiteral("nome"), m_modelo->valor(atual.row(), QStringLiteral("NOME")));
    }
    Formulario::done(r);
}
