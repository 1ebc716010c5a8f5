/*
 * Product register form: one PRODUTOS row is read into m_atual and shown in the fields, and a
 * paged grid of all products below it follows, and also drives, which product is shown. Every read
 * goes through leProduto, using the column list m_colunas, which is read when the form opens and
 * read again whenever it is empty. Digitados records which fields the operator typed in. Every
 * move away from a product (grid, navigator, code field, name search, return) first calls
 * gravaPendente, which saves only the typed columns through grava and can block the move.
 * posiciona is the central step: it reads a product by code, moves the grid cursor with
 * m_movendoGrade set so the grid's own handler stays quiet, and shows the row. Read failures are
 * reported through falhaLeitura.
 */
#include "products/UnitProd.h"

#include "platform/Campos.h"
#include "platform/Configuracao.h"
#include "platform/Convencoes.h"
#include "platform/Digitados.h"
#include "core/Conexao.h"
#include "core/Formularios.h"
#include "core/Leitura.h"
#include "core/DataSet.h"
#include "core/GradePaginada.h"
#include "core/Login.h"
#include "core/UnitBiblioteca.h"
#include "core/Sessao.h"
#include "core/UnitTabela.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"
#include "products/Estoque.h"
#include "products/Produtos.h"

#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSqlError>
#include <QSqlField>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

// The columns of PRODUTOS in table order, quoted for a select list.
static QStringList colunasProduto(const QSqlDatabase &db, QString *erro = nullptr)
{
    // Asks the server's system table for the names of PRODUTOS' columns in their declared order.
    // TRIM strips the blank padding those stored names carry.
    Leitura q(db, QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'PRODUTOS' "
                                 "ORDER BY RDB$FIELD_POSITION"),
              Leitura::Preparada);
    QStringList colunas;
    // On failure the list stays empty and erro gets the server's text, or a lost-connection text
    // when the server gave none. Callers take an empty list as failure.
    if (q.exec())
        while (q.next())
            colunas << q.value(0).toString();
    else if (erro)
        *erro = q.erro().isEmpty() ? QStringLiteral("Conexão com o banco de dados perdida") : q.erro();
    return colunas;
}

// How the register shows a column: a text as stored, a number plainly, an amount with
// its cents; NULL as an empty field. A save compares each field with these.
static QString comoTexto(const QVariant &v) { return v.toString(); }
// NULL becomes an empty field rather than "0", so a later save can tell an untouched empty number
// from a typed zero.
static QString comoNumero(const QVariant &v) { return v.isNull() ? QString() : TextoNumero(v.toDouble()); }
// Prices use the two-decimal mask, the same one grava's comparison and the grid's VALOR column
// use.
static QString comoPreco(const QVariant &v) { return v.isNull() ? QString() : FormataValor(QStringLiteral("0.00"), v.toDouble()); }

// One product row read without writing (every one of colunas, by name, read first when
// colunas is still empty: an opening that met the server away); empty when none, and when
// the read failed: then erro says why.
static QSqlRecord leProduto(const QSqlDatabase &db, QStringList &colunas, const QString &onde,
                            const QVariantList &valores, QString *erro = nullptr)
{
    // An empty list means the read when the form opened failed, for example because the server was
    // away. The list is fetched again here, and nothing is read without it.
    if (colunas.isEmpty()) {
        QString motivo;
        colunas = colunasProduto(db, &motivo);
        if (colunas.isEmpty()) {
            if (erro)
                *erro = motivo.isEmpty() ? QStringLiteral("Conexão com o banco de dados perdida") : motivo;
            return {};
        }
    }
    QStringList lista;
    for (const QString &c : colunas)
        lista << QLatin1Char('"') + QString(c).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
    // onde is appended as given, so callers pass either a WHERE with ? placeholders, bound from
    // valores in order, or just an ORDER BY. FIRST 1 keeps at most one row.
    Leitura q(db, QStringLiteral("SELECT FIRST 1 ") + lista.join(QStringLiteral(", ")) + QStringLiteral(" FROM PRODUTOS ")
                      + onde,
              Leitura::Preparada);
    for (const QVariant &v : valores)
        q.addBindValue(v);
    QSqlRecord r;
    if (!q.exec()) {
        if (erro)
            *erro = q.erro().isEmpty() ? QStringLiteral("Conexão com o banco de dados perdida") : q.erro();
        return r;
    }
    // No row gives an empty record while erro stays untouched. That is how callers tell "no such
    // product" from a failed read.
    if (!q.next())
        return r;
    // Values are taken by position because the select list was built in colunas' order. Each field
    // takes its type from the value read.
    for (int i = 0; i < colunas.size(); ++i) {
        const QVariant v = q.value(i);
        QSqlField f(colunas.at(i), v.metaType());
        f.setValue(v);
        r.append(f);
    }
    return r;
}

// The build order matters: widgets first, then layout and wiring that use them. Titles and groups
// are read before a product is shown, so its labels and group exist. The column list is read
// before the first posiciona.
TFormProd::TFormProd(QWidget *parent) : Formulario(parent)
{
    setObjectName(QStringLiteral("FormProd"));
    setWindowTitle(QStringLiteral(".:  Cadastro de Produto  :."));
    CriaCampos();
    CriaBotoes();
    CriaGrade();
    CriaPainelEstoque();
    MontaLayout();
    EncadeiaEnter();
    LigaEventos();
    leTitulos();
    leGrupos();
    m_colunas = colunasProduto(Logon->Conecta);
    // An empty code names no product, so the form opens on the first product by code, or on none
    // when the table is empty.
    posiciona(QString());
    // The code field shows the code of the product actually read, not the empty text asked for.
    Edit1->setText(codigoAtual());
    mostraMedio(false);
    mostraMargem();
    mostraFoto();
}

