/*
 * Enters one stock movement. The operator types a product code, date, history, invoice, kind (0
 * exit, 1 entry) and quantity, and for an entry also cost, price, supplier and expiry. Confirming
 * builds a MovimentoEstoque and passes it to RegistraMovimento. Leaving the code reads the
 * product's name, cost, price, supplier and current stock. The cost and price read are kept in
 * m_custoLido and m_precoLido and used unless the operator types over them, which m_digitados
 * records. A markup read at first show, and stored through GravaMarkup, proposes the price from
 * the cost. The shared datasets are closed on open and restored by done.
 */
#include "products/UnitMovEst.h"

#include "platform/Campos.h"
#include "platform/Convencoes.h"
#include "platform/Digitados.h"
#include "core/Conexao.h"
#include "core/Formularios.h"
#include "core/Leitura.h"
#include "core/Login.h"
#include "core/UnitBiblioteca.h"
#include "core/Sessao.h"
#include "core/UnitTabela.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"
#include "products/Estoque.h"
#include "products/Precos.h"
#include "products/Produtos.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QVBoxLayout>

namespace {

// A label that shows a name looked up beside the fields: from the start it keeps the
// room of caracteres capitals of its font, and a longer text never widens the window
// nor takes room from the fields beside it.
void larguraNome(QLabel *rotulo, int caracteres)
{
    // The minimum width holds caracteres capital A's in the label's own font, so 40 for the
    // product name.
    rotulo->setMinimumWidth(rotulo->fontMetrics().horizontalAdvance(QString(caracteres, QLatin1Char('A'))));
    // With an Ignored horizontal policy, the label's size hint, which grows with its text, no
    // longer sways the layout; the vertical policy is kept.
    rotulo->setSizePolicy(QSizePolicy::Ignored, rotulo->sizePolicy().verticalPolicy());
}

}

static const QString produtoNaoLocalizado = QStringLiteral("        Produto Nao Localizado          ");

TFormMovEst::TFormMovEst(QWidget *parent) : Formulario(parent)
{
    // Every open reads afresh, so the shared datasets end closed (the ledger and the kit
    // components without filters): other forms then see the movements made here.
    if (Tabela) {
        // Each dataset is closed through m_tabelas so that done can put it back as it was through
        // Restaura.
        for (TDataSet *d : {&Tabela->TabProd, &Tabela->TabEmpresa, &Tabela->TabKitMaster, &Tabela->TabForne})
            m_tabelas.Guarda(d).Fecha();
        for (TDataSet *d : {&Tabela->TabEstFic, &Tabela->TabKitProd}) {
            GuardaDataSet &g = m_tabelas.Guarda(d);
            g.Fecha();
            g.SemFiltro();
        }
    }
    setObjectName(QStringLiteral("FormMovEst"));
    setWindowTitle(QStringLiteral("Movimenta Estoque"));
    CriaCampos();
    MontaLayout();
    LigaEventos();
    // The supplier lookup and its name label start hidden; MaskEdit2Exit shows the button only for
    // an entry.
    SpeedButton2->hide();
    Label18->hide();
    // The expiry date applies only to entries, and MaskEdit2Exit enables it for kind 1.
    MaskEdit3->setEnabled(false);
}

