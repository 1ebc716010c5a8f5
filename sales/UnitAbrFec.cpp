/*
 * Dialog for the cash session. It reads the state when built and each time it shows. The opening
 * fields are enabled only after "Abrir Novo caixa", the closing panel appears only after "Fechar
 * Caixa", and the re-open field is enabled only after "Reabrir Caixa". Each confirmation calls
 * AbreCaixa, FechaCaixa or ReabreCaixa, refreshes the two labels through mostraEstado and turns
 * the DesfechoCaixa into a message. A successful open or close ends with accept. Both datasets
 * stay open for the dialog's life, and the destructor closes them.
 */
#include "sales/UnitAbrFec.h"

#include "platform/Campos.h"

#include "core/Login.h"
#include "core/Sessao.h"
#include "core/UnitTabela.h"
#include "platform/Convencoes.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"
#include "platform/Relogio.h"
#include "sales/SessaoCaixa.h"

#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

static const QString kJaAberto = QStringLiteral("|         Caixa ja aberto...          |");
static const QString kJaFechado = QStringLiteral("|         Caixa ja Fechado...          |");
static const QString kPreencha = QStringLiteral("|        Preencha os Campos Data e Valor       |");
static const QString kAberto = QStringLiteral("|             Foi Aberto Novo Caixa             |");
static const QString kFechado = QStringLiteral("|             O Caixa foi Fechado             |");
static const QString kNaoUsado = QStringLiteral("|    Caixa de numero ainda nao usado neste terminal    |");

// Makes a named field and, when asked, sets it to upper case through Campos::Maiusculas.
static QLineEdit *campo(QWidget *pai, const char *nome, bool maiusculas = false)
{
    QLineEdit *e = Campos::Campo(pai, nome);
    if (maiusculas)
        Campos::Maiusculas(e);
    return e;
}

TFormAbrFec::TFormAbrFec(QWidget *parent) : Formulario(parent)
{
    setObjectName(QStringLiteral("FormAbrFec"));
    setWindowTitle(QStringLiteral("Abertura e Fechamento Movimento do Caixa"));
    CriaCampos();
    MontaLayout();
    // Opening, settling and reopening wait for their buttons.
    for (QWidget *w : {static_cast<QWidget *>(MaskEdit1), static_cast<QWidget *>(Edit3),
                       static_cast<QWidget *>(BitBtn4), static_cast<QWidget *>(Edit4),
                       static_cast<QWidget *>(BitBtn6)})
        w->setEnabled(false);
    LigaEventos();
    LeEstadoCaixa(*Tabela);       // opens CONTCAIXA and CONTDATA
}

