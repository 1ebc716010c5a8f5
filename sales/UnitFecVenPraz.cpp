/*
 * Closes the open sale of the sale screen as a credit sale. The constructor builds the screen and
 * reads the payment methods (zeroing their FORMAPAGA totals), the settings files, the first
 * customer and the till's document number. Anything that failed to read is kept in
 * m_falhaAbertura, shown once the form is visible, and read again through aberturaLida before the
 * lists are used. The operator picks the sale type, the customer, the discount and the down
 * payment, then computes an installment plan into m_parcelas (and, when the plan asks for cheques,
 * m_cheques) and edits rows through the grids. BitBtn6Click checks the customer and the totals and
 * records the sale. If only the cheques fail, m_vendaGravada makes the next confirmation record
 * just the cheques; after that comes the receipt and termina.
 */
#include "sales/UnitFecVenPraz.h"
#include "platform/Campos.h"

#include "core/Conexao.h"
#include "core/DebitoCliente.h"
#include "core/Formularios.h"
#include "core/Leitura.h"
#include "core/Login.h"
#include "core/Sessao.h"
#include "core/UnitAcessos.h"
#include "core/UnitBiblioteca.h"
#include "core/UnitTabela.h"
#include "core/UnitVisao.h"
#include "platform/Configuracao.h"
#include "platform/Convencoes.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"
#include "platform/Pastas.h"
#include "platform/Relogio.h"
#include "sales/CupomPrazo.h"
#include "sales/UnitImpCarne2.h"
#include "sales/UnitImpProm2.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

// Messages from the customer checks and the confirmation; the padding and bars are part of the
// text shown.
static const QString kDebito = QStringLiteral("   Cliente em debito    ");
static const QString kBloqueado = QStringLiteral("|      Cliente Bloqueado no sistema...        |");
static const QString kNaoLocalizado = QStringLiteral("|      Cliente não Localizado...        |");
static const QString kNaoAutorizado = QStringLiteral("     Usuario não autorizado  ");
static const QString kNaoFecha = QStringLiteral("|       Valores não Fecha...       |");
static const QString kChequesPendentes =
    QStringLiteral("A venda foi gravada, mas os cheques nao. Confirme de novo para gravar os cheques.");

namespace {

// Builds a line edit owned by pai, so it is deleted with its parent, and sets the given object
// name on it.
QLineEdit *campo(QWidget *pai, const char *nome, const QString &texto = {})
{
    auto *e = new QLineEdit(texto, pai);
    e->setObjectName(QLatin1String(nome));
    return e;
}

// Field passed through Campos::Maiusculas; the cheque panel uses it for bank, account, number,
// value and issuer.
QLineEdit *maiusculo(QWidget *pai, const char *nome)
{
    QLineEdit *e = campo(pai, nome);
    Campos::Maiusculas(e);
    return e;
}

QLabel *rotulo(QWidget *pai, const char *nome, const QString &texto = {})
{
    auto *l = new QLabel(texto, pai);
    l->setObjectName(QLatin1String(nome));
    return l;
}

// Read-only grid with whole-row, single selection and no row header. Rows are edited through the
// fields above the grid, never in its cells.
QTableWidget *grade(QWidget *pai, const char *nome, const QStringList &colunas)
{
    auto *g = new QTableWidget(0, int(colunas.size()), pai);
    g->setObjectName(QLatin1String(nome));
    g->setHorizontalHeaderLabels(colunas);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    return g;
}

// Turns cents into text with the mask "0.00": 12345 cents becomes 123.45 through DeCentavos.
QString dinheiro(qint64 centavos) { return FormataValor(QStringLiteral("0.00"), DeCentavos(centavos)); }

// Writes one cell per text into row linha; callers set the row count first.
void poeLinha(QTableWidget *g, int linha, const QStringList &textos)
{
    for (int c = 0; c < textos.size(); ++c)
        g->setItem(linha, c, new QTableWidgetItem(textos[c]));
}

// The receipt settings the form keeps, with the defaults of a missing file.
ConfigCupom leCupom()
{
    // If the file is missing, the settings come from this fixed default list instead.
    ConfigCupom c = ConfigCupom::Le();
    if (!c.existe)
        c = ConfigCupom::De({QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("M"), QString(),
                             QStringLiteral("N"), QStringLiteral("15"), QStringLiteral("N"), QStringLiteral("N"),
                             QStringLiteral("1")},
                            false);
    // Only modes "1" and "2" are kept; an empty mode or "3" becomes "1".
    if (c.ModoImpressao != QLatin1String("1") && c.ModoImpressao != QLatin1String("2"))
        c.ModoImpressao = QStringLiteral("1");
    return c;
}

} // namespace

