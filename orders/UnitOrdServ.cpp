/*
 * Edits service orders. The number typed in Edit1 selects an order: LeOrdem reads it into m_ordem,
 * the fields show it, and its service and part lines go into m_linhas and the two grids.
 * m_carregada tells whether m_ordem holds a real order, and every path that writes checks it.
 * Digitados tracks typed fields. leCampos copies them into m_ordem and sets bits in m_mudadas, and
 * GravaOrdem writes only those columns. Saves happen on navigation, "Confirmar", before line forms
 * and printing, and on close, with m_fechando keeping the focus handlers quiet while closing. A
 * one-second timer keeps the status buttons matched to m_ordem.
 */
#include "orders/UnitOrdServ.h"

#include "core/Conexao.h"
#include "core/Formularios.h"
#include "core/Lido.h"
#include "core/Login.h"
#include "core/Sessao.h"
#include "orders/UnitImpOrd.h"
#include "platform/Campos.h"
#include "platform/Convencoes.h"
#include "platform/Digitados.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <tuple>

// Shown in Label6 when the order's technician has no name.
static const QString kNaoInformado = QStringLiteral("Não Informado..");
static const QString kExcluir = QStringLiteral("Deseja Excluir Este Registro ?");

// Read-only grids with one whole-row selection and no row header; the column count comes from the
// titles.
static QTableWidget *grade(QWidget *pai, const char *nome, const QStringList &titulos)
{
    auto *g = new QTableWidget(0, int(titulos.size()), pai);
    g->setObjectName(QLatin1String(nome));
    g->setHorizontalHeaderLabels(titulos);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    return g;
}

// A field that takes the given length and shows its text in capitals.
static QLineEdit *campo(QWidget *pai, const char *nome, int tamanho)
{
    QLineEdit *e = Campos::Campo(pai, nome, tamanho);
    Campos::Maiusculas(e);
    return e;
}

TFormOrdServ::TFormOrdServ(QWidget *parent) : Formulario(parent)
{
    setObjectName(QStringLiteral("FormOrdServ"));
    setWindowTitle(QStringLiteral("..:: Ordem de Serviço ::.."));
    criaCampos();
    montaTela();
    ligaEntrada();
    ligaBotoes();
    // The technician list is filled before any order is shown, because mostraTecnico looks entries
    // up by their code.
    DBComboBox2->addItems(ListaTecnicos(Logon->Conecta));
    descarrega();
    // Leaving Edit1 while it still holds "0" closes the form; see Edit1Exit.
    Edit1->setText(QStringLiteral("0"));
    Edit1->setFocus(Qt::OtherFocusReason);
    // The timer starts only after the state has been cleared, so its first tick sees no order.
    Timer1->start();
}

