/*
 * Asks for a month and previews the customers born in it. The constructor places one field, preset
 * to "1", in DialogoRelatorio's body and names its two buttons. Imprime reads the month, loads the
 * rows through LeAniversariantes and hands them to TFormAnivQui for the preview.
 */
#include "finance/UnitAniv.h"

#include "core/Login.h"
#include "finance/UnitAnivQui.h"
#include "platform/Campos.h"
#include "platform/Formato.h"
#include "platform/LimiteInteiro.h"
#include "platform/Mensagens.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

TFormAniv::TFormAniv(QWidget *parent)
    : DialogoRelatorio(QStringLiteral(".: Listagem dos Aniversariantes :."), QString(), parent)
{
    setObjectName(QStringLiteral("TFormAniv"));
    Edit1 = Campos::Campo(this, "Edit1");
    Edit1->setText(QStringLiteral("1"));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Informe o mês"), Edit1);
    Corpo()->addLayout(form);
    Botoes("BitBtn1", QStringLiteral("&Imprimir"), "BitBtn2", QStringLiteral("&Retorna"));
}

void TFormAniv::Imprime()
{
    // Without a logged-in session there is no connection, so the button does nothing.
    if (!Logon)
        return;
    int mes = 0;
    // An unreadable month becomes 0. That fits a smallint, so the listing is produced, but no
    // birth month equals 0.
    if (!LeInteiro(Edit1->text(), mes))
        mes = 0;
    // The month is compared with the birth date's, a small whole number.
    if (!CabeNaColuna(mes, ColunaInteira::Smallint)) {
        Mensagens::Erro(ForaDoLimite(QStringLiteral("Informe o mês")), QString(), this);
        return;
    }
    FonteLinhas linhas;
    QString erro;
    // The rows are loaded before the report is built, so a failed read shows its message and no
    // empty preview opens.
    if (!LeAniversariantes(Logon->Conecta, mes, linhas, &erro)) {
        Mensagens::Erro(erro, QString(), this);
        return;
    }
    TFormAnivQui relatorio(linhas);
    relatorio.Preview(this);
    // The dialog closes only after the preview call returns.
    accept();
}
