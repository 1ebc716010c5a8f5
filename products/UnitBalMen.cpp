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

TFormBalMen::TFormBalMen(QWidget *parent) : DialogoRelatorio(QStringLiteral("Balancete Mensal"), QString(), parent)
{
    setObjectName(QStringLiteral("TFormBalMen"));
    Periodo1 = Periodo(QStringLiteral("Periodo"), QStringLiteral("a "));
    Periodo1.inicio->setToolTip(DicaPeriodo());
    Periodo1.fim->setToolTip(DicaPeriodo());
    ComboBox1 = ListaDeGrupos(this, QStringLiteral("000000-Todos"), 6, QStringLiteral("-"));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Grupo / Família"), ComboBox1);
    Corpo()->addLayout(form);
    RadioGroup1 = Opcoes("RadioGroup1", QStringLiteral("Opção"), {"Impressora", "Video/Impressora"}, 1);
    ProgressBar1 = CaixaDeProgresso(this, Corpo());
    Botoes("BitBtn2", QStringLiteral("&Imprimir"), "BitBtn3", QStringLiteral("&Retorna"));
    BitBtn2 = BotaoImprime();
    BitBtn3 = BotaoRetorna();
    BitBtn2->setToolTip(DicaImprimir());
    layout()->addWidget(new QLabel(QStringLiteral("Esse relatório pode demorar um pouco a sua emissão"), this));
}

void TFormBalMen::Imprime()
{
    if (!Logon)
        return;
    QDate inicio, fim;
    if (!LePeriodo(Periodo1, inicio, fim, false)) {
        Mensagens::Erro(QStringLiteral("      data informada errada...      "), QString(), this);
        return;
    }
    FonteLinhas rela;
    QString erro;
    if (!LeBalancete(Logon->Conecta, inicio, fim, GrupoDaLista(ComboBox1->currentText(), 6), rela, &erro)) {
        Mensagens::Erro(erro, QString(), this);
        return;
    }
    PercorreProgresso(ProgressBar1, rela.quantidade());
    TFormBal relatorio(rela);
    if (RadioGroup1.Indice() == 0)
        relatorio.QuickRep1.Print();
    else
        relatorio.Preview(this);
    accept();
}
