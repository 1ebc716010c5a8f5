/*
 * Builds an incoming invoice line by line and posts it in one call. Each line is typed, or
 * imported from a purchase order, into m_linhas, and mostraLinhas redraws the grid, the cost total
 * and a copy in Tabela->TabPedido from that list each time it changes. Product and supplier codes
 * are read when their fields are left. A failed read keeps the code and returns the focus to it
 * through voltaA. Processar entrada hands header and lines to ProcessaEntrada, and the form is
 * emptied only when that succeeds.
 */
#include "products/UnitNFEntrada.h"

#include "core/UnitBiblioteca.h"
#include "core/Formularios.h"
#include "core/Leitura.h"
#include "core/Conexao.h"
#include "core/Login.h"
#include "core/Sessao.h"
#include "core/UnitTabela.h"
#include "platform/Campos.h"
#include "platform/Convencoes.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"
#include "platform/Relogio.h"
#include "products/Precos.h"
#include "products/Produtos.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

static const QString produtoNaoLocalizado = QStringLiteral("        Produto Nao Localizado          ");

TFormNFEntrada::TFormNFEntrada(QWidget *parent) : Formulario(parent)
{
    setObjectName(QStringLiteral("FormNFEntrada"));
    setWindowTitle(QStringLiteral(".: Entrada N. Fiscais :."));
    CriaCampos();
    MontaLayout();
    LigaEventos();
    // A new invoice: no staged titles and an empty line list.
    const QString erro = LimpaTitulosPreparados(Logon->Conecta);
    // A failure to clear the staged titles is reported, but the form still opens.
    if (!erro.isEmpty())
        Mensagens::Erro(erro, QString(), this);
    mostraLinhas();
}

void TFormNFEntrada::CriaCampos()
{
    Edit1 = Campos::Campo(this, "Edit1");
    MaskEdit1 = Campos::Campo(this, "MaskEdit1");
    Campos::Data(MaskEdit1);
    MaskEdit1->setToolTip(QStringLiteral("Data da movimentação"));
    Edit2 = Campos::Campo(this, "Edit2");
    Edit2->setToolTip(QStringLiteral("Historico da movimentação"));
    Edit3 = Campos::Campo(this, "Edit3");
    SpeedButton2 = Campos::Busca(this, "SpeedButton2", QStringLiteral("..."));
    Label5 = new QLabel(this);
    Label5->setObjectName(QStringLiteral("Label5"));
    Edit9 = Campos::Campo(this, "Edit9");
    BitBtn5 = Campos::Botao(this, "BitBtn5", QStringLiteral("Ver Pedidos"));
    BitBtn6 = Campos::Botao(this, "BitBtn6", QStringLiteral("Importar Pedido"));
    BitBtn7 = Campos::Botao(this, "BitBtn7", QStringLiteral("Lanc C. Pagar"));
    Edit4 = Campos::Campo(this, "Edit4", 14);
    Edit4->setToolTip(QStringLiteral("Codigo do Produto"));
    SpeedButton1 = Campos::Busca(this, "SpeedButton1", QStringLiteral("..."));
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Edit5 = Campos::Campo(this, "Edit5");
    Edit6 = Campos::Campo(this, "Edit6");
    Edit7 = Campos::Campo(this, "Edit7");
    BitBtn1 = Campos::Botao(this, "BitBtn1", QStringLiteral("&Confirme"));
    BitBtn1->setToolTip(QStringLiteral("Confirmar a movimentação"));
    // Five columns, in the order mostraLinhas fills each row.
    m_modelo = new QStandardItemModel(0, 5, this);
    m_modelo->setHorizontalHeaderLabels({QStringLiteral("Codigo"), QStringLiteral("Nome"), QStringLiteral("Quantidade"),
                                         QStringLiteral("Custo"), QStringLiteral("Total")});
    DBGrid1 = Campos::Grade(this, "DBGrid1", m_modelo);
    BitBtn3 = Campos::Botao(this, "BitBtn3", QStringLiteral("&Estornar"));
    Label13 = new QLabel(QStringLiteral("0,00"), this);
    Label13->setObjectName(QStringLiteral("Label13"));
    BitBtn2 = Campos::Botao(this, "BitBtn2", QStringLiteral("&Retornar"));
    BitBtn2->setToolTip(QStringLiteral("Retornar ao menu principal"));
    BitBtn4 = Campos::Botao(this, "BitBtn4", QStringLiteral("&Processar entrada"));
    for (QLineEdit *e : {Edit1, Edit2, Edit3, Edit4, Edit9})
        Campos::Maiusculas(e);
    for (QLineEdit *e : {Edit5, Edit6, Edit7})
        Convencoes::VirgulaDecimal(e);
}

