/*
 * A supplier lookup over its own list model, which carrega fills with at most 100 rows from
 * FORNECEDOR. Typing first asks the database whether any name starts with the text, and only then
 * reloads the page from that name. Enter in either widget, or a double click, accepts. done runs
 * whatever the result code: it takes the current row as the answer and puts the shared supplier
 * dataset back through m_fornecedores, using the state that was saved when the form was built.
 */
#include "products/UnitBuscaFor.h"

#include "platform/Campos.h"
#include "core/Conexao.h"
#include "core/Leitura.h"
#include "core/ListaRegistros.h"
#include "core/Login.h"
#include "core/Sessao.h"
#include "core/UnitTabela.h"
#include "platform/Mensagens.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

// m_fornecedores is given the shared TabForne only when Tabela exists, and done restores it only
// in that case.
TFormBuscaFor::TFormBuscaFor(QWidget *parent)
    : Formulario(parent), m_fornecedores(Tabela ? &Tabela->TabForne : nullptr)
{
    EscFecha();   // Esc closes the lookup as its close box does
    setObjectName(QStringLiteral("FormBuscaFor"));
    setWindowTitle(QStringLiteral("Localiza Fornecedor"));
    Edit1 = new QLineEdit(this);
    Edit1->setMaxLength(40);   // NOME
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Campos::Maiusculas(Edit1);
    TabForne = new ListaRegistros(this);
    TabForne->defineColunas({{QStringLiteral("CODIGO"), QStringLiteral("CODIGO")},
                             {QStringLiteral("NOME"), QStringLiteral("NOME")},
                             {QStringLiteral("CNPJ"), QStringLiteral("CNPJ")}});
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(TabForne);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->hide();
    Campos::FormatosDaCasa(DBGrid1);   // codes and names shown whole
    auto *v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Digite"), this));
    v->addWidget(Edit1);
    v->addWidget(DBGrid1);
    resize(560, 400);

    connect(Edit1, &QLineEdit::textChanged, this, &TFormBuscaFor::Edit1Change);
    Campos::AoEnter(Edit1, [this]() { accept(); });
    Campos::AoEnter(DBGrid1, [this]() { accept(); });
    connect(DBGrid1, &QTableView::doubleClicked, this, [this]() { accept(); });

    // An empty start loads the first page in name order and puts the grid on its first row.
    carrega(QString());
}

// A page of the suppliers in name order from the first name not before inicio; the
// list shows only that page, so a long supplier table is never read whole.
bool TFormBuscaFor::carrega(const QString &inicio)
{
    const QString campos = QStringLiteral("SELECT FIRST 100 ID, CODIGO, NOME, CNPJ FROM FORNECEDOR ");
    // ID breaks ties between equal names, so the page order is stable. With a start text, e.g.
    // "AB" over the names AAA, ABC and ABD, the page begins at ABC.
    const QString sql = campos + (inicio.isEmpty() ? QStringLiteral("ORDER BY NOME, ID")
                                                   : QStringLiteral("WHERE NOME >= ? ORDER BY NOME, ID"));
    QString erro;
    if (!TabForne->carrega(Logon->Conecta, sql,
                           {QStringLiteral("ID"), QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("CNPJ")},
                           inicio.isEmpty() ? QVariantList() : QVariantList{inicio}, &erro)) {
        Mensagens::Erro(erro, QString(), this);
        return false;
    }
    if (TabForne->quantidade() > 0) {
        DBGrid1->setCurrentIndex(TabForne->index(0, 0));
        DBGrid1->scrollTo(TabForne->index(0, 0));
    }
    return true;
}

void TFormBuscaFor::Edit1Change()
{
    // The text is compared in upper case. An empty field leaves the page where it was.
    const QString t = Edit1->text().toUpper();
    if (t.isEmpty())
        return;
    // Moves only when some name begins with the text; otherwise the list stays.
    Leitura q(Logon->Conecta, QStringLiteral("SELECT FIRST 1 NOME FROM FORNECEDOR WHERE NOME STARTING WITH ?"),
              Leitura::Preparada);
    q.addBindValue(t);
    if (!q.exec()) {
        Mensagens::Erro(RecusaDoBanco(q.erro(), QStringLiteral("os fornecedores não foram lidos")), QString(), this);
        return;
    }
    const bool existe = q.next();
    if (existe)
        carrega(t);
}

void TFormBuscaFor::done(int r)
{
    // With no current row the first one is taken. With an empty list the code handed back is empty
    // and the shared dataset gets no row to stand on.
    const int linha = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().row() : 0;
    Sessao.CodRetorno = TabForne->quantidade() > 0 ? TabForne->valor(linha, QStringLiteral("CODIGO")).toString() : QString();
    // The shared TabForne stays open on the supplier handed back.
    EstadoDataSet &fim = m_fornecedores.Final();
    // Final starts as a copy of the state saved at construction, so only the active flag, the
    // order and the row differ from it.
    fim = m_fornecedores.Inicial();
    fim.ativo = true;
    fim.ordem = QStringLiteral("NOME");   // chosen or not, Esc or the close box alike
    if (TabForne->quantidade() > 0) {
        fim.campoLinha = QStringLiteral("ID");
        fim.linha = TabForne->valor(linha, QStringLiteral("ID"));
    }
    if (Tabela && !m_fornecedores.Restaura())
        Mensagens::Erro(Tabela->TabForne.LastError(), QString(), this);
    Formulario::done(r);
}
