/*
 * A dialog for the monthly balance. The operator gives a period and a group, and LeBalancete reads
 * the rows while the progress bar moves with them. The rows go to a TFormBal report, which is
 * printed or previewed as the options say. A bad date or a refused read leaves the dialog open; it
 * closes only once the report has been handed on.
 */
#include "products/UnitBalMen.h"

#include "core/Login.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"
#include "products/RelatoriosEstoque.h"
#include "products/UnitBal.h"
#include "products/Progresso.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TFormBalMen::TFormBalMen(QWidget *parent) : DialogoEstoque(QStringLiteral("Balancete Mensal"), QString(), parent)
{
    setObjectName(QStringLiteral("TFormBalMen"));
    PeriodoEGrupo(QStringLiteral("a "), Periodo1, ComboBox1, RadioGroup1, ProgressBar1);
    BotoesImprimeRetorna(BitBtn2, BitBtn3);
    BitBtn2->setToolTip(DicaImprimir());
    layout()->addWidget(new QLabel(QStringLiteral("Esse relatório pode demorar um pouco a sua emissão"), this));
}

void TFormBalMen::Imprime()
{
    // Without a session there is no connection to read from, so the button does nothing.
    if (!Logon)
        return;
    QDate inicio, fim;
    if (!LePeriodo(Periodo1, inicio, fim, false)) {
        Mensagens::Erro(QStringLiteral("      data informada errada...      "), QString(), this);
        return;
    }
    FonteLinhas rela;
    QString erro;
    BarraDaLeitura acompanha(ProgressBar1);   // the bar follows the rows as they are read
    if (!LeBalancete(Logon->Conecta, inicio, fim, GrupoDaLista(ComboBox1->currentText(), 6), rela, &erro)) {
        Mensagens::Erro(erro, QString(), this);
        return;
    }
    TFormBal relatorio(rela);
    ImprimeOuMostra(relatorio, RadioGroup1);
    accept();
}
