/*
 * Looks up products by name or reference and returns the chosen code to the session. The
 * constructor builds the filter field, the detail labels and the grid over the dialog's own
 * ListaRegistros. It then reads the three price titles from EMPRESA, closes the shared product
 * dataset and shows the first ten products. Each edit of the filter asks Pesquisa for up to 100
 * matches, and Pesquisa's completion callback replaces the rows and selects the first.
 * MostraDetalhes fills the labels from the current row, DBGrid1DblClick records the choice and
 * accepts, and done reopens the shared dataset on that choice.
 */
#include "products/UnitLcProd.h"

#include "platform/Campos.h"
#include "platform/Convencoes.h"
#include "core/BuscaDigitada.h"
#include "core/Leitura.h"
#include "core/ListaRegistros.h"
#include "core/Login.h"
#include "products/SaldoEstoque.h"
#include "core/UnitTabela.h"
#include "core/Sessao.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

// The %1 is the row limit: 10 for the opening list, 100 for a search. The order of the select list
// must match the names given to defineLinhas in the completion callback, which maps the values by
// position.
static const QString camposLista = QStringLiteral(
    "SELECT FIRST %1 CODIGO, NOME, NUMERO, VALOR, VALOR1, VALOR2, LOCACAO, REFERENCIA, MARCA, COR FROM PRODUTOS ");

