/*
 * Counter front screen. Six large picture buttons sit in two rows of three over a picture that
 * fills the window. Five buttons open other forms by class name through the Formularios registry,
 * and "Sair do Sistema" ends the screen. Each button is enabled only while its class is
 * registered, and this is checked again after each form it opens.
 */
#include "sales/UnitBalcao.h"

#include "core/Formularios.h"
#include "platform/Configuracao.h"
#include "platform/Pastas.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>

// Every button and its picture share this size, and the button positions are worked out from it.
static const QSize TamanhoBotao(170, 84);

// The button's picture: its text drawn on a plain tile.
static QPixmap figura(const QString &texto)
{
    QPixmap p(TamanhoBotao);
    p.fill(Qt::transparent);
    QPainter c(&p);
    c.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fundo(0, 0, 0, TamanhoBotao.height());
    fundo.setColorAt(0, QColor(70, 110, 170));
    fundo.setColorAt(1, QColor(30, 60, 110));
    c.setBrush(fundo);
    c.setPen(QColor(20, 40, 80));
    c.drawRoundedRect(QRectF(1, 1, TamanhoBotao.width() - 2, TamanhoBotao.height() - 2), 8, 8);
    QFont f = c.font();
    f.setPointSize(12);
    f.setBold(true);
    c.setFont(f);
    c.setPen(Qt::white);
    // The text wraps inside a margin of 6 pixels at the sides and 4 at top and bottom.
    c.drawText(p.rect().adjusted(6, 4, -6, -4), Qt::AlignCenter | Qt::TextWordWrap, texto);
    return p;
}

TFormbalcao::TFormbalcao(QWidget *parent) : Formulario(parent)
{
    setObjectName(QStringLiteral("Formbalcao"));
    setWindowTitle(QStringLiteral(".: Controle de Pedido Frente de Kesa / Balcão :."));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    resize(800, 600);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignCenter);

    // Buttons are placed with move, not a layout, so they keep their place when the window grows.
    // Example: row 1, column 2 sits at x = 8 + 2 × 178 = 364, y = 8 + 1 × 92 = 100.
    const auto botao = [this](const char *nome, const QString &texto, const QString &classe, int linha, int coluna) {
        auto *b = new QPushButton(this);
        b->setObjectName(QLatin1String(nome));
        b->setFixedSize(TamanhoBotao);
        b->setIcon(QIcon(figura(texto)));
        b->setIconSize(TamanhoBotao - QSize(6, 6));
        b->setAccessibleName(texto);
        b->setToolTip(texto);
        b->move(8 + coluna * (TamanhoBotao.width() + 8), 8 + linha * (TamanhoBotao.height() + 8));
        // The class kept with each button is what atualizaBotoes checks; an empty class means
        // always enabled.
        m_botoes.append({b, texto, classe});
        return b;
    };
    BitBtn1 = botao("BitBtn1", QStringLiteral("Fazer Pedido"), QStringLiteral("TFormOrcamento"), 0, 0);
    BitBtn4 = botao("BitBtn4", QStringLiteral("Alterar Pedidos"), QStringLiteral("TFormAltOrcamento"), 0, 1);
    BitBtn3 = botao("BitBtn3", QStringLiteral("Configurar Impressora"), QStringLiteral("TFormSetCup"), 0, 2);
    BitBtn5 = botao("BitBtn5", QStringLiteral("Consulta Preços"), QStringLiteral("TFormLcPro"), 1, 0);
    BitBtn6 = botao("BitBtn6", QStringLiteral("Ordem Serviço"), QStringLiteral("TFormOrdServ"), 1, 1);
    // No class, so this button is never disabled and opens nothing.
    BitBtn2 = botao("BitBtn2", QStringLiteral("Sair do Sistema"), QString(), 1, 2);

    connect(BitBtn1, &QPushButton::clicked, this, &TFormbalcao::BitBtn1Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TFormbalcao::BitBtn4Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFormbalcao::BitBtn3Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TFormbalcao::BitBtn5Click);
    connect(BitBtn6, &QPushButton::clicked, this, &TFormbalcao::BitBtn6Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormbalcao::BitBtn2Click);
    atualizaBotoes();

    // The main window's picture; a missing file, line or picture leaves the area empty.
    const QString logo = Configuracao(Pastas::ArquivoDados(QStringLiteral("templogo.ini"))).linha(0).trimmed();
    if (!logo.isEmpty()) {
        const QPixmap p = QPixmap::fromImage(Configuracao::LeImagem(Pastas::Mapeia(logo)));
        if (!p.isNull())
            Image1->setPixmap(p);
    }
    // The picture covers the whole window and is lowered beneath the buttons; resizeEvent keeps it
    // covering.
    Image1->setGeometry(rect());
    Image1->lower();
    setWindowState(windowState() | Qt::WindowMaximized);
}

void TFormbalcao::showEvent(QShowEvent *ev)
{
    // Only shows asked for by the program maximize again; shows from the window system leave the
    // state as it is.
    if (!ev->spontaneous())
        setWindowState(windowState() | Qt::WindowMaximized);
    Formulario::showEvent(ev);
}

void TFormbalcao::resizeEvent(QResizeEvent *ev)
{
    Formulario::resizeEvent(ev);
    Image1->setGeometry(rect());
}

// A button whose form is not in this build stays disabled.
void TFormbalcao::atualizaBotoes()
{
    for (const Botao &b : m_botoes)
        b.botao->setEnabled(b.classe.isEmpty() || Formularios::Registrado(b.classe));
}

void TFormbalcao::abre(const QString &classe)
{
    // An unregistered class does nothing, even if its button is still enabled.
    if (!Formularios::Registrado(classe))
        return;
    Formularios::Executa(classe, this);
    // Brings this window back to the front after the form, and checks the buttons again against
    // the registry.
    activateWindow();
    atualizaBotoes();
}

void TFormbalcao::BitBtn1Click() { abre(QStringLiteral("TFormOrcamento")); }
void TFormbalcao::BitBtn4Click() { abre(QStringLiteral("TFormAltOrcamento")); }
void TFormbalcao::BitBtn3Click() { abre(QStringLiteral("TFormSetCup")); }
// A look only: the lookup's answer is not used.
void TFormbalcao::BitBtn5Click() { abre(QStringLiteral("TFormLcPro")); }
void TFormbalcao::BitBtn6Click() { abre(QStringLiteral("TFormOrdServ")); }
// Ends this screen with accept.
void TFormbalcao::BitBtn2Click() { accept(); }