void TFormMovEst::CriaCampos()
{
    Edit1 = Campos::Campo(this, "Edit1", 14);
    SpeedButton1 = Campos::Busca(this, "SpeedButton1", QStringLiteral("..."));
    Label2 = new QLabel(QStringLiteral("Nome do Produto"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    MaskEdit1 = Campos::Campo(this, "MaskEdit1");
    Campos::Data(MaskEdit1);
    Edit2 = Campos::Campo(this, "Edit2");
    Edit7 = Campos::Campo(this, "Edit7");
    MaskEdit2 = Campos::Campo(this, "MaskEdit2");
    // This one-digit mask takes the kind, which MaskEdit2Exit accepts only as 0 or 1.
    MaskEdit2->setInputMask(QStringLiteral("9;_"));
    Label11 = new QLabel(QStringLiteral("(0) Saida / (1) Entrada"), this);
    Label11->setObjectName(QStringLiteral("Label11"));
    Edit3 = Campos::Campo(this, "Edit3");
    Label13 = new QLabel(QStringLiteral("0.0"), this);
    Label13->setObjectName(QStringLiteral("Label13"));
    Edit4 = Campos::Campo(this, "Edit4");
    Edit5 = Campos::Campo(this, "Edit5");
    DBEdit1 = Campos::Campo(this, "DBEdit1");
    Edit6 = Campos::Campo(this, "Edit6");
    SpeedButton2 = Campos::Busca(this, "SpeedButton2", QStringLiteral("..."));
    Label18 = new QLabel(this);
    Label18->setObjectName(QStringLiteral("Label18"));
    MaskEdit3 = Campos::Campo(this, "MaskEdit3");
    Campos::Data(MaskEdit3);
    BitBtn1 = Campos::Botao(this, "BitBtn1", QStringLiteral("&Confirme"));
    BitBtn3 = Campos::Botao(this, "BitBtn3", QStringLiteral("&Nao Confirmar"));
    BitBtn2 = Campos::Botao(this, "BitBtn2", QStringLiteral("&Retornar"));
    BitBtn5 = Campos::Botao(this, "BitBtn5", QStringLiteral("Compor &Preço"));
    BitBtn4 = Campos::Botao(this, "BitBtn4", QStringLiteral("Entrada NF\nVarios Itens"));
    // The button can be used only when Formularios has that form registered.
    BitBtn4->setEnabled(Formularios::Registrado(QStringLiteral("TFormNFEntrada")));

    for (QLineEdit *e : {Edit1, Edit2, Edit7, Edit6})
        Campos::Maiusculas(e);
    for (QLineEdit *e : {Edit3, Edit4, Edit5})
        Convencoes::VirgulaDecimal(e);
    // The fields keep their widths whatever name the product or the supplier beside them has.
    Campos::LarguraFixa(Edit1, QString(14, QLatin1Char('0')));
    for (QLineEdit *e : {MaskEdit1, MaskEdit3})
        Campos::LarguraFixa(e, QStringLiteral("00/00/0000"));   // a year of four digits whole
    Campos::LarguraFixa(Edit7, QStringLiteral("0000000000"));
    Campos::LarguraFixa(MaskEdit2, QStringLiteral("00"));
    for (QLineEdit *e : {Edit3, Edit4, Edit5})
        Campos::LarguraFixa(e, QStringLiteral("000.000,000"));
    Campos::LarguraFixa(DBEdit1, QStringLiteral("000,00"));
    Campos::LarguraFixa(Edit6, QStringLiteral("0000000000"));
    larguraNome(Label2, 40);
    larguraNome(Label18, 30);
    // Digitados records which of cost and price the operator typed over; propoePreco, DBEdit1Exit
    // and BitBtn1Click mark or read it.
    m_digitados = new Digitados(this, {Edit4, Edit5});
}

void TFormMovEst::MontaLayout()
{
    auto *g = new QGridLayout;
    int l = 0;
    // A widget alone in its row or beside only one other takes the rest of the row.
    const auto linha = [&](const QString &rotulo, QWidget *a, QWidget *b = nullptr, QWidget *c = nullptr) {
        g->addWidget(new QLabel(rotulo, this), l, 0);
        // A widget with no partner spans columns 1 to 3, as on the "Data" row. On the "Produto"
        // row each of the three widgets takes one column, and Label2 sits in the stretching column
        // 3.
        g->addWidget(a, l, 1, 1, b ? 1 : 3);
        if (b)
            g->addWidget(b, l, 2, 1, c ? 1 : 2);
        if (c)
            g->addWidget(c, l, 3);
        ++l;
    };
    g->setColumnStretch(3, 1);
    linha(QStringLiteral("Produto"), Edit1, SpeedButton1, Label2);
    linha(QStringLiteral("Data"), MaskEdit1);
    linha(QStringLiteral("Historico"), Edit2);
    linha(QStringLiteral("Nota Fiscal"), Edit7);
    linha(QStringLiteral("Cod Movimento"), MaskEdit2, Label11);
    linha(QStringLiteral("Quantidade"), Edit3);
    linha(QStringLiteral("Estoque Atual"), Label13);
    linha(QStringLiteral("Custo"), Edit4);
    linha(QStringLiteral("Venda"), Edit5);
    linha(QStringLiteral("Calcular Preço Venda"), DBEdit1, new QLabel(QStringLiteral("%"), this), BitBtn5);
    linha(QStringLiteral("Fornecedor"), Edit6, SpeedButton2, Label18);
    linha(QStringLiteral("Validade\nproduto"), MaskEdit3);
    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {BitBtn1, BitBtn3, BitBtn2, BitBtn4})
        botoes->addWidget(b);
    auto *v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addLayout(botoes);
}

void TFormMovEst::LigaEventos()
{
    // Enter walks the fields as the operator fills a movement.
    Convencoes::EnterAvanca(Edit1, MaskEdit1);
    Convencoes::EnterAvanca(MaskEdit1, Edit2);
    Convencoes::EnterAvanca(Edit2, Edit7);
    // When the kind field is disabled, Enter skips it and goes to the quantity.
    Campos::AoEnter(Edit7, [this]() { (MaskEdit2->isEnabled() ? MaskEdit2 : Edit3)->setFocus(Qt::TabFocusReason); });
    Convencoes::EnterAvanca(MaskEdit2, Edit3);
    // Any kind other than 0, empty included, counts as an entry here and leads to the cost. An
    // exit goes straight to Confirm.
    Campos::AoEnter(Edit3, [this]() { (entrada() ? static_cast<QWidget *>(Edit4) : BitBtn1)->setFocus(Qt::TabFocusReason); });
    Convencoes::EnterAvanca(Edit4, Edit5);
    Convencoes::EnterAvanca(Edit5, Edit6);
    Campos::AoEnter(Edit6, [this]() { (MaskEdit3->isEnabled() ? static_cast<QWidget *>(MaskEdit3) : BitBtn1)->setFocus(Qt::TabFocusReason); });
    Convencoes::EnterAvanca(MaskEdit3, BitBtn1);
    // After the markup, Enter goes to the price it proposes.
    Convencoes::EnterAvanca(DBEdit1, Edit5);

    Campos::AoEntrar(Edit1, [this]() { Edit1Enter(); });
    // The cost text is kept on entering so that Edit4Exit can tell whether it changed.
    Campos::AoEntrar(Edit4, [this]() { m_custoAoEntrar = Edit4->text(); });
    Convencoes::AoSair(Edit1, [this]() { Edit1Exit(); });
    Convencoes::AoSair(MaskEdit2, [this]() { MaskEdit2Exit(); });
    Convencoes::AoSair(Edit4, [this]() { Edit4Exit(); });
    Convencoes::AoSair(DBEdit1, [this]() { DBEdit1Exit(); });
    Convencoes::AoSair(Edit6, [this]() { Edit6Exit(); });
    connect(SpeedButton1, &QPushButton::clicked, this, &TFormMovEst::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &TFormMovEst::SpeedButton2Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormMovEst::BitBtn1Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFormMovEst::BitBtn3Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn5, &QPushButton::clicked, this, &TFormMovEst::BitBtn5Click);
    connect(BitBtn4, &QPushButton::clicked, this, [this]() { Formularios::Executa(QStringLiteral("TFormNFEntrada"), this); });
}

void TFormMovEst::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // The markup is read only on the first show; showing the form again does not read it afresh.
    if (m_mostrou)
        return;
    m_mostrou = true;
    const auto markup = LeMarkup(Logon->Conecta);
    // When no markup is stored, 0 is written so that later reads find one. A failed write is
    // reported, and the form goes on with 0.
    if (!markup) {
        const QString erro = GravaMarkup(Logon->Conecta, 0);
        if (!erro.isEmpty())
            Mensagens::Erro(erro, QString(), this);
    }
    // m_markupGravado is what the database holds, and m_markupDoPreco is the markup the shown
    // price follows; DBEdit1Exit compares the field against each.
    m_markupGravado = m_markupDoPreco = markup.value_or(0);
    DBEdit1->setText(QString::number(markup.value_or(0)));
    Edit1->setFocus(Qt::OtherFocusReason);
}