TFormLcPro::TFormLcPro(QWidget *parent)
    : Formulario(parent), m_produtos(Tabela ? &Tabela->TabProd : nullptr)
{
    EscFecha();   // Esc closes the lookup as its close box does
    setObjectName(QStringLiteral("FormLcPro"));
    setWindowTitle(QStringLiteral("Localiza Produto pelo Nome"));
    Sessao.CodRetorno.clear();
    Sessao.ProdutoLocalizado.clear();

    Edit1 = new QLineEdit(this);
    Edit1->setMaxLength(40);   // NOME; a reference is shorter
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Campos::Maiusculas(Edit1);
    RadioGroup1 = new QGroupBox(QStringLiteral("| Filtros de Busca |"), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    ItensBusca = Campos::Opcoes(RadioGroup1, {QStringLiteral("Nome Produto"), QStringLiteral("Referência")});
    // The first option, Nome Produto, starts checked, so searches go to NOME until Referência is
    // chosen.
    ItensBusca->button(0)->setChecked(true);

    Label7 = Campos::Negrito(this, QString(), "Label7");
    Label6 = Campos::Negrito(this, QString(), "Label6");
    Label13 = Campos::Negrito(this, QString(), "Label13");
    Label8 = Campos::Negrito(this, QString(), "Label8");
    Label14 = Campos::Negrito(this, QString(), "Label14");
    Label15 = Campos::Negrito(this, QString(), "Label15");
    Label9 = Campos::Negrito(this, QString(), "Label9");
    Label16 = Campos::Negrito(this, QString(), "Label16");
    Label17 = Campos::Negrito(this, QString(), "Label17");
    Label18 = Campos::Negrito(this, QString(), "Label18");
    auto *rotuloEstoque = Campos::Negrito(this, QStringLiteral("Estoque"));
    for (QLabel *l : {rotuloEstoque, Label18}) {
        QFont f = l->font();
        f.setPointSize(f.pointSize() + 6);
        l->setFont(f);
    }
    auto *detalhe = new QGridLayout;
    detalhe->addWidget(Campos::Negrito(this, QStringLiteral("Codigo")), 0, 0);
    detalhe->addWidget(Label7, 0, 1);
    detalhe->addWidget(Label6, 0, 2);
    detalhe->addWidget(Label13, 0, 3);
    detalhe->addWidget(Label8, 0, 4);
    detalhe->addWidget(Label14, 0, 5);
    detalhe->addWidget(Campos::Negrito(this, QStringLiteral("Nome")), 1, 0);
    detalhe->addWidget(Label15, 1, 1);
    detalhe->addWidget(Label9, 1, 2);
    detalhe->addWidget(Label16, 1, 3);
    detalhe->addWidget(Campos::Negrito(this, QStringLiteral("Referencia")), 1, 4);
    detalhe->addWidget(Label17, 1, 5);
    detalhe->addWidget(rotuloEstoque, 2, 0);
    detalhe->addWidget(Label18, 2, 1);

    const auto preco = [](const QVariant &v) { return FormataValor(QStringLiteral("0.00"), v.toDouble()); };
    TabProd = new ListaRegistros(this);
    TabProd->defineColunas({{QStringLiteral("CODIGO"), QStringLiteral("Codigo")},
                            {QStringLiteral("NOME"), QStringLiteral("Produto")},
                            {QStringLiteral("NUMERO"), QStringLiteral("Numeração")},
                            {QStringLiteral("VALOR"), QString(), preco},
                            {QStringLiteral("VALOR1"), QString(), preco},
                            {QStringLiteral("VALOR2"), QString(), preco},
                            {QStringLiteral("LOCACAO"), QStringLiteral("Localização")},
                            {QStringLiteral("REFERENCIA"), QStringLiteral("Referencia")},
                            {QStringLiteral("MARCA"), QStringLiteral("Marca")},
                            {QStringLiteral("COR"), QStringLiteral("Cor")}});
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(TabProd);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->hide();
    Campos::FormatosDaCasa(DBGrid1);   // codes and names shown whole
    DBGrid1->installEventFilter(this);

    auto *topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Filtro"), this));
    topo->addWidget(Edit1, 1);
    topo->addWidget(RadioGroup1);
    auto *v = new QVBoxLayout(this);
    v->addLayout(topo);
    v->addLayout(detalhe);
    v->addWidget(DBGrid1, 1);
    resize(900, 520);

    // The price titles: characters 1-13, 14-26 and 27-39 of EMPRESA.CHAVE.
    QString chave;
    {
        Leitura q(Logon->Conecta, QStringLiteral("SELECT FIRST 1 CHAVE FROM EMPRESA"));
        if (q.exec() && q.next())
            chave = q.value(0).toString();
    }
    // mid past the end yields an empty text. A key shorter than 27 characters therefore leaves the
    // third title empty, and one shorter than 14 leaves the second empty too.
    const QString titulos[] = {chave.mid(0, 13), chave.mid(13, 13), chave.mid(26, 13)};
    Label6->setText(titulos[0]);
    Label8->setText(titulos[1]);
    Label9->setText(titulos[2]);
    // Grid columns 3 to 5 are VALOR, VALOR1 and VALOR2, which were defined without titles so that
    // these can be set here.
    for (int i = 0; i < 3; ++i)
        TabProd->defineTitulo(3 + i, titulos[i]);

    // The shared product dataset stays closed while the lookup is open.
    if (Tabela)
        Tabela->TabProd.Close();

    Pesquisa = new BuscaDigitada(Logon->Conecta, this);
    // On error only the message is shown and the grid keeps the rows it had. On success every row
    // is replaced and the first one is made current.
    Pesquisa->aoConcluir([this](const BuscaDigitada::Resultado &r) {
        if (!r.ok) {
            Mensagens::Erro(r.erro, QString(), this);
            return;
        }
        TabProd->defineLinhas({QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("NUMERO"),
                               QStringLiteral("VALOR"), QStringLiteral("VALOR1"), QStringLiteral("VALOR2"),
                               QStringLiteral("LOCACAO"), QStringLiteral("REFERENCIA"), QStringLiteral("MARCA"),
                               QStringLiteral("COR")},
                              r.linhas);
        if (TabProd->quantidade() > 0)
            DBGrid1->setCurrentIndex(TabProd->index(0, 0));
    });
    // textChanged fires for changes made in code as well as for typing, and each one starts a
    // search.
    connect(Edit1, &QLineEdit::textChanged, this, &TFormLcPro::Edit1Change);
    Convencoes::EnterAvanca(Edit1, DBGrid1);
    connect(DBGrid1, &QTableView::doubleClicked, this, &TFormLcPro::DBGrid1DblClick);
    connect(DBGrid1, &QTableView::clicked, this, &TFormLcPro::MostraDetalhes);
    // Leaving the filter, or using the list, acts on the rows of the filter as it stands.
    Pesquisa->vigia(Edit1, BuscaDigitada::AoSair);
    Pesquisa->vigia(DBGrid1, BuscaDigitada::AoUsar);

    // The opening list carries no filter: the first 10 products by NOME, read through executaAgora
    // instead of the deferred pede.
    carrega(QString(), false);
    MostraDetalhes();
}

void TFormLcPro::carrega(const QString &filtro, bool busca)
{
    if (busca) {
        // Button id 1 (Referência) searches REFERENCIA; any other id, including -1 when nothing is
        // checked, searches NOME.
        const QString coluna = ItensBusca->checkedId() == 1 ? QStringLiteral("REFERENCIA") : QStringLiteral("NOME");
        // The pattern, two characters longer than a text that fills the column, is
        // typed as a text of its own length.
        const QString padrao = QLatin1Char('%') + filtro.toUpper() + QLatin1Char('%');
        // The filter "abc" becomes "%ABC%" and the cast becomes VARCHAR(5). This matches the text
        // anywhere in the column; only the filter is upper-cased, not the column.
        Pesquisa->pede(camposLista.arg(100) + QStringLiteral("WHERE ") + coluna
                           + QStringLiteral(" LIKE CAST(? AS VARCHAR(%1)) ORDER BY NOME").arg(padrao.size()),
                       {padrao});
    } else {
        Pesquisa->executaAgora(camposLista.arg(10) + QStringLiteral("ORDER BY NOME"), {});
    }
}

void TFormLcPro::Edit1Change()
{
    // Every change reruns the search on the whole text. An emptied field searches "%%", which
    // matches up to 100 products that have any non-null value in the column.
    carrega(Edit1->text(), true);
}

void TFormLcPro::MostraDetalhes()
{
    // Without a current index, row 0 is used, so the labels show the first product.
    const int linha = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().row() : 0;
    const auto campo = [&](const char *nome) { return TabProd->valor(linha, QLatin1String(nome)); };
    const QString codigo = campo("CODIGO").toString();
    const QString mascara = QStringLiteral("#,##0.00#");
    Label7->setText(codigo);
    Label15->setText(campo("NOME").toString());
    Label13->setText(FormataValor(mascara, campo("VALOR").toDouble()));
    Label14->setText(FormataValor(mascara, campo("VALOR1").toDouble()));
    Label16->setText(FormataValor(mascara, campo("VALOR2").toDouble()));
    Label17->setText(campo("REFERENCIA").toString());
    // An empty code, as with an empty list, shows a stock of 0 without calling EstoqueProduto.
    // Otherwise the stock is read again on each call, that is on every click and key release in
    // the grid.
    const double estoque = codigo.isEmpty() ? 0.0 : EstoqueProduto(Logon->Conecta, codigo);
    Label18->setText(FormataValor(QStringLiteral("#,##0.###"), estoque));
}

bool TFormLcPro::eventFilter(QObject *o, QEvent *e)
{
    if (o == DBGrid1) {
        if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent *>(e)->key();
            // Enter is consumed so the grid does not also move down a row, and the details are
            // refreshed before the choice is made.
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                MostraDetalhes();
                DBGrid1DblClick();
                return true;
            }
        }
        // A key has moved the row by the time it comes up.
        if (e->type() == QEvent::KeyRelease)
            MostraDetalhes();
    }
    return QDialog::eventFilter(o, e);
}