void TFormProd::CriaCampos()
{
    Edit1 = Campos::Campo(this, "Edit1", 14);
    DBEdit15 = Campos::Campo(this, "DBEdit15", 12);
    DBLookupComboBox1 = new QComboBox(this);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBEdit2 = Campos::Campo(this, "DBEdit2", 40);
    DBComboBox1 = new QComboBox(this);
    DBComboBox1->setObjectName(QStringLiteral("DBComboBox1"));
    DBComboBox1->setEditable(true);
    // The unit box is editable with a few common units. Choosing "CX" reveals the box-quantity
    // field (see mostraCaixa).
    DBComboBox1->addItems({QStringLiteral("UN"), QStringLiteral("LT"), QStringLiteral("KG"), QStringLiteral("CX"), QStringLiteral("MT")});
    DBEdit10 = Campos::Campo(this, "DBEdit10");
    SpeedButton9 = Campos::Busca(this, "SpeedButton9", QStringLiteral("..."));
    SpeedButton9->setToolTip(QStringLiteral("Visualiza Classe"));
    DBText2 = new QLabel(this);
    DBText2->setObjectName(QStringLiteral("DBText2"));
    DBEdit4 = Campos::Campo(this, "DBEdit4");
    Label15 = new QLabel(this);
    Label15->setObjectName(QStringLiteral("Label15"));
    DBEdit11 = Campos::Campo(this, "DBEdit11");
    Label21 = new QLabel(this);
    Label21->setObjectName(QStringLiteral("Label21"));
    Label29 = new QLabel(this);
    Label29->setObjectName(QStringLiteral("Label29"));
    DBEdit14 = Campos::Campo(this, "DBEdit14", 5);
    DBEdit12 = Campos::Campo(this, "DBEdit12", 12);
    DBEdit17 = Campos::Campo(this, "DBEdit17", 1);
    DBEdit16 = Campos::Campo(this, "DBEdit16", 15);
    DBEdit18 = Campos::Campo(this, "DBEdit18", 5);
    DBEdit19 = Campos::Campo(this, "DBEdit19");
    Campos::Data(DBEdit19);
    DBEdit3 = Campos::Campo(this, "DBEdit3");
    DBEdit9 = Campos::Campo(this, "DBEdit9");
    DBEdit7 = Campos::Campo(this, "DBEdit7", 20);
    Label8 = new QLabel(this);
    Label31 = new QLabel(this);
    Label32 = new QLabel(this);
    Label8->setObjectName(QStringLiteral("Label8"));
    Label31->setObjectName(QStringLiteral("Label31"));
    Label32->setObjectName(QStringLiteral("Label32"));
    DBEdit8 = Campos::Campo(this, "DBEdit8");
    DBEdit5 = Campos::Campo(this, "DBEdit5");
    DBEdit6 = Campos::Campo(this, "DBEdit6");
    SpeedButton12 = Campos::SemFoco(Campos::Botao(this, "SpeedButton12", QStringLiteral("T")));
    Image3 = new QLabel(this);
    Image3->setObjectName(QStringLiteral("Image3"));
    // Fixed size, because mostraFoto and BitBtn7Click scale every photo to this label's size.
    Image3->setFixedSize(180, 224);
    Image3->setAlignment(Qt::AlignCenter);
    Image3->setFrameShape(QFrame::Box);
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));

    // Code and text fields are kept upper-case, so codes typed in lower case still match.
    for (QLineEdit *e : {Edit1, DBEdit15, DBEdit2, DBEdit14, DBEdit12, DBEdit17, DBEdit16, DBEdit18, DBEdit7})
        Campos::Maiusculas(e);
    // The money fields take a comma as the decimal separator, which LeValor must read back in
    // grava.
    for (QLineEdit *e : {DBEdit8, DBEdit5, DBEdit6, DBEdit9})
        Convencoes::VirgulaDecimal(e);
}

void TFormProd::CriaBotoes()
{
    SpeedButton6 = Campos::SemFoco(Campos::Botao(this, "SpeedButton6", QStringLiteral("Novo numeração\n&Automatico")));
    BitBtn5 = Campos::Botao(this, "BitBtn5", QStringLiteral("Copiar/Colar Reg"));
    BitBtn2 = Campos::Botao(this, "BitBtn2", QStringLiteral("&Ver estoque"));
    SpeedButton1 = Campos::SemFoco(Campos::Botao(this, "SpeedButton1", QStringLiteral("&Novo")));
    SpeedButton3 = Campos::SemFoco(Campos::Botao(this, "SpeedButton3", QStringLiteral("&Excluir")));
    SpeedButton4 = Campos::SemFoco(Campos::Botao(this, "SpeedButton4", QStringLiteral("&Loc p/Nome")));
    BitBtn1 = Campos::Botao(this, "BitBtn1", QStringLiteral("&Confirme"));
    SpeedButton7 = Campos::SemFoco(Campos::Botao(this, "SpeedButton7", QStringLiteral("&Retornar")));
    BitBtn7 = Campos::Botao(this, "BitBtn7", QStringLiteral("Altera Imagem"));
    // Copying from another product is enabled only after "&Novo" or after a missing code was
    // registered. Most other commands turn it off again.
    BitBtn5->setEnabled(false);

    const char *navegacao[] = {"|<", "<", ">", ">|"};
    for (int i = 0; i < 4; ++i) {
        Navegador[i] = Campos::SemFoco(Campos::Botao(this, "DBNavigator1", QLatin1String(navegacao[i])));
        // Each navigator button saves typed changes first, and its move is tied to that save. i is
        // captured by value, so each button keeps its own direction 0 to 3 for navega.
        Campos::GravaAntes(Navegador[i], [this]() { return gravaPendente(); }, [this, i]() { navega(i); });
    }
}

void TFormProd::CriaGrade()
{
    // This dataset over PRODUTOS, ordered by CODIGO, is the source posiciona reopens the grid's
    // pages from.
    m_lista = new TDataSet(QStringLiteral("Qprod"), this);
    m_lista->SetConnection(Logon->Conecta);
    m_lista->SetTableName(QStringLiteral("PRODUTOS"));
    m_lista->SetIndexFieldNames(QStringLiteral("CODIGO"));
    Qprod = new GradePaginada(this);
    Qprod->defineCampos({QStringLiteral("ID"), QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("REFERENCIA"),
                         QStringLiteral("CLASSE"), QStringLiteral("VALOR")});
    // Titles follow the field list one to one; CLASSE is titled GRUPO.
    Qprod->defineTitulos({QStringLiteral("ID"), QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("REFERENCIA"),
                          QStringLiteral("GRUPO"), QStringLiteral("VALOR")});
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    Qprod->liga(DBGrid1);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->hide();
    // Column 0 holds ID and is hidden. This is why navega never puts the cursor below column 1.
    DBGrid1->setColumnHidden(0, true);
    Campos::FormatosDaCasa(DBGrid1);
    // Column 5 is VALOR, shown with two decimals like the price fields.
    Campos::FormatoColuna(DBGrid1, 5, Campos::Valor(QStringLiteral("0.00")));
}

void TFormProd::CriaPainelEstoque()
{
    // The stock panel.
    Panel1 = new QFrame(this);
    // The panel floats over the form, hidden until "&Ver estoque" fills and shows it. Its
    // "&Fechar" button only hides it again.
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setAutoFillBackground(true);
    PainelCodigo = new QLabel(Panel1);
    PainelNome = new QLabel(Panel1);
    PainelEstoque = new QLabel(Panel1);
    PainelEstoque->setObjectName(QStringLiteral("PainelEstoque"));
    BitBtn8 = Campos::Botao(Panel1, "BitBtn8", QStringLiteral("&Fechar"));
    auto *gp = new QGridLayout(Panel1);
    gp->addWidget(new QLabel(QStringLiteral("Mercavo"), Panel1), 0, 0, 1, 2);
    gp->addWidget(new QLabel(QStringLiteral("Estoque do produto"), Panel1), 1, 0, 1, 2);
    gp->addWidget(new QLabel(QStringLiteral("Codigo"), Panel1), 2, 0);
    gp->addWidget(PainelCodigo, 2, 1);
    gp->addWidget(new QLabel(QStringLiteral("Produto"), Panel1), 3, 0);
    gp->addWidget(PainelNome, 3, 1);
    gp->addWidget(new QLabel(QStringLiteral("Estoque"), Panel1), 4, 0);
    gp->addWidget(PainelEstoque, 4, 1);
    gp->addWidget(BitBtn8, 5, 1);
    Panel1->hide();
}