TFormFecVenPraz::TFormFecVenPraz(QWidget *parent) : Formulario(parent)
{
    setObjectName(QStringLiteral("FormFecVenPraz"));
    setWindowTitle(QStringLiteral("Fecha Venda a prazo"));
    // A title bar with no close button and a fixed size. The operator leaves through the menu,
    // which asks for the master password, or through confirmation.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);

    // The menu holds the way back to the sale screen and the customer record and debt actions.
    auto *menu = new QMenuBar(this);
    QMenu *interromper = menu->addMenu(QStringLiteral("Interromper Pagamento"));
    interromper->addAction(QStringLiteral("Retornar a tela de Vendas"), this, &TFormFecVenPraz::Retornaratela1Click);
    QMenu *clientes = menu->addMenu(QStringLiteral("Clientes (Cadastro/Debitos)"));
    clientes->addAction(QStringLiteral("Ver debito do cliente"), this, &TFormFecVenPraz::Verdebitodocliente1Click);
    clientes->addAction(QStringLiteral("Cadastro de Clientes"), this, &TFormFecVenPraz::CadastrodeClientes1Click);

    // Label20 holds the sale value and Label16 the subtotal after discount; both stay "0,00" until
    // Recebe fills them.
    Label20 = rotulo(this, "Label20", QStringLiteral("0,00"));
    Label16 = rotulo(this, "Label16", QStringLiteral("0,00"));

    auto *tipo = new QGroupBox(QStringLiteral("| Tipo de Venda |"), this);
    ComboBox3 = new QComboBox(tipo);
    ComboBox3->setObjectName(QStringLiteral("ComboBox3"));
    // Whether the receipt lists the installments. It starts checked; imptitulo.INI may override it
    // later in the constructor.
    CheckBox1 = new QCheckBox(QStringLiteral("Imprimir no cupom as parcelas"), tipo);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(true);
    // Edit26 is the discount percent and Edit7 the discount value. Leaving Edit26 with a positive
    // percent rewrites Edit7.
    Edit26 = campo(tipo, "Edit26", QStringLiteral("0"));
    Edit7 = campo(tipo, "Edit7", QStringLiteral("0"));
    auto *gt = new QGridLayout(tipo);
    gt->addWidget(ComboBox3, 0, 0, 1, 4);
    gt->addWidget(CheckBox1, 1, 0, 1, 4);
    gt->addWidget(new QLabel(QStringLiteral("Desconto"), tipo), 2, 0);
    gt->addWidget(Edit26, 2, 1);
    gt->addWidget(new QLabel(QStringLiteral("%"), tipo), 2, 2);
    gt->addWidget(Edit7, 2, 3);

    auto *cliente = new QGroupBox(QStringLiteral("| Selecionar Cliente Especial |"), this);
    // Customer code. Leaving the field runs clienteAceito, which checks the customer's debt and
    // whether the customer is blocked.
    Edit24 = campo(cliente, "Edit24");
    Edit24->setToolTip(QStringLiteral("Informe o codigo do cliente ou tecle ENTER para Consumidor"));
    BitBtn4 = Campos::Botao(cliente, "BitBtn4", QStringLiteral("Busca"));
    Label32 = rotulo(cliente, "Label32");
    // Edit6 is the down payment, ComboBox4 the payment method it is made in, Edit2 the note number
    // and Edit3 the seller.
    Edit6 = campo(cliente, "Edit6", QStringLiteral("0"));
    ComboBox4 = new QComboBox(cliente);
    ComboBox4->setObjectName(QStringLiteral("ComboBox4"));
    Edit2 = campo(cliente, "Edit2");
    Edit3 = campo(cliente, "Edit3");
    auto *gc = new QGridLayout(cliente);
    gc->addWidget(Edit24, 0, 0);
    gc->addWidget(BitBtn4, 0, 1);
    gc->addWidget(Label32, 1, 0, 1, 2);
    gc->addWidget(new QLabel(QStringLiteral("Valor da entrada"), cliente), 2, 0);
    gc->addWidget(Edit6, 2, 1);
    gc->addWidget(new QLabel(QStringLiteral("Tipo de entrada (em)"), cliente), 3, 0);
    gc->addWidget(ComboBox4, 3, 1);
    gc->addWidget(new QLabel(QStringLiteral("Numero Nota"), cliente), 4, 0);
    gc->addWidget(Edit2, 4, 1);
    gc->addWidget(new QLabel(QStringLiteral("Vendedor"), cliente), 5, 0);
    gc->addWidget(Edit3, 5, 1);

    auto *parcelas = new QGroupBox(QStringLiteral("|  Escolha o num de parcelas |"), this);
    ComboBox1 = new QComboBox(parcelas);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // Editable, so a count outside "AV" and 01..12 can be typed; the text goes to CalculaParcelas
    // as it stands.
    ComboBox1->setEditable(true);
    ComboBox1->addItem(QStringLiteral("AV"));
    for (int i = 1; i <= 12; ++i)
        ComboBox1->addItem(FormataValor(QStringLiteral("00"), i));
    // Days between installments. Only digits are accepted (see eventFilter), and the value is
    // saved to prazo.INI when the field is left.
    Edit1 = campo(parcelas, "Edit1");
    BitBtn3 = Campos::Botao(parcelas, "BitBtn3", QStringLiteral("Calcular Parcelas"));
    auto *gp = new QGridLayout(parcelas);
    gp->addWidget(new QLabel(QStringLiteral("Parcelas"), parcelas), 0, 0);
    gp->addWidget(ComboBox1, 0, 1);
    gp->addWidget(new QLabel(QStringLiteral("Intervalo (parcelas)"), parcelas), 1, 0);
    gp->addWidget(Edit1, 1, 1);
    gp->addWidget(new QLabel(QStringLiteral("Dias"), parcelas), 1, 2);
    gp->addWidget(BitBtn3, 2, 0, 1, 3);

    auto *plano = new QGroupBox(QStringLiteral("|  Vencimentos/Valores |"), this);
    // DBEdit1..3 edit the selected plan row. The 15-character limit matches the left(15) applied
    // in BitBtn10Click.
    DBEdit1 = campo(plano, "DBEdit1");
    DBEdit1->setMaxLength(15);
    DBEdit2 = campo(plano, "DBEdit2");
    Campos::Data(DBEdit2);
    DBEdit3 = campo(plano, "DBEdit3");
    Convencoes::VirgulaDecimal(DBEdit3);
    BitBtn10 = Campos::Botao(plano, "BitBtn10", QStringLiteral("OK"));
    DBGrid1 = grade(plano, "DBGrid1", {QStringLiteral("TITULO"), QStringLiteral("VENCIMENTO"), QStringLiteral("VALOR")});
    auto *gd = new QGridLayout(plano);
    gd->addWidget(new QLabel(QStringLiteral("Titulo"), plano), 0, 0);
    gd->addWidget(new QLabel(QStringLiteral("Vencimento"), plano), 0, 1);
    gd->addWidget(new QLabel(QStringLiteral("Valor"), plano), 0, 2);
    gd->addWidget(DBEdit1, 1, 0);
    gd->addWidget(DBEdit2, 1, 1);
    gd->addWidget(DBEdit3, 1, 2);
    gd->addWidget(BitBtn10, 1, 3);
    gd->addWidget(DBGrid1, 2, 0, 1, 4);

    // Cheque panel. It stays hidden until a computed plan asks for cheques, and esvaziaPlano hides
    // it again.
    GroupBox1 = new QGroupBox(QStringLiteral("| Controle de Cheque / Cliente |"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    DBEdit4 = maiusculo(GroupBox1, "DBEdit4");
    DBEdit5 = maiusculo(GroupBox1, "DBEdit5");
    DBEdit6 = maiusculo(GroupBox1, "DBEdit6");
    DBEdit7 = campo(GroupBox1, "DBEdit7");
    Campos::Data(DBEdit7);
    DBEdit8 = maiusculo(GroupBox1, "DBEdit8");
    Convencoes::VirgulaDecimal(DBEdit8);
    DBEdit9 = maiusculo(GroupBox1, "DBEdit9");
    DBEdit9->setMaxLength(30);
    BitBtn11 = Campos::Botao(GroupBox1, "BitBtn11", QStringLiteral("&K-Confirma"));
    BitBtn12 = Campos::Botao(GroupBox1, "BitBtn12", QStringLiteral("[X]"));
    BitBtn12->setToolTip(QStringLiteral("Fechar/Cancelar janela dos cheques"));
    DBGrid2 = grade(GroupBox1, "DBGrid2",
                    {QStringLiteral("Banco"), QStringLiteral("Conta"), QStringLiteral("Cheque"), QStringLiteral("Valor"),
                     QStringLiteral("Vencimento"), QStringLiteral("NomeEmitente")});
    auto *gq = new QGridLayout(GroupBox1);
    int col = 0;
    // Each label goes on row 0 and its field on row 1. col ends at 6, so the buttons sit in column
    // 6 and the grid spans all 7 columns.
    for (auto [texto, e] : {std::pair{"Banco", DBEdit4}, {"Conta", DBEdit5}, {"N. Cheque", DBEdit6},
                            {"Vencimento", DBEdit7}, {"Valor", DBEdit8}, {"Emitente", DBEdit9}}) {
        gq->addWidget(new QLabel(QString::fromUtf8(texto), GroupBox1), 0, col);
        gq->addWidget(e, 1, col++);
    }
    gq->addWidget(BitBtn11, 1, col);
    gq->addWidget(BitBtn12, 0, col);
    gq->addWidget(DBGrid2, 2, 0, 1, col + 1);
    GroupBox1->hide();

    // Balance caption and amount; Edit6Exit and BitBtn3Click fill both from a Saldo.
    Label21 = rotulo(this, "Label21", QStringLiteral("Falta.."));
    Label25 = rotulo(this, "Label25", QStringLiteral("0,00"));
    BitBtn8 = Campos::Botao(this, "BitBtn8", QStringLiteral("&4-Imp Carnê"));
    BitBtn9 = Campos::Botao(this, "BitBtn9", QStringLiteral("&5-Imp Promissória"));
    BitBtn6 = Campos::Botao(this, "BitBtn6", QStringLiteral("&X - Confirmar/Fechar"));

    auto *valores = new QGridLayout;
    valores->addWidget(new QLabel(QStringLiteral("Valor da Compra"), this), 0, 0);
    valores->addWidget(Label20, 0, 1);
    valores->addWidget(new QLabel(QStringLiteral("Sub-Total"), this), 1, 0);
    valores->addWidget(Label16, 1, 1);
    valores->addWidget(Label21, 2, 0);
    valores->addWidget(Label25, 2, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(BitBtn8);
    botoes->addWidget(BitBtn9);
    botoes->addWidget(BitBtn6);
    auto *g = new QGridLayout;
    g->addWidget(tipo, 0, 0);
    g->addWidget(cliente, 0, 1);
    g->addWidget(parcelas, 1, 0);
    g->addWidget(plano, 1, 1);
    g->addLayout(valores, 2, 0);
    g->addLayout(botoes, 2, 1);
    auto *principal = new QVBoxLayout(this);
    principal->setMenuBar(menu);
    principal->addLayout(g);
    principal->addWidget(GroupBox1);
    principal->addWidget(new QLabel(QStringLiteral("|  Utilize o ENTER para mudar de Celula |"), this));

    // Keys: Enter moves along the fields; amounts take "," for ".".
    Convencoes::EnterAvanca(ComboBox3, Edit24);
    Convencoes::EnterAvanca(Edit24, ComboBox1);
    Convencoes::EnterAvanca(Edit26, Edit7);
    Convencoes::EnterAvanca(Edit7, Edit6);
    Convencoes::EnterAvanca(Edit6, ComboBox1);
    Convencoes::EnterAvanca(Edit1, BitBtn3);
    Convencoes::EnterAvanca(DBEdit4, DBEdit5);
    Convencoes::EnterAvanca(DBEdit5, DBEdit6);
    Convencoes::EnterAvanca(DBEdit6, DBEdit7);
    Convencoes::EnterAvanca(DBEdit7, DBEdit8);
    Convencoes::EnterAvanca(DBEdit8, DBEdit9);
    Convencoes::EnterAvanca(DBEdit9, BitBtn11);
    // These fields accept "," for "."; their text is later read by LeValor or LeInteiro.
    for (QLineEdit *e : {Edit24, Edit26, Edit7, Edit6})
        Convencoes::VirgulaDecimal(e);
    // eventFilter handles these three: re-reading the lists and locking typed keys on the sale
    // type, digit-only input on the interval, and Enter on the installment count.
    ComboBox3->installEventFilter(this);
    ComboBox1->installEventFilter(this);
    Edit1->installEventFilter(this);
    // Each field's ...Exit handler below runs when focus leaves that field.
    Convencoes::AoSair(Edit24, [this] { Edit24Exit(); });
    Convencoes::AoSair(Edit26, [this] { Edit26Exit(); });
    Convencoes::AoSair(Edit7, [this] { Edit7Exit(); });
    Convencoes::AoSair(Edit6, [this] { Edit6Exit(); });
    Convencoes::AoSair(Edit1, [this] { Edit1Exit(); });
    Convencoes::AoSair(ComboBox3, [this] { ComboBox3Exit(); });

    connect(BitBtn3, &QPushButton::clicked, this, &TFormFecVenPraz::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TFormFecVenPraz::BitBtn4Click);
    connect(BitBtn6, &QPushButton::clicked, this, &TFormFecVenPraz::BitBtn6Click);
    connect(BitBtn8, &QPushButton::clicked, this, &TFormFecVenPraz::BitBtn8Click);
    connect(BitBtn9, &QPushButton::clicked, this, &TFormFecVenPraz::BitBtn9Click);
    connect(BitBtn10, &QPushButton::clicked, this, &TFormFecVenPraz::BitBtn10Click);
    connect(BitBtn11, &QPushButton::clicked, this, &TFormFecVenPraz::BitBtn11Click);
    connect(BitBtn12, &QPushButton::clicked, this, &TFormFecVenPraz::BitBtn12Click);
    // Picking a grid row loads it into the fields above. mostraPlano and mostraCheques block these
    // signals while they refill the grids, so a refill never reloads the fields by itself.
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this] { DBGrid1Selecionou(); });
    connect(DBGrid2, &QTableWidget::currentCellChanged, this, [this] { DBGrid2Selecionou(); });

    // Opening: payment methods with their work totals zeroed, the settings files, the
    // first customer in code order and the session's document number.
    // What did not open is told when the form shows: a list left empty says why.
    QStringList falhas = leAbertura();

    // m_cupom keeps only the item, customer and mode flags used by the receipt. Font and advance
    // are read fresh at print time in imprimeCupomLido.
    m_cupom = leCupom();
    m_telefone = LeTelefone();
    // The first line of prazo.INI, if it is an integer, is the day interval. A missing file or a
    // line like "abc" gives "30"; "45" stays "45".
    const QString intervalo = Configuracao(Pastas::ArquivoDados(QStringLiteral("prazo.INI"))).linha(0).trimmed();
    int dias = 0;
    Edit1->setText(LeInteiro(intervalo, dias) ? intervalo : QStringLiteral("30"));
    bool temTitulo = false;
    // Only an existing file changes the default. Its first line "S" keeps the box checked, and
    // anything else unchecks it.
    const QStringList imp = Configuracao::LeLinhas(Pastas::ArquivoDados(QStringLiteral("imptitulo.INI")), &temTitulo);
    if (temTitulo)
        CheckBox1->setChecked(imp.value(0).trimmed() == QLatin1String("S"));

    // The return value is not used; a customer table that failed to open is found through Active()
    // just below.
    conferePrimeiroCliente();
    if (!Tabela->TabCliente.Active())
        falhas << Tabela->TabCliente.LastError();

    // Empty texts are dropped, and so are repeats, such as the same connection error reported by
    // several reads. An empty result means nothing is shown.
    falhas.removeAll(QString());
    falhas.removeDuplicates();
    m_falhaAbertura = falhas.join(QLatin1Char('\n'));
}

QStringList TFormFecVenPraz::leAbertura()
{
    // Fills the sale-type and down-payment lists and reads the till's document number, returning
    // the errors met. m_abertura is true only when the list is empty.
    QStringList falhas;
    ComboBox3->clear();
    ComboBox4->clear();
    TDataSet &forma = Tabela->TabForma;
    // Zeroes the working total of every payment method before the sale; a failed update is kept as
    // an error but the lists are still read.
    Tabela->Atualiza.SetSQL(QStringLiteral("update FORMAPAGA set valor = '0'"));
    if (!Tabela->Atualiza.ExecSQL())
        falhas << Tabela->Atualiza.LastError();
    forma.Close();
    if (!forma.Open())
        falhas << forma.LastError();
    else
        for (forma.First(); !forma.Eof(); forma.Next()) {
            // Each entry is the two-digit code, "-" and the name, so CD 2 named "CHEQUE" becomes
            // "02-CHEQUE"; the same text goes into both boxes.
            const QString item = FormataValor(QStringLiteral("00"), forma.FieldByName(QStringLiteral("CD")).AsFloat()) +
                                 QLatin1Char('-') + forma.FieldByName(QStringLiteral("NOME")).AsString();
            ComboBox3->addItem(item);
            ComboBox4->addItem(item);
        }
    TDataSet &cont = Tabela->TabContData;
    // Opens the counter table only if it is closed; a failed open skips the search and reports the
    // error.
    bool numerador = cont.Active() || cont.Open();
    if (numerador) {
        const Lido l = cont.Localiza(QStringLiteral("CAIXA"), TelaVenda.NumCaixa);
        // A till with no counter row is not a failure: only Falhou is reported, and m_numerador
        // keeps its value.
        numerador = l != Lido::Falhou;
        if (l == Lido::Achou)
            m_numerador = cont.FieldByName(QStringLiteral("NUMERADOR")).AsInteger();
    }
    if (!numerador)
        falhas << cont.LastError();
    // The note number shown is the one after the stored counter, e.g. a stored 41 shows as 42
    // under the "#0000" mask.
    Edit2->setText(FormataValor(QStringLiteral("#0000"), m_numerador + 1));
    falhas.removeAll(QString());
    m_abertura = falhas.isEmpty();
    return falhas;
}

// Returns true when the caller may go on. When the lists were already read, that is immediate. A
// failed re-read shows the error and returns false. A successful re-read returns false only when
// avisaLida asks the operator to check the sale type first; the event filter passes false, so its
// press goes through.
bool TFormFecVenPraz::aberturaLida(bool avisaLida)
{
    if (m_abertura)
        return true;
    const QStringList falhas = leAbertura();
    if (!falhas.isEmpty()) {
        Mensagens::Erro(RecusaDoBanco(falhas.join(QLatin1Char('\n')), QStringLiteral("as formas de pagamento não foram lidas")),
                        QString(), this);
        return false;
    }
    // Read just now: the operator chooses among them before anything goes on.
    if (avisaLida) {
        Mensagens::Aviso(QStringLiteral("As formas de pagamento foram lidas: confira o tipo de venda."), QString(), this);
        ComboBox3->setFocus(Qt::OtherFocusReason);
    }
    return !avisaLida;
}

TFormFecVenPraz::~TFormFecVenPraz()
{
    // Tabela is tested because the form may be destroyed after the shared tables are gone.
    if (Tabela)
        Tabela->TabForma.Close();
}

// Shows the customer with the lowest code, e.g. code 7 as "000007". It returns false without
// touching Edit24 when the table cannot open or is empty.
bool TFormFecVenPraz::conferePrimeiroCliente()
{
    TDataSet &c = Tabela->TabCliente;
    if (!c.Active() && !c.Open())
        return false;
    c.SetIndexFieldNames(QStringLiteral("Codigo"));
    c.First();
    if (c.IsEmpty())
        return false;
    Edit24->setText(FormataValor(QStringLiteral("000000"), c.FieldByName(QStringLiteral("CODIGO")).AsInteger()));
    mostraCliente();
    return true;
}

void TFormFecVenPraz::mostraCliente()
{
    Label32->setText(QStringLiteral("Cliente: ") + Tabela->TabCliente.FieldByName(QStringLiteral("NOME")).AsString());
}

void TFormFecVenPraz::showEvent(QShowEvent *e)
{
    Formulario::showEvent(e);
    if (!m_falhaAbertura.isEmpty())
        QTimer::singleShot(0, this, [this] {
            const QString falha = std::exchange(m_falhaAbertura, QString());
            Mensagens::Erro(RecusaDoBanco(falha, QStringLiteral("as formas de pagamento e os clientes não foram lidos; "
                                                                 "são lidos de novo ao escolher o tipo de venda")),
                            QString(), this);
        });
    TDataSet &cont = Tabela->TabContData;
    // The till counter is read again on each show, but only when the opening succeeded. A
    // not-found till leaves m_numerador unchanged.
    if (m_abertura && cont.Active() && cont.Locate(QStringLiteral("CAIXA"), TelaVenda.NumCaixa))
        m_numerador = cont.FieldByName(QStringLiteral("NUMERADOR")).AsInteger();
    int dias = 0;
    // An interval that is not an integer falls back to 30 days.
    if (!LeInteiro(Edit1->text(), dias))
        Edit1->setText(QStringLiteral("30"));
}

bool TFormFecVenPraz::eventFilter(QObject *obj, QEvent *e)
{
    // Entering the sale type drops the current plan, since the plan depends on the type.
    if (obj == ComboBox3 && Convencoes::Entrada(e))
        ComboBox3Enter();
    // Lists the opening could not read are read again when the operator goes to choose
    // from them (a press or a key, never the focus alone, which a box gives back).
    if (obj == ComboBox3 && !m_abertura && (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::KeyPress)
        && !aberturaLida(false))
        return true;
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        // The sale type changes with the arrows or the mouse only.
        if (obj == ComboBox3 && !enter && !k->text().isEmpty() && k->text().at(0).isPrint())
            return true;
        if (obj == Edit1 && !enter && Campos::ForaDosDigitos(k))
            return true;
        // Enter on the installment count moves to the interval field; returning false still lets
        // the combo see the key.
        if (obj == ComboBox1 && enter) {
            Edit1->setFocus();
            return false;
        }
    }
    return Formulario::eventFilter(obj, e);
}