bool TFormMovEst::entrada() const
{
    // An empty kind also counts as an entry.
    return MaskEdit2->text().trimmed() != QLatin1String("0");
}

void TFormMovEst::Edit1Enter()
{
    // Entering the code resets the entry-only state: the lookup is hidden, the expiry disabled and
    // the stock shown as 0.0, while kind, cost and price are enabled.
    SpeedButton2->hide();
    Label18->hide();
    Edit6->clear();
    MaskEdit3->setEnabled(false);
    Label13->setText(QStringLiteral("0.0"));
    for (QWidget *w : {static_cast<QWidget *>(MaskEdit2), static_cast<QWidget *>(Edit4), static_cast<QWidget *>(Edit5)})
        w->setEnabled(true);
}

void TFormMovEst::mostraProduto(const QString &codigo)
{
    Leitura q(Logon->Conecta,
              QStringLiteral("SELECT FIRST 1 NOME, CUSTO, VALOR, FORNECEDOR FROM PRODUTOS WHERE CODIGO = ?"));
    q.addBindValue(codigo);
    if (!q.exec()) {
        Mensagens::Erro(RecusaDoBanco(q.erro(), QStringLiteral("o produto não foi lido")), QString(), this);
        return;
    }
    const bool achou = q.next();
    if (achou) {
        Label2->setText(q.value(0).toString());
        m_custoLido = q.value(1).toDouble();
        m_precoLido = q.value(2).toDouble();
        // The fields show two decimals, but m_custoLido keeps the full value. A cost of 1.2345
        // shows as 1.23, and BitBtn1Click records 1.2345 unless the field is typed over.
        Edit4->setText(FormataValor(QStringLiteral("0.00"), *m_custoLido).trimmed());
        Edit5->setText(FormataValor(QStringLiteral("0.00"), *m_precoLido).trimmed());
        // The values were just read, so no field counts as typed over.
        m_digitados->Limpa();
        m_fornecedorProduto = q.value(3).toString();
        Edit6->setText(m_fornecedorProduto);
    } else {
        // For an unknown code, Edit6Exit has no product supplier to match against.
        m_fornecedorProduto.clear();
    }
    QString erro;
    // The stock is read even for a code not found. On an error the message shows, but m_estoque
    // still takes the value returned.
    m_estoque = EstoqueProduto(Logon->Conecta, codigo, &erro);
    if (!erro.isEmpty())
        Mensagens::Erro(erro, QString(), this);
    Label13->setText(FormataNumeroDireita(QStringLiteral("###0.000"), 12, m_estoque));
    // The warning comes after the stock is shown, and focus goes back to the code.
    if (!achou) {
        Mensagens::Aviso(produtoNaoLocalizado, QString(), this);
        Edit1->setFocus(Qt::OtherFocusReason);
    }
}

