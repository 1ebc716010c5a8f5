#include "products/UnitEtiqueta.h"

#include "core/Sessao.h"
#include "platform/Campos.h"
#include "platform/FonteDados.h"
#include "products/UnitAjuEti1.h"
#include "products/UnitEtiqBar.h"
#include "products/UnitEtiqForm.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// Barcode-label dialog. It adds a copies combo, a no-price check, a labels-per-row group and a
// company field to the range and paper layout of FormularioEtiquetas. BitBtn2 reads the products
// and passes the copies index, the per-row id and the check to MontaEtiquetas. It then previews
// TFormEtiqBar with the same per-row id and the company text, and closes on success. BitBtn3 opens
// the layout editor and BitBtn6 the page form.
TFormEtiqueta::TFormEtiqueta(QWidget *parent)
    : FormularioEtiquetas(parent, "FormEtiqueta", QStringLiteral("Etiquetas Codigo de Barra"))
{
    CriaOpcoes();
    Label7 = CriaPapel(QStringLiteral("16,93 x 44,45 mm  pimaco 6089"), &BitBtn6, "BitBtn6",
                       QStringLiteral("Formatar Pagina"));

    // The options join the column that MontaFaixa returns, and FechaColuna then closes it with the
    // paper label.
    QVBoxLayout *v = MontaFaixa();
    auto *copias = new QHBoxLayout;
    copias->addWidget(new QLabel(QStringLiteral("Opção de impressão"), this));
    copias->addWidget(ComboBox1);
    v->addWidget(CheckBox1);
    v->addLayout(copias);
    v->addWidget(RadioGroup1);
    v->addWidget(m_empresa);
    FechaColuna(v, Label7);

    LigaFaixa();
    connect(BitBtn2, &QPushButton::clicked, this, &TFormEtiqueta::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFormEtiqueta::BitBtn3Click);
    connect(BitBtn6, &QPushButton::clicked, this, &TFormEtiqueta::BitBtn6Click);
}

void TFormEtiqueta::CriaOpcoes()
{
    CheckBox1 = new QCheckBox(QStringLiteral("Não imprimir com o preço de venda /Marca"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // Index 0 is one copy and index k from 1 to 15 is 4k copies. For example, index 3 is "12 de
    // cada" and index 15 is "60 de cada". MontaEtiquetas receives the index, not the count.
    ComboBox1->addItem(QStringLiteral("01 de cada"));
    for (int n = 4; n <= 60; n += 4)
        ComboBox1->addItem(QStringLiteral("%1 de cada").arg(n, 2, 10, QLatin1Char('0')));
    ComboBox1->setCurrentIndex(0);
    RadioGroup1 = new QGroupBox(QStringLiteral("| Etiqueta por linha |"), this);
    PorLinha = Campos::Opcoes(RadioGroup1, {QStringLiteral("1 p/linha"), QStringLiteral("2 p/linha"),
                                            QStringLiteral("3 p/linha"), QStringLiteral("4 p/linha")});
    // Button id 3, the fourth choice "4 p/linha", is the default.
    PorLinha->button(3)->setChecked(true);
    m_empresa = new QGroupBox(QStringLiteral("| Empresa |"), this);
    Edit3 = Campos::Campo(this, "Edit3");
    Campos::Maiusculas(Edit3);
    // The company field starts with the session's company name.
    Edit3->setText(Sessao.NomeEmpresa);
    (new QHBoxLayout(m_empresa))->addWidget(Edit3);
}

void TFormEtiqueta::BitBtn2Click()
{
    // The button stays disabled while the table is built, which blocks a second click. It is
    // re-enabled only on failure, because success closes the dialog.
    BitBtn2->setEnabled(false);
    QList<ProdutoEtiqueta> produtos;
    if (!LeProdutos(produtos)) {
        BitBtn2->setEnabled(true);
        return;
    }
    FonteLinhas tabela;
    CarregaEtiquetas(tabela, MontaEtiquetas(produtos, ComboBox1->currentIndex(), PorLinha->checkedId(),
                                            CheckBox1->isChecked()));
    {
        TFormEtiqBar folha(tabela);
        folha.QuickRep1.definePapel(PapelEscolhido());
        // This is the same id MontaEtiquetas received, so the sheet prints columns for the rows it
        // was given.
        folha.PorLinha = PorLinha->checkedId();
        // The company line is cut to 20 characters.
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