// The sale value, before any discount, is also the subtotal.
void TFormFecVenPraz::Recebe(const QVariantMap &valores)
{
    // "valor" is in cents: 1999 shows as 19.99. A missing key gives 0,00.
    const QString texto = FormataValor(QStringLiteral("0.00"), DeCentavos(valores.value(QStringLiteral("valor")).toLongLong()));
    Label20->setText(texto);
    Label16->setText(texto);
}

double TFormFecVenPraz::valor(const QString &texto) const { return LeValor(texto.trimmed()); }

// ---- Customer ----

void TFormFecVenPraz::Edit24Exit() { clienteAceito(false); }

// naConfirmacao separates leaving the field from the final check in BitBtn6Click. Only leaving the
// field runs the debt query, accepts an empty code as "1" without a lookup, and moves focus to
// Edit6.
bool TFormFecVenPraz::clienteAceito(bool naConfirmacao)
{
    TDataSet &c = Tabela->TabCliente;
    c.SetIndexFieldNames(QStringLiteral("Codigo"));
    const QString codigo = Edit24->text().trimmed();
    if (codigo.isEmpty()) {
        Edit24->setText(QStringLiteral("1"));
        if (!naConfirmacao)
            return true;
    }
    // Read again because the empty case above may have just written "1".
    const QString texto = Edit24->text().trimmed();
    if (!naConfirmacao) {
        int n = 0;
        double devido = 0;
        // Overdue, unpaid RECARQ entries of this customer, summed. A text that is not an integer
        // skips the query and fails the lookup below.
        if (LeInteiro(texto, n)) {
            Leitura q(Logon->Conecta,
                      QStringLiteral("SELECT SUM(VALOR) FROM RECARQ WHERE CODIGO = ? AND VENCIMENTO < ? AND BAIXA IS NULL"));
            q.addBindValue(n);
            q.addBindValue(Relogio::Hoje());
            if (!q.exec()) {
                // The customer's overdue debt unread is not a customer without debt.
                Mensagens::Erro(RecusaDoBanco(q.erro(), QStringLiteral("o débito do cliente não foi lido")), QString(), this);
                Edit24->setFocus();
                return false;
            }
            if (q.next())
                devido = q.value(0).toDouble();
        }
        // Any overdue debt of one cent or more needs the master password to go on with this
        // customer.
        if (Centavos(devido) > 0) {
            Mensagens::Aviso(kDebito, {}, this);
            GuardaAcesso guarda;
            if (!PedeSenhaMaster(this)) {
                Edit24->setFocus();
                return false;
            }
        }
    }
    int n = 0;
    // A code that is not an integer is handled as not found, without going to the table.
    const Lido lido = LeInteiro(texto, n) ? c.Localiza(QStringLiteral("CODIGO"), n) : Lido::NaoExiste;
    if (lido == Lido::Falhou) {
        // A list that could not be read is not a customer who does not exist.
        Mensagens::Erro(RecusaDoBanco(c.LastError(), QStringLiteral("o cliente não foi lido")), QString(), this);
        Edit24->setFocus();
        return false;
    }
    if (lido == Lido::NaoExiste) {
        Mensagens::Aviso(kNaoLocalizado, {}, this);
        Edit24->setFocus();
        return false;
    }
    // For an unblocked customer the field is normalised to the plain number, e.g. "000007" becomes
    // "7".
    if (c.FieldByName(QStringLiteral("BLOQUEADO")).AsString().trimmed() != QLatin1String("S")) {
        Edit24->setText(QString::number(n));
        mostraCliente();
        if (!naConfirmacao)
            Edit6->setFocus();
        return true;
    }
    // At confirmation, a blocked customer already authorised under this same code is not asked for
    // again.
    if (naConfirmacao && m_bloqueadoAceito == QString::number(n))
        return true;
    Mensagens::Aviso(kBloqueado, {}, this);
    GuardaAcesso guarda;
    if (!PedeSenhaMaster(this)) {
        Edit24->setFocus();
        return false;
    }
    // The authorised customer is the one shown and printed.
    m_bloqueadoAceito = QString::number(n);
    mostraCliente();
    return true;
}

