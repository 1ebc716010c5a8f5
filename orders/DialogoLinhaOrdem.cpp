/*
 * Base dialog for adding a line to a service order: a subclass calls criaQuantidadeEValor, then
 * montaQuadro and montaQuantidadeEValor to lay out its fields, and supplies grava, which
 * BitBtn1Click runs when the operator confirms.
 */
#include "orders/DialogoLinhaOrdem.h"

#include "platform/Campos.h"
#include "platform/Convencoes.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"
#include "products/PainelLogo.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

DialogoLinhaOrdem::DialogoLinhaOrdem(QWidget *parent) : Formulario(parent) {}

void DialogoLinhaOrdem::Recebe(const QVariantMap &valores)
{
    m_ordem = valores.value(QStringLiteral("ordem")).toInt();
}

void DialogoLinhaOrdem::criaQuantidadeEValor()
{
    // The creation order here is the focus order, and Enter steps from quantity to price to the
    // confirm button.
    Edit2 = Campos::Campo(this, "Edit2", 12);
    Edit2->setText(QStringLiteral("0"));
    Edit3 = Campos::Campo(this, "Edit3", 12);
    Edit3->setText(QStringLiteral("0,00"));
    BitBtn1 = Campos::Botao(this, "BitBtn1", QStringLiteral("Confimar"));
    BitBtn2 = Campos::Botao(this, "BitBtn2", QStringLiteral("Retornar"));
    Convencoes::EnterAvanca(Edit2, Edit3);
    Convencoes::EnterAvanca(Edit3, BitBtn1);
    Campos::Numerico(Edit2);
    Campos::Numerico(Edit3);
    connect(BitBtn1, &QPushButton::clicked, this, &DialogoLinhaOrdem::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

QGridLayout *DialogoLinhaOrdem::montaQuadro(const QString &titulo)
{
    auto *quadro = new QGroupBox(titulo, this);
    auto *g = new QGridLayout(quadro);
    // The box layout made on this becomes the dialog's layout; it places BitBtn1 and BitBtn2, so
    // criaQuantidadeEValor must run first.
    auto *l = new QVBoxLayout(this);
    l->addWidget(PainelLogo(this));
    l->addWidget(quadro);
    auto *b = new QHBoxLayout;
    b->addWidget(BitBtn1);
    b->addWidget(BitBtn2);
    l->addLayout(b);
    return g;
}

void DialogoLinhaOrdem::montaQuantidadeEValor(QGridLayout *g, int r)
{
    g->addWidget(new QLabel(QStringLiteral("Quantidade"), this), r, 0);
    // Quantity takes row r and price row r + 1.
    g->addWidget(Edit2, r++, 1);
    g->addWidget(new QLabel(QStringLiteral("Valor"), this), r, 0);
    g->addWidget(Edit3, r, 1);
}

// Text that does not read as a number gives 0, so quantidade and valor never fail.
double DialogoLinhaOrdem::quantidade() const { return LeValorOu(Edit2->text().trimmed(), 0); }

double DialogoLinhaOrdem::valor() const { return LeValorOu(Edit3->text().trimmed(), 0); }

void DialogoLinhaOrdem::BitBtn1Click()
{
    const QString erro = grava();
    if (!erro.isEmpty()) {
        Mensagens::Erro(erro, QString(), this);
        return;
    }
    accept();
}
