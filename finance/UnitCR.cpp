/*
 * Settles several open titles of one customer in one batch. Leaving the customer code loads its
 * open titles into TabBaixa; double clicks mark them and keep a running total in cents; Confirmar
 * Baixa checks the input and shows a panel over the marked rows; Sim passes the list to BaixaLote,
 * reports the outcome and may show a receipt.
 */
#include "finance/UnitCR.h"

#include "core/Empresa.h"
#include "core/EstadoCaixa.h"
#include "core/ResumoCliente.h"
#include "core/Formularios.h"
#include "core/Login.h"
#include "core/UnitTabela.h"
#include "core/Sessao.h"
#include "core/UnitBiblioteca.h"
#include "core/UnitVisao.h"
#include "platform/Campos.h"
#include "finance/Clientes.h"
#include "platform/Convencoes.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TFormCR::TFormCR(QWidget *parent) : Formulario(parent)
{
    // Each shared dataset is recorded in m_tabelas and then closed, so done() can restore it; with
    // no Tabela nothing is recorded.
    if (Tabela)
        for (TDataSet *d : {&Tabela->TabContCaixa, &Tabela->TabRecArq})
            m_tabelas.Guarda(d).Fecha();
    setWindowTitle(QStringLiteral(".: Baixa de titulos de clientes :."));
    CriaCampos();
    MontaLayout();
    LigaEventos();
    MostraCaixa();
}

