#include "finance/UnitValeFic.h"

#include "core/Login.h"
#include "core/UnitBiblioteca.h"
#include "finance/UnitDebCreFunc.h"
#include "finance/UnitValeFicQui.h"
#include "platform/Campos.h"
#include "platform/Convencoes.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormValeFic::TFormValeFic(QWidget *parent) : Formulario(parent)
{
    setObjectName(QStringLiteral("TFormValeFic"));
    setWindowTitle(QStringLiteral(".: Ficha de acompanhamento de débito :."));
    auto *form = new QFormLayout;
    Edit1 = CamposFuncionario(this, form).codigo;
    MaskEdit1 = Campos::Campo(this, "MaskEdit1");
    Campos::Data(MaskEdit1);
    MaskEdit2 = Campos::Campo(this, "MaskEdit2");
    Campos::Data(MaskEdit2);
    BitBtn1 = Campos::Botao(this, "BitBtn1", QStringLiteral("Imprimir"));
    BitBtn6 = Campos::Botao(this, "BitBtn6", QStringLiteral("&Retornar"));

    auto *periodo = new QHBoxLayout;
    periodo->addWidget(MaskEdit1);
    periodo->addWidget(new QLabel(QStringLiteral("a"), this));
    periodo->addWidget(MaskEdit2);
    form->addRow(QStringLiteral("Período"), periodo);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(BitBtn1);
    botoes->addWidget(BitBtn6);
    auto *v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addLayout(botoes);

    Convencoes::EnterAvanca(Edit1, MaskEdit1);
    Convencoes::EnterAvanca(MaskEdit1, MaskEdit2);
    Convencoes::EnterAvanca(MaskEdit2, BitBtn1);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormValeFic::BitBtn1Click);
    connect(BitBtn6, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormValeFic::BitBtn1Click()
{
    int codigo = 0;
    if (!Logon || !LeInteiro(Edit1->text().trimmed(), codigo))
        return;
    QString nome;
    if (!NomeFuncionario(Logon->Conecta, codigo, nome)) {
        Mensagens::Aviso(QStringLiteral("|      Funcionario Não Localizado...        |"), QString(), this);
        return;
    }
    const QDate inicio = LeData(MaskEdit1->text()), fim = LeData(MaskEdit2->text());
    FonteLinhas linhas;
    double saldo = 0;
    QString erro;
    if (!LeFichaVales(Logon->Conecta, codigo, inicio, fim, linhas, saldo, &erro)) {
        Mensagens::Erro(erro, QString(), this);
        return;
    }
    // Without movements there is no date to compare, and the sheet is empty.
    if (!inicio.isValid() && (linhas.quantidade() > 0 || saldo != 0)) {
        Mensagens::Erro(QStringLiteral("'%1' não é uma data válida")
                            .arg(MaskEdit1->displayText().replace(QLatin1Char('_'), QLatin1Char(' '))),
                        QString(), this);
        return;
    }
    TFormValeFicQui relatorio(linhas, QString::number(codigo) + QStringLiteral(" - ") + nome, saldo);
    relatorio.Preview(this);
}