void TFormNFEntrada::MontaLayout()
{
    auto *g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Nota Fiscal N."), this), 0, 0);
    g->addWidget(Edit1, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Data"), this), 0, 2);
    g->addWidget(MaskEdit1, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Pedido/Obs"), this), 1, 0);
    g->addWidget(Edit2, 1, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Fornecedor"), this), 2, 0);
    g->addWidget(Edit3, 2, 1);
    g->addWidget(SpeedButton2, 2, 2);
    g->addWidget(Label5, 2, 3);
    g->addWidget(new QLabel(QStringLiteral("Pedido Numero"), this), 3, 0);
    g->addWidget(Edit9, 3, 1);
    auto *bp = new QHBoxLayout;
    for (QPushButton *b : {BitBtn5, BitBtn6, BitBtn7})
        bp->addWidget(b);
    g->addLayout(bp, 3, 2, 1, 2);
    auto *l = new QGridLayout;
    int c = 0;
    // Each label sits above its field in the same column, with c counting 0 to 5. Confirme then
    // takes column 6 in the field row.
    for (auto [rotulo, w] : {std::pair<const char *, QWidget *>{"Produto", Edit4}, {"", SpeedButton1},
                             {"Nome do Produto", Label2}, {"Quantidade", Edit5}, {"Custo", Edit6}, {"Venda", Edit7}}) {
        l->addWidget(new QLabel(QString::fromLatin1(rotulo), this), 0, c);
        l->addWidget(w, 1, c++);
    }
    l->addWidget(BitBtn1, 1, c);
    auto *total = new QHBoxLayout;
    total->addWidget(BitBtn3);
    total->addStretch();
    total->addWidget(new QLabel(QStringLiteral("Total Custo"), this));
    total->addWidget(Label13);
    auto *fim = new QHBoxLayout;
    fim->addWidget(BitBtn2);
    fim->addWidget(BitBtn4);
    auto *v = new QVBoxLayout(this);
    v->addWidget(Campos::Negrito(this, QStringLiteral("| Entrada de Nota Fiscal |")));
    v->addLayout(g);
    v->addLayout(l);
    v->addWidget(DBGrid1);
    v->addLayout(total);
    v->addLayout(fim);
}

void TFormNFEntrada::LigaEventos()
{
    Convencoes::EnterAvanca(Edit1, MaskEdit1);
    Convencoes::EnterAvanca(MaskEdit1, Edit2);
    Convencoes::EnterAvanca(Edit2, Edit3);
    Convencoes::EnterAvanca(Edit3, Edit4);
    Convencoes::EnterAvanca(Edit4, Edit5);
    Convencoes::EnterAvanca(Edit5, Edit6);
    Convencoes::EnterAvanca(Edit6, Edit7);
    Convencoes::EnterAvanca(Edit7, BitBtn1);
    Convencoes::AoSair(Edit3, [this]() { Edit3Exit(); });
    // Entering Produto empties the line being typed, unless voltaA is moving the focus back after
    // a failed read.
    Campos::AoEntrar(Edit4, [this]() { if (!m_ignoraEntrada) Edit4Enter(); });
    Convencoes::AoSair(Edit4, [this]() { Edit4Exit(); });
    Convencoes::AoSair(Edit6, [this]() { Edit6Exit(); });
    connect(SpeedButton2, &QPushButton::clicked, this, &TFormNFEntrada::SpeedButton2Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &TFormNFEntrada::SpeedButton1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormNFEntrada::BitBtn1Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFormNFEntrada::BitBtn3Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TFormNFEntrada::BitBtn5Click);
    connect(BitBtn6, &QPushButton::clicked, this, &TFormNFEntrada::BitBtn6Click);
    // Lanc C. Pagar opens the payables form and leaves this one as it is.
    connect(BitBtn7, &QPushButton::clicked, this, [this]() { Formularios::Executa(QStringLiteral("TFormTPagar"), this); });
    connect(BitBtn4, &QPushButton::clicked, this, &TFormNFEntrada::BitBtn4Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::accept);
}

void TFormNFEntrada::mostraLinhas()
{
    // The grid and the pedido copy are both rebuilt from m_linhas each time, so an added or
    // removed line never leaves a stale row.
    m_modelo->removeRows(0, m_modelo->rowCount());
    // The unrounded line totals, rounded once when shown.
    double total = 0;
    if (Tabela)
        Tabela->EsvaziaPedido();
    int linha = 0;
    for (const LinhaEntrada &l : m_linhas) {
        // For example, quantity 2 at cost 1,50 gives a line total of 3,00, which is added to the
        // footer.
        const double tot = l.quantidade * l.valor;
        total += tot;
        m_modelo->appendRow({new QStandardItem(l.codigo), new QStandardItem(l.nome), new QStandardItem(TextoNumero(l.quantidade)),
                             new QStandardItem(FormataValor(QStringLiteral("0.00"), l.valor)),
                             new QStandardItem(FormataValor(QStringLiteral("0.00"), tot))});
        if (Tabela) {
            // The TabPedido copy cuts the code to 14 and the name to 40 characters, and numbers
            // the lines from 1 in list order.
            TDataSet &p = Tabela->TabPedido;
            p.Append();
            p.FieldByName(QStringLiteral("Codigo")).SetValue(l.codigo.left(14));
            p.FieldByName(QStringLiteral("Nome")).SetValue(l.nome.left(40));
            p.FieldByName(QStringLiteral("Quantidade")).SetValue(l.quantidade);
            p.FieldByName(QStringLiteral("Valor")).SetValue(l.valor);
            p.FieldByName(QStringLiteral("Linha")).SetValue(++linha);
            p.Post();
        }
    }
    // The last line is made current, so Estornar with no click picks the line just added.
    if (!m_linhas.isEmpty())
        DBGrid1->setCurrentIndex(m_modelo->index(m_modelo->rowCount() - 1, 0));
    Label13->setText(FormataNumeroDireita(QStringLiteral("#0.00"), 12, total));
}

// Returns Falhou, Achou or NaoExiste, so callers can tell a server failure from a missing
// supplier. A missing one clears the name shown.
Lido TFormNFEntrada::mostraFornecedor(int codigo)
{
    Leitura q(Logon->Conecta, QStringLiteral("SELECT FIRST 1 NOME FROM FORNECEDOR WHERE CODIGO = ?"));
    q.addBindValue(codigo);
    if (!q.exec()) {
        // A read that failed is told as such; the name shown stays.
        Mensagens::Erro(RecusaDoBanco(q.erro(), QStringLiteral("o fornecedor não foi lido")), QString(), this);
        return Lido::Falhou;
    }
    if (q.next()) {
        Label5->setText(q.value(0).toString());
        return Lido::Achou;
    }
    Label5->clear();
    return Lido::NaoExiste;
}

void TFormNFEntrada::voltaA(QLineEdit *campo)
{
    // The focus change is deferred to the next event-loop turn, so it happens after the leave that
    // called it has finished. The flag only matters for Edit4, whose entering would otherwise
    // empty the line being kept.
    QTimer::singleShot(0, this, [this, campo]() {
        m_ignoraEntrada = true;
        campo->setFocus(Qt::OtherFocusReason);
        m_ignoraEntrada = false;
    });
}

void TFormNFEntrada::Edit3Exit()
{
    const QString texto = Edit3->text().trimmed();
    if (texto.isEmpty()) {
        Label5->clear();
        return;
    }
    int codigo = 0;
    // Text that is not an integer is treated like a missing supplier, without any query.
    const Lido lido = LeInteiro(texto, codigo) ? mostraFornecedor(codigo) : Lido::NaoExiste;
    if (lido == Lido::Falhou) {
        voltaA(Edit3);   // the code kept for the same Enter once the server is back
    } else if (lido == Lido::NaoExiste) {
        Mensagens::Aviso(QStringLiteral("        Fornecedor não Localizado          "), QString(), this);
        Edit3->setFocus(Qt::OtherFocusReason);
    }
}

void TFormNFEntrada::SpeedButton2Click()
{
    // Cleared first, so a code left by an earlier search is not taken as this one's answer.
    Sessao.CodRetorno.clear();
    Formularios::Executa(QStringLiteral("TFormBuscaFor"), this);
    int codigo = 0;
    // The code is written when the supplier was found or could not be read; only a known absence
    // drops it. The focus then goes to the field, and leaving it reads the code again.
    if (LeInteiro(Sessao.CodRetorno.trimmed(), codigo) && mostraFornecedor(codigo) != Lido::NaoExiste)
        Edit3->setText(QString::number(codigo));
    Edit3->setFocus(Qt::OtherFocusReason);
}

// Venda is left as it was; leaving Produto overwrites it when the product is found.
void TFormNFEntrada::Edit4Enter()
{
    for (QLineEdit *e : {Edit4, Edit5, Edit6})
        e->clear();
    Label2->clear();
}

void TFormNFEntrada::Edit4Exit()
{
    const QString codigo = NormalizaCodigo(Edit4->text());
    Edit4->setText(codigo);
    if (codigo.isEmpty())
        return;
    Leitura q(Logon->Conecta, QStringLiteral("SELECT FIRST 1 NOME, CUSTO, VALOR FROM PRODUTOS WHERE CODIGO = ?"),
              Leitura::Preparada);
    q.addBindValue(codigo);
    if (!q.exec()) {
        // Not read is not "not found": told, nothing emptied, the code kept in its field
        // for the same Enter once the server is back.
        Mensagens::Erro(RecusaDoBanco(q.erro(), QStringLiteral("o produto não foi lido")), QString(), this);
        voltaA(Edit4);
        return;
    }
    if (q.next()) {
        Label2->setText(q.value(0).toString());
        // Cost and price come as two-decimal text, with the padding of the right-aligned format
        // trimmed off. The quantity is left for the user.
        Edit6->setText(FormataNumeroDireita(QStringLiteral("0.00"), 12, q.value(1).toDouble()).trimmed());
        Edit7->setText(FormataNumeroDireita(QStringLiteral("0.00"), 12, q.value(2).toDouble()).trimmed());
        return;
    }
    Mensagens::Aviso(produtoNaoLocalizado, QString(), this);
    Edit4->setFocus(Qt::OtherFocusReason);
    // The line is emptied as on entering, so a missing code leaves no name, cost or quantity
    // behind.
    Edit4Enter();
}

void TFormNFEntrada::Edit6Exit()
{
    // With a company markup the sale price starts as the cost itself.
    if (LeMarkup(Logon->Conecta).value_or(0) != 0)
        Edit7->setText(Edit6->text());
}

void TFormNFEntrada::SpeedButton1Click()
{
    Sessao.CodRetorno.clear();
    Formularios::Executa(QStringLiteral("TFormLcPro"), this);
    // The focus goes to "Produto" first: entering it empties the line, and what the
    // search returned is written after, whichever field the search was opened from.
    Edit4->setFocus(Qt::OtherFocusReason);
    // A search closed with no choice leaves CodRetorno empty and the line as entering left it. A
    // code that is read but not found is not written.
    if (!Sessao.CodRetorno.isEmpty()) {
        Leitura q(Logon->Conecta, QStringLiteral("SELECT FIRST 1 NOME FROM PRODUTOS WHERE CODIGO = ?"));
        q.addBindValue(Sessao.CodRetorno);
        if (!q.exec()) {
            // the code chosen kept: leaving the field reads it again
            Mensagens::Erro(RecusaDoBanco(q.erro(), QStringLiteral("o produto não foi lido")), QString(), this);
            Edit4->setText(Sessao.CodRetorno);
        } else if (q.next()) {
            Edit4->setText(Sessao.CodRetorno);
            Label2->setText(q.value(0).toString());
        }
    }
}

void TFormNFEntrada::BitBtn1Click()
{
    LinhaEntrada l;
    l.codigo = NormalizaCodigo(Edit4->text());
    // Cost or sale text that does not parse is replaced by "0" in its field. The line is still
    // added when code and quantity are right.
    if (!LeValor(Edit7->text(), l.venda))
        Edit7->setText(QStringLiteral("0"));
    if (!LeValor(Edit6->text(), l.valor))
        Edit6->setText(QStringLiteral("0"));
    l.nome = Label2->text();
    // Only the code and the quantity can block a line, and a quantity of 0 passes. The name is
    // whatever Label2 shows at this moment.
    if (l.codigo.isEmpty() || !LeValor(Edit5->text(), l.quantidade)) {
        Mensagens::Aviso(QStringLiteral("|      Erro no preenchimento...      |"), QString(), this);
    } else {
        m_linhas << l;
        mostraLinhas();
    }
    // Back on Produto, whose entering empties the line for the next item.
    Edit4->setFocus(Qt::OtherFocusReason);
}

void TFormNFEntrada::BitBtn3Click()
{
    const int linha = Campos::LinhaAtual(DBGrid1);
    // The default answer is No. The row index is checked because the grid may have no current row,
    // and the grid is redrawn either way.
    if (Mensagens::Confirma(QStringLiteral("Deseja Excluir Este Registro ?"), QStringLiteral("Excluir"), this,
                            Mensagens::Padrao::Nao)
        && linha >= 0 && linha < m_linhas.size())
        m_linhas.removeAt(linha);
    mostraLinhas();
}

void TFormNFEntrada::BitBtn5Click()
{
    QVariantMap volta;
    Formularios::Executa(QStringLiteral("TFormVerPedComp"), this, QVariantMap(), &volta);
    // Only a returned "pedido" key changes the field; a viewer closed without one leaves it.
    if (volta.contains(QStringLiteral("pedido")))
        Edit9->setText(QString::number(volta.value(QStringLiteral("pedido")).toInt()));
}

void TFormNFEntrada::BitBtn6Click()
{
    int numero = 0;
    // A number that does not parse becomes 0 in the field and is imported as order 0.
    if (!LeInteiro(Edit9->text().trimmed(), numero)) {
        Edit9->setText(QStringLiteral("0"));
        numero = 0;
    }
    QString erro;
    const PedidoImportado p = ImportaPedido(Logon->Conecta, numero, &erro);
    // An error and found lines are handled apart: the error is shown, and any lines found are
    // still appended.
    if (!erro.isEmpty())
        Mensagens::Erro(erro, QString(), this);
    if (p.encontrado) {
        Edit3->setText(QString::number(p.fornecedor));
        mostraFornecedor(p.fornecedor);
        Edit2->setText(QStringLiteral("Pedido n.") + QString::number(numero));
        // The order's lines are appended to those already typed, so importing the same order twice
        // adds its lines twice.
        m_linhas << p.linhas;
    }
    mostraLinhas();
    Edit1->setFocus(Qt::OtherFocusReason);
}

void TFormNFEntrada::BitBtn4Click()
{
    int fornecedor = 0;
    // A supplier that does not parse is shown as "0" and sent as 0.
    if (!LeInteiro(Edit3->text().trimmed(), fornecedor))
        Edit3->setText(QStringLiteral("0"));
    NotaEntrada n;
    // An empty date is today's; one typed in part is refused, not replaced.
    if (!Campos::ConfereData(MaskEdit1, n.data, this))
        return;
    if (!n.data.isValid()) {
        n.data = Relogio::Hoje();
        Campos::MostraData(MaskEdit1, n.data);
    }
    n.numero = Edit1->text();
    n.obs = Edit2->text();
    n.fornecedor = fornecedor;
    if (!LeInteiro(Edit9->text().trimmed(), n.pedido)) {
        Edit9->setText(QStringLiteral("0"));
        n.pedido = 0;
    }
    // A copy of the lines goes out; m_linhas changes only after success.
    n.linhas = m_linhas;
    const QString erro = ProcessaEntrada(Logon->Conecta, n);
    if (!erro.isEmpty()) {
        // Nothing was written: the lines and the staged titles stay for another try.
        Mensagens::Erro(erro, QString(), this);
        return;
    }
    // Only the datasets that are open are refreshed, so they show the stock this entry changed.
    if (Tabela)
        for (TDataSet *d : {&Tabela->TabProd, &Tabela->TabEstFic})
            if (d->Active())
                d->Refresh();
    m_linhas.clear();
    mostraLinhas();
    // Venda and Pedido Numero keep their text, while the other header and line fields are emptied.
    for (QLineEdit *e : {Edit4, Edit2, Edit5, Edit6, Edit3, Edit1, MaskEdit1})
        e->clear();
    Label2->clear();
    Label5->clear();
}

void TFormNFEntrada::done(int r)
{
    // The lines and the pedido copy are dropped before closing. The staged titles are cleared only
    // when the next form is built.
    m_linhas.clear();
    if (Tabela)
        Tabela->EsvaziaPedido();
    Formulario::done(r);
}
