/*
 * A dialog of six percentage fields, filled from the values LeCalculo returns; any value missing
 * from them is shown as 0. Confirming reads every field, resets unreadable ones to 0, sums them
 * and asks MarkupComposto for the markup. When there is a markup, the texts are saved through
 * GravaCalculo and the markup goes back as text in Sessao.CodRetorno. The constructor cleared
 * Sessao.CodRetorno, so any other way of closing leaves it empty.
 */
#include "products/UnitCalculo.h"

#include "platform/Campos.h"
#include "platform/Convencoes.h"
#include "core/Sessao.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"
#include "products/Precos.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormCalculo::TFormCalculo(QWidget *parent) : Formulario(parent)
{
    setObjectName(QStringLiteral("FormCalculo"));
    setWindowTitle(QStringLiteral(".: Composição de Preço :."));
    auto *form = new QFormLayout;
    const QStringList rotulos = {QStringLiteral("Frete (%)"), QStringLiteral("ICMS (%) Diferença"),
                                 QStringLiteral("IPI (%)"),   QStringLiteral("ISS (%)"),
                                 QStringLiteral("Lucro (%)"), QStringLiteral("OUtros (%)")};
    QLineEdit **campos[] = {&Edit2, &Edit3, &Edit4, &Edit5, &Edit6, &Edit7};
    for (int i = 0; i < 6; ++i) {
        *campos[i] = new QLineEdit(this);
        (*campos[i])->setObjectName(QStringLiteral("Edit%1").arg(i + 2));
        Convencoes::VirgulaDecimal(*campos[i]);
        form->addRow(rotulos[i], *campos[i]);
    }
    BitBtn1 = new QPushButton(QStringLiteral("&Retornar/Confirmar"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("&Cancelar"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    // Enter moves from each field to the next, and from the last one to the confirm button.
    for (int i = 0; i < 5; ++i)
        Convencoes::EnterAvanca(*campos[i], *campos[i + 1]);
    Convencoes::EnterAvanca(Edit7, BitBtn1);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(BitBtn1);
    botoes->addWidget(BitBtn2);
    auto *v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addLayout(botoes);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormCalculo::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormCalculo::BitBtn2Click);

    Sessao.CodRetorno.clear();
    const QStringList valores = LeCalculo();
    for (int i = 0; i < 6; ++i)
        (*campos[i])->setText(valores.value(i, QStringLiteral("0")));
}

void TFormCalculo::BitBtn1Click()
{
    QStringList textos;
    double soma = 0;
    for (QLineEdit *e : {Edit2, Edit3, Edit4, Edit5, Edit6, Edit7}) {
        double v = 0;
        // An unreadable entry is shown as 0 and also saved as 0, because the text is read back
        // after the reset.
        if (!LeValor(e->text(), v))
            e->setText(QStringLiteral("0"));
        soma += v;
        textos << e->text().trimmed();
    }
    const auto markup = MarkupComposto(soma);
    // No markup means the sum was refused. Nothing is saved, and the dialog stays open with the
    // focus on the first field.
    if (!markup) {
        Mensagens::Aviso(QStringLiteral("|   A soma dos percentuais tem que ser menor que 100   |"), QString(), this);
        Edit2->setFocus();
        return;
    }
    QString erro;
    // A failed save keeps the dialog open and hands nothing back.
    if (!GravaCalculo(textos, &erro)) {
        Mensagens::Erro(erro, QString(), this);
        return;
    }
    Sessao.CodRetorno = TextoNumero(*markup);
    accept();
}

void TFormCalculo::BitBtn2Click()
{
    reject();
}
