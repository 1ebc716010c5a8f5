/*
 * Prints the snapshot stored for the month of the chosen period's last day. Imprime checks the end
 * date and confirms that the month was stored, then validates the whole period. It reads the
 * month's rows through LeMemoria while the progress bar follows, and hands them to TFormMenIBal to
 * be printed or shown.
 */
#include "products/UnitMenImp.h"

#include "core/Login.h"
#include "platform/Campos.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"
#include "products/RelatoriosEstoque.h"
#include "products/UnitMenGera.h"
#include "products/UnitMenIBal.h"
#include "products/Progresso.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TFormMenImp::TFormMenImp(QWidget *parent)
    : DialogoEstoque(QStringLiteral("Memoria do Estoque - balanço Mensal"), QString(), parent)
{
    setObjectName(QStringLiteral("TFormMenImp"));
    PeriodoEGrupo(QStringLiteral("a"), Periodo1, ComboBox1, RadioGroup1, ProgressBar1);
    Corpo()->addWidget(new QLabel(QStringLiteral("Esse relatório pode demorar um pouco a sua emissão"), this));
    BotoesImprimeRetorna(BitBtn2, BitBtn3);
    BitBtn2->setToolTip(DicaImprimir());
    BitBtn3->setToolTip(QStringLiteral("Retornar ao menu principal"));
}

void TFormMenImp::Imprime()
{
    if (!Logon)
        return;
    // Only the end date picks the month, so a period ending on any day of March reads March's
    // snapshot.
    const QDate ultimo = Campos::LeData(Periodo1.fim);
    if (!ultimo.isValid()) {
        Mensagens::Erro(MensagemDataInvalida(Periodo1.fim), QString(), this);
        return;
    }
    const QString mes = MesDaMemoria(ultimo);
    // MesEmMemoria also returns false when MEMORIA cannot be read, so a failed read shows up here
    // as a month not generated.
    if (!MesEmMemoria(Logon->Conecta, mes)) {
        Mensagens::Erro(QStringLiteral("    Arquivo não foi gerado para esse periodo.    "), QString(), this);
        return;
    }
    QDate inicio, fim;
    // The start date is only checked and shown in the header; the rows come from the stored month
    // whatever it is.
    if (!LePeriodo(Periodo1, inicio, fim, false)) {
        Mensagens::Erro(QStringLiteral("      data informada errada...      "), QString(), this);
        return;
    }
    FonteLinhas linhas;
    QString erro;
    BarraDaLeitura acompanha(ProgressBar1);   // the bar follows the rows as they are read
    if (!LeMemoria(Logon->Conecta, mes, linhas, &erro)) {
        Mensagens::Erro(erro, QString(), this);
        return;
    }
    BitBtn2->setEnabled(false);
    // The header repeats the period exactly as typed in the two fields.
    TFormMenIBal relatorio(linhas, QStringLiteral("Periodo de ") + Periodo1.inicio->text() + QStringLiteral(" a ")
                                       + Periodo1.fim->text());
    ImprimeOuMostra(relatorio, RadioGroup1);
    accept();
}