void TFormFecVenPraz::BitBtn4Click()
{
    // The search form leaves the chosen code in Sessao.CodRetorno; an empty or non-numeric code
    // leaves the customer as it was.
    Formularios::Executa(QStringLiteral("TFormBusca"), this);
    TDataSet &c = Tabela->TabCliente;
    int n = 0;
    if (LeInteiro(Sessao.CodRetorno.trimmed(), n)) {
        switch (c.Localiza(QStringLiteral("CODIGO"), n)) {
        // A code not found is ignored silently and the previous customer stays shown.
        case Lido::Achou:
            Edit24->setText(FormataValor(QStringLiteral("000000"), n));
            mostraCliente();
            break;
        case Lido::Falhou:
            Mensagens::Erro(RecusaDoBanco(c.LastError(), QStringLiteral("o cliente não foi lido")), QString(), this);
            break;
        case Lido::NaoExiste:
            break;
        }
    }
    // Runs on every path, so later lookups by CODIGO see the whole table in code order.
    c.SetFiltered(false);
    c.SetIndexFieldNames(QStringLiteral("Codigo"));
    Edit24->setFocus();
}

// ---- Amounts ----

void TFormFecVenPraz::Edit26Exit()
{
    double p = 0;
    if (!LeValor(Edit26->text().trimmed(), p))
        Edit26->setText(QStringLiteral("0"));
    // Only a positive percent rewrites the value: a sale of 200.00 at 5 gives 10.00. A zero
    // percent keeps a typed discount value.
    if (p > 0)
        Edit7->setText(TextoNumero(Arredonda(valor(Label20->text()) * p / 100, 2)));
}

