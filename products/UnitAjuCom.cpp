/*
 * A read-only help dialog on composições. It holds a scrolling text box with fixed lines joined by
 * newlines, and a "Retornar" button that accepts the dialog.
 */
#include "products/UnitAjuCom.h"

#include "platform/Campos.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

TFormAjuCom::TFormAjuCom(QWidget *parent) : Formulario(parent)
{
    setObjectName(QStringLiteral("FormAjuCom"));
    setWindowTitle(QStringLiteral(".: Ajuda - Como utilizar a composição :."));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    // The vertical bar always shows, even when the text fits.
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The lines become one plain text joined with '\n'. The empty QString gives a blank line, and
    // the row of '=' underlines the title.
    Memo1->setPlainText(QStringList{
        QStringLiteral("A FORMA DE UTILIZAÇÃO DA COMPOSIÇÃO E SIMPLES."),
        QString(47, QLatin1Char('=')),
        QStringLiteral("O Codigo da Composição:"),
        QStringLiteral("  - Voce pode usar numeros ou palavras para gerar o codigo"),
        QStringLiteral("  ex: CADEIRA01"),
        QString(),
        QStringLiteral("Para cadastrar os produtos que fazem parte da composição."),
        QStringLiteral("- Click Novo Prod, informe o codigo do produto e a quantidade que será "),
        QStringLiteral("utilizada desse produto."),
        QStringLiteral(" as quantidades aqui informadas, serão baixadas no estoque na medida em "),
        QStringLiteral("que as composições serem sendo utilizada")}.join(QLatin1Char('\n')));
    BitBtn1 = Campos::Botao(this, "BitBtn1", QStringLiteral("Retornar"));
    auto *v = new QVBoxLayout(this);
    v->addWidget(Memo1);
    v->addWidget(BitBtn1);
    // Retornar ends the dialog through accept, so exec() returns Accepted.
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
}
