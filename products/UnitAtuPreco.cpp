/*
 * Rewrites product prices in bulk. The first tab applies a percent to the cost, to sale table A,
 * or to tables B and C of the group named in the list; the second tab sets typed values for one
 * reference. The constructor builds both tabs, fills the group list from Logon->Conecta and
 * connects each confirm button to a slot. Each slot reads its boxes and calls the matching update
 * function from AtualizaPrecos on the same connection. mostra then shows either the fixed success
 * text or the error the update returned.
 */
#include "products/UnitAtuPreco.h"

#include "core/Login.h"
#include "core/UnitBiblioteca.h"
#include "platform/Campos.h"
#include "platform/Convencoes.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"
#include "products/AtualizaPrecos.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

static const QString MensagemCusto = QStringLiteral("|      Preços de Custos Atualizados         |");
static const QString MensagemVenda = QStringLiteral("|      Preços de Vendas Atualizados         |");

// Builds one titled box with the optional note on top, then one form row per (label, widget) pair
// with a "%" label after the widget, and the button at the bottom; the layouts reparent every
// widget into the box.
static QGroupBox *caixa(QWidget *pai, const QString &titulo, const QList<QPair<QString, QWidget *>> &linhas,
                        QPushButton *botao, const QString &nota = QString())
{
    auto *g = new QGroupBox(titulo, pai);
    auto *v = new QVBoxLayout(g);
    if (!nota.isEmpty())
        v->addWidget(new QLabel(nota, g));
    auto *f = new QFormLayout;
    for (const auto &l : linhas) {
        auto *h = new QHBoxLayout;
        h->addWidget(l.second);
        h->addWidget(new QLabel(QStringLiteral("%"), g));
        f->addRow(l.first, h);
    }
    v->addLayout(f);
    v->addWidget(botao);
    return g;
}

TFormAtuPreco::TFormAtuPreco(QWidget *parent) : Formulario(parent)
{
    setObjectName(QStringLiteral("FormAtuPreco"));
    setWindowTitle(QStringLiteral("Atualiza Preços  (Custos/Vendas)"));
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));

    auto *grupo = new QWidget;
    ComboBox1 = new QComboBox(grupo);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // Being editable lets the user type a group, and NoInsert keeps typed text out of the list;
    // currentText then returns whatever was typed, even text that matches no group.
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    Edit2 = Campos::Campo(grupo, "Edit2");
    Edit1 = Campos::Campo(grupo, "Edit1");
    Edit3 = Campos::Campo(grupo, "Edit3");
    Edit4 = Campos::Campo(grupo, "Edit4");
    BitBtn3 = Campos::Botao(grupo, "BitBtn3", QStringLiteral("C&onfirma"));
    BitBtn1 = Campos::Botao(grupo, "BitBtn1", QStringLiteral("&Confirma"));
    BitBtn4 = Campos::Botao(grupo, "BitBtn4", QStringLiteral("&Confirma"));
    auto *selecao = new QGroupBox(QStringLiteral("| Selecione o Grupo |"), grupo);
    (new QHBoxLayout(selecao))->addWidget(ComboBox1);
    auto *vg = new QVBoxLayout(grupo);
    vg->addWidget(selecao);
    vg->addWidget(caixa(grupo, QStringLiteral("| Atualiza Preços de Custo |"),
                        {{QStringLiteral("Entre com o percentual"), Edit2}}, BitBtn3));
    vg->addWidget(caixa(grupo, QStringLiteral("| Atualiza Preços de Vendas / Tabela A |"),
                        {{QStringLiteral("Entre com o perc Tab A"), Edit1}}, BitBtn1));
    vg->addWidget(caixa(grupo, QStringLiteral("| Atualiza Preços de Vendas / Tabela B e C |"),
                        {{QStringLiteral("Entre com o perc. tab B"), Edit3}, {QStringLiteral("Entre com o perc Tab C"), Edit4}},
                        BitBtn4, QStringLiteral("Atualiza os preços com base no preço de venda da Tabela A")));
    PageControl1->addTab(grupo, QStringLiteral("Atualização Grupo (%)"));

    auto *referencia = new QWidget;
    Edit5 = Campos::Campo(referencia, "Edit5", 12);
    Campos::Maiusculas(Edit5);
    Edit6 = Campos::Campo(referencia, "Edit6");
    Edit7 = Campos::Campo(referencia, "Edit7");
    Edit8 = Campos::Campo(referencia, "Edit8");
    Edit9 = Campos::Campo(referencia, "Edit9");
    BitBtn5 = Campos::Botao(referencia, "BitBtn5", QStringLiteral("Confirmar"));
    auto *vr = new QVBoxLayout(referencia);
    vr->addWidget(new QLabel(QStringLiteral("Atualização de preços por Referencia"), referencia));
    auto *fr = new QFormLayout;
    fr->addRow(QStringLiteral("Referencia"), Edit5);
    fr->addRow(QStringLiteral("Valor do Custo"), Edit6);
    fr->addRow(QStringLiteral("Valor do Venda"), Edit7);
    fr->addRow(QStringLiteral("Valor Atacado"), Edit8);
    fr->addRow(QStringLiteral("Valor Promoção"), Edit9);
    vr->addLayout(fr);
    vr->addWidget(BitBtn5);
    PageControl1->addTab(referencia, QStringLiteral("Atualização Referência (Vlr)"));

    BitBtn2 = Campos::Botao(this, "BitBtn2", QStringLiteral("&Retorna"));
    auto *v = new QVBoxLayout(this);
    v->addWidget(PageControl1);
    v->addWidget(BitBtn2);

    // The value boxes start at "0" because BitBtn5Click treats the exact text "0" as leave the
    // column alone; the percent boxes start at "0" too.
    for (QLineEdit *e : {Edit1, Edit2, Edit3, Edit4, Edit6, Edit7, Edit8, Edit9}) {
        Convencoes::VirgulaDecimal(e);
        e->setText(QStringLiteral("0"));
    }
    // Only the four value boxes get the filter, so the percent boxes still accept "R", "$" and
    // "S".
    for (QLineEdit *e : {Edit6, Edit7, Edit8, Edit9})
        e->installEventFilter(this);
    Convencoes::EnterAvancaTodos(this);
    connect(BitBtn3, &QPushButton::clicked, this, &TFormAtuPreco::BitBtn3Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormAtuPreco::BitBtn1Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TFormAtuPreco::BitBtn4Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TFormAtuPreco::BitBtn5Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

    // The list is filled with whatever ItensGrupos returns even when it reports an error, and the
    // error is shown afterwards.
    QString erro;
    ComboBox1->addItems(ItensGrupos(Logon->Conecta, &erro));
    ComboBox1->setCurrentIndex(0);
    if (!erro.isEmpty())
        Mensagens::Erro(erro, QString(), this);
}