// The fields in the order they take the focus.
void TFormOrdServ::criaCampos()
{
    Edit1 = Campos::Campo(this, "Edit1", 10);
    SpeedButton1 = Campos::Busca(this, "SpeedButton1", QStringLiteral("..."));
    SpeedButton5 = Campos::SemFoco(Campos::Botao(this, "SpeedButton5", QStringLiteral("&A-Novo")));
    Primeiro = Campos::SemFoco(Campos::Botao(this, "DBNavigator1First", QStringLiteral("|<")));
    Anterior = Campos::SemFoco(Campos::Botao(this, "DBNavigator1Prior", QStringLiteral("<")));
    Proximo = Campos::SemFoco(Campos::Botao(this, "DBNavigator1Next", QStringLiteral(">")));
    Ultimo = Campos::SemFoco(Campos::Botao(this, "DBNavigator1Last", QStringLiteral(">|")));
    DBEdit1 = Campos::Campo(this, "DBEdit1", 9);
    DBText1 = new QLabel(this);
    DBText1->setObjectName(QStringLiteral("DBText1"));
    SpeedButton4 = Campos::Busca(this, "SpeedButton4", QStringLiteral("..."));
    BitBtn5 = Campos::Botao(this, "BitBtn5", QStringLiteral("Técnico"));
    DBComboBox2 = new QComboBox(this);
    DBComboBox2->setObjectName(QStringLiteral("DBComboBox2"));
    DBComboBox2->hide();
    Label6 = new QLabel(this);
    Label6->setObjectName(QStringLiteral("Label6"));
    const QStringList legendas = LegendasEquipamento();
    for (int i = 0; i < 5; ++i) {
        // LegendasEquipamento must give at least five captions, because each is read by index.
        Legendas[i] = new QLabel(legendas.at(i), this);
        Legendas[i]->setObjectName(QStringLiteral("Legenda%1").arg(i));
    }
    DBEdit9 = campo(this, "DBEdit9", 20);
    DBEdit10 = campo(this, "DBEdit10", 15);
    DBEdit11 = campo(this, "DBEdit11", 15);
    DBEdit2 = campo(this, "DBEdit2", 4);
    DBEdit3 = campo(this, "DBEdit3", 15);
    DBEdit14 = Campos::Campo(this, "DBEdit14", 8);
    DBEdit15 = Campos::Campo(this, "DBEdit15", 8);
    DBEdit16 = Campos::Campo(this, "DBEdit16", 8);
    for (QLineEdit *d : {DBEdit14, DBEdit15, DBEdit16})
        Campos::Data(d);
    DBEdit8 = campo(this, "DBEdit8", 80);
    // Only these ten fields are tracked as typed. Edit1 and the technician list are not.
    m_digitados = new Digitados(this, {DBEdit1, DBEdit9, DBEdit10, DBEdit11, DBEdit2, DBEdit3, DBEdit8, DBEdit14,
                                       DBEdit15, DBEdit16});
    BitBtn11 = Campos::Botao(this, "BitBtn11", QStringLiteral("Confirmar"));

    Andamento = new QGroupBox(QStringLiteral("Andamento do Serviço"), this);
    Andamento->setObjectName(QStringLiteral("RadioGroup1"));
    // The status options come from EntradasStatusOrdem. A button's id plus one becomes the stored
    // status; see RadioGroup1Click.
    RadioGroup1 = Campos::Opcoes(Andamento, EntradasStatusOrdem(), Qt::Vertical);
    Timer1 = new QTimer(this);
    // With a 1000 ms interval, a status shown out of step is corrected within about a second.
    Timer1->setInterval(1000);

    DBGrid1 = grade(this, "DBGrid1", {QStringLiteral("NOME"), QStringLiteral("QUANT"), QStringLiteral("VALOR"),
                                      QStringLiteral("TOTAL")});
    DBGrid2 = grade(this, "DBGrid2", {QStringLiteral("CODPROD"), QStringLiteral("NOME"), QStringLiteral("QUANT"),
                                      QStringLiteral("VALOR"), QStringLiteral("TOTAL")});
    BitBtn1 = Campos::Botao(this, "BitBtn1", QStringLiteral("&B-Inserir"));
    BitBtn2 = Campos::Botao(this, "BitBtn2", QStringLiteral("&C-Excluir"));
    BitBtn3 = Campos::Botao(this, "BitBtn3", QStringLiteral("&D-Inserir"));
    BitBtn4 = Campos::Botao(this, "BitBtn4", QStringLiteral("&E-Excluir"));
    Label13 = new QLabel(this);
    Label13->setObjectName(QStringLiteral("Label13"));
    Label14 = new QLabel(this);
    Label14->setObjectName(QStringLiteral("Label14"));
    Label15 = new QLabel(this);
    Label15->setObjectName(QStringLiteral("Label15"));
    BitBtn8 = Campos::Botao(this, "BitBtn8", QStringLiteral("&G-Excluir Ordem"));
    BitBtn9 = Campos::Botao(this, "BitBtn9", QStringLiteral("&H-Imprimir Ordem"));
    BitBtn7 = Campos::Botao(this, "BitBtn7", QStringLiteral("&F-Retornar"));
}

