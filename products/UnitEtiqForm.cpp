#include "products/UnitEtiqForm.h"

#include "core/Conexao.h"
#include "core/Login.h"
#include "platform/Campos.h"
#include "platform/Convencoes.h"
#include "platform/FonteDados.h"
#include "platform/Mensagens.h"
#include "products/Etiquetas.h"
#include "products/UnitEtiqBar3.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Collects up to fifteen product codes and, on "Imprimir", turns them into a label page. The click
// reads all fifteen fields and asks MontaPagina for the rows, then asks EmpresaDaTabela for the
// company name. Any database error stops with a message and leaves the dialog open. Otherwise the
// rows go into a table, TFormEtiqBar3 previews them, and the dialog closes.
TFormEtiqForm::TFormEtiqForm(QWidget *parent) : Formulario(parent)
{
    setObjectName(QStringLiteral("FormEtiqForm"));
    setWindowTitle(QStringLiteral(".: Imprmir Pagina :."));
    auto *form = new QFormLayout;
    // Fields Edit1..Edit15 are 14 wide and upper-cased, labelled with zero-padded numbers, "Linha
    // 01" to "Linha 15".
    for (int i = 0; i < 15; ++i) {
        Edit[i] = Campos::Campo(this, QStringLiteral("Edit%1").arg(i + 1).toLatin1().constData(), 14);
        Campos::Maiusculas(Edit[i]);
        form->addRow(QStringLiteral("Linha %1").arg(i + 1, 2, 10, QLatin1Char('0')), Edit[i]);
    }
    BitBtn1 = Campos::Botao(this, "BitBtn1", QStringLiteral("Imprimir"));
    // Enter moves from each field to the next, and from the last field to the button.
    for (int i = 0; i < 14; ++i)
        Convencoes::EnterAvanca(Edit[i], Edit[i + 1]);
    Convencoes::EnterAvanca(Edit[14], BitBtn1);
    auto *v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addWidget(BitBtn1);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormEtiqForm::BitBtn1Click);
}

void TFormEtiqForm::BitBtn1Click()
{
    QStringList linhas;
    // Every field's text is passed, empty ones included.
    for (QLineEdit *e : Edit)
        linhas << e->text();
    QString erro;
    const QList<LinhaEtiquetas> pagina = MontaPagina(Logon->Conecta, linhas, &erro);
    // The company is read only when the page was built without error, so erro never holds more
    // than one failure.
    const QString empresa = erro.isEmpty() ? EmpresaDaTabela(Logon->Conecta, &erro) : QString();
    if (!erro.isEmpty()) {
        Mensagens::Erro(RecusaDoBanco(erro, QStringLiteral("as etiquetas não foram montadas")), QString(), this);
        return;   // the codes typed stay for another try
    }
    FonteLinhas tabela;
    CarregaEtiquetas(tabela, pagina);
    {
        // The sheet exists only for the preview and is destroyed before accept closes the dialog.
        TFormEtiqBar3 folha(tabela, empresa);
        folha.QuickRep1.Preview(this);
    }
    accept();
}
