/*
 * Asks for a cash session number and previews the sales stored under it. The number can be typed,
 * with a key filter that lets only digits through and sends Enter to the print button. It can also
 * be picked through EscolheCaixa with the "..." button. Imprime parses the number, loads the rows
 * with LeVendasDoCaixa on the Logon connection and shows them in TFormVenDiaQui. The dialog stays
 * open afterwards.
 */
#include "sales/UnitVenDia.h"

#include "core/EscolhaCaixa.h"
#include "core/Login.h"
#include "platform/Campos.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"
#include "sales/UnitVenDiaQui.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

TFormVenDia::TFormVenDia(QWidget *parent)
    : DialogoRelatorio(QStringLiteral("Relatorio de venda por nota"), QStringLiteral("Venda do Dia / Por nota"), parent)
{
    setObjectName(QStringLiteral("TFormVenDia"));
    Edit1 = Campos::Campo(this, "Edit1");
    Edit1->setText(QStringLiteral("0"));
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("..."));
    auto *linha = new QHBoxLayout;
    linha->addWidget(Edit1);
    linha->addWidget(SpeedButton1);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Caixa Numero"), linha);
    Corpo()->addLayout(form);
    Botoes("BitBtn2", QStringLiteral("Imprimir"), "BitBtn3", QStringLiteral("Retornar"));
    BitBtn2 = BotaoImprime();
    BitBtn3 = BotaoRetorna();
    BitBtn2->setToolTip(QStringLiteral("Imprimir Relatorio\nCaso haja problema com a impressão\n"
                                       "talves seja necessario configurar a impressora\n"
                                       "no menu \"Configuração da impressora\""));
    // The filter is installed on Edit1 only. eventFilter still tests obj, and passes every other
    // event to the base class.
    Edit1->installEventFilter(this);
    connect(SpeedButton1, &QToolButton::clicked, this, &TFormVenDia::SpeedButton1Click);
}

// Digits only (Backspace too is discarded); Enter goes to "Imprimir".
bool TFormVenDia::eventFilter(QObject *obj, QEvent *ev)
{
    if (obj == Edit1 && ev->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(ev);
        // Enter is consumed and only moves focus, so printing still takes a press of the button.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            BitBtn2->setFocus();
            return true;
        }
        if (Campos::ForaDosDigitos(k))
            return true;
    }
    return DialogoRelatorio::eventFilter(obj, ev);
}

void TFormVenDia::SpeedButton1Click()
{
    // The picked text replaces the field as returned and is parsed only when printing.
    Edit1->setText(EscolheCaixa(this));
}

void TFormVenDia::Imprime()
{
    int caixa = 0;
    // If there is no session or LeInteiro rejects the text, nothing is loaded and no message is
    // shown.
    if (!Logon || !LeInteiro(Edit1->text(), caixa))
        return;
    FonteLinhas linhas;
    QString erro;
    if (!LeVendasDoCaixa(Logon->Conecta, caixa, linhas, &erro)) {
        Mensagens::Erro(erro, QString(), this);
        return;
    }
    // The report's session label uses the field text as typed, not the parsed number.
    TFormVenDiaQui relatorio(linhas, Edit1->text());
    relatorio.Preview(this);
}
