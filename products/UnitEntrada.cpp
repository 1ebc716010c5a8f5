#include "products/UnitEntrada.h"

#include "core/Login.h"
#include "platform/Campos.h"
#include "products/RelatoriosEstoque.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"
#include "products/UnitEntQui.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormEntrada::TFormEntrada(QWidget *parent)
    : DialogoRelatorio(QStringLiteral("Listagem de Entrada no estoque"), QStringLiteral("Movimento "), parent)
{
    setObjectName(QStringLiteral("TFormEntrada"));
    Edit1 = Campos::Campo(this, "Edit1");
    auto *nota = new QHBoxLayout;
    nota->addWidget(new QLabel(QStringLiteral("Nota Fiscal N"), this));
    nota->addWidget(Edit1);
    nota->addWidget(new QLabel(QStringLiteral("(p/todas nf, não informar)"), this));
    Corpo()->addLayout(nota);
    Periodo1 = Periodo(QStringLiteral("Periodo de "));
    Botoes("BitBtn2", QStringLiteral("&Imprimir"), "BitBtn3", QStringLiteral("&Retorna"));
    BitBtn2 = BotaoImprime();
    BitBtn3 = BotaoRetorna();
    Campos::AoEnter(Edit1, [this] { Periodo1.inicio->setFocus(Qt::TabFocusReason); });
    for (QLineEdit *e : {Periodo1.inicio, Periodo1.fim})
        Campos::AoEntrar(e, [this] { BitBtn2->setEnabled(true); });
}

void TFormEntrada::Imprime()
{
    if (!Logon)
        return;
    if (!DatasDoPeriodo(this, Periodo1))
        return;
    BitBtn2->setEnabled(false);
    int nota = 0;
    if (!LeInteiro(Edit1->text(), nota)) {
        Edit1->setText(QStringLiteral("0"));
        nota = 0;
    }
    FonteLinhas linhas;
    QString erro;
    if (!LeEntradas(Logon->Conecta, LeData(Periodo1.inicio->text()), LeData(Periodo1.fim->text()), nota, linhas,
                    &erro)) {
        Mensagens::Erro(erro, QString(), this);
        return;
    }
    TFormEntQui relatorio(linhas, Periodo1.inicio->text() + QStringLiteral(" a ") + Periodo1.fim->text());
    relatorio.Preview(this);
    accept();
}
