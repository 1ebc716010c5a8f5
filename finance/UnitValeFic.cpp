/*
 * Builds the employee debt-sheet dialog and prints it: an employee code, two period dates and a
 * print button. Pressing it validates the code, reads the employee's name, gathers the voucher
 * movements through LeFichaVales and hands them, with the balance before the period, to
 * TFormValeFicQui for preview. Each step that fails shows its own message and stops the print.
 */
#include "finance/UnitValeFic.h"

#include "core/Conexao.h"
#include "core/Login.h"
#include "core/UnitBiblioteca.h"
#include "finance/UnitDebCreFunc.h"
#include "finance/UnitValeFicQui.h"
#include "platform/Campos.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TFormValeFic::TFormValeFic(QWidget *parent) : Formulario(parent)
{
    setObjectName(QStringLiteral("TFormValeFic"));
    setWindowTitle(QStringLiteral(".: Ficha de acompanhamento de débito :."));
    auto *form = new QFormLayout;
    const CamposFuncionario funcionario(this, form);
    Edit1 = funcionario.codigo;
    MaskEdit1 = Campos::Campo(this, "MaskEdit1");
    Campos::Data(MaskEdit1);
    MaskEdit2 = Campos::Campo(this, "MaskEdit2");
    Campos::Data(MaskEdit2);
    BitBtn1 = Campos::Botao(this, "BitBtn1", QStringLiteral("Imprimir"));

    auto *periodo = new QHBoxLayout;
    periodo->addWidget(MaskEdit1);
    periodo->addWidget(new QLabel(QStringLiteral("a"), this));
    periodo->addWidget(MaskEdit2);
    form->addRow(QStringLiteral("Período"), periodo);
    BitBtn6 = funcionario.Completa(this, form, BitBtn1, {MaskEdit1, MaskEdit2});
    connect(BitBtn1, &QPushButton::clicked, this, &TFormValeFic::BitBtn1Click);
}

void TFormValeFic::BitBtn1Click()
{
    int codigo = 0;
    // A missing login or a code that does not parse as an integer ends the click silently, with no
    // message.
    if (!Logon || !LeInteiro(Edit1->text().trimmed(), codigo))
        return;
    QString nome, falha;
    if (!NomeFuncionario(Logon->Conecta, codigo, nome, &falha)) {
        // A false result with an empty falha means the read worked but no employee has the code; a
        // non-empty falha is a database failure and is reported as one.
        if (!falha.isEmpty())
            Mensagens::Erro(RecusaDoBanco(falha, QStringLiteral("o funcionário não foi lido")), QString(), this);
        else
            Mensagens::Aviso(QStringLiteral("|      Funcionario Não Localizado...        |"), QString(), this);
        return;
    }
    // LeData may give an invalid date for a field left blank; the check below decides whether that
    // matters.
    const QDate inicio = Campos::LeData(MaskEdit1), fim = Campos::LeData(MaskEdit2);
    FonteLinhas linhas;
    double saldo = 0;
    QString erro;
    if (!LeFichaVales(Logon->Conecta, codigo, inicio, fim, linhas, saldo, &erro)) {
        Mensagens::Erro(erro, QString(), this);
        return;
    }
    // Without movements there is no date to compare, and the sheet is empty.
    if (!inicio.isValid() && (linhas.quantidade() > 0 || saldo != 0)) {
        // displayText shows the mask's empty positions as '_', turned into spaces so the message
        // shows the field as typed.
        Mensagens::Erro(QStringLiteral("'%1' não é uma data válida")
                            .arg(MaskEdit1->displayText().replace(QLatin1Char('_'), QLatin1Char(' '))),
                        QString(), this);
        return;
    }
    // The employee line reads as the code, " - ", then the name, as the report's constructor
    // expects.
    TFormValeFicQui relatorio(linhas, QString::number(codigo) + QStringLiteral(" - ") + nome, saldo);
    relatorio.Preview(this);
}
