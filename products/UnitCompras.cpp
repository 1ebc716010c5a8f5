/*
 * The purchase order screen shows one order header at a time, edited in the fields, with its lines
 * listed from COMPPED and its totals below. m_pedido holds the order shown, or 0 for none.
 * mostraPedido is the one place that sets it, and it reloads the fields, the supplier name and the
 * lines. The header is written only by gravaCabecalho, which writes just the fields marked as
 * typed, and the actions that move to another order or open a new one call it first. Lines are
 * inserted and altered through other forms, and each action ends in leItens so the grid and totals
 * follow the database.
 */
#include "products/UnitCompras.h"

#include "core/UnitBiblioteca.h"
#include "core/Conexao.h"
#include "core/Formularios.h"
#include "core/Leitura.h"
#include "core/ListaRegistros.h"
#include "core/Login.h"
#include "core/Sessao.h"
#include "platform/Campos.h"
#include "platform/Digitados.h"
#include "platform/Convencoes.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"
#include "products/Compras.h"
#include "products/UnitCompraQui.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

static QString numero(double v)
{
    // Two decimals padded to 12 characters. The printout trims this padding again in its summary.
    return FormataNumeroDireita(QStringLiteral("#0.00"), 12, v);
}

TFormCompras::TFormCompras(QWidget *parent) : Formulario(parent)
{
    setObjectName(QStringLiteral("FormCompras"));
    setWindowTitle(QStringLiteral(".: Controle de Compras :."));
    CriaCampos();
    MontaLayout();
    LigaEventos();
    QString erro;
    const QList<int> pedidos = NumerosPedidos(Logon->Conecta, &erro);
    if (!erro.isEmpty())
        Mensagens::Erro(erro, QString(), this);
    // The first number of the list is shown. An empty list or a failed read opens on no order at
    // all (0).
    mostraPedido(pedidos.isEmpty() ? 0 : pedidos.first());
}

