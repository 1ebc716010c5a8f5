/*
 * Edits the five equipment captions. Each box starts from LegendasEquipamento, Enter moves from
 * box to box and then to "Confirme", and confirming writes all five, in box order, through
 * GravaLegendasEquipamento.
 */
#include "orders/UnitCfgOrdem.h"

#include "orders/OrdensServico.h"
#include "platform/Campos.h"
#include "platform/Convencoes.h"
#include "platform/Mensagens.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TFormCfgOrdem::TFormCfgOrdem(QWidget *parent) : Formulario(parent)
{
    setObjectName(QStringLiteral("FormCfgOrdem"));
    setWindowTitle(QStringLiteral(".: Configurar Ordem de Serviço :."));
    auto *g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("Configure os tipos de Dados da Ordem de Serviço"), this), 0, 0, 1, 2);
    const QStringList legendas = LegendasEquipamento();
    for (int i = 0; i < 5; ++i) {
        Edit[i] = Campos::Campo(this, qPrintable(QStringLiteral("Edit%1").arg(i + 1)), 20);
        // legendas.at(i) needs LegendasEquipamento to give at least five captions.
        Edit[i]->setText(legendas.at(i));
        g->addWidget(new QLabel(QStringLiteral("Titulo N. 0%1").arg(i + 1), this), i + 1, 0);
        g->addWidget(Edit[i], i + 1, 1);
    }
    BitBtn1 = Campos::Botao(this, "BitBtn1", QStringLiteral("Confirme"));
    BitBtn2 = Campos::Botao(this, "BitBtn2", QStringLiteral("Retornar"));
    g->addWidget(BitBtn1, 6, 0);
    g->addWidget(BitBtn2, 6, 1);
    for (int i = 0; i < 4; ++i)
        Convencoes::EnterAvanca(Edit[i], Edit[i + 1]);
    Convencoes::EnterAvanca(Edit[4], BitBtn1);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormCfgOrdem::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormCfgOrdem::BitBtn1Click()
{
    QStringList l;
    for (QLineEdit *e : Edit)
        l << e->text();
    QString erro;
    // A failed save shows the error and leaves the dialog open with what was typed; only a
    // successful save accepts it.
    if (!GravaLegendasEquipamento(l, &erro)) {
        Mensagens::Erro(erro, QString(), this);
        return;
    }
    accept();
}
