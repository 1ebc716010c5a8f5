/*
 * Edits an existing quote in a dialog built on FormularioOrcamento: a picker made of a number
 * field and a grid of quotes covers the form until Button1Click reads the chosen quote's header,
 * fills the header, enables the entry fields and loads the quote's lines. m_numero stays 0 until
 * then, and BitBtn2Click adds nothing while it does. A code typed into Edit1 is resolved on Enter
 * (Edit1Enter) or on leaving the field (Edit1Exit), then added as a line by BitBtn2Click. F5 and
 * F7 print through imprime, which uses m_cliente and m_paga kept from the opened quote.
 */
#include "orders/UnitAltOrcamento.h"

#include "platform/Campos.h"
#include "core/ConfigCupom.h"
#include "core/Empresa.h"
#include "core/Formularios.h"
#include "core/Login.h"
#include "core/Sessao.h"
#include "orders/GradeOrcamentos.h"
#include "orders/ImpressaoOrcamento.h"
#include "orders/Orcamentos.h"
#include "orders/UnitImpOrca2.h"
#include "platform/Configuracao.h"
#include "platform/Convencoes.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"
#include "platform/Pastas.h"
#include "platform/Relogio.h"
#include "products/Produtos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// The print format of the form for the whole run: "2" full, anything else compact.
QString formatoImpressao = QStringLiteral("1");
}

// The order matters: ligaCampos connects BitBtn3, which montaTela creates, and preencheInicio
// fills ComboBox1 and the picker grid made by the earlier steps.
TFormAltOrcamento::TFormAltOrcamento(QWidget *parent) : FormularioOrcamento(parent)
{
    setObjectName(QStringLiteral("FormAltOrcamento"));
    setWindowTitle(QStringLiteral("..:  Orçamento  :.."));
    criaSeletor();
    criaCampos();
    montaTela();
    ligaCampos();
    preencheInicio();
    ligaTeclas();
}