void TFormOrdServ::montaTela()
{
    auto *topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Num. Ordem Serviço"), this));
    topo->addWidget(Edit1);
    topo->addWidget(SpeedButton1);
    topo->addWidget(SpeedButton5);
    for (QPushButton *b : {Primeiro, Anterior, Proximo, Ultimo})
        topo->addWidget(b);
    topo->addStretch();
    auto *dados = new QGridLayout;
    dados->addWidget(new QLabel(QStringLiteral("Nome do Cliente"), this), 0, 0);
    dados->addWidget(DBEdit1, 0, 1);
    dados->addWidget(SpeedButton4, 0, 2);
    dados->addWidget(DBText1, 0, 3, 1, 3);
    dados->addWidget(BitBtn5, 1, 0);
    dados->addWidget(DBComboBox2, 1, 1, 1, 2);
    dados->addWidget(Label6, 1, 3, 1, 3);
    // Column i takes Legendas[ordemLegendas[i]]. For example, the fourth column (DBEdit2) shows
    // caption 1.
    const int ordemLegendas[5] = {0, 2, 4, 1, 3};   // equipment, brand, model, year, km
    QLineEdit *equipamento[5] = {DBEdit9, DBEdit10, DBEdit11, DBEdit2, DBEdit3};
    for (int i = 0; i < 5; ++i) {
        dados->addWidget(Legendas[ordemLegendas[i]], 2, i);
        dados->addWidget(equipamento[i], 3, i);
    }
    dados->addWidget(new QLabel(QStringLiteral("Data da Entrada"), this), 4, 0);
    dados->addWidget(DBEdit14, 5, 0);
    dados->addWidget(new QLabel(QStringLiteral("Data da Conclusão"), this), 4, 1);
    dados->addWidget(DBEdit15, 5, 1);
    dados->addWidget(new QLabel(QStringLiteral("Data da Retirada"), this), 4, 2);
    dados->addWidget(DBEdit16, 5, 2);
    dados->addWidget(new QLabel(QStringLiteral("Observações"), this), 6, 0);
    dados->addWidget(DBEdit8, 7, 0, 1, 4);
    dados->addWidget(BitBtn11, 7, 4);
    auto *meio = new QHBoxLayout;
    meio->addLayout(dados);
    meio->addWidget(Andamento);
    auto *servicos = new QGroupBox(QStringLiteral("|  Composição dos Serviços  |"), this);
    auto *ls = new QGridLayout(servicos);
    ls->addWidget(DBGrid1, 0, 0, 1, 4);
    ls->addWidget(BitBtn1, 1, 0);
    ls->addWidget(BitBtn2, 1, 1);
    ls->addWidget(new QLabel(QStringLiteral("T. Serviços"), this), 1, 2);
    ls->addWidget(Label13, 1, 3);
    auto *pecas = new QGroupBox(QStringLiteral("|  Peças Utilizadas no Serviços  |"), this);
    auto *lp = new QGridLayout(pecas);
    lp->addWidget(DBGrid2, 0, 0, 1, 4);
    lp->addWidget(BitBtn3, 1, 0);
    lp->addWidget(BitBtn4, 1, 1);
    lp->addWidget(new QLabel(QStringLiteral("T. Peças"), this), 1, 2);
    lp->addWidget(Label14, 1, 3);
    auto *linhas = new QHBoxLayout;
    linhas->addWidget(servicos);
    linhas->addWidget(pecas);
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(new QLabel(QStringLiteral("Total"), this));
    rodape->addWidget(Label15);
    rodape->addStretch();
    for (QPushButton *b : {BitBtn8, BitBtn9, BitBtn7})
        rodape->addWidget(b);
    auto *l = new QVBoxLayout(this);
    l->addLayout(topo);
    l->addLayout(meio);
    l->addLayout(linhas);
    l->addLayout(rodape);
}

// Enter's road through the fields and what entering and leaving them does.
void TFormOrdServ::ligaEntrada()
{
    // The Enter path goes from the number to the customer and then to the technician button. After
    // the technician list it continues at DBEdit9 (see DBComboBox2Sai), through the equipment
    // fields, dates and notes, and ends on "Confirmar".
    Convencoes::EnterAvanca(Edit1, DBEdit1);
    Convencoes::EnterAvanca(DBEdit1, BitBtn5);
    Convencoes::EnterAvanca(DBEdit9, DBEdit10);
    Convencoes::EnterAvanca(DBEdit10, DBEdit11);
    Convencoes::EnterAvanca(DBEdit11, DBEdit2);
    Convencoes::EnterAvanca(DBEdit2, DBEdit3);
    Convencoes::EnterAvanca(DBEdit3, DBEdit14);
    Convencoes::EnterAvanca(DBEdit14, DBEdit15);
    Convencoes::EnterAvanca(DBEdit15, DBEdit16);
    Convencoes::EnterAvanca(DBEdit16, DBEdit8);
    Convencoes::EnterAvanca(DBEdit8, BitBtn11);
    // Entering the number box unloads the order; leaving it loads the number typed.
    Campos::AoEntrar(Edit1, [this] { Edit1Enter(); });
    Convencoes::AoSair(Edit1, [this] { Edit1Exit(); });
    Convencoes::AoSair(DBEdit1, [this] { DBEdit1Exit(); });
    // A date that does not read is refused on the spot rather than lost when saved.
    for (QLineEdit *d : {DBEdit14, DBEdit15, DBEdit16})
        Convencoes::AoSair(d, [this, d] {
            // The day read is thrown away; only ConfereData's check on leaving matters here.
            QDate dia;
            Campos::ConfereData(d, dia, this);
        });
    // Leaving the list applies its text to Label6 and hides it. Enter picks the entry and then
    // leaves. A mouse pick stores the code but keeps the list open.
    Convencoes::AoSair(DBComboBox2, [this] { DBComboBox2Sai(); });
    Campos::AoEnter(DBComboBox2, [this] {
        DBComboBox2Escolhe();
        DBComboBox2Sai();
    });
    connect(DBComboBox2, &QComboBox::activated, this, [this] { DBComboBox2Escolhe(); });
}

