/*
 * Shows where the manual is: two fixed bold captions over the address from EnderecoManual, all
 * centred, with a button that closes the box with accept.
 */
#include "core/UnitAjuda.h"

#include "platform/Campos.h"
#include "platform/Configuracao.h"
#include "platform/Pastas.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

QString EnderecoManual()
{
    // The file is read afresh on every call and trimmed, so blanks or a line end around the
    // address never reach the label.
    return Configuracao(Pastas::ArquivoDados(QStringLiteral("Manual.INI"))).linha(0).trimmed();
}

TFormAjuda::TFormAjuda(QWidget *parent) : Formulario(parent)
{
    setObjectName(QStringLiteral("FormAjuda"));
    setWindowTitle(QStringLiteral("Ajuda do Sistema"));
    Label1 = Campos::Negrito(this, QStringLiteral("O manual deste programa"), "Label1");
    Label2 = Campos::Negrito(this, QStringLiteral("esta disponivel  no site"), "Label2");
    // Plain text: the address is shown, never followed.
    Label3 = new QLabel(EnderecoManual(), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setTextFormat(Qt::PlainText);
    Label3->setTextInteractionFlags(Qt::NoTextInteraction);
    Label3->setCursor(Qt::PointingHandCursor);
    Label3->setStyleSheet(QStringLiteral("color: blue;"));
    BitBtn1 = Campos::Botao(this, "BitBtn1", QStringLiteral("&Fechar"));
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

    auto *v = new QVBoxLayout(this);
    for (QLabel *l : {Label1, Label2, Label3}) {
        l->setAlignment(Qt::AlignCenter);
        v->addWidget(l);
    }
    v->addWidget(BitBtn1, 0, Qt::AlignCenter);
    // Sets the width to 360 and keeps the height the layout already gave.
    resize(360, height());
}
