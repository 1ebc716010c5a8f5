/*
 * Closing dialog of a cash sale: it receives the sale total in cents, takes a discount and
 * surcharge as percentage or value, up to four payment methods with amounts, and a customer code.
 * Every change passes through fechamento, which snapshots the fields, and mostraTroco, which shows
 * change or shortfall and enables confirmation only when payments cover the amount due. Confirming
 * checks the customer, records the sale with GravaVenda, optionally prints the receipt, empties
 * the open order and accepts the dialog. The state shared between methods is m_venda in cents,
 * m_registroCliente, the global TelaVenda and the Tabela datasets; Recebe must run before the
 * dialog is shown.
 */
#include "sales/UnitFecVen.h"

#include "platform/Campos.h"
#include "core/Conexao.h"
#include "core/Formularios.h"
#include "core/DebitoCliente.h"
#include "core/Login.h"
#include "core/ResumoCliente.h"
#include "core/Sessao.h"
#include "core/UnitAcessos.h"
#include "core/UnitTabela.h"
#include "core/UnitVisao.h"
#include "platform/Convencoes.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"
#include "platform/Relogio.h"
#include "sales/CupomVista.h"
#include "sales/GravaVenda.h"
#include "sales/UnitMenComanda.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

// Messages for a customer code that is not found or is blocked, and for a refused master password.
static const QString kNaoLocalizado = QStringLiteral("|      Cliente não Localizado...        |");
static const QString kBloqueado = QStringLiteral("|      Cliente Bloqueado no sistema...        |");
static const QString kNaoAutorizado = QStringLiteral("     Usuario não autorizado      ");

namespace {

QLineEdit *campo(QWidget *pai, const char *nome, const QString &texto)
{
    auto *e = new QLineEdit(texto, pai);
    e->setObjectName(QLatin1String(nome));
    return e;
}

QLabel *rotulo(QWidget *pai, const char *nome, const QString &texto)
{
    auto *l = new QLabel(texto, pai);
    l->setObjectName(QLatin1String(nome));
    return l;
}

// Used wherever a field may still hold text that is not a number, which then counts as 0.
double valorDe(const QString &texto) { return LeValorOu(texto.trimmed(), 0); }

// A field that does not hold a number becomes "0".
void zeraSeInvalido(QLineEdit *e)
{
    double v = 0;
    if (!LeValor(e->text().trimmed(), v))
        e->setText(QStringLiteral("0"));
}

// Right-aligned in twelve characters, as shown for sub-total, change and the recomputed first
// payment.
QString mascara12(double v) { return FormataNumeroDireita(QStringLiteral("#####0.00"), 12, v); }

} // namespace

