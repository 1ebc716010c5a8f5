/*
 * Builds the pre-sale quote form on FormularioOrcamento. The constructor creates the widgets, lays
 * them out, adds an off-screen product search panel and wires signals and keys. iniciaOrcamento
 * then calls CriaOrcamento, so a quote number exists before anything is typed. Product entry stays
 * disabled until "Criar Orcamento" writes the header with customer, date and salesperson. After
 * that, codes typed in Edit1 are resolved with LeProdutoOrcamento, and confirmed lines go to
 * adicionaLinha. Printing re-reads the customer and picks the full or compact layout from
 * formatoImpressao. "Sair" lets DescartaOrcamentoVazio drop a quote without lines.
 */
#include "orders/UnitOrcamento.h"

#include "platform/Campos.h"
#include "core/Formularios.h"
#include "core/Leitura.h"
#include "core/Login.h"
#include "core/Sessao.h"
#include "core/UnitVisao.h"
#include "orders/GradeOrcamentos.h"
#include "orders/ImpressaoOrcamento.h"
#include "orders/Orcamentos.h"
#include "orders/UnitImpOrca.h"
#include "platform/Convencoes.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"
#include "platform/Relogio.h"
#include "products/Produtos.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// The print format of the form for the whole run: "2" full, anything else compact.
QString formatoImpressao;
}

TFormOrcamento::TFormOrcamento(QWidget *parent) : FormularioOrcamento(parent)
{
    setObjectName(QStringLiteral("FormOrcamento"));
    setWindowTitle(QStringLiteral("Pre-Venda"));
    // The order matters: ligaCampos connects widgets created by criaCampos and criaPainelBusca,
    // and iniciaOrcamento disables Edit1 and DBGrid1 only after they exist.
    criaCampos();
    montaTela();
    criaPainelBusca();
    ligaCampos();
    iniciaOrcamento();
    ligaTeclas();
}

TFormOrcamento::~TFormOrcamento() = default;

// The fields in the order they take the focus.
void TFormOrcamento::criaCampos()
{
    criaCabecalho(false);
    Label3->setText(QStringLiteral("Consumidor"));
    BitBtn1 = Campos::Busca(this, "BitBtn1", QStringLiteral("..."));
    BitBtn4 = Campos::Botao(this, "BitBtn4", QStringLiteral("Criar Orcamento"));
    BitBtn9 = Campos::Botao(this, "BitBtn9", QStringLiteral("[F4] Pesq.Cod Prod"));
    criaEntrada(14, QStringLiteral("Confirmar"));
    Label18->setText(QStringLiteral("Produto"));
    Edit2->setToolTip(QStringLiteral("Informe a quantidade vendida"));
    Edit3->setToolTip(QStringLiteral("Informe o valor vendido"));
    BitBtn11 = Campos::Botao(this, "BitBtn11", QStringLiteral("[F5] Imp Mini Impressora"));
    BitBtn7 = Campos::Botao(this, "BitBtn7", QStringLiteral("[F6]Imprimir Completo"));
    SpeedButton1 = Campos::SemFoco(Campos::Botao(this, "SpeedButton1", QStringLiteral("Sair")));
}

void TFormOrcamento::montaTela()
{
    auto *g = new QGridLayout(this);
    int r = 0;
    g->addWidget(new QLabel(QStringLiteral("Orçamento N."), this), r, 0);
    g->addWidget(Label4, r++, 1);
    g->addWidget(new QLabel(QStringLiteral("Cliente"), this), r, 0);
    g->addWidget(Edit5, r, 1);
    g->addWidget(BitBtn1, r, 2);
    g->addWidget(Label3, r++, 3, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Data"), this), r, 0);
    g->addWidget(MaskEdit1, r++, 1);
    g->addWidget(new QLabel(QStringLiteral("Vendedor"), this), r, 0);
    g->addWidget(Edit4, r, 1);
    g->addWidget(BitBtn4, r++, 3);
    montaEntrada(g, r, 6, BitBtn9);
    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {BitBtn5, BitBtn11, BitBtn7, SpeedButton1})
        botoes->addWidget(b);
    g->addLayout(botoes, r++, 0, 1, 6);
    resize(760, 560);
}

