/*
 * Gathers the options of the sale price list and prints it. The options are a group combo whose
 * first entry stands for all groups, the order, and whether to divide by group. Imprime reads the
 * rows, builds a TFormVenQui with the stored titles, previews it and then closes the dialog.
 */
#include "products/UnitVenda.h"

#include "core/Login.h"
#include "platform/Mensagens.h"
#include "products/RelatoriosEstoque.h"
#include "products/UnitVenQui.h"

#include <QComboBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

TFormVenda::TFormVenda(QWidget *parent) : DialogoRelatorio(QStringLiteral("Tabela de Venda"), QString(), parent)
{
    setObjectName(QStringLiteral("TFormVenda"));
    ComboBox1 = ListaDeGrupos(this, QStringLiteral("0000 - Todos"), 4, QStringLiteral(" - "));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Centro de Custo"), ComboBox1);
    Corpo()->addLayout(form);
    RadioGroup1 = Opcoes("RadioGroup1", QStringLiteral("| Ordem do Relatorio"), {"Alfabetica", "Codigo"}, 0);
    RadioGroup3 = Opcoes("RadioGroup3", QStringLiteral("| Divisão p/C Custo |"), {"Sim", "Não"}, 0);
    Botoes("BitBtn2", QStringLiteral("&Imprimir"), "BitBtn3", QStringLiteral("&Retorna"));
    BitBtn2 = BotaoImprime();
    BitBtn3 = BotaoRetorna();
    BitBtn3->setToolTip(QStringLiteral("Retornar ao menu principal"));
}

void TFormVenda::Imprime()
{
    if (!Logon)
        return;
    // Index 0 is the first choice in each group: "Sim" divides by group, and in RadioGroup1
    // "Alfabetica" orders by name.
    const bool porGrupo = RadioGroup3.Indice() == 0;
    FonteLinhas linhas;
    // GrupoDaLista reads the group from the combo text with the same width, 4, the list was built
    // with.
    if (!LeTabelaVenda(Logon->Conecta, GrupoDaLista(ComboBox1->currentText(), 4), RadioGroup1.Indice() == 0, porGrupo,
                       linhas)) {
        Mensagens::Erro(QStringLiteral("|     Erro no relatório     |"), QString(), this);
        return;
    }
    // The report lives only for the preview; the dialog accepts once Preview returns.
    TFormVenQui relatorio(linhas, TitulosTabelas(Logon->Conecta), porGrupo);
    relatorio.Preview(this);
    accept();
}
