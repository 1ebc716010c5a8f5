/*
 * Builds the shared body of the label forms. A derived form calls CriaPapel and MontaFaixa, adds
 * its own widgets, then calls FechaColuna and LigaFaixa. CriaPapel must come before FechaColuna
 * and LigaFaixa, since it creates the paper group, the buttons and the m_botoes order that they
 * place and connect.
 */
#include "products/FormularioEtiquetas.h"

#include "core/Login.h"
#include "platform/Campos.h"
#include "platform/Convencoes.h"
#include "platform/Mensagens.h"
#include "products/Produtos.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

FormularioEtiquetas::FormularioEtiquetas(QWidget *parent, const char *objeto, const QString &titulo) : Formulario(parent)
{
    setObjectName(QLatin1String(objeto));
    setWindowTitle(titulo);
    Edit1 = Campos::Campo(this, "Edit1", 14);
    Edit2 = Campos::Campo(this, "Edit2", 14);
}

QLabel *FormularioEtiquetas::CriaPapel(const QString &nota, QPushButton **extra, const char *nomeExtra,
                                       const QString &textoExtra)
{
    RadioGroup2 = new QGroupBox(QStringLiteral("| Tipo de Papel |"), this);
    Papel = Campos::Opcoes(RadioGroup2, {QStringLiteral("Folha Carta"), QStringLiteral("Folha A4")});
    Papel->button(0)->setChecked(true);
    auto *rotulo = new QLabel(nota, this);
    BitBtn2 = Campos::Botao(this, "BitBtn2", QStringLiteral("Confirmar"));
    BitBtn3 = Campos::Botao(this, "BitBtn3", QStringLiteral("Ajustar Etiqueta na folha"));
    // m_botoes fixes the left-to-right order of the button row: Confirmar, Ajustar, the optional
    // extra, then Retornar last.
    m_botoes = {BitBtn2, BitBtn3};
    if (extra) {
        *extra = Campos::Botao(this, nomeExtra, textoExtra);
        m_botoes << *extra;
    }
    BitBtn1 = Campos::Botao(this, "BitBtn1", QStringLiteral("Retornar"));
    m_botoes << BitBtn1;
    return rotulo;
}

QVBoxLayout *FormularioEtiquetas::MontaFaixa()
{
    auto *faixa = new QHBoxLayout;
    faixa->addWidget(new QLabel(QStringLiteral("Codigo"), this));
    faixa->addWidget(Edit1);
    faixa->addWidget(new QLabel(QStringLiteral("a"), this));
    faixa->addWidget(Edit2);
    // The column layout is installed on the form itself; the caller adds its options to it before
    // FechaColuna.
    auto *v = new QVBoxLayout(this);
    v->addLayout(faixa);
    return v;
}

void FormularioEtiquetas::FechaColuna(QVBoxLayout *v, QLabel *nota)
{
    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : m_botoes)
        botoes->addWidget(b);
    v->addWidget(RadioGroup2);
    v->addWidget(nota);
    v->addLayout(botoes);
}

void FormularioEtiquetas::LigaFaixa()
{
    Convencoes::EnterAvanca(Edit1, Edit2);
    Convencoes::EnterAvanca(Edit2, BitBtn2);
    // Each range field is rewritten through NormalizaCodigo when it is left.
    for (QLineEdit *e : {Edit1, Edit2})
        Convencoes::AoSair(e, [e] { e->setText(NormalizaCodigo(e->text())); });
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    // No erro is passed, so a failed read leaves both fields empty without a message.
    const auto faixaCodigos = FaixaDeCodigos(Logon->Conecta);
    Edit1->setText(faixaCodigos.first);
    Edit2->setText(faixaCodigos.second);
}

bool FormularioEtiquetas::LeProdutos(QList<ProdutoEtiqueta> &produtos)
{
    QString erro;
    // erro is the only failure signal; an empty range is a success with no products.
    produtos = ProdutosDaFaixa(Logon->Conecta, NormalizaCodigo(Edit1->text()), NormalizaCodigo(Edit2->text()), &erro);
    if (erro.isEmpty())
        return true;
    Mensagens::Erro(erro, QString(), this);
    return false;
}

Relatorio::Papel FormularioEtiquetas::PapelEscolhido() const
{
    // Any id but 1, including none checked, gives Carta.
    return Papel->checkedId() == 1 ? Relatorio::A4 : Relatorio::Carta;
}
