/*
 * Dialog for the general product listing: picks a group and an order, reads the rows through
 * LeListaGeral and previews them in TFormLGeral.
 */
#include "products/UnitListGeral.h"

#include "core/Login.h"
#include "platform/Mensagens.h"
#include "products/RelatoriosEstoque.h"
#include "products/UnitLGeral.h"

#include <QComboBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

TFormListGeral::TFormListGeral(QWidget *parent)
    : DialogoRelatorio(QStringLiteral("Listagem Geral dos Produtos"), QString(), parent)
{
    setObjectName(QStringLiteral("TFormListGeral"));
    ComboBox1 = ListaDeGrupos(this, QStringLiteral("0000 - Todos"), 4, QStringLiteral(" - "));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Grupo / Família"), ComboBox1);
    Corpo()->addLayout(form);
    RadioGroup1 = Opcoes("RadioGroup1", QStringLiteral("| Ordem do Relatorio"), {"Alfabetica", "Codigo"}, 1);
    Botoes("BitBtn2", QStringLiteral("&Imprimir"), "BitBtn3", QStringLiteral("&Retorna"));
    BitBtn2 = BotaoImprime();
    BitBtn3 = BotaoRetorna();
    BitBtn2->setToolTip(DicaImprimir());
}

void TFormListGeral::Imprime()
{
    if (!Logon)
        return;
    FonteLinhas linhas;
    QString erro;
    // Index 0 of the order options means Alfabetica, and any other index orders by code. On a read
    // failure the dialog stays open.
    if (!LeListaGeral(Logon->Conecta, GrupoDaLista(ComboBox1->currentText(), 4), RadioGroup1.Indice() == 0, linhas,
                      &erro)) {
        Mensagens::Erro(erro, QString(), this);
        return;
    }
    TFormLGeral relatorio(linhas);
    relatorio.Preview(this);
    accept();
}
