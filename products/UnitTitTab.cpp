/*
 * Edits the three price table titles. The constructor fills the three line edits from what is
 * stored, and a stored title that is blank gives way to the one TitulosTabela returns. The confirm
 * button writes all three back, and the dialog closes only when the write reports no error.
 */
#include "products/UnitTitTab.h"

#include "core/Login.h"
#include "platform/Mensagens.h"
#include "products/Produtos.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormTitTab::TFormTitTab(QWidget *parent) : Formulario(parent)
{
    setObjectName(QStringLiteral("FormTitTab"));
    setWindowTitle(QStringLiteral(":: Titulos da tabela de vendas ::"));
    Edit1 = new QLineEdit(this);
    Edit2 = new QLineEdit(this);
    Edit3 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit3->setObjectName(QStringLiteral("Edit3"));
    BitBtn1 = new QPushButton(QStringLiteral("Confirme Alteração"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Titulo da 1 tabela"), Edit1);
    form->addRow(QStringLiteral("Titulo da 2 tabela"), Edit2);
    form->addRow(QStringLiteral("Titulo da 3 tabela"), Edit3);
    auto *v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addWidget(BitBtn1);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormTitTab::BitBtn1Click);

    // Both lists are indexed 0 to 2 below, so each must hold at least three entries; a stored
    // title made only of spaces counts as blank.
    const QStringList gravados = TitulosTabelaGravados(Logon->Conecta);
    const QStringList titulos = TitulosTabela(Logon->Conecta);
    QLineEdit *campos[] = {Edit1, Edit2, Edit3};
    for (int i = 0; i < 3; ++i)
        campos[i]->setText(gravados[i].trimmed().isEmpty() ? titulos[i] : gravados[i]);
}

void TFormTitTab::BitBtn1Click()
{
    // An empty string means the write succeeded; otherwise the text is shown and the dialog stays
    // open for another try.
    const QString erro = GravaTitulosTabela(Logon->Conecta, {Edit1->text(), Edit2->text(), Edit3->text()});
    if (!erro.isEmpty()) {
        Mensagens::Erro(erro, QString(), this);
        return;
    }
    accept();
}
