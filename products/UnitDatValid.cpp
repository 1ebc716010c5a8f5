/*
 * Builds the expiry-date report dialog and runs it. Imprime reads the period and fills rows
 * through LeValidades while the progress bar follows the read. It then hands the rows to
 * TFormDatValidQ, which prints directly or opens a preview depending on the chosen option. The
 * return button is disabled during the read and enabled again only on failure; on success the
 * dialog closes with accept.
 */
#include "products/UnitDatValid.h"

#include "core/Login.h"
#include "platform/Campos.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"
#include "platform/Relogio.h"
#include "products/UnitDatValidQ.h"
#include "products/Progresso.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TFormDatValid::TFormDatValid(QWidget *parent)
    : DialogoRelatorio(QStringLiteral("Relatório de Produto por data de validade"), QString(), parent)
{
    setObjectName(QStringLiteral("TFormDatValid"));
    RadioGroup1 = Opcoes("RadioGroup1", QStringLiteral("Opção"), {"Impressora", "Video/Impressora"}, 1);
    Periodo1 = Periodo(QStringLiteral("Periodo de verificação"));
    // The start of the period opens on today; the end is left for the operator.
    Campos::MostraData(Periodo1.inicio, Relogio::Hoje());
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    Corpo()->addWidget(ProgressBar1);
    Botoes("BitBtn1", QStringLiteral("&Imprimir"), "BitBtn2", QStringLiteral("&Retornar"));
    BitBtn1 = BotaoImprime();
    BitBtn2 = BotaoRetorna();
}

void TFormDatValid::Imprime()
{
    const QDate inicio = Campos::LeData(Periodo1.inicio);
    // Without a login or a readable start date nothing happens and no message is shown; an
    // unreadable end date instead reaches the error below.
    if (!Logon || !inicio.isValid())
        return;
    BitBtn2->setEnabled(false);
    const QDate fim = Campos::LeData(Periodo1.fim);
    FonteLinhas linhas;
    BarraDaLeitura acompanha(ProgressBar1);   // the bar follows the rows as they are read
    if (!fim.isValid() || !LeValidades(Logon->Conecta, inicio, fim, linhas)) {
        Mensagens::Erro(QStringLiteral("|     Erro no relatório, verifique as datas     |"), QString(), this);
        BitBtn2->setEnabled(true);
        return;
    }
    TFormDatValidQ relatorio(linhas);
    // Index 0, "Impressora", goes straight to the printer; index 1, the default, opens the
    // preview.
    if (RadioGroup1.Indice() == 0)
        relatorio.QuickRep1.Print();
    else
        relatorio.Preview(this);
    accept();
}