TFormFecVen::TFormFecVen(QWidget *parent) : Formulario(parent)
{
    setObjectName(QStringLiteral("FormFecVen"));
    setWindowTitle(QStringLiteral("Fechar Venda"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    resize(794, 552);

    Edit4 = campo(this, "Edit4", QString());
    Label28 = rotulo(this, "Label28", QString());
    Edit2 = campo(this, "Edit2", QStringLiteral("0"));
    Edit8 = campo(this, "Edit8", QStringLiteral("0"));
    Edit10 = campo(this, "Edit10", QStringLiteral("0"));
    Edit5 = campo(this, "Edit5", QStringLiteral("0"));
    Label36 = rotulo(this, "Label36", QString());
    ComboBox2 = new QComboBox(this);
    ComboBox3 = new QComboBox(this);
    ComboBox4 = new QComboBox(this);
    ComboBox5 = new QComboBox(this);
    // Editable but with NoInsert, so text typed into a combo never adds a method to the list.
    const char *nomesCombo[] = {"ComboBox2", "ComboBox3", "ComboBox4", "ComboBox5"};
    QComboBox *combos[] = {ComboBox2, ComboBox3, ComboBox4, ComboBox5};
    for (int i = 0; i < 4; ++i) {
        combos[i]->setObjectName(QLatin1String(nomesCombo[i]));
        combos[i]->setEditable(true);
        combos[i]->setInsertPolicy(QComboBox::NoInsert);
    }
    Edit3 = campo(this, "Edit3", QString());
    Edit6 = campo(this, "Edit6", QStringLiteral("0"));
    Edit7 = campo(this, "Edit7", QStringLiteral("0"));
    Edit9 = campo(this, "Edit9", QStringLiteral("0"));
    Label35 = rotulo(this, "Label35", QStringLiteral("Troco"));
    Label38 = rotulo(this, "Label38", QStringLiteral("0,00"));
    Edit24 = campo(this, "Edit24", QStringLiteral("0"));
    Edit24->setToolTip(QStringLiteral("Informe o codigo do cliente ou tecle ENTER para Consumidor"));
    Label32 = rotulo(this, "Label32", QStringLiteral("Consumidor"));
    BitBtn7 = Campos::Botao(this, "BitBtn7", QStringLiteral("&Busca Cliente"));
    BitBtn5 = Campos::Botao(this, "BitBtn5", QStringLiteral("&Ver Debito Cliente"));
    Button1 = Campos::Botao(this, "Button1", QStringLiteral("Cada&stro Clientes"));
    BitBtn4 = Campos::Botao(this, "BitBtn4", QStringLiteral("Retornar"));
    BitBtn3 = Campos::Botao(this, "BitBtn3", QStringLiteral("&Outras formas de\n\rPagamentos Venda a prazo"));
    BitBtn2 = Campos::Botao(this, "BitBtn2", QStringLiteral("&Confirmar Imprimir"));

    auto *g = new QGridLayout;
    // r moves to the next row only after the last widget of each row.
    int r = 0;
    g->addWidget(new QLabel(QStringLiteral("Vendedor"), this), r, 0);
    g->addWidget(Edit4, r++, 1);
    g->addWidget(new QLabel(QStringLiteral("Venda"), this), r, 0);
    g->addWidget(Label28, r++, 1);
    g->addWidget(new QLabel(QStringLiteral("| Desconto |"), this), r, 0);
    g->addWidget(Edit2, r, 1);
    g->addWidget(new QLabel(QStringLiteral("%"), this), r, 2);
    g->addWidget(Edit8, r++, 3);
    g->addWidget(new QLabel(QStringLiteral("| Acrescimo |"), this), r, 0);
    g->addWidget(Edit10, r, 1);
    g->addWidget(new QLabel(QStringLiteral("%"), this), r, 2);
    g->addWidget(Edit5, r++, 3);
    g->addWidget(new QLabel(QStringLiteral("Sub-Total"), this), r, 0);
    g->addWidget(Label36, r++, 1);
    g->addWidget(new QLabel(QStringLiteral("| Forma de Pagamento |"), this), r, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("| Valor Entregue |"), this), r++, 2, 1, 2);
    QLineEdit *valores[] = {Edit3, Edit6, Edit7, Edit9};
    for (int i = 0; i < 4; ++i) {
        g->addWidget(combos[i], r, 0, 1, 2);
        g->addWidget(valores[i], r++, 2, 1, 2);
    }
    g->addWidget(Label35, r, 0);
    g->addWidget(Label38, r++, 1);
    g->addWidget(new QLabel(QStringLiteral("Cliente"), this), r, 0);
    g->addWidget(Edit24, r, 1);
    g->addWidget(Label32, r++, 2, 1, 2);
    auto *cli = new QHBoxLayout;
    for (QPushButton *b : {BitBtn7, BitBtn5, Button1})
        cli->addWidget(b);
    auto *fim = new QHBoxLayout;
    for (QPushButton *b : {BitBtn4, BitBtn3, BitBtn2})
        fim->addWidget(b);
    auto *l = new QVBoxLayout(this);
    l->addLayout(g);
    l->addLayout(cli);
    l->addLayout(fim);
    const QList<QWidget *> ordem{Edit4, Edit2,  Edit8,   Edit10,  Edit5,   ComboBox2, Edit3,
                                 ComboBox3, Edit6, ComboBox4, Edit7, ComboBox5, Edit9, Edit24,
                                 BitBtn7, BitBtn5, Button1, BitBtn4, BitBtn3, BitBtn2};
    for (int i = 1; i < ordem.size(); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);

    // Alt+F4 does nothing while the form is open.
    InstalaTeclas([](QKeyEvent *k) { return k->key() == Qt::Key_F4 && (k->modifiers() & Qt::AltModifier); });

    // Enter after the discount value or the customer code jumps to the first payment, skipping the
    // surcharge fields.
    Convencoes::EnterAvanca(Edit4, Edit2);
    Convencoes::EnterAvanca(Edit2, Edit8);
    Convencoes::EnterAvanca(Edit8, Edit3);
    Convencoes::EnterAvanca(Edit10, Edit5);
    Convencoes::EnterAvanca(Edit5, Edit3);
    Convencoes::EnterAvanca(Edit24, Edit3);
    Convencoes::EnterAvanca(Edit6, Edit7);
    Convencoes::EnterAvanca(Edit7, Edit9);
    // Enter on the first and last payment fields decide where focus goes instead of merely
    // advancing.
    Campos::AoEnter(Edit3, [this] { Edit3KeyPress(); });
    Campos::AoEnter(Edit9, [this] { Edit9KeyPress(); });
    for (QLineEdit *e : {Edit8, Edit5, Edit24, Edit3, Edit6, Edit7, Edit9})
        Convencoes::VirgulaDecimal(e);

    Convencoes::AoSair(Edit2, [this] { Edit2Exit(); });
    Convencoes::AoSair(Edit10, [this] { Edit10Exit(); });
    Convencoes::AoSair(Edit8, [this] { Edit8Exit(); });
    Convencoes::AoSair(Edit5, [this] { Edit5Exit(); });
    Convencoes::AoSair(Edit4, [this] { Edit4Exit(); });
    Convencoes::AoSair(Edit24, [this] { Edit24Exit(); });
    // Leaving any payment field zeroes fields that are not numbers and refreshes the change.
    for (QLineEdit *e : valores)
        Convencoes::AoSair(e, [this] { SpeedButton2Click(); });
    // The confirm button follows the figures as they are typed.
    for (QLineEdit *e : {Edit3, Edit6, Edit7, Edit9, Edit8, Edit5})
        connect(e, &QLineEdit::textChanged, this, &TFormFecVen::mostraTroco);

    connect(BitBtn2, &QPushButton::clicked, this, &TFormFecVen::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFormFecVen::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TFormFecVen::BitBtn4Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TFormFecVen::BitBtn5Click);
    connect(BitBtn7, &QPushButton::clicked, this, &TFormFecVen::BitBtn7Click);
    connect(Button1, &QPushButton::clicked, this, &TFormFecVen::Button1Click);
    // The credit-sale button works only when the form "TFormFecVenPraz" is registered.
    BitBtn3->setEnabled(Formularios::Registrado(QStringLiteral("TFormFecVenPraz")));

    TelefoneEmpresa = ::TelefoneEmpresa();
    // Kept for the receipt, which prints it as its comanda.
    Memo2 = LeComanda();
    TDataSet &c = Tabela->TabCliente;
    // Until a customer is chosen, the record of the first customer in the table is what fechamento
    // reports.
    if (c.Active() || c.Open()) {
        c.First();
        if (!c.IsEmpty())
            m_registroCliente = c.FieldByName(QStringLiteral("CODIGO")).AsInteger();
    }

    TDataSet &f = Tabela->TabForma;
    QStringList itens;
    // Each item reads as the two-digit code, a dash and the name, e.g. code 3 gives "03-" followed
    // by its name.
    if (f.Active() || f.Open())
        for (f.First(); !f.IsEmpty() && !f.Eof(); f.Next())
            itens << FormataValor(QStringLiteral("00"), f.FieldByName(QStringLiteral("CD")).AsInteger())
                         + QLatin1Char('-') + f.FieldByName(QStringLiteral("NOME")).AsString();
    // Combo i starts on the i-th method; with only two methods, the third and fourth combos start
    // blank with index -1.
    for (int i = 0; i < 4; ++i) {
        combos[i]->addItems(itens);
        combos[i]->setCurrentIndex(i < itens.size() ? i : -1);
        if (i >= itens.size())
            combos[i]->setEditText(QString());
    }
}

TFormFecVen::~TFormFecVen() = default;

// The sale value stands as the amount due and the first payment until changed.
void TFormFecVen::Recebe(const QVariantMap &valores)
{
    // m_venda holds cents; DeCentavos turns it back into currency for display.
    m_venda = valores.value(QStringLiteral("total")).toLongLong();
    const QString total = FormataValor(QStringLiteral("0.00"), DeCentavos(m_venda));
    Label28->setText(total);
    Label36->setText(total);
    Edit3->setText(total);
    Edit4->setText(valores.value(QStringLiteral("vendedor")).toString());
}

void TFormFecVen::showEvent(QShowEvent *e)
{
    Formulario::showEvent(e);
    // Run at show so label and button already match the first payment that Recebe filled.
    mostraTroco();
    Edit3->setFocus();
}

// Due = sale - discount + surcharge, in cents: a sale of 10000 with discount 5.00 gives 9500,
// shown as 95.00 in both Label36 and Edit3, so the first payment is reset to the new amount due.
void TFormFecVen::recalculaDevido()
{
    zeraSeInvalido(Edit8);
    zeraSeInvalido(Edit5);
    const qint64 devido = m_venda - Centavos(valorDe(Edit8->text()))
                          + Centavos(valorDe(Edit5->text()));
    Label36->setText(mascara12(DeCentavos(devido)));
    Edit3->setText(mascara12(DeCentavos(devido)));
}

// A percentage becomes its value and is applied to the amount due at once.
void TFormFecVen::Edit2Exit()
{
    double p = 0;
    // A percentage that is not a number leaves the discount value unchanged.
    if (!LeValor(Edit2->text().trimmed(), p))
        return;
    // 10% of a 100.00 sale writes 10.00 into the discount value.
    Edit8->setText(FormataValor(QStringLiteral("0.00"), DeCentavos(m_venda) * p / 100));
    recalculaDevido();
    // Reformats to two decimals the value that recalculaDevido may have zeroed.
    Edit8->setText(FormataValor(QStringLiteral("0.00"), valorDe(Edit8->text())));
    SpeedButton2Click();
}

void TFormFecVen::Edit10Exit()
{
    double p = 0;
    if (!LeValor(Edit10->text().trimmed(), p))
        return;
    Edit5->setText(FormataValor(QStringLiteral("0.00"), DeCentavos(m_venda) * p / 100));
    recalculaDevido();
    Edit5->setText(FormataValor(QStringLiteral("0.00"), valorDe(Edit5->text())));
    SpeedButton2Click();
}

void TFormFecVen::Edit8Exit()
{
    recalculaDevido();
    Edit8->setText(FormataValor(QStringLiteral("0.00"), valorDe(Edit8->text())));
    SpeedButton2Click();
}

void TFormFecVen::Edit5Exit()
{
    recalculaDevido();
    // Both adjustment fields are reformatted here, unlike Edit8Exit.
    Edit8->setText(FormataValor(QStringLiteral("0.00"), valorDe(Edit8->text())));
    Edit5->setText(FormataValor(QStringLiteral("0.00"), valorDe(Edit5->text())));
    SpeedButton2Click();
}

void TFormFecVen::Edit4Exit()
{
    // The seller falls back to "1" when empty or when NumeroValido does not return "S".
    if (Edit4->text().trimmed().isEmpty() || NumeroValido(Edit4->text()) != QLatin1String("S"))
        Edit4->setText(QStringLiteral("1"));
}

void TFormFecVen::SpeedButton2Click()
{
    for (QLineEdit *e : {Edit3, Edit6, Edit7, Edit9})
        zeraSeInvalido(e);
    mostraTroco();
}

// Snapshot of the form as text, plus the session's caixa and terminal; mostraTroco and
// BitBtn2Click both compute the account from it.
FechamentoVista TFormFecVen::fechamento() const
{
    FechamentoVista f;
    f.valorVenda = FormataValor(QStringLiteral("0.00"), DeCentavos(m_venda));
    f.desconto = Edit8->text();
    f.acrescimo = Edit5->text();
    const QComboBox *combos[] = {ComboBox2, ComboBox3, ComboBox4, ComboBox5};
    const QLineEdit *valores[] = {Edit3, Edit6, Edit7, Edit9};
    for (int i = 0; i < 4; ++i) {
        f.formas[i] = combos[i]->currentText();
        f.valores[i] = valores[i]->text();
    }
    f.codigoCliente = Edit24->text();
    f.textoCliente = Label32->text();
    f.codigoRegistroCliente = m_registroCliente;
    f.vendedor = Edit4->text();
    f.caixa = TelaVenda.NumCaixa;
    f.terminal = int(Sessao.NumTerminal);
    return f;
}

// "Troco" and the change while the payments cover the amount due, "Falta" and what
// is missing otherwise; the confirm button only while they cover it.
void TFormFecVen::mostraTroco()
{
    const ContaVista c = ContaDoFechamento(fechamento());
    // The amounts as typed: line 1 takes the amount due when all four are empty only
    // once the sale is confirmed.
    qint64 pagos = 0;
    for (const QLineEdit *e : {Edit3, Edit6, Edit7, Edit9})
        pagos += Centavos(valorDe(e->text()));
    // With 9500 due, payments of 10000 give falta -500 and show "Troco" 5.00; payments of 9000
    // show "Falta" 5.00.
    const qint64 falta = c.devido - pagos;
    const bool cobre = falta <= 0;
    Label35->setText(cobre ? QStringLiteral("Troco") : QStringLiteral("Falta"));
    Label35->setStyleSheet(cobre ? QString() : QStringLiteral("color: maroon"));
    Label38->setText(mascara12(DeCentavos(falta < 0 ? -falta : falta)));
    BitBtn2->setEnabled(cobre);
}

void TFormFecVen::Edit3KeyPress()
{
    // Compares in cents against the sub-total: a first payment that covers it goes straight to
    // confirm, a smaller one moves on to the second payment.
    if (Centavos(valorDe(Edit3->text())) >= Centavos(valorDe(Label36->text()))) {
        SpeedButton2Click();
        BitBtn2->setFocus();
    } else {
        Edit6->setFocus();
    }
}

void TFormFecVen::Edit9KeyPress()
{
    mostraTroco();
    BitBtn2->setFocus();
}

void TFormFecVen::Edit24Exit()
{
    const QString texto = Edit24->text().trimmed();
    // An empty code shows the debt listing for code 0 instead of looking up a customer.
    if (texto.isEmpty()) {
        BitBtn5Click();
        return;
    }
    TDataSet &c = Tabela->TabCliente;
    c.SetIndexFieldNames(QStringLiteral("CODIGO"));
    int codigo = 0;
    // Text that is not an integer counts as a customer who does not exist, without querying.
    const Lido lido = LeInteiro(texto, codigo) ? c.Localiza(QStringLiteral("CODIGO"), codigo) : Lido::NaoExiste;
    if (lido == Lido::Falhou) {
        // A list that cannot be read is not a customer who does not exist.
        Mensagens::Erro(RecusaDoBanco(c.LastError(), QStringLiteral("o cliente não foi lido")), QString(), this);
        Edit24->setFocus();
        return;
    }
    if (lido == Lido::NaoExiste) {
        Mensagens::Aviso(kNaoLocalizado, QString(), this);
        Edit24->setFocus();
        return;
    }
    // Set before the blocked check, but confirmation checks the code in Edit24 again through
    // confereCliente.
    m_registroCliente = c.FieldByName(QStringLiteral("CODIGO")).AsInteger();
    if (c.FieldByName(QStringLiteral("BLOQUEADO")).AsString() == QLatin1String("S")) {
        Mensagens::Aviso(kBloqueado, QString(), this);
        Edit24->setFocus();
        return;
    }
    // Rewrites the code without leading zeros or spaces.
    Edit24->setText(FormataValor(QStringLiteral("#0"), codigo));
    Label32->setText(QStringLiteral("Cliente: ") + c.FieldByName(QStringLiteral("NOME")).AsString());
    Edit3->setFocus();
}

// The consumer ("0", "1" or nothing) always passes; any other code must name a
// customer who is not blocked.
bool TFormFecVen::confereCliente()
{
    const QString texto = Edit24->text().trimmed();
    if (texto.isEmpty() || texto == QLatin1String("0") || texto == QLatin1String("1"))
        return true;
    int codigo = 0;
    // Reads the customer through Logon->Conecta, not the Tabela dataset; text that is not an
    // integer falls through to "not found".
    if (LeInteiro(texto, codigo)) {
        const ResumoCliente cliente = LeResumoCliente(Logon->Conecta, codigo);
        if (!cliente.erro.isEmpty()) {
            Mensagens::Erro(RecusaDoBanco(cliente.erro, QStringLiteral("o cliente não foi lido")), QString(), this);
            Edit24->setFocus();
            return false;
        }
        if (cliente.existe) {
            if (!cliente.Bloqueado())
                return true;
            Mensagens::Aviso(kBloqueado, QString(), this);
            Edit24->setFocus();
            return false;
        }
    }
    Mensagens::Aviso(kNaoLocalizado, QString(), this);
    Edit24->setFocus();
    return false;
}

void TFormFecVen::BitBtn2Click()
{
    // The discount and surcharge fields are zeroed too, so fechamento never carries text that is
    // not a number.
    for (QLineEdit *e : {Edit3, Edit6, Edit7, Edit9, Edit8, Edit5})
        zeraSeInvalido(e);
    FechamentoVista f = fechamento();
    ContaVista c = ContaDoFechamento(f);
    // Both the account and the button must agree that payments cover the amount due.
    if (!c.cobre() || !BitBtn2->isEnabled())
        return;
    if (!confereCliente())
        return;
    // When something is due and all four payments are zero, the first payment takes the whole
    // amount due.
    if (c.devido > 0 && Centavos(valorDe(Edit3->text())) + Centavos(valorDe(Edit6->text()))
                                + Centavos(valorDe(Edit7->text())) + Centavos(valorDe(Edit9->text()))
                            == 0)
        Edit3->setText(mascara12(DeCentavos(c.devido)));
    // Disabled before recording so a second click cannot record the sale twice; mostraTroco
    // enables it again after a failure.
    BitBtn2->setEnabled(false);
    // The amount received printed on the receipt is the sale less the discount, in cents.
    const qint64 recebido = c.venda - c.desconto;
    Edit8->setText(FormataValor(QStringLiteral("0.00"), DeCentavos(c.desconto)));

    // Taken again so the recorded sale carries the first payment and discount just rewritten.
    f = fechamento();
    f.linhas = LinhasDaVenda(Tabela->TabPedido);
    f.orcamento = TelaVenda.OrcamentoFaturado;
    const ResultadoVenda r = GravaVenda(Logon->Conecta, f);
    if (!r.gravou) {
        if (r.orcamentoPerdido) {
            // The sale stays open without its quote: confirming again records it plainly.
            TelaVenda.OrcamentoFaturado = 0;
            Mensagens::Aviso(r.erro, QString(), this);
        } else {
            Mensagens::Erro(r.erro, QString(), this);
        }
        mostraTroco();
        return;
    }
    // Cleared on success so the quote is not billed with the next sale.
    TelaVenda.OrcamentoFaturado = 0;
    // The sale stands: a last-purchase date that could not be written is not shown.
    AtualizaUltimaCompra(Logon->Conecta, r.codigoCliente, r.dia);

    // The sale stands; printing never undoes it.
    const ConfigCupom cfg = ConfigCupom::Le();
    Memo1 = cfg.linhas;
    if (Mensagens::Confirma(QStringLiteral("Deseja Imprimir cupom?"), QStringLiteral("Imprimir"), this)) {
        DadosCupomVista d;
        d.linhas = f.linhas;
        d.desconto = DeCentavos(r.conta.desconto);
        d.acrescimo = DeCentavos(r.conta.acrescimo);
        // The printed payments come from the recorded account, not from the text in the fields.
        for (int i = 0; i < 4; ++i) {
            d.formas[i] = f.formas[i];
            d.valores[i] = DeCentavos(r.conta.pagos[i]);
        }
        d.recebido = DeCentavos(recebido);
        d.troco = DeCentavos(r.conta.troco());
        d.codigoCliente = QString::number(r.codigoCliente);
        d.textoCliente = f.textoCliente;
        if (cfg.ImprimeCliente == QLatin1String("S"))
            d.cliente = LeResumoCliente(Logon->Conecta, r.codigoCliente);
        d.rotulo = r.rotulo;
        d.empresa = EmpresaDaSessao();
        d.telefone = TelefoneEmpresa;
        d.comanda = Memo2;
        QStringList codigos;
        // The codes of the sold items select which item orders go on the receipt.
        for (const LinhaVenda &l : d.linhas)
            codigos << l.codigo;
        LeItensOrdens(Logon->Conecta, codigos, d.ordens);
        CompoeCupomVista(d, cfg, impzorvi);
        EnviaImpressao(impzorvi, cfg, Variantes::CupomVista, this);
    }

    // The open order is emptied before accept, so the sale screen rebuilds from an empty order.
    preparaTelaVenda();
    accept();
}

// The open sale is empty for the next one; the sale screen rebuilds its list when
// the closing returns.
void TFormFecVen::preparaTelaVenda()
{
    TelaVenda.LinhaPedido = 0;
    ++TelaVenda.ContadorVendas;
    Tabela->EsvaziaPedido();
}

void TFormFecVen::BitBtn3Click()
{
    // The credit-sale form receives the sale value in cents; this dialog then closes with reject,
    // whatever that form did.
    Formularios::Executa(QStringLiteral("TFormFecVenPraz"), this, {{QStringLiteral("valor"), m_venda}});
    InstalaTeclas();
    reject();
}

void TFormFecVen::BitBtn4Click()
{
    bool liberado = false;
    {
        // The guard lives only while the master password is asked for.
        GuardaAcesso guarda;
        liberado = PedeSenhaMaster(this);
    }
    InstalaTeclas();
    if (liberado)
        reject();
    else
        Mensagens::Aviso(kNaoAutorizado, QString(), this);
}

void TFormFecVen::BitBtn5Click()
{
    const ConfigCupom cfg = ConfigCupom::Le();
    Memo1 = cfg.linhas;
    int codigo = 0;
    // A code that is not an integer leaves codigo at 0.
    LeInteiro(Edit24->text().trimmed(), codigo);
    impzorvi.Limpa();
    impzorvi.DefineTamanho(cfg.Fonte());
    // Lists the customer's debt as of today into impzorvi and shows it as a text view.
    for (const QString &l : LinhasDebitoCliente(Logon->Conecta, codigo, Relogio::Hoje(), EmpresaDaSessao()))
        impzorvi.Adiciona(l);
    MostraVisao(impzorvi.Texto(), this);
}

void TFormFecVen::BitBtn7Click()
{
    Formularios::Executa(QStringLiteral("TFormBusca"), this);
    InstalaTeclas();
    TDataSet &c = Tabela->TabCliente;
    if (!c.Active())
        c.Open();
    int codigo = 0;
    // The chosen customer comes back in Sessao.CodRetorno; a value that is not an integer counts
    // as not found.
    const Lido lido = LeInteiro(Sessao.CodRetorno.trimmed(), codigo) ? c.Localiza(QStringLiteral("CODIGO"), codigo)
                                                                    : Lido::NaoExiste;
    if (lido == Lido::Falhou) {
        // The chosen customer unread: the one shown stays.
        Mensagens::Erro(RecusaDoBanco(c.LastError(), QStringLiteral("o cliente não foi lido")), QString(), this);
    } else if (!c.IsEmpty()) {
        m_registroCliente = c.FieldByName(QStringLiteral("CODIGO")).AsInteger();
        // The code is padded to six digits, e.g. 42 becomes "000042".
        Edit24->setText(FormataValor(QStringLiteral("000000"), m_registroCliente));
        Label32->setText(QStringLiteral("Cliente: ") + c.FieldByName(QStringLiteral("NOME")).AsString());
    }
    // The customer table is left unfiltered and ordered by CODIGO whatever the lookup's result.
    c.SetFiltered(false);
    c.SetIndexFieldNames(QStringLiteral("CODIGO"));
    Edit24->setFocus();
}

void TFormFecVen::Button1Click()
{
    Formularios::Executa(QStringLiteral("TFormCliente"), this);
    InstalaTeclas();
    // The register form may leave the customer table closed, so it is reopened for later lookups.
    TDataSet &c = Tabela->TabCliente;
    if (!c.Active())
        c.Open();
}
