#include "products/UnitEtiqueta2.h"

#include "core/Conexao.h"
#include "core/Login.h"
#include "core/UnitTabela.h"
#include "core/Sessao.h"
#include "core/UnitBiblioteca.h"
#include "platform/Campos.h"
#include "platform/Convencoes.h"
#include "platform/FonteDados.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"
#include "products/Etiquetas.h"
#include "products/Produtos.h"
#include "products/UnitArgQui.h"
#include "products/UnitLcProd.h"

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

// Roll-label dialog with a code range and lookup buttons, a copies field and a sample EAN-13
// picture. The constructor fills the range from FaixaDeCodigos and keeps any read error in
// m_falha, which showEvent reports once the form is visible. Each lookup runs TFormLcPro and lets
// codigoEscolhido pick the code for its box. BitBtn2 normalises the fields, reads the products in
// the range, builds roll rows with the copies count and previews TFormArgQui, closing on success.
TFormEtiqueta2::TFormEtiqueta2(QWidget *parent) : Formulario(parent)
{
    setObjectName(QStringLiteral("FormEtiqueta2"));
    setWindowTitle(QStringLiteral("Etiquetas Codigo de Barra / Impressora ARGOX"));
    Edit1 = Campos::Campo(this, "Edit1", 14);
    Edit2 = Campos::Campo(this, "Edit2", 14);
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("..."));
    SpeedButton2 = new QToolButton(this);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setText(QStringLiteral("..."));
    // The copies field is four characters wide and starts at 1.
    Edit3 = Campos::Campo(this, "Edit3", 4);
    // Only digits: a slip of the finger must not multiply the labels.
    Edit3->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), Edit3));
    Edit3->setText(QStringLiteral("1"));
    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    {
        // The sample is drawn on a 120 by 70 white image. A conversion error is caught and leaves
        // it blank, so no exception leaves the constructor.
        QImage figura(120, 70, QImage::Format_RGB32);
        figura.fill(Qt::white);
        QPainter p(&figura);
        try {
            DesenhaEan13(QStringLiteral("9123435456721"), p);
        } catch (const ErroConversao &) {
        }
        // The painter is ended before the image becomes a pixmap, so all drawing is included.
        p.end();
        Image2->setPixmap(QPixmap::fromImage(figura));
    }
    BitBtn2 = Campos::Botao(this, "BitBtn2", QStringLiteral("Confirmar"));
    BitBtn1 = Campos::Botao(this, "BitBtn1", QStringLiteral("Retornar"));

    auto *faixa = new QHBoxLayout;
    faixa->addWidget(new QLabel(QStringLiteral("Codigo"), this));
    faixa->addWidget(Edit1);
    faixa->addWidget(SpeedButton1);
    faixa->addWidget(new QLabel(QStringLiteral("a"), this));
    faixa->addWidget(Edit2);
    faixa->addWidget(SpeedButton2);
    auto *copias = new QHBoxLayout;
    copias->addWidget(new QLabel(QStringLiteral("Quatidade de Etiqueta de cada"), this));
    copias->addWidget(Edit3);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(BitBtn2);
    botoes->addWidget(BitBtn1);
    auto *v = new QVBoxLayout(this);
    v->addLayout(faixa);
    v->addLayout(copias);
    v->addWidget(Image2);
    v->addLayout(botoes);

    Convencoes::EnterAvancaTodos(this);
    connect(SpeedButton1, &QToolButton::clicked, this, &TFormEtiqueta2::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TFormEtiqueta2::SpeedButton2Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormEtiqueta2::BitBtn2Click);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);

    // The range is read after the fields exist. On failure the error text is kept in m_falha
    // instead of opening a box before the form shows.
    const auto faixaCodigos = FaixaDeCodigos(Logon->Conecta, &m_falha);
    Edit1->setText(faixaCodigos.first);
    Edit2->setText(faixaCodigos.second);
}

void TFormEtiqueta2::showEvent(QShowEvent *e)
{
    Formulario::showEvent(e);
    // A range that could not be read is told once the form shows, its fields empty.
    if (!m_falha.isEmpty())
        QTimer::singleShot(0, this, [this] {
            const QString falha = std::exchange(m_falha, QString());
            Mensagens::Erro(RecusaDoBanco(falha, QStringLiteral("a faixa de códigos não foi lida")), QString(), this);
        });
}

QString TFormEtiqueta2::codigoEscolhido(const QString &escolhido) const
{
    QString erro;
    // A product found for the chosen code gives its own code.
    if (const auto p = ProdutoDoCodigo(Logon->Conecta, escolhido, &erro))
        return p->codigo;
    // When the read fails, the error is shown and the passed text is kept. const_cast is needed
    // because this const method must pass a non-const parent to the message box.
    if (!erro.isEmpty()) {
        Mensagens::Erro(RecusaDoBanco(erro, QStringLiteral("o produto não foi lido")), QString(),
                        const_cast<TFormEtiqueta2 *>(this));
        return escolhido;
    }
    // Nothing chosen: the code of the product the lookup left the shared product list on.
    if (Tabela && Tabela->TabProd.Active() && !Tabela->TabProd.IsEmpty())
        return Tabela->TabProd.FieldByName(QStringLiteral("CODIGO")).AsString();
    return FaixaDeCodigos(Logon->Conecta).first;
}

void TFormEtiqueta2::SpeedButton1Click()
{
    {
        // The lookup form is destroyed in its own scope before the session value it left is read.
        TFormLcPro f(this);
        f.exec();
    }
    // Edit1 takes Sessao.ProdutoLocalizado while Edit2 takes Sessao.CodRetorno.
    Edit1->setText(codigoEscolhido(Sessao.ProdutoLocalizado));
}

void TFormEtiqueta2::SpeedButton2Click()
{
    {
        TFormLcPro f(this);
        f.exec();
    }
    Edit2->setText(codigoEscolhido(Sessao.CodRetorno));
}

void TFormEtiqueta2::BitBtn2Click()
{
    BitBtn2->setEnabled(false);
    // The normalised texts are written back before the read, so the fields show exactly what was
    // used.
    Edit1->setText(NormalizaCodigo(Edit1->text()));
    Edit2->setText(NormalizaCodigo(Edit2->text()));
    Edit3->setText(NormalizaCopias(Edit3->text()));
    QString erro;
    const QList<ProdutoEtiqueta> produtos = ProdutosDaFaixa(Logon->Conecta, Edit1->text(), Edit2->text(), &erro);
    if (!erro.isEmpty()) {
        Mensagens::Erro(RecusaDoBanco(erro, QStringLiteral("as etiquetas não foram montadas")), QString(), this);
        // Only the failure path re-enables the button; success closes the dialog.
        BitBtn2->setEnabled(true);
        return;
    }
    FonteLinhas tabela;
    // The copies field takes digits only, so toInt reads its normalised text.
    CarregaRolo(tabela, MontaRolo(produtos, Edit3->text().toInt()));
    {
        TFormArgQui rolo(tabela);
        rolo.QuickRep1.Preview(this);
    }
    accept();
}
