/*
 * Builds the customer lookup dialog: a text field, a choice of column and a read-only grid over
 * ListaRegistros. Each keystroke calls carrega, which hands a LIKE query to BuscaDigitada. The
 * rows come back through the aoConcluir callback to mostra, which fills the grid and selects the
 * first row. On opening, the first 21 customers by name are loaded straight away. done settles the
 * search, stores the current row's CODIGO in Sessao.CodRetorno and empties the list, however the
 * dialog closes.
 */
#include "core/UnitBusca.h"

#include "platform/Campos.h"
#include "core/BuscaDigitada.h"
#include "core/ListaRegistros.h"
#include "core/Login.h"
#include "core/Sessao.h"
#include "platform/Mensagens.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

TFormBusca::TFormBusca(QWidget *parent) : Formulario(parent)
{
    EscFecha();   // Esc closes the lookup as its close box does
    setObjectName(QStringLiteral("FormBusca"));
    setWindowTitle(QStringLiteral("Busca"));
    auto *rotulo = new QLabel(QStringLiteral("Digite Pesquisar"), this);
    Edit1 = new QLineEdit(this);
    Edit1->setMaxLength(50);   // the longest column searched, ENDERECO
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setToolTip(QStringLiteral("Digite o nome ou somente parte dele"));
    Campos::Maiusculas(Edit1);

    RadioGroup1 = new QGroupBox(QStringLiteral("| Tipo de Busca |"), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    ItensBusca = Campos::Opcoes(RadioGroup1, {QStringLiteral("Nome"), QStringLiteral("Endereço"), QStringLiteral("Telefone")});
    // Starting on Nome matches the NOME ordering of the first load.
    ItensBusca->button(0)->setChecked(true);

    QCliente = new ListaRegistros(this);
    // These column names must match the SELECT in carrega and the names mostra fills by.
    QCliente->defineColunas({{QStringLiteral("CODIGO"), QStringLiteral("CODIGO")},
                             {QStringLiteral("NOME"), QStringLiteral("NOME")},
                             {QStringLiteral("ENDERECO"), QStringLiteral("ENDERECO")},
                             {QStringLiteral("CNPJ"), QStringLiteral("CNPJ")},
                             {QStringLiteral("FONE"), QStringLiteral("FONE")}});
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(QCliente);
    // Rows are read-only and only one can be selected, because done returns only the current row.
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->hide();
    Campos::FormatosDaCasa(DBGrid1);   // codes and names shown whole

    auto *topo = new QHBoxLayout;
    auto *campo = new QVBoxLayout;
    campo->addWidget(rotulo);
    campo->addWidget(Edit1);
    topo->addLayout(campo);
    topo->addWidget(RadioGroup1);
    auto *v = new QVBoxLayout(this);
    v->addLayout(topo);
    v->addWidget(DBGrid1);
    resize(720, 420);

    Pesquisa = new BuscaDigitada(Logon->Conecta, this);
    // The callback runs when a search finishes. A database error is shown and the grid is left as
    // it was.
    Pesquisa->aoConcluir([this](const BuscaDigitada::Resultado &r) {
        if (!r.ok) {
            Mensagens::Erro(r.erro, QString(), this);
            return;
        }
        mostra(r.linhas);
    });
    connect(Edit1, &QLineEdit::textChanged, this, &TFormBusca::Edit1Change);
    connect(DBGrid1, &QTableView::doubleClicked, this, &TFormBusca::DBGrid1DblClick);
    // Enter on the grid closes with accept, just as a double click does.
    Campos::AoEnter(DBGrid1, [this]() { DBGrid1DblClick(); });
    // Leaving the text, or using the list, acts on the rows of the text as it stands.
    Pesquisa->vigia(Edit1, BuscaDigitada::AoSair);
    Pesquisa->vigia(DBGrid1, BuscaDigitada::AoUsar);

    // The first fill has no filter and runs at once instead of waiting for typing.
    carrega(QStringLiteral("NOME"), QString(), false);
}

void TFormBusca::carrega(const QString &coluna, const QString &texto, bool filtra)
{
    // The column comes from the radio group, never from the operator's text.
    const QString campos = QStringLiteral("SELECT FIRST 21 CODIGO, NOME, ENDERECO, CNPJ, FONE FROM CLIENTES ");
    // For example, "silva" becomes "%SILVA%", 7 characters, so the parameter is cast to
    // VARCHAR(7). Only the pattern is a parameter, and the results are ordered by the searched
    // column.
    if (filtra) {
        // The pattern, two characters longer than a text that fills the column, is
        // typed as a text of its own length.
        const QString padrao = QLatin1Char('%') + texto.toUpper() + QLatin1Char('%');
        Pesquisa->pede(campos + QStringLiteral("WHERE ") + coluna
                           + QStringLiteral(" LIKE CAST(? AS VARCHAR(%1)) ORDER BY ").arg(padrao.size()) + coluna,
                       {padrao});
    } else {
        // With no filter the list is always ordered by name, whatever column is chosen.
        Pesquisa->executaAgora(campos + QStringLiteral("ORDER BY NOME"), {});
    }
}

void TFormBusca::mostra(const QVector<QVariantList> &linhas)
{
    QCliente->defineLinhas({QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("ENDERECO"),
                            QStringLiteral("CNPJ"), QStringLiteral("FONE")},
                           linhas);
    // An empty result leaves no current row, and done then returns an empty code.
    if (QCliente->quantidade() > 0)
        DBGrid1->setCurrentIndex(QCliente->index(0, 0));
}

void TFormBusca::Edit1Change()
{
    static const char *colunas[] = {"NOME", "ENDERECO", "FONE"};
    // qBound keeps the index inside the table: an unchecked group (-1) searches NOME. Changing the
    // radio choice alone starts no search; it takes effect from the next keystroke.
    const int i = qBound(0, ItensBusca->checkedId(), 2);
    carrega(QLatin1String(colunas[i]), Edit1->text(), true);
}

void TFormBusca::DBGrid1DblClick()
{
    // accept leads to done below, where the code is taken.
    accept();
}

void TFormBusca::done(int r)
{
    // The search is concluded before the current row is read, so the code comes from the list as
    // it stands after that.
    Pesquisa->conclui();
    // With no valid current index, row 0 is used, so whenever rows exist a code is returned, even
    // when the dialog is closed with Esc.
    const int linha = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().row() : 0;
    Sessao.CodRetorno = QCliente->quantidade() > 0 ? QCliente->valor(linha, QStringLiteral("CODIGO")).toString() : QString();
    // The list is emptied only after the code has been read from it.
    QCliente->limpa();
    Formulario::done(r);
}
