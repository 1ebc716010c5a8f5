/*
 * A dialog that asks for a range of session numbers and previews the opening-float listing for it.
 * Imprime reads both numbers, loads this workstation's sessions with LeAberturas and hands the
 * rows to TFormListAberQui, whose heading shows the numbers as typed.
 */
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
    Corpo()->addLayout(FaixaCaixas(this, Edit1, SpeedButton1, Edit2, SpeedButton2));
    Botoes("BitBtn1", QStringLiteral("&Imprimir"), "BitBtn2", QStringLiteral("&Retornar"));
    BitBtn1 = BotaoImprime();
    BitBtn2 = BotaoRetorna();
    // Enter runs through the range as in the withdrawal listing, so the first number
    // typed never previews an empty range.
    CadeiaEnter({Edit1, Edit2});
}

void TFormListAber::Imprime()
{
    int primeiro = 0, ultimo = 0;
    // The local connection comes from Logon, so without a logged-in session nothing happens.
    if (!Logon)
        return;
    // If either number cannot be read, printing stops.
    if (!LeNumeroCaixa(Edit1, primeiro, this) || !LeNumeroCaixa(Edit2, ultimo, this))
        return;
    FonteLinhas linhas;
    QString erro;
    // A failed read shows the database's message and opens no preview.
    if (!LeAberturas(Logon->ConLocal, primeiro, ultimo, linhas, &erro)) {
        Mensagens::Erro(erro, QString(), this);
        return;
    }
    // The heading uses the edits' text as typed, not the parsed numbers.
    TFormListAberQui relatorio(linhas, Edit1->text(), Edit2->text());
    relatorio.Preview(this);
}
