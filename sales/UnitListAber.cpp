#include "sales/UnitListAber.h"

#include "core/EscolhaCaixa.h"
#include "core/Login.h"
#include "platform/Campos.h"
#include "platform/Convencoes.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"
#include "sales/UnitListAberQui.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

TFormListAber::TFormListAber(QWidget *parent) : DialogoRelatorio(QStringLiteral(": Listagem Abertura de Caixa :"), QString(), parent)
{
    setObjectName(QStringLiteral("TFormListAber"));
    Edit1 = Campos::Campo(this, "Edit1");
    Edit1->setText(QStringLiteral("0"));
    Edit2 = Campos::Campo(this, "Edit2");
    Edit2->setText(QStringLiteral("0"));
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("..."));
    SpeedButton2 = new QToolButton(this);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setText(QStringLiteral("..."));
    auto *faixa = new QHBoxLayout;
    faixa->addWidget(new QLabel(QStringLiteral("Caixa de numeros "), this));
    faixa->addWidget(Edit1);
    faixa->addWidget(SpeedButton1);
    faixa->addWidget(Edit2);
    faixa->addWidget(SpeedButton2);
    Corpo()->addLayout(faixa);
    Botoes("BitBtn1", QStringLiteral("&Imprimir"), "BitBtn2", QStringLiteral("&Retornar"));
    BitBtn1 = BotaoImprime();
    BitBtn2 = BotaoRetorna();
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { Edit1->setText(EscolheCaixa(this)); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { Edit2->setText(EscolheCaixa(this)); });
}

void TFormListAber::Imprime()
{
    int primeiro = 0, ultimo = 0;
    if (!Logon)
        return;
    if (!LeInteiro(Edit1->text(), primeiro) || !LeInteiro(Edit2->text(), ultimo)) {
        Mensagens::Erro(QStringLiteral("'%1' não é um valor inteiro válido")
                            .arg(LeInteiro(Edit1->text(), primeiro) ? Edit2->text() : Edit1->text()),
                        QString(), this);
        return;
    }
    FonteLinhas linhas;
    QString erro;
    if (!LeAberturas(Logon->ConLocal, primeiro, ultimo, linhas, &erro)) {
        Mensagens::Erro(erro, QString(), this);
        return;
    }
    TFormListAberQui relatorio(linhas, Edit1->text(), Edit2->text());
    relatorio.Preview(this);
}