void TFormCompras::CriaCampos()
{
    BitBtn1 = Campos::Botao(this, "BitBtn1", QStringLiteral("&A-Novo Pedido"));
    BitBtn2 = Campos::Botao(this, "BitBtn2", QStringLiteral("&B-Ver Pedidos"));
    BitBtn3 = Campos::Botao(this, "BitBtn3", QStringLiteral("&C-Excluir Pedido"));
    DBEdit1 = Campos::Campo(this, "DBEdit1");
    // The order number comes only from the database, so the field is shown but never typed in or
    // focused.
    DBEdit1->setReadOnly(true);
    DBEdit1->setFocusPolicy(Qt::NoFocus);
    DBEdit2 = Campos::Campo(this, "DBEdit2");
    DBEdit3 = Campos::Campo(this, "DBEdit3");
    for (QLineEdit *e : {DBEdit2, DBEdit3})
        Campos::Data(e);
    DBEdit4 = Campos::Campo(this, "DBEdit4", 15);
    DBEdit5 = Campos::Campo(this, "DBEdit5");
    SpeedButton1 = Campos::Busca(this, "SpeedButton1", QStringLiteral("..."));
    DBText1 = new QLabel(this);
    DBText1->setObjectName(QStringLiteral("DBText1"));
    DBEdit6 = Campos::Campo(this, "DBEdit6", 60);
    for (QLineEdit *e : {DBEdit4, DBEdit5, DBEdit6})
        Campos::Maiusculas(e);
    // The header keeps its fields whole however long the supplier's name beside them.
    Campos::LarguraFixa(DBEdit1, QStringLiteral("0000000000"));
    for (QLineEdit *e : {DBEdit2, DBEdit3})
        Campos::LarguraFixa(e, QStringLiteral("00/00/0000"));   // a year of four digits whole
    Campos::LarguraFixa(DBEdit4, QString(15, QLatin1Char('W')));
    Campos::LarguraFixa(DBEdit5, QStringLiteral("0000000000"));
    // Digitados watches the five editable header fields, and gravaCabecalho writes only the ones
    // it reports as typed.
    m_digitados = new Digitados(this, {DBEdit2, DBEdit3, DBEdit4, DBEdit5, DBEdit6});
    BitBtn4 = Campos::Botao(this, "BitBtn4", QStringLiteral("&D-Confirme"));
    BitBtn5 = Campos::Botao(this, "BitBtn5", QStringLiteral("&E-Inserir"));
    BitBtn6 = Campos::Botao(this, "BitBtn6", QStringLiteral("&F-Alterar"));
    BitBtn7 = Campos::Botao(this, "BitBtn7", QStringLiteral("&G-Excluir"));
    Itens = new ListaRegistros(this);
    const auto dinheiro = [](const QVariant &v) { return FormataValor(QStringLiteral("0.00"), v.toDouble()); };
    Itens->defineColunas({{QStringLiteral("CODIGO"), QStringLiteral("CODIGO")},
                          {QStringLiteral("NOME"), QStringLiteral("NOME")},
                          {QStringLiteral("QUANT"), QStringLiteral("QUANT"), [](const QVariant &v) { return TextoNumero(v.toDouble()); }},
                          {QStringLiteral("CUSTO"), QStringLiteral("CUSTO"), dinheiro},
                          {QStringLiteral("IPI"), QStringLiteral("IPI")},
                          {QStringLiteral("ICM"), QStringLiteral("ICM")},
                          {QStringLiteral("TOTAL"), QStringLiteral("Total"), dinheiro}});
    DBGrid1 = Campos::Grade(this, "DBGrid1", Itens);
    Label9 = new QLabel(this);
    Label10 = new QLabel(this);
    Label11 = new QLabel(this);
    Label9->setObjectName(QStringLiteral("Label9"));
    Label10->setObjectName(QStringLiteral("Label10"));
    Label11->setObjectName(QStringLiteral("Label11"));
    BitBtn8 = Campos::Botao(this, "BitBtn8", QStringLiteral("&P-Imprimir"));
    BitBtn9 = Campos::Botao(this, "BitBtn9", QStringLiteral("&R-Retornar"));
}