// Out of sight, reached with Tab only: the print button of the last format and the
// product search panel.
void TFormOrcamento::criaPainelBusca()
{
    BitBtn6 = Campos::Botao(this, "BitBtn6", QStringLiteral("[F5]imprimir Compacto"));
    // BitBtn6 is not added to any layout, so this negative geometry keeps it outside the window.
    // It can still take focus, which is how Tab or Enter on an empty code reaches it.
    BitBtn6->setGeometry(-400, -400, 150, 24);
    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    // The search panel is parked off-screen the same way, outside every layout; Panel2Escolhe
    // hides it again once a row is taken or abandoned.
    Panel2->setGeometry(-1200, -1200, 700, 300);
    Panel2Edit = Campos::Campo(Panel2, "Edit6", 40);
    Campos::Maiusculas(Panel2Edit);
    Panel2Grid = GradeOrcamentos::Cria(Panel2, "DBGrid2",
                                       {QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("Estoque"),
                                        QStringLiteral("VAREJO"), QStringLiteral("ATACADO"), QStringLiteral("PROMOCAO"),
                                        QStringLiteral("LOCACAO"), QStringLiteral("REFERENCIA"), QStringLiteral("MARCA")});
    Panel2Botao = Campos::SemFoco(Campos::Botao(Panel2, "BitBtn10", QStringLiteral("...")));   // takes the row chosen
    auto *pv = new QVBoxLayout(Panel2);
    pv->addWidget(Panel2Edit);
    pv->addWidget(Panel2Grid);
    pv->addWidget(Panel2Botao);
    // Tab from the compact print button goes straight into the search field.
    setTabOrder(BitBtn11, Panel2Edit);
}

void TFormOrcamento::ligaCampos()
{
    connect(BitBtn1, &QPushButton::clicked, this, &TFormOrcamento::BitBtn1Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TFormOrcamento::BitBtn4Click);
    connect(BitBtn9, &QPushButton::clicked, this, &TFormOrcamento::BitBtn9Click);
    connect(BitBtn11, &QPushButton::clicked, this, &TFormOrcamento::BitBtn11Click);
    connect(BitBtn7, &QPushButton::clicked, this, &TFormOrcamento::BitBtn7Click);
    connect(BitBtn6, &QPushButton::clicked, this, &TFormOrcamento::BitBtn6Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &TFormOrcamento::SpeedButton1Click);
    connect(Panel2Botao, &QPushButton::clicked, this, &TFormOrcamento::Panel2Escolhe);
    connect(Panel2Grid, &QTableWidget::cellDoubleClicked, this, &TFormOrcamento::Panel2Escolhe);
    Campos::AoEnter(Panel2Edit, [this] { Panel2Busca(); });
    // The filter lets the keys accepted by EscolheComTecla pick the current grid row; see
    // eventFilter.
    Panel2Grid->installEventFilter(this);

    Convencoes::EnterAvanca(Edit5, MaskEdit1);
    Convencoes::EnterAvanca(MaskEdit1, Edit4);
    // Enter on the salesperson moves to "Criar Orcamento" only while the header is still
    // unwritten. Once BitBtn4 is disabled, Enter here does nothing.
    Campos::AoEnter(Edit4, [this] {
        if (BitBtn4->isEnabled())
            BitBtn4->setFocus();
    });
    // Enter on an empty code goes to the hidden print button, where Enter prints.
    Campos::AoEnter(Edit1, [this] {
        if (Edit1->text().trimmed().isEmpty())
            BitBtn6->setFocus(Qt::TabFocusReason);
        else
            Edit2->setFocus(Qt::TabFocusReason);
    });
    // With no product code, Enter on the quantity goes back to the code instead of on to the
    // price.
    Campos::AoEnter(Edit2, [this] {
        if (Edit1->text().trimmed().isEmpty())
            Edit1->setFocus(Qt::TabFocusReason);
        else
            Edit3->setFocus(Qt::TabFocusReason);
    });
    // Enter on the hidden button prints in whatever format was chosen last.
    Campos::AoEnter(BitBtn6, [this] { BitBtn6Click(); });
    Convencoes::AoSair(Edit1, [this] { Edit1Exit(); });
    Convencoes::AoSair(Edit5, [this] { Edit5Exit(); });
    // Edit1 is filtered so that Tab and Backtab on an empty code can be redirected; see
    // eventFilter.
    Edit1->installEventFilter(this);
}

