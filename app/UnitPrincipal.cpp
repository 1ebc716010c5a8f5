/*
 * Builds and runs the program's main window. The constructor lays out the menu bar, the shortcut
 * buttons and the hidden command actions from ItensPrincipal, keeping arrays of widgets indexed
 * like the table. CLear then upgrades the schema, reads terminal and device settings into Sessao
 * and runs the login; any failure there marks the window as ended. The first show queues FormShow,
 * which either ends the run or sends sale-only and counter-only operators straight to their
 * screen. Every menu row, button and command goes through Aciona, which checks availability,
 * applies the row's gate in Libera and then acts in Executa.
 */
#include "app/UnitPrincipal.h"

#include "core/Formularios.h"
#include "core/Login.h"
#include "core/Programa.h"
#include "core/AtualizaBanco.h"
#include "core/EstadoCaixa.h"
#include "core/Sessao.h"
#include "core/UnitBiblioteca.h"
#include "core/UnitTabela.h"
#include "core/UnSenha.h"
#include "core/UnitAcessos.h"
#include "core/UnitCalender.h"
#include "platform/Calculadora.h"
#include "platform/Configuracao.h"
#include "platform/Mensagens.h"
#include "platform/Pastas.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QSqlError>
#include <QStandardPaths>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <cmath>
#include <memory>

// Points to the live main window. The constructor sets it, and the destructor clears it only while
// it still points to that window.
TFormPrincipal *FormPrincipal = nullptr;

// The file a chosen central picture is written to. templogo.ini stores this path unmapped, and it
// goes through Pastas::Mapeia both when the picture is written and when it is read at start.
static const QString ArquivoTempLogo = QStringLiteral("C:\\Quintor\\Fkesa\\imagens\\TempLogo.jpg");

// Fits a picture toward 1024 by 768 using whole-number divisors rounded to nearest. Example:
// 2048x1536 gives k = 2 and 1024x768. 1600x1200 rounds 1.5625 to 2 and gives 1024x600. 800x1000
// exceeds 768 in height, rounds 1.302 to 1 and gives 800x768. 1024x2000 first gives 1024x2000,
// then rounds 2.604 to 3 and gives 341x768.
QSize TamanhoImagemCentral(const QSize &original)
{
    const double W = original.width(), H = original.height();
    const auto arred = [](double v) { return int(std::lround(v)); };
    int w = original.width(), h = original.height(), m;
    if (W >= 1024) {
        const int k = arred(W / 1024);
        h = arred(H / k);
        w = 1024;
        m = h;
    } else {
        m = original.height();
    }
    // m holds the height reached so far. The divisor computed here is at least 1, because H is
    // then above 768.
    if (m > 768) {
        m = arred(H / 768);
        w = arred(W / m);
        h = 768;
    }
    return {w, h};
}

// Stores the picture and schedules a repaint; a null pixmap leaves the area blank.
void TImagemCentral::setPixmap(const QPixmap &p)
{
    m_pixmap = p;
    update();
}