// The value boxes take amounts typed as on a price tag: "R", "$" and "S" go nowhere.
bool TFormAtuPreco::eventFilter(QObject *o, QEvent *e)
{
    // Returning true swallows the key before the box sees it, and every other event goes on to
    // Formulario. The match is on the exact typed text, so a lowercase "r" or "s" still gets
    // through.
    if (e->type() == QEvent::KeyPress) {
        const QString t = static_cast<QKeyEvent *>(e)->text();
        if (t == QLatin1String("R") || t == QLatin1String("$") || t == QLatin1String("S"))
            return true;
    }
    return Formulario::eventFilter(o, e);
}

// The percent of a box, or nothing when it does not read as a number.
static std::optional<double> percentual(const QLineEdit *e)
{
    // The text is trimmed before it is checked, so " 5,5 " is accepted and read as 5,5;
    // NumeroValido answers "S" for a number.
    const QString t = e->text().trimmed();
    if (NumeroValido(t) != QLatin1String("S"))
        return std::nullopt;
    return LeValor(t);
}

// r.ok chooses between the fixed success text and r.erro in an error box.
static void mostra(const ResultadoPrecos &r, const QString &mensagem, QWidget *pai)
{
    if (r.ok)
        Mensagens::Informa(mensagem, QString(), pai);
    else
        Mensagens::Erro(r.erro, QString(), pai);
}

void TFormAtuPreco::BitBtn3Click()
{
    const auto p = percentual(Edit2);
    // A box that is not a number ends the click with no message and no update.
    if (!p)
        return;
    mostra(AtualizaPercentual(Logon->Conecta, ComboBox1->currentText(), ColunaPercentual::Custo, *p), MensagemCusto, this);
}

void TFormAtuPreco::BitBtn1Click()
{
    const auto p = percentual(Edit1);
    if (!p)
        return;
    mostra(AtualizaPercentual(Logon->Conecta, ComboBox1->currentText(), ColunaPercentual::TabelaA, *p), MensagemVenda,
           this);
}

void TFormAtuPreco::BitBtn4Click()
{
    const auto b = percentual(Edit3);
    if (!b)
        return;
    // Table B's percent is required, but table C's is passed as it reads, so a non-numeric Tab C
    // box reaches AtualizaTabelasBC as nullopt.
    mostra(AtualizaTabelasBC(Logon->Conecta, ComboBox1->currentText(), *b, percentual(Edit4)), MensagemVenda, this);
}

void TFormAtuPreco::BitBtn5Click()
{
    // Any value box that is not a number is reset to "0" before the reference is checked, even
    // when the click then does nothing. Unlike percentual, the text is not trimmed here.
    QLineEdit *const caixas[4] = {Edit6, Edit7, Edit8, Edit9};
    for (QLineEdit *e : caixas)
        if (NumeroValido(e->text()) != QLatin1String("S"))
            e->setText(QStringLiteral("0"));
    const QString referencia = Edit5->text().trimmed();
    // With no reference typed, nothing is updated and no message appears.
    if (referencia.isEmpty())
        return;
    // Only the exact text "0" leaves a column alone; "0,00" sets it to zero.
    auto valor = [](const QLineEdit *e) -> std::optional<double> {
        if (e->text() == QLatin1String("0"))
            return std::nullopt;
        return LeValor(e->text());
    };
    ValoresReferencia v;
    v.custo = valor(Edit6);
    v.venda = valor(Edit7);
    v.atacado = valor(Edit8);
    v.promocao = valor(Edit9);
    // For example, Edit6 "12,50" with the other boxes left at "0" fills only v.custo.
    mostra(AtualizaReferencia(Logon->Conecta, referencia, v), QStringLiteral("  Tabela Atualizada...   "), this);
}
