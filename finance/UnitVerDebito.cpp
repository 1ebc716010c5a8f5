/*
 * Shows a customer's debt as text: the dialog has a code box starting at "0" and two buttons.
 * "&Ver Debito" parses the code, asks RelatorioDebito for the report lines of that customer and
 * the session's company, collects them in a TTextoImpressao and opens the result in the text
 * preview. A code that does not parse only draws a warning.
 */
#include "finance/UnitVerDebito.h"

#include "core/Login.h"
#include "core/UnitBiblioteca.h"
#include "core/UnitVisao.h"
#include "finance/Titulos.h"
#include "platform/Convencoes.h"
#include "platform/Convencoes.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormVerDebito::TFormVerDebito(QWidget *parent) : Formulario(parent)
{
    setWindowTitle(QStringLiteral(".; Débito do Cliente :."));
    // Starting at "0" means pressing Enter straight away asks for customer 0.
    Edit1 = new QLineEdit(QStringLiteral("0"), this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setToolTip(QStringLiteral("Informe o codigo do cliente ou tecle ENTER para Consumidor"));
    BitBtn1 = new QPushButton(QStringLiteral("&Ver Debito"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("Retornar"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    // With autoDefault off, Enter in the code box presses no button by itself; EnterAvanca moves
    // focus to "&Ver Debito" instead.
    BitBtn1->setAutoDefault(false);
    BitBtn2->setAutoDefault(false);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Codigo do Cliente"), Edit1);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(BitBtn1);
    botoes->addWidget(BitBtn2);
    auto *l = new QVBoxLayout(this);
    l->addLayout(form);
    l->addLayout(botoes);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormVerDebito::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    Convencoes::EnterAvanca(Edit1, BitBtn1);
}

void TFormVerDebito::BitBtn1Click()
{
    int codigo = 0;
    // A non-numeric code is refused and focus returns to the box; nothing is read.
    if (!LeInteiro(Edit1->text().trimmed(), codigo)) {
        Mensagens::Aviso(QStringLiteral("|          Codigo não Valido         |"), QString(), this);
        Edit1->setFocus();
        return;
    }
    TTextoImpressao impzorvi;
    // The lines are appended in the order RelatorioDebito returns them.
    for (const QString &linha : RelatorioDebito(Logon->Conecta, codigo, EmpresaDaSessao()))
        impzorvi.Adiciona(linha);
    MostraVisao(impzorvi.Texto(), this);
}