void TFormMovEst::Edit1Exit()
{
    const QString codigo = NormalizaCodigo(Edit1->text());
    // The normalised code is written back, so the field shows the code that is looked up.
    Edit1->setText(codigo);
    Label11->setText(QStringLiteral("(0) Saida / (1) Entrada"));
    // Leaving the code clears the rest of the movement and forgets the cost and price read, even
    // when the same code is left.
    for (QLineEdit *e : {Edit2, Edit3, Edit4, Edit5, MaskEdit1, MaskEdit2})
        e->clear();
    esqueceProduto();
    // An empty code sends focus to Return without reading anything.
    if (codigo.isEmpty()) {
        BitBtn2->setFocus(Qt::OtherFocusReason);
        return;
    }
    mostraProduto(codigo);
}

void TFormMovEst::SpeedButton1Click()
{
    Formularios::Executa(QStringLiteral("TFormLcPro"), this);
    // When the lookup left TabProd open, the chosen code is found there; otherwise the code
    // returned in Sessao.CodRetorno is read from PRODUTOS. Either way only the code and the name
    // are set; the cost, price and stock are read by Edit1Exit when the field is left.
    if (Tabela && Tabela->TabProd.Active()) {
        // The lookup leaves the shared products open; in code order, on the chosen one.
        TDataSet &p = Tabela->TabProd;
        p.SetIndexFieldNames(QStringLiteral("CODIGO"));
        if (!Sessao.CodRetorno.isEmpty() && p.Locate(QStringLiteral("CODIGO"), Sessao.CodRetorno)) {
            Edit1->setText(p.FieldByName(QStringLiteral("CODIGO")).AsString());
            Label2->setText(p.FieldByName(QStringLiteral("NOME")).AsString());
        }
    } else if (!Sessao.CodRetorno.isEmpty()) {
        Edit1->setText(Sessao.CodRetorno);
        Leitura q(Logon->Conecta, QStringLiteral("SELECT FIRST 1 NOME FROM PRODUTOS WHERE CODIGO = ?"));
        q.addBindValue(Sessao.CodRetorno);
        if (!q.exec())
            Mensagens::Erro(RecusaDoBanco(q.erro(), QStringLiteral("o produto não foi lido")), QString(), this);
        else if (q.next())
            Label2->setText(q.value(0).toString());
    }
    Edit1->setFocus(Qt::OtherFocusReason);
}