void TFormOrdServ::ligaBotoes()
{
    connect(SpeedButton1, &QPushButton::clicked, this, &TFormOrdServ::SpeedButton1Click);
    connect(SpeedButton5, &QPushButton::clicked, this, &TFormOrdServ::SpeedButton5Click);
    connect(SpeedButton4, &QPushButton::clicked, this, &TFormOrdServ::SpeedButton4Click);
    connect(Primeiro, &QPushButton::clicked, this, [this] { navega(PassoOrdem::Primeira); });
    connect(Anterior, &QPushButton::clicked, this, [this] { navega(PassoOrdem::Anterior); });
    connect(Proximo, &QPushButton::clicked, this, [this] { navega(PassoOrdem::Proxima); });
    connect(Ultimo, &QPushButton::clicked, this, [this] { navega(PassoOrdem::Ultima); });
    connect(BitBtn5, &QPushButton::clicked, this, &TFormOrdServ::BitBtn5Click);
    connect(BitBtn11, &QPushButton::clicked, this, &TFormOrdServ::BitBtn11Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormOrdServ::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormOrdServ::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFormOrdServ::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TFormOrdServ::BitBtn4Click);
    connect(BitBtn8, &QPushButton::clicked, this, &TFormOrdServ::BitBtn8Click);
    connect(BitBtn9, &QPushButton::clicked, this, &TFormOrdServ::BitBtn9Click);
    // On this dialog close() passes through done(), which saves the loaded order first.
    connect(BitBtn7, &QPushButton::clicked, this, [this] { close(); });
    connect(RadioGroup1, &QButtonGroup::idClicked, this, &TFormOrdServ::RadioGroup1Click);
    connect(Timer1, &QTimer::timeout, this, &TFormOrdServ::Timer1Timer);
}

int TFormOrdServ::numeroDaCaixa() const
{
    int n = 0;
    // Text that does not read as an integer counts as 0.
    return LeInteiro(Edit1->text().trimmed(), n) ? n : 0;
}

// ---- Loading ----

void TFormOrdServ::descarrega()
{
    // Resets everything to "no order": m_carregada false, an empty DadosOrdem, no pending columns,
    // empty fields and grids.
    m_carregada = false;
    m_ordem = DadosOrdem();
    m_mudadas = 0;
    for (QLineEdit *e : {DBEdit1, DBEdit9, DBEdit10, DBEdit11, DBEdit2, DBEdit3, DBEdit14, DBEdit15, DBEdit16, DBEdit8})
        e->clear();
    DBText1->clear();
    Label6->clear();
    DBComboBox2->setCurrentIndex(-1);
    DBGrid1->setRowCount(0);
    DBGrid2->setRowCount(0);
    m_linhas = LinhasOrdem();
    // With nothing loaded, the timer routine unchecks the status buttons at once rather than on
    // the next tick.
    Timer1Timer();
}

void TFormOrdServ::mostraOrdem()
{
    const DadosOrdem &o = m_ordem;
    // An order without a customer shows an empty code rather than 0.
    DBEdit1->setText(o.temCliente ? QString::number(o.codCliente) : QString());
    DBText1->setText(o.cliente);
    DBEdit9->setText(o.equipamento);
    DBEdit10->setText(o.marca);
    DBEdit11->setText(o.modelo);
    DBEdit2->setText(o.ano);
    DBEdit3->setText(o.km);
    Campos::MostraData(DBEdit14, o.entrada);
    Campos::MostraData(DBEdit15, o.conclusao);
    Campos::MostraData(DBEdit16, o.retirada);
    DBEdit8->setText(o.defeito1);
    // The typed marks and pending columns are reset after the fields are filled, so text set by
    // the program never counts as an edit.
    m_digitados->Limpa();
    m_mudadas = 0;
    mostraTecnico();
    Timer1Timer();
}

void TFormOrdServ::mostraTecnico()
{
    const QString nome = NomeTecnico(Logon->Conecta, m_ordem.tecnico);
    Label6->setText(nome.isEmpty() ? kNaoInformado : nome);
    // The list stands on the order's technician, or on none.
    int codigo = 0;
    int linha = -1;
    if (LeInteiro(m_ordem.tecnico.trimmed(), codigo))
        for (int i = 0; i < DBComboBox2->count() && linha < 0; ++i) {
            int n = 0;
            // The first four characters of each entry are read as its code, so an entry whose
            // first four characters read 12 matches technician "12". DBComboBox2Escolhe stores the
            // same four characters.
            if (LeInteiro(DBComboBox2->itemText(i).left(4), n) && n == codigo)
                linha = i;
        }
    // No match, or a technician that is not a number, leaves the list with no entry selected (-1).
    DBComboBox2->setCurrentIndex(linha);
}

