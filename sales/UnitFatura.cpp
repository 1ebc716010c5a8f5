#include "sales/UnitFatura.h"

#include "core/BuscaDigitada.h"
#include "core/Conexao.h"
#include "core/Formularios.h"
#include "core/Leitura.h"
#include "core/Lido.h"
#include "core/Login.h"
#include "core/Sessao.h"
#include "core/UnitAcessos.h"
#include "core/UnitTabela.h"
#include "core/UnitVisao.h"
#include "platform/ArquivoGuardado.h"
#include "platform/Campos.h"
#include "platform/Configuracao.h"
#include "platform/Convencoes.h"
#include "platform/Formato.h"
#include "platform/Impressoras.h"
#include "platform/Mensagens.h"
#include "platform/Pastas.h"
#include "platform/Relogio.h"
#include "sales/BalancaVenda.h"
#include "sales/ListaVenda.h"
#include "sales/OrdemVenda.h"
#include "sales/SessaoCaixa.h"
#include "sales/UnitComGavImp.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

static const QString kCaixaFechado = QStringLiteral("|       Caixa Fechado...  Favor Abrir primeiro o Caixa.       |");
static const QString kUsuario = QStringLiteral("     Usuario não autorizado      ");
static const QString kAcesso = QStringLiteral("       Acesso não autorizado         ");

static QPushButton *botao(QWidget *pai, const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    return b;
}

static QLabel *rotulo(QWidget *pai, const char *nome, const QString &texto = QString())
{
    auto *l = new QLabel(texto, pai);
    l->setObjectName(QLatin1String(nome));
    return l;
}

namespace {

// A plain character typed into an editable field goes straight into its text, as the
// field's own key handling would put it, without that handling's walk through every
// standard shortcut it knows (undo, copy, word moves...): none of them is a plain
// character. A key's release reaches the field, which shows its cursor again from
// the start of a blink, unless the cursor was shown so less than a tenth of a second
// before: in a burst of keys (a barcode reader) only the first one lays the cursor out
// again; the release still goes on to the field's parents. Installed first on the
// field, so it sees the key after every other filter of the field (the decimal comma,
// the screen's own keys).
class TeclaDireta : public QObject {
public:
    explicit TeclaDireta(QLineEdit *campo) : QObject(campo), m_campo(campo) {}

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::FocusIn) {
            m_cursorMostrado.start();   // the field shows its cursor on entering
            return false;
        }
        if (e->type() == QEvent::KeyRelease)
            return soltaRepetida(static_cast<QKeyEvent *>(e));
        if (e->type() != QEvent::KeyPress && e->type() != QEvent::ShortcutOverride)
            return false;
        auto *k = static_cast<QKeyEvent *>(e);
        if (!semModificador(k))
            return false;
        if (e->type() == QEvent::ShortcutOverride && ehEnter(k)) {
            // The field never claims Enter: the window's shortcuts decide, as before.
            k->ignore();
            return true;
        }
        if (!simples(k) || m_campo->isReadOnly() || m_campo->echoMode() != QLineEdit::Normal || m_campo->completer()
            || m_campo->text().isRightToLeft())
            return false;
        if (e->type() == QEvent::ShortcutOverride) {
            k->accept();   // the field takes the character: no shortcut runs
            return true;
        }
        m_campo->insert(k->text());
        k->accept();
        return true;
    }

private:
    // A plain key's release, or Enter's, while the cursor is still shown from a moment
    // ago: the field's handling, which only shows the cursor again, is skipped.
    bool soltaRepetida(QKeyEvent *k)
    {
        if (!semModificador(k) || (!ehEnter(k) && !simples(k)))
            return false;
        if (m_cursorMostrado.isValid() && m_cursorMostrado.elapsed() < 100) {
            k->ignore();   // the parents see it as they would after the field
            return true;
        }
        m_cursorMostrado.start();
        return false;
    }

    // No modifier but Shift or the keypad's.
    static bool semModificador(const QKeyEvent *k)
    {
        const Qt::KeyboardModifiers m = k->modifiers();
        return m == Qt::NoModifier || m == Qt::ShiftModifier || m == Qt::KeypadModifier;
    }

    static bool ehEnter(const QKeyEvent *k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }

    // One printable ASCII character, on a key of its own.
    static bool simples(const QKeyEvent *k)
    {
        const QString t = k->text();
        if (t.size() != 1 || k->key() >= Qt::Key_Escape)
            return false;
        const char16_t c = t.at(0).unicode();
        return c >= 0x20 && c < 0x7f;
    }

    QLineEdit *m_campo;
    QElapsedTimer m_cursorMostrado;
};

// Keeps a widget over the whole of its parent, which has no layout of its own.
class CobreOPai : public QObject {
public:
    explicit CobreOPai(QWidget *w) : QObject(w), m_w(w) { w->parentWidget()->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Resize)
            m_w->setGeometry(m_w->parentWidget()->rect());
        return false;
    }

private:
    QWidget *m_w;
};

}

static QLineEdit *campo(QWidget *pai, const char *nome, bool maiusculas = false)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->installEventFilter(new TeclaDireta(e));
    if (maiusculas)
        Campos::Maiusculas(e);
    return e;
}

// A field's text set only when it changes: the same text put again would lay the
// field out anew and tell its watchers, to show what it already shows.
static void mudaTexto(QLineEdit *campo, const QString &texto)
{
    if (campo->text() != texto)
        campo->setText(texto);
}

static QStringList linhasDados(const QString &nome, bool *existe = nullptr)
{
    return Configuracao::LeLinhas(Pastas::ArquivoDados(nome), existe);
}

