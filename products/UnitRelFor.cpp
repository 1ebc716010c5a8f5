/*
 * A dialog that asks whether the supplier list goes by name or by code, orders the shared supplier
 * dataset by that field and previews the supplier report. The constructor opens the dataset,
 * Imprime sets its order and moves to its first row before building the report, and done hands the
 * dataset back to the GuardaDataSet so it is put back however the dialog closes.
 */
#include "products/UnitRelFor.h"

#include "core/UnitTabela.h"
#include "platform/Mensagens.h"
#include "products/UnitForQui.h"

#include <QPushButton>
#include <QRadioButton>

TFormRelFor::TFormRelFor(QWidget *parent)
    : DialogoRelatorio(QStringLiteral("Relacao de Fornecedor"), QStringLiteral("Listagem de Fornecedor"), parent),
      m_fornecedores(Tabela ? &Tabela->TabForne : nullptr)
{
    setObjectName(QStringLiteral("FormRelFor"));
    const OpcoesRelatorio ordem = Opcoes("RadioGroup1", QStringLiteral("| Ordem do Relatorio"),
                                         {QStringLiteral("Alfabetica"), QStringLiteral("Codigo")}, 1,
                                         {QStringLiteral("Alfabetica"), QStringLiteral("Codigo")});
    RadioGroup1 = ordem.grupo;
    Alfabetica = ordem.botoes[0];
    Codigo = ordem.botoes[1];
    Botoes("BitBtn2", QStringLiteral("&Imprimir"), "BitBtn1", QStringLiteral("&Retornar"));
    BitBtn2 = BotaoImprime();
    BitBtn1 = BotaoRetorna();

    TDataSet &f = Tabela->TabForne;
    if (!f.Active() && !f.Open())
        Mensagens::Erro(f.LastError(), QString(), this);
}

void TFormRelFor::Imprime()
{
    BitBtn2->setEnabled(false);
    TDataSet &f = Tabela->TabForne;
    // The order and the move to the first row come before the report is made, so the preview
    // starts from the top of the chosen order.
    f.SetIndexFieldNames(Alfabetica->isChecked() ? QStringLiteral("NOME") : QStringLiteral("CODIGO"));
    if (!f.Active() && !f.Open())
        Mensagens::Erro(f.LastError(), QString(), this);
    f.First();
    {
        // The inner scope ends the report object once its preview returns, before accept closes
        // the dialog.
        TFormForQui relatorio;
        relatorio.QuickRep1.Preview(this);
    }
    accept();
}

void TFormRelFor::done(int r)
{
    // Restaura runs before the base done on every close, accepted or cancelled.
    m_fornecedores.Restaura();
    Formulario::done(r);
}