// The header exists from the start, with no customer yet.
void TFormOrcamento::iniciaOrcamento()
{
    // CriaOrcamento fills m_numero. An error is shown, but the form still opens and displays
    // whatever number m_numero holds.
    const QString erro = CriaOrcamento(Logon->Conecta, m_numero);
    if (!erro.isEmpty())
        Mensagens::Erro(erro, QString(), this);
    // The number is shown right-aligned in a width of 10 characters.
    Label4->setText(AlinhaTextoDireita(QString::number(m_numero), 10));

    // Defaults: customer "1" (printed as the consumer), salesperson "0", quantity 1 and a price of
    // "0,00" with a decimal comma.
    Edit5->setText(QStringLiteral("1"));
    Campos::MostraData(MaskEdit1, Relogio::Hoje());
    Edit4->setText(QStringLiteral("0"));
    Edit1->clear();
    // Product entry and the line grid stay disabled until BitBtn4Click has written the header.
    Edit1->setEnabled(false);
    DBGrid1->setEnabled(false);
    Edit2->setText(QStringLiteral("1"));
    Edit3->setText(QStringLiteral("0,00"));
    Edit7->setText(QStringLiteral("0"));
}

void TFormOrcamento::ligaTeclas()
{
    InstalaTeclas([this](QKeyEvent *k) {
        switch (k->key()) {
        case Qt::Key_F3: BitBtn5Click(); break;
        case Qt::Key_F4: BitBtn9Click(); break;
        case Qt::Key_F5: BitBtn11Click(); break;
        case Qt::Key_F6: BitBtn7Click(); break;
        case Qt::Key_F8: SpeedButton1Click(); break;
        default: break;
        }
        return false;
    });
}

bool TFormOrcamento::eventFilter(QObject *obj, QEvent *ev)
{
    if (ev->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(ev);
        // Leaving an empty code with the keyboard goes to the hidden print button, as Enter does.
        if (obj == Edit1 && (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab)
            && Edit1->text().trimmed().isEmpty()) {
            BitBtn6->setFocus(Qt::TabFocusReason);
            // Returning true consumes the key, so the normal focus change to the next field does
            // not also happen.
            return true;
        }
        if (obj == Panel2Grid && EscolheComTecla(k)) {
            Panel2Escolhe();
            return true;
        }
    }
    // Every other event, and every other watched object, goes to the base class filter.
    return FormularioOrcamento::eventFilter(obj, ev);
}

// This form offers no table choice: the price is always the first one.
double TFormOrcamento::precoTabela(const ProdutoOrcamento &p, bool &usa) const
{
    // usa is always set, so the base class never falls back to another price.
    usa = true;
    return p.valores[0];
}

void TFormOrcamento::BitBtn4Click()
{
    if (!BitBtn4->isEnabled())
        return;
    // Disabled at once so the header is written only once. It is re-enabled only when the write is
    // refused, so the customer can be corrected and the write tried again.
    BitBtn4->setEnabled(false);
    // the date as read, its year whole
    const QString erro = GravaCabecalhoOrcamento(Logon->Conecta, m_numero, Edit5->text(), Campos::LeData(MaskEdit1),
                                                 Edit4->text());
    if (erro.isEmpty()) {
        // The discount is written only after the header is accepted, using percentual() from the
        // base class.
        GravaDescontoOrcamento(Logon->Conecta, m_numero, percentual());
        carregaItens();
        Edit1->setEnabled(true);
        DBGrid1->setEnabled(true);
    } else {
        // The quote can still get its customer.
        Mensagens::Erro(QStringLiteral("    Erro      "), QString(), this);
        BitBtn4->setEnabled(true);
    }
    Edit1->setFocus(Qt::OtherFocusReason);
}

void TFormOrcamento::Edit1Exit()
{
    if (Edit1->text().trimmed().isEmpty())
        return;
    // The normalized code is written back to both Edit1 and the search field, so opening the
    // search panel starts from the same text.
    const QString codigo = NormalizaCodigo(Edit1->text());
    Edit1->setText(codigo);
    Panel2Edit->setText(codigo);
    QString erro;
    const ProdutoOrcamento p = LeProdutoOrcamento(Logon->Conecta, codigo, &erro);
    if (!erro.isEmpty()) {
        produtoNaoLido(erro);
        return;
    }
    // For a found product the field shows the stored code, the price field shows the first price
    // and Label18 shows the name.
    if (p.achado) {
        Edit1->setText(p.codigo);
        Edit3->setText(TextoNumero(p.valores[0]));
        Label18->setText(p.nome);
        return;
    }
    // An unknown code is cleared and the product search opens instead.
    Edit1->clear();
    pesquisaProduto(true);
}