void TFormLcPro::DBGrid1DblClick()
{
    // Waits for any search still pending, so the row chosen comes from the rows of the filter as
    // it now stands.
    Pesquisa->conclui();
    // Closed while the rows were awaited (Esc): nothing is chosen.
    if (!isVisible())
        return;
    // With an empty list or no current row nothing is chosen and the dialog stays open.
    const int linha = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().row() : -1;
    if (linha < 0)
        return;
    Sessao.CodRetorno = TabProd->valor(linha, "CODIGO").toString();
    // ProdutoLocalizado is what done uses to position the shared dataset. Both fields stay empty
    // when the dialog closes without a choice, because the constructor cleared them.
    Sessao.ProdutoLocalizado = Sessao.CodRetorno;
    accept();
}

void TFormLcPro::done(int r)
{
    // The dialog's own rows are dropped before the shared dataset is reopened.
    TabProd->limpa();
    // The shared TabProd opens again on its own statement and stands on the chosen
    // product (on its first row when nothing was chosen or the code is gone).
    EstadoDataSet &fim = m_produtos.Final();
    // Final starts as a copy of the state held as Inicial, then is forced active and given CODIGO
    // and the chosen code to search for.
    fim = m_produtos.Inicial();
    fim.ativo = true;
    fim.campoLinha = Sessao.ProdutoLocalizado.isEmpty() ? QString() : QStringLiteral("CODIGO");
    fim.linha = Sessao.ProdutoLocalizado;
    // A restore failure is only reported; the dialog closes regardless.
    if (Tabela && !m_produtos.Restaura())
        Mensagens::Erro(Tabela->TabProd.LastError(), QString(), this);
    Formulario::done(r);
}
