/*
 * Drives the sale screen's scale from Balanca.INI. The constructor builds hidden combo lists and
 * two one-second timers. Configura applies the file through the lists' positions. Timer1Timer then
 * watches the file's bytes and the scale box, and reconnects only when the file changes or the box
 * is checked anew. While the quantity field has the focus and the box is checked, Timer2Timer asks
 * for a weight and PesoLido writes each reading into that field. Configura, Timer1Timer and ativa
 * share m_aplicado and m_falhou, so a failed connection is not retried every second.
 */
#include "sales/BalancaVenda.h"

#include "platform/Configuracao.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"
#include "platform/Pastas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTimer>

namespace ListasBalanca {
// Positions 0 to 10 are the model numbers. Configura selects by position in this list, while
// configuraDoArquivo accepts the same 0 to 10 range on its own.
QStringList Modelos()
{
    return {QStringLiteral("Nenhuma"), QStringLiteral("Filizola"), QStringLiteral("Toledo"), QStringLiteral("Toledo2180"),
            QStringLiteral("Urano"), QStringLiteral("LucasTec"), QStringLiteral("Magna"), QStringLiteral("Digitron"),
            QStringLiteral("Magellan"), QStringLiteral("UranoPOP"), QStringLiteral("Lider")};
}
// Configura passes the text of the chosen entry, so index 6, the default, sends a baud of 9600.
QStringList Bauds()
{
    return {QStringLiteral("110"), QStringLiteral("300"), QStringLiteral("600"), QStringLiteral("1200"),
            QStringLiteral("2400"), QStringLiteral("4800"), QStringLiteral("9600"), QStringLiteral("14400"),
            QStringLiteral("19200"), QStringLiteral("38400"), QStringLiteral("56000"), QStringLiteral("57600")};
}
QStringList DataBits() { return {QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8")}; }
QStringList Paridades()
{
    return {QStringLiteral("none"), QStringLiteral("odd"), QStringLiteral("even"), QStringLiteral("mark"),
            QStringLiteral("space")};
}
// Only the position reaches the scale, so the empty fourth entry is position 3.
QStringList StopBits() { return {QStringLiteral("s1"), QStringLiteral("s1,5"), QStringLiteral("s2"), QString()}; }
QStringList Handshakes()
{
    return {QStringLiteral("Nenhum"), QStringLiteral("XON/XOFF"), QStringLiteral("RTS/CTS"), QStringLiteral("DTR/DSR")};
}
QStringList Portas()
{
    QStringList l;
    // COM1 sits at index 0 and COM8 at index 7.
    for (int i = 1; i <= 8; ++i)
        l << QStringLiteral("COM%1").arg(i);
    return l;
}
}

QString ArquivoBalanca() { return Pastas::ArquivoFabricante(QStringLiteral("Balanca.INI")); }

// The file's bytes, or a mark no file can hold when there is none.
static QByteArray conteudo()
{
    QByteArray bytes;
    // Every read failure, a missing file included, yields the same mark, so two failed reads
    // compare equal and Timer1Timer sees no change between them.
    if (!Configuracao::LeArquivo(ArquivoBalanca(), bytes, 64 * 1024))
        return QByteArrayLiteral("\0sem arquivo");
    return bytes;
}

static QComboBox *lista(QWidget *tela, const char *nome, const QStringList &itens, int padrao)
{
    auto *c = new QComboBox(tela);
    c->setObjectName(QLatin1String(nome));
    c->addItems(itens);
    // A default of -1 leaves nothing selected, as for the model list until the file picks one.
    c->setCurrentIndex(padrao);
    c->hide();
    return c;
}

BalancaVenda::BalancaVenda(QWidget *tela, QCheckBox *caixa, QLineEdit *codigo, QLineEdit *quantidade)
    : QObject(tela), m_tela(tela), m_caixa(caixa), m_codigo(codigo), m_quantidade(quantidade)
{
    setObjectName(QStringLiteral("BalancaVenda"));
    ACBrBAL1 = new Balanca(this);
    ACBrBAL1->setObjectName(QStringLiteral("ACBrBAL1"));
    ComboModelo = lista(tela, "ComboModeloBalanca", ListasBalanca::Modelos(), -1);
    ComboBaud = lista(tela, "ComboBaudBalanca", ListasBalanca::Bauds(), 6);
    ComboDados = lista(tela, "ComboDadosBalanca", ListasBalanca::DataBits(), 3);
    ComboParidade = lista(tela, "ComboParidadeBalanca", ListasBalanca::Paridades(), 0);
    ComboParada = lista(tela, "ComboParadaBalanca", ListasBalanca::StopBits(), 0);
    ComboHandshake = lista(tela, "ComboHandshakeBalanca", ListasBalanca::Handshakes(), 0);
    ComboPorta = lista(tela, "ComboPortaBalanca", ListasBalanca::Portas(), 0);
    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    Timer2 = new QTimer(this);
    Timer2->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &BalancaVenda::Timer1Timer);
    connect(Timer2, &QTimer::timeout, this, &BalancaVenda::Timer2Timer);
    connect(ACBrBAL1, &Balanca::Peso, this, &BalancaVenda::PesoLido);
    // The box is obeyed at once; the timer only catches a changed file.
    connect(m_caixa, &QCheckBox::toggled, this, [this](bool marcada) {
        // Re-checking the box clears an earlier failure, so the call below tries to connect again
        // at once. toggled fires only on a real change of state.
        if (marcada)
            m_falhou = false;
        Timer1Timer();
    });
    // Only Timer1 runs from the start; Timer2 waits for EntraQuantidade.
    Timer1->start();
}

bool BalancaVenda::ativa()
{
    // The outcome is kept for Timer1Timer, which skips retries while m_falhou is set and the file
    // is unchanged.
    m_falhou = !ACBrBAL1->Ativa();
    if (m_falhou)
        Mensagens::Erro(ACBrBAL1->Erro(), QString(), m_tela);
    return !m_falhou;
}

void BalancaVenda::Configura(bool depoisDoFormulario)
{
    // The port is closed before the new settings are applied.
    if (depoisDoFormulario)
        ACBrBAL1->Desativa();
    // Taken before the lines are read, so Timer1Timer's next comparison treats this content as
    // applied.
    m_aplicado = conteudo();
    bool existe = false;
    const QStringList l = Configuracao::LeLinhas(ArquivoBalanca(), &existe);
    if (existe) {
        const QList<QPair<QComboBox *, int>> posicoes{{ComboModelo, 6}, {ComboBaud, 7}, {ComboDados, 8},
                                                      {ComboParidade, 9}, {ComboParada, 10}, {ComboHandshake, 11},
                                                      {ComboPorta, 13}};
        for (const auto &[combo, linha] : posicoes) {
            int n = 0;
            // A missing line, or one that is not a whole number, leaves that list as it was.
            if (!LeInteiro(l.value(linha), n))
                continue;
            // No model chosen counts as "Nenhuma"; other positions off the list are ignored.
            if ((n >= 0 && n < combo->count()) || (combo == ComboModelo && n == -1))
                combo->setCurrentIndex(n);
        }
    }
    // A model list with nothing selected (-1) is sent as model 0, the first entry.
    ACBrBAL1->DefineModelo(ModeloBalanca(qMax(0, ComboModelo->currentIndex())));
    ACBrBAL1->DefineHandshake(ComboHandshake->currentIndex());
    ACBrBAL1->DefineParidade(ComboParidade->currentIndex());
    ACBrBAL1->DefineStopBits(ComboParada->currentIndex());
    // Data bits and baud are the numbers in the chosen entries' text. With no entry chosen the
    // text is empty and 0 is sent.
    ACBrBAL1->DefineDataBits(LeInteiroOu(ComboDados->currentText(), 0));
    ACBrBAL1->DefineBaud(LeInteiroOu(ComboBaud->currentText(), 0));
    // Without the file the port stays as the scale already had it.
    if (existe)
        ACBrBAL1->DefinePorta(l.value(12));
    ativa();
}

void BalancaVenda::configuraDoArquivo(const QStringList &l)
{
    int n = 0;
    if (LeInteiro(l.value(6), n))
        ACBrBAL1->DefineModelo(n >= 0 && n <= 10 ? ModeloBalanca(n) : ModeloBalanca::balNenhum);
    if (LeInteiro(l.value(11), n))
        ACBrBAL1->DefineHandshake(n);
    if (LeInteiro(l.value(9), n))
        ACBrBAL1->DefineParidade(n);
    if (LeInteiro(l.value(10), n))
        ACBrBAL1->DefineStopBits(n);
    if (LeInteiro(l.value(2), n))
        ACBrBAL1->DefineDataBits(n);
    if (LeInteiro(l.value(1), n))
        ACBrBAL1->DefineBaud(n);
    ACBrBAL1->DefinePorta(l.value(12));
}

void BalancaVenda::Timer1Timer()
{
    if (!m_caixa->isChecked()) {
        if (ACBrBAL1->Ativo())
            ACBrBAL1->Desativa();
        return;
    }
    // While the box stays checked the port stays open; a changed file is applied anew.
    const QByteArray agora = conteudo();
    const bool mudou = agora != m_aplicado;
    // With the file unchanged there is nothing to do while connected, or after a failed attempt; a
    // retry waits for a change or a re-checked box.
    if (!mudou && (ACBrBAL1->Ativo() || m_falhou))
        return;
    // On a change the port is closed first, so the new settings take effect on the reconnect
    // below. If the file has vanished, the settings already on the scale are used.
    if (mudou) {
        ACBrBAL1->Desativa();
        m_aplicado = agora;
        bool existe = false;
        const QStringList l = Configuracao::LeLinhas(ArquivoBalanca(), &existe);
        if (existe)
            configuraDoArquivo(l);
    }
    ativa();
}

void BalancaVenda::EntraQuantidade(bool vendidoPorPeso, bool pedida)
{
    // The search code "0" leaves the box as the operator set it. Otherwise setting the box may
    // toggle it, which connects or disconnects at once through the constructor's handler.
    if (m_codigo->text() != QLatin1String("0")) {
        if (vendidoPorPeso)
            m_quantidade->setText(QStringLiteral("0"));
        m_caixa->setChecked(vendidoPorPeso || pedida);
    }
    // The readings start whatever the code holds; Timer2Timer filters each tick.
    Timer2->start();
}

void BalancaVenda::SaiQuantidade() { Timer2->stop(); }

void BalancaVenda::Timer2Timer()
{
    // No reading is asked without a code, with the focus elsewhere or with the box unchecked. The
    // timer keeps ticking until SaiQuantidade.
    if (m_codigo->text().isEmpty() || !m_quantidade->hasFocus() || !m_caixa->isChecked())
        return;
    ACBrBAL1->LePeso(2000);
    ACBrBAL1->MonitorarBalanca(true);
}

void BalancaVenda::PesoLido(double kg)
{
    // A weight of 0 or below shows "0"; 1.25 kg shows with three decimals.
    m_quantidade->setText(kg > 0 ? FormataValor(QStringLiteral("######0.000"), kg) : QStringLiteral("0"));
}
