/*
 * Records a new product's initial stock. The product code is taken from Sessao.CodRetorno when the
 * dialog is built. done writes the typed quantity through RegistraEstoqueInicial once, dated
 * today, before handing the close to the base class. Every way the dialog closes passes through
 * done, so the row is written however it ends.
 */
#include "products/UnitEstIni.h"

#include "platform/Campos.h"
#include "platform/Convencoes.h"
#include "core/Conexao.h"
#include "core/Login.h"
#include "core/Sessao.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"
#include "platform/Relogio.h"
#include "products/Estoque.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormEstIni::TFormEstIni(QWidget *parent) : Formulario(parent)
{
    setObjectName(QStringLiteral("FormEstIni"));
    setWindowTitle(QStringLiteral("Estoque Inicial"));
    Label1 = new QLabel(Sessao.CodRetorno, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    // Starts at 0, so confirming without typing records zero stock.
    Edit2 = new QLineEdit(QStringLiteral("0"), this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    BitBtn3 = new QPushButton(QStringLiteral("&Confirme"), this);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    Convencoes::VirgulaDecimal(Edit2);
    Convencoes::EnterAvanca(Edit2, BitBtn3);
    auto *form = new QFormLayout;
    form->addRow(new QLabel(QStringLiteral("Informe o Estoque Inicial"), this));
    form->addRow(Label1);
    form->addRow(QStringLiteral("Estoque"), Edit2);
    auto *v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addWidget(BitBtn3);
    connect(BitBtn3, &QPushButton::clicked, this, &TFormEstIni::BitBtn3Click);
}

void TFormEstIni::BitBtn3Click()
{
    accept();
}

void TFormEstIni::done(int r)
{
    // m_gravado keeps a second pass through done from writing another row.
    if (!m_gravado) {
        m_gravado = true;
        double quant = 0;
        // An unreadable entry resets the field to 0, and the write still goes on.
        if (!LeValor(Edit2->text(), quant))
            Edit2->setText(QStringLiteral("0"));
        const QString erro = RegistraEstoqueInicial(Logon->Conecta, Label1->text(), quant, Relogio::Hoje());
        // The database's refusal is told as what it is, not as the operator's typing.
        if (!erro.isEmpty())
            Mensagens::Erro(RecusaDoBanco(erro, QStringLiteral("o estoque inicial não foi gravado")), QString(), this);
    }
    Formulario::done(r);
}