void TFormFecVenPraz::Edit7Exit()
{
    double d = 0;
    if (!LeValor(Edit7->text().trimmed(), d))
        Edit7->setText(QStringLiteral("0"));
    // Subtotal = sale − discount, right-aligned in 12 characters: 200.00 − 10.00 gives 190.00. The
    // subtotal is recomputed only here, so a new percent counts once focus leaves Edit7.
    Label16->setText(FormataNumeroDireita(QStringLiteral("#####0.00"), 12, valor(Label20->text()) - d));
}

void TFormFecVenPraz::Edit6Exit()
{
    if (NumeroValido(Edit6->text().trimmed()) == QLatin1String("N"))
        Edit6->setText(QStringLiteral("0"));
    const qint64 sub = Centavos(valor(Label16->text()));
    const qint64 entrada = Centavos(valor(Edit6->text()));
    // The balance counts only the down payment here, with nothing for installments yet.
    const Saldo s = SaldoPrazo(sub, entrada, 0);
    Label21->setText(s.rotulo);
    Label25->setText(s.valor);
    // A down payment that covers the subtotal leaves nothing to finance, so focus goes to
    // confirmation. Otherwise it goes to the installment count: a subtotal of 19000 cents against
    // 5000 goes there.
    if (entrada >= sub)
        BitBtn6->setFocus();
    else
        ComboBox1->setFocus();
}

void TFormFecVenPraz::Edit1Exit()
{
    QString erro;
    // Saves the interval so the next opening of the form starts with it; a failed write is
    // reported but the value stays in the field.
    if (!Configuracao::GravaLinhas(Pastas::ArquivoDados(QStringLiteral("prazo.INI")), {Edit1->text()}, &erro))
        Mensagens::Erro(erro, QString(), this);
}

// ---- Sale type, plan and cheques ----

void TFormFecVenPraz::ComboBox3Enter()
{
    esvaziaPlano();
}

void TFormFecVenPraz::ComboBox3Exit()
{
    // Type "01" proposes a cash ("AV") count; every other type proposes one installment.
    ComboBox1->setCurrentText(CodigoTipo(ComboBox3->currentText()) == QLatin1String("01") ? QStringLiteral("AV")
                                                                                            : QStringLiteral("01"));
}

void TFormFecVenPraz::esvaziaPlano()
{
    // Drops the plan and the cheques together and hides the cheque panel; the grids are redrawn
    // empty.
    m_parcelas.clear();
    m_cheques.clear();
    GroupBox1->hide();
    mostraPlano();
    mostraCheques();
}

