/*
 * Builds the white header panel of fixed height that shows the shop's logo. The picture named on
 * the first line of templogo.ini in the data folder is mapped through Pastas::Mapeia, loaded and
 * placed at the left of a horizontal layout, with a stretch after it. A blank line or a picture
 * that fails to load leaves the label empty.
 */
#include "products/PainelLogo.h"

#include "platform/Configuracao.h"
#include "platform/Pastas.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPixmap>

QWidget *PainelLogo(QWidget *pai)
{
    auto *painel = new QFrame(pai);
    painel->setObjectName(QStringLiteral("Panel1"));
    painel->setFrameShape(QFrame::StyledPanel);
    painel->setAutoFillBackground(true);
    QPalette cores = painel->palette();
    cores.setColor(QPalette::Window, Qt::white);
    painel->setPalette(cores);
    constexpr int altura = 56;
    painel->setFixedHeight(altura);
    auto *imagem = new QLabel(painel);
    imagem->setObjectName(QStringLiteral("Image1"));
    const QString logo = Configuracao(Pastas::ArquivoDados(QStringLiteral("templogo.ini"))).linha(0).trimmed();
    if (!logo.isEmpty()) {
        const QPixmap p(Pastas::Mapeia(logo));
        if (!p.isNull())
            imagem->setPixmap(p.scaledToHeight(altura - 8, Qt::SmoothTransformation));
    }
    auto *l = new QHBoxLayout(painel);
    l->setContentsMargins(4, 4, 4, 4);
    l->addWidget(imagem);
    l->addStretch();
    return painel;
}
