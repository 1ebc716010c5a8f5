/*
 * Asks for a document number and a period and previews the entries listing. Imprime checks the
 * inputs through PreparaMovimento, reads the rows with LeEntradas and hands them to TFormEntQui
 * with the period as typed.
 */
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
    : DialogoEstoque(QStringLiteral("Listagem de Entrada no estoque"), QStringLiteral("Movimento "), parent)
{
    setObjectName(QStringLiteral("TFormEntrada"));
    Edit1 = Campos::Campo(this, "Edit1");
    LinhaComNota(QStringLiteral("Nota Fiscal N"), Edit1, QStringLiteral("(p/todas nf, não informar)"));
    Periodo1 = Periodo(QStringLiteral("Periodo de "));
    BotoesImprimeRetorna(BitBtn2, BitBtn3);
    // Enter in the document field moves to the period's start date.
    Campos::AoEnter(Edit1, [this] { Periodo1.inicio->setFocus(Qt::TabFocusReason); });
    ReabreAoEntrar(Periodo1);
}

void TFormEntrada::Imprime()
{
    if (!Logon)
        return;
    int nota = 0;
    // PreparaMovimento judges the inputs and sets nota; when it returns false nothing is read.
    if (!PreparaMovimento(Periodo1, Edit1, nota))
        return;
    FonteLinhas linhas;
    QString erro;
    if (!LeEntradas(Logon->Conecta, Campos::LeData(Periodo1.inicio), Campos::LeData(Periodo1.fim), nota, linhas,
                    &erro)) {
        Mensagens::Erro(erro, QString(), this);
        return;
    }
    // The period title uses the dates' text as typed, not the parsed dates.
    TFormEntQui relatorio(linhas, Periodo1.inicio->text() + QStringLiteral(" a ") + Periodo1.fim->text());
    relatorio.Preview(this);
    accept();
}