void TFormMovEst::MaskEdit2Exit()
{
    const QString d = MaskEdit2->text().trimmed();
    if (d == QLatin1String("1")) {
        Label11->setText(QStringLiteral("Entrada"));
        for (QWidget *w : {static_cast<QWidget *>(Edit4), static_cast<QWidget *>(Edit5), static_cast<QWidget *>(Edit6),
                           static_cast<QWidget *>(SpeedButton2)})
            w->show();
        MaskEdit3->setEnabled(true);
    } else if (d == QLatin1String("0")) {
        Label11->setText(QStringLiteral("Saida"));
        // An exit hides cost, price and supplier and disables the expiry.
        for (QWidget *w : {static_cast<QWidget *>(Edit4), static_cast<QWidget *>(Edit5), static_cast<QWidget *>(Edit6)})
            w->hide();
        MaskEdit3->setEnabled(false);
    } else {
        MaskEdit2->setFocus(Qt::OtherFocusReason);
    }
}

// The cost and price fields no longer show a product read.
void TFormMovEst::esqueceProduto()
{
    m_custoLido.reset();
    m_precoLido.reset();
    m_digitados->Limpa();
}

void TFormMovEst::propoePreco()
{
    const int markup = LeInteiroOu(DBEdit1->text().trimmed(), 0);
    // A markup of 0, or one that cannot be read, leaves the price as it is.
    if (markup == 0)
        return;
    double custo = 0;
    if (!LeValor(Edit4->text(), custo)) {
        Mensagens::Erro(QStringLiteral("'%1' não é um valor numérico válido").arg(Edit4->text()), QString(), this);
        return;
    }
    Edit5->setText(TextoNumero(PrecoPorMarkup(custo, markup)));
    m_digitados->Marca(Edit5);   // a price computed from what was typed is stored as typed
    // The markup the price now follows is remembered, so DBEdit1Exit does not recompute the price
    // for that same markup.
    m_markupDoPreco = markup;
}

void TFormMovEst::Edit4Exit()
{
    // Passing through the cost leaves the price as it is, a price typed over included.
    if (Edit4->text() != m_custoAoEntrar)
        propoePreco();
}