void TFormAbrFec::CriaCampos()
{
    Label4 = new QLabel(this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label6 = new QLabel(this);
    Label6->setObjectName(QStringLiteral("Label6"));
    BitBtn2 = Campos::Botao(this, "BitBtn2", QStringLiteral("&Abrir Novo caixa"));
    MaskEdit1 = campo(this, "MaskEdit1");
    Campos::Data(MaskEdit1);
    Edit3 = campo(this, "Edit3");
    // Starts at 0, the same text the key filter puts back when the field is emptied.
    Edit3->setText(QStringLiteral("0"));
    Edit1 = campo(this, "Edit1", true);
    BitBtn4 = Campos::Botao(this, "BitBtn4", QStringLiteral("&Confirme"));
    BitBtn1 = Campos::Botao(this, "BitBtn1", QStringLiteral("&Fechar Caixa"));
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    Edit2 = campo(Panel1, "Edit2", true);
    Edit5 = campo(Panel1, "Edit5", true);
    // Typing stops at 40 characters in each closing message.
    Edit2->setMaxLength(40);
    Edit5->setMaxLength(40);
    BitBtn7 = Campos::Botao(Panel1, "BitBtn7", QStringLiteral("Confirma"));
    BitBtn5 = Campos::Botao(this, "BitBtn5", QStringLiteral("Reabrir &Caixa"));
    Edit4 = campo(this, "Edit4");
    Edit4->setText(QStringLiteral("0"));
    BitBtn6 = Campos::Botao(this, "BitBtn6", QStringLiteral("Confirmar"));
    BitBtn3 = Campos::Botao(this, "BitBtn3", QStringLiteral("&Retornar"));
}

void TFormAbrFec::MontaLayout()
{
    auto *lp = new QVBoxLayout(Panel1);
    lp->addWidget(new QLabel(QStringLiteral("Mensagem Fechamento do caixa"), Panel1));
    lp->addWidget(Edit2);
    lp->addWidget(Edit5);
    lp->addWidget(BitBtn7);
    // Hidden until "Fechar Caixa" shows it, so the closing messages can only be typed after that
    // press.
    Panel1->hide();

    auto *g = new QGridLayout(this);
    int r = 0;
    g->addWidget(new QLabel(QStringLiteral("Estado do Caixa"), this), r, 0);
    g->addWidget(Label4, r++, 1);
    g->addWidget(new QLabel(QStringLiteral("Movimento do Caixa N."), this), r, 0);
    g->addWidget(Label6, r++, 1);
    g->addWidget(BitBtn2, r++, 0);
    g->addWidget(new QLabel(QStringLiteral("Data"), this), r, 0);
    g->addWidget(MaskEdit1, r++, 1);
    g->addWidget(new QLabel(QStringLiteral("Valor abertura do caixa"), this), r, 0);
    g->addWidget(Edit3, r++, 1);
    g->addWidget(new QLabel(QStringLiteral("Operador"), this), r, 0);
    g->addWidget(Edit1, r++, 1);
    g->addWidget(BitBtn4, r++, 1);
    g->addWidget(BitBtn1, r, 0);
    g->addWidget(Panel1, r++, 1);
    g->addWidget(BitBtn5, r, 0);
    g->addWidget(new QLabel(QStringLiteral("Função reabrir caixa somente para\nmodificar caixa ja fechado"), this), r++, 1);
    g->addWidget(new QLabel(QStringLiteral("Reabrir Caixa de numero"), this), r, 0);
    g->addWidget(Edit4, r++, 1);
    g->addWidget(BitBtn6, r, 0);
    g->addWidget(BitBtn3, r++, 1);
}

void TFormAbrFec::LigaEventos()
{
    Convencoes::EnterAvanca(MaskEdit1, Edit3);
    // Enter leads from the date through the float to "Confirme". The closing messages lead to
    // their "Confirma", and the re-open number leads to "Confirmar".
    Convencoes::VirgulaDecimal(Edit3);
    Convencoes::EnterAvanca(Edit3, BitBtn4);
    Convencoes::EnterAvanca(Edit2, Edit5);
    Convencoes::EnterAvanca(Edit5, BitBtn7);
    Convencoes::EnterAvanca(Edit4, BitBtn6);
    // Leaving the re-open field is what re-opens: Enter moves focus to "Confirmar", and the focus
    // loss runs Edit4Exit.
    Convencoes::AoSair(Edit4, [this] { Edit4Exit(); });
    // The float field is checked key by key, and the re-open field enables "Confirmar".
    Edit3->installEventFilter(this);
    Edit4->installEventFilter(this);

    connect(BitBtn1, &QPushButton::clicked, this, &TFormAbrFec::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormAbrFec::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFormAbrFec::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TFormAbrFec::BitBtn4Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TFormAbrFec::BitBtn5Click);
    connect(BitBtn6, &QPushButton::clicked, this, &TFormAbrFec::BitBtn6Click);
    connect(BitBtn7, &QPushButton::clicked, this, &TFormAbrFec::BitBtn7Click);
}

TFormAbrFec::~TFormAbrFec()
{
    Tabela->TabContCaixa.Close();
    Tabela->TabContData.Close();
}

void TFormAbrFec::showEvent(QShowEvent *ev)
{
    // The operator field is cleared, and mostraEstado fills it again only when a session is open.
    Edit1->clear();
    mostraEstado();
    Formulario::showEvent(ev);
}

void TFormAbrFec::mostraEstado()
{
    const EstadoCaixa e = LeEstadoCaixa(*Tabela);
    if (e.caixa == 0) {
        Label4->setText(QStringLiteral("Caixa Fechado"));
        Label6->clear();
        return;
    }
    Label4->setText(QStringLiteral("Caixa Aberto"));
    // Seven digits with leading zeros: session 42 shows as 0000042.
    Label6->setText(QStringLiteral("%1").arg(e.caixa, 7, 10, QLatin1Char('0')));
    Edit1->setText(e.operador);
}

bool TFormAbrFec::eventFilter(QObject *obj, QEvent *ev)
{
    if (obj == Edit3 && ev->type() == QEvent::KeyPress) {
        // The text already typed is checked before each key.
        const QString t = Edit3->text();
        if (t.isEmpty()) {
            // An emptied field gets 0 back before the key is handled.
            Edit3->setText(QStringLiteral("0"));
        } else {
            // A decimal comma just typed waits for its digits.
            double v = 0;
            // Example: "12," is passed as "12,0". If the text does not read, the warning shows it,
            // its last character is removed, and returning true swallows the new key.
            if (!LeValor(t.endsWith(QLatin1Char(',')) ? t + QLatin1Char('0') : t, v)) {
                Mensagens::Aviso(QStringLiteral("|    erro no preencimento    -> ") + t + QStringLiteral("  |"), QString(), this);
                Edit3->setText(t.left(t.size() - 1));
                return true;
            }
        }
    } else if (obj == Edit4 && Convencoes::Entrada(ev)) {
        // "Confirmar" is enabled once the re-open field gets an event that Convencoes::Entrada
        // accepts.
        BitBtn6->setEnabled(true);
    }
    return Formulario::eventFilter(obj, ev);
}

void TFormAbrFec::BitBtn2Click()
{
    // Unlocks opening; the date starts at Relogio's today, and the operator is the logged operator
    // in upper case.
    MaskEdit1->setEnabled(true);
    Edit3->setEnabled(true);
    BitBtn4->setEnabled(true);
    Campos::MostraData(MaskEdit1, Relogio::Agora().date());
    MaskEdit1->setFocus();
    Edit1->setText(Sessao.NomeOperador.toUpper());
}

void TFormAbrFec::BitBtn4Click()
{
    double valor = 0;
    const QDate data = Campos::LeData(MaskEdit1);
    // The float and the date must both read; otherwise a warning shows and focus goes back to the
    // date.
    if (!LeValor(Edit3->text(), valor) || !data.isValid()) {
        Mensagens::Aviso(kPreencha, QString(), this);
        MaskEdit1->setFocus();
        return;
    }
    // An already open session stops here, before anything is disabled or written.
    if (LeEstadoCaixa(*Tabela).caixa != 0) {
        Mensagens::Aviso(kJaAberto, QString(), this);
        return;
    }
    // Date and "Confirme" are disabled before the write, so a second press cannot open another
    // session; they stay disabled even when the open fails.
    MaskEdit1->setEnabled(false);
    BitBtn4->setEnabled(false);
    const ResultadoCaixa r = AbreCaixa(*Tabela, data, valor, Edit1->text());
    // The labels are refreshed whatever the outcome, so a session whose CONTCAIXA write went
    // through but whose CONTDATA row failed shows as open.
    mostraEstado();
    if (r.desfecho == DesfechoCaixa::JaAberto) {
        Mensagens::Aviso(kJaAberto, QString(), this);
        return;
    }
    if (r.desfecho != DesfechoCaixa::Feito) {
        Mensagens::Erro(r.erro, QString(), this);
        return;
    }
    Mensagens::Informa(kAberto, QString(), this);
    accept();
}

void TFormAbrFec::BitBtn1Click()
{
    // Only shows the panel; the register's state is checked when "Confirma" is pressed.
    Panel1->show();
    Edit2->setEnabled(true);
    Edit5->setEnabled(true);
    Edit2->setFocus();
}

void TFormAbrFec::BitBtn7Click()
{
    // The messages are written on Logon->ConLocal, while the session state goes through Tabela's
    // datasets.
    const ResultadoCaixa r = FechaCaixa(*Tabela, Logon->ConLocal, Edit2->text(), Edit5->text());
    if (r.desfecho == DesfechoCaixa::JaFechado) {
        Mensagens::Aviso(kJaFechado, QString(), this);
        return;
    }
    mostraEstado();
    if (r.desfecho != DesfechoCaixa::Feito) {
        // The session stays as the database holds it; the form stays open.
        Mensagens::Erro(r.erro, QString(), this);
        return;
    }
    Mensagens::Informa(kFechado, QString(), this);
    accept();
}

void TFormAbrFec::BitBtn5Click()
{
    Edit4->setEnabled(true);
    Edit4->setFocus();
}

void TFormAbrFec::Edit4Exit()
{
    // Disabled means no re-open is under way, so focus changes before "Reabrir Caixa" or after a
    // re-open do nothing.
    if (!Edit4->isEnabled())
        return;
    const ResultadoCaixa r = ReabreCaixa(*Tabela, Edit4->text());
    switch (r.desfecho) {
    // Feito shows no message; the labels then show the re-opened number, or a closed register for
    // 0.
    case DesfechoCaixa::JaAberto: Mensagens::Aviso(kJaAberto, QString(), this); break;
    case DesfechoCaixa::NumeroInvalido: Mensagens::Aviso(kNaoUsado, QString(), this); break;
    case DesfechoCaixa::Falha: Mensagens::Erro(r.erro, QString(), this); break;
    default: break;
    }
    mostraEstado();
    // This ends the re-open; another one needs "Reabrir Caixa" again.
    Edit4->setEnabled(false);
}

void TFormAbrFec::BitBtn6Click()
{
    // Only moves focus on: the re-open already ran when the field lost focus.
    BitBtn6->setEnabled(false);
    BitBtn3->setFocus();
}

// Leaves with close, not with the accept used after a successful open or close.
void TFormAbrFec::BitBtn3Click() { close(); }
