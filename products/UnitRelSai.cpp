/*
 * A dialog for the exits report that takes a document number, an optional product code and a
 * period. Imprime checks them, reads the matching ledger exits through LeSaidas and previews
 * TFormSaiQui with the period as text. Enter moves from the document field to the code and then to
 * the start of the period.
 */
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
    : DialogoEstoque(QStringLiteral("Relatorio de Saida"), QStringLiteral("Movimento de Saida"), parent)
{
    setObjectName(QStringLiteral("TFormRelSai"));
    Edit1 = Campos::Campo(this, "Edit1");
    Edit2 = Campos::Campo(this, "Edit2", 14);
    LinhaComNota(QStringLiteral("Nota Fiscal N"), Edit1, QStringLiteral("(p/todas nf, não informar)"));
    LinhaComNota(QStringLiteral("Cod Produto"), Edit2, QStringLiteral("(p/todos Cod, não informar)"));
    Periodo1 = Periodo(QStringLiteral("Periodo "));
    BotoesImprimeRetorna(BitBtn2, BitBtn3);
    Campos::AoEnter(Edit1, [this] { Edit2->setFocus(Qt::TabFocusReason); });
    Campos::AoEnter(Edit2, [this] { Periodo1.inicio->setFocus(Qt::TabFocusReason); });
    ReabreAoEntrar(Periodo1);
}

void TFormRelSai::Imprime()
{
    // Without a logged-in session nothing is read or shown.
    if (!Logon)
        return;
    int nota = 0;
    // On false nothing is read and the dialog stays open; on success nota holds the document
    // number.
    if (!PreparaMovimento(Periodo1, Edit1, nota))
        return;
    // The trimmed code is written back, so the field shows exactly the code LeSaidas compares; an
    // empty code matches every code.
    Edit2->setText(Edit2->text().trimmed());
    FonteLinhas linhas;
    QString erro;
    if (!LeSaidas(Logon->Conecta, Campos::LeData(Periodo1.inicio), Campos::LeData(Periodo1.fim), nota, Edit2->text(),
                  linhas, &erro)) {
        Mensagens::Erro(erro, QString(), this);
        return;
    }
    // The header's period is the two fields' texts as typed, joined by " a ".
    TFormSaiQui relatorio(linhas, Periodo1.inicio->text() + QStringLiteral(" a ") + Periodo1.fim->text());
    relatorio.Preview(this);
    accept();
}
