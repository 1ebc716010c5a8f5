/*
 * Asks for a range of cash session numbers, reads the expenses of those sessions and previews
 * them. The company name and the range appear as a subtitle. Each "..." button fills its field
 * from EscolheCaixa. Imprime checks both numbers with LeNumeroCaixa before the read.
 */
#include "finance/UnitRelDesp.h"

#include "core/EscolhaCaixa.h"
#include "core/Login.h"
#include "core/Sessao.h"
#include "finance/UnitDespQui.h"
#include "platform/Campos.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>

TFormRelDesp::TFormRelDesp(QWidget *parent)
    : DialogoRelatorio(QStringLiteral(".: Relatório de despesas :."), QStringLiteral("Relatório de Despesas"), parent)
{
    setObjectName(QStringLiteral("TFormRelDesp"));
    Edit1 = Campos::Campo(this, "Edit1");
    Edit1->setText(QStringLiteral("0"));
    Edit2 = Campos::Campo(this, "Edit2");
    Edit2->setText(QStringLiteral("0"));
    // SpeedButton2 sits next to Edit1 and SpeedButton1 next to Edit2, crossed against the field
    // numbers.
    SpeedButton2 = new QToolButton(this);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setText(QStringLiteral("..."));
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("..."));
    auto *faixa = new QHBoxLayout;
    faixa->addWidget(new QLabel(QStringLiteral("Caixa Numero de "), this));
    faixa->addWidget(Edit1);
    faixa->addWidget(SpeedButton2);
    faixa->addWidget(new QLabel(QStringLiteral("a"), this));
    faixa->addWidget(Edit2);
    faixa->addWidget(SpeedButton1);
    Corpo()->addLayout(faixa);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    Corpo()->addWidget(ProgressBar1);
    Botoes("BitBtn2", QStringLiteral("&Imprimir"), "BitBtn3", QStringLiteral("&Retornar"));
    BitBtn2 = BotaoImprime();
    BitBtn3 = BotaoRetorna();
    BitBtn2->setToolTip(QStringLiteral("Imprimir Relatorio\nCaso haja problema com a impressão\n"
                                       "talves seja necessario configurar a impressora\n"
                                       "no menu \"Configuração da impressora\""));
    // Enter moves from the first session to the last and on to "&Imprimir", which it
    // does not press: an empty range is never previewed from the first field.
    CadeiaEnter({Edit1, Edit2});
    // The picker's result replaces the field's text as returned; it is checked only when Imprime
    // runs.
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { Edit1->setText(EscolheCaixa(this)); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { Edit2->setText(EscolheCaixa(this)); });
}

void TFormRelDesp::Imprime()
{
    if (!Logon)
        return;
    int primeiro = 0, ultimo = 0;
    // The first field is checked before the second, so a bad first number stops here without the
    // second being read.
    if (!LeNumeroCaixa(Edit1, primeiro, this) || !LeNumeroCaixa(Edit2, ultimo, this))
        return;
    // The button is disabled only after both numbers pass, and it is enabled again if the read
    // fails.
    BitBtn2->setEnabled(false);
    FonteLinhas linhas;
    QString erro;
    if (!LeDespesas(Logon->Conecta, primeiro, ultimo, linhas, &erro)) {
        Mensagens::Erro(erro, QString(), this);
        BitBtn2->setEnabled(true);
        return;
    }
    TFormDespQui relatorio(linhas, Sessao.NomeEmpresa,
                           QStringLiteral("Caixas de N. ") + Edit1->text() + QStringLiteral(" a ") + Edit2->text());
    relatorio.Preview(this);
    accept();
}
