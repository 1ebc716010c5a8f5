/*
 * Shows a fixed first-access help box. It gives the initial user's name, read from the data
 * folder's PrimeiroAcesso.INI each time the dialog is built, a note that the password is the one
 * chosen at installation, and how to change it later.
 */
#include "core/UnitAjuAcesso.h"
#include "platform/Campos.h"

#include "platform/Configuracao.h"
#include "platform/Pastas.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// The installation writes the initial user's name in PrimeiroAcesso.INI (line 0).
static QString UsuarioInicial()
{
    return Configuracao(Pastas::ArquivoDados(QStringLiteral("PrimeiroAcesso.INI"))).linha(0);
}

TFormAjuAcesso::TFormAjuAcesso(QWidget *parent) : Formulario(parent)
{
    setWindowTitle(QStringLiteral("Ajuda ao Primeiro acesso."));
    auto *titulo = Campos::Negrito(this, QStringLiteral("Senha padrão"));
    // The initial password is the one chosen at installation; it is never shown.
    LabelNome = new QLabel(QStringLiteral("Nome  ") + UsuarioInicial(), this);
    LabelSenha = new QLabel(QStringLiteral("Senha ") + QStringLiteral("a escolhida na instalação do programa"), this);
    BitBtn1 = new QPushButton(QStringLiteral("Fechar"), this);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    // Fechar is given both the default and the cancel role, so the box's only button serves both,
    // and it always closes with accept.
    BotaoPadrao(BitBtn1);
    BotaoCancela(BitBtn1);

    auto *l = new QVBoxLayout(this);
    l->addWidget(titulo);
    l->addWidget(LabelNome);
    l->addWidget(LabelSenha);
    l->addWidget(new QLabel(QStringLiteral("Apos o primeiro acesso,  essa senha pode ser"), this));
    l->addWidget(new QLabel(QStringLiteral("trocada por outra, utilizando no memu, "), this));
    l->addWidget(new QLabel(QStringLiteral("Manutenção de Senha"), this));
    l->addWidget(BitBtn1, 0, Qt::AlignRight);
}
