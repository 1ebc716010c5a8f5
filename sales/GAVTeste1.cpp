/*
 * The drawer-opener form. It shows combos for model, port and command, loads them from gaveta.INI
 * the first time it is shown, and passes each choice to ACBrGAV1 through DefineModelo, DefinePorta
 * and DefineComando; the drawer opens only on btAbrirClick. m_carregando mutes the change slots
 * while the code itself sets a combo, so loading or reverting a value does not deactivate or
 * redefine the drawer. Recebe with "automatico" marks Edit1 with "S" and starts Timer2, whose
 * timeout opens the drawer and closes the form. Every exit passes through done, which writes the
 * settings once and deactivates the drawer.
 */
#include "sales/GAVTeste1.h"

#include "platform/Configuracao.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"
#include "platform/Pastas.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

// The list position is cast straight to ModeloGaveta, and reverts use int(Modelo()), so this order
// must equal the enum order.
static const char *const Modelos[] = {"gavNenhuma", "gavSerialMenno", "gavSerialGerbo", "gavImpressoraECF",
                                      "gavImpressoraComum"};

ModeloGaveta ModeloDaPosicao(int posicao)
{
    // Positions outside 0..4 fall back to gavNenhuma, including the -1 of a combo with no
    // selection.
    return (posicao >= 0 && posicao <= 4) ? ModeloGaveta(posicao) : ModeloGaveta::gavNenhuma;
}

static QString arquivoGaveta() { return Pastas::ArquivoFabricante(QStringLiteral("gaveta.INI")); }

