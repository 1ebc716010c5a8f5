#include "products/UnitEtiqueta.h"

#include "core/Login.h"
#include "core/Sessao.h"
#include "platform/Campos.h"
#include "platform/Convencoes.h"
#include "platform/FonteDados.h"
#include "platform/Mensagens.h"
#include "products/Etiquetas.h"
#include "products/Produtos.h"
#include "products/UnitAjuEti1.h"
#include "products/UnitEtiqBar.h"
#include "products/UnitEtiqForm.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TFormEtiqueta::TFormEtiqueta(QWidget *parent) : Formulario(parent)
{
    setObjectName(QStringLiteral("FormEtiqueta"));
    setWindowTitle(QStringLiteral("Etiquetas Codigo de Barra"));
    Edit1 = Campos::Campo(this, "Edit1", 14);
    Edit2 = Campos::Campo(this, "Edit2", 14);
    CheckBox1 = new QCheckBox(QStringLiteral("Não imprimir com o preço de venda /Marca"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItem(QStringLiteral("01 de cada"));
    for (int n = 4; n <= 60; n += 4)
        ComboBox1->addItem(QStringLiteral("%1 de cada").arg(n, 2, 10, QLatin1Char('0')));
    ComboBox1->setCurrentIndex(0);
    RadioGroup1 = new QGroupBox(QStringLiteral("| Etiqueta por linha |"), this);
    PorLinha = Campos::Opcoes(RadioGroup1, {QStringLiteral("1 p/linha"), QStringLiteral("2 p/linha"),
                                            QStringLiteral("3 p/linha"), QStringLiteral("4 p/linha")});
    PorLinha->button(3)->setChecked(true);
    auto *empresa = new QGroupBox(QStringLiteral("| Empresa |"), this);
    Edit3 = Campos::Campo(this, "Edit3");
    Campos::Maiusculas(Edit3);
    Edit3->setText(Sessao.NomeEmpresa);
    (new QHBoxLayout(empresa))->addWidget(Edit3);
    RadioGroup2 = new QGroupBox(QStringLiteral("| Tipo de Papel |"), this);
    Papel = Campos::Opcoes(RadioGroup2, {QStringLiteral("Folha Carta"), QStringLiteral("Folha A4")});
    Papel->button(0)->setChecked(true);
    Label7 = new QLabel(QStringLiteral("16,93 x 44,45 mm  pimaco 6089"), this);
    BitBtn2 = Campos::Botao(this, "BitBtn2", QStringLiteral("Confirmar"));
    BitBtn3 = Campos::Botao(this, "BitBtn3", QStringLiteral("Ajustar Etiqueta na folha"));
    BitBtn6 = Campos::Botao(this, "BitBtn6", QStringLiteral("Formatar Pagina"));
    BitBtn1 = Campos::Botao(this, "BitBtn1", QStringLiteral("Retornar"));

    auto *faixa = new QHBoxLayout;
    faixa->addWidget(new QLabel(QStringLiteral("Codigo"), this));
    faixa->addWidget(Edit1);
    faixa->addWidget(new QLabel(QStringLiteral("a"), this));
    faixa->addWidget(Edit2);
    auto *copias = new QHBoxLayout;
    copias->addWidget(new QLabel(QStringLiteral("Opção de impressão"), this));
    copias->addWidget(ComboBox1);
    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {BitBtn2, BitBtn3, BitBtn6, BitBtn1})
        botoes->addWidget(b);
    auto *v = new QVBoxLayout(this);
    v->addLayout(faixa);
    v->addWidget(CheckBox1);
    v->addLayout(copias);
    v->addWidget(RadioGroup1);
    v->addWidget(empresa);
    v->addWidget(RadioGroup2);
    v->addWidget(Label7);
    v->addLayout(botoes);

    Convencoes::EnterAvanca(Edit1, Edit2);
    Convencoes::EnterAvanca(Edit2, BitBtn2);
    for (QLineEdit *e : {Edit1, Edit2})
        Convencoes::AoSair(e, [e] { e->setText(NormalizaCodigo(e->text())); });
    connect(BitBtn2, &QPushButton::clicked, this, &TFormEtiqueta::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFormEtiqueta::BitBtn3Click);
    connect(BitBtn6, &QPushButton::clicked, this, &TFormEtiqueta::BitBtn6Click);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);

    const auto faixaCodigos = FaixaDeCodigos(Logon->Conecta);
    Edit1->setText(faixaCodigos.first);
    Edit2->setText(faixaCodigos.second);
}

void TFormEtiqueta::BitBtn2Click()
{
    BitBtn2->setEnabled(false);
    QString erro;
    const QList<ProdutoEtiqueta> produtos =
        ProdutosDaFaixa(Logon->Conecta, NormalizaCodigo(Edit1->text()), NormalizaCodigo(Edit2->text()), &erro);
    if (!erro.isEmpty()) {
        Mensagens::Erro(erro, QString(), this);
        BitBtn2->setEnabled(true);
        return;
    }
    FonteLinhas tabela;
    CarregaEtiquetas(tabela, MontaEtiquetas(produtos, ComboBox1->currentIndex(), PorLinha->checkedId(),
                                            CheckBox1->isChecked()));
    {
        TFormEtiqBar folha(tabela);
        folha.QuickRep1.definePapel(Papel->checkedId() == 1 ? Relatorio::A4 : Relatorio::Carta);
        folha.PorLinha = PorLinha->checkedId();
        folha.Empresa = Edit3->text().left(20);
        folha.QuickRep1.Preview(this);
    }
    accept();
}

void TFormEtiqueta::BitBtn3Click()
{
    TFormAjuEti1 f(this);
    f.exec();
}

void TFormEtiqueta::BitBtn6Click()
{
    TFormEtiqForm f(this);
    f.exec();
}
