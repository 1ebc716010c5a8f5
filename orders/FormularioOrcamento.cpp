/*
 * Shared base for the quote forms: criaCabecalho, criaEntrada and montaEntrada build and place the
 * widgets and wire their handlers, and the helpers below read the quote's lines through
 * Logon->Conecta by m_numero and show them in DBGrid1 and the three amount labels. Every amount
 * shown comes from TotaisDoOrcamento over the lines read and the discount as percentual() reads
 * it, so working out any total may reset the discount field to "0". Subclasses supply the line add
 * and the price table.
 */
#include "orders/FormularioOrcamento.h"

#include "core/Conexao.h"
#include "core/Empresa.h"
#include "core/Formularios.h"
#include "core/Login.h"
#include "core/Sessao.h"
#include "orders/GradeOrcamentos.h"
#include "orders/Orcamentos.h"
#include "platform/Campos.h"
#include "platform/Configuracao.h"
#include "platform/Convencoes.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"
#include "platform/Pastas.h"
#include "platform/Relogio.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {
// Amounts in the format "#####0.00" at width 12, as the three amount labels show them.
QString valor12(double v) { return FormataNumeroDireita(QStringLiteral("#####0.00"), 12, v); }

QLabel *rotulo(QWidget *pai, const char *nome, const QString &texto = QString())
{
    auto *l = new QLabel(texto, pai);
    l->setObjectName(QLatin1String(nome));
    return l;
}
}

FormularioOrcamento::FormularioOrcamento(QWidget *parent) : Formulario(parent) {}

void FormularioOrcamento::criaCabecalho(bool soExibe)
{
    // Typed fields get a length of 10 and the date its mask; shown-only ones get 0, no mask, and
    // are set read-only below.
    const int tamanho = soExibe ? 0 : 10;
    Label4 = rotulo(this, "Label4");
    Edit5 = Campos::Campo(this, "Edit5", tamanho);
    Label3 = rotulo(this, "Label3");
    MaskEdit1 = Campos::Campo(this, "MaskEdit1");
    if (!soExibe)
        Campos::Data(MaskEdit1);
    Edit4 = Campos::Campo(this, "Edit4", tamanho);
    if (soExibe)
        for (QLineEdit *e : {Edit5, MaskEdit1, Edit4})
            e->setReadOnly(true);
}