void TFormMovEst::DBEdit1Exit()
{
    int markup = 0;
    // A markup that cannot be read keeps focus in the field, and nothing is stored.
    if (!LeInteiro(DBEdit1->text().trimmed(), markup)) {
        Mensagens::Erro(QStringLiteral("'%1' não é um valor inteiro válido").arg(DBEdit1->text()), QString(), this);
        DBEdit1->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A markup left as it was is not stored again, and the price shown (typed over or
    // not) stays: it is computed again only when the markup changed.
    if (markup != m_markupGravado) {
        const QString erro = GravaMarkup(Logon->Conecta, markup);
        if (!erro.isEmpty())
            Mensagens::Erro(erro, QString(), this);
        else
            m_markupGravado = markup;
    }
    if (markup == m_markupDoPreco)
        return;
    m_markupDoPreco = markup;
    double custo = 0;
    // With markup 0 or a cost that cannot be read, only the markup is remembered and the price
    // stays as shown.
    if (markup != 0 && LeValor(Edit4->text(), custo)) {
        Edit5->setText(TextoNumero(PrecoPorMarkup(custo, markup)));
        m_digitados->Marca(Edit5);
    }
}

void TFormMovEst::BitBtn5Click()
{
    Formularios::Executa(QStringLiteral("TFormCalculo"), this);
    double r = 0;
    // The calculation form returns its result in Sessao.CodRetorno; text that is not a number
    // leaves the markup as it was.
    if (LeValor(Sessao.CodRetorno, r)) {
        const QString erro = GravaMarkup(Logon->Conecta, r);
        if (!erro.isEmpty())
            Mensagens::Erro(erro, QString(), this);
        else {
            // The markup is shown and remembered rounded, so 32.6 becomes 33. m_markupDoPreco is
            // not updated, so the next DBEdit1Exit recomputes the price when the two differ.
            DBEdit1->setText(QString::number(std::lround(r)));
            m_markupGravado = int(std::lround(r));
        }
    }
    DBEdit1->setFocus(Qt::OtherFocusReason);
}

void TFormMovEst::Edit6Exit()
{
    const QString texto = Edit6->text().trimmed();
    // An empty field, or the product's own supplier, names no supplier to check.
    if (texto.isEmpty() || texto == m_fornecedorProduto)
        return;
    int codigo = 0;
    bool achou = false;
    // Text that is not an integer is not looked up and counts as a supplier not found.
    if (LeInteiro(texto, codigo)) {
        Leitura q(Logon->Conecta, QStringLiteral("SELECT FIRST 1 ID FROM FORNECEDOR WHERE CODIGO = ?"));
        q.addBindValue(codigo);
        if (!q.exec()) {
            // A read that failed is told as such, not as a supplier not registered.
            Mensagens::Erro(RecusaDoBanco(q.erro(), QStringLiteral("o fornecedor não foi lido")), QString(), this);
            Edit6->setFocus(Qt::OtherFocusReason);
            return;
        }
        achou = q.next();
    }
    if (!achou) {
        Mensagens::Aviso(QStringLiteral("        Fornecedor não Localizado          "), QString(), this);
        // The field goes back to the product's supplier, which is empty when the product was not
        // found.
        Edit6->setText(m_fornecedorProduto);
        Edit6->setFocus(Qt::OtherFocusReason);
    }
}

void TFormMovEst::SpeedButton2Click()
{
    Formularios::Executa(QStringLiteral("TFormBuscaFor"), this);
    int codigo = 0;
    // A lookup left without a numeric code leaves the supplier field unchanged.
    if (!LeInteiro(Sessao.CodRetorno, codigo))
        return;
    Leitura q(Logon->Conecta, QStringLiteral("SELECT FIRST 1 NOME FROM FORNECEDOR WHERE CODIGO = ?"));
    q.addBindValue(codigo);
    if (!q.exec())
        Mensagens::Erro(RecusaDoBanco(q.erro(), QStringLiteral("o fornecedor não foi lido")), QString(), this);
    else if (q.next()) {
        // The name shows with a "Troca:" prefix. The code is put in Edit6 even when no name is
        // found.
        Label18->setText(QStringLiteral("Troca:") + q.value(0).toString());
        Label18->show();
    }
    Edit6->setText(Sessao.CodRetorno);
}

void TFormMovEst::BitBtn1Click()
{
    const QString codigo = NormalizaCodigo(Edit1->text());
    Edit1->setText(codigo);
    int nfiscal = 0;
    // An invoice that cannot be read is shown as 0 and recorded as 0.
    if (!LeInteiro(Edit7->text().trimmed(), nfiscal))
        Edit7->setText(QStringLiteral("0"));
    const QDate data = Campos::LeData(MaskEdit1);
    double quant = 0;
    const auto limpa = [this]() {
        for (QLineEdit *e : {Edit1, Edit3, Edit4, Edit5, MaskEdit1})
            e->clear();
        esqueceProduto();
        Edit1->setFocus(Qt::OtherFocusReason);
    };
    // A missing date, or a quantity that is unreadable or 0, warns and clears the form, dropping
    // the product.
    if (!data.isValid() || !LeValor(Edit3->text(), quant) || quant == 0) {
        Mensagens::Aviso(QStringLiteral(" Data e ou quantidade obrigatorias.. "), QString(), this);
        limpa();
        return;
    }
    int fornecedor = 0;
    if (!LeInteiro(Edit6->text().trimmed(), fornecedor))
        Edit6->setText(QStringLiteral("0"));
    SpeedButton2->hide();
    // The cost and the price not typed over are the product's as read, thousandths and all.
    double custo = 0;
    // A cost read as 1.2345 and not typed over is recorded as 1.2345; a typed 1.30 is recorded as
    // 1.30.
    if (m_custoLido && !m_digitados->Digitado(Edit4))
        custo = *m_custoLido;
    else if (!LeValor(Edit4->text(), custo)) {
        Mensagens::Erro(QStringLiteral("'%1' não é um valor numérico válido").arg(Edit4->text()), QString(), this);
        // An unreadable cost returns without clearing, so the operator can correct it.
        return;
    }
    MovimentoEstoque m;
    m.codigo = codigo;
    m.data = data;
    m.historico = Edit2->text();
    m.nfiscal = nfiscal;
    m.entrada = entrada();
    m.quantidade = quant;
    m.custo = custo;
    // This is the stock read when the product was shown, passed along with the movement.
    m.estoqueAntes = m_estoque;
    if (m.entrada) {
        // For an entry, an invalid expiry date stops here; ConfereData does the reporting.
        if (!Campos::ConfereData(MaskEdit3, m.validade, this))
            return;
        double preco = 0;
        // The price is assigned only when none was read or the operator typed it, and it parses;
        // otherwise m.preco is not assigned.
        if ((!m_precoLido || m_digitados->Digitado(Edit5)) && LeValor(Edit5->text(), preco))
            m.preco = preco;
    }
    // An error is shown, yet the form is cleared either way; success shows no message.
    const ResultadoMovimento r = RegistraMovimento(Logon->Conecta, m);
    if (!r.erro.isEmpty())
        Mensagens::Erro(r.erro, QString(), this);
    limpa();
}

void TFormMovEst::BitBtn3Click()
{
    // Not confirming clears the movement but keeps the invoice, the supplier and the expiry as
    // typed.
    for (QLineEdit *e : {Edit1, Edit2, Edit3, Edit4, Edit5, MaskEdit1, MaskEdit2})
        e->clear();
    esqueceProduto();
    Edit1->setFocus(Qt::OtherFocusReason);
}

void TFormMovEst::done(int r)
{
    // The shared datasets are put back before the form closes, on every close that goes through
    // done.
    m_tabelas.Restaura();
    Formulario::done(r);
}