void TFormOrdServ::mostraLinhas(int numero)
{
    LinhasOrdem l;
    // A number of 0 or less reads nothing, so the grids empty and every total shows zero.
    if (numero > 0)
        LeLinhasOrdem(Logon->Conecta, numero, l);
    // m_linhas keeps the ids behind the grid rows; the delete buttons index it by the current row.
    m_linhas = l;
    const auto item = [](const QString &t, bool direita = false) {
        auto *i = new QTableWidgetItem(t);
        if (direita)
            i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return i;
    };
    DBGrid1->setRowCount(int(l.servicos.size()));
    for (int r = 0; r < l.servicos.size(); ++r) {
        const LinhaServicoOrdem &s = l.servicos.at(r);
        DBGrid1->setItem(r, 0, item(s.nome));
        DBGrid1->setItem(r, 1, item(TextoNumero(s.quantidade), true));
        DBGrid1->setItem(r, 2, item(FormataValor(QStringLiteral("0.00"), s.valor), true));
        // The line total is computed here as quantity times value; for example 2 × 15.5 gives 31
        // and is shown with the "0.00" pattern.
        DBGrid1->setItem(r, 3, item(FormataValor(QStringLiteral("0.00"), s.quantidade * s.valor), true));
    }
    DBGrid2->setRowCount(int(l.pecas.size()));
    for (int r = 0; r < l.pecas.size(); ++r) {
        const LinhaPecaOrdem &p = l.pecas.at(r);
        DBGrid2->setItem(r, 0, item(p.codigo));
        DBGrid2->setItem(r, 1, item(p.nome));
        DBGrid2->setItem(r, 2, item(TextoNumero(p.quantidade), true));
        DBGrid2->setItem(r, 3, item(FormataValor(QStringLiteral("0.00"), p.valor), true));
        DBGrid2->setItem(r, 4, item(FormataValor(QStringLiteral("0.00"), p.quantidade * p.valor), true));
    }
    if (DBGrid1->rowCount() > 0)
        DBGrid1->setCurrentCell(0, 0);
    if (DBGrid2->rowCount() > 0)
        DBGrid2->setCurrentCell(0, 0);
    Label13->setText(TextoTotalOrdem(l.totalServicos()));
    Label14->setText(TextoTotalOrdem(l.totalPecas()));
    // The grand total is the services total plus the parts total.
    Label15->setText(TextoTotalOrdem(l.totalServicos() + l.totalPecas()));
}

void TFormOrdServ::carrega(int numero)
{
    QString erro;
    DadosOrdem o;
    // LeOrdem returning false with an empty erro means the order does not exist, and that case is
    // passed over silently. Either way the form's state is left as it was.
    if (!LeOrdem(Logon->Conecta, numero, o, &erro)) {
        if (!erro.isEmpty())
            Mensagens::Erro(erro, QString(), this);
        return;
    }
    m_ordem = o;
    m_carregada = true;
    // The box is rewritten with the stored number.
    Edit1->setText(QString::number(o.codigo));
    mostraOrdem();
    mostraLinhas(o.codigo);
}

// Entering the number box drops the loaded order; edits not yet saved are lost.
void TFormOrdServ::Edit1Enter()
{
    // While the dialog is closing, focus moving back into the box must not unload the order that
    // done() is about to save.
    if (m_fechando)
        return;
    descarrega();
}

