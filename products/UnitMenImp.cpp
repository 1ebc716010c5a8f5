#include "products/UnitMenImp.h"

#include "core/Login.h"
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
    : DialogoRelatorio(QStringLiteral("Memoria do Estoque - balanço Mensal"), QString(), parent)
{
    setObjectName(QStringLiteral("TFormMenImp"));
    Periodo1 = Periodo(QStringLiteral("Periodo"));
    Periodo1.inicio->setToolTip(DicaPeriodo());
    Periodo1.fim->setToolTip(DicaPeriodo());
    ComboBox1 = ListaDeGrupos(this, QStringLiteral("000000-Todos"), 6, QStringLiteral("-"));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Grupo / Família"), ComboBox1);
    Corpo()->addLayout(form);
    RadioGroup1 = Opcoes("RadioGroup1", QStringLiteral("Opção"), {"Impressora", "Video/Impressora"}, 1);
    ProgressBar1 = CaixaDeProgresso(this, Corpo());
    Corpo()->addWidget(new QLabel(QStringLiteral("Esse relatório pode demorar um pouco a sua emissão"), this));
    Botoes("BitBtn2", QStringLiteral("&Imprimir"), "BitBtn3", QStringLiteral("&Retorna"));
    BitBtn2 = BotaoImprime();
    BitBtn3 = BotaoRetorna();
    BitBtn2->setToolTip(DicaImprimir());
    BitBtn3->setToolTip(QStringLiteral("Retornar ao menu principal"));
}

void TFormMenImp::Imprime()
{
    if (!Logon)
        return;
    const QDate ultimo = LeData(Periodo1.fim->text());
    if (!ultimo.isValid()) {
        Mensagens::Erro(MensagemDataInvalida(Periodo1.fim), QString(), this);
        return;
    }
    const QString mes = MesDaMemoria(ultimo);
    if (!MesEmMemoria(Logon->Conecta, mes)) {
        Mensagens::Erro(QStringLiteral("    Arquivo não foi gerado para esse periodo.    "), QString(), this);
        return;
    }
    QDate inicio, fim;
    if (!LePeriodo(Periodo1, inicio, fim, false)) {
        Mensagens::Erro(QStringLiteral("      data informada errada...      "), QString(), this);
        return;
    }
    FonteLinhas linhas;
    QString erro;
    if (!LeMemoria(Logon->Conecta, mes, linhas, &erro)) {
        Mensagens::Erro(erro, QString(), this);
        return;
    }
    BitBtn2->setEnabled(false);
    PercorreProgresso(ProgressBar1, linhas.quantidade());
    TFormMenIBal relatorio(linhas, QStringLiteral("Periodo de ") + Periodo1.inicio->text() + QStringLiteral(" a ")
                                       + Periodo1.fim->text());
    if (RadioGroup1.Indice() == 0)
        relatorio.QuickRep1.Print();
    else
        relatorio.Preview(this);
    accept();
}
