/*
 * Shows the connection-failure dialog with the server address taken from ServidorIP, and offers
 * two ways out: Abortar rejects and sets m_abortou, while Conectar accepts. The dialog is sized to
 * its labels and centred on the primary screen's available area.
 */
#include "core/UnitErro.h"

#include "core/UnitVerRede.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

static QLabel *rotulo(QWidget *pai, const QString &texto, int pixels)
{
    auto *l = new QLabel(texto, pai);
    QFont f(QStringLiteral("Arial"));
    // Pixel sizes keep the labels the same height whatever the screen's DPI setting.
    f.setPixelSize(pixels);
    l->setFont(f);
    return l;
}

TFormErro::TFormErro(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral(".: Problema da Conexão :."));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(rotulo(this, QStringLiteral("Erro ao Conectar com o servidor"), 19));
    Label2 = rotulo(this, QString(), 19);
    Label2->setObjectName(QStringLiteral("Label2"));
    layout->addWidget(Label2);
    layout->addWidget(rotulo(this, QStringLiteral("Verificar se o computador esta conectado a rede local "), 13));
    layout->addWidget(rotulo(this, QStringLiteral("Se esse computador for o servidor click em Conectar"), 13));
    layout->addWidget(
        rotulo(this, QStringLiteral("Se for um terminal aborte e verifique as conexão /hub e tente novamente"), 13));
    auto *botoes = new QHBoxLayout;
    Button1 = new QPushButton(QStringLiteral("Abortar"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("Conectar"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    botoes->addWidget(Button1);
    botoes->addStretch();
    botoes->addWidget(Button2);
    layout->addLayout(botoes);
    connect(Button1, &QPushButton::clicked, this, &TFormErro::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TFormErro::Button2Click);
    // Label2 is filled before adjustSize, so the address counts in the dialog's size.
    FormCreate();

    adjustSize();
    // With no primary screen, the dialog keeps its default position.
    if (QScreen *tela = QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());
}

void TFormErro::FormCreate()
{
    Label2->setText(QStringLiteral("IP do servidor : ") + ServidorIP);
}

void TFormErro::Button1Click()
{
    // m_abortou tells Abortar apart from other rejections, such as closing the window.
    m_abortou = true;
    reject();
}

void TFormErro::Button2Click()
{
    accept();
}
