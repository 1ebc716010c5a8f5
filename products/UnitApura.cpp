/*
 * Asks for a period and, on Imprimir, reads the result rows through LeApuracao and previews them
 * as a TFormApuQui report.
 */
#include "products/UnitApura.h"

#include "core/Login.h"
#include "platform/Campos.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"
#include "products/UnitApuQui.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormApura::TFormApura(QWidget *parent) : DialogoRelatorio(QStringLiteral("Apura Resultado"), QString(), parent)
{
    setObjectName(QStringLiteral("TFormApura"));
    Periodo1 = Periodo(QStringLiteral("Informe o Periodo"));
    Botoes("BitBtn1", QStringLiteral("&Imprimir"), "BitBtn2", QStringLiteral("&Retornar"));
    BitBtn1 = BotaoImprime();
    BitBtn2 = BotaoRetorna();
}

void TFormApura::Imprime()
{
    const QDate fim = Campos::LeData(Periodo1.fim), inicio = Campos::LeData(Periodo1.inicio);
    // With no session, or with either date invalid, it returns without a message and the dialog
    // stays open.
    if (!Logon || !fim.isValid() || !inicio.isValid())
        return;
    FonteLinhas rela;
    QString erro;
    // A run that fails says why and leaves the dialog open.
    if (!LeApuracao(Logon->Conecta, inicio, fim, rela, &erro)) {
        Mensagens::Erro(erro, QString(), this);
        return;
    }
    // The period line of the report uses the two fields' text as typed, not the parsed dates.
    TFormApuQui relatorio(rela, QStringLiteral("Periodo de ") + Periodo1.inicio->text() + QStringLiteral(" a ")
                                    + Periodo1.fim->text());
    relatorio.Preview(this);
    // The dialog closes with accept only after the read succeeded and Preview was called.
    accept();
}