// The quote picker shown over the form until a quote is opened.
void TFormAltOrcamento::criaSeletor()
{
    GroupBox1 = new QGroupBox(QStringLiteral("| Orçamentos...  |"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    Label20 = new QLabel(QStringLiteral("Infome o Numero do Orçamento ou selecione na tela abaixo"), GroupBox1);
    Edit6 = Campos::Campo(GroupBox1, "Edit6", 10);
    DBGrid2 = GradeOrcamentos::CriaOrcamentos(GroupBox1, "DBGrid2");
    Button1 = Campos::Botao(GroupBox1, "Button1", QStringLiteral("&A-Confirmar"));
    auto *pg = new QGridLayout(GroupBox1);
    pg->addWidget(Label20, 0, 0, 1, 3);
    pg->addWidget(new QLabel(QStringLiteral("Orçamento N."), GroupBox1), 1, 0);
    pg->addWidget(Edit6, 1, 1);
    pg->addWidget(Button1, 1, 2);
    pg->addWidget(DBGrid2, 2, 0, 1, 3);
}

// The fields in the order they take the focus; the header is shown, never typed.
void TFormAltOrcamento::criaCampos()
{
    criaCabecalho(true);
    Label4->setText(QStringLiteral("0000"));
    Edit8 = Campos::Campo(this, "Edit8");
    // Shows the payment form read with the quote (c.paga); it is never typed here.
    Edit8->setReadOnly(true);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    criaEntrada(20, QStringLiteral("Confirma"));
    BitBtn6 = Campos::Botao(this, "BitBtn6", QStringLiteral("[F5]Imprimir Compacto"));
    BitBtn7 = Campos::Botao(this, "BitBtn7", QStringLiteral("[F7]Imprimir Completo"));
    BitBtn8 = Campos::Botao(this, "BitBtn8", QStringLiteral("[F8]Retornar"));
}

void TFormAltOrcamento::montaTela()
{
    auto *v = new QVBoxLayout(this);
    v->addWidget(GroupBox1);
    auto *g = new QGridLayout;
    int r = 0;
    g->addWidget(new QLabel(QStringLiteral("Orçamento N."), this), r, 0);
    g->addWidget(Label4, r++, 1);
    g->addWidget(new QLabel(QStringLiteral("Cliente"), this), r, 0);
    g->addWidget(Edit5, r, 1);
    g->addWidget(Label3, r++, 2, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Data"), this), r, 0);
    g->addWidget(MaskEdit1, r, 1);
    g->addWidget(new QLabel(QStringLiteral("Vendedor"), this), r, 2);
    g->addWidget(Edit4, r++, 3);
    g->addWidget(new QLabel(QStringLiteral("Forma pagamento"), this), r, 0);
    g->addWidget(Edit8, r, 1);
    g->addWidget(new QLabel(QStringLiteral("Usar Tabela"), this), r, 2);
    g->addWidget(ComboBox1, r++, 3);
    // r is 4 here, after the four header rows, so the entry rows start below the payment row.
    montaEntrada(g, r, 5);
    v->addLayout(g);
    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {BitBtn5, BitBtn6, BitBtn7, BitBtn8})
        botoes->addWidget(b);
    v->addLayout(botoes);
    resize(760, 640);

    // Out of sight, reached with Tab only.
    BitBtn3 = Campos::Botao(this, "BitBtn3", QStringLiteral("[F6] Pesq/Nome"));
    // BitBtn3 is in no layout, so this geometry holds and keeps it outside the window's visible
    // area.
    BitBtn3->setGeometry(-400, -400, 150, 24);
}

void TFormAltOrcamento::ligaCampos()
{
    connect(Button1, &QPushButton::clicked, this, &TFormAltOrcamento::Button1Click);
    connect(BitBtn6, &QPushButton::clicked, this, &TFormAltOrcamento::BitBtn6Click);
    connect(BitBtn7, &QPushButton::clicked, this, &TFormAltOrcamento::BitBtn7Click);
    connect(BitBtn8, &QPushButton::clicked, this, &TFormAltOrcamento::BitBtn8Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFormAltOrcamento::BitBtn3Click);
    // Writes the row's ID into Edit6 so that Button1Click takes the typed-number path, the same as
    // typing it.
    connect(DBGrid2, &QTableWidget::cellDoubleClicked, this, [this] {
        Edit6->setText(QString::number(GradeOrcamentos::IdAtual(DBGrid2)));
        Button1Click();
    });
    Campos::AoEnter(Edit6, [this] { Button1Click(); });
    // Enter in the quantity field: with no code typed the focus goes back to the code, otherwise
    // the line is added.
    Campos::AoEnter(Edit2, [this] {
        if (Edit1->text().trimmed().isEmpty())
            Edit1->setFocus(Qt::TabFocusReason);
        else
            BitBtn2Click();
    });
    // Leaving the code field resolves it in Edit1Exit; the filters route Enter in Edit1 and
    // choosing keys in the grid through eventFilter.
    Convencoes::AoSair(Edit1, [this] { Edit1Exit(); });
    Edit1->installEventFilter(this);
    DBGrid2->installEventFilter(this);
}

void TFormAltOrcamento::preencheInicio()
{
    const QStringList titulos = TitulosTabelaGravados(Logon->Conecta);
    // Each item starts with its table letter and a space, which precoTabela reads back; a title
    // missing from the list leaves the item as the letter alone, e.g. "C ".
    ComboBox1->addItems({QStringLiteral("A ") + titulos.value(0), QStringLiteral("B ") + titulos.value(1),
                         QStringLiteral("C ") + titulos.value(2)});
    ComboBox1->setCurrentIndex(0);
    Edit6->clear();
    bool existe = false;
    // A first line of "S" (spaces trimmed) ticks CheckBox1 and any other first line unticks it;
    // with no file the checkbox keeps its state.
    const QStringList visuorca = Configuracao::LeLinhas(Pastas::ArquivoDados(QStringLiteral("visuorca.INI")), &existe);
    if (existe)
        CheckBox1->setChecked(visuorca.value(0).trimmed() == QLatin1String("S"));
    for (QWidget *w : {static_cast<QWidget *>(Edit1), static_cast<QWidget *>(Edit2), static_cast<QWidget *>(Edit3),
                       static_cast<QWidget *>(DBGrid1)})
        w->setEnabled(false);
    Edit7->setText(QStringLiteral("0"));
    QString erro;
    const QList<CabecalhoOrcamento> lista = ListaOrcamentos(Logon->Conecta, true, &erro);
    if (lido(erro, QStringLiteral("os orçamentos não foram lidos")))
        GradeOrcamentos::MostraOrcamentos(DBGrid2, lista);
}

void TFormAltOrcamento::ligaTeclas()
{
    // F5, F7 and F8 run the slots of the buttons captioned with those keys, and F3 runs
    // BitBtn5Click; the handler returns false for every key, those four included.
    InstalaTeclas([this](QKeyEvent *k) {
        switch (k->key()) {
        case Qt::Key_F3: BitBtn5Click(); break;
        case Qt::Key_F5: BitBtn6Click(); break;
        case Qt::Key_F7: BitBtn7Click(); break;
        case Qt::Key_F8: BitBtn8Click(); break;
        default: break;
        }
        return false;
    });
}

bool TFormAltOrcamento::eventFilter(QObject *obj, QEvent *ev)
{
    if (ev->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(ev);
        // Edit1Enter returns true on every path, so Enter in the code field never reaches Edit1
        // itself.
        if (obj == Edit1 && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter))
            return Edit1Enter();
        // A choosing key on the grid opens the current row as a double-click does, and the key is
        // consumed.
        if (obj == DBGrid2 && EscolheComTecla(k)) {
            Edit6->setText(QString::number(GradeOrcamentos::IdAtual(DBGrid2)));
            Button1Click();
            return true;
        }
    }
    return FormularioOrcamento::eventFilter(obj, ev);
}

void TFormAltOrcamento::Button1Click()
{
    // A typed number wins over the grid's current row: "12" moves the grid to quote 12 and opens
    // it, while non-numeric text or a number the grid does not list gives the warning.
    const QString typed = Edit6->text().trimmed();
    int numero = GradeOrcamentos::IdAtual(DBGrid2);
    if (!typed.isEmpty()) {
        int n = 0;
        // A number no listed quote has is refused; the picker stays.
        if (!LeInteiro(typed, n) || !GradeOrcamentos::VaiPara(DBGrid2, n)) {
            Mensagens::Aviso(QStringLiteral("  Pedido não Localizado...   "), QString(), this);
            Edit6->setFocus(Qt::OtherFocusReason);
            return;
        }
        numero = n;
    }
    QString erro;
    // A number of 0 skips the read and leaves the header default-built.
    const CabecalhoOrcamento c = numero != 0 ? LeCabecalhoOrcamento(Logon->Conecta, numero, &erro) : CabecalhoOrcamento{};
    // Not read: the picker stays, for the quote to be opened again.
    if (!lido(erro, QStringLiteral("o orçamento não foi lido"))) {
        Edit6->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A quote that does not exist closes the whole form through reject, not just the picker.
    if (!c.existe) {
        reject();
        return;
    }
    for (QWidget *w : {static_cast<QWidget *>(Edit1), static_cast<QWidget *>(Edit2), static_cast<QWidget *>(Edit3),
                       static_cast<QWidget *>(DBGrid1)})
        w->setEnabled(true);
    GroupBox1->hide();
    // From here on BitBtn2Click accepts lines; m_cliente and m_paga below are what imprime prints.
    m_numero = c.id;
    Edit7->setText(QString::number(PercentualOrcamento(c)));
    Label4->setText(QString::number(c.id));
    Edit5->setText(c.codCliente.toString());
    m_cliente = c.cliente.isEmpty() ? QStringLiteral("Consumidor") : c.cliente;
    Label3->setText(m_cliente);
    Edit4->setText(QString::number(c.vendedor));
    m_paga = c.paga;
    Edit8->setText(c.paga);
    Campos::MostraData(MaskEdit1, c.data);
    carregaItens();
    limpaEntrada();
}

// Gives the price of the table whose letter begins the ComboBox1 item: "B ..." gives p.valores[1];
// an item starting with any other letter sets usa to false and gives 0.
double TFormAltOrcamento::precoTabela(const ProdutoOrcamento &p, bool &usa) const
{
    const QString letra = ComboBox1->currentText().left(1);
    usa = true;
    if (letra == QLatin1String("A"))
        return p.valores[0];
    if (letra == QLatin1String("B"))
        return p.valores[1];
    if (letra == QLatin1String("C"))
        return p.valores[2];
    usa = false;
    return 0;
}

// A kit by its whole code after "/"; found: quantity 1, its price and name.
bool TFormAltOrcamento::kit()
{
    QString erro;
    // For "/15" the kit code read is "15"; a read error is reported and, like a kit not found,
    // returns false with the fields unchanged.
    const KitOrcamento k = LeKitOrcamento(Logon->Conecta, Edit1->text().trimmed().mid(1), &erro);
    if (!erro.isEmpty()) {
        produtoNaoLido(erro, QStringLiteral("o kit não foi lido"));
        return false;
    }
    if (!k.achado)
        return false;
    Edit2->setText(QStringLiteral("1"));
    Edit3->setText(FormataValor(QStringLiteral("0.00"), k.valor));
    Label18->setText(k.nome.left(30));
    return true;
}

// Enter in the code field; true swallows the key.
bool TFormAltOrcamento::Edit1Enter()
{
    const QString texto = Edit1->text().trimmed();
    Edit1->setText(texto);
    // "0" opens the product search instead of a lookup.
    if (texto == QLatin1String("0")) {
        pesquisaProduto(false);
        return true;
    }
    if (texto.startsWith(QLatin1Char('/'))) {
        // A kit moves on to the quantity only when found; a kit not found keeps the focus on the
        // code without a message.
        if (kit())
            Edit2->setFocus(Qt::TabFocusReason);
        return true;
    }
    QString erro;
    const ProdutoOrcamento p = LeProdutoOrcamento(Logon->Conecta, NormalizaCodigo(texto), &erro);
    if (!erro.isEmpty()) {
        produtoNaoLido(erro);
        return true;
    }
    // An empty code is never shown as found: it ends in the not-found warning even after the read.
    if (p.achado && !texto.isEmpty()) {
        mostraProduto(p, false, false);
        Edit2->setFocus(Qt::TabFocusReason);
    } else {
        avisaNaoLocalizado();
    }
    return true;
}

// Leaving the code field does nothing for an empty code, looks up a kit silently for "/...", opens
// the search for "0", and otherwise looks up a label or a product; unlike Enter, it never moves
// the focus.
void TFormAltOrcamento::Edit1Exit()
{
    const QString texto = Edit1->text().trimmed();
    Edit1->setText(texto);
    if (texto.isEmpty())
        return;
    if (texto.startsWith(QLatin1Char('/'))) {
        kit();
        return;
    }
    if (texto == QLatin1String("0")) {
        pesquisaProduto(true);
        return;
    }
    QString codigo;
    double quantidade = 0;
    // A label carries a code and a quantity: its product is shown, Edit1 gets the code alone, the
    // quantity is written with three decimals (1.5 as "1.500") and the line is added at once
    // through BitBtn2Click.
    if (LeEtiquetaOrcamento(texto, codigo, quantidade)) {
        QString erro;
        const ProdutoOrcamento p = LeProdutoOrcamento(Logon->Conecta, codigo, &erro);
        if (!erro.isEmpty())
            produtoNaoLido(erro);
        if (!p.achado)
            return;
        mostraProduto(p, true, true);
        Edit1->setText(codigo);
        Edit2->setText(FormataNumeroDireita(QStringLiteral("#0.000"), 8, quantidade));
        BitBtn2Click();
        return;
    }
    QString erro;
    const ProdutoOrcamento p = LeProdutoOrcamento(Logon->Conecta, NormalizaCodigo(texto), &erro);
    if (!erro.isEmpty()) {
        produtoNaoLido(erro);
    } else if (p.achado) {
        mostraProduto(p, true, true);
    } else {
        avisaNaoLocalizado();
    }
}

// Needs an opened quote and a valid price and quantity from leEntrada; the code is read again so
// that the line carries the stored name and, for a product, the stored code rather than the typed
// text.
void TFormAltOrcamento::BitBtn2Click()
{
    if (m_numero == 0)
        return;
    double preco = 0, quantidade = 0;
    if (!leEntrada(preco, quantidade))
        return;
    // A line only for a kit or a product that exists, under its own name.
    const QString codigo = Edit1->text().trimmed();
    ItemOrcamento item{0, codigo, QString(), quantidade, preco};
    bool achou = false;
    QString erro;
    const bool ehKit = codigo.startsWith(QLatin1Char('/'));
    if (ehKit) {
        const KitOrcamento k = LeKitOrcamento(Logon->Conecta, codigo.mid(1), &erro);
        achou = k.achado;
        item.nome = k.nome;
    } else {
        const ProdutoOrcamento p = LeProdutoOrcamento(Logon->Conecta, NormalizaCodigo(codigo), &erro);
        achou = p.achado;
        item.codigo = p.codigo;
        item.nome = p.nome;
    }
    if (!erro.isEmpty()) {
        produtoNaoLido(erro, ehKit ? QStringLiteral("o kit não foi lido") : QStringLiteral("o produto não foi lido"));
        return;
    }
    if (!achou) {
        avisaNaoLocalizado();
        return;
    }
    adicionaLinha(item);
}

void TFormAltOrcamento::BitBtn3Click()
{
    // Cleared first so that a value left from before is not read as this search's result.
    Sessao.CodRetorno.clear();
    Formularios::Executa(QStringLiteral("TFormBusca"), this);
    InstalaTeclas();
    QString nome, erro;
    // Not read: the customer shown stays.
    if (!LeClienteOrcamento(Logon->Conecta, Sessao.CodRetorno, nome, &erro)
        && !lido(erro, QStringLiteral("o cliente não foi lido")))
        return;
    Edit5->setText(Sessao.CodRetorno.trimmed());
    Label3->setText(nome);
}

void TFormAltOrcamento::BitBtn6Click()
{
    imprime();
}

void TFormAltOrcamento::BitBtn7Click()
{
    // The full format lasts for this printout only: imprime sets it back to "1" when it runs to
    // its end.
    formatoImpressao = QStringLiteral("2");
    imprime();
}

void TFormAltOrcamento::imprime()
{
    const ConfigCupom cfg = ConfigCupom::Le();
    CabecalhoOrcamento c;
    // When the header or the print data cannot be obtained, nothing is printed, and the counter
    // and the fields stay as they are.
    if (!cabecalhoParaImprimir(c))
        return;
    DadosImpressaoOrcamento d;
    if (!dadosImpressao(m_cliente, m_paga, d))
        return;
    d.alteracao = true;
    impzorvi.Limpa();
    if (formatoImpressao == QLatin1String("2")) {
        // The full format goes to a preview in TFormImpOrca2; the compact one goes as text lines
        // through DespachaImpressao.
        TFormImpOrca2 rel(this);
        rel.Carrega(LinhasOrcamentoCompleto(d));
        rel.Preview();
    } else {
        impzorvi.DefineTamanho(cfg.Fonte());
        for (const QString &l : LinhasOrcamentoCompacto(d))
            impzorvi.Adiciona(l);
        // A printer that cannot be opened ends the printout there, fields as they are;
        // a job the printer refused is a printout that failed, and the fields reset.
        const ResultadoImpressao r = DespachaImpressao(impzorvi, cfg.DestinoCupom.trimmed(), cfg.PortaCupom,
                                                       cfg.ModoImpressao, Variantes::OrcamentoCompacto, this);
        if (r == ResultadoImpressao::SemImpressora) {
            InstalaTeclas();
            return;
        }
        if (r == ResultadoImpressao::Falhou)
            Mensagens::Erro(TextoErroRelatorio(), QString(), this);
    }
    InstalaTeclas();
    // Every printout that gets this far counts once, the preview and a failed compact job
    // included.
    ++TelaVenda.ContadorVendas;
    formatoImpressao = QStringLiteral("1");
    limpaEntrada();
}

void TFormAltOrcamento::BitBtn8Click()
{
    accept();
}