void FormularioOrcamento::criaEntrada(int tamanhoCodigo, const QString &confirma)
{
    Edit1 = Campos::Campo(this, "Edit1", tamanhoCodigo);
    Campos::Maiusculas(Edit1);
    Edit1->setToolTip(QStringLiteral("Tecle 0 [Zero] para procurar produto ou o Codigo do produto"));
    Label18 = rotulo(this, "Label18");
    Edit2 = Campos::Campo(this, "Edit2", 12);
    Edit3 = Campos::Campo(this, "Edit3", 12);
    BitBtn2 = Campos::Botao(this, "BitBtn2", confirma);
    DBGrid1 = GradeOrcamentos::CriaItens(this, "DBGrid1");
    Edit7 = Campos::Campo(this, "Edit7", 3);
    Label11 = rotulo(this, "Label11", valor12(0));
    Label16 = rotulo(this, "Label16", valor12(0));
    Label19 = rotulo(this, "Label19", valor12(0));
    CheckBox1 = new QCheckBox(QStringLiteral("Visualizar Orçamento"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    BitBtn5 = Campos::Botao(this, "BitBtn5", QStringLiteral("[F3]Excluir\nItem Orçamento"));

    // The add button and Enter in the price both call the subclass's BitBtn2Click.
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn5, &QPushButton::clicked, this, &FormularioOrcamento::BitBtn5Click);
    Campos::AoEnter(Edit3, [this] { BitBtn2Click(); });
    // Enter in the discount goes to the code once lines can be entered.
    Campos::AoEnter(Edit7, [this] {
        if (Edit1->isEnabled())
            Edit1->setFocus(Qt::TabFocusReason);
    });
    Campos::AoEntrar(Edit1, [this] { Label18->setText(QStringLiteral("Digite 0 (zero) para pesquisar")); });
    Convencoes::VirgulaDecimal(Edit2);
    Convencoes::VirgulaDecimal(Edit3);
    Convencoes::AoSair(Edit2, [this] { Edit2Exit(); });
    Convencoes::AoSair(Edit7, [this] { Edit7Exit(); });
    Convencoes::AoSair(CheckBox1, [this] { CheckBox1Exit(); });
    // The filter lets eventFilter refuse decimal separators typed in the discount.
    Edit7->installEventFilter(this);
}

void FormularioOrcamento::montaEntrada(QGridLayout *g, int &r, int colunas, QWidget *aoLadoDoCodigo)
{
    g->addWidget(new QLabel(QStringLiteral("Produto"), this), r, 0);
    g->addWidget(Edit1, r, 1);
    if (aoLadoDoCodigo)
        g->addWidget(aoLadoDoCodigo, r, 2);
    // With a widget beside the code, the caption moves one column right; it spans three columns
    // either way.
    g->addWidget(Label18, r++, aoLadoDoCodigo ? 3 : 2, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Quantidade"), this), r, 0);
    g->addWidget(Edit2, r, 1);
    g->addWidget(new QLabel(QStringLiteral("Valor"), this), r, 2);
    g->addWidget(Edit3, r, 3);
    g->addWidget(BitBtn2, r++, 4);
    // Rows used from r: product, quantity and price, grid, discount with subtotal, discount
    // amount, total, check box; starting at r = 0 leaves r at 7 for the caller's next rows.
    g->addWidget(DBGrid1, r++, 0, 1, colunas);
    g->addWidget(new QLabel(QStringLiteral("Desconto"), this), r, 0);
    g->addWidget(Edit7, r, 1);
    g->addWidget(new QLabel(QStringLiteral("Sub-Total"), this), r, 2);
    g->addWidget(Label11, r++, 3);
    g->addWidget(new QLabel(QStringLiteral("Desconto"), this), r, 2);
    g->addWidget(Label16, r++, 3);
    g->addWidget(new QLabel(QStringLiteral("Total"), this), r, 2);
    g->addWidget(Label19, r++, 3);
    g->addWidget(CheckBox1, r++, 0, 1, 2);
}

bool FormularioOrcamento::eventFilter(QObject *obj, QEvent *ev)
{
    if (obj == Edit7 && ev->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(ev);
        if (k->text() == QLatin1String(".") || k->text() == QLatin1String(",")) {
            Mensagens::Aviso(QStringLiteral("  Somente numero inteiro..   "), QString(), this);
            // Returning true swallows the key, so "." or "," never reaches the field.
            return true;
        }
    }
    return Formulario::eventFilter(obj, ev);
}

bool FormularioOrcamento::EscolheComTecla(const QKeyEvent *k)
{
    // Enter counts as a character typed in the grid.
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    return enter || (!k->text().isEmpty() && k->text().at(0).isPrint());
}

int FormularioOrcamento::percentual()
{
    bool ok = false;
    // A discount that LePercentual does not accept is reset to "0" in the field; the value
    // returned is whatever LePercentual gave.
    const int p = LePercentual(Edit7->text(), &ok);
    if (!ok)
        Edit7->setText(QStringLiteral("0"));
    return p;
}

bool FormularioOrcamento::lido(const QString &erro, const QString &desfecho)
{
    if (erro.isEmpty())
        return true;
    // RecusaDoBanco words the failure together with desfecho, which tells what was left undone.
    Mensagens::Erro(RecusaDoBanco(erro, desfecho), QString(), this);
    return false;
}

void FormularioOrcamento::carregaItens()
{
    QString erro;
    const QList<ItemOrcamento> itens = ItensOrcamento(Logon->Conecta, m_numero, &erro);
    // On a failed read the grid and amounts keep what they showed.
    if (!lido(erro, QStringLiteral("os itens do orçamento não foram lidos")))
        return;
    GradeOrcamentos::MostraItens(DBGrid1, itens);
    mostraTotais(itens);
}

void FormularioOrcamento::recalcula()
{
    QString erro;
    const QList<ItemOrcamento> itens = ItensOrcamento(Logon->Conecta, m_numero, &erro);
    if (lido(erro, QStringLiteral("os itens do orçamento não foram lidos")))
        mostraTotais(itens);
}

void FormularioOrcamento::mostraTotais(const QList<ItemOrcamento> &itens)
{
    const TotaisOrcamento t = TotaisDoOrcamento(itens, percentual());
    Label11->setText(valor12(t.subtotal));
    Label16->setText(valor12(t.desconto));
    Label19->setText(valor12(t.total));
}

void FormularioOrcamento::limpaEntrada()
{
    Edit1->clear();
    Edit3->clear();
    Edit2->setText(QStringLiteral("1"));
    Edit1->setFocus(Qt::OtherFocusReason);
}

void FormularioOrcamento::BitBtn5Click()
{
    if (Mensagens::Confirma(QStringLiteral("       Excluir Item?       "), QStringLiteral("Excluir"), this,
                            Mensagens::Padrao::Nao)) {
        const int id = GradeOrcamentos::IdAtual(DBGrid1);
        // With no current row the id is 0: nothing is deleted, but the lines are still read again.
        if (id != 0)
            ExcluiItemOrcamento(Logon->Conecta, id);
        carregaItens();
        return;
    }
    // Declining only works the amounts out again.
    recalcula();
}

void FormularioOrcamento::Edit2Exit()
{
    double q = 0;
    // A quantity that is not a number becomes "1", the entry's starting value.
    if (!LeValor(Edit2->text().trimmed(), q))
        Edit2->setText(QStringLiteral("1"));
}

// Before a quote is there, leaving the discount only works the amounts out again.
void FormularioOrcamento::Edit7Exit()
{
    recalcula();
    // The stored percentage is read again from the field after recalcula, which may already have
    // reset it to "0".
    if (m_numero != 0)
        GravaDescontoOrcamento(Logon->Conecta, m_numero, percentual());
}

void FormularioOrcamento::CheckBox1Exit()
{
    QString erro;
    // The choice is kept as one line, "S" or "N", in visuorca.INI in the data folder each time
    // focus leaves the box.
    if (!Configuracao::GravaLinhas(Pastas::ArquivoDados(QStringLiteral("visuorca.INI")),
                                   {CheckBox1->isChecked() ? QStringLiteral("S") : QStringLiteral("N")}, &erro))
        Mensagens::Erro(erro, QString(), this);
}

void FormularioOrcamento::mostraProduto(const ProdutoOrcamento &p, bool comTabela, bool nome30)
{
    Edit1->setText(p.codigo);
    Label18->setText(nome30 ? p.nome.left(30) : p.nome);
    bool usa = true;
    // Without a table the first of the product's prices is used; with one, precoTabela may keep
    // the current price by clearing usa.
    const double preco = comTabela ? precoTabela(p, usa) : p.valores[0];
    if (usa)
        Edit3->setText(FormataValor(QStringLiteral("0.00"), preco));
}

void FormularioOrcamento::pesquisaProduto(bool comTabela)
{
    // Emptied first so a lookup closed without a choice leaves no code from an earlier one.
    Sessao.CodRetorno.clear();
    Formularios::Executa(QStringLiteral("TFormLcPro"), this);
    InstalaTeclas();
    QString erro;
    const ProdutoOrcamento p = LeProdutoOrcamento(Logon->Conecta, Sessao.CodRetorno.trimmed(), &erro);
    if (!erro.isEmpty()) {
        // On a failed read the returned code goes back into its field so produtoNaoLido can select
        // it for another try.
        Edit1->setText(Sessao.CodRetorno.trimmed());
        produtoNaoLido(erro);
        return;
    }
    if (p.achado) {
        mostraProduto(p, comTabela, comTabela);
    } else {
        Edit1->clear();
        if (comTabela)
            Label18->clear();
        Edit3->setText(QStringLiteral("0,00"));
    }
    Edit1->setFocus(Qt::OtherFocusReason);
}

bool FormularioOrcamento::leEntrada(double &preco, double &quantidade)
{
    // Called first for its effect on a discount LePercentual rejects; the price is read before the
    // quantity, and a bad price skips reading the quantity.
    percentual();
    if (LeValor(Edit3->text().trimmed(), preco) && LeValor(Edit2->text().trimmed(), quantidade))
        return true;
    Mensagens::Aviso(QStringLiteral("|       Erro no Preenchimento       |"), QString(), this);
    Edit1->setFocus(Qt::OtherFocusReason);
    return false;
}

void FormularioOrcamento::produtoNaoLido(const QString &erro, const QString &desfecho)
{
    Label18->clear();
    Edit3->clear();
    lido(erro, desfecho);
    // The code field is enabled again so the operator can retype the code.
    Edit1->setEnabled(true);
    Edit1->setFocus(Qt::OtherFocusReason);
    Edit1->selectAll();
}

void FormularioOrcamento::avisaNaoLocalizado()
{
    Mensagens::Aviso(QStringLiteral("       Produto não Localizado        "), QString(), this);
    Edit1->setFocus(Qt::OtherFocusReason);
}

void FormularioOrcamento::adicionaLinha(const ItemOrcamento &item)
{
    const QString erro = AdicionaItemOrcamento(Logon->Conecta, m_numero, item);
    // A refused line is reported, but the grid is reloaded and the entry emptied all the same.
    if (!erro.isEmpty())
        Mensagens::Erro(erro, QString(), this);
    carregaItens();
    limpaEntrada();
}

bool FormularioOrcamento::cabecalhoParaImprimir(CabecalhoOrcamento &c)
{
    QString erro;
    c = LeCabecalhoOrcamento(Logon->Conecta, m_numero, &erro);
    // A failed read and a quote that no longer exists are told apart: only the missing quote shows
    // TextoErroRelatorio and empties the entry.
    if (!lido(erro, QStringLiteral("o orçamento não foi impresso")))
        return false;
    if (c.existe)
        return true;
    Mensagens::Erro(TextoErroRelatorio(), QString(), this);
    limpaEntrada();
    return false;
}

bool FormularioOrcamento::dadosImpressao(const QString &cliente, const QString &paga, DadosImpressaoOrcamento &d)
{
    QString erro;
    // d is reset first so nothing of an earlier print remains; the number printed is the text
    // shown in Label4.
    d = DadosImpressaoOrcamento();
    d.numero = Label4->text();
    d.empresa = EmpresaDaSessao();
    d.cliente = cliente;
    d.momento = Relogio::Agora();
    d.paga = paga;
    d.itens = ItensOrcamento(Logon->Conecta, m_numero, &erro);
    d.percentual = percentual();
    // Even when the lines fail to read, d holds everything else, so the caller must check the
    // result.
    if (lido(erro, QStringLiteral("o orçamento não foi impresso")))
        return true;
    limpaEntrada();
    return false;
}
