/*
 * Shows a fixed help page on scale labels and changes nothing. It draws a sample label, with its
 * caption and an EAN-13 barcode, next to and above two read-only notes that explain the barcode's
 * digits. A single button closes the dialog as rejected.
 */
#include "sales/UnitConfBalanca.h"

#include "core/UnitBiblioteca.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The label of the notes: controls 2 and 6, product 0011, R$ 1,74 to pay.
static QPixmap etiqueta()
{
    // The picture is 240 by 120 pixels. The frame is drawn one pixel in from the right and bottom
    // edges so that it stays inside the pixmap.
    QPixmap p(240, 120);
    p.fill(Qt::white);
    QPainter c(&p);
    c.setPen(Qt::black);
    c.drawRect(p.rect().adjusted(0, 0, -1, -1));
    c.drawText(QRect(8, 4, 224, 18), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("PRODUTO 0011   R$ 1,74"));
    // The painter is shifted so the barcode starts at 10,26, below the caption row, which ends at
    // y 22.
    c.translate(10, 26);
    try {
        // The 13 digits follow the notes' layout: 2, then 0011, then 0000174, then 6. If drawing
        // throws, the exception stops here and the pixmap is returned as drawn so far.
        DesenhaEan13(QStringLiteral("2001100001746"), c);
    } catch (...) {
    }
    return p;
}

// Builds a read-only note owned by pai, with its lines joined by newlines, so an empty string in
// the list becomes a blank line.
static QPlainTextEdit *nota(QWidget *pai, const char *nome, const QStringList &linhas)
{
    auto *m = new QPlainTextEdit(pai);
    m->setObjectName(QLatin1String(nome));
    m->setReadOnly(true);
    m->setPlainText(linhas.join(QLatin1Char('\n')));
    return m;
}

TFormConfBalanca::TFormConfBalanca(QWidget *parent) : Formulario(parent)
{
    setObjectName(QStringLiteral("FormConfBalanca"));
    setWindowTitle(QStringLiteral(".: Configuração da Balança :."));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(etiqueta());
    Memo1 = nota(this, "Memo1",
                 {QStringLiteral("Os produtos que a balança vai emitir as etiquetas "), QStringLiteral("deve ter no maximo 6 digitos"),
                  QString(), QStringLiteral("O total de digito da etiqueta sao 13"), QString(), QStringLiteral("sendo"),
                  QStringLiteral("1 - Controle inicial"), QStringLiteral("4 - Codigo do Produto"),
                  QStringLiteral("7 - Preço a Pagar"), QStringLiteral("1 - Controle Final")});
    Memo2 = nota(this, "Memo2",
                 {QStringLiteral("Os números  2 e o 6 são os controles da balança"), QString(),
                  QStringLiteral("0011 é o codigo de produto previamente cadastrado"), QStringLiteral("no  programa"), QString(),
                  QStringLiteral("0000174  é o preço a pagar informado pela balança  R$ 1,74 ")});
    BitBtn1 = new QPushButton(QStringLiteral("Retornar"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));

    auto *topo = new QHBoxLayout;
    topo->addWidget(Image1);
    topo->addWidget(Memo1, 1);
    auto *l = new QVBoxLayout(this);
    l->addLayout(topo);
    l->addWidget(Memo2);
    l->addWidget(BitBtn1, 0, Qt::AlignRight);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
}
