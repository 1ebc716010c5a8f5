#include "products/UnitRelFor.h"

#include "core/UnitTabela.h"
#include "platform/Mensagens.h"
#include "products/UnitForQui.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TFormRelFor::TFormRelFor(QWidget *parent) : Formulario(parent)
{
    setObjectName(QStringLiteral("FormRelFor"));
    setWindowTitle(QStringLiteral("Relacao de Fornecedor"));
    auto *titulo = new QLabel(QStringLiteral("Listagem de Fornecedor"), this);
    RadioGroup1 = new QGroupBox(QStringLiteral("| Ordem do Relatorio"), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    Alfabetica = new QRadioButton(QStringLiteral("Alfabetica"), RadioGroup1);
    Alfabetica->setObjectName(QStringLiteral("Alfabetica"));
    Codigo = new QRadioButton(QStringLiteral("Codigo"), RadioGroup1);
    Codigo->setObjectName(QStringLiteral("Codigo"));
    Codigo->setChecked(true);
    auto *opcoes = new QVBoxLayout(RadioGroup1);
    opcoes->addWidget(Alfabetica);
    opcoes->addWidget(Codigo);
    BitBtn2 = new QPushButton(QStringLiteral("&Imprimir"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn1 = new QPushButton(QStringLiteral("&Retornar"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(BitBtn2);
    botoes->addWidget(BitBtn1);
    auto *v = new QVBoxLayout(this);
    v->addWidget(titulo);
    v->addWidget(RadioGroup1);
    v->addLayout(botoes);

    connect(BitBtn2, &QPushButton::clicked, this, &TFormRelFor::BitBtn2Click);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);

    TDataSet &f = Tabela->TabForne;
    if (!f.Active() && !f.Open())
        Mensagens::Erro(f.LastError(), QString(), this);
}

void TFormRelFor::BitBtn2Click()
{
    BitBtn2->setEnabled(false);
    TDataSet &f = Tabela->TabForne;
    f.SetIndexFieldNames(Alfabetica->isChecked() ? QStringLiteral("NOME") : QStringLiteral("CODIGO"));
    if (!f.Active() && !f.Open())
        Mensagens::Erro(f.LastError(), QString(), this);
    f.First();
    {
        TFormForQui relatorio(this);
        relatorio.QuickRep1.Preview(this);
    }
    accept();
}

void TFormRelFor::done(int r)
{
    if (Tabela) {
        TDataSet &f = Tabela->TabForne;
        f.Close();
        f.SetFiltered(false);
        f.SetFilter(TFilter());
        f.SetIndexFieldNames(QStringLiteral("CODIGO"));
    }
    Formulario::done(r);
}