void TFormOrdServ::Edit1Exit()
{
    if (m_fechando)
        return;
    int numero = 0;
    // Text that is not a number, or a negative number, becomes 0, and 0 closes the form.
    if (!LeInteiro(Edit1->text().trimmed(), numero) || numero < 0)
        Edit1->setText(QStringLiteral("0")), numero = 0;
    // Runs before the order is read, so for 0 or an unknown number the grids empty first.
    mostraLinhas(numero);
    if (numero == 0) {
        m_fechando = true;
        // The close is queued instead of called inside the focus-out handler. m_fechando is set
        // first so the focus changes during closing trigger neither handler.
        QTimer::singleShot(0, this, [this] { close(); });
        return;
    }
    Edit1->setText(QString::number(numero));
    DadosOrdem o;
    QString erro;
    // The existence check is a separate read; carrega reads the order again to load it.
    if (LeOrdem(Logon->Conecta, numero, o, &erro)) {
        carrega(numero);
        DBEdit1->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A failed read is reported and the focus goes back, so it is never taken as an absent order
    // to be opened.
    if (!erro.isEmpty()) {
        Mensagens::Erro(erro, QString(), this);
        Edit1->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Opening a new order needs an explicit yes; No is the default answer.
    if (!Mensagens::Confirma(QStringLiteral("Ordem de Serviço não localizado- Abrir uma?"), QStringLiteral("Confirme"),
                             this, Mensagens::Padrao::Nao)) {
        Edit1->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Another terminal may have opened the number meanwhile: its order is loaded then.
    const AberturaOrdem a = AbreOrdemServico(Logon->Conecta, numero);
    if (!a.erro.isEmpty()) {
        Mensagens::Erro(a.erro, QString(), this);
        Edit1->setFocus(Qt::OtherFocusReason);
        return;
    }
    carrega(numero);
    DBEdit1->setFocus(Qt::OtherFocusReason);
}

void TFormOrdServ::SpeedButton5Click()
{
    // Only the next number is put in the box. The order is created when the box is left and
    // Edit1Exit's question is answered yes.
    Edit1->setText(QString::number(ProximoNumeroOrdem(Logon->Conecta)));
    Edit1->setFocus(Qt::OtherFocusReason);
}

void TFormOrdServ::SpeedButton1Click()
{
    QVariantMap volta;
    Formularios::Executa(QStringLiteral("TFormBuscaServ"), this, {}, &volta);
    activateWindow();
    // A search closed without a choice returns no "codigo", and the box keeps its text.
    if (volta.contains(QStringLiteral("codigo")))
        Edit1->setText(volta.value(QStringLiteral("codigo")).toString());
    // Returning the focus to the box unloads the current order; leaving the box then loads the
    // number shown.
    Edit1->setFocus(Qt::OtherFocusReason);
}

void TFormOrdServ::navega(PassoOrdem passo)
{
    if (!salva())
        return;   // the refused edit keeps the operator on its order
    int destino = 0;
    // The starting point is the loaded order, or the number typed when none is loaded.
    if (!OrdemVizinha(Logon->Conecta, m_carregada ? m_ordem.codigo : numeroDaCaixa(), passo, destino)) {
        // With nothing loaded and no neighbour in that direction, "next" falls back to the first
        // order and "previous" to the last one. "First" and "last" have no fallback.
        if (!m_carregada && (passo == PassoOrdem::Anterior || passo == PassoOrdem::Proxima)
            && OrdemVizinha(Logon->Conecta, 0, passo == PassoOrdem::Proxima ? PassoOrdem::Primeira : PassoOrdem::Ultima,
                            destino))
            carrega(destino);
        return;
    }
    carrega(destino);
}

// ---- The order's fields ----

// Only the fields typed over are taken: an empty text stored as '' or as NULL, and a
// date nobody typed over, stay as stored.
void TFormOrdServ::leCampos()
{
    DadosOrdem &o = m_ordem;
    // Each tuple pairs a field with the string in m_ordem it feeds and the column bit GravaOrdem
    // needs. Untyped fields leave m_ordem untouched.
    for (auto [campo, texto, coluna] :
         {std::tuple{DBEdit9, &o.equipamento, OrdemEquipamento}, std::tuple{DBEdit10, &o.marca, OrdemMarca},
          std::tuple{DBEdit11, &o.modelo, OrdemModelo}, std::tuple{DBEdit2, &o.ano, OrdemAno},
          std::tuple{DBEdit3, &o.km, OrdemKm}, std::tuple{DBEdit8, &o.defeito1, OrdemDefeito}})
        if (m_digitados->Digitado(campo)) {
            *texto = campo->text();
            m_mudadas |= coluna;
        }
    // A date that does not read keeps the one stored.
    for (auto [campo, dia, coluna] : {std::tuple{DBEdit14, &o.entrada, OrdemEntrada},
                                      std::tuple{DBEdit15, &o.conclusao, OrdemConclusao},
                                      std::tuple{DBEdit16, &o.retirada, OrdemRetirada}}) {
        // A date is considered when it was typed, or when DataMudou reports that the field no
        // longer matches the stored day.
        if (!m_digitados->Digitado(campo) && !Campos::DataMudou(campo, *dia))
            continue;
        bool vazio = false;
        const QDate d = Campos::LeData(campo, &vazio);
        // An emptied field clears the stored date (an invalid QDate). Text that does not read as a
        // date changes nothing.
        if (vazio || d.isValid()) {
            *dia = d;
            m_mudadas |= coluna;
        }
    }
}

// Writes what was changed since the order was shown or last saved. A refused save is
// told, and what it held stays on the order to be written by the next one.
bool TFormOrdServ::grava()
{
    // GravaOrdem receives the bit set and writes only those columns.
    const QString erro = GravaOrdem(Logon->Conecta, m_ordem, m_mudadas);
    if (!erro.isEmpty()) {
        Mensagens::Erro(erro, QString(), this);
        return false;
    }
    // After a successful write, the pending bits and typed marks are reset, so the next save
    // writes nothing unless something is edited again.
    m_mudadas = 0;
    m_digitados->Limpa();
    return true;
}

bool TFormOrdServ::salva()
{
    // With no order loaded there is nothing to write, and that counts as saved.
    if (!m_carregada)
        return true;
    leCampos();
    return grava();
}

void TFormOrdServ::DBEdit1Exit()
{
    if (!m_carregada)
        return;
    int codigo = 0;
    QString nome, erro;
    // Text that is not an integer is treated as an unknown customer without querying the database.
    const Lido lido = LeInteiro(DBEdit1->text().trimmed(), codigo) ? NomeCliente(Logon->Conecta, codigo, nome, &erro)
                                                                    : Lido::NaoExiste;
    if (lido == Lido::Falhou) {
        // Not read is not a customer missing: told as what it is, the code typed kept.
        Mensagens::Erro(RecusaDoBanco(erro, QStringLiteral("o cliente não foi lido")), QString(), this);
        DBEdit1->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (lido == Lido::NaoExiste) {
        Mensagens::Aviso(QStringLiteral("|     Cliente não Cadastrado      |"), QString(), this);
        DBEdit1->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!m_digitados->Digitado(DBEdit1))
        return;   // the customer shown: nothing to set, the order's copy of the name stays
    leCampos();
    m_ordem.codCliente = codigo;
    m_ordem.temCliente = true;
    // The stored copy of the customer's name is cut to 40 characters.
    m_ordem.cliente = nome.left(40);
    m_mudadas |= OrdemCliente;
    DBText1->setText(m_ordem.cliente);
    // Other typed edits are collected first, so they are saved together with the new customer.
    grava();
}

void TFormOrdServ::SpeedButton4Click()
{
    // Cleared so that closing the customer form without a choice leads to no lookup.
    Sessao.CodRetorno.clear();
    Formularios::Executa(QStringLiteral("TFormCliente"), this);
    activateWindow();
    int codigo = 0;
    QString nome, erro;
    // Only a loaded order and a code that reads as an integer lead to a lookup.
    const Lido lido = m_carregada && LeInteiro(Sessao.CodRetorno.trimmed(), codigo)
                          ? NomeCliente(Logon->Conecta, codigo, nome, &erro)
                          : Lido::NaoExiste;
    if (lido == Lido::Falhou)
        Mensagens::Erro(RecusaDoBanco(erro, QStringLiteral("o cliente não foi lido")), QString(), this);
    if (lido == Lido::Achou) {
        leCampos();
        m_ordem.codCliente = codigo;
        m_ordem.temCliente = true;
        m_ordem.cliente = nome.left(40);
        m_mudadas |= OrdemCliente;
        grava();
        // carrega then replaces m_ordem and the fields with what the database holds.
        carrega(m_ordem.codigo);
    }
    DBEdit1->setFocus(Qt::OtherFocusReason);
}

void TFormOrdServ::BitBtn5Click()
{
    // The list is visible only while a technician is being picked; DBComboBox2Sai hides it.
    DBComboBox2->show();
    DBComboBox2->setFocus(Qt::OtherFocusReason);
}

void TFormOrdServ::DBComboBox2Escolhe()
{
    // Nothing is recorded without a loaded order or a selected entry. The choice is written by the
    // next save.
    if (!m_carregada || DBComboBox2->currentIndex() < 0)
        return;
    m_ordem.tecnico = DBComboBox2->currentText().left(4);
    m_mudadas |= OrdemTecnico;
}

void TFormOrdServ::DBComboBox2Sai()
{
    // When the list is already hidden, the exit handler has already run, so leaving again does
    // nothing.
    if (!DBComboBox2->isVisible())
        return;
    if (DBComboBox2->currentIndex() >= 0)
        Label6->setText(DBComboBox2->currentText());
    DBComboBox2->hide();
    // Focus continues into the equipment fields, carrying on the Enter path.
    DBEdit9->setFocus(Qt::OtherFocusReason);
}

void TFormOrdServ::BitBtn11Click()
{
    // The focus moves on even after a refused save, which salva has already reported.
    salva();
    BitBtn1->setFocus(Qt::OtherFocusReason);
}

void TFormOrdServ::RadioGroup1Click(int indice)
{
    // With nothing loaded, the click is undone by unchecking through Timer1Timer.
    if (!m_carregada) {
        Timer1Timer();
        return;
    }
    leCampos();
    // Button id 2, for example, stores status "3". It is written at once, together with any other
    // typed edits.
    m_ordem.status = QString::number(indice + 1);
    m_mudadas |= OrdemStatus;
    grava();
}

// Keeps the list on the current order's status, from the order in memory; a status
// that names no entry selects none, so an earlier order's status never shows.
void TFormOrdServ::Timer1Timer()
{
    // IndiceStatusOrdem maps the stored status to a button id, with -1 for none.
    const int i = m_carregada ? IndiceStatusOrdem(m_ordem.status) : -1;
    QAbstractButton *atual = RadioGroup1->checkedButton();
    if (i >= 0) {
        if (atual != RadioGroup1->button(i))
            RadioGroup1->button(i)->setChecked(true);
        return;
    }
    if (atual) {
        // An exclusive group will not let its checked button be unchecked, so exclusivity is
        // lifted for that one change.
        RadioGroup1->setExclusive(false);
        atual->setChecked(false);
        RadioGroup1->setExclusive(true);
    }
}

// ---- Lines ----

void TFormOrdServ::BitBtn1Click()
{
    if (!m_carregada)
        return;
    // Saving before the line form opens keeps the order's edits from being lost. The grids are
    // reread afterwards to show the lines it added.
    salva();
    Formularios::Executa(QStringLiteral("TFormIncServ"), this, {{QStringLiteral("ordem"), m_ordem.codigo}});
    mostraLinhas(m_ordem.codigo);
    BitBtn1->setFocus(Qt::OtherFocusReason);
}

void TFormOrdServ::BitBtn3Click()
{
    if (!m_carregada)
        return;
    salva();
    Formularios::Executa(QStringLiteral("TFormIncPeca"), this, {{QStringLiteral("ordem"), m_ordem.codigo}});
    mostraLinhas(m_ordem.codigo);
    BitBtn3->setFocus(Qt::OtherFocusReason);
}

void TFormOrdServ::BitBtn2Click()
{
    const int r = DBGrid1->currentRow();
    // The row is checked against m_linhas as well as the grid, because the id to delete comes from
    // m_linhas.
    if (m_carregada && r >= 0 && r < m_linhas.servicos.size()
        && Mensagens::Confirma(kExcluir, QStringLiteral("Excluir"), this, Mensagens::Padrao::Nao)) {
        const QString e = ExcluiServicoOrdem(Logon->Conecta, m_linhas.servicos.at(r).id);
        if (!e.isEmpty())
            Mensagens::Erro(e, QString(), this);
    }
    // The grids are reread whatever happened, so they match the database after a delete or a
    // refusal.
    mostraLinhas(m_carregada ? m_ordem.codigo : 0);
}

void TFormOrdServ::BitBtn4Click()
{
    const int r = DBGrid2->currentRow();
    if (m_carregada && r >= 0 && r < m_linhas.pecas.size()
        && Mensagens::Confirma(kExcluir, QStringLiteral("Excluir"), this, Mensagens::Padrao::Nao)) {
        const QString e = ExcluiPecaOrdem(Logon->Conecta, m_linhas.pecas.at(r).id);
        if (!e.isEmpty())
            Mensagens::Erro(e, QString(), this);
    }
    mostraLinhas(m_carregada ? m_ordem.codigo : 0);
}

void TFormOrdServ::BitBtn8Click()
{
    if (!m_carregada || !Mensagens::Confirma(kExcluir, QStringLiteral("Excluir"), this, Mensagens::Padrao::Nao))
        return;
    const int numero = m_ordem.codigo;
    // Both the order's id and its number are passed for the delete.
    const QString e = ExcluiOrdemServico(Logon->Conecta, m_ordem.id, numero);
    if (!e.isEmpty()) {
        Mensagens::Erro(e, QString(), this);
        return;
    }
    // The order that follows (or the one before the last) becomes current.
    int destino = 0;
    // The form is cleared before the neighbour is sought. The next order is tried first, then the
    // previous one, and "0" is shown when none remains.
    descarrega();
    if (OrdemVizinha(Logon->Conecta, numero, PassoOrdem::Proxima, destino)
        || OrdemVizinha(Logon->Conecta, numero, PassoOrdem::Anterior, destino)) {
        carrega(destino);
    } else {
        Edit1->setText(QStringLiteral("0"));
    }
    for (QLabel *t : {Label13, Label14, Label15})
        t->setText(TextoTotalOrdem(0));
}

void TFormOrdServ::BitBtn9Click()
{
    if (!m_carregada || !salva())
        return;   // a refused save is told; the order is printed as stored only once it is
    // The lines are reread so the grids match what is printed.
    mostraLinhas(m_ordem.codigo);
    DadosImpressaoOrdem d;
    QString erro;
    // The printout uses the technician name currently shown in Label6.
    if (!PreparaImpressaoOrdem(Logon->Conecta, m_ordem.codigo, QStringLiteral("N º"), Label6->text(), d, &erro)) {
        if (!erro.isEmpty())
            Mensagens::Erro(erro, QString(), this);
        return;
    }
    TFormImpOrd impressao(d);
    impressao.Preview(this);
}

void TFormOrdServ::done(int resultado)
{
    // Set before saving so that focus changes during closing do not unload the order. The timer
    // stops so it does not run on a closing form.
    m_fechando = true;
    salva();
    Timer1->stop();
    Formulario::done(resultado);
}