void TFormProd::MontaLayout()
{
    auto *g = new QGridLayout;
    int l = 0;
    // Each call fills one grid row: label and widget in columns 0–1, an optional second pair in
    // 2–3, and an optional extra widget in 4. It then advances l.
    const auto linha = [&](const QString &r1, QWidget *w1, const QString &r2 = {}, QWidget *w2 = nullptr, QWidget *w3 = nullptr) {
        g->addWidget(new QLabel(r1, this), l, 0);
        g->addWidget(w1, l, 1);
        if (w2) {
            g->addWidget(new QLabel(r2, this), l, 2);
            g->addWidget(w2, l, 3);
        }
        if (w3)
            g->addWidget(w3, l, 4);
        ++l;
    };
    linha(QStringLiteral("Codigo"), Edit1, QStringLiteral("Referencia"), DBEdit15);
    linha(QStringLiteral("Grupo/Familia"), DBLookupComboBox1, QStringLiteral("Produto"), DBEdit2);
    linha(QStringLiteral("Unidade"), DBComboBox1, QStringLiteral("quant p/caixa"), DBEdit4);
    auto *fornecedor = new QHBoxLayout;
    fornecedor->addWidget(DBEdit10);
    fornecedor->addWidget(SpeedButton9);
    fornecedor->addWidget(DBText2, 1);
    g->addWidget(new QLabel(QStringLiteral("Fornecedor"), this), l, 0);
    // The supplier row spans columns 1 to 3, so the name label can stretch. l is advanced here
    // because linha is not used for this row.
    g->addLayout(fornecedor, l++, 1, 1, 3);
    linha(QStringLiteral("Custo Medio"), Label15, QStringLiteral("Minimo"), DBEdit11);
    linha(QStringLiteral("Taxa Custo"), Label21, QStringLiteral("Margem"), Label29);
    linha(QStringLiteral("Localização"), DBEdit14, QStringLiteral("Cor"), DBEdit12);
    linha(QStringLiteral("Balança  S/N"), DBEdit17, QStringLiteral("Garantia"), DBEdit16);
    linha(QStringLiteral("Num/Tamanho"), DBEdit18, QStringLiteral("Validade\nProduto"), DBEdit19);
    linha(QStringLiteral("Comissão %"), DBEdit3, QStringLiteral("Custo"), DBEdit9);
    linha(QStringLiteral("Marca"), DBEdit7);
    // The three price labels have no fixed text: leTitulos writes the table titles into them.
    g->addWidget(Label8, l, 0);
    g->addWidget(DBEdit8, l++, 1);
    g->addWidget(Label31, l, 0);
    g->addWidget(DBEdit5, l++, 1);
    g->addWidget(Label32, l, 0);
    g->addWidget(DBEdit6, l, 1);
    // The titles button sits beside the third price, in column 2 of the same row.
    g->addWidget(SpeedButton12, l++, 2);
    auto *ajuda = new QVBoxLayout;
    ajuda->addWidget(new QLabel(QStringLiteral("Foto do Produto"), this));
    ajuda->addWidget(Image3);
    ajuda->addWidget(BitBtn7);
    ajuda->addWidget(new QLabel(QStringLiteral("Coloque o mouse, sobre as celulas"), this));
    ajuda->addWidget(new QLabel(QStringLiteral("e receberá ajuda"), this));
    ajuda->addStretch();
    auto *meio = new QHBoxLayout;
    meio->addLayout(g, 1);
    meio->addLayout(ajuda);
    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {SpeedButton6, BitBtn5, BitBtn2, SpeedButton1, SpeedButton3, SpeedButton4, BitBtn1, SpeedButton7})
        botoes->addWidget(b);
    auto *nav = new QHBoxLayout;
    nav->addWidget(Label3);
    nav->addStretch();
    for (QPushButton *b : Navegador)
        nav->addWidget(b);
    auto *v = new QVBoxLayout(this);
    v->addLayout(botoes);
    v->addLayout(meio);
    v->addLayout(nav);
    v->addWidget(DBGrid1, 1);
    resize(980, 720);
}

void TFormProd::EncadeiaEnter()
{
    // Enter walks down the form in the order of its fields to "&Confirme" (past the box
    // quantity while it is hidden); Tab goes the same way.
    const QList<QWidget *> ordem = {Edit1, DBEdit15, DBLookupComboBox1, DBEdit2, DBComboBox1, DBEdit10, DBEdit4, DBEdit11,
                                    DBEdit14, DBEdit12, DBEdit17, DBEdit16, DBEdit18, DBEdit19, DBEdit3, DBEdit9, DBEdit7,
                                    DBEdit8, DBEdit5, DBEdit6, BitBtn1};
    for (int i = 0; i + 1 < ordem.size(); ++i) {
        QWidget::setTabOrder(ordem[i], ordem[i + 1]);
        Convencoes::EnterAvanca(ordem[i], ordem[i + 1]);
    }
}