void TFormOrcamento::BitBtn9Click()
{
    Edit1->clear();
    pesquisaProduto(true);
}

void TFormOrcamento::BitBtn2Click()
{
    // Edit1 is re-enabled even when leEntrada refuses the quantity or price and returns early.
    Edit1->setEnabled(true);
    double preco = 0, quantidade = 0;
    if (!leEntrada(preco, quantidade))
        return;
    // A line only for a product that exists, under its own name.
    QString erro;
    const ProdutoOrcamento p = LeProdutoOrcamento(Logon->Conecta, NormalizaCodigo(Edit1->text()), &erro);
    if (!erro.isEmpty()) {
        produtoNaoLido(erro);
        return;
    }
    if (!p.achado) {
        avisaNaoLocalizado();
        return;
    }
    // Id 0 marks a line not yet stored. The price and quantity are the typed ones; only the code
    // and the name come from the product read.
    adicionaLinha({0, p.codigo, p.nome, quantidade, preco});
}

void TFormOrcamento::BitBtn1Click()
{
    // Cleared so that closing the search without a choice leaves an empty code for
    // LeClienteOrcamento.
    Sessao.CodRetorno.clear();
    Formularios::Executa(QStringLiteral("TFormBusca"), this);
    InstalaTeclas();
    QString nome, erro;
    if (LeClienteOrcamento(Logon->Conecta, Sessao.CodRetorno, nome, &erro)) {
        Label3->setText(nome);
        Edit5->setText(Sessao.CodRetorno.trimmed());
        mostraCodigoCliente();
    } else if (lido(erro, QStringLiteral("o cliente não foi lido"))) {
        Label3->clear();
        Edit5->clear();
    }
}

void TFormOrcamento::Edit5Exit()
{
    QString nome, erro;
    if (LeClienteOrcamento(Logon->Conecta, Edit5->text(), nome, &erro)) {
        Label3->setText(nome);
        mostraCodigoCliente();
    } else {
        lido(erro, QStringLiteral("o cliente não foi lido"));
    }
}

// The customer read: the code field shows the customer's code ("007" is customer 7).
void TFormOrcamento::mostraCodigoCliente()
{
    int c = 0;
    // Text that is not an integer stays as typed.
    if (LeInteiro(Edit5->text().trimmed(), c))
        Edit5->setText(QString::number(c));
}

void TFormOrcamento::Panel2Busca()
{
    const QString texto = Panel2Edit->text().trimmed();
    // The column list carries no SELECT and ends with a space, so both queries below can put their
    // own head in front and their WHERE after it.
    const QString campos = QStringLiteral("CODIGO, NOME, VALOR, VALOR1, VALOR2, LOCACAO, REFERENCIA, MARCA FROM PRODUTOS ");
    QList<QStringList> linhas;
    // The exact match first, else the first 50 holding the text; a read that failed
    // tells so and leaves the grid empty.
    const auto le = [&](const QString &sql) {
        Leitura c(Logon->Conecta, sql);
        // Each query has three placeholders, all bound to the same search text.
        for (int i = 0; i < 3; ++i)
            c.addBindValue(texto);
        // A failed read reports its error, with a generic text when the driver gave none.
        // Returning false stops the second query from running.
        if (!c.exec())
            return lido(c.erro().isEmpty() ? QStringLiteral("Erro no banco de dados") : c.erro(),
                        QStringLiteral("os produtos não foram lidos"));
        while (c.next())
            linhas << QStringList{c.value(0).toString(), c.value(1).toString(), QString(),
                                  FormataValor(QStringLiteral("0.00"), c.value(2).toDouble()),
                                  FormataValor(QStringLiteral("0.00"), c.value(3).toDouble()),
                                  FormataValor(QStringLiteral("0.00"), c.value(4).toDouble()), c.value(5).toString(),
                                  c.value(6).toString(), c.value(7).toString()};
        return true;
    };
    // The substring search runs only when the exact search succeeded and found nothing. POSITION(?
    // IN col) > 0 matches the text anywhere in the column.
    if (le(QStringLiteral("SELECT ") + campos + QStringLiteral("WHERE CODIGO = ? OR REFERENCIA = ? OR NOME = ?"))
        && linhas.isEmpty())
        le(QStringLiteral("SELECT FIRST 50 ") + campos
           + QStringLiteral("WHERE POSITION(? IN CODIGO) > 0 OR POSITION(? IN NOME) > 0 "
                            "OR POSITION(? IN REFERENCIA) > 0 ORDER BY NOME"));
    // The row count follows the result, so a search that found nothing or failed leaves the grid
    // empty.
    Panel2Grid->setRowCount(int(linhas.size()));
    for (int r = 0; r < linhas.size(); ++r)
        for (int c = 0; c < linhas[r].size(); ++c)
            Panel2Grid->setItem(r, c, new QTableWidgetItem(linhas[r][c]));
    if (!linhas.isEmpty())
        Panel2Grid->setCurrentCell(0, 0);
}

