#include "products/UnitEtiqsimples.h"

#include "core/Login.h"
#include "platform/Campos.h"
#include "platform/Convencoes.h"
#include "platform/FonteDados.h"
#include "platform/Mensagens.h"
#include "products/Etiquetas.h"
#include "products/Produtos.h"
#include "products/UnitAjuEti2.h"
#include "products/UnitEtiqSimpQui.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TFormEtiqsimples::TFormEtiqsimples(QWidget *parent) : Formulario(parent)
{
    setObjectName(QStringLiteral("FormEtiqsimples"));
    setWindowTitle(QStringLiteral(".: Etiquetas Simples"));
    Edit1 = Campos::Campo(this, "Edit1", 14);
    Edit2 = Campos::Campo(this, "Edit2", 14);
    RadioGroup2 = new QGroupBox(QStringLiteral("| Tipo de Papel |"), this);
    Papel = Campos::Opcoes(RadioGroup2, {QStringLiteral("Folha Carta"), QStringLiteral("Folha A4")});
    Papel->button(0)->setChecked(true);
    Label3 = new QLabel(QStringLiteral("Pimaco A4251 tamanho 21,2 X 38,2"), this);
    BitBtn2 = Campos::Botao(this, "BitBtn2", QStringLiteral("Confirmar"));
    BitBtn3 = Campos::Botao(this, "BitBtn3", QStringLiteral("Ajustar Etiqueta na folha"));
    BitBtn1 = Campos::Botao(this, "BitBtn1", QStringLiteral("Retornar"));
    auto *faixa = new QHBoxLayout;
    faixa->addWidget(new QLabel(QStringLiteral("Codigo"), this));
    faixa->addWidget(Edit1);
    faixa->addWidget(new QLabel(QStringLiteral("a"), this));
    faixa->addWidget(Edit2);
    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {BitBtn2, BitBtn3, BitBtn1})
        botoes->addWidget(b);
    auto *v = new QVBoxLayout(this);
    v->addLayout(faixa);
    v->addWidget(RadioGroup2);
    v->addWidget(Label3);
    v->addLayout(botoes);

    Convencoes::EnterAvanca(Edit1, Edit2);
    Convencoes::EnterAvanca(Edit2, BitBtn2);
    for (QLineEdit *e : {Edit1, Edit2})
        Convencoes::AoSair(e, [e] { e->setText(NormalizaCodigo(e->text())); });
    connect(BitBtn2, &QPushButton::clicked, this, &TFormEtiqsimples::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFormEtiqsimples::BitBtn3Click);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);

    const auto faixaCodigos = FaixaDeCodigos(Logon->Conecta);
    Edit1->setText(faixaCodigos.first);
    Edit2->setText(faixaCodigos.second);
}

void TFormEtiqsimples::BitBtn2Click()
{
    QString erro;
    const QList<ProdutoEtiqueta> produtos =
        ProdutosDaFaixa(Logon->Conecta, NormalizaCodigo(Edit1->text()), NormalizaCodigo(Edit2->text()), &erro);
    if (!erro.isEmpty()) {
        Mensagens::Erro(erro, QString(), this);
        return;
    }
    FonteLinhas tabela;
    CarregaEtiquetas(tabela, MontaSimples(produtos));
    {
        TFormEtiqSimpQui folha(tabela);
        folha.QuickRep1.definePapel(Papel->checkedId() == 1 ? Relatorio::A4 : Relatorio::Carta);
        folha.QuickRep1.Preview(this);
    }
    accept();
}

void TFormEtiqsimples::BitBtn3Click()
{
    TFormAjuEti2 f(this);
    f.exec();
}
