#include "finance/UnitCadDup.h"

#include "core/Conexao.h"
#include "core/Empresa.h"
#include "core/EstadoCaixa.h"
#include "core/ResumoCliente.h"
#include "core/Formularios.h"
#include "core/Login.h"
#include "core/UnitTabela.h"
#include "core/Sessao.h"
#include "core/UnitBiblioteca.h"
#include "platform/Campos.h"
#include "finance/BuscaTitulo.h"
#include "finance/Titulos.h"
#include "platform/Convencoes.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"
#include "platform/Relogio.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TFormCadDup::TFormCadDup(QWidget *parent) : FormularioTitulo(parent, 50)
{
    if (Tabela)
        for (TDataSet *d : {&Tabela->TabContCaixa, &Tabela->TabRecArq, &Tabela->TabCliente, &Tabela->TabRecFic,
                            &Tabela->TabTipBaixa})
            m_tabelas.Guarda(d).Fecha();
    CriaCampos();
    MontaLayout();
    LigaEventos();
    FormCreate();
}

void TFormCadDup::CriaCampos()
{
    CriaValores(9, false);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    Label14 = new QLabel(this);
    Label14->setObjectName(QStringLiteral("Label14"));
    Label15 = new QLabel(this);
    Label15->setObjectName(QStringLiteral("Label15"));
    Label16 = new QLabel(this);
    Label16->setObjectName(QStringLiteral("Label16"));
    Label17 = new QLabel(this);
    Label17->setObjectName(QStringLiteral("Label17"));
    Edit9 = Campos::Campo(this, "Edit9");
    Label18 = new QLabel(this);
    Label18->setObjectName(QStringLiteral("Label18"));
    Label19 = new QLabel(this);
    Label19->setObjectName(QStringLiteral("Label19"));
    Label20 = new QLabel(this);
    Label20->setObjectName(QStringLiteral("Label20"));
    Label20->setStyleSheet(QStringLiteral("color: red"));
    BitBtn1 = new QPushButton(QStringLiteral("F6/&Baixar"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("F7/Con&firmar"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn3 = new QPushButton(QStringLiteral("F8/&Retornar"), this);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    BitBtn4 = new QPushButton(this);
    BitBtn4->setObjectName(QStringLiteral("BitBtn4"));
    for (QPushButton *b : {BitBtn1, BitBtn2, BitBtn3, BitBtn4})
        b->setAutoDefault(false);
    Campos::Maiusculas(Edit2);
    Campos::Maiusculas(Edit8);
}

void TFormCadDup::MontaLayout()
{
    auto *form = new QFormLayout;
    MontaTopo(form, QStringLiteral("Cliente"));
    form->addRow(QStringLiteral("Baixa"), MaskEdit3);
    form->addRow(QStringLiteral("Valor"), Edit4);
    form->addRow(QStringLiteral("Juros/ -desc"), Edit5);
    form->addRow(QStringLiteral("Vendedor"), Edit6);
    form->addRow(QStringLiteral("Banco de Tipos"), ListBox1);
    auto *tipo = new QHBoxLayout;
    tipo->addWidget(Edit7);
    tipo->addWidget(Edit8);
    form->addRow(QStringLiteral("Tipo"), tipo);
    form->addRow(QStringLiteral("Valor do Titulo"), Label14);
    form->addRow(QStringLiteral("Valor Pago"), Label15);
    form->addRow(QStringLiteral("Ultimo Pagamento"), Label16);
    form->addRow(QStringLiteral("Status do Caixa"), Label17);

    auto *juros = new QGroupBox(QStringLiteral("| Calculo de Juros |"), this);
    auto *lj = new QFormLayout(juros);
    lj->addRow(QStringLiteral("Taxa dia"), Edit9);
    lj->addRow(Label18);
    lj->addRow(Label19);
    lj->addRow(Label20);

    auto *lado = new QVBoxLayout;
    lado->addWidget(juros);
    lado->addWidget(BitBtn4);
    lado->addStretch();
    auto *meio = new QHBoxLayout;
    meio->addLayout(form, 1);
    meio->addLayout(lado);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(BitBtn1);
    botoes->addWidget(BitBtn2);
    botoes->addWidget(BitBtn3);
    auto *geral = new QVBoxLayout(this);
    geral->addLayout(meio);
    geral->addLayout(botoes);
}

void TFormCadDup::LigaEventos()
{
    connect(BitBtn1, &QPushButton::clicked, this, &TFormCadDup::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormCadDup::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn4, &QPushButton::clicked, this, &TFormCadDup::BitBtn4Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &TFormCadDup::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &TFormCadDup::SpeedButton2Click);
    Convencoes::AoSair(Edit1, [this] { Edit1Exit(); });
    Convencoes::AoSair(Edit2, [this] { Edit2Exit(); });
    Convencoes::AoSair(Edit9, [this] { Edit9Exit(); });
    Convencoes::AoSair(MaskEdit3, [this] { MaskEdit3Exit(); });
    Convencoes::AoSair(ListBox1, [this] { ListBox1Exit(); });
    EncadeiaEnter(Edit7, BitBtn2);
    Convencoes::EnterAvanca(MaskEdit3, Edit7);
    Campos::AoEntrar(Edit1, [this] { Edit1Enter(); });
    LigaTeclas(BitBtn1, BitBtn2);
}

void TFormCadDup::FormCreate()
{
    Edit9->setText(LeTaxaJuros());
    BitBtn4->setText(QStringLiteral("Visualizar\nVenda que\nOriginou\nEsse Débito"));
    BitBtn4->setEnabled(Formularios::Registrado(QStringLiteral("TFormReImpCupom")));
    SpeedButton2->setEnabled(Formularios::Registrado(QStringLiteral("TFormBusca")));
    LigaTipos(ListBox1, [this](const QStringList &itens) { ListBox1->addItems(itens); });
    LimpaCampos();
    ZeraJuros();
    m_caixa = CaixaAberto(Logon->ConLocal);
    Label17->setText(m_caixa != 0 ? QStringLiteral("|     Caixa Aberto      |") : QStringLiteral("|    Caixa Fechado      |"));
    if (m_caixa == 0) {
        for (QWidget *w : std::initializer_list<QWidget *>{BitBtn2, Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7,
                                                           Edit8, MaskEdit1, MaskEdit2, ListBox1})
            w->setEnabled(false);
    }
}

void TFormCadDup::LimpaCampos()
{
    LimpaTitulo();
    Edit6->clear();
    for (QLabel *l : {Label14, Label15, Label16})
        l->clear();
    MaskEdit3->setEnabled(false);
    m_temLido = false;
    SoMostra(false);
    ZeraJuros();   // the panel shows the interest of the title shown, and none without one
}

void TFormCadDup::SoMostra(bool so)
{
    // A title on file is settled, never changed otherwise: what is typed over in these
    // fields would be dropped without a word, so they take no typing.
    for (QLineEdit *e : {Edit2, Edit3, MaskEdit1, MaskEdit2, Edit6, Edit7, Edit8}) {
        e->setReadOnly(so);
        // and they look it: the window's colour behind their text, as a label has
        QPalette p = e->palette();
        p.setBrush(QPalette::Base, so ? p.brush(QPalette::Window) : QApplication::palette(e).brush(QPalette::Base));
        e->setPalette(p);
    }
    // nor does the customer search put another customer into them
    SpeedButton2->setEnabled(!so && Formularios::Registrado(QStringLiteral("TFormBusca")));
}

void TFormCadDup::ZeraJuros()
{
    const TextosJuros t = TextosPainelJuros(CalculoJuros());
    Label18->setText(t.dias);
    Label19->setText(t.taxa);
    Label20->setText(t.juros);
}

void TFormCadDup::CalculaPainel()
{
    // Written whole for each title: entering the number field is not always seen (the
    // window coming back to the front after a question hands the focus back unseen).
    ZeraJuros();
    if (!m_temLido)
        return;
    double taxa = 0;
    if (!LeValor(Edit9->text(), taxa))
        return;   // a rate that is not a number leaves the zeros
    const CalculoJuros c = CalculaJuros(m_lido.valor, m_lido.vencimento, taxa, Relogio::Hoje());
    if (c.dias <= 0)
        return;
    const TextosJuros t = TextosPainelJuros(c);
    Label18->setText(t.dias);
    Label19->setText(t.taxa);
    Label20->setText(t.juros);
}

void TFormCadDup::MostraTitulo(const Titulo &t, bool completo)
{
    MostraComuns(t);
    Edit4->setText(FormataValor(QStringLiteral("0.00"), t.valor));
    Edit5->setText(FormataValor(QStringLiteral("0.00"), t.juros));
    Edit6->setText(QString::number(t.vendedor));
    Edit7->setText(QString::number(t.tipo));
    if (completo) {
        Label14->setText(FormataNumeroDireita(QStringLiteral("0.00"), 12, t.valor1));
        Label15->setText(FormataNumeroDireita(QStringLiteral("0.00"), 12, t.valor2));
        Label16->setText(FormataNumeroDireita(QStringLiteral("0.00"), 12, t.valor3));
    }
    m_lido = t;
    m_temLido = true;
    SoMostra(true);
}

void TFormCadDup::Edit1Enter()
{
    ZeraJuros();
    MaskEdit3->setEnabled(false);
}

void TFormCadDup::Edit1Exit()
{
    Edit2->setEnabled(m_caixa != 0);
    SaiDoNumero(BitBtn3);
}

bool TFormCadDup::Localiza(const QString &numero)
{
    Titulo t;
    QString erro;
    if (!LeTitulo(Logon->Conecta, numero, t, &erro)) {
        m_temLido = false;
        SoMostra(false);
        // A read that failed is not a number to register: it is told, and nothing offered.
        if (!erro.isEmpty())
            Mensagens::Erro(RecusaDoBanco(erro, QStringLiteral("o título não foi lido")), QString(), this);
        return !erro.isEmpty();
    }
    MostraTitulo(t, true);
    CalculaPainel();
    return true;
}

void TFormCadDup::Edit2Exit()
{
    SaiDoCodigo(QStringLiteral("         Cliente não Cadastrado            "));
}

bool TFormCadDup::NomeDoCodigo(int codigo, QString &nome)
{
    const ResumoCliente cliente = LeResumoCliente(Logon->Conecta, codigo);
    if (!cliente.erro.isEmpty()) {
        // Told as what it is, not as a customer not registered; the name stays as typed.
        Mensagens::Erro(RecusaDoBanco(cliente.erro, QStringLiteral("o cliente não foi lido")), QString(), this);
        nome = Edit3->text();
        return true;
    }
    nome = cliente.nome;
    return cliente.existe;
}

void TFormCadDup::Edit9Exit()
{
    QString erro;
    if (!GravaTaxaJuros(Edit9->text(), &erro))
        Mensagens::Erro(erro, QString(), this);
}

void TFormCadDup::MaskEdit3Exit()
{
    // A date mistyped stays for the operator to correct: emptied, the settlement
    // would be skipped without a word. Confirming checks it itself, by key or click.
    if (QApplication::focusWidget() == BitBtn2)
        return;
    QDate dia;
    Campos::ConfereData(MaskEdit3, dia, this);
}

void TFormCadDup::ListBox1Exit()
{
    if (ListBox1->currentItem())
        TomaTipo(ListBox1->currentItem()->text());
}

void TFormCadDup::SpeedButton2Click()
{
    if (!SpeedButton2->isEnabled() || Edit2->isReadOnly())
        return;   // a title on file keeps its customer
    if (Formularios::Executa(QStringLiteral("TFormBusca"), this) < 0)
        return;
    Edit2->setText(Sessao.CodRetorno);
    int codigo = 0;
    if (LeInteiro(Sessao.CodRetorno, codigo)) {
        const ResumoCliente cliente = LeResumoCliente(Logon->Conecta, codigo);
        if (!cliente.erro.isEmpty())
            Mensagens::Erro(RecusaDoBanco(cliente.erro, QStringLiteral("o cliente não foi lido")), QString(), this);
        else if (cliente.existe)
            Edit3->setText(cliente.nome);
    }
    Edit2->setFocus();
}

void TFormCadDup::SpeedButton1Click()
{
    Formularios::Executa(QStringLiteral("TFormBusDup"), this);
    InstalaTeclas();
    // A search that handed back no title (none chosen, or none could be read) leaves
    // what the form shows and what was typed in it.
    if (Sessao.DuplicataRetorno.trimmed().isEmpty())
        return;
    Edit2->setFocus();
    Titulo t;
    QString erro;
    if (LeTitulo(Logon->Conecta, Sessao.DuplicataRetorno, t, &erro)) {
        // with its own figures, never those of the title shown before
        MostraTitulo(t, true);
        CalculaPainel();
    } else if (!erro.isEmpty()) {
        // Not read is not "no title": told, and what the form shows stays.
        Mensagens::Erro(RecusaDoBanco(erro, QStringLiteral("o título não foi lido")), QString(), this);
    } else {
        LimpaCampos();
    }
}

void TFormCadDup::BitBtn1Click()
{
    if (Campos::LeData(MaskEdit3).isValid()) {
        Mensagens::Aviso(TituloJaBaixado, QString(), this);
        return;
    }
    if (m_caixa == 0) {
        Mensagens::Aviso(QStringLiteral(".                  -- >  Caixa Fechado  <--          \r"
                                        "|    Para baixar titulo é obrigatorio o caixa aberto    |"),
                         QString(), this);
        return;
    }
    Campos::MostraData(MaskEdit3, Relogio::Hoje());
    MaskEdit3->setEnabled(true);
    IniciaBaixa();
}

void TFormCadDup::BitBtn2Click()
{
    // F7 with the type list focused leaves no field: the type chosen there is taken first.
    if (ListBox1->hasFocus())
        ListBox1Exit();
    for (QLineEdit *e : {Edit7, Edit4, Edit5, Edit6}) {
        double v = 0;
        if (!LeValor(e->text(), v))
            e->setText(QStringLiteral("0"));
    }
    // The settlement date is checked before anything is done: F7 typed in the field
    // leaves no field, and a date that does not read keeps the title on screen.
    if (m_baixa && MaskEdit3->isEnabled()) {
        QDate dia;
        if (!Campos::ConfereData(MaskEdit3, dia, this))
            return;
    }
    MaskEdit3->setEnabled(false);
    const QString numero = Edit1->text().trimmed();
    if (numero.isEmpty())
        return;

    Titulo t;
    QString erroLido;
    const bool achou = LeTitulo(Logon->Conecta, numero, t, &erroLido);
    if (!erroLido.isEmpty()) {
        Mensagens::Erro(RecusaDoBanco(erroLido, QStringLiteral("nada foi gravado")), QString(), this);
        if (m_baixa)
            MaskEdit3->setEnabled(true);
        return;   // what was typed stays for another try
    }
    if (achou) {
        // The settlement works on the title as it was loaded: a payment taken since
        // by another terminal makes it refuse.
        if (!m_temLido || m_lido.id != t.id)
            m_lido = t;
        const QDate dia = Campos::LeData(MaskEdit3);
        // The first value: a settlement writes it in its own statement; a confirm
        // without one writes it only when the title has none yet.
        if (!(m_baixa && dia.isValid()) && Centavos(t.valor1) == 0 && Centavos(t.valor) != 0)
            FixaValorInicial(Logon->Conecta, t.id);
        if (m_baixa && dia.isValid()) {
            Pagamento p;
            p.data = dia;
            p.pago = LeValor(Edit4->text());
            p.juros = LeValor(Edit5->text());
            p.caixa = m_caixa;
            p.terminal = qRound(Sessao.NumTerminal);
            const ResultadoBaixa r = BaixaTitulo(Logon->Conecta, m_lido, p);
            if (r.estado == EstadoBaixa::JaBaixado) {
                Mensagens::Aviso(TituloJaBaixado, QString(), this);
                m_baixa = false;
            } else if (r.estado == EstadoBaixa::Falhou) {
                Mensagens::Erro(r.erro, QString(), this);
                MaskEdit3->setEnabled(true);
                return;   // what was typed stays for another try
            } else {
                ImprimeRecibo();
            }
        }
        m_baixa = false;
    } else if (m_novo) {
        TituloNovo n;
        n.duplicata = numero;
        n.temCodigo = LeInteiro(Edit2->text().trimmed(), n.codigo);
        n.nome = Edit3->text();
        n.valor = LeValor(Edit4->text());
        n.juros = LeValor(Edit5->text());
        n.tipo = LeValorInteiroOu(Edit7->text(), 0);
        n.vendedor = LeValorInteiroOu(Edit6->text(), 0);
        n.banco = Edit8->text();
        if (!Campos::ConfereData(MaskEdit1, n.emissao, this) || !Campos::ConfereData(MaskEdit2, n.vencimento, this))
            return;   // the fields keep what was typed
        n.terminal = qRound(Sessao.NumTerminal);
        const QString erro = RegistraTitulo(Logon->Conecta, n);
        if (!erro.isEmpty()) {
            Mensagens::Erro(erro, QString(), this);
            return;   // nothing stored; the fields keep what was typed
        }
        m_novo = false;
    }
    LimpaCampos();
    Edit1->setEnabled(true);
    Edit2->setEnabled(true);
    Edit1->setFocus();
}

void TFormCadDup::ImprimeRecibo()
{
    if (!Campos::LeData(MaskEdit3).isValid())
        return;
    const ConfigCupom config = ConfigCupom::Le();
    if (!Mensagens::Confirma(QStringLiteral("Deseja Imprimir Recibo do pagamento?"), QStringLiteral("Imprimir Recibo"),
                             this, Mensagens::Padrao::Nao))
        return;
    DadosRecibo d;
    d.cliente = Edit3->text();
    d.duplicata = Edit1->text().trimmed();
    d.emissao = TextoData(Campos::LeData(MaskEdit1));
    d.vencimento = TextoData(Campos::LeData(MaskEdit2));
    d.pagamento = TextoData(Campos::LeData(MaskEdit3));
    d.pago = LeValor(Edit4->text());
    d.juros = LeValor(Edit5->text());
    d.caixa = m_caixa;
    d.empresa = EmpresaDaSessao();
    TTextoImpressao impzorvi;
    impzorvi.DefineTamanho(config.Fonte());
    for (const QString &l : ReciboPagamento(d))
        impzorvi.Adiciona(l);
    EnviaImpressao(impzorvi, config, Variantes::ReciboBaixa, this);
}

void TFormCadDup::BitBtn4Click()
{
    if (!m_temLido)
        return;
    // The sale behind the title: its own terminal, session and sale number.
    Formularios::Executa(QStringLiteral("TFormReImpCupom"), this,
                         {{QStringLiteral("terminal"), m_lido.terminal},
                          {QStringLiteral("caixa"), m_lido.caixa},
                          {QStringLiteral("nfiscal"), m_lido.nfiscal},
                          {QStringLiteral("cliente"), Edit3->text()}});
}

void TFormCadDup::done(int r)
{
    m_tabelas.Restaura();
    Formulario::done(r);
}
