/*
 * Gathers what a ledger correction needs before TFormAltLan2 is opened: a product, a period and a
 * master user. The product code is checked against PRODUTOS when the code field is left, or picked
 * through the TFormLcPro search. The master name and password are checked against the QUINTOR
 * dataset. Enter walks the fields in order and ends on Confirma. Confirma checks the master first,
 * then both dates, and only then opens TFormAltLan2 with the normalized code and the two dates in
 * a map.
 */
#include "products/UnitAltLan.h"

#include "core/DialogoRelatorio.h"
#include "core/Formularios.h"
#include "core/Conexao.h"
#include "core/Leitura.h"
#include "core/Login.h"
#include "core/Sessao.h"
#include "platform/Campos.h"
#include "platform/Convencoes.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"
#include "products/CorrecaoLancamento.h"
#include "products/Produtos.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormAltLan::TFormAltLan(QWidget *parent) : Formulario(parent)
{
    setObjectName(QStringLiteral("FormAltLan"));
    setWindowTitle(QStringLiteral("Altera Lançamento"));
    Edit1 = Campos::Campo(this, "Edit1", 14);
    Campos::Maiusculas(Edit1);
    Edit2 = Campos::Campo(this, "Edit2");
    Edit2->setReadOnly(true);
    Edit2->setFocusPolicy(Qt::NoFocus);
    MaskEdit1 = Campos::Campo(this, "MaskEdit1");
    MaskEdit2 = Campos::Campo(this, "MaskEdit2");
    for (QLineEdit *e : {MaskEdit1, MaskEdit2})
        Campos::Data(e);
    Edit3 = Campos::Campo(this, "Edit3", 15);
    Edit4 = Campos::Campo(this, "Edit4");
    Edit4->setEchoMode(QLineEdit::Password);
    for (QLineEdit *e : {Edit3, Edit4})
        Campos::Maiusculas(e);
    BitBtn1 = Campos::Botao(this, "BitBtn1", QStringLiteral("&Localizar"));
    BitBtn2 = Campos::Botao(this, "BitBtn2", QStringLiteral("&Confirma"));
    BitBtn3 = Campos::Botao(this, "BitBtn3", QStringLiteral("&Sair"));

    auto *g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Codigo Produto"), this), 0, 0);
    g->addWidget(Edit1, 0, 1);
    g->addWidget(BitBtn1, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Nome"), this), 1, 0);
    g->addWidget(Edit2, 1, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Periodo"), this), 2, 0);
    g->addWidget(MaskEdit1, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("a"), this), 2, 2);
    g->addWidget(MaskEdit2, 2, 3);
    g->addWidget(new QLabel(QStringLiteral("Essa operação, necessita de "), this), 3, 0, 1, 2);
    g->addWidget(Campos::Negrito(this, QStringLiteral("senha MASTER")), 3, 2, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Nome"), this), 4, 0);
    g->addWidget(Edit3, 4, 1);
    g->addWidget(new QLabel(QStringLiteral("Senha"), this), 5, 0);
    g->addWidget(Edit4, 5, 1);
    auto *b = new QHBoxLayout;
    b->addWidget(BitBtn2);
    b->addWidget(BitBtn3);
    auto *v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addLayout(b);

    Convencoes::EnterAvanca(Edit1, MaskEdit1);
    Convencoes::EnterAvanca(MaskEdit1, MaskEdit2);
    Convencoes::EnterAvanca(MaskEdit2, Edit3);
    Convencoes::EnterAvanca(Edit3, Edit4);
    Convencoes::EnterAvanca(Edit4, BitBtn2);
    // Entering the code field again clears the master name and password, so they must be typed
    // again after the product changes.
    Campos::AoEntrar(Edit1, [this]() {
        Edit3->clear();
        Edit4->clear();
    });
    Convencoes::AoSair(Edit1, [this]() { Edit1Exit(); });
    connect(BitBtn1, &QPushButton::clicked, this, &TFormAltLan::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormAltLan::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::accept);

    // The dataset is only set up here; BitBtn2Click opens it on the first confirm and the
    // destructor closes it.
    m_usuarios.SetConnection(Logon->Conecta);
    m_usuarios.SetTableName(QStringLiteral("QUINTOR"));
}

TFormAltLan::~TFormAltLan()
{
    m_usuarios.Close();
}

void TFormAltLan::Edit1Exit()
{
    // The normalized code is written back so the field shows what is looked up; an empty code
    // leaves the name field as it was and queries nothing.
    const QString codigo = NormalizaCodigo(Edit1->text());
    Edit1->setText(codigo);
    if (codigo.isEmpty())
        return;
    Leitura q(Logon->Conecta, QStringLiteral("SELECT FIRST 1 NOME FROM PRODUTOS WHERE CODIGO = ?"));
    q.addBindValue(codigo);
    if (!q.exec()) {
        // A read that failed is told as such, not as a product that is not there.
        Mensagens::Erro(RecusaDoBanco(q.erro(), QStringLiteral("o produto não foi lido")), QString(), this);
        Edit1->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (q.next()) {
        Edit2->setText(q.value(0).toString());
        return;
    }
    // A code not found clears the name, warns and sends focus back to the code field.
    Edit2->clear();
    Mensagens::Aviso(QStringLiteral("        Produto Nao Localizado          "), QString(), this);
    Edit1->setFocus(Qt::OtherFocusReason);
}

void TFormAltLan::BitBtn1Click()
{
    // CodRetorno is cleared first so that a search closed without a choice is not mistaken for a
    // code left from an earlier search.
    Sessao.CodRetorno.clear();
    Formularios::Executa(QStringLiteral("TFormLcPro"), this);
    if (!Sessao.CodRetorno.isEmpty()) {
        Leitura q(Logon->Conecta, QStringLiteral("SELECT FIRST 1 CODIGO, NOME FROM PRODUTOS WHERE CODIGO = ?"));
        q.addBindValue(Sessao.CodRetorno);
        if (!q.exec())
            Mensagens::Erro(RecusaDoBanco(q.erro(), QStringLiteral("o produto não foi lido")), QString(), this);
        else if (q.next()) {
            Edit1->setText(q.value(0).toString());
            Edit2->setText(q.value(1).toString());
        }
    }
    // Focus moves on to the period whether or not a product was chosen or read.
    MaskEdit1->setFocus(Qt::OtherFocusReason);
}

void TFormAltLan::BitBtn2Click()
{
    QString erro;
    // A dataset that cannot be opened fills erro, which then gets the same "não Autorizado"
    // message as a failed name or password.
    if (!m_usuarios.Active() && !m_usuarios.Open())
        erro = m_usuarios.LastError();
    if (!erro.isEmpty() || !MasterConfere(m_usuarios, Edit3->text(), Edit4->text(), &erro)) {
        Mensagens::Aviso(QStringLiteral(" Usuario não Autorizado...."), QString(), this);
        return;
    }
    const QDate inicio = Campos::LeData(MaskEdit1);
    const QDate fim = Campos::LeData(MaskEdit2);
    // The start date is checked before the end date, so its error is shown first; either invalid
    // date stops before the next form opens.
    for (const auto &[data, campo] : {std::pair{inicio, MaskEdit1}, std::pair{fim, MaskEdit2}})
        if (!data.isValid()) {
            Mensagens::Erro(MensagemDataInvalida(campo), QString(), this);
            return;
        }
    // The code is normalized again from the field, so the map carries the same form of code that
    // Edit1Exit looks up.
    Formularios::Executa(QStringLiteral("TFormAltLan2"), this,
                         QVariantMap{{QStringLiteral("codigo"), NormalizaCodigo(Edit1->text())},
                                     {QStringLiteral("inicio"), inicio},
                                     {QStringLiteral("fim"), fim}});
}
