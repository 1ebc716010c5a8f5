#include "sales/UnitProVen.h"

#include "core/EscolhaCaixa.h"
#include "core/Leitura.h"
#include "core/Login.h"
#include "platform/Campos.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"
#include "sales/UnitProQ.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>

namespace {

// Each "..." button sits beside a session field; the constructor connects its click to
// EscolheCaixa, whose result replaces that field's text.
QToolButton *botaoCaixa(QWidget *pai, const char *nome)
{
    auto *b = new QToolButton(pai);
    b->setObjectName(QLatin1String(nome));
    b->setText(QStringLiteral("..."));
    return b;
}

}

TFormProVen::TFormProVen(QWidget *parent)
    : DialogoRelatorio(QStringLiteral("Produtos Vendidos Caixa"), QStringLiteral("Produtos Vendidos no Caixa"), parent)
{
    setObjectName(QStringLiteral("TFormProVen"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItem(QStringLiteral("000000-Todos"));
    if (Logon) {
        Leitura q(Logon->Conecta, QStringLiteral("SELECT CODIGO, NOME FROM TIPOS ORDER BY CODIGO, ID"));
        // The "000000" mask pads the code to six digits (12 becomes "000012-..."), so Imprime can
        // take the first six characters back as the group code.
        if (q.exec())
            while (q.next())
                ComboBox1->addItem(FormataValor(QStringLiteral("000000"), q.value(0).toInt()) + QLatin1Char('-')
                                   + q.value(1).toString());
    }
    Edit1 = Campos::Campo(this, "Edit1");
    Edit2 = Campos::Campo(this, "Edit2");
    // A last session below the first is raised to the first by CorrigeFaixa, so leaving "0" here
    // gives a one-session range.
    Edit2->setText(QStringLiteral("0"));
    SpeedButton1 = botaoCaixa(this, "SpeedButton1");
    SpeedButton2 = botaoCaixa(this, "SpeedButton2");
    auto *faixa = new QHBoxLayout;
    faixa->addWidget(Edit1);
    faixa->addWidget(SpeedButton1);
    faixa->addWidget(new QLabel(QStringLiteral("ao"), this));
    faixa->addWidget(Edit2);
    faixa->addWidget(SpeedButton2);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Grupo / Família"), ComboBox1);
    form->addRow(QStringLiteral("Caixa Numero"), faixa);
    Corpo()->addLayout(form);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    Corpo()->addWidget(ProgressBar1);
    Botoes("BitBtn2", QStringLiteral("&Imprimir"), "BitBtn3", QStringLiteral("&Retornar"));
    BitBtn2 = BotaoImprime();
    BitBtn3 = BotaoRetorna();
    BitBtn2->setToolTip(QStringLiteral("Imprimir Relatorio\nCaso haja problema com a impressão\n"
                                       "talves seja necessario configurar a impressora\n"
                                       "no menu \"Configuração da impressora\""));
    // Enter moves from the group to the range and on to "&Imprimir", which it does not
    // press: nothing prints before the sessions could be typed.
    CadeiaEnter({ComboBox1, Edit1, Edit2});
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { Edit1->setText(EscolheCaixa(this)); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { Edit2->setText(EscolheCaixa(this)); });
}

void TFormProVen::Imprime()
{
    // The session numbers are rewritten as whole numbers ("5,0" is 5).
    const auto inteiro = [](const QString &texto, int &n) {
        double v = 0;
        if (!LeValor(texto.trimmed(), v))
            return false;
        return LeInteiro(FormataValor(QStringLiteral("0"), v), n);
    };
    int primeiro = 0, ultimo = 0;
    // An unreadable first session, or no login, ends Imprime silently: nothing is read and the
    // dialog stays open.
    if (!Logon || !inteiro(Edit1->text(), primeiro))
        return;
    Edit1->setText(QString::number(primeiro));
    // An unreadable last session counts as 0, which CorrigeFaixa raises to the first: 7 to "abc"
    // reads session 7 alone.
    if (!inteiro(Edit2->text(), ultimo))
        ultimo = 0;
    CorrigeFaixa(primeiro, ultimo);
    // Both fields are rewritten so the report's header shows the range actually read.
    Edit2->setText(QString::number(ultimo));
    const QString grupo = ComboBox1->currentText().left(6).trimmed();
    FonteLinhas linhas;
    QString erro;
    if (!LeProdutosVendidos(Logon->Conecta, primeiro, ultimo, grupo, linhas, &erro,
                            [this](int p) { ProgressBar1->setValue(p); })) {
        // The text in erro is not shown; the dialog stays open for another try.
        Mensagens::Erro(QStringLiteral("|     Erro no relatório     |"), QString(), this);
        return;
    }
    TFormProQ relatorio(linhas, Edit1->text(), Edit2->text());
    relatorio.Preview(this);
    accept();
}