void TFormFecVenPraz::BitBtn3Click()
{
    // If the lists had to be read just now, the computation stops so the operator can check the
    // sale type first.
    if (!aberturaLida(true))
        return;
    PedidoPlano p;
    p.subtotal = Centavos(valor(Label16->text()));
    p.entrada = Centavos(valor(Edit6->text()));
    p.intervalo = Edit1->text();
    p.tipoVenda = ComboBox3->currentText();
    p.parcelas = ComboBox1->currentText();
    p.codigoCliente = Edit24->text();
    p.linhaCliente = Label32->text();
    // The document root combines terminal, till and the counter read at opening or at the last
    // show.
    p.raiz = RaizDocumento(int(Sessao.NumTerminal), TelaVenda.NumCaixa, m_numerador);
    p.hoje = Relogio::Hoje();
    const PlanoPrazo plano = CalculaParcelas(p);
    // The plan returns the interval it used, which replaces the field.
    Edit1->setText(plano.intervalo);
    m_parcelas = plano.parcelas;
    // Only plans that ask for cheques load them; the first cheque becomes the one in edit.
    if (plano.cheques02) {
        m_cheques = plano.cheques;
        m_linhaCheque = 0;
        GroupBox1->show();
    } else {
        GroupBox1->hide();
    }
    Label21->setText(plano.saldo.rotulo);
    Label25->setText(plano.saldo.valor);
    mostraPlano();
    mostraCheques();
    // With no row selected, BitBtn10Click ignores OK, and BitBtn6Click sums nothing from here,
    // which makes it compute the plan again.
    m_linhaPlano = int(m_parcelas.size());   // past the last row, as after a fresh computation
    if (plano.cheques02 && !m_cheques.isEmpty())
        DBEdit4->setFocus();
}

void TFormFecVenPraz::mostraPlano()
{
    const QSignalBlocker b(DBGrid1);
    DBGrid1->setRowCount(int(m_parcelas.size()));
    for (int i = 0; i < m_parcelas.size(); ++i)
        poeLinha(DBGrid1, i, {m_parcelas[i].doc, TextoData(m_parcelas[i].vencimento), dinheiro(m_parcelas[i].valor)});
    // No row stays current after a refill, and the fields are cleared. m_linhaPlano is not reset
    // here.
    DBGrid1->setCurrentCell(-1, -1);
    DBEdit1->clear();
    DBEdit2->clear();
    DBEdit3->clear();
}

void TFormFecVenPraz::DBGrid1Selecionou()
{
    // The selected row becomes the one BitBtn10Click writes back.
    const int i = DBGrid1->currentRow();
    if (i < 0 || i >= m_parcelas.size())
        return;
    m_linhaPlano = i;
    DBEdit1->setText(m_parcelas[i].doc);
    Campos::MostraData(DBEdit2, m_parcelas[i].vencimento);
    DBEdit3->setText(dinheiro(m_parcelas[i].valor));
}

void TFormFecVenPraz::BitBtn10Click()
{
    const int i = m_linhaPlano;
    if (i < 0 || i >= m_parcelas.size())
        return;
    const QDate venc = Campos::LeData(DBEdit2);
    if (!venc.isValid()) {
        Mensagens::Erro(Campos::MensagemData(DBEdit2), QString(), this);
        DBEdit2->setFocus(Qt::OtherFocusReason);
        return;   // the row stays in edit
    }
    double v = 0;
    // A value that does not parse leaves the row unchanged, with no message.
    if (!LeValor(DBEdit3->text().trimmed(), v))
        return;
    // The text written to the promissory note (extenso) survives the edit; everything else comes
    // from the fields.
    m_parcelas[i] = ParcelaPrazo{DBEdit1->text().left(15), venc, Centavos(v), m_parcelas[i].extenso};
    // Rows are kept in document order. A stable sort keeps equal documents in their earlier order.
    std::stable_sort(m_parcelas.begin(), m_parcelas.end(),
                     [](const ParcelaPrazo &a, const ParcelaPrazo &b) { return a.doc < b.doc; });
    const QString doc = DBEdit1->text().left(15);
    mostraPlano();
    // The edited row is selected again by its document. Signals are no longer blocked, so
    // DBGrid1Selecionou updates m_linhaPlano to the row's new place. With repeated documents the
    // first match wins.
    for (int j = 0; j < m_parcelas.size(); ++j)
        if (m_parcelas[j].doc == doc) {
            DBGrid1->setCurrentCell(j, 0);
            break;
        }
}

void TFormFecVenPraz::mostraCheques()
{
    const QSignalBlocker b(DBGrid2);
    DBGrid2->setRowCount(int(m_cheques.size()));
    for (int i = 0; i < m_cheques.size(); ++i) {
        const ChequePrazo &c = m_cheques[i];
        poeLinha(DBGrid2, i, {TextoNumero(c.banco), TextoNumero(c.conta), TextoNumero(c.cheque), dinheiro(c.valor),
                              TextoData(c.vencimento), c.nomeEmitente});
    }
    // An out-of-range current cheque leaves the fields with their previous text.
    if (m_linhaCheque >= 0 && m_linhaCheque < m_cheques.size()) {
        DBGrid2->setCurrentCell(m_linhaCheque, 0);
        const ChequePrazo &c = m_cheques[m_linhaCheque];
        DBEdit4->setText(TextoNumero(c.banco));
        DBEdit5->setText(TextoNumero(c.conta));
        DBEdit6->setText(TextoNumero(c.cheque));
        Campos::MostraData(DBEdit7, c.vencimento);
        DBEdit8->setText(dinheiro(c.valor));
        DBEdit9->setText(c.nomeEmitente);
    }
}

void TFormFecVenPraz::DBGrid2Selecionou()
{
    const int i = DBGrid2->currentRow();
    // Picking the cheque already in edit is ignored, so the text typed in the fields is not
    // overwritten by the stored values.
    if (i < 0 || i >= m_cheques.size() || i == m_linhaCheque)
        return;
    m_linhaCheque = i;
    mostraCheques();
}

void TFormFecVenPraz::BitBtn11Click()
{
    const int i = m_linhaCheque;
    if (i >= 0 && i < m_cheques.size()) {
        ChequePrazo c = m_cheques[i];
        double banco = 0, conta = 0, cheque = 0, v = 0;
        const QDate venc = Campos::LeData(DBEdit7);
        if (!venc.isValid()) {
            Mensagens::Erro(Campos::MensagemData(DBEdit7), QString(), this);
            DBEdit7->setFocus(Qt::OtherFocusReason);
            return;   // the cheque stays in edit
        }
        // Every number must parse or the cheque is left as it was, silently; the issuer name is
        // cut to 30 characters.
        if (LeValor(DBEdit4->text().trimmed(), banco) && LeValor(DBEdit5->text().trimmed(), conta) &&
            LeValor(DBEdit6->text().trimmed(), cheque) && LeValor(DBEdit8->text().trimmed(), v) && venc.isValid()) {
            c.banco = banco;
            c.conta = conta;
            c.cheque = cheque;
            c.vencimento = venc;
            c.valor = Centavos(v);
            c.nomeEmitente = DBEdit9->text().left(30);
            m_cheques[i] = c;
            // Moves to the next cheque: with 3 cheques, confirming row 0 moves to row 1, while
            // confirming row 2 stays on row 2.
            if (i + 1 < m_cheques.size())
                m_linhaCheque = i + 1;
        }
    }
    mostraCheques();
    DBEdit4->setFocus();
}

