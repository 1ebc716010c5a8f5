#include "products/UnitRelSai.h"

#include "core/Login.h"
#include "platform/Campos.h"
#include "products/RelatoriosEstoque.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"
#include "products/UnitSaiQui.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormRelSai::TFormRelSai(QWidget *parent)
    : DialogoRelatorio(QStringLiteral("Relatorio de Saida"), QStringLiteral("Movimento de Saida"), parent)
{
    setObjectName(QStringLiteral("TFormRelSai"));
    Edit1 = Campos::Campo(this, "Edit1");
    Edit2 = Campos::Campo(this, "Edit2", 14);
    const auto linha = [this](const QString &rotulo, QLineEdit *campo, const QString &nota) {
        auto *l = new QHBoxLayout;
        l->addWidget(new QLabel(rotulo, this));
        l->addWidget(campo);
        l->addWidget(new QLabel(nota, this));
        Corpo()->addLayout(l);
    };
    linha(QStringLiteral("Nota Fiscal N"), Edit1, QStringLiteral("(p/todas nf, não informar)"));
    linha(QStringLiteral("Cod Produto"), Edit2, QStringLiteral("(p/todos Cod, não informar)"));
    Periodo1 = Periodo(QStringLiteral("Periodo "));
    Botoes("BitBtn2", QStringLiteral("&Imprimir"), "BitBtn3", QStringLiteral("&Retorna"));
    BitBtn2 = BotaoImprime();
    BitBtn3 = BotaoRetorna();
    Campos::AoEnter(Edit1, [this] { Edit2->setFocus(Qt::TabFocusReason); });
    Campos::AoEnter(Edit2, [this] { Periodo1.inicio->setFocus(Qt::TabFocusReason); });
    for (QLineEdit *e : {Periodo1.inicio, Periodo1.fim})
        Campos::AoEntrar(e, [this] { BitBtn2->setEnabled(true); });
}

void TFormRelSai::Imprime()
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
    Edit2->setText(Edit2->text().trimmed());
    FonteLinhas linhas;
    QString erro;
    if (!LeSaidas(Logon->Conecta, LeData(Periodo1.inicio->text()), LeData(Periodo1.fim->text()), nota, Edit2->text(),
                  linhas, &erro)) {
        Mensagens::Erro(erro, QString(), this);
        return;
    }
    TFormSaiQui relatorio(linhas, Periodo1.inicio->text() + QStringLiteral(" a ") + Periodo1.fim->text());
    relatorio.Preview(this);
    accept();
}
