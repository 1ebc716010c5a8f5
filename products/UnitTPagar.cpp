/*
 * A form for the titles in TPAGAR: a title, due date and value are typed and confirmed, and the
 * grid lists every stored title by ID with their sum. BitBtn1Click hands the three texts to
 * PreparaTitulo and acts on its result. BitBtn2Click deletes the highlighted title through
 * ExcluiTituloPreparado after confirmation. Both end in leTitulos, which reloads the list, selects
 * its last row and recomputes the total.
 */
#include "products/UnitTPagar.h"

#include "core/UnitBiblioteca.h"
#include "core/ListaRegistros.h"
#include "core/Login.h"
#include "platform/Campos.h"
#include "platform/Convencoes.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"
#include "products/EntradaNF.h"
#include "products/PainelLogo.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QVBoxLayout>

TFormTPagar::TFormTPagar(QWidget *parent) : Formulario(parent)
{
    setObjectName(QStringLiteral("FormTPagar"));
    setWindowTitle(QStringLiteral("FormTPagar"));
    Edit1 = Campos::Campo(this, "Edit1");
    // The title field is upper case, MaskEdit1 takes a date, and Edit2 takes a comma as its
    // decimal sign.
    Campos::Maiusculas(Edit1);
    MaskEdit1 = Campos::Campo(this, "MaskEdit1");
    Campos::Data(MaskEdit1);
    Edit2 = Campos::Campo(this, "Edit2");
    Convencoes::VirgulaDecimal(Edit2);
    BitBtn1 = Campos::Botao(this, "BitBtn1", QStringLiteral("Confirmar"));
    Titulos = new ListaRegistros(this);
    // TITULO shows as stored, VENCIMENTO as a date text and VALOR with two decimals.
    Titulos->defineColunas({{QStringLiteral("TITULO"), QStringLiteral("TITULO")},
                            {QStringLiteral("VENCIMENTO"), QStringLiteral("VENCIMENTO"),
                             [](const QVariant &v) { return TextoData(v.toDate()); }},
                            {QStringLiteral("VALOR"), QStringLiteral("VALOR"),
                             [](const QVariant &v) { return FormataValor(QStringLiteral("0.00"), v.toDouble()); }}});
    DBGrid1 = Campos::Grade(this, "DBGrid1", Titulos);
    BitBtn2 = Campos::Botao(this, "BitBtn2", QStringLiteral("Excluir"));
    Label4 = new QLabel(QStringLiteral("00,0"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    BitBtn3 = Campos::Botao(this, "BitBtn3", QStringLiteral("Retornar"));

    auto *g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Titulo"), this), 0, 0);
    g->addWidget(Edit1, 1, 0);
    g->addWidget(new QLabel(QStringLiteral("Vencimento"), this), 0, 1);
    g->addWidget(MaskEdit1, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Valor"), this), 0, 2);
    g->addWidget(Edit2, 1, 2);
    g->addWidget(BitBtn1, 1, 3);
    auto *baixo = new QHBoxLayout;
    baixo->addWidget(BitBtn2);
    baixo->addWidget(new QLabel(QStringLiteral("Total"), this));
    baixo->addWidget(Label4);
    baixo->addWidget(BitBtn3);
    auto *v = new QVBoxLayout(this);
    v->addWidget(PainelLogo(this));
    v->addLayout(g);
    v->addWidget(DBGrid1);
    v->addLayout(baixo);

    // Enter moves from title to due date, to value, then to "Confirmar".
    Convencoes::EnterAvanca(Edit1, MaskEdit1);
    Convencoes::EnterAvanca(MaskEdit1, Edit2);
    Convencoes::EnterAvanca(Edit2, BitBtn1);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormTPagar::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormTPagar::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::accept);
    // leTitulos uses Logon's connection, so a session must exist before this form is built.
    leTitulos();
    Label4->setText(QStringLiteral("00,0"));
}

void TFormTPagar::leTitulos()
{
    QSqlQuery q(Logon->Conecta);
    q.prepare(QStringLiteral("SELECT ID, TITULO, VENCIMENTO, VALOR FROM TPAGAR ORDER BY ID"));
    QString erro;
    // After a failed load the message shows, and the selection and total follow whatever Titulos
    // holds.
    if (!Titulos->carrega(q, &erro))
        Mensagens::Erro(erro, QString(), this);
    if (Titulos->quantidade() > 0)
        DBGrid1->setCurrentIndex(Titulos->index(Titulos->quantidade() - 1, 0));
    // The values as stored, rounded once when shown.
    double total = 0;
    for (int i = 0; i < Titulos->quantidade(); ++i)
        total += Titulos->valor(i, QStringLiteral("VALOR")).toDouble();
    // For example 10.10, 20.20 and 5.00 sum to 35.30, shown right-aligned in 12 columns.
    Label4->setText(FormataNumeroDireita(QStringLiteral("0.00"), 12, total));
}

void TFormTPagar::BitBtn1Click()
{
    QString erro;
    switch (PreparaTitulo(Logon->Conecta, Edit1->text(), Campos::TextoDaData(Campos::LeData(MaskEdit1)), Edit2->text(), &erro)) {
    // Vazio returns without reloading or moving focus; Repetido and ErroPreenchimento keep what
    // was typed, and only Gravado clears the three fields.
    case TituloPreparado::Vazio:
        return;
    case TituloPreparado::Repetido:
        Mensagens::Aviso(QStringLiteral("|         Titulo com esse numero ja Cadastrado....        |"), QString(), this);
        break;
    case TituloPreparado::ErroPreenchimento:
        // PreparaTitulo's own text is shown when it gave one, otherwise the generic message.
        Mensagens::Aviso(erro.isEmpty() ? QStringLiteral("|      Erro no Preenchimento...       |") : erro, QString(), this);
        break;
    case TituloPreparado::Gravado:
        for (QLineEdit *e : {Edit1, MaskEdit1, Edit2})
            e->clear();
        break;
    }
    // Every outcome but Vazio reloads the list and puts focus back on the title field.
    leTitulos();
    Edit1->setFocus(Qt::OtherFocusReason);
}

QVariant TFormTPagar::RegistroAtual() const
{
    const int linha = Campos::LinhaAtual(DBGrid1);
    // With no current row, the result is an empty QVariant.
    return linha >= 0 ? Titulos->valor(linha, QStringLiteral("ID")) : QVariant();
}

void TFormTPagar::BitBtn2Click()
{
    const int linha = Campos::LinhaAtual(DBGrid1);
    // The question is asked even when no row is selected; the delete runs only when it is
    // confirmed and a row exists, and No is the default.
    if (Mensagens::Confirma(QStringLiteral("Deseja Excluir Este Registro ?"), QStringLiteral("Excluir"), this,
                            Mensagens::Padrao::Nao)
        && linha >= 0) {
        // ExcluiTituloPreparado answers with empty text on success and with the error text
        // otherwise.
        const QString erro = ExcluiTituloPreparado(Logon->Conecta, Titulos->valor(linha, QStringLiteral("ID")).toInt());
        if (!erro.isEmpty())
            Mensagens::Erro(erro, QString(), this);
    }
    // The list is reloaded whether the title was deleted, the question declined or the delete
    // failed.
    leTitulos();
}