static QTableWidget *grade(QWidget *pai, const char *nome, const QStringList &colunas)
{
    auto *g = new QTableWidget(pai);
    g->setObjectName(QLatin1String(nome));
    g->setColumnCount(int(colunas.size()));
    g->setHorizontalHeaderLabels(colunas);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

TFormFatura::TFormFatura(QWidget *parent) : Formulario(parent)
{
    setObjectName(QStringLiteral("FormFatura"));
    setWindowTitle(QStringLiteral("Faturamento"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The counter's whole screen from the first showing; its size never follows the content.
    setWindowState(windowState() | Qt::WindowMaximized);
    // The screen's texts are plain Latin: laid out without shaping, so each key typed and
    // each field set costs a character-map lookup instead of a shaping pass.
    QFont semShaping = font();
    semShaping.setStyleStrategy(QFont::PreferNoShaping);
    setFont(semShaping);

    Label1 = rotulo(this, "Label1");
    Label9 = rotulo(this, "Label9");
    Label3 = rotulo(this, "Label3");
    Label4 = rotulo(this, "Label4");
    Image2 = rotulo(this, "Image2");
    Label18 = rotulo(this, "Label18");
    // The total has a frame of its own that the window's layout sizes: a new total is
    // painted in place instead of laying the whole window out again.
    auto *molduraTotal = new QWidget(this);
    molduraTotal->setObjectName(QStringLiteral("MolduraTotal"));
    Label2 = rotulo(molduraTotal, "Label2");
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont grande = Label2->font();
    grande.setPointSize(28);
    grande.setBold(true);
    Label2->setFont(grande);
    molduraTotal->setFixedHeight(Label2->sizeHint().height());
    new CobreOPai(Label2);

    Edit1 = campo(this, "Edit1", true);
    Edit1->setMaxLength(40);   // the name column the search list reads
    Edit1->setToolTip(QStringLiteral("Tecle 0 [Zero] para procurar produto ou o Codigo do produto"));
    Edit2 = campo(this, "Edit2");
    Edit2->setToolTip(QStringLiteral("Informe a quantidade vendida"));
    Edit3 = campo(this, "Edit3");
    Edit3->setToolTip(QStringLiteral("Informe o valor vendido"));
    Image8 = Campos::Busca(this, "Image8", QStringLiteral("..."));

    Memo6 = new ListaVenda(this);
    Memo6->setObjectName(QStringLiteral("Memo6"));
    // Fixed pitch from the first opening: the list's columns are made of blanks.
    // Plain Latin text in a fixed-pitch font needs no shaping: each new line of the list
    // is laid out from the font's character map alone.
    QFont fonteLista = Impressoras::Fonte(TTextoImpressao::NomeFonte, Memo6->font().pointSizeF());
    fonteLista.setStyleStrategy(QFont::PreferNoShaping);
    Memo6->setFont(fonteLista);
    Memo6->setFocusPolicy(Qt::NoFocus);

    RadioGroup1 = new QGroupBox(QStringLiteral("Tabelas"), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    Tabelas = new QButtonGroup(this);
    auto *lr = new QVBoxLayout(RadioGroup1);
    const QStringList tabelas{QStringLiteral("Varejo"), QStringLiteral("Atacado"), QStringLiteral("Promoção")};
    for (int i = 0; i < 3; ++i) {
        auto *r = new QRadioButton(tabelas[i], RadioGroup1);
        r->setFocusPolicy(Qt::NoFocus);
        Tabelas->addButton(r, i);
        lr->addWidget(r);
    }
    Tabelas->button(0)->setChecked(true);

    CheckBox2 = new QCheckBox(QStringLiteral("[F4] Conf. quant/valor"), this);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    CheckBox1 = new QCheckBox(QStringLiteral("[F9] Venda automatica"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox3 = new QCheckBox(QStringLiteral("[F7] Ativar balança"), this);
    CheckBox3->setObjectName(QStringLiteral("CheckBox3"));
    for (QCheckBox *c : {CheckBox1, CheckBox2, CheckBox3})
        c->setFocusPolicy(Qt::ClickFocus);

    BitBtn19 = botao(this, "BitBtn19", QStringLiteral("F5 Fechar Vendas"));
    BitBtn15 = botao(this, "BitBtn15", QStringLiteral("Excluir Item"));
    BitBtn14 = botao(this, "BitBtn14", QStringLiteral("F3 Clientes"));
    BitBtn13 = botao(this, "BitBtn13", QStringLiteral("F6 Produto"));
    BitBtn11 = botao(this, "BitBtn11", QStringLiteral("Consulta $"));
    BitBtn18 = botao(this, "BitBtn18", QStringLiteral("Orçamentos"));
    BitBtn16 = botao(this, "BitBtn16", QStringLiteral("Abrir Gaveta"));
    BitBtn9 = botao(this, "BitBtn9", QStringLiteral("Config Rede"));
    Image6 = botao(this, "Image6", QStringLiteral("Sair"));
    Image7 = botao(this, "Image7", QStringLiteral("?"));
    for (QPushButton *b : {BitBtn19, BitBtn15, BitBtn14, BitBtn13, BitBtn11, BitBtn18, BitBtn16, BitBtn9, Image6, Image7})
        b->setFocusPolicy(Qt::NoFocus);
    // The add-line command sits off the screen; it takes the focus after the price.
    BitBtn2 = botao(this, "BitBtn2", QStringLiteral("Adiciona"));
    BitBtn2->setFixedSize(1, 1);

    // Search list under the code field.
    DBGrid1 = grade(this, "DBGrid1", {QStringLiteral("NOME")});
    DBGrid1->hide();
    TimerBusca = new QTimer(this);
    TimerBusca->setSingleShot(true);
    TimerBusca->setInterval(120);

    // "Cancelar Item".
    Panel4 = new QFrame(this);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    Panel4->setFrameShape(QFrame::StyledPanel);
    Edit16 = campo(Panel4, "Edit16");
    Edit16->setToolTip(QStringLiteral("Informe a linha em que o produto se encontra na Tabela ao lado"));
    BitBtnSim = botao(Panel4, "BitBtnSim", QStringLiteral("&Sim"));
    BitBtnSim->setToolTip(QStringLiteral("Conforme a exclusão do item"));
    BitBtnNao = botao(Panel4, "BitBtnNao", QStringLiteral("&Não"));
    BitBtnNao->setToolTip(QStringLiteral("Não confirme a exclusão do Item"));
    auto *l4 = new QGridLayout(Panel4);
    l4->addWidget(new QLabel(QStringLiteral("Cancelar Item"), Panel4), 0, 0, 1, 2);
    l4->addWidget(new QLabel(QStringLiteral("Linha"), Panel4), 1, 0);
    l4->addWidget(Edit16, 1, 1);
    l4->addWidget(BitBtnSim, 2, 0);
    l4->addWidget(BitBtnNao, 2, 1);
    Panel4->hide();

    // "CONSULTA PREÇOS".
    Panel6 = new QFrame(this);
    Panel6->setObjectName(QStringLiteral("Panel6"));
    Panel6->setFrameShape(QFrame::StyledPanel);
    Edit7 = campo(Panel6, "Edit7", true);
    Edit7->setMaxLength(40);
    DBGrid2 = grade(Panel6, "DBGrid2", {QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("VALOR")});
    BitBtnFechaConsulta = botao(Panel6, "BitBtnFechaConsulta", QStringLiteral("Fechar"));
    auto *l6 = new QVBoxLayout(Panel6);
    l6->addWidget(new QLabel(QStringLiteral("CONSULTA PREÇOS"), Panel6));
    l6->addWidget(new QLabel(QStringLiteral("Nome ou Codigo do Produto"), Panel6));
    l6->addWidget(Edit7);
    l6->addWidget(DBGrid2);
    l6->addWidget(BitBtnFechaConsulta);
    Panel6->hide();

    PanelAjuda = new QFrame(this);
    PanelAjuda->setObjectName(QStringLiteral("PanelAjuda"));
    PanelAjuda->setFrameShape(QFrame::StyledPanel);
    BitBtnFechaAjuda = botao(PanelAjuda, "BitBtnFechaAjuda", QStringLiteral("Fechar"));
    auto *la = new QVBoxLayout(PanelAjuda);
    la->addWidget(new QLabel(QStringLiteral(
        "AJUDA // TELA DE VENDA\n\n"
        "Devolução: digite DEV# antes do codigo do produto; a devolução pede a senha Master da gerência.\n"
        "Venda em Conta Corrente: no fechamento a prazo escolha Conta Corrente com um cliente cadastrado.\n"
        "Impressora: escolha em //Configurações // Configuração do Cupom //.\n"
        "Leitor de codigo de barras (teclado ou USB): o codigo lido deve ser igual ao codigo do produto."),
        PanelAjuda));
    la->addWidget(BitBtnFechaAjuda);
    PanelAjuda->hide();

    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    criaMenu();

    // Layout: header, code entry, list and total, buttons.
    auto *g = new QGridLayout(this);
    g->setMenuBar(MainMenu1);
    auto *topo = new QHBoxLayout;
    topo->addWidget(Image2);
    auto *empresa = new QVBoxLayout;
    empresa->addWidget(Label1);
    empresa->addWidget(Label9);
    empresa->addWidget(Label3);
    empresa->addWidget(Label4);
    topo->addLayout(empresa, 1);
    topo->addWidget(Image7);
    topo->addWidget(Image6);
    g->addLayout(topo, 0, 0, 1, 3);
    auto *entrada = new QGridLayout;
    entrada->addWidget(new QLabel(QStringLiteral("Codigo"), this), 0, 0);
    entrada->addWidget(Edit1, 0, 1);
    entrada->addWidget(Image8, 0, 2);
    entrada->addWidget(DBGrid1, 1, 0, 1, 3);
    entrada->addWidget(Label18, 2, 0, 1, 3);
    entrada->addWidget(new QLabel(QStringLiteral("Quantidade"), this), 3, 0);
    entrada->addWidget(Edit2, 3, 1);
    entrada->addWidget(new QLabel(QStringLiteral("Valor"), this), 4, 0);
    entrada->addWidget(Edit3, 4, 1);
    entrada->addWidget(BitBtn2, 4, 2);
    entrada->addWidget(CheckBox2, 5, 0, 1, 3);
    entrada->addWidget(CheckBox1, 6, 0, 1, 3);
    entrada->addWidget(CheckBox3, 7, 0, 1, 3);
    entrada->addWidget(RadioGroup1, 8, 0, 1, 3);
    entrada->addWidget(Panel4, 9, 0, 1, 3);
    entrada->addWidget(Panel6, 10, 0, 1, 3);
    entrada->addWidget(PanelAjuda, 11, 0, 1, 3);
    entrada->setRowStretch(12, 1);
    // The column keeps one width whatever the product caption says or which panel shows,
    // so that the code field and the list never move sideways: as wide as its widest
    // part, the caption cut to it.
    Label18->setSizePolicy(QSizePolicy::Ignored, Label18->sizePolicy().verticalPolicy());
    auto *coluna = new QWidget(this);
    coluna->setObjectName(QStringLiteral("ColunaEntrada"));
    entrada->setContentsMargins(0, 0, 0, 0);
    coluna->setLayout(entrada);
    int largura = entrada->sizeHint().width();
    for (QWidget *w : std::initializer_list<QWidget *>{DBGrid1, RadioGroup1, Panel4, Panel6, PanelAjuda})
        largura = std::max(largura, w->sizeHint().width());
    coluna->setFixedWidth(largura);
    // Of one size whatever caption it shows: a new caption lays nothing out again.
    Label18->setFixedSize(largura, Label18->sizeHint().height());
    g->addWidget(coluna, 1, 0);
    auto *lista = new QVBoxLayout;
    lista->addWidget(Memo6, 1);
    lista->addWidget(molduraTotal);
    g->addLayout(lista, 1, 1, 1, 2);
    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {BitBtn19, BitBtn15, BitBtn14, BitBtn13, BitBtn11, BitBtn18, BitBtn16, BitBtn9})
        botoes->addWidget(b);
    g->addLayout(botoes, 2, 0, 1, 3);
    g->setColumnStretch(1, 1);
    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Edit3);
    setTabOrder(Edit3, BitBtn2);

    Convencoes::VirgulaDecimal(Edit2);
    Convencoes::VirgulaDecimal(Edit3);
    Convencoes::EnterAvanca(Edit16, BitBtnSim);
    Convencoes::EnterAvanca(Edit7, BitBtnFechaConsulta);
    Convencoes::AoSair(Edit1, [this] { Edit1Exit(); });
    Convencoes::AoSair(Edit2, [this] { Edit2Exit(); });
    // Entering the quantity field sets the scale box once the code field's exit has read the product.
    m_balanca = new BalancaVenda(this, CheckBox3, Edit1, Edit2);
    connect(qApp, &QApplication::focusChanged, Edit2, [this](QWidget *antes, QWidget *agora) {
        if (agora == Edit2 && antes && antes != Edit2 && antes->window() == this && Edit2->hasFocus() && !m_lendo)
            entraQuantidade();
    });
    Convencoes::AoSair(CheckBox1, [this] {
        gravaCBarra();
    });
    Convencoes::AoSair(CheckBox2, [this] {
        GuardaAcesso guarda;
        if (!senhaMaster()) {
            CheckBox2->setChecked(false);
            return;
        }
        gravaCBarra();
    });
    for (QWidget *w : {static_cast<QWidget *>(Edit1), static_cast<QWidget *>(Edit2), static_cast<QWidget *>(Edit3),
                       static_cast<QWidget *>(DBGrid1)})
        w->installEventFilter(this);

    connect(Edit1, &QLineEdit::textEdited, this, &TFormFatura::Edit1Change);
    connect(TimerBusca, &QTimer::timeout, this, &TFormFatura::buscaAgora);
    // The price query reads on a thread of its own: the latest text's rows are shown,
    // an older text's dropped; a failed read leaves the list as it was.
    m_consulta = new BuscaDigitada(Logon->Conecta, this);
    m_consulta->setObjectName(QStringLiteral("ConsultaPreco"));
    m_consulta->aoConcluir([this](const BuscaDigitada::Resultado &r) {
        if (!r.ok)
            return;
        DBGrid2->setRowCount(0);
        DBGrid2->setRowCount(int(r.linhas.size()));
        for (int n = 0; n < r.linhas.size(); ++n) {
            const QVariantList &l = r.linhas.at(n);
            DBGrid2->setItem(n, 0, new QTableWidgetItem(l.value(0).toString()));
            DBGrid2->setItem(n, 1, new QTableWidgetItem(l.value(1).toString()));
            DBGrid2->setItem(n, 2, new QTableWidgetItem(FormataValor(QStringLiteral("0.00"), l.value(2).toDouble())));
        }
    });
    connect(Edit7, &QLineEdit::textChanged, this, &TFormFatura::Edit7Change);
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, &TFormFatura::DBGrid1Escolhe);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormFatura::BitBtn2Click);
    connect(BitBtn19, &QPushButton::clicked, this, &TFormFatura::BitBtn19Click);
    connect(BitBtn15, &QPushButton::clicked, this, &TFormFatura::BitBtn15Click);
    connect(BitBtn14, &QPushButton::clicked, this, &TFormFatura::BitBtn14Click);
    connect(BitBtn13, &QPushButton::clicked, this, &TFormFatura::BitBtn13Click);
    connect(Image8, &QPushButton::clicked, this, &TFormFatura::BitBtn13Click);
    connect(BitBtn11, &QPushButton::clicked, this, &TFormFatura::BitBtn11Click);
    connect(BitBtn18, &QPushButton::clicked, this, &TFormFatura::BitBtn18Click);
    connect(BitBtn16, &QPushButton::clicked, this, &TFormFatura::BitBtn16Click);
    connect(BitBtn9, &QPushButton::clicked, this, &TFormFatura::BitBtn9Click);
    connect(Image6, &QPushButton::clicked, this, &TFormFatura::Image6Click);
    connect(Image7, &QPushButton::clicked, this, &TFormFatura::Image7Click);
    connect(BitBtnSim, &QPushButton::clicked, this, &TFormFatura::SimClick);
    connect(BitBtnNao, &QPushButton::clicked, this, &TFormFatura::NaoClick);
    connect(BitBtnFechaConsulta, &QPushButton::clicked, Panel6, &QWidget::hide);
    connect(BitBtnFechaAjuda, &QPushButton::clicked, PanelAjuda, &QWidget::hide);

    // Creating the screen.
    leCaixa();
    bool existe = false;
    QStringList l = linhasDados(QStringLiteral("bemanao.INI"), &existe);
    TelaVenda.Bemanao0 = l.value(0, QStringLiteral("COM1"));
    TelaVenda.Bemanao1 = l.value(1, QStringLiteral("1"));
    l = linhasDados(QStringLiteral("Gaveta.INI"), &existe);
    Sessao.PortaGaveta = existe ? l.value(0, QStringLiteral("COM1")) : QStringLiteral("COM1");
    Sessao.UsaGaveta = existe ? l.value(1, QStringLiteral("N")) : QStringLiteral("N");
    Label1->setText(Sessao.NomeEmpresa);
    Label9->setText(Sessao.CidadeEmpresa + QStringLiteral(" - ") + Sessao.EstadoEmpresa);
    CheckBox2->setChecked(linhasDados(QStringLiteral("CBarra.INI")).value(1) == QLatin1String("S"));
    CheckBox1->setToolTip(QStringLiteral("  Marcando venda automatica, apos inserir o codigo  \n"
                                         "  o computador efetuará automaticamente a venda, não \n"
                                         "  precisando teclar ENTER, reconhecendo o codigo digitado \n"
                                         "  ou capturado pelo leitor de codigo de barra"));
    m_telaIni = linhasDados(QStringLiteral("tela.INI")).value(0, QStringLiteral("S"));
    const ConfigCupom cupom = ConfigCupom::Le();
    if (cupom.existe && cupom.linha(3) != QLatin1String("V"))
        Formularios::Executa(QStringLiteral("TFormSetCup"), this);
    TelaVenda.ContadorVendas = LeInteiroOu(linhasDados(QStringLiteral("Contador.INI")).value(0), 1);

    InstalaTeclas([this](QKeyEvent *k) {
        switch (k->key()) {
        case Qt::Key_F3: BitBtn14Click(); break;
        case Qt::Key_F4: CheckBox2->setChecked(!CheckBox2->isChecked()); break;
        case Qt::Key_F5: BitBtn19Click(); break;
        case Qt::Key_F6: BitBtn13Click(); break;
        case Qt::Key_F7:
            CheckBox3->setChecked(!CheckBox3->isChecked());
            m_balancaPedida = CheckBox3->isChecked();
            break;
        case Qt::Key_F8: BitBtn15Click(); break;
        case Qt::Key_F9: CheckBox1->setChecked(!CheckBox1->isChecked()); break;
        case Qt::Key_F12: gavetaAutomatica(); break;
        default: break;
        }
        return false;
    });
    TelaVenda.LinhaPedido = 0;
    TelaVenda.OrcamentoFaturado = 0;

    Tabela->TabPedido.CreateDataSet();
    reabreCadastros();

    Label2->setText(TextoTotal(0));
    Edit1->clear();
    Edit3->clear();
    Edit2->setText(QStringLiteral("1"));
    m_vendedor = QStringLiteral("1");
    mostraCaixa();
    Memo6->setPlainText(CabecalhoLista().join(QLatin1Char('\n')));
    m_listaAdicao = true;
    m_linhasLista = Tabela->TabPedido.Active() && Tabela->TabPedido.RecordCount() == 0 ? 0 : -1;
    m_total = 0;
    Label18->setText(QStringLiteral("Digite Codigo,Referência ou nome ou (0)zero p/pesquisa"));
    const QString logo = Pastas::Mapeia(Pastas::Imagens() + QStringLiteral("/vendas.jpg"));
    if (QFile::exists(logo))
        Image2->setPixmap(QPixmap::fromImage(Configuracao::LeImagem(logo)).scaledToHeight(100));
    atualizaComandos();
    // The code field is entered as the operator would, so a closed register is told at once.
    QTimer::singleShot(50, Edit1, [this] {
        if (Edit1->hasFocus())
            Edit1->clearFocus();
        Edit1->setFocus(Qt::OtherFocusReason);
        m_focoInicial = true;
    });
}

TFormFatura::~TFormFatura()
{
    // The open sale's lines go with the screen; fresh data for whoever comes next. A
    // quote billed into it stays stored. The attachment stays, with its prepared
    // statements: the next opening is warm.
    Tabela->TabPedido.Close();
    TelaVenda.OrcamentoFaturado = 0;
    for (TDataSet *ds : {&Tabela->TabEmpresa, &Tabela->TabCliente, &Tabela->TabRecArq, &Tabela->TabRecFic,
                         &Tabela->TabEstFic, &Tabela->TabVendedor})
        ds->Close();
}

void TFormFatura::showEvent(QShowEvent *ev)
{
    if (!ev->spontaneous())
        QTimer::singleShot(0, this, [this] { m_balanca->Configura(false); });
    Edit3->setEnabled(TemAcesso(Sessao.Permissoes, 256) != QLatin1String("S"));
    Formulario::showEvent(ev);
}

// ---- State and list ----

void TFormFatura::leCaixa()
{
    TelaVenda.NumCaixa = LeEstadoCaixa(*Tabela).caixa;
    Tabela->TabContCaixa.Close();
    Tabela->TabContData.Close();
}

void TFormFatura::mostraCaixa()
{
    Label4->setText(QStringLiteral("[Cx N.") + FormataNumeroDireita(QStringLiteral("000000"), 7, TelaVenda.NumCaixa)
                    + QStringLiteral("]"));
    Label3->setText(Sessao.NomeOperador
                    + (TelaVenda.NumCaixa != 0 ? QStringLiteral("  -  CAIXA LIVRE!") : QStringLiteral("  -  CAIXA FECHADO!"))
                    + QStringLiteral("  [T:") + FormataNumeroDireita(QStringLiteral("000"), 3, Sessao.NumTerminal)
                    + QStringLiteral("]"));
}

void TFormFatura::reabreCadastros()
{
    if (!Tabela->TabEmpresa.Active())
        Tabela->TabEmpresa.Open();
    if (!Tabela->TabCliente.Active()) {
        Tabela->TabCliente.SetIndexFieldNames(QStringLiteral("CODIGO"));
        Tabela->TabCliente.Open();
    }
    TDataSet &vendedores = Tabela->TabVendedor;
    if (!vendedores.Active()) {
        vendedores.Open();
        m_vendedorLido.clear();
    }
    // The salesperson is located again only when it changed or someone moved the dataset.
    const int vendedor = LeInteiroOu(m_vendedor, 1);
    const bool noLugar = m_vendedorLido == m_vendedor
        && (m_vendedorAchado ? !vendedores.IsEmpty() && vendedores.FieldByName(QStringLiteral("CODIGO")).AsInteger() == vendedor
                             : true);
    if (noLugar)
        return;
    const Lido lido = vendedores.Localiza(QStringLiteral("CODIGO"), vendedor);
    if (lido == Lido::Falhou)
        return;   // located again at the next use
    m_vendedorAchado = lido == Lido::Achou;
    m_vendedorLido = m_vendedor;
}

void TFormFatura::reconstroiLista(ColunaQuantidade coluna)
{
    TDataSet &pedido = Tabela->TabPedido;
    Memo6->setPlainText(ListaPedido(pedido, coluna, Logon->Conecta, &m_total).join(QLatin1Char('\n')));
    Label2->setText(TextoTotal(m_total));
    m_listaAdicao = coluna == ColunaQuantidade::Adicao;
    m_linhasLista = pedido.Active() ? pedido.RecordCount() : 0;
}

// The total of the sale: the one of the list when the list still shows every line.
double TFormFatura::totalAtual()
{
    TDataSet &pedido = Tabela->TabPedido;
    if (m_linhasLista >= 0 && pedido.Active() && pedido.RecordCount() == m_linhasLista)
        return m_total;
    return TotalPedido(pedido, Logon->Conecta);
}

// After a line was added: the list takes the new line at its end, as a rebuild of the
// whole list would write it; anything else rebuilds it.
void TFormFatura::acrescentaLista(const ResultadoLinha &r, double totalAntes)
{
    TDataSet &pedido = Tabela->TabPedido;
    if (!m_listaAdicao || m_linhasLista < 0 || !pedido.Active() || pedido.RecordCount() != m_linhasLista + 1
        || EhLinhaOrdem(r.codigo)) {
        reconstroiLista(ColunaQuantidade::Adicao);
        return;
    }
    // The line as stored: numbered after the highest, it is the sale's last.
    LinhaPedido l;
    l.linha = r.linha;
    l.codigo = r.codigo;
    l.nome = r.nome;
    l.quantidade = r.quantidade;
    l.valor = r.valor;
    pedido.Next();   // past the end, as a walk through the lines leaves it
    for (const QString &t : LinhaLista(l, ColunaQuantidade::Adicao))
        Memo6->appendPlainText(t);
    m_total = totalAntes + l.quantidade * l.valor;
    Label2->setText(TextoTotal(m_total));
    ++m_linhasLista;
}

// The focus back in the code field, also once the window has taken it back after a dialog.
void TFormFatura::focaCodigo()
{
    Edit1->setFocus(Qt::OtherFocusReason);
    QTimer::singleShot(0, Edit1, [this] {
        if (!Edit1->hasFocus() && isActiveWindow()) {
            m_semAviso = true;
            voltaCodigo();   // the line entered just before goes on
        }
    });
}

void TFormFatura::entraCodigo(bool novaLinha)
{
    mudaTexto(Edit2, QStringLiteral("1"));
    if (!novaLinha)
        return;
    CheckBox3->setChecked(false);
    m_balancaPedida = false;
}

// The code field takes the focus back for the line being typed: a scale asked for
// with F7 stays asked for.
void TFormFatura::voltaCodigo()
{
    m_voltando = true;
    Edit1->setFocus(Qt::OtherFocusReason);
    m_voltando = false;
}

void TFormFatura::limpaCampos()
{
    Edit1->clear();
    Edit3->clear();
    mudaTexto(Edit2, QStringLiteral("1"));
    m_produto = ProdutoVenda();
}

// ---- Code field ----

bool TFormFatura::eventFilter(QObject *obj, QEvent *ev)
{
    if (obj == Edit1 && ev->type() == QEvent::FocusIn) {
        // Whatever brought the focus there (a panel hidden under it, a dialog closing),
        // a refused quantity never stays for the next code. Only a real entering starts
        // a new line, clearing the scale box: the focus coming back after the lookup or a
        // refused code keeps it; and only a real entering warns of a closed session.
        const bool entrada = Convencoes::Entrada(ev);
        entraCodigo(entrada && !m_voltando);
        if (entrada) {
            if (m_semAviso)
                m_semAviso = false;
            else if (TelaVenda.NumCaixa == 0)
                QTimer::singleShot(0, this, [this] {
                    if (Edit1->hasFocus() && TelaVenda.NumCaixa == 0)
                        Mensagens::Aviso(kCaixaFechado, QString(), this);
                });
        }
    }
    if (obj == Edit2 && ev->type() == QEvent::FocusIn && Edit2->property("selecionaAoVoltar").toBool()) {
        // Back from the lookup: once the window has settled, the quantity is selected.
        Edit2->setProperty("selecionaAoVoltar", false);
        QTimer::singleShot(0, Edit2, [this] {
            if (Edit2->hasFocus())
                Edit2->selectAll();
        });
    }
    if (obj == Edit2 && ev->type() == QEvent::FocusIn) {
        double v = 0;
        if (!LeValor(Edit3->text().trimmed(), v))
            Edit3->setText(QStringLiteral("0"));
    }
    if (ev->type() != QEvent::KeyPress)
        return Formulario::eventFilter(obj, ev);
    auto *k = static_cast<QKeyEvent *>(ev);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (obj == Edit1 && enter) {
        if (TelaVenda.NumCaixa != 0)
            Edit2->setFocus(Qt::TabFocusReason);
        else if (!Edit1->text().trimmed().isEmpty())
            Edit1Exit();           // refused at once, the focus stays
        return true;
    }
    if (obj == Edit2) {
        bool consumida = false;
        teclaQuantidade(k, consumida);
        if (consumida)
            return true;
    }
    if (obj == Edit3 && enter) {
        BitBtn2->setFocus(Qt::TabFocusReason);
        return true;
    }
    if (obj == DBGrid1 && enter) {
        DBGrid1Escolhe();
        return true;
    }
    return Formulario::eventFilter(obj, ev);
}

void TFormFatura::Edit1Change()
{
    if (Edit1->text().trimmed().isEmpty())
        return;
    TimerBusca->start();
}

// The search list: names beginning with the code field's text, first 100 by name.
void TFormFatura::buscaAgora()
{
    TimerBusca->stop();
    buscaTexto(Edit1->text().trimmed());
}

void TFormFatura::buscaTexto(const QString &t)
{
    if (t.isEmpty())
        return;
    bool ok = false;
    const QList<NomeProduto> lista = ProdutosPorNome(Logon->Conecta, t, &ok);
    if (!ok)
        return;
    DBGrid1->setRowCount(0);
    for (const NomeProduto &p : lista) {
        const int r = DBGrid1->rowCount();
        DBGrid1->insertRow(r);
        auto *it = new QTableWidgetItem(p.nome);
        it->setData(Qt::UserRole, p.codigo);
        DBGrid1->setItem(r, 0, it);
    }
    if (DBGrid1->rowCount() > 0)
        DBGrid1->setCurrentCell(0, 0);
    DBGrid1->show();
}

void TFormFatura::DBGrid1Escolhe()
{
    const QTableWidgetItem *it = DBGrid1->currentItem();
    const QString codigo = it ? it->data(Qt::UserRole).toString().trimmed() : QString();
    DBGrid1->hide();
    if (codigo.isEmpty()) {
        Edit1->setFocus(Qt::OtherFocusReason);
        return;
    }
    Edit1->setText(codigo);
    Edit1->setFocus(Qt::OtherFocusReason);
    Edit2->setFocus(Qt::TabFocusReason);
}

void TFormFatura::Edit1Exit()
{
    if (m_lendo)
        return;
    // A pending search is judged with the code: it runs only when the text names no
    // product, so the code is judged against the list of its own text.
    const bool buscaPendente = TimerBusca->isActive();
    const QString textoBusca = Edit1->text().trimmed();
    TimerBusca->stop();
    const bool focoNaGrade = DBGrid1->isVisible() && DBGrid1->hasFocus();
    if (focoNaGrade)
        return;

    // What the operator typed ("3*code" too) comes back to the field when a read fails.
    const QString digitado = Edit1->text();
    const CodigoLido lido = ClassificaCodigo(digitado, Edit2->text());
    if (lido.tipo == TipoCodigo::Busca) {
        Edit1->clear();
        Sessao.CodRetorno.clear();
        Formularios::Executa(QStringLiteral("TFormLcPro"), this);
        activateWindow();
        const QString cod = Sessao.CodRetorno.trimmed();
        voltaCodigo();
        if (!cod.isEmpty()) {
            m_produto = LeProdutoVenda(Logon->Conecta, cod, Tabelas->checkedId());
            if (!m_produto.erro.isEmpty()) {
                produtoNaoLido(m_produto.erro, cod);
                return;
            }
            if (m_produto.achado) {
                Edit1->setText(m_produto.codigo.trimmed());
                Edit3->setText(m_produto.temPreco ? FormataValor(QStringLiteral("0.00"), m_produto.preco) : QStringLiteral("0"));
                Label18->setText(m_produto.nome.left(30));
            }
        }
        return;
    }
    mudaTexto(Edit1, lido.codigo);
    mudaTexto(Edit2, lido.quantidade);
    if (lido.tipo == TipoCodigo::Vazio) {
        DBGrid1->hide();
        return;
    }
    if (TelaVenda.NumCaixa == 0) {
        DBGrid1->hide();
        Mensagens::Aviso(kCaixaFechado, QString(), this);
        m_semAviso = !Edit1->hasFocus();   // coming back to the field says nothing more
        voltaCodigo();
        // The field is entered again, also when it never lost the focus: the next key
        // starts a new code instead of adding to the refused one.
        entraCodigo(false);
        Edit1->selectAll();
        return;
    }
    DBGrid1->hide();
    bool temLogo = false;
    const QString logoVenda = ArquivoGuardado::Mapeia(QStringLiteral("c:\\Quintor\\Fkesa\\imagens\\venda.jpg"), &temLogo);
    if (lido.tipo != TipoCodigo::Devolucao && temLogo)
        mostraLogoVenda(logoVenda);

    if (lido.tipo == TipoCodigo::OrdemServico) {
        const OrdemLocalizada o = LocalizaOrdemServico(Logon->Conecta, lido.codigo);
        if (!o.erro.isEmpty()) {
            Mensagens::Erro(RecusaDoBanco(o.erro, QStringLiteral("a ordem de serviço não foi lida")), QString(), this);
            mudaTexto(Edit1, digitado);
            voltaCodigo();
            Edit1->selectAll();
            return;
        }
        if (!o.achada) {
            Mensagens::Aviso(QStringLiteral("Ordem de Servico nao localizado"), QString(), this);
            Edit1->clear();
            voltaCodigo();
            return;
        }
        // The line keeps the number its lines carry, whatever zeros were typed.
        Edit1->setText(o.codigoLinha);
        adicionaLinha();
        return;
    }
    if (lido.tipo == TipoCodigo::Devolucao) {
        GuardaAcesso guarda;
        if (!senhaMaster()) {
            // Refused, or the answer could not be checked: the code stays as typed for
            // Enter to ask again.
            Mensagens::Aviso(kUsuario, QString(), this);
            mudaTexto(Edit1, digitado);
            focaCodigo();
            return;
        }
    }
    const EntradaCodigo e = ResolveCodigo(Logon->Conecta, lido, Tabelas->checkedId(),
                                          lido.tipo == TipoCodigo::Balanca ? LayoutEtiqueta::Le() : LayoutEtiqueta());
    m_produto = e.produto;
    if (!e.produto.erro.isEmpty()) {
        produtoNaoLido(e.produto.erro, digitado);
        return;
    }
    switch (lido.tipo) {
    case TipoCodigo::Produto:
        if (!e.achado) {
            if (buscaPendente) {
                buscaTexto(textoBusca);
                DBGrid1->hide();
            }
            if (DBGrid1->rowCount() > 0) {
                DBGrid1->show();
                DBGrid1->setFocus(Qt::OtherFocusReason);
            } else {
                Mensagens::Aviso(QStringLiteral(" Produto nao Cadastrado  "), QString(), this);
                voltaCodigo();
            }
            return;
        }
        mudaTexto(Edit1, e.codigo);
        Label18->setText(e.legenda);
        Edit3->setText(e.preco);
        if (e.semPreco)
            Mensagens::Aviso(QStringLiteral(" Cadastro de produto faltando informar o valor   "), QString(), this);
        if (e.produto.balanca != QLatin1String("S") && CheckBox1->isChecked())
            adicionaLinha();
        break;
    case TipoCodigo::Devolucao:
        if (e.achado) {
            Label18->setText(e.legenda);
            Edit3->setText(e.preco);
        }
        break;
    case TipoCodigo::Balanca:
        Edit1->setText(e.codigo);
        if (!e.achado)
            break;
        Label18->setText(e.legenda);
        Edit3->setText(e.preco);
        Edit2->setText(e.quantidade);
        if (e.adicionaJa)
            adicionaLinha();
        else
            Edit3->setFocus(Qt::OtherFocusReason);
        break;
    case TipoCodigo::Kit:
        if (e.achado) {
            Edit2->setText(e.quantidade);
            Edit3->setText(e.preco);
            Label18->setText(e.legenda);
        }
        break;
    default:
        break;
    }
}

// A read that failed is no answer about the code: nothing of another product stays
// beside it, the operator is told the product was not read, and the code waits in its
// field as typed (its quantity before "*" too), selected, for Enter to read it again.
void TFormFatura::produtoNaoLido(const QString &erro, const QString &digitado)
{
    m_produto = ProdutoVenda();
    Label18->clear();
    Edit3->clear();
    Mensagens::Erro(RecusaDoBanco(erro, QStringLiteral("o produto não foi lido")), QString(), this);
    mudaTexto(Edit1, digitado);
    voltaCodigo();
    Edit1->selectAll();
}

// The picture of venda.jpg in place of the logo: decoded when first shown and again
// only when the file changed, not at every code.
void TFormFatura::mostraLogoVenda(const QString &arquivo)
{
    const QFileInfo info(arquivo);
    const QString versao = arquivo + QLatin1Char('\x1f') + QString::number(info.lastModified().toMSecsSinceEpoch())
                           + QLatin1Char('\x1f') + QString::number(info.size());
    if (versao == m_logoVenda)
        return;
    Image2->setPixmap(QPixmap::fromImage(Configuracao::LeImagem(arquivo)).scaledToHeight(100));
    m_logoVenda = versao;
}

// ---- Quantity and price ----

void TFormFatura::teclaQuantidade(QKeyEvent *k, bool &consumida)
{
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (Edit1->text().startsWith(QLatin1String("DEV#"))) {
        if (k->text().isEmpty() && !enter)
            return;                    // modifiers alone
        consumida = true;
        adicionaLinha();
        return;
    }
    if (!enter)
        return;
    consumida = true;
    const bool temCodigo = !Edit1->text().isEmpty();
    if (temCodigo && m_produto.achado && m_produto.balanca == QLatin1String("S")) {
        adicionaLinha();
        return;
    }
    if (Edit2->text().trimmed().toUpper() == QLatin1String("V")) {
        if (Edit3->isEnabled())
            Edit3->setFocus(Qt::TabFocusReason);
        else
            adicionaLinha();
        return;
    }
    if (CheckBox1->isChecked() || !temCodigo) {
        Edit1->setFocus(Qt::TabFocusReason);
        return;
    }
    if (CheckBox2->isChecked() && Edit3->isEnabled()) {
        Edit3->setFocus(Qt::TabFocusReason);
        return;
    }
    adicionaLinha();
}

void TFormFatura::arredondaCaixas()
{
    if (!m_produto.achado || Edit1->text().isEmpty() || m_produto.unidade.trimmed() != QLatin1String("CX")
        || m_produto.caixa == 0)
        return;
    double q = 0;
    if (!LeValor(Edit2->text().trimmed(), q))
        return;
    const ArredondaCaixa a = ArredondaParaCaixas(q, m_produto.caixa);
    if (!a.arredondou)
        return;
    Mensagens::Informa(MensagemCaixas(m_produto.caixa, q, a.caixas), QString(), this);
    Edit2->setText(FormataValor(QStringLiteral("0.##"), a.quantidade));
}

// Entering the quantity field: the scale box follows the product read from the code.
void TFormFatura::entraQuantidade()
{
    m_balanca->EntraQuantidade(m_produto.achado && m_produto.balanca == QLatin1String("S"), m_balancaPedida);
}

void TFormFatura::Edit2Exit()
{
    arredondaCaixas();
    if (Edit2->text() == QLatin1String("0"))
        return;
    double v = 0;
    if (!LeValor(Edit2->text().trimmed(), v))
        Edit2->setText(QStringLiteral("1"));
    if (!LeValor(Edit3->text().trimmed(), v))
        Edit3->setText(QStringLiteral("0"));
    m_balanca->SaiQuantidade();
}

// ---- Adding and deleting lines ----

void TFormFatura::BitBtn2Click()
{
    adicionaLinha();
}

void TFormFatura::adicionaLinha()
{
    if (Edit2->hasFocus())
        arredondaCaixas();
    const ConfigCupom cupom = ConfigCupom::Le();
    const double totalAntes = totalAtual();
    reabreCadastros();
    EntradaLinha e{Edit1->text(), Edit2->text(), Edit3->text(), Label18->text(), m_vendedor, &m_produto};
    const ResultadoLinha r = AdicionaLinha(Logon->Conecta, Tabela->TabPedido, e, cupom.existe ? cupom.VerificaEstoque : QString(),
                                           TelaVenda.LinhaPedido);
    switch (r.desfecho) {
    case DesfechoLinha::Nada:
        Edit1->setFocus(Qt::OtherFocusReason);
        return;
    case DesfechoLinha::ErroQuantidade:
        Mensagens::Aviso(QStringLiteral("   erro na quantiidade    "), QString(), this);
        Edit2->setFocus(Qt::OtherFocusReason);
        return;
    case DesfechoLinha::EstoqueInsuficiente:
        Edit1->clear();
        Mensagens::Aviso(QStringLiteral("| .....      Estoque insuficiente     ...... |"), QString(), this);
        limpaCampos();
        Edit1->setFocus(Qt::OtherFocusReason);
        return;
    case DesfechoLinha::SemValor:
        Mensagens::Aviso(QStringLiteral("              Obrigatorio \ninformar o valor da mercadoria"), QString(), this);
        Edit3->clear();
        Edit3->setFocus(Qt::OtherFocusReason);
        return;
    case DesfechoLinha::SemQuantidade:
        Mensagens::Aviso(QStringLiteral("              Obrigatorio \n    informar a quantidade      "), QString(), this);
        Edit2->clear();
        Edit2->setFocus(Qt::OtherFocusReason);
        return;
    case DesfechoLinha::Falha:
        Mensagens::Erro(QStringLiteral("  Erro no Preenchimento  "), QString(), this);
        return;
    case DesfechoLinha::NaoLido:
        // The fields stay for the same key to add the line once the server answers; with
        // "[F9] Venda automatica" that key is Enter in the code field, so the quantity
        // goes back before "*".
        Mensagens::Erro(RecusaDoBanco(r.erro, QStringLiteral("a linha não foi incluída")), QString(), this);
        if (CheckBox1->isChecked()) {
            const QString q = Edit2->text().trimmed();
            mudaTexto(Edit1, (q.isEmpty() || q == QLatin1String("1") ? QString() : q + QLatin1Char('*')) + Edit1->text());
            voltaCodigo();
            Edit1->selectAll();
        }
        return;
    case DesfechoLinha::Adicionada:
        break;
    }
    if (cupom.ImprimeItemAItem == QLatin1String("S"))
        imprimeItem(r, Label18->text(), totalAntes);
    acrescentaLista(r, totalAntes);
    limpaCampos();
    Edit1->setFocus(Qt::OtherFocusReason);
}

void TFormFatura::BitBtn15Click()
{
    {
        GuardaAcesso guarda;
        if (!senhaMaster()) {
            Mensagens::Aviso(QStringLiteral(" Não autorizado...  "), QString(), this);
            return;
        }
    }
    Panel4->show();
    for (QWidget *w : {static_cast<QWidget *>(Edit1), static_cast<QWidget *>(Edit2)})
        w->setEnabled(false);
    Edit16->clear();
    Edit16->setFocus(Qt::OtherFocusReason);
    Label2->setText(TextoTotal(TotalPedido(Tabela->TabPedido, Logon->Conecta)));
    Edit1->clear();
    Edit2->clear();
    Edit3->clear();
}

void TFormFatura::SimClick()
{
    const int numero = LeInteiroOu(Edit16->text().trimmed(), 0);
    for (QWidget *w : {static_cast<QWidget *>(Edit1), static_cast<QWidget *>(Edit2)})
        w->setEnabled(true);
    Panel4->hide();
    const ConfigCupom cupom = ConfigCupom::Le();
    for (const LinhaPedido &l : LinhasDoPedido(Tabela->TabPedido)) {
        if (l.linha != numero)
            continue;
        if (cupom.ImprimeItemAItem == QLatin1String("S"))
            imprimeCancelado(l);
        ExcluiLinha(Tabela->TabPedido, numero);
        break;
    }
    if (Tabela->TabPedido.IsEmpty())
        TelaVenda.OrcamentoFaturado = 0;   // an emptied sale no longer takes its quote
    reconstroiLista(ColunaQuantidade::Texto);
    limpaCampos();
    Edit1->setFocus(Qt::OtherFocusReason);
}

void TFormFatura::NaoClick()
{
    for (QWidget *w : {static_cast<QWidget *>(Edit1), static_cast<QWidget *>(Edit2)})
        w->setEnabled(true);
    Panel4->hide();
    Label2->setText(TextoTotal(TotalPedido(Tabela->TabPedido, Logon->Conecta)));
    limpaCampos();
    Edit1->setFocus(Qt::OtherFocusReason);
}

// ---- Item-by-item printing ----

void TFormFatura::imprimeItem(const ResultadoLinha &r, const QString &legenda, double totalAntes)
{
    const ConfigCupom cupom = ConfigCupom::Le();
    impzorvi.Limpa();
    impzorvi.DefineTamanho(cupom.Fonte());
    if (Centavos(totalAntes) == 0) {
        CabecalhoCupom c;
        c.empresa = EmpresaDaSessao();
        QString cliente;
        if (!Mensagens::PedeTexto(QStringLiteral("Nome ou CPF do Cliente"), QStringLiteral("Dados do Cliente"), cliente,
                                  false, this))
            cliente.clear();
        c.cliente = cliente;
        c.caixa = TelaVenda.NumCaixa;
        Leitura q(Logon->ConLocal, QStringLiteral("SELECT NUMERADOR FROM CONTDATA WHERE CAIXA = ?"));
        q.addBindValue(TelaVenda.NumCaixa);
        if (!q.exec())
            Mensagens::Erro(RecusaDoBanco(q.erro(), QStringLiteral("o cupom sai sem o número da venda")), QString(), this);
        else if (q.next())
            c.numerador = q.value(0).toInt();
        c.terminal = Sessao.NumTerminal;
        const QDateTime agora = Relogio::Agora();
        c.dataHora = TextoData(agora.date()) + QLatin1Char('-') + TextoHora(agora.time());
        for (const QString &s : TextoCabecalhoItem(c))
            impzorvi.Adiciona(s);
    }
    for (const QString &s : TextoItemAdicionado(legenda, r.codigo.startsWith(QLatin1String("DEV#")), qAbs(r.valor),
                                                r.quantidade))
        impzorvi.Adiciona(s);
    // A station of the maker's own setup prints added lines where its setup.INI says.
    bool existe = false;
    const QStringList setup = Configuracao::LeLinhas(Pastas::Mapeia(Pastas::Molvi() + QStringLiteral("setup.INI")), &existe);
    if (existe)
        envia(setup.value(9), setup.value(14).trimmed(), setup.value(8).trimmed());
    else
        envia(cupom.linha(9), cupom.PortaCupom, cupom.ModoImpressao);
}

void TFormFatura::imprimeCancelado(const LinhaPedido &l)
{
    const ConfigCupom cupom = ConfigCupom::Le();
    impzorvi.Limpa();
    impzorvi.DefineTamanho(cupom.Fonte());
    for (const QString &s : TextoItemCancelado(l))
        impzorvi.Adiciona(s);
    envia(cupom.linha(9), cupom.PortaCupom, cupom.ModoImpressao);
}

void TFormFatura::envia(const QString &destino, const QString &porta, const QString &modo)
{
    const QString m = (modo == QLatin1String("2")) ? modo : QStringLiteral("1");
    bool ok = false;
    const int codigo = destino.toInt(&ok);
    if (ok && destino == QString::number(codigo) && codigo >= 0 && codigo <= 12) {
        if (codigo == 0) {
            MostraVisao(impzorvi.Texto(), this);
        } else if (codigo <= 9) {
            const QString dispositivo = codigo <= 2 ? QStringLiteral("LPT%1").arg(codigo) : QStringLiteral("COM%1").arg(codigo - 2);
            if (AbrePorta(dispositivo)) {
                for (const QString &s : impzorvi.Linhas())
                    EscrevePorta(s);
            }
            FechaPorta();
        } else {
            // The current printer (the default one), the text as it stands: no control-character line.
            QString erro;
            if (!Impressoras::ImprimeTexto(QString(), impzorvi.Linhas(), impzorvi.Fonte(), QStringLiteral("100"), &erro))
                Mensagens::Erro(erro, QString(), this);
        }
        return;
    }
    EnviaImpressao(impzorvi, destino.trimmed(), porta, m, Variantes::ItemAItem, this);
}

// ---- Closing the sale ----

void TFormFatura::BitBtn19Click()
{
    reabreCadastros();
    if (!Tabela->TabProd.Active())
        Tabela->TabProd.Open();
    if (Sessao.OperadorMaster == QLatin1String("B")) {
        Mensagens::Aviso(QStringLiteral("|     Fechamento da venda - Não autorizado       |"), QString(), this);
        reconstroiLista(ColunaQuantidade::Texto);
        return;
    }
    JuntaLinhasIguais(Tabela->TabPedido);
    if (!Edit1->text().trimmed().isEmpty()) {
        Mensagens::Aviso(QStringLiteral("|       Concluir Venda Primeiro...       |"), QString(), this);
        Edit1->setFocus(Qt::OtherFocusReason);
    } else if (Tabela->TabPedido.IsEmpty()) {
        Mensagens::Aviso(QStringLiteral("         Não Houve Venda           "), QString(), this);
        Edit1->setFocus(Qt::OtherFocusReason);
    } else {
        if (!Tabela->TabEmpresa.Active())
            Tabela->TabEmpresa.Open();
        Formularios::Executa(QStringLiteral("TFormFecVen"), this,
                             {{QStringLiteral("total"), Centavos(TotalPedido(Tabela->TabPedido, Logon->Conecta))},
                              {QStringLiteral("vendedor"), m_vendedor}});
        activateWindow();
        // A sale left open goes on numbering after its highest line, so no number repeats.
        TelaVenda.LinhaPedido = MaiorLinha(Tabela->TabPedido);
        limpaCampos();
        for (QWidget *w : {static_cast<QWidget *>(Edit1), static_cast<QWidget *>(Edit2), static_cast<QWidget *>(Edit3)})
            w->setEnabled(true);
        Edit3->setEnabled(TemAcesso(Sessao.Permissoes, 256) != QLatin1String("S"));
        Edit1->setFocus(Qt::OtherFocusReason);
    }
    Edit2->setText(QStringLiteral("1"));
    InstalaTeclas();
    reconstroiLista(ColunaQuantidade::Texto);
    atualizaComandos();
}

// ---- Commands ----

QAction *TFormFatura::item(QMenu *menu, const QString &texto, const QString &classe, std::function<void()> acao)
{
    QAction *a = menu->addAction(texto);
    connect(a, &QAction::triggered, this, [acao] { acao(); });
    m_comandos.append({menu->title(), texto, classe, a, nullptr});
    return a;
}

void TFormFatura::criaMenu()
{
    QMenu *caixa = MainMenu1->addMenu(QStringLiteral("&1-Caixa"));
    item(caixa, QStringLiteral("&A-Abrir/Fechar Movimento do Caixa"), QStringLiteral("TFormAbrFec"), [this] { caixaMenu(); });
    item(caixa, QStringLiteral("&B-Despesas no Caixa"), QStringLiteral("TFormDesp"), [this] {
        abre(QStringLiteral("TFormDesp"));
        reabreCadastros();
    });
    item(caixa, QStringLiteral("&C-Imprmir Movimento do Caixa"), QStringLiteral("TFormFecha"), [this] { fechamentoMenu(); });
    item(caixa, QStringLiteral("&D-Ver Débito de Cliente"), QStringLiteral("TFormVerDebito"),
         [this] { abre(QStringLiteral("TFormVerDebito")); });
    item(caixa, QStringLiteral("&S-Sangria e Reforço de Caixa"), QStringLiteral("TFormSangria"), [this] { sangriaMenu(); });
    item(caixa, QStringLiteral("&G-Cadastro Produtos"), QStringLiteral("TFormProd"), [this] { produtosMenu(); });
    item(caixa, QStringLiteral("&H-Cadastro de Clientes"), QStringLiteral("TFormCliente"), [this] { clientesMenu(); });
    QMenu *orc = MainMenu1->addMenu(QStringLiteral("&2-Orçamento"));
    item(orc, QStringLiteral("&A-Fazer Orçamentos"), QStringLiteral("TFormOrcamento"), [this] { orcamentoMenu(); });
    item(orc, QStringLiteral("&B-Faturar/Consulta Orçamento"), QStringLiteral("TFormOrca"), [this] { faturaOrcamentoMenu(); });
    QMenu *cfg = MainMenu1->addMenu(QStringLiteral("4-Configurações"));
    item(cfg, QStringLiteral("&A-Configuração do Cupom"), QStringLiteral("TFormSetCup"), [this] {
        abre(QStringLiteral("TFormSetCup"));
        Edit1->setFocus(Qt::OtherFocusReason);
    });
    item(cfg, QStringLiteral("&B-Mensagem do Cupom"), QStringLiteral("TFormMenComanda"),
         [this] { abre(QStringLiteral("TFormMenComanda")); });
    item(cfg, QStringLiteral("&C-Configuração da Balança"), QStringLiteral("TFormConfBalanca"),
         [this] { abre(QStringLiteral("TFormConfBalanca")); });
    item(cfg, QStringLiteral("&D-Configuração da gaveta"), QStringLiteral("TFormGaveta"),
         [this] { abre(QStringLiteral("TFormGaveta")); });
    item(cfg, QStringLiteral("&E-Configura Etiqueta  Balança"), QStringLiteral("TFormSConfBal"),
         [this] { abre(QStringLiteral("TFormSConfBal")); });
    item(cfg, QStringLiteral("&X-Ajustar a Tela"), QString(), [this] { ajustaTelaMenu(); });
    QMenu *bal = MainMenu1->addMenu(QStringLiteral("&5-Balança"));
    item(bal, QStringLiteral("&A-Configura Balança"), QStringLiteral("TFormConBala"), [this] {
        abre(QStringLiteral("TFormConBala"));
        m_balanca->Configura(true);
    });
    QMenu *logo = MainMenu1->addMenu(QStringLiteral("&6-Logo Empresa"));
    item(logo, QStringLiteral("&6-Logo Empresa"), QStringLiteral("TFormImgProd"), [this] {
        abre(QStringLiteral("TFormImgProd"));
        const QString f = Pastas::Mapeia(Pastas::Imagens() + QStringLiteral("/vendas.jpg"));
        if (QFile::exists(f)) {
            Image2->setPixmap(QPixmap::fromImage(Configuracao::LeImagem(f)).scaledToHeight(100));
            m_logoVenda.clear();
        }
    });
    QMenu *re = MainMenu1->addMenu(QStringLiteral("&7-Re-Imp Cupom"));
    item(re, QStringLiteral("&A-Re-Imprimir Cupom"), QStringLiteral("TFormReCupom"),
         [this] { abre(QStringLiteral("TFormReCupom")); });

    const auto b = [this](QPushButton *p, const QString &classe) {
        m_comandos.append({QString(), p->text(), classe, nullptr, p});
    };
    b(BitBtn19, QString());
    b(BitBtn15, QString());
    b(BitBtn14, QStringLiteral("TFormCliente"));
    b(BitBtn13, QStringLiteral("TFormLcPro"));
    b(BitBtn11, QString());
    b(BitBtn18, QStringLiteral("TFormContped"));
    b(BitBtn16, QStringLiteral("TForm1"));
    b(BitBtn9, QString());
    b(Image6, QString());
    b(Image7, QString());
    b(Image8, QStringLiteral("TFormLcPro"));
}

// A command whose form is not in this build stays disabled.
void TFormFatura::atualizaComandos()
{
    for (const Comando &c : m_comandos) {
        const bool ligado = c.classe.isEmpty() || Formularios::Registrado(c.classe);
        if (c.acao)
            c.acao->setEnabled(ligado);
        if (c.botao)
            c.botao->setEnabled(ligado);
    }
}

void TFormFatura::abre(const QString &classe, const QVariantMap &valores)
{
    if (!Formularios::Registrado(classe))
        return;
    Formularios::Executa(classe, this, valores);
    activateWindow();
    InstalaTeclas();
    atualizaComandos();
}

// The re-authentication; the screen takes the keyboard back afterwards.
bool TFormFatura::senhaMaster(bool zeraPermissoes)
{
    const bool ok = PedeSenhaMaster(this, zeraPermissoes);
    activateWindow();
    return ok;
}

// The bit gates behind a re-authentication: the answer's rights decide, or the
// operator's own when the dialog is closed; the caller's guard puts them back.
bool TFormFatura::gateBit(int bit)
{
    senhaMaster();
    if (TemAcesso(Sessao.Permissoes, bit) != QLatin1String("S")) {
        Mensagens::Aviso(kUsuario, QString(), this);
        return false;
    }
    return true;
}

void TFormFatura::caixaMenu()
{
    {
        GuardaAcesso guarda;
        if (!gateBit(1))
            return;
        abre(QStringLiteral("TFormAbrFec"));
    }
    leCaixa();
    mostraCaixa();
    reabreCadastros();
}

void TFormFatura::fechamentoMenu()
{
    GuardaAcesso guarda;
    if (!gateBit(2))
        return;
    Tabela->TabEstFic.Close();
    Tabela->TabEstFic.Open();
    Tabela->TabRecArq.Close();
    Tabela->TabRecArq.Open();
    abre(QStringLiteral("TFormFecha"));
    reabreCadastros();
}

void TFormFatura::sangriaMenu()
{
    GuardaAcesso guarda;
    if (!gateBit(128))
        return;
    leCaixa();
    if (TelaVenda.NumCaixa == 0) {
        Mensagens::Aviso(QStringLiteral("     Caixa Fechado... abrir caixa primeiro      "), QString(), this);
        return;
    }
    abre(QStringLiteral("TFormSangria"));
}

void TFormFatura::produtosMenu()
{
    if (TemAcesso(Sessao.Permissoes, 8) != QLatin1String("S")) {
        Mensagens::Aviso(kUsuario, QString(), this);
        return;
    }
    abre(QStringLiteral("TFormProd"));
    reabreCadastros();
    if (!Tabela->TabEstFic.Active())
        Tabela->TabEstFic.Open();
}

void TFormFatura::clientesMenu()
{
    abre(QStringLiteral("TFormCliente"));
    reabreCadastros();
    if (!Tabela->TabEstFic.Active())
        Tabela->TabEstFic.Open();
}

void TFormFatura::BitBtn14Click()
{
    if (BitBtn14->isEnabled())
        clientesMenu();
}

void TFormFatura::orcamentoMenu()
{
    abre(QStringLiteral("TFormOrcamento"));
}

void TFormFatura::faturaOrcamentoMenu()
{
    abre(QStringLiteral("TFormOrca"));
    tomaVendedorOrcamento();
    reabreCadastros();
    reconstroiLista(ColunaQuantidade::Texto);
    limpaCampos();
    Edit1->setFocus(Qt::OtherFocusReason);
}

// A billed quote hands its salesperson over through the screen's state.
void TFormFatura::tomaVendedorOrcamento()
{
    if (!TelaVenda.VendedorOrcamento.isEmpty())
        m_vendedor = TelaVenda.VendedorOrcamento;
    TelaVenda.VendedorOrcamento.clear();
}

void TFormFatura::BitBtn18Click()
{
    Sessao.PagamentoOrcamento.clear();
    abre(QStringLiteral("TFormContped"));
    tomaVendedorOrcamento();
    reabreCadastros();
    reconstroiLista(ColunaQuantidade::Texto);
    limpaCampos();
    Edit1->setFocus(Qt::OtherFocusReason);
}

void TFormFatura::BitBtn13Click()
{
    if (!Formularios::Registrado(QStringLiteral("TFormLcPro")))
        return;
    Edit1->clear();
    Sessao.CodRetorno.clear();
    abre(QStringLiteral("TFormLcPro"));
    voltaCodigo();
    const QString cod = Sessao.CodRetorno.trimmed();
    if (cod.isEmpty())
        return;
    Edit1->setText(cod);
    // The code is read here, not on leaving the field: while the window is not active
    // again after the lookup, moving the focus on runs no exit handler.
    m_lendo = true;
    Edit2->setFocus(Qt::TabFocusReason);
    m_lendo = false;
    Edit1Exit();
    // The quantity field is entered with the product just read, also when the focus
    // lands there only once the window is active again.
    if (focusWidget() == Edit2)
        entraQuantidade();
    if (Edit2->hasFocus())
        Edit2->selectAll();
    else
        Edit2->setProperty("selecionaAoVoltar", true);
}

void TFormFatura::BitBtn11Click()
{
    Panel6->show();
    Edit7->setFocus(Qt::OtherFocusReason);
    Edit7Change();
    m_consulta->envia();   // the opening list without the pause
}

// Price query: codes holding the text, else names holding it; first 50 by name. The
// name is tried only when no code holds the text, in the same statement.
void TFormFatura::Edit7Change()
{
    const QString t = QLatin1Char('%') + Edit7->text().trimmed() + QLatin1Char('%');
    const QString padrao = QStringLiteral("CAST(? AS VARCHAR(%1))").arg(t.size());
    m_consulta->pede(QStringLiteral("SELECT FIRST 50 CODIGO, NOME, VALOR FROM PRODUTOS WHERE CODIGO LIKE %1 "
                                    "OR (NOT EXISTS (SELECT 1 FROM PRODUTOS WHERE CODIGO LIKE %1) AND NOME LIKE %1) "
                                    "ORDER BY NOME")
                         .arg(padrao),
                     {t, t, t});
}

void TFormFatura::BitBtn16Click()
{
    abre(QStringLiteral("TForm1"));
}

// The drawer opener in its automatic mode: it opens the drawer by itself and closes.
void TFormFatura::gavetaAutomatica()
{
    abre(QStringLiteral("TForm1"), {{QStringLiteral("automatico"), true}});
}

void TFormFatura::BitBtn9Click()
{
    GuardaAcesso guarda;
    if (!senhaMaster(true)) {
        Mensagens::Aviso(kUsuario, QString(), this);
        return;
    }
    const QString arquivo = Pastas::ArquivoPrograma(QStringLiteral("terminal.ini"));
    bool existe = false;
    const QStringList l = Configuracao::LeLinhas(arquivo, &existe);
    QString terminal = existe ? l.value(0) : Sessao.Terminal;
    QString resposta = terminal;
    if (Mensagens::PedeTexto(QStringLiteral("Terminal"), QStringLiteral("Entre com o numero desse terminal"), resposta,
                             false, this)) {
        int n = 0;
        if (LeInteiro(resposta.trimmed(), n))
            terminal = FormataValor(QStringLiteral("00"), n);
    }
    // The number takes effect only once terminal.ini holds it, so this run and the next
    // start record their sales under the same terminal.
    QString erro;
    if (!Configuracao::GravaLinhas(arquivo, {terminal}, &erro)) {
        Mensagens::Erro(erro, QString(), this);
        return;
    }
    Sessao.Terminal = terminal;
    Sessao.NumTerminal = LeInteiroOu(terminal, 0);
}

void TFormFatura::gravaCBarra()
{
    QString erro;
    if (!Configuracao::GravaLinhas(Pastas::ArquivoDados(QStringLiteral("CBarra.INI")),
                                   {CheckBox1->isChecked() ? QStringLiteral("S") : QStringLiteral("N"),
                                    CheckBox2->isChecked() ? QStringLiteral("S") : QStringLiteral("N")},
                                   &erro))
        Mensagens::Erro(erro, QString(), this);
}

void TFormFatura::ajustaTelaMenu()
{
    bool existe = false;
    const QStringList l = linhasDados(QStringLiteral("tela.INI"), &existe);
    const QString novo = (existe && l.value(0) != QLatin1String("S")) ? QStringLiteral("S") : QStringLiteral("N");
    QString erro;
    if (!Configuracao::GravaLinhas(Pastas::ArquivoDados(QStringLiteral("tela.INI")), {novo}, &erro)) {
        Mensagens::Erro(erro, QString(), this);
        return;
    }
    sai();
}

bool TFormFatura::sai()
{
    if (TemAcesso(Sessao.Permissoes, 1024) != QLatin1String("S")) {
        GuardaAcesso guarda;
        if (!senhaMaster()) {
            Mensagens::Aviso(kAcesso, QString(), this);
            return false;
        }
    }
    m_saindo = true;
    accept();
    return true;
}

void TFormFatura::Image6Click()
{
    sai();
}

void TFormFatura::Image7Click()
{
    PanelAjuda->show();
}
