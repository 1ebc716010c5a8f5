/*
 * Dialog for the "Faturamento por Periodo" report: the constructor builds the period fields and
 * buttons, and Imprime reads the takings for the period and previews the report built from them.
 */
#include "sales/UnitFecMes.h"

#include "core/Login.h"
#include "platform/Mensagens.h"
#include "sales/UnitFecMesQui2.h"

#include <QLineEdit>
#include <QPushButton>

TFormFecMes::TFormFecMes(QWidget *parent)
    : DialogoRelatorio(QStringLiteral("Faturamento por Periodo"), QStringLiteral("Fechamento do Caixa - Não Fiscal"),
                       parent)
{
    setObjectName(QStringLiteral("TFormFecMes"));
    const PeriodoRelatorio p = Periodo(QStringLiteral("Periodo de"));
    MaskEdit1 = p.inicio;
    MaskEdit2 = p.fim;
    Botoes("BitBtn2", QStringLiteral("Imprimir"), "BitBtn3", QStringLiteral("Retornar"));
    BitBtn2 = BotaoImprime();
    BitBtn3 = BotaoRetorna();
    BitBtn2->setToolTip(QStringLiteral("Imprimir Relatorio\nCaso haja problema com a impressão\n"
                                       "talves seja necessario configurar a impressora\n"
                                       "no menu \"Configuração da impressora\""));
    BitBtn3->setToolTip(QStringLiteral("Retornar ao menu principal"));
}

void TFormFecMes::Imprime()
{
    QDate inicio, fim;
    // Returns silently when no one is logged in or either date of the period fails to read.
    if (!Logon || !LePeriodo({MaskEdit1, MaskEdit2}, inicio, fim))
        return;
    DadosFecMes d;
    // The dates as typed go only to the report header; the parsed dates drive the query.
    d.inicio = MaskEdit1->text();
    d.fim = MaskEdit2->text();
    QString erro;
    if (!LeFaturamentoPeriodo(Logon->Conecta, Logon->ConLocal, inicio, fim, d, &erro)) {
        Mensagens::Erro(erro, QString(), this);
        return;
    }
    TFormFecMesQui2 relatorio(d);
    relatorio.Preview(this);
}
