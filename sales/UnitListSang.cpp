/*
 * The withdrawal and reinforcement counterpart of the opening listing's dialog. Imprime reads the
 * range, loads the rows with LeSangrias and previews TFormListSangQui. Unlike the opening listing,
 * it needs both connections: the shared one for the movements and the local one for the session
 * dates.
 */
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
    Corpo()->addLayout(FaixaCaixas(this, Edit1, SpeedButton1, Edit2, SpeedButton2));
    Botoes("BitBtn1", QStringLiteral("&Imprimir"), "BitBtn2", QStringLiteral("&Retornar"));
    BitBtn1 = BotaoImprime();
    BitBtn2 = BotaoRetorna();
    CadeiaEnter({Edit1, Edit2});
}

void TFormListSang::Imprime()
{
    int primeiro = 0, ultimo = 0;
    // Both connections come from Logon, so nothing happens without a logged-in session.
    if (!Logon)
        return;
    if (!LeNumeroCaixa(Edit1, primeiro, this) || !LeNumeroCaixa(Edit2, ultimo, this))
        return;
    FonteLinhas linhas;
    QString erro;
    // A failed read of the movements shows the database's message; no preview opens.
    if (!LeSangrias(Logon->Conecta, Logon->ConLocal, primeiro, ultimo, linhas, &erro)) {
        Mensagens::Erro(erro, QString(), this);
        return;
    }
    TFormListSangQui relatorio(linhas, Edit1->text(), Edit2->text());
    relatorio.Preview(this);
}