void TFormFecVenPraz::BitBtn12Click()
{
    // Closing the cheque panel also drops the installment plan.
    esvaziaPlano();
    ComboBox3->setFocus();
}

// ---- Confirmation ----

VendaPrazo TFormFecVenPraz::montaVenda() const
{
    // Values are read back from the labels and fields as shown. Cheques go with the sale only for
    // type "02".
    VendaPrazo v;
    v.data = Relogio::Hoje();
    v.terminal = int(Sessao.NumTerminal);
    v.caixa = TelaVenda.NumCaixa;
    v.valorVenda = valor(Label20->text());
    v.desconto = valor(Edit7->text());
    v.subtotal = valor(Label16->text());
    v.entrada = valor(Edit6->text());
    v.formaEntrada = ComboBox4->currentText();
    v.tipoVenda = ComboBox3->currentText();
    v.vendedor = Edit3->text();
    v.codigoCliente = Edit24->text();
    v.parcelas = m_parcelas;
    if (CodigoTipo(v.tipoVenda) == QLatin1String("02"))
        v.cheques = m_cheques;
    TDataSet &p = Tabela->TabPedido;
    // Items come from the open order dataset, in its order; a closed dataset gives a sale without
    // items.
    if (p.Active())
        for (p.First(); !p.Eof(); p.Next())
            v.itens << ItemPrazo{p.FieldByName(QStringLiteral("Codigo")).AsString(),
                                 p.FieldByName(QStringLiteral("Nome")).AsString(),
                                 p.FieldByName(QStringLiteral("Quantidade")).AsFloat(),
                                 p.FieldByName(QStringLiteral("Valor")).AsFloat(),
                                 p.FieldByName(QStringLiteral("Linha")).AsInteger()};
    return v;
}

QString TFormFecVenPraz::textoCheques() const
{
    // Lists the cheques of the sale last submitted, one per line, in the error that says they were
    // not recorded.
    QStringList l;
    for (const ChequePrazo &c : m_venda.cheques)
        l << c.fatura + QStringLiteral("  ") + TextoNumero(c.banco) + QLatin1Char(' ') + TextoNumero(c.conta) +
                 QLatin1Char(' ') + TextoNumero(c.cheque) + QLatin1Char(' ') + TextoData(c.vencimento) +
                 QLatin1Char(' ') + dinheiro(c.valor);
    return l.join(QLatin1Char('\n'));
}

void TFormFecVenPraz::BitBtn6Click()
{
    // The lists must be read before a first confirmation. Once the sale is recorded, that check is
    // skipped.
    if (!m_vendaGravada && !aberturaLida(true))
        return;
    if (m_vendaGravada) {
        // The sale stands: only its cheques are recorded again.
        const QString e = GravaChequesPrazo(Logon->Conecta, Logon->ComCheque);
        if (!e.isEmpty()) {
            Mensagens::Erro(e + QLatin1Char('\n') + textoCheques() + QLatin1Char('\n') + kChequesPendentes, {}, this);
            return;
        }
        imprimeCupom();
        termina();
        return;
    }
    // Invalid down payment or discount text counts as zero.
    for (QLineEdit *e : {Edit6, Edit7})
        if (NumeroValido(e->text().trimmed()) == QLatin1String("N"))
            e->setText(QStringLiteral("0"));
    // Both buttons stay off while the sale is being checked and recorded. reabre turns them back
    // on for each path that leaves the sale open.
    BitBtn6->setEnabled(false);
    BitBtn11->setEnabled(false);
    const auto reabre = [this] {
        BitBtn11->setEnabled(true);
        BitBtn6->setEnabled(true);
    };

    const bool de02 = CodigoTipo(ComboBox3->currentText()) == QLatin1String("02");
    if (!de02) {
        qint64 s = 0;
        // Sums from the selected plan row to the end. After a fresh computation m_linhaPlano
        // equals the row count, so s is 0 and the plan is computed again. With row 0 selected, all
        // rows are summed.
        for (int i = m_linhaPlano; i >= 0 && i < m_parcelas.size(); ++i)
            s += m_parcelas[i].valor;
        if (s == 0)
            BitBtn3Click();
    }
    Edit7->setText(FormataValor(QStringLiteral("0.00"), valor(Edit7->text())));
    int vend = 0;
    // A seller that is not an integer becomes 1, and customer 0 becomes 1.
    if (!LeInteiro(Edit3->text().trimmed(), vend))
        Edit3->setText(QStringLiteral("1"));
    if (Edit24->text().trimmed() == QLatin1String("0"))
        Edit24->setText(QStringLiteral("1"));
    // The final check skips the debt query and does not ask again for a blocked customer
    // authorised earlier under the same code.
    if (!clienteAceito(true)) {
        reabre();
        return;
    }
    // The totals must match the plan or the cheques for this type; on a mismatch the operator is
    // sent back to the down payment.
    if (!ValoresFecham(CodigoTipo(ComboBox3->currentText()), m_parcelas, m_cheques, Centavos(valor(Label20->text())),
                       Centavos(valor(Edit7->text())), Centavos(valor(Label16->text())),
                       Centavos(valor(Edit6->text())))) {
        BitBtn11->setEnabled(true);
        Mensagens::Aviso(kNaoFecha, {}, this);
        Edit6->setVisible(true);
        Edit6->setFocus();
        BitBtn6->setEnabled(true);
        return;
    }

    m_venda = montaVenda();
    // The quote being billed goes with the sale.
    m_venda.orcamento = TelaVenda.OrcamentoFaturado;
    m_resultado = GravaVendaPrazo(Logon->Conecta, Logon->ComCheque, m_venda);
    if (!m_resultado.gravou) {
        // A quote that could not be kept is cleared, so confirming again records the sale without
        // it.
        if (m_resultado.orcamentoPerdido) {
            // The sale stays open without its quote: confirming again records it plainly.
            TelaVenda.OrcamentoFaturado = 0;
            Mensagens::Aviso(m_resultado.erro, {}, this);
        } else {
            Mensagens::Erro(m_resultado.erro, {}, this);
        }
        reabre();
        return;
    }
    TelaVenda.OrcamentoFaturado = 0;
    // The sale is recorded but its cheques are not. Only BitBtn6 is enabled again, and its next
    // click takes the cheques-only path at the top.
    if (!m_resultado.chequesGravados) {
        m_vendaGravada = true;
        Mensagens::Erro(m_resultado.erro + QLatin1Char('\n') + textoCheques() + QLatin1Char('\n') + kChequesPendentes,
                        {}, this);
        BitBtn6->setEnabled(true);
        return;
    }
    imprimeCupom();
    termina();
}

void TFormFecVenPraz::imprimeCupom()
{
    // A receipt whose reads failed is not printed short: told, and asked again, so that
    // it is printed whole once the server answers.
    while (Mensagens::Confirma(QStringLiteral("Deseja Imprimir cupom?"), QStringLiteral("Imprimir"), this))
        if (imprimeCupomLido())
            return;
}

