#include "sales/UnitListSang.h"

#include "core/EscolhaCaixa.h"
#include "core/Login.h"
#include "platform/Campos.h"
#include "platform/Convencoes.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"
#include "sales/UnitListSangQui.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

TFormListSang::TFormListSang(QWidget *parent) : DialogoRelatorio(QStringLiteral(":: Listagem de Sangrias / Reforços ::"), QString(), parent)
{
    setObjectName(QStringLiteral("TFormListSang"));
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
    Convencoes::EnterAvanca(Edit1, Edit2);
    Campos::AoEnter(Edit2, [this] { BitBtn1->setFocus(Qt::TabFocusReason); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { Edit1->setText(EscolheCaixa(this)); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { Edit2->setText(EscolheCaixa(this)); });
}

void TFormListSang::Imprime()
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
    if (!LeSangrias(Logon->Conecta, Logon->ConLocal, primeiro, ultimo, linhas, &erro)) {
        Mensagens::Erro(erro, QString(), this);
        return;
    }
    TFormListSangQui relatorio(linhas, Edit1->text(), Edit2->text());
    relatorio.Preview(this);
}
