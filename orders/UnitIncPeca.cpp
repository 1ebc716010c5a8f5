/*
 * Adds one part, a product with quantity and price, to the current order. When the user leaves the
 * code box, the code is normalised and the product's name and price are looked up to fill the
 * label and the price box. The search button runs the product search, reads the chosen code back
 * through Sessao.CodRetorno and repeats that lookup. grava hands the code, quantity and price from
 * DialogoLinhaOrdem to GravaPecaOrdem for order m_ordem.
 */
#include "orders/UnitIncPeca.h"

#include "core/Formularios.h"
#include "core/Login.h"
#include "core/Sessao.h"
#include "orders/OrdensServico.h"
#include "platform/Campos.h"
#include "platform/Convencoes.h"
#include "platform/Formato.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

static const QString kNomeProduto = QStringLiteral("Nome do produto");

TFormIncPeca::TFormIncPeca(QWidget *parent) : DialogoLinhaOrdem(parent)
{
    setObjectName(QStringLiteral("FormIncPeca"));
    setWindowTitle(QStringLiteral("..: Informar peços usadas no serviço :.."));
    Edit1 = Campos::Campo(this, "Edit1", 14);
    Campos::Maiusculas(Edit1);
    SpeedButton2 = Campos::Busca(this, "SpeedButton2", QStringLiteral("..."));
    Label7 = new QLabel(kNomeProduto, this);
    Label7->setObjectName(QStringLiteral("Label7"));
    criaQuantidadeEValor();

    QGridLayout *g = montaQuadro(QStringLiteral("|  Informe as peças utilizadas |"));
    g->addWidget(new QLabel(QStringLiteral("Produto"), this), 0, 0);
    g->addWidget(Edit1, 0, 1);
    g->addWidget(SpeedButton2, 0, 2);
    g->addWidget(Label7, 1, 1, 1, 2);
    montaQuantidadeEValor(g, 2);

    Convencoes::EnterAvanca(Edit1, Edit2);
    Convencoes::AoSair(Edit1, [this] { Edit1Exit(); });
    connect(SpeedButton2, &QPushButton::clicked, this, &TFormIncPeca::SpeedButton2Click);
    Edit1->setFocus(Qt::OtherFocusReason);
}

void TFormIncPeca::Edit1Exit()
{
    // The code is normalised first, so the lookup and the later save use the same form.
    Edit1->setText(CodigoPecaOrdem(Edit1->text()));
    // The price is reset before the lookup, so an unknown product leaves 0,00 and the default
    // label.
    Edit3->setText(QStringLiteral("0,00"));
    QString nome;
    double preco = 0;
    if (LeProdutoPeca(Logon->Conecta, Edit1->text(), nome, preco)) {
        Label7->setText(nome);
        Edit3->setText(TextoNumero(preco));
    } else {
        Label7->setText(kNomeProduto);
    }
}

void TFormIncPeca::SpeedButton2Click()
{
    // Cleared first, so a search closed without a choice leaves it empty and nothing changes.
    Sessao.CodRetorno.clear();
    Formularios::Executa(QStringLiteral("TFormLcPro"), this);
    const QString codigo = Sessao.CodRetorno.trimmed();
    if (!codigo.isEmpty()) {
        Edit1->setText(codigo);
        // Setting the text does not trigger the exit handler, so the lookup is run here.
        Edit1Exit();
    }
    Edit1->setFocus(Qt::OtherFocusReason);
}

QString TFormIncPeca::grava()
{
    return GravaPecaOrdem(Logon->Conecta, m_ordem, Edit1->text(), quantidade(), valor());
}