void TFormCompras::MontaLayout()
{
    auto *topo = new QHBoxLayout;
    for (QPushButton *b : {BitBtn1, BitBtn2, BitBtn3})
        topo->addWidget(b);
    auto *dados = new QGroupBox(QStringLiteral("| Dados do Pedido |"), this);
    auto *g = new QGridLayout(dados);
    g->addWidget(new QLabel(QStringLiteral("Pedido"), dados), 0, 0);
    g->addWidget(DBEdit1, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Data pedido"), dados), 1, 0);
    g->addWidget(DBEdit2, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Data para entrega"), dados), 1, 2);
    g->addWidget(DBEdit3, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Prazo"), dados), 2, 0);
    g->addWidget(DBEdit4, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Fornecedor"), dados), 3, 0);
    g->addWidget(DBEdit5, 3, 1);
    g->addWidget(SpeedButton1, 3, 2);
    g->addWidget(DBText1, 3, 3);
    g->addWidget(new QLabel(QStringLiteral("Observação"), dados), 4, 0);
    g->addWidget(DBEdit6, 4, 1, 1, 3);
    g->addWidget(BitBtn4, 5, 3);
    g->setColumnStretch(3, 1);
    auto *itens = new QGroupBox(QStringLiteral("|  Itens do Pedido |"), this);
    auto *vi = new QVBoxLayout(itens);
    auto *bi = new QHBoxLayout;
    for (QPushButton *b : {BitBtn5, BitBtn6, BitBtn7})
        bi->addWidget(b);
    vi->addLayout(bi);
    vi->addWidget(DBGrid1);
    auto *totais = new QHBoxLayout;
    totais->addWidget(new QLabel(QStringLiteral("Pedido"), this));
    totais->addWidget(Label9);
    totais->addWidget(new QLabel(QStringLiteral("IPI"), this));
    totais->addWidget(Label10);
    totais->addWidget(new QLabel(QStringLiteral("Total"), this));
    totais->addWidget(Label11);
    auto *fim = new QHBoxLayout;
    fim->addWidget(BitBtn8);
    fim->addWidget(BitBtn9);
    auto *v = new QVBoxLayout(this);
    v->addLayout(topo);
    v->addWidget(dados);
    v->addWidget(itens);
    v->addLayout(totais);
    v->addLayout(fim);
}

void TFormCompras::LigaEventos()
{
    Convencoes::EnterAvanca(DBEdit2, DBEdit3);
    Convencoes::EnterAvanca(DBEdit3, DBEdit4);
    Convencoes::EnterAvanca(DBEdit4, DBEdit5);
    Convencoes::EnterAvanca(DBEdit5, DBEdit6);
    Convencoes::EnterAvanca(DBEdit6, BitBtn4);
    Convencoes::AoSair(DBEdit5, [this]() { DBEdit5Exit(); });
    connect(BitBtn1, &QPushButton::clicked, this, &TFormCompras::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormCompras::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFormCompras::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TFormCompras::BitBtn4Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &TFormCompras::SpeedButton1Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TFormCompras::BitBtn5Click);
    connect(BitBtn6, &QPushButton::clicked, this, &TFormCompras::BitBtn6Click);
    connect(BitBtn7, &QPushButton::clicked, this, &TFormCompras::BitBtn7Click);
    connect(BitBtn8, &QPushButton::clicked, this, &TFormCompras::BitBtn8Click);
    connect(BitBtn9, &QPushButton::clicked, this, &QDialog::accept);
}

bool TFormCompras::temPedido() const
{
    // This field is filled together with m_pedido in mostraPedido, so an empty field means no
    // order is shown.
    return !DBEdit1->text().trimmed().isEmpty();
}

void TFormCompras::mostraPedido(int numero)
{
    // m_pedido is reset first, so an order that cannot be read leaves the screen on no order, with
    // its line list reread for 0.
    m_pedido = 0;
    for (QLineEdit *e : {DBEdit1, DBEdit2, DBEdit3, DBEdit4, DBEdit5, DBEdit6})
        e->clear();
    DBText1->clear();
    if (numero != 0) {
        QString erro;
        const auto c = LePedidoCompra(Logon->Conecta, numero, &erro);
        if (!erro.isEmpty())
            Mensagens::Erro(erro, QString(), this);
        if (c) {
            m_pedido = c->codigo;
            DBEdit1->setText(QString::number(c->codigo));
            Campos::MostraData(DBEdit2, c->data);
            Campos::MostraData(DBEdit3, c->entrega);
            DBEdit4->setText(c->prazo);
            // Supplier 0 is shown as an empty field.
            DBEdit5->setText(c->fornecedor ? QString::number(c->fornecedor) : QString());
            DBEdit6->setText(c->obs);
            mostraFornecedor();
        }
    }
    // The marks are cleared after the fields are filled, so the loaded values never count as
    // typed.
    m_digitados->Limpa();
    leItens();
}

bool TFormCompras::mostraFornecedor()
{
    const QString texto = DBEdit5->text().trimmed();
    int codigo = 0;
    // Text that is not an integer, empty text included, just clears the name and counts as
    // success.
    if (!LeInteiro(texto, codigo)) {
        DBText1->clear();
        return true;
    }
    Leitura q(Logon->Conecta, QStringLiteral("SELECT FIRST 1 NOME FROM FORNECEDOR WHERE CODIGO = ?"));
    q.addBindValue(codigo);
    if (!q.exec()) {
        // Told as what it is, never as a supplier not found; the name shown stays while
        // it is the code's in the field.
        if (texto != m_fornecedorDoNome)
            DBText1->clear();
        Mensagens::Erro(RecusaDoBanco(q.erro(), QStringLiteral("o fornecedor não foi lido")), QString(), this);
        return false;
    }
    // An unknown code gives an empty name, which DBEdit5Exit reads as not found. Names are cut to
    // 30 characters.
    DBText1->setText(q.next() ? q.value(0).toString().left(30) : QString());
    // Records which code the shown name belongs to, so a later failed read keeps the name only
    // while that code is still in the field.
    m_fornecedorDoNome = DBText1->text().isEmpty() ? QString() : texto;
    return true;
}

void TFormCompras::leItens()
{
    // the name cut to the column's 25 characters (a cast would fail on a longer name)
    const QString sql = QStringLiteral("SELECT C.ID, C.CODIGO, SUBSTRING((SELECT FIRST 1 P.NOME FROM PRODUTOS P WHERE P.CODIGO = C.CODIGO) "
                                       "FROM 1 FOR 25) AS NOME, C.QUANT, C.CUSTO, C.IPI, C.ICM, C.QUANT * C.CUSTO AS TOTAL "
                                       "FROM COMPPED C WHERE C.CODPED = ? ORDER BY C.ID");
    QString erro;
    if (!Itens->carrega(Logon->Conecta, sql,
                        {QStringLiteral("ID"), QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("QUANT"),
                         QStringLiteral("CUSTO"), QStringLiteral("IPI"), QStringLiteral("ICM"), QStringLiteral("TOTAL")},
                        {m_pedido}, &erro))
        Mensagens::Erro(erro, QString(), this);
    // A failed load is reported, but the totals are still worked out from LinhasPedido, which is a
    // separate read from the grid's.
    if (Itens->quantidade() > 0)
        DBGrid1->setCurrentIndex(Itens->index(0, 0));
    const TotaisPedido t = SomaPedido(LinhasPedido(Logon->Conecta, m_pedido));
    Label9->setText(numero(t.pedido));
    Label10->setText(numero(t.ipi));
    Label11->setText(numero(t.total()));
}

CabecalhoPedido TFormCompras::cabecalhoDaTela() const
{
    CabecalhoPedido c;
    c.codigo = m_pedido;
    // A supplier that is not an integer goes in as 0.
    c.fornecedor = LeInteiroOu(DBEdit5->text().trimmed(), 0);
    c.data = Campos::LeData(DBEdit2);
    c.entrega = Campos::LeData(DBEdit3);
    c.prazo = DBEdit4->text().trimmed();
    c.obs = DBEdit6->text().trimmed();
    return c;
}

// The header is saved by "&D-Confirme" and by a move to another order only; closing
// the form drops what was not confirmed.
bool TFormCompras::gravaCabecalho(bool *sumiu)
{
    if (sumiu)
        *sumiu = false;
    // With no order shown there is nothing to write, and callers treat that as success.
    if (m_pedido == 0)
        return true;
    // A date typed in part stops the move: saved, it would empty the stored one.
    QDate dia;
    // dia is only the check's output. The two fields are checked in turn, and the first bad one
    // stops the save.
    if (!Campos::ConfereData(DBEdit2, dia, this) || !Campos::ConfereData(DBEdit3, dia, this))
        return false;
    // Only the fields typed over are written: a column another terminal stored meanwhile,
    // or one nobody touched (its blanks, its NULL), stays as it is. A header that cannot
    // be saved stays as it is on the screen.
    QStringList colunas;
    // E.g. with only the term retyped, colunas holds just PRAZO.
    for (const auto &[campo, coluna] : {std::pair{DBEdit5, "FORNE"}, std::pair{DBEdit2, "DATA"}, std::pair{DBEdit3, "ENTREGA"},
                                        std::pair{DBEdit4, "PRAZO"}, std::pair{DBEdit6, "OBS"}})
        if (m_digitados->Digitado(campo))
            colunas << QLatin1String(coluna);
    int linhas = 0;
    const QString erro = GravaCabecalhoPedido(Logon->Conecta, cabecalhoDaTela(), colunas, &linhas);
    if (!erro.isEmpty()) {
        // Refused: told, and what was typed stays on the screen; no move leaves it.
        Mensagens::Erro(RecusaDoBanco(erro, QStringLiteral("o pedido não foi gravado")), QString(), this);
        return false;
    }
    m_digitados->Limpa();
    // With no column typed, linhas is not looked at, so an order deleted meanwhile is noticed only
    // when some field was written.
    if (!colunas.isEmpty() && linhas == 0) {
        // deleted by another station meanwhile: nothing was saved, and the operator is told
        Mensagens::Aviso(QStringLiteral("        Pedido nao Localizado          "), QString(), this);
        if (sumiu)
            *sumiu = true;
    }
    return true;
}

int TFormCompras::pedidoSeguinte(int numero)
{
    QString erro;
    // Walks the list in the order NumerosPedidos gives it. E.g. after deleting 9 from 3, 7 and 9,
    // the list is 3 and 7; no number follows 9, so 7 is taken. An empty list gives 0.
    const QList<int> pedidos = NumerosPedidos(Logon->Conecta, &erro);
    if (!erro.isEmpty())
        Mensagens::Erro(erro, QString(), this);
    for (int p : pedidos)
        if (p > numero)
            return p;
    return pedidos.isEmpty() ? 0 : pedidos.last();
}

void TFormCompras::BitBtn1Click()
{
    if (!Mensagens::Confirma(QStringLiteral("Cadastrar um novo pedido de Compras ?"), QStringLiteral("Cadastrar"), this,
                             Mensagens::Padrao::Nao))
        return;
    // The current header is saved first. If that save is refused, no new order is created.
    if (!gravaCabecalho())
        return;
    QString erro;
    // 0 marks a failed creation, with the reason in erro.
    const int n = NovoPedidoCompra(Logon->Conecta, &erro);
    if (n == 0) {
        Mensagens::Erro(erro, QString(), this);
        return;
    }
    mostraPedido(n);
    DBEdit2->setFocus(Qt::OtherFocusReason);
}

void TFormCompras::BitBtn2Click()
{
    bool sumiu = false;
    if (!gravaCabecalho(&sumiu))
        return;
    QVariantMap volta;
    // The list form hands back a chosen order under "pedido". Otherwise the screen keeps its
    // order, unless the save found that order gone.
    Formularios::Executa(QStringLiteral("TFormVerPedComp"), this, QVariantMap(), &volta);
    if (volta.contains(QStringLiteral("pedido")))
        mostraPedido(volta.value(QStringLiteral("pedido")).toInt());
    else if (sumiu)
        mostraPedido(pedidoSeguinte(m_pedido));
    else
        leItens();
}

void TFormCompras::BitBtn3Click()
{
    if (!temPedido())
        return;
    if (!Mensagens::Confirma(QStringLiteral("Deseja excluir este pedido?"), QStringLiteral("Excluir"), this,
                             Mensagens::Padrao::Nao)) {
        // Cancelled: the lines are reloaded so the grid matches the database.
        leItens();
        return;
    }
    const QString erro = ExcluiPedidoCompra(Logon->Conecta, m_pedido);
    if (!erro.isEmpty()) {
        Mensagens::Erro(erro, QString(), this);
        leItens();
        return;
    }
    // The next order becomes current (the last when none follows).
    mostraPedido(pedidoSeguinte(m_pedido));
}

void TFormCompras::BitBtn4Click()
{
    bool sumiu = false;
    // With no order shown nothing is saved, and only the line list is reread.
    if (temPedido() && !gravaCabecalho(&sumiu))
        return;
    if (sumiu)
        mostraPedido(pedidoSeguinte(m_pedido));   // no lines go under an order that is gone
    else
        leItens();
    BitBtn5->setFocus(Qt::OtherFocusReason);
}

void TFormCompras::SpeedButton1Click()
{
    // Cleared first, so a code left by an earlier lookup is never taken as this lookup's answer.
    Sessao.CodRetorno.clear();
    Formularios::Executa(QStringLiteral("TFormBuscaFor"), this);
    int codigo = 0;
    // Only an integer code replaces the field. A lookup closed on an empty list hands back an
    // empty code and leaves the supplier as it was.
    if (LeInteiro(Sessao.CodRetorno.trimmed(), codigo)) {
        DBEdit5->setText(QString::number(codigo));
        m_digitados->Marca(DBEdit5);   // a supplier chosen is a supplier typed
        mostraFornecedor();
    }
    leItens();
}

void TFormCompras::DBEdit5Exit()
{
    const QString texto = DBEdit5->text().trimmed();
    if (texto.isEmpty()) {
        DBText1->clear();
        return;
    }
    // A false result means the read failed and was already reported. So only a read that succeeded
    // with no name is reported as not found.
    if (mostraFornecedor() && DBText1->text().isEmpty()) {
        Mensagens::Aviso(QStringLiteral("        Fornecedor não Localizado          "), QString(), this);
        DBEdit5->setFocus(Qt::OtherFocusReason);
    }
}

void TFormCompras::BitBtn5Click()
{
    if (!temPedido())
        return;
    // The insert form gets the order number, and the grid and totals are reread when it closes.
    Formularios::Executa(QStringLiteral("TFormInsItens"), this, QVariantMap{{QStringLiteral("pedido"), m_pedido}});
    leItens();
}

void TFormCompras::BitBtn6Click()
{
    if (!temPedido())
        return;
    QVariantMap valores{{QStringLiteral("pedido"), m_pedido}};
    const int linha = Campos::LinhaAtual(DBGrid1);
    // With no current line, the alter form gets only the order.
    if (linha >= 0)
        valores.insert(QStringLiteral("linha"), Itens->valor(linha, QStringLiteral("ID")).toInt());
    Formularios::Executa(QStringLiteral("TFormAltItens"), this, valores);
    leItens();
}

QVariant TFormCompras::RegistroAtual() const
{
    const int linha = Campos::LinhaAtual(DBGrid1);
    // The ID of the current line, or an invalid QVariant when the grid has none.
    return linha >= 0 ? Itens->valor(linha, QStringLiteral("ID")) : QVariant();
}

void TFormCompras::BitBtn7Click()
{
    if (!temPedido())
        return;
    const int linha = Campos::LinhaAtual(DBGrid1);
    // The question is asked even with no current line. A delete happens only when there is a line
    // and the answer is yes.
    if (Mensagens::Confirma(QStringLiteral("Deseja Excluir Este Registro ?"), QStringLiteral("Excluir"), this,
                            Mensagens::Padrao::Nao)
        && linha >= 0) {
        const QString erro = ExcluiItemCompra(Logon->Conecta, Itens->valor(linha, QStringLiteral("ID")).toInt());
        if (!erro.isEmpty())
            Mensagens::Erro(erro, QString(), this);
    }
    // The lines are reloaded in every case, including after a refused delete.
    leItens();
}

void TFormCompras::BitBtn8Click()
{
    if (!temPedido())
        return;
    // Refreshes the total labels so the printout takes the current sums.
    leItens();
    // ICMS has no label on the screen, so its total is formatted from t. The other three totals
    // use the label texts.
    const TotaisPedido t = SomaPedido(LinhasPedido(Logon->Conecta, m_pedido));
    // The header as it stands on the screen, confirmed or not.
    TFormCompraQui rel(cabecalhoDaTela(), {Label9->text(), Label10->text(), FormataValor(QStringLiteral("0.00"), t.icms), Label11->text()});
    rel.QuickRep1.Preview(this);
}
