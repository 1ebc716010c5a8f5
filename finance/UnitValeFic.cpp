#include "finance/UnitValeFic.h"

#include "core/Login.h"
#include "core/UnitBiblioteca.h"
#include "finance/UnitDebCreFunc.h"
#include "finance/UnitValeFicQui.h"
#include "finance/UnitVerVend.h"
#include "platform/Campos.h"
#include "platform/Convencoes.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

TFormValeFic::TFormValeFic(QWidget *parent) : Formulario(parent)
{
    setObjectName(QStringLiteral("TFormValeFic"));
    setWindowTitle(QStringLiteral(".: Ficha de acompanhamento de débito :."));
    Edit1 = Campos::Campo(this, "Edit1");
    SpeedButton2 = Campos::Botao(this, "SpeedButton2", QStringLiteral("Pes&q Func"));
    Label4 = new QLabel(this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label9 = new QLabel(this);
    Label9->setObjectName(QStringLiteral("Label9"));
    MaskEdit1 = Campos::Campo(this, "MaskEdit1");
    MaskEdit1->setInputMask(QStringLiteral("99/99/00;_"));
    MaskEdit2 = Campos::Campo(this, "MaskEdit2");
    MaskEdit2->setInputMask(QStringLiteral("99/99/00;_"));
    BitBtn1 = Campos::Botao(this, "BitBtn1", QStringLiteral("Imprimir"));
    BitBtn6 = Campos::Botao(this, "BitBtn6", QStringLiteral("&Retornar"));

    auto *codigo = new QHBoxLayout;
    codigo->addWidget(Edit1);
    codigo->addWidget(SpeedButton2);
    auto *periodo = new QHBoxLayout;
    periodo->addWidget(MaskEdit1);
    periodo->addWidget(new QLabel(QStringLiteral("a"), this));
    periodo->addWidget(MaskEdit2);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Codigo do Funcionario"), codigo);
    form->addRow(QStringLiteral("Nome do Funcionario"), Label4);
    form->addRow(QStringLiteral("Saldo Devedor"), Label9);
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
    Convencoes::AoSair(Edit1, [this] { Edit1Exit(); });
    Edit1->installEventFilter(this);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormValeFic::BitBtn1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &TFormValeFic::SpeedButton2Click);
    connect(BitBtn6, &QPushButton::clicked, this, &QDialog::reject);
}

bool TFormValeFic::eventFilter(QObject *obj, QEvent *ev)
{
    if (obj == Edit1 && ev->type() == QEvent::KeyPress) {
        const QString t = static_cast<QKeyEvent *>(ev)->text();
        if (t.size() == 1 && t[0] > QLatin1Char('9'))
            return true;
    }
    return Formulario::eventFilter(obj, ev);
}

void TFormValeFic::Edit1Exit()
{
    const QString texto = Edit1->text().trimmed();
    if (texto.isEmpty()) {
        QTimer::singleShot(0, this, [this] { reject(); });
        return;
    }
    QString nome;
    int codigo = 0;
    if (!Logon || !LeInteiro(texto, codigo) || !NomeFuncionario(Logon->Conecta, codigo, nome)) {
        Mensagens::Aviso(QStringLiteral("|      Funcionario Não Localizado...        |"), QString(), this);
        Edit1->setFocus(Qt::OtherFocusReason);
        return;
    }
    Label4->setText(nome);
    Label9->setText(FormataNumeroDireita(QStringLiteral("0.00"), 12, SaldoVales(Logon->Conecta, codigo)));
}

void TFormValeFic::SpeedButton2Click()
{
    TFormVerVend picker(this);
    picker.exec();
    const int codigo = picker.property("Codigo").toInt();
    if (codigo > 0)
        Edit1->setText(QString::number(codigo));
    Edit1->setFocus(Qt::OtherFocusReason);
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
