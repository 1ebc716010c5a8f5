#include "orders/UnitIncPeca.h"

#include "core/Formularios.h"
#include "core/Login.h"
#include "core/Sessao.h"
#include "orders/OrdensServico.h"
#include "platform/Campos.h"
#include "platform/Convencoes.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"
#include "products/PainelLogo.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

static const QString kNomeProduto = QStringLiteral("Nome do produto");

TFormIncPeca::TFormIncPeca(QWidget *parent) : Formulario(parent)
{
    setObjectName(QStringLiteral("FormIncPeca"));
    setWindowTitle(QStringLiteral("..: Informar peços usadas no serviço :.."));
    Edit1 = Campos::Campo(this, "Edit1", 14);
    Campos::Maiusculas(Edit1);
    SpeedButton2 = Campos::Busca(this, "SpeedButton2", QStringLiteral("..."));
    Label7 = new QLabel(kNomeProduto, this);
    Label7->setObjectName(QStringLiteral("Label7"));
    Edit2 = Campos::Campo(this, "Edit2", 12);
    Edit2->setText(QStringLiteral("0"));
    Edit3 = Campos::Campo(this, "Edit3", 12);
    Edit3->setText(QStringLiteral("0,00"));
    BitBtn1 = Campos::Botao(this, "BitBtn1", QStringLiteral("Confimar"));
    BitBtn2 = Campos::Botao(this, "BitBtn2", QStringLiteral("Retornar"));

    auto *quadro = new QGroupBox(QStringLiteral("|  Informe as peças utilizadas |"), this);
    auto *g = new QGridLayout(quadro);
    g->addWidget(new QLabel(QStringLiteral("Produto"), this), 0, 0);
    g->addWidget(Edit1, 0, 1);
    g->addWidget(SpeedButton2, 0, 2);
    g->addWidget(Label7, 1, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Quantidade"), this), 2, 0);
    g->addWidget(Edit2, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Valor"), this), 3, 0);
    g->addWidget(Edit3, 3, 1);
    auto *l = new QVBoxLayout(this);
    l->addWidget(PainelLogo(this));
    l->addWidget(quadro);
    auto *b = new QHBoxLayout;
    b->addWidget(BitBtn1);
    b->addWidget(BitBtn2);
    l->addLayout(b);

    Convencoes::EnterAvanca(Edit1, Edit2);
    Convencoes::EnterAvanca(Edit2, Edit3);
    Convencoes::EnterAvanca(Edit3, BitBtn1);
    Campos::Numerico(Edit2);
    Campos::Numerico(Edit3);
    Convencoes::AoSair(Edit1, [this] { Edit1Exit(); });
    connect(BitBtn1, &QPushButton::clicked, this, &TFormIncPeca::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(SpeedButton2, &QPushButton::clicked, this, &TFormIncPeca::SpeedButton2Click);
    Edit1->setFocus(Qt::OtherFocusReason);
}

void TFormIncPeca::Recebe(const QVariantMap &valores)
{
    m_ordem = valores.value(QStringLiteral("ordem")).toInt();
}

void TFormIncPeca::Edit1Exit()
{
    Edit1->setText(CodigoPecaOrdem(Edit1->text()));
    Edit3->setText(QStringLiteral("0,00"));
    QString nome;
    double valor = 0;
    if (LeProdutoPeca(Logon->Conecta, Edit1->text(), nome, valor)) {
        Label7->setText(nome);
        Edit3->setText(TextoNumero(valor));
    } else {
        Label7->setText(kNomeProduto);
    }
}

void TFormIncPeca::SpeedButton2Click()
{
    Sessao.CodRetorno.clear();
    Formularios::Executa(QStringLiteral("TFormLcPro"), this);
    const QString codigo = Sessao.CodRetorno.trimmed();
    if (!codigo.isEmpty()) {
        Edit1->setText(codigo);
        Edit1Exit();
    }
    Edit1->setFocus(Qt::OtherFocusReason);
}

void TFormIncPeca::BitBtn1Click()
{
    const QString erro = GravaPecaOrdem(Logon->Conecta, m_ordem, Edit1->text(), LeValorOu(Edit2->text().trimmed(), 0),
                                        LeValorOu(Edit3->text().trimmed(), 0));
    if (!erro.isEmpty()) {
        Mensagens::Erro(erro, QString(), this);
        return;
    }
    accept();
}