void TImagemCentral::paintEvent(QPaintEvent *)
{
    if (m_pixmap.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Scales the picture up or down to the largest size that fits the widget with its aspect ratio
    // kept, then centres it in both directions.
    const QSize s = m_pixmap.size().scaled(size(), Qt::KeepAspectRatio);
    p.drawPixmap(QRect(QPoint((width() - s.width()) / 2, (height() - s.height()) / 2), s), m_pixmap);
}

namespace {

// A square shortcut button: a picture with the caption under it, white and bold.
class TBotaoAtalho : public QPushButton {
public:
    TBotaoAtalho(const QString &texto, const QIcon &icone, QWidget *pai) : QPushButton(texto, pai)
    {
        setIcon(icone);
        // The stylesheet's QPushButton[atalho="true"] rules match this property. The fixed
        // 129-pixel square fits the 136-pixel spacing of the positions in the table.
        setProperty("atalho", true);
        setFixedSize(129, 129);
        // Tab-only focus, so a mouse click leaves keyboard focus where it was.
        setFocusPolicy(Qt::TabFocus);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter p(this);
        QStyleOptionButton opt;
        initStyleOption(&opt);
        // Text and icon are cleared so that the style draws only the frame and gradient; both are
        // drawn below at fixed places.
        opt.text.clear();
        opt.icon = QIcon();
        p.drawControl(QStyle::CE_PushButton, opt);
        // Within this inset, the 48-pixel picture is centred 4 pixels below the top, and the
        // caption starts 60 pixels down, wrapping over the height that remains.
        const QRect r = rect().adjusted(6, 8, -6, -6);
        // Small theme pictures are drawn at the size of the button's picture.
        const QPixmap figura = icon().pixmap(QSize(48, 48), isEnabled() ? QIcon::Normal : QIcon::Disabled);
        if (!figura.isNull()) {
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawPixmap(QRect(r.left() + (r.width() - 48) / 2, r.top() + 4, 48, 48), figura);
        }
        QFont f = font();
        f.setBold(true);
        p.setFont(f);
        // The caption is white when enabled and grey when disabled, against the darker disabled
        // background set in the stylesheet.
        p.setPen(isEnabled() ? QColor(Qt::white) : QColor(170, 170, 170));
        p.drawText(QRect(r.left(), r.top() + 60, r.width(), r.height() - 60),
                   Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text());
    }
};

// Replaces the skin: the window, its menu and its buttons.
const char *const Estilo = R"(
TFormPrincipal { background-color: #1d3557; }
QMenuBar#MenuPrincipal { background-color: #e9eef5; font-weight: bold; }
QMenuBar#MenuPrincipal::item:selected { background-color: #457b9d; color: white; }
QPushButton[atalho="true"] {
    border: 1px solid #0b1f33; border-radius: 10px;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #5d8fc2, stop:1 #1f4e79);
}
QPushButton[atalho="true"]:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #7fb0e0, stop:1 #2e6aa3); }
QPushButton[atalho="true"]:pressed { background: #173a5c; }
QPushButton[atalho="true"]:disabled { background: #55606b; }
QToolBar#BarraOperador { background-color: #e9eef5; border-top: 1px solid #8a9bb0; }
QLabel#Label2 { font-weight: bold; padding: 2px 8px; }
)";

// Maps a button's object name to a standard style picture; any name not in the table gets the
// plain file picture. The table is built once, on the first call.
QIcon iconeDoBotao(const QString &nome, QStyle *s)
{
    static const QHash<QString, QStyle::StandardPixmap> icones = {
        {QStringLiteral("AdvGlowButton1"), QStyle::SP_ComputerIcon},
        {QStringLiteral("AdvGlowButton2"), QStyle::SP_DialogOpenButton},
        {QStringLiteral("AdvGlowButton9"), QStyle::SP_FileDialogDetailedView},
        {QStringLiteral("AdvGlowButton3"), QStyle::SP_DriveHDIcon},
        {QStringLiteral("AdvGlowButton4"), QStyle::SP_DirHomeIcon},
        {QStringLiteral("AdvGlowButton6"), QStyle::SP_DialogCloseButton},
        {QStringLiteral("AdvGlowButton7"), QStyle::SP_BrowserReload},
        {QStringLiteral("AdvGlowButton8"), QStyle::SP_ArrowBack},
        {QStringLiteral("AdvGlowButton5"), QStyle::SP_FileDialogContentsView},
        {QStringLiteral("AdvGlowButton10"), QStyle::SP_DriveNetIcon},
    };
    return s->standardIcon(icones.value(nome, QStyle::SP_FileIcon));
}

// "00": at least two digits, the sign in front.
QString DoisDigitos(int n)
{
    // Examples: 5 gives "05", -3 gives "-03" and 123 stays "123".
    return (n < 0 ? QStringLiteral("-") : QString()) + QString::number(std::abs(n)).rightJustified(2, QLatin1Char('0'));
}

}

// CLear may already end the run inside the constructor. Otherwise FormShow decides, after the
// first show, whether the main window stays.
TFormPrincipal::TFormPrincipal(QWidget *parent) : QMainWindow(parent)
{
    FormPrincipal = this;
    setWindowTitle(QStringLiteral(": Mercavo / Retaguarda 16"));
    MontaJanela();
    CLear();
}

TFormPrincipal::~TFormPrincipal()
{
    if (FormPrincipal == this)
        FormPrincipal = nullptr;
}

// Shortcut buttons are children of the central picture, placed at their table positions so they
// sit over it. Menu rows are placed into the menu tree as they are read.
void TFormPrincipal::MontaJanela()
{
    setStyleSheet(QString::fromLatin1(Estilo));
    Image2 = new TImagemCentral(this);
    setCentralWidget(Image2);
    menuBar()->setObjectName(QStringLiteral("MenuPrincipal"));

    auto *barra = new QToolBar(this);
    barra->setObjectName(QStringLiteral("BarraOperador"));
    barra->setMovable(false);
    barra->setFloatable(false);
    addToolBar(Qt::BottomToolBarArea, barra);
    Label2 = new QLabel(QStringLiteral("OPERADOR"), barra);
    Label2->setObjectName(QStringLiteral("Label2"));
    barra->addWidget(Label2);

    const auto &itens = ItensPrincipal();
    // Both arrays get one slot per table row, null where the row has no action or no button, so a
    // row's index finds its widget everywhere.
    m_acoes.fill(nullptr, itens.size());
    m_botoes.fill(nullptr, itens.size());
    QList<QMenu *> pilha;
    for (int i = 0; i < itens.size(); ++i) {
        const ItemPrincipal &it = itens[i];
        switch (it.tipo) {
        case TipoItem::Menu: {
            // pilha holds the open menu of each level. A level-n menu cuts it back to n entries
            // and becomes entry n, and items and separators of level n go into entry n-1. Example:
            // "&A-Relatorios de Caixa" (level 1) cuts pilha to its top menu and is appended, then
            // its level-2 rows go into pilha[1].
            pilha.resize(it.nivel);
            QMenu *m = it.nivel == 0 ? menuBar()->addMenu(it.texto) : pilha.last()->addMenu(it.texto);
            // Opening any top-level menu re-checks the availability of every row just before the
            // menu appears.
            if (it.nivel == 0)
                connect(m, &QMenu::aboutToShow, this, &TFormPrincipal::AtualizaItens);
            pilha.append(m);
            break;
        }
        case TipoItem::Separador:
            pilha[it.nivel - 1]->addSeparator();
            break;
        case TipoItem::Item: {
            QAction *a = pilha[it.nivel - 1]->addAction(it.texto);
            // Each lambda captures the row index, not the row, and Aciona looks the row up again.
            connect(a, &QAction::triggered, this, [this, i] { Aciona(i); });
            m_acoes[i] = a;
            break;
        }
        case TipoItem::Comando: {
            // Parented to the window and named after the row, but added to no menu or toolbar.
            auto *a = new QAction(it.nome, this);
            a->setObjectName(it.nome);
            connect(a, &QAction::triggered, this, [this, i] { Aciona(i); });
            m_acoes[i] = a;
            break;
        }
        case TipoItem::Botao: {
            auto *b = new TBotaoAtalho(it.texto, iconeDoBotao(it.nome, style()), Image2);
            b->setObjectName(it.nome);
            b->move(it.posicao);
            connect(b, &QPushButton::clicked, this, [this, i] { Aciona(i); });
            m_botoes[i] = b;
            break;
        }
        }
    }
    AtualizaItens();
}

// Runs after the window is built, on each show and before each top-level menu opens.
void TFormPrincipal::AtualizaItens()
{
    const auto &itens = ItensPrincipal();
    for (int i = 0; i < itens.size(); ++i) {
        const bool ok = ItemDisponivel(itens[i]);
        if (m_acoes[i])
            m_acoes[i]->setEnabled(ok);
        if (m_botoes[i])
            m_botoes[i]->setEnabled(ok);
    }
}

// QList::value returns nullptr for an index out of range, as well as for a row without an action.
QAction *TFormPrincipal::AcaoDoItem(int i) const { return m_acoes.value(i); }
QPushButton *TFormPrincipal::BotaoDoItem(int i) const { return m_botoes.value(i); }

// m_encerrado is set first, so a later FormShow also ends the run.
void TFormPrincipal::Encerra()
{
    m_encerrado = true;
    Programa::Encerra();
    close();
}

// Startup runs in a fixed order: schema check and upgrade, terminal number, device settings,
// central picture, login, then the F2/F3 handler. The first failure shows its message through
// para, marks the window as ended and skips the rest.
void TFormPrincipal::CLear()
{
    QString erro;
    const auto para = [this](const QString &texto) {
        Mensagens::Erro(texto, QString(), this);
        m_encerrado = true;
    };
    {
        // A window only when there is something to upgrade; a database up to date costs one read.
        std::unique_ptr<QProgressDialog> janela;
        // The progress window is created on the first upgrade step only and closes when janela
        // leaves this block. processEvents lets its label repaint between scripts.
        erro = AtualizaEsquema(Logon->Conecta, Logon->ConLocal, Logon->ComCheque,
                               [&](const QString &banco, const QString &script) {
            if (!janela) {
                janela = std::make_unique<QProgressDialog>(this);
                janela->setWindowTitle(QStringLiteral("Atualização do banco de dados"));
                janela->setCancelButton(nullptr);
                // A range of 0 to 0 shows a busy indicator instead of a percentage.
                janela->setRange(0, 0);
                janela->setMinimumDuration(0);
                janela->setWindowModality(Qt::ApplicationModal);
                janela->show();
            }
            janela->setLabelText(QStringLiteral("Atualizando o banco de dados, aguarde...\n%1 (%2)")
                                     .arg(QFileInfo(banco).fileName(), script));
            QCoreApplication::processEvents();
        });
    }
    if (!erro.isEmpty()) {
        // The engine's words come after the program's own.
        const bool semPermissao = erro.contains(QLatin1String("no permission"), Qt::CaseInsensitive);
        return para((semPermissao ? QStringLiteral("O usuário do Conexao.INI não tem permissão para ler o esquema do banco de "
                                                   "dados; use o dono do banco ou dê a ele essa permissão.")
                                  : QStringLiteral("Não foi possível verificar ou atualizar o banco de dados."))
                    + QLatin1Char('\n') + erro);
    }

    // Terminal "01" is used when terminal.ini is absent; otherwise its first line replaces it.
    // That line must parse as an integer after trimming, so " 3" gives 3 while "A1" stops the run.
    Sessao.Terminal = QStringLiteral("01");
    const Configuracao terminal(Pastas::ArquivoPrograma(QStringLiteral("terminal.ini")));
    if (terminal.existe())
        Sessao.Terminal = terminal.linha(0);
    bool numero = false;
    const int n = Sessao.Terminal.trimmed().toInt(&numero);
    if (!numero)
        return para(QStringLiteral("'%1' não é um número de terminal válido (terminal.ini).").arg(Sessao.Terminal));
    Sessao.NumTerminal = n;

    QApplication::setApplicationName(QStringLiteral("Mercavo"));
    Sessao.ModeloImpFiscal = Configuracao(Pastas::ArquivoDados(QStringLiteral("ImpFiscal.INI"))).inteiro(0, 0);
    // Dates are written dd/mm/yy throughout by the formatting layer.
    m_mensagem = Configuracao(Pastas::ArquivoDados(QStringLiteral("Mensagem.INI"))).linha(0);

    // An empty templogo.ini leaves the central area blank, and a path that cannot be read as a
    // picture is ignored.
    const QString logo = Configuracao(Pastas::ArquivoDados(QStringLiteral("templogo.ini"))).linha(0);
    if (!logo.trimmed().isEmpty()) {
        const QPixmap p = QPixmap::fromImage(Configuracao::LeImagem(Pastas::Mapeia(logo)));
        if (!p.isNull())
            Image2->setPixmap(p);
    }

    // Defaults for the six serial settings, one for each field of serial below, matched by
    // position.
    static const char *const portaPadrao[6] = {"COM1", "2400", "0", "7", "1", "N"};
    Configuracao porta(Pastas::ArquivoDados(QStringLiteral("PORTA.INI")));
    // A missing PORTA.INI is created with these defaults, and a failure to write it stops the run.
    if (!porta.existe()) {
        QStringList linhas;
        for (const char *l : portaPadrao)
            linhas << QString::fromLatin1(l);
        porta.defineLinhas(linhas);
        if (!porta.grava())
            return para(porta.erro());
    }
    QString *serial[6] = {&Sessao.PortaSerial, &Sessao.VelocidadeSerial, &Sessao.ParidadeSerial,
                          &Sessao.BitsDadosSerial, &Sessao.BitsParadaSerial, &Sessao.LeitorSerial};
    // Each field takes line i of the file, with the default at the same position as the fallback.
    for (int i = 0; i < 6; ++i)
        *serial[i] = porta.linha(i, QString::fromLatin1(portaPadrao[i]));

    const Configuracao qtv(Pastas::ArquivoFabricante(QStringLiteral("QTVSETUP.INI")));
    Sessao.PortaImpPrincipal = QStringLiteral("LPT1");
    Sessao.TipoImpPrincipal = QStringLiteral("0");
    // When QTVSETUP.INI is present, both values come from its first two lines. Only a blank port
    // is reset to LPT1; a blank type stays blank.
    if (qtv.existe()) {
        Sessao.PortaImpPrincipal = qtv.linha(0);
        Sessao.TipoImpPrincipal = qtv.linha(1);
        if (Sessao.PortaImpPrincipal.trimmed().isEmpty())
            Sessao.PortaImpPrincipal = QStringLiteral("LPT1");
    }

    {
        // The login's results come through LoginNome and LoginMaster, not through the dialog's
        // return value.
        TFormProtecao login(this);
        login.exec();
        Sessao.NomeOperador = LoginNome;
        Sessao.OperadorMaster = LoginMaster;
    }
    // A blank operator name counts as a cancelled login.
    if (Programa::Encerrado() || Sessao.NomeOperador.trimmed().isEmpty()) {
        Encerra();
        return;
    }
    setWindowTitle(QStringLiteral(": Mercavo 16 : Terminal de N. ") + Sessao.Terminal);
    Label2->setText(QStringLiteral("Operador: ") + Sessao.NomeOperador
                    + QStringLiteral("    /    F2-Calculadora  F3-Calendario"));
    // F2 and F3 over every window until the main window closes.
    m_teclas = std::make_unique<ManipuladorTeclas>(this, [this](QKeyEvent *k) {
        // Auto-repeated presses are ignored, so holding F2 opens a single calculator.
        if (!k->isAutoRepeat())
            TrataTeclas(k->key());
        // Returning false lets the key go on to the control that had focus.
        return false;
    }, true);
    // Undone in closeEvent.
    m_teclas->Instala();
}

void TFormPrincipal::Mostra()
{
    // Its plain size is the work area too: a window manager late to the request to
    // maximise, or a restore from the task bar, never leaves it at its natural strip.
    if (QScreen *s = screen())
        setGeometry(s->availableGeometry());
    showMaximized();
}

// Availability is refreshed on every show. FormShow runs once, queued on a zero timer, so it
// starts after this show event has returned.
void TFormPrincipal::showEvent(QShowEvent *ev)
{
    QMainWindow::showEvent(ev);
    AtualizaItens();
    if (!m_mostrado) {
        m_mostrado = true;
        QTimer::singleShot(0, this, &TFormPrincipal::FormShow);
    }
}

void TFormPrincipal::FormShow()
{
    // Covers a failed CLear whose window was still shown.
    if (m_encerrado || Sessao.NomeOperador.trimmed().isEmpty()) {
        Encerra();
        return;
    }
    // Appends to the operator text set in CLear.
    Label2->setText(Label2->text() + QStringLiteral("    Terminal de Caixa N. ")
                    + FormataNumeroDireita(QStringLiteral("000"), 3, Sessao.NumTerminal));

    // A sale-only or counter-only operator never gets the back-office menu: without its
    // screen in this build the run ends.
    const auto modo = [this](const QString &classe, const QString &tela) {
        // The chosen screen runs modally; when it closes, or after the notice, the run ends.
        if (Formularios::Registrado(classe))
            Formularios::Executa(classe, this);
        else
            Mensagens::Aviso(QStringLiteral("A %1 não está disponível nesta versão do programa.\n"
                                            "O programa será encerrado.").arg(tela),
                             QString(), this);
        Encerra();
    };
    // Bit 4 is tested first, so an operator holding both 4 and 512 gets the sale screen. An
    // operator holding neither keeps the main window.
    if (TemAcesso(Sessao.Permissoes, 4) == QLatin1String("S"))
        modo(QStringLiteral("TFormFatura"), QStringLiteral("tela de venda"));
    else if (TemAcesso(Sessao.Permissoes, 512) == QLatin1String("S"))
        modo(QStringLiteral("TFormbalcao"), QStringLiteral("tela de balcão"));
}

// Removes the F2/F3 handler before closing, so keys pressed in other windows stop reaching this
// one.
void TFormPrincipal::closeEvent(QCloseEvent *ev)
{
    if (m_teclas)
        m_teclas->Restaura();
    QMainWindow::closeEvent(ev);
}

void TFormPrincipal::TrataTeclas(int tecla)
{
    if (tecla == Qt::Key_F2) {
        AbreCalculadora(this);
    } else if (tecla == Qt::Key_F3 && !m_calendarioAberto) {
        m_calendarioAberto = true;
        // Opened after the key has reached its control.
        QTimer::singleShot(0, this, [this] {
            TFormCalender c(this);
            c.exec();
            m_calendarioAberto = false;
        });
    }
}

// Out-of-range indexes and rows whose form is not registered do nothing, whatever triggered them.
void TFormPrincipal::Aciona(int indice)
{
    const auto &itens = ItensPrincipal();
    if (indice < 0 || indice >= itens.size() || !ItemDisponivel(itens[indice]))
        return;
    const ItemPrincipal &item = itens[indice];
    // ReLogin rows skip both the access guard and the gate; their check is the master flag from
    // the new login.
    if (item.acao == Acao::ReLogin) {
        Alteraarquivo1Click(item);
        return;
    }
    // Rights granted by an answer last until the form opened here has closed.
    GuardaAcesso guarda;
    if (!Libera(item))
        return;
    Executa(item);
}

// Returns whether the row may run. Nenhum returns before any message can appear. Every other
// refusal shows the row's recusa, except a failed cash-register read. Example: Bit with bit 64
// asks TemAcesso about bit 64 of Sessao.Permissoes and needs "S" back.
bool TFormPrincipal::Libera(const ItemPrincipal &item)
{
    bool ok = true;
    switch (item.portao) {
    case Portao::Nenhum:
        return true;
    case Portao::Bit:
        ok = TemAcesso(Sessao.Permissoes, item.bit) == QLatin1String("S");
        break;
    case Portao::Master:
        ok = Sessao.OperadorMaster == QLatin1String("S");
        break;
    case Portao::RespostaMaster:
        // zeraPermissoes is true only for the terminal button.
        ok = PedeSenhaMaster(this, item.zeraPermissoes);
        break;
    case Portao::RespostaBit:
        ok = PedeSenhaComBit(item.bit, this);
        break;
    case Portao::CaixaAberto: {
        // An empty table reads as a closed cash register.
        QString erro;
        ok = LeEstadoCaixa(Logon->ConLocal, &erro).caixa != 0;
        if (!erro.isEmpty()) {
            Mensagens::Erro(erro, QString(), this);
            // The read error replaces the refusal message, so the user sees why the check failed.
            return false;
        }
        break;
    }
    case Portao::Fechado:
        ok = false;
        break;
    }
    if (!ok)
        Mensagens::Informa(item.recusa, QString(), this);
    return ok;
}

void TFormPrincipal::Executa(const ItemPrincipal &item)
{
    switch (item.acao) {
    case Acao::AbreForm:
        // If a dataset fails to reopen, the error is shown but the form still opens.
        if (item.reabreCaixa) {
            // The cash report reads the ledger and the titles as they are now.
            for (TDataSet *ds : {&Tabela->TabEstFic, &Tabela->TabRecArq}) {
                ds->Close();
                if (!ds->Open())
                    Mensagens::Erro(ds->LastError(), QString(), this);
            }
        }
        Formularios::Executa(item.classe, this);
        // Reopened after Formularios::Executa returns, that is, once the modal form has closed. A
        // failed reopen is reported, and the next connection is still tried.
        if (item.reabreConexoes) {
            for (QSqlDatabase *db : {&Logon->Conecta, &Logon->ConLocal}) {
                db->close();
                if (!db->open())
                    Mensagens::Erro(db->lastError().text(), QString(), this);
            }
        }
        break;
    case Acao::Sair:
        // close() passes through closeEvent, so the key handler is restored.
        close();
        break;
    case Acao::FaturarOS:
        Mensagens::Informa(QStringLiteral("** Para fazer o faturamento da ordem de serviço  \n"
                                          "** va no modulo de venda, e faça assim... \n"
                                          "** (veja no botão ( ? ) na tela de venda tem essa explicação)\n"
                                          "** no codigo do produto digite\n"
                                          "** \\1   ( barra + o numero do orçamento)\n"
                                          "** que o programa traz o orçamento para tela de venda\n"
                                          "** e processa o seu faturamento"),
                           QString(), this);
        Formularios::Executa(QStringLiteral("TFormFatura"), this);
        break;
    case Acao::Backup:
        Mensagens::Informa(QStringLiteral("**     Utilize o Aplicativo instalado          /\n"
                                          "**     junto com o programa\n"
                                          "**     para fazer o Backup e restauração\n"
                                          "**     da base de dados"),
                           QString(), this);
        break;
    case Acao::ImagemCentral:
        XAlteraLogomarcadaEmpresa1Click();
        break;
    case Acao::Sobre:
        Mensagens::Informa(QStringLiteral("Mercavo\nVersão 16  001"), QString(), this);
        break;
    case Acao::Terminal:
        ConfiguraTerminal();
        break;
    // Already handled in Aciona before this point.
    case Acao::ReLogin:
        break;
    }
}

// The current number comes from terminal.ini, or from the session when the file is absent. A
// changed numeric answer is rewritten by DoisDigitos, so "7" becomes "07". A cancelled, unchanged
// or non-numeric answer keeps the current value. The file is written in every case, even when
// nothing changed.
void TFormPrincipal::ConfiguraTerminal()
{
    const QString arquivo = Pastas::ArquivoPrograma(QStringLiteral("terminal.ini"));
    const Configuracao atual(arquivo);
    const QString terminal = atual.existe() ? atual.linha(0) : Sessao.Terminal;
    QString resposta = terminal;
    QString novo = terminal;
    if (Mensagens::PedeTexto(QStringLiteral("Terminal"), QStringLiteral("Entre com o numero desse terminal"), resposta,
                             false, this)
        && resposta != terminal) {
        bool ok = false;
        const int n = resposta.trimmed().toInt(&ok);
        if (ok)
            novo = DoisDigitos(n);
    }
    // The number takes effect only once terminal.ini holds it, so this run and the next
    // start record their sales under the same terminal.
    QString erro;
    if (!Configuracao::GravaLinhas(arquivo, {novo}, &erro)) {
        Mensagens::Erro(erro, QString(), this);
        return;
    }
    // The session takes the new number only after a successful write, and NumTerminal changes only
    // when the value parses.
    Sessao.Terminal = novo;
    bool ok = false;
    const int n = novo.trimmed().toInt(&ok);
    if (ok)
        Sessao.NumTerminal = n;
    setWindowTitle(QStringLiteral(": Mercavo/Retaguarda 13 : Terminal de N. ") + Sessao.Terminal);
}

// Only the master flag is taken from the new login; the operator name and the other Sessao values
// stay those of the first login. A non-master answer shows the row's recusa, and a login that ends
// the program ends the window too.
void TFormPrincipal::Alteraarquivo1Click(const ItemPrincipal &item)
{
    {
        TFormProtecao login(this);
        login.exec();
    }
    if (Programa::Encerrado()) {
        Encerra();
        return;
    }
    Sessao.OperadorMaster = LoginMaster;
    if (Sessao.OperadorMaster != QLatin1String("S")) {
        Mensagens::Informa(item.recusa, QString(), this);
        return;
    }
    Formularios::Executa(item.classe, this);
}

void TFormPrincipal::XAlteraLogomarcadaEmpresa1Click()
{
    const QString escolhido = Mensagens::PedeArquivoAbrir(
        QStringLiteral("Imagem Central"),
        QStringLiteral("Todas as imagens (*.jpg *.jpeg *.bmp);;Imagem JPEG (*.jpg);;Imagem bitmap (*.bmp);;Imagem JPEG (*.jpeg)"),
        this);
    // A cancelled file dialog returns an empty name and changes nothing.
    if (escolhido.isEmpty())
        return;
    // The picture in use stays until the new one is read and written in its place; one
    // that cannot be resized is kept at its own size.
    const ImagemNova nova = GravaImagemNova(escolhido, Pastas::Mapeia(ArquivoTempLogo), TamanhoImagemCentral, true);
    // When lida is false, the chosen file could not be read and motivo says why; a null imagem
    // after that is reported with erro.
    if (!nova.lida) {
        Mensagens::Erro(QStringLiteral("Não foi possível abrir a imagem ") + escolhido + QLatin1Char('\n') + nova.motivo,
                        QString(), this);
        return;
    }
    if (nova.imagem.isNull()) {
        Mensagens::Erro(nova.erro, QString(), this);
        return;
    }
    // shown once the setting that names it for the next start is written
    QString erro;
    // templogo.ini gets the unmapped path, which CLear maps again at the next start.
    if (!Configuracao::GravaLinhas(Pastas::ArquivoDados(QStringLiteral("templogo.ini")), {ArquivoTempLogo}, &erro)) {
        Mensagens::Erro(erro, QString(), this);
        return;
    }
    Image2->setPixmap(QPixmap::fromImage(nova.imagem));
}
