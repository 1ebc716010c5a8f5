/*
 * Holds the purchase-order line dialog, used both to insert a line and to change one. The
 * constructor lays out the fields, the Enter chain and the exit checks. Recebe takes the order
 * number and, for a change, fills the fields from the chosen line. Leaving the product field, or
 * picking a product through the search form, looks the product up to show its name and previous
 * cost. Confirmar parses all five fields, writes the line, and closes the dialog only when the
 * write succeeds.
 */
#include "products/UnitInsItens.h"

#include "core/UnitBiblioteca.h"
#include "core/Formularios.h"
#include "core/Conexao.h"
#include "core/Leitura.h"
#include "core/Login.h"
#include "core/Sessao.h"
#include "platform/Campos.h"
#include "platform/Convencoes.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"
#include "products/Compras.h"
#include "products/Produtos.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Padded message texts shared by the product lookup and by Confirmar.
static const QString produtoNaoLocalizado = QStringLiteral("        Produto Nao Localizado          ");
static const QString erroPreenchimento = QStringLiteral("|        Erro no preenchimento....         |");

TFormItensCompra::TFormItensCompra(bool altera, QWidget *parent) : Formulario(parent), m_altera(altera)
{
    setWindowTitle(altera ? QStringLiteral(".: Alterar Itens :.") : QStringLiteral(".: Inserir Itens :."));
    Label7 = Campos::Negrito(this, QString(), "Label7");
    Edit1 = Campos::Campo(this, "Edit1", 14);
    Campos::Maiusculas(Edit1);
    SpeedButton1 = Campos::Busca(this, "SpeedButton1", QStringLiteral("..."));
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Edit2 = Campos::Campo(this, "Edit2");
    Edit2->setToolTip(QStringLiteral("Informar a quantidade movimentada,  (separar somente a fração)"));
    Edit3 = Campos::Campo(this, "Edit3");
    Edit4 = Campos::Campo(this, "Edit4");
    Edit5 = Campos::Campo(this, "Edit5");
    Label6 = new QLabel(this);
    Label6->setObjectName(QStringLiteral("Label6"));
    BitBtn1 = Campos::Botao(this, "BitBtn1", QStringLiteral("Confirmar"));
    BitBtn2 = Campos::Botao(this, "BitBtn2", QStringLiteral("Retornar"));
    // Only quantity and cost take the decimal comma; the two rates do not.
    for (QLineEdit *e : {Edit2, Edit3})
        Convencoes::VirgulaDecimal(e);

    auto *g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Produto"), this), 0, 0);
    g->addWidget(Edit1, 0, 1);
    g->addWidget(SpeedButton1, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Nome do Produto"), this), 1, 0);
    g->addWidget(Label2, 1, 1, 1, 2);
    int l = 2;
    for (auto [rotulo, campo] : {std::pair{"Quantidade", Edit2}, {"Custo", Edit3}, {"Aliq ICMS", Edit4}, {"Aliq IPI", Edit5}}) {
        g->addWidget(new QLabel(QString::fromLatin1(rotulo), this), l, 0);
        g->addWidget(campo, l++, 1);
    }
    auto *obs = new QGroupBox(QStringLiteral("| Observação |"), this);
    auto *o = new QHBoxLayout(obs);
    o->addWidget(new QLabel(QStringLiteral("Custo Anterior"), obs));
    o->addWidget(Label6);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(BitBtn1);
    botoes->addWidget(BitBtn2);
    auto *v = new QVBoxLayout(this);
    v->addWidget(Label7);
    v->addLayout(g);
    v->addWidget(obs);
    v->addLayout(botoes);

    // Enter walks through product, quantity, cost, ICMS and IPI, and stops on Confirmar.
    Convencoes::EnterAvanca(Edit1, Edit2);
    Convencoes::EnterAvanca(Edit2, Edit3);
    Convencoes::EnterAvanca(Edit3, Edit4);
    Convencoes::EnterAvanca(Edit4, Edit5);
    Convencoes::EnterAvanca(Edit5, BitBtn1);
    Convencoes::AoSair(Edit1, [this]() { Edit1Exit(); });
    // On leaving a number field, text that LeValor cannot read becomes "0"; readable text is left
    // as typed.
    for (QLineEdit *e : {Edit2, Edit3, Edit4, Edit5})
        Convencoes::AoSair(e, [e]() {
            double v = 0;
            if (!LeValor(e->text(), v))
                e->setText(QStringLiteral("0"));
        });
    connect(SpeedButton1, &QPushButton::clicked, this, &TFormItensCompra::SpeedButton1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormItensCompra::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormItensCompra::Recebe(const QVariantMap &valores)
{
    // The order number is always taken; a missing key gives 0.
    m_pedido = valores.value(QStringLiteral("pedido")).toInt();
    if (!m_altera || !valores.contains(QStringLiteral("linha")))
        return;
    // Filled from the current line; an order without lines has none to change.
    const int id = valores.value(QStringLiteral("linha")).toInt();
    // m_linha is set only when a line of the order has that ID. When none does, it stays empty and
    // Confirmar passes no line.
    for (const LinhaCompra &l : LinhasPedido(Logon->Conecta, m_pedido)) {
        if (l.id != id)
            continue;
        m_linha = id;
        Edit1->setText(l.item.codigo);
        Edit3->setText(TextoNumero(l.item.custo));
        Edit2->setText(TextoNumero(l.item.quant));
        Edit4->setText(QString::number(l.item.icm));
        Edit5->setText(QString::number(l.item.ipi));
        // With poeCusto false, the lookup fills the name and Custo Anterior but keeps the line's
        // own cost in Edit3. It also raises no warning and does not move the focus.
        mostraProduto(l.item.codigo, false);
    }
}

void TFormItensCompra::mostraProduto(const QString &codigo, bool poeCusto)
{
    Leitura q(Logon->Conecta, QStringLiteral("SELECT FIRST 1 NOME, CUSTO FROM PRODUTOS WHERE CODIGO = ?"));
    q.addBindValue(codigo);
    if (!q.exec()) {
        // A read that failed is told as such, not as a product that is not there.
        Mensagens::Erro(RecusaDoBanco(q.erro(), QStringLiteral("o produto não foi lido")), QString(), this);
        if (poeCusto)
            Edit1->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A missing product is reported, and the focus returned to Edit1, only for the typed lookup;
    // filling from an existing line stays silent.
    if (!q.next()) {
        if (poeCusto) {
            Mensagens::Aviso(produtoNaoLocalizado, QString(), this);
            Edit1->setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    Label2->setText(q.value(0).toString());
    Label7->setText(q.value(0).toString());
    // The previous cost is padded to 12 characters for the label and trimmed when copied into
    // Custo, e.g. 12.5 shows as 12.50.
    const QString custo = FormataNumeroDireita(QStringLiteral("0.00"), 12, q.value(1).toDouble());
    Label6->setText(custo);
    if (poeCusto)
        Edit3->setText(custo.trimmed());
}

void TFormItensCompra::Edit1Exit()
{
    // The code is normalized and written back before the lookup, so the field shows what was
    // searched.
    const QString codigo = NormalizaCodigo(Edit1->text());
    Edit1->setText(codigo);
    mostraProduto(codigo, true);
}

void TFormItensCompra::SpeedButton1Click()
{
    // CodRetorno is cleared first, so a code left by an earlier search is not taken when the
    // search form closes without a pick.
    Sessao.CodRetorno.clear();
    Formularios::Executa(QStringLiteral("TFormLcPro"), this);
    if (!Sessao.CodRetorno.isEmpty()) {
        Edit1->setText(Sessao.CodRetorno);
        Leitura q(Logon->Conecta, QStringLiteral("SELECT FIRST 1 NOME, CUSTO FROM PRODUTOS WHERE CODIGO = ?"));
        q.addBindValue(Sessao.CodRetorno);
        if (!q.exec())
            Mensagens::Erro(RecusaDoBanco(q.erro(), QStringLiteral("o produto não foi lido")), QString(), this);
        else if (q.next()) {
            Label2->setText(q.value(0).toString());
            Label6->setText(FormataNumeroDireita(QStringLiteral("0.00"), 12, q.value(1).toDouble()));
        }
    }
    Edit1->setFocus(Qt::OtherFocusReason);
}

void TFormItensCompra::BitBtn1Click()
{
    bool desconhecido = false;
    QString leitura;
    const auto item = LeItemCompra(Logon->Conecta, {Edit1->text(), Edit2->text(), Edit3->text(), Edit4->text(), Edit5->text()},
                                   &desconhecido, &leitura);
    Edit1->setText(NormalizaCodigo(Edit1->text()));
    // The typing is blamed only for what was typed: a read or a write the database
    // refused (the server away) is told as such.
    if (!item) {
        if (!leitura.isEmpty())
            Mensagens::Erro(RecusaDoBanco(leitura, QStringLiteral("o produto não foi lido")), QString(), this);
        else
            Mensagens::Aviso(desconhecido ? produtoNaoLocalizado : erroPreenchimento, QString(), this);
        Edit1->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The insert dialog always passes no line. The change dialog passes the line found in Recebe,
    // or none when Recebe found none.
    const QString erro = GravaItemCompra(Logon->Conecta, m_pedido, *item, m_altera ? m_linha : std::nullopt);
    if (!erro.isEmpty()) {
        Mensagens::Erro(RecusaDoBanco(erro, QStringLiteral("o item não foi gravado")), QString(), this);
        Edit1->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The dialog closes as accepted only after the line has been written.
    accept();
}

// The two dialogs differ only in the mode flag and the object name.
TFormInsItens::TFormInsItens(QWidget *parent) : TFormItensCompra(false, parent)
{
    setObjectName(QStringLiteral("FormInsItens"));
}

TFormAltItens::TFormAltItens(QWidget *parent) : TFormItensCompra(true, parent)
{
    setObjectName(QStringLiteral("FormAltItens"));
}