void TFormCR::CriaCampos()
{
    Edit1 = new QLineEdit(QStringLiteral("0"), this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    SpeedButton1 = Campos::Busca(this, "SpeedButton1", QStringLiteral("..."));
    DBGrid1 = new QTableWidget(0, 8, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("ID"), QStringLiteral("Marca"), QStringLiteral("Duplicata"),
                                        QStringLiteral("Emissao"), QStringLiteral("Vencimento"), QStringLiteral("Baixa"),
                                        QStringLiteral("Valor"), QStringLiteral("Cliente")});
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    Label3 = new QLabel(QStringLiteral("0,00"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    MaskEdit1 = new QLineEdit(this);
    MaskEdit1->setObjectName(QStringLiteral("MaskEdit1"));
    Campos::Data(MaskEdit1);
    Edit2 = new QLineEdit(QStringLiteral("0"), this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Convencoes::VirgulaDecimal(Edit2);
    Label6 = new QLabel(this);
    Label6->setObjectName(QStringLiteral("Label6"));
    BitBtn1 = new QPushButton(QStringLiteral("&Confirmar Baixa"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("&Retornar"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    Panel1 = new QGroupBox(QStringLiteral("| Confirma Baixa |"), this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Label8 = new QLabel(Panel1);
    Label8->setObjectName(QStringLiteral("Label8"));
    Label9 = new QLabel(Panel1);
    Label9->setObjectName(QStringLiteral("Label9"));
    Label10 = new QLabel(Panel1);
    Label10->setObjectName(QStringLiteral("Label10"));
    BitBtn3 = new QPushButton(QStringLiteral("&Sim"), Panel1);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    BitBtn4 = new QPushButton(QStringLiteral("&Nao"), Panel1);
    BitBtn4->setObjectName(QStringLiteral("BitBtn4"));
    // Without auto-default, Enter in a field does not press whichever of these buttons last had
    // focus.
    for (QPushButton *b : {SpeedButton1, BitBtn1, BitBtn2, BitBtn3, BitBtn4})
        b->setAutoDefault(false);
    auto *lp = new QFormLayout(Panel1);
    lp->addRow(QStringLiteral("Data da Baixa"), Label8);
    lp->addRow(QStringLiteral("Valor Recebido"), Label9);
    lp->addRow(QStringLiteral("Juros"), Label10);
    auto *bp = new QHBoxLayout;
    bp->addWidget(BitBtn3);
    bp->addWidget(BitBtn4);
    lp->addRow(bp);
    Panel1->hide();
}

void TFormCR::MontaLayout()
{
    auto *topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Codigo do Cliente"), this));
    topo->addWidget(Edit1);
    topo->addWidget(SpeedButton1);
    topo->addWidget(new QLabel(QStringLiteral("Click no titulo para marcar "), this));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Valor total dos titulos marcados"), Label3);
    form->addRow(QStringLiteral("Baixa data"), MaskEdit1);
    form->addRow(QStringLiteral("Valor recebido"), Edit2);
    form->addRow(Label6);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(BitBtn1);
    botoes->addWidget(BitBtn2);
    auto *l = new QVBoxLayout(this);
    l->addLayout(topo);
    l->addWidget(DBGrid1);
    l->addLayout(form);
    l->addWidget(Panel1);
    l->addLayout(botoes);
}

void TFormCR::LigaEventos()
{
    connect(SpeedButton1, &QPushButton::clicked, this, &TFormCR::SpeedButton1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormCR::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn3, &QPushButton::clicked, this, &TFormCR::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TFormCR::BitBtn4Click);
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) { DBGrid1DblClick(linha); });
    Convencoes::AoSair(Edit1, [this] { Edit1Exit(); });
    Convencoes::EnterAvanca(Edit1, DBGrid1);
}

void TFormCR::MostraCaixa()
{
    SpeedButton1->setEnabled(Formularios::Registrado(QStringLiteral("TFormBusca")));
    m_caixa = CaixaAberto(Logon->ConLocal);
    Label6->setText(m_caixa != 0 ? QStringLiteral("|     Caixa Aberto      |") : QStringLiteral("|    Caixa Fechado      |"));
    // A zero cash number means the session is closed: the confirm button, amount and date are
    // disabled, so no batch can reach the confirmation panel.
    if (m_caixa == 0) {
        BitBtn1->setEnabled(false);
        Edit2->setEnabled(false);
        MaskEdit1->setEnabled(false);
    }
}

// m_total holds cents; DeCentavos turns, say, 12345 back into 123.45 before formatting.
void TFormCR::MostraTotal() { Label3->setText(FormataValor(QStringLiteral("0.00"), DeCentavos(m_total))); }

void TFormCR::MostraLista(bool soMarcados)
{
    // Every call rebuilds all rows from TabBaixa, so an empty list empties the grid.
    DBGrid1->setRowCount(int(TabBaixa.size()));
    for (int i = 0; i < TabBaixa.size(); ++i) {
        const TituloLote &t = TabBaixa.at(i);
        // The Baixa column is always left blank; column 1 carries the X that DBGrid1DblClick
        // toggles.
        const QStringList c = {QString::number(t.id), t.marcado ? QStringLiteral("X") : QString(), t.duplicata,
                               TextoData(t.emissao), TextoData(t.vencimento), QString(),
                               FormataValor(QStringLiteral("0.00"), t.valor), t.cliente};
        for (int j = 0; j < c.size(); ++j)
            DBGrid1->setItem(i, j, new QTableWidgetItem(c.at(j)));
        // With soMarcados, unmarked rows are hidden rather than removed, so row numbers still
        // index TabBaixa.
        DBGrid1->setRowHidden(i, soMarcados && !t.marcado);
    }
}

void TFormCR::Edit1Exit()
{
    int codigo = 0;
    // Text that LeInteiro rejects counts as 0, is written back as "0" and loads no titles.
    if (!LeInteiro(Edit1->text().trimmed(), codigo))
        codigo = 0;
    Edit1->setText(QString::number(codigo));
    // The total restarts at zero on every exit from the field, before any new list is loaded.
    m_total = 0;
    MostraTotal();
    if (codigo == 0)
        return;
    TabBaixa = TitulosEmAberto(Logon->Conecta, codigo);
    MostraLista(false);
    DBGrid1->setFocus();
}

void TFormCR::SpeedButton1Click()
{
    if (Formularios::Executa(QStringLiteral("TFormBusca"), this) < 0)
        return;
    Edit1->setText(Sessao.CodRetorno);
    // Focus returns to Edit1, so the titles load only when the operator leaves it and Edit1Exit
    // runs.
    Edit1->setFocus();
}

void TFormCR::DBGrid1DblClick(int linha)
{
    // Rows outside TabBaixa are ignored, and so is any click while the confirmation panel shows,
    // so the marked set cannot change between confirming and settling.
    if (linha < 0 || linha >= TabBaixa.size() || Panel1->isVisible())
        return;
    TituloLote &t = TabBaixa[linha];
    t.marcado = !t.marcado;
    // The running total moves by the title's cents: marking a 12.50 title adds 1250, unmarking it
    // subtracts 1250 again.
    m_total += t.marcado ? Centavos(t.valor) : -Centavos(t.valor);
    DBGrid1->item(linha, 1)->setText(t.marcado ? QStringLiteral("X") : QString());
    MostraTotal();
}

void TFormCR::BitBtn1Click()
{
    // ConfereLote gets the settlement date as text, the amount as typed and the marked total in
    // cents; each message it returns is shown before anything changes.
    const QStringList erros = ConfereLote(Campos::TextoDaData(Campos::LeData(MaskEdit1)), Edit2->text(), m_total);
    for (const QString &m : erros)
        Mensagens::Aviso(m, QString(), this);
    if (!erros.isEmpty())
        return;
    const double recebido = LeValor(Edit2->text());
    MostraLista(true);
    Label8->setText(Campos::TextoDaData(Campos::LeData(MaskEdit1)));
    Label9->setText(FormataValor(QStringLiteral("0.00"), recebido));
    // Juros is received minus marked total, in cents: 110.00 received against 100.00 marked gives
    // 11000 - 10000 = 1000, shown as 10.00; a smaller amount gives a negative figure.
    Label10->setText(FormataValor(QStringLiteral("0.00"), DeCentavos(Centavos(recebido) - m_total)));
    Panel1->show();
    BitBtn3->setFocus();
}

void TFormCR::BitBtn4Click()
{
    // Declining brings back the whole list with its marks and returns to the amount for
    // correction.
    MostraLista(false);
    Panel1->hide();
    Edit2->setFocus();
}

void TFormCR::BitBtn3Click()
{
    const QDate dia = Campos::LeData(MaskEdit1);
    const double recebido = LeValor(Edit2->text());
    // The whole TabBaixa goes to BaixaLote with the cash number and the rounded terminal number;
    // the result separates settled titles, ignored ones and an error text.
    const ResultadoLote r =
        BaixaLote(Logon->Conecta, TabBaixa, dia, recebido, m_caixa, qRound(Sessao.NumTerminal));
    if (!r.erro.isEmpty())
        Mensagens::Erro(r.erro, QString(), this);
    if (!r.ignorados.isEmpty())
        Mensagens::Aviso(TextoIgnorados(r.ignorados), QString(), this);
    // The no-settlement warning appears only when nothing was settled, ignored or refused with an
    // error; a receipt is offered only if something was settled, defaulting to No.
    if (r.baixados.isEmpty()) {
        if (r.ignorados.isEmpty() && r.erro.isEmpty())
            Mensagens::Aviso(QStringLiteral(" não houve baixa, verifique se marcou os titulos "), QString(), this);
    } else if (Mensagens::Confirma(QStringLiteral("Deseja Imprimir Recibo do pagamento?"),
                                   QStringLiteral("Imprimir Recibo"), this, Mensagens::Padrao::Nao)) {
        Recibo(r, dia, recebido);
    }
    // The list is emptied whatever the outcome, so another batch starts again from the customer
    // code.
    TabBaixa.clear();
    MostraLista(false);
    Panel1->hide();
    Edit1->setFocus();
}

void TFormCR::Recibo(const ResultadoLote &r, const QDate &dia, double recebido)
{
    DadosReciboLote d;
    Titulo ultimo;
    // The caller passes only a result with settled titles, so last() has an element; its stored
    // name goes on the receipt, left unset if it cannot be read.
    if (LeTituloPorId(Logon->Conecta, r.baixados.last().id, ultimo))
        d.nomeTitulo = ultimo.nome;
    int codigo = 0;
    ResumoCliente c;
    // Customer details come from the code in Edit1 and are filled only when that customer exists.
    if (LeInteiro(Edit1->text().trimmed(), codigo))
        c = LeResumoCliente(Logon->Conecta, codigo);
    if (c.existe) {
        d.temCliente = true;
        d.nome = c.nome;
        d.endereco = c.endereco;
        d.cidade = c.cidade;
        d.estado = c.estado;
        d.fone = c.fone;
    }
    d.titulos = r.baixados;
    d.pagamento = dia;
    // The money of titles another terminal settled first goes back to the customer.
    d.recebido = DeCentavos(Centavos(recebido) - TotalMarcado(r.ignorados));
    d.juros = DeCentavos(r.jurosCentavos);
    d.caixa = m_caixa;
    d.empresa = EmpresaDaSessao();
    TTextoImpressao impzorvi;
    impzorvi.DefineTamanho(ConfigCupom::Le().Fonte());
    for (const QString &l : ReciboLote(d))
        impzorvi.Adiciona(l);
    MostraVisao(impzorvi.Texto(), this);
}

void TFormCR::done(int r)
{
    // The datasets closed in the constructor are restored before the dialog closes.
    m_tabelas.Restaura();
    Formulario::done(r);
}