bool TFormFecVenPraz::imprimeCupomLido()
{
    // Font, advance and the printer mode come from the current settings; the item, customer and
    // mode flags come from m_cupom.
    const ConfigCupom agora = ConfigCupom::Le();
    CupomPrazo c;
    c.imprimeItemAItem = m_cupom.ImprimeItemAItem;
    c.imprimeCliente = m_cupom.ImprimeCliente;
    c.modoImpressao = m_cupom.ModoImpressao;
    c.empresa = EmpresaDaSessao();
    c.telefone = m_telefone;
    c.codigoCampo = Edit24->text();
    c.linhaCliente = Label32->text();
    c.terminal = int(Sessao.NumTerminal);
    c.rotulo = m_resultado.rotulo;
    c.agora = Relogio::Agora();
    for (const ItemPrazo &i : m_venda.itens)
        c.itens << ItemCupom{i.codigo, i.nome, i.quantidade, i.valor, i.linha, {}, {}};
    // Completes the receipt from the database for the recorded customer; a failed read returns
    // false so imprimeCupom asks again.
    const QString erro = LeDadosCupomPrazo(Logon->Conecta, m_resultado.cliente.codigo, CodigoTipo(m_venda.tipoVenda), c);
    if (!erro.isEmpty()) {
        Mensagens::Erro(RecusaDoBanco(erro, QStringLiteral("o cupom não foi impresso")), {}, this);
        return false;
    }
    c.desconto = m_venda.desconto;
    c.entrada = m_venda.entrada;
    const bool de02 = CodigoTipo(m_venda.tipoVenda) == QLatin1String("02");
    // Paid = down payment + cheques for type "02", otherwise + installments: 50.00 plus 14000
    // cents gives 190.00.
    c.pago = m_venda.entrada + DeCentavos(de02 ? SomaCheques(m_venda.cheques) : SomaParcelas(m_venda.parcelas));
    c.tipoVenda = m_venda.tipoVenda;
    // The balance is printed as last shown on screen.
    c.saldo = Label25->text();
    c.operador = Sessao.NomeOperador;
    c.imprimeParcelas = CheckBox1->isChecked();
    c.cheques02 = de02;
    c.parcelas = m_venda.parcelas;
    c.cheques = m_venda.cheques;
    // At most the first four lines of Comanda.INI.
    c.comanda = Configuracao::LeLinhas(Pastas::ArquivoDados(QStringLiteral("Comanda.INI"))).mid(0, 4);
    c.avanco = agora.Avanco();
    TTextoImpressao buffer;
    buffer.DefineTamanho(agora.Fonte());
    for (const QString &l : LinhasCupomPrazo(c))
        buffer.Adiciona(l);
    EnviaImpressao(buffer, agora, Variantes::CupomPrazo, this);
    return true;
}

void TFormFecVenPraz::termina()
{
    // Resets the sale screen for a new sale: its order line, the sale count and the order table.
    // accept() then closes the form as accepted.
    TelaVenda.LinhaPedido = 0;
    Edit6->clear();
    TelaVenda.ContadorVendas += 1;
    Tabela->EsvaziaPedido();
    accept();
}

// ---- Menu ----

void TFormFecVenPraz::Retornaratela1Click()
{
    GuardaAcesso guarda;
    if (!PedeSenhaMaster(this)) {
        Mensagens::Aviso(kNaoAutorizado, {}, this);
        return;
    }
    // Already recorded, so the form closes as a finished sale and the sale screen is cleared.
    if (m_vendaGravada) {
        // The sale was recorded: the open sale goes, so it is never recorded twice.
        termina();
        return;
    }
    reject();
}

void TFormFecVenPraz::CadastrodeClientes1Click()
{
    Formularios::Executa(QStringLiteral("TFormCliente"), this);
    // Keys are installed again after the customer form, and the customer table is reopened if that
    // form left it closed.
    InstalaTeclas();
    if (!Tabela->TabCliente.Active())
        Tabela->TabCliente.Open();
}

void TFormFecVenPraz::Verdebitodocliente1Click()
{
    int codigo = 0;
    if (!LeInteiro(Edit24->text().trimmed(), codigo)) {
        Mensagens::Erro(QStringLiteral("'%1' não é um número válido").arg(Edit24->text()), {}, this);
        return;
    }
    // The receipt flags are read again, so the next receipt uses the settings as they are now.
    m_cupom = leCupom();
    MostraVisao(LinhasDebitoCliente(Logon->Conecta, codigo, Relogio::Hoje(), EmpresaDaSessao()).join(
                    QStringLiteral("\r\n")),
                this);
}

// ---- Carnê and promissory notes ----

static DadosCarne dadosCarne()
{
    // The company comes from the first TabEmpresa row. The customer fields come from the
    // TabCliente record the last lookup left current.
    DadosCarne d;
    TDataSet &e = Tabela->TabEmpresa;
    if (!e.Active())
        e.Open();
    e.First();
    d.empresa = e.FieldByName(QStringLiteral("EMPRESA")).AsString();
    d.enderecoEmpresa = e.FieldByName(QStringLiteral("ENDERECO")).AsString();
    d.cidadeEmpresa = e.FieldByName(QStringLiteral("CIDADE")).AsString();
    d.estadoEmpresa = e.FieldByName(QStringLiteral("ESTADO")).AsString();
    d.cnpjEmpresa = e.FieldByName(QStringLiteral("CNPJ")).AsString();
    TDataSet &c = Tabela->TabCliente;
    d.nome = c.FieldByName(QStringLiteral("NOME")).AsString();
    d.cnpj = c.FieldByName(QStringLiteral("CNPJ")).AsString();
    d.endereco = c.FieldByName(QStringLiteral("ENDERECO")).AsString();
    d.cidade = c.FieldByName(QStringLiteral("CIDADE")).AsString();
    d.estado = c.FieldByName(QStringLiteral("ESTADO")).AsString();
    return d;
}

void TFormFecVenPraz::BitBtn8Click()
{
    TFormImpCarne2 f(this);
    f.Carrega(m_parcelas, dadosCarne());
    // The carnê shows the plan as it stands, with the note number from Edit2.
    f.QRLabelNota->texto = QStringLiteral("Nota.: ") + Edit2->text();
    f.QuickRep1.Preview(this);
}

void TFormFecVenPraz::BitBtn9Click()
{
    DadosCarne d = dadosCarne();
    // The note wording names the company of the session.
    d.empresa = Sessao.NomeEmpresa;
    d.enderecoEmpresa = Sessao.EnderecoEmpresa;
    d.cidadeEmpresa = Sessao.CidadeEmpresa;
    d.estadoEmpresa = Sessao.EstadoEmpresa;
    const QString cnpjEmpresa = d.cnpjEmpresa;
    d.cnpjEmpresa = Sessao.CnpjEmpresa;
    // The texts are stored in m_parcelas, so a later row edit keeps them; a new plan from
    // BitBtn3Click replaces them.
    for (ParcelaPrazo &p : m_parcelas)
        p.extenso = ExtensoPromissoria(p, d, Relogio::Hoje());
    d.cnpjEmpresa = cnpjEmpresa;
    TFormImpProm2 f(this);
    f.Carrega(m_parcelas, d, Relogio::Hoje());
    f.QuickRep1.Preview(this);
}