void TFormProd::LigaEventos()
{
    // Only these fields and the two boxes count as typed changes. The code field is left out, so
    // typing a code is never a pending edit to save.
    m_digitados = new Digitados(this, {DBEdit15, DBEdit2, DBEdit10, DBEdit4, DBEdit11, DBEdit14, DBEdit12, DBEdit17,
                                       DBEdit16, DBEdit18, DBEdit19, DBEdit3, DBEdit9, DBEdit7, DBEdit8, DBEdit5, DBEdit6});
    m_digitados->Acompanha(DBLookupComboBox1);
    m_digitados->Acompanha(DBComboBox1);
    // older callers fill the fields by setText: a text no longer the one shown counts too
    m_digitados->ComparaComMostrado();
    connect(DBComboBox1, &QComboBox::currentTextChanged, this, &TFormProd::mostraCaixa);
    // Run once now, so the box-quantity field is hidden before any product is shown.
    mostraCaixa();
    // Every text change reads the supplier's name again, including the setText calls made by
    // mostraAtual.
    connect(DBEdit10, &QLineEdit::textChanged, this, &TFormProd::mostraFornecedor);
    // A supplier whose name could not be read is told once the operator leaves its field.
    Convencoes::AoSair(DBEdit10, [this]() {
        if (!m_falhaFornecedor.isEmpty())
            falhaLeitura(m_falhaFornecedor, QStringLiteral("o fornecedor não foi lido"));
    });

    // m_ignoraEntrada is set only while Edit1Exit hands the focus back itself. This keeps
    // Edit1Enter from looking the typed code up again at that moment.
    Campos::AoEntrar(Edit1, [this]() { if (!m_ignoraEntrada) Edit1Enter(); });
    Convencoes::AoSair(Edit1, [this]() { Edit1Exit(); });
    EscolhePeloCodigo(Edit1);   // its leave step looks the product up
    connect(SpeedButton6, &QPushButton::clicked, this, &TFormProd::SpeedButton6Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TFormProd::BitBtn5Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormProd::BitBtn2Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &TFormProd::SpeedButton1Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &TFormProd::SpeedButton3Click);
    // The name search also saves what was typed before leaving the product shown.
    Campos::GravaAntes(SpeedButton4, [this]() { return gravaPendente(); }, [this]() { SpeedButton4Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, &TFormProd::BitBtn1Click);
    connect(SpeedButton7, &QPushButton::clicked, this, &TFormProd::SpeedButton7Click);
    connect(BitBtn7, &QPushButton::clicked, this, &TFormProd::BitBtn7Click);
    connect(SpeedButton9, &QPushButton::clicked, this, &TFormProd::SpeedButton9Click);
    connect(SpeedButton12, &QPushButton::clicked, this, &TFormProd::SpeedButton12Click);
    connect(BitBtn8, &QPushButton::clicked, Panel1, &QWidget::hide);
    // The fields follow the grid's cursor however it moves; the typed changes of the
    // product being left are saved first, and a refused save keeps the grid where it was.
    Campos::LinhaSegue(DBGrid1, [this](int) { return m_movendoGrade || gravaPendente(); },
                       [this](int linha) { if (!m_movendoGrade) linhaMudou(linha); });
}

bool TFormProd::leTitulos()
{
    QString erro;
    const QStringList t = TitulosTabela(Logon->Conecta, &erro);
    // A failed read leaves m_titulosLidos false, so leFaltantes tries again before the next
    // product is shown. The labels are still set from whatever came back.
    m_titulosLidos = erro.isEmpty();
    Label8->setText(t[0]);
    Label31->setText(t[1]);
    Label32->setText(t[2]);
    return m_titulosLidos;
}

bool TFormProd::leGrupos()
{
    Leitura q(Logon->Conecta, QStringLiteral("SELECT CODIGO, NOME FROM TIPOS ORDER BY NOME"));
    m_gruposLidos = q.exec();
    // Cleared each time, so a retry after a failed read does not repeat entries.
    DBLookupComboBox1->clear();
    // The leading blank item with null data stands for "no group". mostraAtual falls back to it
    // for a NULL or unknown CLASSE.
    DBLookupComboBox1->addItem(QString(), QVariant());
    if (m_gruposLidos)
        while (q.next())
            DBLookupComboBox1->addItem(q.value(1).toString(), q.value(0));
    return m_gruposLidos;
}

void TFormProd::leFaltantes()
{
    // Before a product is shown, so its group shows with it.
    if (!m_titulosLidos)
        leTitulos();
    if (!m_gruposLidos)
        leGrupos();
}

TFormProd::Busca TFormProd::posiciona(const QString &codigo, bool releLista, bool primeiroSeFaltar)
{
    leFaltantes();
    QString erro;
    // m_colunas is passed by reference, so a list that failed at opening is filled here on the
    // first read that succeeds.
    QSqlRecord lido = leProduto(Logon->Conecta, m_colunas, QStringLiteral("WHERE CODIGO = ?"), {codigo}, &erro);
    const bool achou = !lido.isEmpty();
    // Not found and not failed. With primeiroSeFaltar the first product by code is shown instead.
    // With an empty table that read is empty too, and the form shows no product.
    if (!achou && erro.isEmpty()) {
        if (!primeiroSeFaltar)
            return NaoAchou;   // the product shown stays, and the grid where it is
        lido = leProduto(Logon->Conecta, m_colunas, QStringLiteral("ORDER BY CODIGO"), {}, &erro);
    }
    m_atual = lido;
    if (!erro.isEmpty()) {
        // Nothing read is no product: the fields show none, and no command takes one.
        m_atual = QSqlRecord();
        mostraAtual();
        falhaLeitura(erro, QStringLiteral("o produto não foi lido"));
        // Falhou leaves the grid untouched and the fields empty.
        return Falhou;
    }
    const QString atual = codigoAtual();
    // releLista skips the search, so the list is always reopened around the product.
    const int linha = releLista ? -1 : Qprod->procura(QStringLiteral("CODIGO"), atual);
    // Guards the grid's handler while the cursor is moved here, so it neither asks to save nor
    // reads the row over m_atual.
    m_movendoGrade = true;
    if (linha >= 0) {
        DBGrid1->setCurrentIndex(Qprod->index(linha, 1));
    } else {
        // The list read again around the product, so what was written shows in it.
        m_lista->Close();
        // The list reopens positioned at the product's code. With no product shown, the code is
        // empty.
        if (!Qprod->abreEm(*m_lista, QStringLiteral("CODIGO"), atual, &erro))
            falhaLeitura(erro, QStringLiteral("a lista de produtos não foi lida"));
    }
    m_movendoGrade = false;
    // Shown after the grid moves, so the fields reflect m_atual and not a row handler.
    mostraAtual();
    // Returns NaoAchou after a fallback to the first product too: Achou means the code asked for
    // was itself found.
    return achou ? Achou : NaoAchou;
}

void TFormProd::falhaLeitura(const QString &erro, const QString &desfecho)
{
    // A connection the server dropped and could not open again is closed: the list's
    // own reads then name no reason the operator can act on.
    const QString motivo = Logon->Conecta.isOpen() ? erro : QStringLiteral("Conexão com o banco de dados perdida");
    Mensagens::Erro(RecusaDoBanco(motivo, desfecho), QString(), this);
}

void TFormProd::linhaMudou(int linha)
{
    // -1 comes when the cursor is cleared, as semProduto does. No row means nothing to read.
    if (linha < 0)
        return;
    leFaltantes();
    const QString codigo = Qprod->valor(linha, QStringLiteral("CODIGO")).toString();
    QString erro;
    m_atual = leProduto(Logon->Conecta, m_colunas, QStringLiteral("WHERE CODIGO = ?"), {codigo}, &erro);
    mostraAtual();
    if (!erro.isEmpty())
        falhaLeitura(erro, QStringLiteral("o produto não foi lido"));
    // After a failed read the fields are empty, but the code field keeps the row's code, so the
    // product that failed is named.
    Edit1->setText(erro.isEmpty() ? codigoAtual() : codigo);
    mostraMedio(false);   // the figures are of the row shown, not of the code last typed
    mostraMargem();
    mostraFoto();
}

bool TFormProd::gravaPendente()
{
    // Proceeds when nothing was typed, or when the save wrote or gave up with its notice (Sumiu).
    // Only a refusal keeps the operator on the product.
    return !pendente() || grava() != Recusou;
}

bool TFormProd::mudou(const QWidget *campo) const
{
    return m_digitados->Digitado(campo);
}

bool TFormProd::pendente() const
{
    return m_digitados->Algum();
}

void TFormProd::navega(int para)
{
    // The navigator moves the grid's cursor; the list reads on as it goes.
    const int atual = Campos::LinhaAtual(DBGrid1);
    int destino = atual;
    switch (para) {
    case 0:
        Qprod->vaiAoInicio();
        destino = 0;
        break;
    case 1: destino = atual - 1; break;
    case 2: destino = atual + 1; break;
    default:
        Qprod->vaiAoFim();
        destino = Qprod->quantidade() - 1;
        break;
    }
    // Out-of-range targets do nothing. From row 0, "<" gives -1 and the cursor stays. The column
    // is kept at least 1 because column 0 is hidden.
    if (destino >= 0 && destino < Qprod->quantidade() && destino != Campos::LinhaAtual(DBGrid1))
        DBGrid1->setCurrentIndex(Qprod->index(destino, qMax(1, DBGrid1->currentIndex().column())));
}

void TFormProd::mostraAtual()
{
    const auto texto = [this](const char *c) { return comoTexto(m_atual.value(QLatin1String(c))); };
    const auto numero = [this](const char *c) { return comoNumero(m_atual.value(QLatin1String(c))); };
    DBEdit15->setText(texto("REFERENCIA"));
    DBEdit2->setText(texto("NOME"));
    const int g = DBLookupComboBox1->findData(m_atual.value(QStringLiteral("CLASSE")));
    // With an empty m_atual every value is null, so all fields empty and the group falls back to
    // the blank item.
    DBLookupComboBox1->setCurrentIndex(m_atual.value(QStringLiteral("CLASSE")).isNull() || g < 0 ? 0 : g);
    DBComboBox1->setEditText(texto("UNIDADE"));
    DBEdit10->setText(texto("FORNECEDOR"));
    DBEdit4->setText(numero("CAIXA"));
    DBEdit11->setText(numero("MINIMO"));
    DBEdit14->setText(texto("LOCACAO"));
    DBEdit12->setText(texto("COR"));
    DBEdit17->setText(texto("BALANCA"));
    DBEdit16->setText(texto("GARANTIA"));
    DBEdit18->setText(texto("NUMERO"));
    const QDate validade = m_atual.value(QStringLiteral("VALIDADE")).toDate();
    Campos::MostraData(DBEdit19, validade);
    DBEdit3->setText(numero("COMISSAO"));
    const auto preco = [this](const char *c) { return comoPreco(m_atual.value(QLatin1String(c))); };
    DBEdit9->setText(preco("CUSTO"));
    DBEdit7->setText(texto("MARCA"));
    DBEdit8->setText(preco("VALOR"));
    DBEdit5->setText(preco("VALOR1"));
    DBEdit6->setText(preco("VALOR2"));
    const double peso = m_atual.value(QStringLiteral("PESO")).toDouble();
    const double custo = m_atual.value(QStringLiteral("CUSTO")).toDouble();
    // Cost plus PESO percent: PESO 10 and CUSTO 50 give (10/100 + 1) × 50 = 55.00.
    Label21->setText(FormataValor(QStringLiteral("0.00"), (peso / 100 + 1) * custo));
    mostraCaixa();
    // Must stay last: the setText calls above would otherwise count as typed changes and be saved.
    m_digitados->Limpa();
}

void TFormProd::mostraCaixa()
{
    const bool cx = DBComboBox1->currentText() == QLatin1String("CX");
    DBEdit4->setVisible(cx);
    // Disabled as well as hidden, so Enter and Tab pass over it unless the unit is "CX".
    DBEdit4->setEnabled(cx);
}

void TFormProd::mostraMedio(bool zeroComoTexto)
{
    const double medio = m_atual.value(QStringLiteral("MEDIO")).toDouble();
    // !(medio > 0) also catches negatives and NaN, which then show as 0.00, right-aligned in width
    // 12.
    if (zeroComoTexto && !(medio > 0))
        Label15->setText(FormataNumeroDireita(QStringLiteral("##0.00"), 12, 0.0));
    else
        Label15->setText(FormataNumeroDireita(QStringLiteral("##0.00"), 12, medio));
}

void TFormProd::mostraMargem()
{
    const double custo = m_atual.value(QStringLiteral("CUSTO")).toDouble();
    const double valor = m_atual.value(QStringLiteral("VALOR")).toDouble();
    // A zero cost would divide by zero, so the margin is shown as 0.0%.
    if (custo == 0) {
        Label29->setText(QStringLiteral("0.0%"));
        return;
    }
    // Sale price over cost: CUSTO 50 and VALOR 65 give 65/50 × 100 − 100 = 30.0%.
    Label29->setText(FormataNumeroDireita(QStringLiteral("0.0%"), 10, valor / custo * 100 - 100).trimmed());
}

void TFormProd::mostraFoto()
{
    // Cleared first, so a product without a photo does not keep the previous one.
    Image3->clear();
    // The photo follows the code typed in the field, not necessarily the product read.
    const QString arquivo = ArquivoFotoProduto(Edit1->text().trimmed());
    if (arquivo.isEmpty() || !QFile::exists(arquivo))
        return;
    const QPixmap foto = QPixmap::fromImage(Configuracao::LeImagem(arquivo));
    if (!foto.isNull())
        Image3->setPixmap(foto.scaled(Image3->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TFormProd::mostraFornecedor()
{
    DBText2->clear();
    m_falhaFornecedor.clear();
    int codigo = 0;
    // Text that is not an integer, empty included, leaves the name blank without any query.
    if (!LeInteiro(DBEdit10->text().trimmed(), codigo))
        return;
    Leitura q(Logon->Conecta, QStringLiteral("SELECT FIRST 1 NOME FROM FORNECEDOR WHERE CODIGO = ?"), Leitura::Preparada);
    q.addBindValue(codigo);
    if (!q.exec()) {
        // Not read is not "no supplier": said beside the code, and by a box once the field is left.
        m_falhaFornecedor = q.erro().isEmpty() ? QStringLiteral("Conexão com o banco de dados perdida") : q.erro();
        DBText2->setText(QStringLiteral("(fornecedor não lido)"));
        return;
    }
    // No supplier with that code also leaves the name blank, with no message.
    if (q.next())
        DBText2->setText(q.value(0).toString());
}

void TFormProd::Edit1Enter()
{
    // Counted once per opening, and again only after this form added or deleted one.
    if (m_contagem < 0)
        m_contagem = ContaProdutos(Logon->Conecta);
    // A negative m_contagem means "count again". Inserts and deletions set it to -1.
    Label3->setText(QStringLiteral("Prod Cadastrado.:") + FormataNumeroDireita(QStringLiteral("#000"), 7, m_contagem).trimmed());
    // The product being left keeps what was typed in it: saved here, or, refused, still
    // shown with the refusal's box.
    if (!gravaPendente())
        return;
    m_novo = false;
    // Entering the field looks its current text up. On failure the typed code stays as it is.
    if (posiciona(Edit1->text().trimmed()) != Falhou)
        Edit1->setText(codigoAtual());
}

void TFormProd::Edit1Exit()
{
    const QString texto = Edit1->text().trimmed();
    // Something typed is still pending here only when its save was refused on entering. The code
    // field is set back unless it already names the product shown.
    if (pendente()) {
        // An edit whose save was refused on the way in: it stays shown on its product.
        if (NormalizaCodigo(texto) != codigoAtual() || texto.isEmpty())
            Edit1->setText(codigoAtual());
        return;
    }
    m_novo = false;
    if (texto.isEmpty()) {
        // Queued, so the dialog closes only after the focus change that triggered this exit has
        // finished.
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    const QString codigo = NormalizaCodigo(texto);
    Edit1->setText(codigo);
    // Looked up without the first-product fallback, so a missing code can be offered for
    // registration while the fields still show the previous product.
    const Busca busca = posiciona(codigo, false, false);
    if (busca == Falhou) {
        // Told already; no product is taken as missing for it.
        Label15->clear();
        mostraMargem();
    } else if (busca == Achou) {
        mostraMedio(true);
        mostraMargem();
    } else if (Mensagens::Confirma(QStringLiteral("Produto nao Localizado, Cadastra?"), QStringLiteral("Aviso"), this)) {
        // Registers a row holding only the code. The count is invalidated whatever the outcome.
        const QString erro = InsereCodigoProduto(Logon->Conecta, codigo);
        m_contagem = -1;
        if (!erro.isEmpty()) {
            Mensagens::Erro(erro, QString(), this);
            semProduto();
        } else {
            m_novo = true;
            // m_novo makes the next confirm open the initial-stock form for this product.
            posiciona(codigo);
            BitBtn5->setEnabled(true);
        }
    } else {
        // The code typed stays, beside no product: no field shows another one.
        semProduto();
        // The focus is handed back after the exit completes. With m_ignoraEntrada set meanwhile,
        // Edit1Enter does not look the missing code up again.
        QTimer::singleShot(0, this, [this]() {
            m_ignoraEntrada = true;
            Edit1->setFocus(Qt::OtherFocusReason);
            m_ignoraEntrada = false;
        });
    }
    mostraFoto();
}

QVariant TFormProd::RegistroAtual() const
{
    // Only while the code field names it: after "&Novo" or a code typed and not yet
    // chosen, none.
    const QString codigo = codigoAtual();
    // Example: with product "A1" shown and "B2" typed in the code field, nothing is returned, so
    // commands such as delete refuse.
    return codigo.isEmpty() || NormalizaCodigo(Edit1->text()) != codigo ? QVariant() : QVariant(codigo);
}

void TFormProd::semProduto()
{
    m_atual = QSqlRecord();
    mostraAtual();
    m_movendoGrade = true;
    // Clearing the cursor under m_movendoGrade sends -1 to the grid handler without a save or
    // read, so the fields stay empty.
    DBGrid1->setCurrentIndex(QModelIndex());
    m_movendoGrade = false;
    Label15->clear();
    mostraMargem();
}

void TFormProd::SpeedButton6Click()
{
    const ProximoCodigo p = ProximoCodigoProduto(Logon->Conecta);
    if (!p.erro.isEmpty()) {
        // Not read: the code field keeps what it holds (left empty, it would close the form).
        falhaLeitura(p.erro, QStringLiteral("o ultimo codigo não foi lido"));
        return;
    }
    // A non-numeric last code is only warned about; the code returned is still put in the field.
    if (!p.numerico)
        Mensagens::Aviso(QStringLiteral("|       Ultimo codigo não numerico...        |"), QString(), this);
    Edit1->setText(p.codigo);
    // Focusing the field makes leaving it look the proposed code up, or offer to register it.
    Edit1->setFocus(Qt::OtherFocusReason);
}

void TFormProd::SpeedButton1Click()
{
    Label15->clear();
    Edit1->clear();
    BitBtn5->setEnabled(true);
    Edit1->setFocus(Qt::OtherFocusReason);
}

void TFormProd::BitBtn5Click()
{
    QString origem;
    // A cancelled prompt gives an empty source code.
    if (!Mensagens::PedeTexto(QStringLiteral("Clonar Codigo"), QStringLiteral("Digiteo Codigo a ser clonado.."), origem, false, this))
        origem.clear();
    origem = NormalizaCodigo(origem);
    const QString destino = codigoAtual();
    // What was typed in the new product stays typed over the copy, for the confirm.
    struct Digitado { QLineEdit *campo; QString mascara, texto; };
    QList<Digitado> linhas;
    // Typed fields are recorded before the copy, because posiciona shows the copied row and clears
    // the typed marks.
    for (QLineEdit *e : {DBEdit15, DBEdit2, DBEdit10, DBEdit4, DBEdit11, DBEdit14, DBEdit12, DBEdit17, DBEdit16, DBEdit18,
                         DBEdit19, DBEdit3, DBEdit9, DBEdit7, DBEdit8, DBEdit5, DBEdit6})
        if (mudou(e))
            linhas.append({e, e->inputMask(), e->text()});
    const bool grupo = mudou(DBLookupComboBox1), unidade = mudou(DBComboBox1);
    const int indiceGrupo = DBLookupComboBox1->currentIndex();
    const QString textoUnidade = DBComboBox1->currentText();
    // An error is reported, but the product is still read again and the typed fields restored.
    const QString erro = ClonaProduto(Logon->Conecta, origem, destino);
    if (!erro.isEmpty())
        Mensagens::Erro(erro, QString(), this);
    // m_novo is carried across the re-read, so the confirm still opens the initial-stock form.
    const bool novo = m_novo;
    posiciona(destino);
    m_novo = novo;
    {
        for (const Digitado &d : linhas) {
            // The field's mask is put back before its text, so the text is taken under the mask it
            // was typed with.
            if (!d.mascara.isEmpty())
                d.campo->setInputMask(d.mascara);
            d.campo->setText(d.texto);
            // Marked again because mostraAtual cleared the marks, so the confirm writes these over
            // the copy.
            m_digitados->Marca(d.campo);
        }
        if (grupo) {
            DBLookupComboBox1->setCurrentIndex(indiceGrupo);
            m_digitados->Marca(DBLookupComboBox1);
        }
        if (unidade) {
            DBComboBox1->setEditText(textoUnidade);
            m_digitados->Marca(DBComboBox1);
        }
    }
    DBEdit15->setFocus(Qt::OtherFocusReason);
}

void TFormProd::BitBtn2Click()
{
    // The stock of the product the panel names.
    const QString codigo = codigoAtual().isEmpty() ? NormalizaCodigo(Edit1->text()) : codigoAtual();
    QString erro;
    const double estoque = EstoqueProduto(Logon->Conecta, codigo, &erro);
    if (!erro.isEmpty()) {
        Mensagens::Erro(erro, QString(), this);
        return;
    }
    // The panel names the product shown, which is blank when the stock came from a typed code.
    PainelCodigo->setText(codigoAtual());
    PainelNome->setText(m_atual.value(QStringLiteral("NOME")).toString());
    PainelEstoque->setText(FormataNumeroDireita(QStringLiteral("0.0"), 12, estoque));
    Panel1->move(144, 112);
    Panel1->adjustSize();
    Panel1->raise();
    Panel1->show();
}

void TFormProd::SpeedButton3Click()
{
    BitBtn5->setEnabled(false);
    // The product the fields show, and only while the code field names it: never another
    // code typed there.
    const QString codigo = RegistroAtual().toString();
    if (codigo.isEmpty()) {
        Mensagens::Aviso(QStringLiteral("Escolha o produto pelo seu codigo antes de excluir: nada foi excluído"), QString(), this);
        return;
    }
    // The default answer is "Não". Deletion uses only the code taken before the question.
    if (Mensagens::Confirma(QStringLiteral("Deseja Excluir Este Registro ?"), QStringLiteral("Excluir"), this, Mensagens::Padrao::Nao)) {
        const QString erro = ExcluiProduto(Logon->Conecta, codigo);
        m_contagem = -1;
        if (!erro.isEmpty())
            Mensagens::Erro(erro, QString(), this);
    } else if (pendente()) {
        // A "Não" with nothing pending falls through and reopens on the first product, like after
        // a deletion.
        return;   // "Não": the product shown stays, with what was typed in it
    }
    posiciona(QString());
    Edit1->setText(codigoAtual());
    mostraFoto();
}

void TFormProd::SpeedButton4Click()
{
    BitBtn5->setEnabled(false);
    Formularios::Executa(QStringLiteral("TFormLcPro"), this);
    // The name search leaves its chosen code in Sessao.CodRetorno. An unknown code falls back to
    // the first product.
    posiciona(Sessao.CodRetorno);
    mostraMedio(false);
    Edit1->setText(codigoAtual());
    mostraFoto();
}

void TFormProd::SpeedButton9Click()
{
    Formularios::Executa(QStringLiteral("TFormBuscaFor"), this);
    // The supplier on which the lookup left the shared suppliers.
    int codigo = 0;
    bool achou = false;
    // The supplier search's position in the shared suppliers table comes first, then a code it
    // returned through the session.
    if (Tabela && Tabela->TabForne.Active() && !Tabela->TabForne.IsEmpty()) {
        codigo = Tabela->TabForne.FieldByName(QStringLiteral("CODIGO")).AsInteger();
        achou = true;
    } else {
        achou = LeInteiro(Sessao.CodRetorno, codigo);
    }
    if (achou) {
        DBEdit10->setText(QString::number(codigo));
        // Marked so the supplier is written on the next save even though it was set by code.
        m_digitados->Marca(DBEdit10);
    }
}

void TFormProd::SpeedButton12Click()
{
    Formularios::Executa(QStringLiteral("TFormTitTab"), this);
    // Titles are read again, since the titles form may have changed them.
    leTitulos();
}

TFormProd::Salvo TFormProd::desiste(const QString &porque)
{
    Mensagens::Aviso(porque, QString(), this);
    // The typed changes are dropped. Sumiu lets the caller's move go on.
    m_digitados->Limpa();
    return Sumiu;
}

TFormProd::Salvo TFormProd::leDoCodigo()
{
    // Used only when no product is shown while something was typed. The product is taken from the
    // code field instead.
    const QString codigo = NormalizaCodigo(Edit1->text());
    QString erro;
    if (codigo.isEmpty()) {
        // No code to read one by: whether the server answers tells which box.
        leProduto(Logon->Conecta, m_colunas, QStringLiteral("ORDER BY CODIGO"), {}, &erro);
        if (!erro.isEmpty()) {
            falhaLeitura(erro, QStringLiteral("o produto não foi gravado"));
            return Recusou;
        }
        return desiste(QStringLiteral("Nenhum produto mostrado: escolha o produto pelo seu codigo\n"
                                      "O que foi digitado não foi gravado."));
    }
    const QSqlRecord lido = leProduto(Logon->Conecta, m_colunas, QStringLiteral("WHERE CODIGO = ?"), {codigo}, &erro);
    if (!erro.isEmpty()) {
        falhaLeitura(erro, QStringLiteral("o produto não foi gravado"));
        return Recusou;
    }
    if (lido.isEmpty())
        return desiste(QStringLiteral("Produto nao Localizado\nO que foi digitado não foi gravado."));
    // The fields are not shown again, so their typed text is what grava writes against this row.
    m_atual = lido;   // the fields keep what was typed over their empty text
    return Salvou;
}

// Writes the columns whose field was typed over, and only those: a column nobody typed
// in keeps what is stored, another terminal's change since the row was shown included.
// A number or date field that does not read stops the save with the conversion
// message, as the field itself would.
TFormProd::Salvo TFormProd::grava()
{
    // No product shown: take one from the code field. Recusou or Sumiu end the save here.
    if (codigoAtual().isEmpty()) {
        if (const Salvo lido = leDoCodigo(); lido != Salvou)
            return lido;
    }
    DadosProduto d;
    bool valido = true;
    // Only the first conversion error is shown, but every field is still checked before the
    // refusal.
    const auto recusa = [&](const QString &mensagem) {
        if (valido)
            Mensagens::Erro(mensagem, QString(), this);
        valido = false;
    };
    const std::pair<QLineEdit *, const char *> textos[] = {
        {DBEdit2, "NOME"},    {DBEdit15, "REFERENCIA"}, {DBEdit14, "LOCACAO"}, {DBEdit16, "GARANTIA"},
        {DBEdit12, "COR"},    {DBEdit18, "NUMERO"},     {DBEdit7, "MARCA"},    {DBEdit17, "BALANCA"}};
    for (const auto &[e, c] : textos)
        if (mudou(e)) {
            const QString t = e->text().trimmed();
            // A text emptied by typing is written as NULL.
            d.append({QLatin1String(c), t.isEmpty() ? QVariant() : QVariant(t)});
        }
    const std::pair<QLineEdit *, const char *> numeros[] = {
        {DBEdit11, "MINIMO"}, {DBEdit3, "COMISSAO"}, {DBEdit9, "CUSTO"}, {DBEdit4, "CAIXA"}};
    for (const auto &[e, c] : numeros)
        if (mudou(e)) {
            const QString t = e->text().trimmed();
            double v = 0;
            if (t.isEmpty())
                d.append({QLatin1String(c), QVariant()});
            else if (LeValor(t, v))
                d.append({QLatin1String(c), v});
            else
                recusa(QStringLiteral("'%1' não é um valor numérico válido").arg(t));
        }
    // a price typed that is not a number is stored as 0, and shown so
    for (auto [e, c] : {std::pair{DBEdit8, "VALOR"}, std::pair{DBEdit5, "VALOR1"}, std::pair{DBEdit6, "VALOR2"}})
        if (mudou(e)) {
            double v = 0;
            // An unreadable price is replaced by "0" in the field, so the value written and the
            // text shown agree.
            if (!LeValor(e->text(), v))
                e->setText(QStringLiteral("0"));
            d.append({QLatin1String(c), LeValor(e->text())});
        }
    if (mudou(DBLookupComboBox1))
        d.append({QStringLiteral("CLASSE"), DBLookupComboBox1->currentData()});
    if (mudou(DBComboBox1)) {
        // Only the first two characters are stored: "CXA" is saved as "CX".
        const QString unidade = DBComboBox1->currentText().trimmed().left(2);
        d.append({QStringLiteral("UNIDADE"), unidade.isEmpty() ? QVariant() : QVariant(unidade)});
    }
    if (mudou(DBEdit10)) {
        const QString forn = DBEdit10->text().trimmed();
        int fornecedor = 0;
        if (forn.isEmpty())
            d.append({QStringLiteral("FORNECEDOR"), QVariant()});
        else if (LeInteiro(forn, fornecedor))
            d.append({QStringLiteral("FORNECEDOR"), fornecedor});
        else
            recusa(QStringLiteral("'%1' não é um valor inteiro válido").arg(forn));
    }
    if (!valido)
        return Recusou;
    // The date is checked when typed, and also when its text no longer matches the stored
    // VALIDADE. ConfereData reports a bad date itself.
    if (mudou(DBEdit19) || Campos::DataMudou(DBEdit19, m_atual.value(QStringLiteral("VALIDADE")).toDate())) {
        QDate dia;
        if (!Campos::ConfereData(DBEdit19, dia, this))
            return Recusou;
        // An empty or invalid-but-accepted date is written as NULL.
        d.append({QStringLiteral("VALIDADE"), dia.isValid() ? QVariant(dia) : QVariant()});
    }
    bool achou = true;
    // achou turns false when no row had this code, meaning it was deleted since it was read.
    const QString erro = GravaProduto(Logon->Conecta, codigoAtual(), d, &achou);
    if (!erro.isEmpty()) {
        Mensagens::Erro(erro, QString(), this);
        return Recusou;
    }
    // Deleted by another station since it was shown: nothing to keep the edit in.
    if (!achou)
        return desiste(QStringLiteral("Produto nao Localizado: excluído em outro terminal\n"
                                      "O que foi digitado nele não foi gravado."));
    // What is stored now is what a later save compares with; the fields keep their text.
    const QSqlRecord gravado = leProduto(Logon->Conecta, m_colunas, QStringLiteral("WHERE CODIGO = ?"), {codigoAtual()});
    if (!gravado.isEmpty())
        m_atual = gravado;
    m_digitados->Limpa();
    // The list shows what was written: the row a move leaves, and the one come back to.
    if (const int linha = Qprod->procura(QStringLiteral("CODIGO"), codigoAtual()); linha >= 0 && !gravado.isEmpty()) {
        for (const char *c : {"NOME", "REFERENCIA", "CLASSE", "VALOR"})
            if (gravado.indexOf(QLatin1String(c)) >= 0)
                Qprod->defineValor(linha, QLatin1String(c), gravado.value(QLatin1String(c)));
    }
    return Salvou;
}

void TFormProd::BitBtn1Click()
{
    BitBtn5->setEnabled(false);
    // Set before saving so the code returned is the product's own even if the save stops.
    Sessao.CodRetorno = codigoAtual();
    const Salvo salvo = grava();
    if (salvo == Recusou)
        return;
    if (salvo == Sumiu) {
        // Told and given up: the register goes on from its first product.
        m_novo = false;
        posiciona(QString());
        Edit1->setText(codigoAtual());
        mostraMedio(false);
        mostraMargem();
        mostraFoto();
        Edit1->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Set again because leDoCodigo may have found the product after the first assignment.
    Sessao.CodRetorno = codigoAtual();   // the product read for the code shown, when none was
    if (m_novo) {
        m_novo = false;
        Formularios::Executa(QStringLiteral("TFormEstIni"), this);
    }
    // Read again so fields and grid show the row as stored.
    posiciona(codigoAtual());
    Edit1->setFocus(Qt::OtherFocusReason);
}

void TFormProd::SpeedButton7Click()
{
    // A refused save keeps the form open on the product.
    if (!gravaPendente())
        return;
    const QString erro = ExcluiProdutosSemCodigo(Logon->Conecta);
    // The count is invalidated, and the form closes even when an error was reported.
    m_contagem = -1;
    if (!erro.isEmpty())
        Mensagens::Erro(erro, QString(), this);
    accept();
}

void TFormProd::BitBtn7Click()
{
    const QString escolhido = Mensagens::PedeArquivoAbrir(QStringLiteral("Foto do Produto"),
                                                          QStringLiteral("Todas as imagens (*.jpg *.jpeg);;Imagem JPEG (*.jpg)"), this);
    if (escolhido.isEmpty())
        return;
    // The photo's file comes from the code typed in the field. An empty path means that code
    // cannot have a photo.
    const QString arquivo = ArquivoFotoProduto(Edit1->text().trimmed());
    if (arquivo.isEmpty()) {
        Mensagens::Aviso(QStringLiteral("   Este codigo de produto nao pode ter foto   "), QString(), this);
        return;
    }
    // The old photo stays until the new one is read and written in its place.
    const ImagemNova nova = GravaImagemNova(escolhido, arquivo, TamanhoFotoProduto, false);
    // lida false means the chosen file could not be read; motivo says why.
    if (!nova.lida) {
        Mensagens::Erro(QStringLiteral("   Nao foi possivel gravar a foto   ") + QLatin1Char('\n') + nova.motivo, QString(), this);
        return;
    }
    // No image and no error means the file was read but was too small.
    if (nova.imagem.isNull() && nova.erro.isEmpty()) {
        Mensagens::Erro(QStringLiteral("   Imagem pequena demais para a foto   "), QString(), this);
        return;
    }
    if (nova.imagem.isNull()) {
        Mensagens::Erro(QStringLiteral("   Nao foi possivel gravar a foto   ") + QLatin1Char('\n') + nova.erro, QString(), this);
        return;
    }
    // The preview is taken from the new image itself, without reading the file back.
    Image3->setPixmap(QPixmap::fromImage(nova.imagem).scaled(Image3->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}