void TFormOrcamento::Panel2Escolhe()
{
    const int r = Panel2Grid->currentRow();
    // A row without a code item is treated like no choice at all.
    if (r >= 0 && Panel2Grid->item(r, 0)) {
        QString erro;
        const ProdutoOrcamento p = LeProdutoOrcamento(Logon->Conecta, Panel2Grid->item(r, 0)->text(), &erro);
        // A failed read is reported. When the product is not found, the fields keep their text.
        lido(erro, QStringLiteral("o produto não foi lido"));
        if (p.achado) {
            Edit1->setText(p.codigo);
            Edit3->setText(TextoNumero(p.valores[0]));
            Label18->setText(p.nome);
        }
    }
    // Whatever was chosen, the grid is emptied, the panel is hidden and the focus goes back to the
    // code.
    Panel2Grid->setRowCount(0);
    Panel2->hide();
    Edit1->setEnabled(true);
    Edit1->setFocus(Qt::OtherFocusReason);
}

void TFormOrcamento::BitBtn11Click()
{
    // The choice persists at file scope, so the hidden BitBtn6 later repeats it. Before any choice
    // the value is empty, which prints compact.
    formatoImpressao = QStringLiteral("1");
    imprime();
}

void TFormOrcamento::BitBtn7Click()
{
    formatoImpressao = QStringLiteral("2");
    // "2" is the only value that selects the full layout in imprime.
    imprime();
}

void TFormOrcamento::BitBtn6Click()
{
    imprime();
}

void TFormOrcamento::imprime()
{
    // A customer not read is not printed as the consumer.
    QString nome, erro;
    // The customer is re-read at print time. If the customer is simply not found, the print goes
    // out as consumer "1". If the read fails, nothing is printed.
    if (LeClienteOrcamento(Logon->Conecta, Edit5->text(), nome, &erro)) {
        Label3->setText(nome);
        mostraCodigoCliente();
    } else if (!lido(erro, QStringLiteral("o orçamento não foi impresso"))) {
        return;
    } else {
        Label3->setText(QStringLiteral("Consumidor"));
        Edit5->setText(QStringLiteral("1"));
    }
    CabecalhoOrcamento c;
    if (!cabecalhoParaImprimir(c))
        return;
    DadosImpressaoOrcamento d;
    if (!dadosImpressao(Label3->text(), c.paga, d))
        return;
    // The impzorvi buffer is reset and sized for both formats, though only the compact layout
    // fills it.
    impzorvi.Limpa();
    impzorvi.DefineTamanho(8);
    if (formatoImpressao == QLatin1String("2")) {
        TFormImpOrca rel(this);
        rel.Carrega(LinhasOrcamentoCompleto(d));
        rel.Preview();
    } else {
        for (const QString &l : LinhasOrcamentoCompacto(d))
            impzorvi.Adiciona(l);
        MostraVisao(impzorvi.Texto(), this);
    }
    // After either printout, code entry is enabled again and the entry fields are cleared for the
    // next line.
    InstalaTeclas();
    Edit1->setEnabled(true);
    limpaEntrada();
}

void TFormOrcamento::SpeedButton1Click()
{
    // The form is accepted in both cases; the warning only tells that the empty quote will not be
    // kept.
    if (DescartaOrcamentoVazio(Logon->Conecta, m_numero))
        Mensagens::Aviso(QStringLiteral("  Orçamento sem itens / não será gravado...  "), QString(), this);
    accept();
}