TForm1::TForm1(QWidget *parent) : Formulario(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Abrir Gaveta"));

    cbxModelo = new QComboBox(this);
    cbxModelo->setObjectName(QStringLiteral("cbxModelo"));
    for (const char *m : Modelos)
        cbxModelo->addItem(QLatin1String(m));
    cbxPorta = new QComboBox(this);
    cbxPorta->setObjectName(QStringLiteral("cbxPorta"));
    // Editable without insertion, so a typed port is used as text but never joins the list;
    // gravaIni then finds no index for it and saves it as -1 plus its text.
    cbxPorta->setEditable(true);
    cbxPorta->setInsertPolicy(QComboBox::NoInsert);
    cbxPorta->addItems({QStringLiteral("COM1"), QStringLiteral("COM2"), QStringLiteral("COM3"), QStringLiteral("COM4"),
                        QStringLiteral("COM5"), QStringLiteral("LPT1"), QStringLiteral("LPT2"), QStringLiteral("LPT3")});
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->addItems({QStringLiteral("#027,#112,#048,#050 | Zantus"), QStringLiteral("#027,p,#000,#050,#200 | Schalter"),
                         QStringLiteral("#027,p,0,#050,#200 | Mecaf"), QStringLiteral("#027,v,#140 | Bematech"),
                         QStringLiteral("#254 | Daruma")});
    ComboBox1->setMinimumWidth(260);
    btAbrir = new QPushButton(QStringLiteral("&Abrir"), this);
    btAbrir->setObjectName(QStringLiteral("btAbrir"));
    btEstado = new QPushButton(QStringLiteral("&Estado"), this);
    btEstado->setObjectName(QStringLiteral("btEstado"));
    BitBtn1 = new QPushButton(QStringLiteral("Retornar"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // Never shown; it serves only as the automatic-mode flag that btAbrirClick reads.
    Edit1->hide();
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(200);

    auto *campos = new QFormLayout;
    auto *rModelo = new QLabel(QStringLiteral("&Modelo Gaveta"), this);
    rModelo->setBuddy(cbxModelo);
    auto *rPorta = new QLabel(QStringLiteral("&Porta"), this);
    rPorta->setBuddy(cbxPorta);
    campos->addRow(rModelo, cbxModelo);
    campos->addRow(rPorta, cbxPorta);
    campos->addRow(new QLabel(QStringLiteral("Strings de Comandos"), this), ComboBox1);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(btAbrir);
    botoes->addWidget(btEstado);
    botoes->addStretch(1);
    botoes->addWidget(BitBtn1);
    auto *l = new QVBoxLayout(this);
    l->addLayout(campos);
    l->addLayout(botoes);

    connect(cbxModelo, &QComboBox::currentIndexChanged, this, &TForm1::cbxModeloChange);
    connect(cbxPorta, &QComboBox::currentTextChanged, this, &TForm1::cbxPortaChange);
    connect(btAbrir, &QPushButton::clicked, this, &TForm1::btAbrirClick);
    connect(btEstado, &QPushButton::clicked, this, &TForm1::btEstadoClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
    connect(Timer2, &QTimer::timeout, this, &TForm1::Timer2Timer);
}

void TForm1::Recebe(const QVariantMap &valores)
{
    // Only a true "automatico" arms automatic mode; any other map leaves the form waiting for a
    // click.
    if (valores.value(QStringLiteral("automatico")).toBool()) {
        Edit1->setText(QStringLiteral("S"));
        Timer2->start();
    }
}

void TForm1::showEvent(QShowEvent *ev)
{
    Formulario::showEvent(ev);
    // showEvent runs on every showing; the flag limits FormShow to the first, so showing the form
    // again does not reload the file over the user's choices.
    if (m_mostrado)
        return;
    m_mostrado = true;
    FormShow();
    // Automatic mode counts its 200 ms from the showing.
    if (Timer2->isActive())
        Timer2->start();
}

void TForm1::FormShow()
{
    m_carregando = true;
    // Defaults before the file is read: model index 2 and no port or command; a missing or
    // unreadable file keeps them.
    cbxModelo->setCurrentIndex(2);
    cbxPorta->setCurrentIndex(-1);
    cbxPorta->setEditText(QString());
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setEditText(QString());
    const Configuracao ini(arquivoGaveta());
    if (ini.existe()) {
        int n = 0;
        if (LeInteiro(ini.linha(0), n) && n >= 0 && n < cbxModelo->count())
            cbxModelo->setCurrentIndex(n);
        // A port or command typed by hand is stored as -1 with its text beside it.
        if (LeInteiro(ini.linha(1), n)) {
            if (n == -1)
                cbxPorta->setEditText(ini.linha(3));
            else if (n >= 0 && n < cbxPorta->count())
                cbxPorta->setCurrentIndex(n);
        }
        if (LeInteiro(ini.linha(4), n)) {
            if (n == -1)
                ComboBox1->setEditText(ini.linha(5));
            else if (n >= 0 && n < ComboBox1->count())
                ComboBox1->setCurrentIndex(n);
        }
    }
    // If the drawer refuses the loaded model, the combo is set back to the model the drawer kept,
    // e.g. a saved "3" that DefineModelo rejects shows the previous model again.
    if (!ACBrGAV1.DefineModelo(ModeloDaPosicao(cbxModelo->currentIndex())))
        cbxModelo->setCurrentIndex(int(ACBrGAV1.Modelo()));
    // With no saved port, the drawer's own port fills the field, and that text is then passed back
    // to the drawer.
    if (cbxPorta->currentText().isEmpty())
        cbxPorta->setEditText(ACBrGAV1.Porta());
    ACBrGAV1.DefinePorta(cbxPorta->currentText());
    m_carregando = false;
}

void TForm1::cbxModeloChange()
{
    if (m_carregando)
        return;
    // The drawer is deactivated before each model change made by the user.
    ACBrGAV1.Desativa();
    if (!ACBrGAV1.DefineModelo(ModeloDaPosicao(cbxModelo->currentIndex()))) {
        // The error text is taken before the combo is reverted, and the revert runs under
        // m_carregando so it does not re-enter this slot.
        const QString erro = ACBrGAV1.Erro();
        m_carregando = true;
        cbxModelo->setCurrentIndex(int(ACBrGAV1.Modelo()));
        m_carregando = false;
        Mensagens::Erro(erro, QString(), this);
    }
    // A new model may carry its own port, so the field shows the drawer's port, muted so
    // cbxPortaChange does not pass it straight back.
    m_carregando = true;
    cbxPorta->setEditText(ACBrGAV1.Porta());
    m_carregando = false;
}

void TForm1::cbxPortaChange()
{
    // With the ECF printer model, port edits are ignored and the drawer's port stays as it is.
    if (m_carregando || ACBrGAV1.Modelo() == ModeloGaveta::gavImpressoraECF)
        return;
    ACBrGAV1.Desativa();
    ACBrGAV1.DefinePorta(cbxPorta->currentText());
}

void TForm1::btAbrirClick()
{
    // The button stays disabled for the whole AbreGaveta call.
    btAbrir->setEnabled(false);
    ACBrGAV1.DefineComando(ComboBox1->currentText());
    const bool ok = ACBrGAV1.AbreGaveta();
    if (!ok)
        Mensagens::Erro(ACBrGAV1.Erro(), QString(), this);
    btAbrir->setEnabled(true);
    // In automatic mode the form closes after the attempt, whether or not the drawer opened; the
    // error is shown first.
    if (Edit1->text() == QLatin1String("S"))
        close();
}

void TForm1::btEstadoClick() {}

void TForm1::BitBtn1Click() { close(); }

void TForm1::Timer2Timer()
{
    // Stopped first so the timeout opens the drawer only once.
    Timer2->stop();
    btAbrirClick();
    close();
}

void TForm1::gravaIni()
{
    const QString porta = cbxPorta->currentText();
    const QString comando = ComboBox1->currentText();
    // Six lines: model index, port index, model text, port text, command index, command text. For
    // example, a typed "COM7" gives port index -1 with "COM7" beside it, and FormShow restores it
    // with setEditText. An empty command is saved as -1.
    const QStringList linhas = {QString::number(cbxModelo->currentIndex()),
                                QString::number(cbxPorta->findText(porta, Qt::MatchExactly)), cbxModelo->currentText(),
                                porta,
                                QString::number(comando.isEmpty() ? -1 : ComboBox1->findText(comando, Qt::MatchExactly)),
                                comando};
    // The file is rewritten only when a setting differs from what it holds.
    bool existe = false;
    // The write is skipped only when the file exists and already holds exactly these six lines.
    if (Configuracao::LeLinhas(arquivoGaveta(), &existe) == linhas && existe)
        return;
    QString erro;
    // A failed write is reported, but the form still closes.
    if (!Configuracao::GravaLinhas(arquivoGaveta(), linhas, &erro))
        Mensagens::Erro(erro, QString(), this);
}

void TForm1::done(int resultado)
{
    // Every way out writes the settings, once.
    if (!m_gravado) {
        // The flag is set before writing, so any later call to done skips both the write and the
        // deactivation.
        m_gravado = true;
        gravaIni();
        ACBrGAV1.Desativa();
    }
    Formulario::done(resultado);
}
