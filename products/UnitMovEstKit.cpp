/*
 * Takes a number of kits out of stock in one step. The code typed is read when its field is left,
 * and the kit's name is shown from that read. Confirme hands code, date, history and quantity to
 * BaixaEstoqueKit, which does the write-off. On the first show the company markup is read and
 * stored as 0 when it holds no value. m_kitDoNome ties the name shown to the code it belongs to,
 * so a failed read can keep it.
 */
#include "products/UnitMovEstKit.h"

#include "core/Login.h"
#include "platform/Campos.h"
#include "platform/Convencoes.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"
#include "products/Kits.h"
#include "products/Precos.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QVBoxLayout>

TFormMovEstKit::TFormMovEstKit(QWidget *parent) : Formulario(parent)
{
    setObjectName(QStringLiteral("FormMovEstKit"));
    setWindowTitle(QStringLiteral("Movimenta Estoque"));
    Edit1 = Campos::Campo(this, "Edit1", 10);
    Edit1->setToolTip(QStringLiteral("Codigo do Produto"));
    Label2 = new QLabel(QStringLiteral("Nome do Produto"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    MaskEdit1 = Campos::Campo(this, "MaskEdit1");
    Campos::Data(MaskEdit1);
    MaskEdit1->setToolTip(QStringLiteral("Data da movimentação"));
    Edit2 = Campos::Campo(this, "Edit2");
    Edit2->setToolTip(QStringLiteral("Historico da movimentação"));
    Edit3 = Campos::Campo(this, "Edit3");
    Edit3->setToolTip(QStringLiteral("Informar a quantidade movimentada,  (separar somente a fração)"));
    Convencoes::VirgulaDecimal(Edit3);
    for (QLineEdit *e : {Edit1, Edit2})
        Campos::Maiusculas(e);
    BitBtn1 = Campos::Botao(this, "BitBtn1", QStringLiteral("&Confirme"));
    BitBtn1->setToolTip(QStringLiteral("Confirmar a movimentação"));
    BitBtn2 = Campos::Botao(this, "BitBtn2", QStringLiteral("&Retornar"));
    BitBtn2->setToolTip(QStringLiteral("Retornar ao menu principal"));

    auto *g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Cod do Kit"), this), 0, 0);
    g->addWidget(Edit1, 0, 1);
    g->addWidget(Label2, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Data"), this), 1, 0);
    g->addWidget(MaskEdit1, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Historico"), this), 2, 0);
    g->addWidget(Edit2, 2, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Quantidade"), this), 3, 0);
    g->addWidget(Edit3, 3, 1);
    auto *b = new QHBoxLayout;
    b->addWidget(BitBtn1);
    b->addWidget(BitBtn2);
    auto *v = new QVBoxLayout(this);
    v->addWidget(Campos::Negrito(this, QStringLiteral("Movimenta Estoque")));
    v->addLayout(g);
    v->addLayout(b);

    // Enter walks code, date, history and quantity to Confirme. Retornar only accepts the dialog
    // and writes nothing.
    Convencoes::EnterAvanca(Edit1, MaskEdit1);
    Convencoes::EnterAvanca(MaskEdit1, Edit2);
    Convencoes::EnterAvanca(Edit2, Edit3);
    Convencoes::EnterAvanca(Edit3, BitBtn1);
    Convencoes::AoSair(Edit1, [this]() { Edit1Exit(); });
    connect(BitBtn1, &QPushButton::clicked, this, &TFormMovEstKit::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::accept);
}

void TFormMovEstKit::showEvent(QShowEvent *e)
{
    Formulario::showEvent(e);
    // The guard makes the markup check and the focus on the code run on the first show only, not
    // each time the dialog is shown again after being hidden.
    if (m_mostrou)
        return;
    m_mostrou = true;
    // A company markup that is not a number is set to 0, as the stock movement does.
    QString erro;
    // A read that failed leaves erro set and is only reported. Only a missing value with no error
    // is overwritten with 0.
    const auto markup = LeMarkup(Logon->Conecta, &erro);
    if (!markup && erro.isEmpty())
        erro = GravaMarkup(Logon->Conecta, 0);
    if (!erro.isEmpty())
        Mensagens::Erro(erro, QString(), this);
    Edit1->setFocus(Qt::OtherFocusReason);
}

void TFormMovEstKit::Edit1Exit()
{
    // The code is trimmed back into its field, so " K1 " is read and shown as "K1". An empty code
    // is not read at all and counts as no kit.
    const QString codigo = Edit1->text().trimmed();
    Edit1->setText(codigo);
    QString erro;
    const auto kit = codigo.isEmpty() ? std::nullopt : LeKit(Logon->Conecta, codigo, &erro);
    if (!erro.isEmpty()) {
        // Not read: told as what it is, and nothing typed is emptied, so that the same
        // code is read once the server is back; the name stays while it is this code's.
        if (codigo != m_kitDoNome)
            Label2->clear();
        Mensagens::Erro(erro, QString(), this);
        Edit1->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Once the read succeeded, found or not, date, history and quantity are emptied, so nothing
    // typed for another kit is confirmed with this one.
    for (QLineEdit *e : {MaskEdit1, Edit2, Edit3})
        e->clear();
    // The name shown is always the name of the code in the field: no kit, no name.
    Label2->setText(kit ? kit->nome : QString());
    m_kitDoNome = kit ? codigo : QString();
    // An empty code sends the focus to Retornar, the way out when no kit is wanted.
    if (codigo.isEmpty()) {
        BitBtn2->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (kit)
        return;
    Mensagens::Aviso(QStringLiteral("        Kit Nao Localizado          "), QString(), this);
    Edit1->setFocus(Qt::OtherFocusReason);
}

void TFormMovEstKit::BitBtn1Click()
{
    BaixaKit b;
    b.kit = Edit1->text().trimmed();
    b.data = Campos::LeData(MaskEdit1);
    b.historico = Edit2->text();
    // Date must be valid, and the quantity must parse and differ from 0. So "0" and "abc" both
    // stop here with the same warning.
    if (!b.data.isValid() || !LeValor(Edit3->text(), b.quantidade) || b.quantidade == 0) {
        Mensagens::Aviso(QStringLiteral(" Data e ou quantidade obrigatorias.. "), QString(), this);
        return;
    }
    // On failure everything typed stays, so the same write-off can be confirmed again.
    const QString erro = BaixaEstoqueKit(Logon->Conecta, b);
    if (!erro.isEmpty()) {
        Mensagens::Erro(erro, QString(), this);
        return;
    }
    // History is kept for the next write-off, while code, quantity, date and name are emptied.
    for (QLineEdit *e : {Edit1, Edit3, MaskEdit1})
        e->clear();
    Label2->clear();
    Edit1->setFocus(Qt::OtherFocusReason);
}

void TFormMovEstKit::done(int r)
{
    Formulario::done(r);
    // Without a login there is no connection to renew.
    if (!Logon)
        return;
    Logon->Conecta.close();
    // A failed re-open is reported with the driver's text. The dialog is already closed by then.
    if (!Logon->Conecta.open())
        Mensagens::Erro(Logon->Conecta.lastError().text());
}
