// Every registered form on the shop's server, left open while the server is killed and
// started again. Each form is opened with the server up, a code typed where it opens and
// its buttons pressed (its look-ups, reads, saves and prints), then pressed again with the server killed, and
// once more after the server is back, without the form being opened again: what met
// the lost server works at that first try after, no form holds the window (a thread
// of its own ends the run naming the form), and no box blames the operator, starts in
// English or names a dataset. Each field that looks a record up by its code is given a
// code the shop holds, with the server up, away and back: while it is away every box of
// the look-up is the lost-server line, none offers to register, says the record is not
// there or asks for the form to be opened again, nothing shown is emptied and what was
// typed stays; once it is back the first try shows the record. Forms built wrong on
// purpose, registered only here (a statement of its own outside the shared reads, a
// failed look-up taken for "not found", a dataset left closed after the loss): their
// rows fail unless the check reports them.
#include "Ambiente.h"
#include "Apoio.h"
#include "Loja.h"
#include "core/Conexao.h"
#include "core/DataSet.h"
#include "core/Formularios.h"
#include "core/Leitura.h"
#include "core/Lido.h"
#include "core/Login.h"
#include "core/Sessao.h"
#include "core/UnitTabela.h"
#include "platform/Mensagens.h"
#include "platform/Teclas.h"
#include "sales/SessaoCaixa.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>

namespace {

// Reads the products with a query of its own on the shared connection, outside the
// shared reads: a lost connection there is never noted nor opened again.
class FormaConsultaPropria : public QDialog {
public:
    explicit FormaConsultaPropria(QWidget *pai) : QDialog(pai)
    {
        setWindowTitle(QStringLiteral("Consulta própria"));
        auto *botao = new QPushButton(QStringLiteral("&Consultar"), this);
        botao->setObjectName(QStringLiteral("BitBtn1"));
        auto *total = new QLabel(this);
        total->setObjectName(QStringLiteral("Label1"));
        auto *l = new QVBoxLayout(this);
        l->addWidget(botao);
        l->addWidget(total);
        connect(botao, &QPushButton::clicked, this, [this, total] {
            QSqlQuery q(Logon->Conecta);
            if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM PRODUTOS")) || !q.next()) {
                Mensagens::Erro(q.lastError().text(), QString(), this);
                return;
            }
            total->setText(q.value(0).toString());
        });
    }
};

// A product looked up by its code in Edit1, its name shown in Edit2: the two forms below
// share the shape and differ in their fault.
class FormaProdutoPeloCodigo : public QDialog {
public:
    explicit FormaProdutoPeloCodigo(QWidget *pai) : QDialog(pai)
    {
        Edit1 = new QLineEdit(this);
        Edit1->setObjectName(QStringLiteral("Edit1"));
        Edit2 = new QLineEdit(this);
        Edit2->setObjectName(QStringLiteral("Edit2"));
        Edit2->setReadOnly(true);
        auto *l = new QVBoxLayout(this);
        l->addWidget(Edit1);
        l->addWidget(Edit2);
        connect(Edit1, &QLineEdit::returnPressed, this, [this] { procura(); });
    }

protected:
    virtual void procura() = 0;
    QLineEdit *Edit1;
    QLineEdit *Edit2;
};

// Takes a look-up that could not read for a product that is not there: empties the
// name and offers to register it.
class FormaCadastraNaFalha : public FormaProdutoPeloCodigo {
public:
    using FormaProdutoPeloCodigo::FormaProdutoPeloCodigo;

protected:
    void procura() override
    {
        Leitura q(Logon->Conecta, QStringLiteral("SELECT NOME FROM PRODUTOS WHERE CODIGO = ?"));
        q.addBindValue(Edit1->text().trimmed());
        if (q.exec() && q.next()) {
            Edit2->setText(q.value(0).toString());
            return;
        }
        Edit2->clear();
        Mensagens::Confirma(QStringLiteral("Produto nao Localizado, Cadastra?"), QStringLiteral("Aviso"), this);
    }
};

// Keeps its products in a dataset of its own and closes it when a look-up fails, to have
// it read afresh, but never opens it again: it tells the lost server right, and once the
// server is back cannot look a code up until it is opened again.
class FormaConjuntoFechado : public FormaProdutoPeloCodigo {
public:
    explicit FormaConjuntoFechado(QWidget *pai) : FormaProdutoPeloCodigo(pai)
    {
        m_produtos.SetConnection(Logon->Conecta);
        m_produtos.SetTableName(QStringLiteral("PRODUTOS"));
        m_produtos.Open();
    }

protected:
    void procura() override
    {
        switch (m_produtos.Localiza(QStringLiteral("CODIGO"), Edit1->text().trimmed())) {
        case Lido::Falhou:
            Mensagens::Erro(RecusaDoBanco(m_produtos.LastError(), QStringLiteral("o produto não foi lido")), QString(),
                            this);
            m_produtos.Close();
            return;
        case Lido::NaoExiste:
            Mensagens::Aviso(QStringLiteral("Produto nao Localizado"), QString(), this);
            return;
        case Lido::Achou:
            Edit2->setText(m_produtos.FieldByName(QStringLiteral("NOME")).AsString());
            return;
        }
    }

private:
    TDataSet m_produtos;
};

// Asks the server again and again while its query fails: with the server away the window
// thread never comes back. Registered only in the run started to show the watchdog.
class FormaGiraNaFalha : public QDialog {
public:
    explicit FormaGiraNaFalha(QWidget *pai) : QDialog(pai)
    {
        auto *botao = new QPushButton(QStringLiteral("&Consultar"), this);
        botao->setObjectName(QStringLiteral("BitBtn1"));
        auto *l = new QVBoxLayout(this);
        l->addWidget(botao);
        connect(botao, &QPushButton::clicked, this, [] {
            QSqlQuery q(Logon->Conecta);
            while (!q.exec(QStringLiteral("SELECT 1 FROM RDB$DATABASE")))
                ;
        });
    }
};

// The run of one row started by the watchdog's own test, with a short limit.
bool soAFormaQueGira() { return qEnvironmentVariableIsSet("MERCAVO_FORMA_QUE_GIRA"); }

struct Errado {
    QString classe;
    Formularios::Fabrica fabrica;
    QStringList faltas;   // the words each finding the check must bring for it
};

const QList<Errado> &errados()
{
    static const QList<Errado> lista{
        {QStringLiteral("FormaConsultaPropria"), [](QWidget *pai) -> QDialog * { return new FormaConsultaPropria(pai); },
         {QStringLiteral("primeira tentativa")}},
        {QStringLiteral("FormaCadastraNaFalha"), [](QWidget *pai) -> QDialog * { return new FormaCadastraNaFalha(pai); },
         {QStringLiteral("com o servidor morto oferece cadastrar")}},
        {QStringLiteral("FormaConjuntoFechado"), [](QWidget *pai) -> QDialog * { return new FormaConjuntoFechado(pai); },
         {QStringLiteral("depois da volta do servidor pede que o formulário seja aberto de novo")}}};
    return lista;
}

QStringList classesErradas()
{
    QStringList c{QStringLiteral("FormaGiraNaFalha")};
    for (const Errado &e : errados())
        c << e.classe;
    return c;
}

// A field that looks a record up by the code typed in it, a code the shop holds (as
// initTestCase seeds it, "n*code" where the field takes a quantity too) and a text of
// the record that the form shows once it is found (none: a field that only checks the
// code, which shows the record by keeping it).
struct CampoDeCodigo {
    QString campo;
    QString codigo;
    QString mostra;
};

// Each form's fields that look a record up by its code, in the order a person meets them.
// A form not named here gets "1" and Enter in the field it opens on.
const QMap<QString, QList<CampoDeCodigo>> &camposDeCodigo()
{
    static const QMap<QString, QList<CampoDeCodigo>> mapa = [] {
        const auto c = [](const char *campo, const char *codigo, const char *mostra) {
            return CampoDeCodigo{QString::fromLatin1(campo), QString::fromLatin1(codigo), QString::fromLatin1(mostra)};
        };
        QMap<QString, QList<CampoDeCodigo>> m;
        m[QStringLiteral("FormaCadastraNaFalha")] = {c("Edit1", "000001", "PRODUTO 1")};
        m[QStringLiteral("FormaConjuntoFechado")] = {c("Edit1", "000001", "PRODUTO 1")};
        m[QStringLiteral("TFormCliente")] = {c("Edit1", "71", "MARIA")};
        m[QStringLiteral("TFormVendedor")] = {c("Edit1", "71", "ANA")};
        m[QStringLiteral("TFormForne")] = {c("Edit1", "1", "ALFA")};
        m[QStringLiteral("TFormTipos")] = {c("Edit1", "1", "BEBIDAS")};
        m[QStringLiteral("TFormFPaga")] = {c("Edit1", "01", "DINHEIRO")};
        m[QStringLiteral("TFormProd")] = {c("Edit1", "000001", "PRODUTO 1")};
        m[QStringLiteral("TFormAltLan")] = {c("Edit1", "000001", "PRODUTO 1")};
        m[QStringLiteral("TFormInsItens")] = {c("Edit1", "000001", "PRODUTO 1")};
        m[QStringLiteral("TFormFicMov")] = {c("Edit1", "000001", "PRODUTO 1")};
        m[QStringLiteral("TFormMovEst")] = {c("Edit1", "000001", "PRODUTO 1"), c("Edit6", "1", "")};
        m[QStringLiteral("TFormNFEntrada")] = {c("Edit3", "1", "ALFA"), c("Edit4", "000001", "PRODUTO 1")};
        m[QStringLiteral("TFormFatura")] = {c("Edit1", "3*000001", "PRODUTO 1")};
        m[QStringLiteral("TFormCadDup")] = {c("Edit1", "01.000009001", "MARIA")};
        m[QStringLiteral("TFormCadDupX")] = {c("Edit1", "NF9001", "ALFA"), c("Edit2", "1", "ALFA")};
        m[QStringLiteral("TFormCR")] = {c("Edit1", "71", "01.000009001")};
        m[QStringLiteral("TFormDebCreFunc")] = {c("Edit1", "71", "ANA")};
        m[QStringLiteral("TFormFecVen")] = {c("Edit24", "71", "MARIA")};
        m[QStringLiteral("TFormOrcamento")] = {c("Edit1", "000001", "PRODUTO 1")};
        m[QStringLiteral("TFormFecVenPraz")] = {c("Edit24", "71", "MARIA")};
        m[QStringLiteral("TFormOrdServ")] = {c("Edit1", "9001", "BICICLETA"), c("DBEdit1", "71", "MARIA")};
        m[QStringLiteral("TFormCadServ")] = {c("Edit1", "S1", "REVISAO")};
        m[QStringLiteral("TFormIncPeca")] = {c("Edit1", "000001", "PRODUTO 1")};
        m[QStringLiteral("TFormCompras")] = {c("DBEdit5", "1", "ALFA")};
        m[QStringLiteral("TFormMovEstKit")] = {c("Edit1", "K1", "KIT UM")};
        m[QStringLiteral("TFormDevolucao")] = {c("Edit1", "000001", "PRODUTO 1")};
        return m;
    }();
    return mapa;
}

// Whether the form shows the text anywhere a person reads it: a field, a caption, a
// choice, a cell of a list or grid, a page of text.
bool mostraTexto(QDialog *f, const QString &texto)
{
    const auto tem = [&](const QString &t) { return t.contains(texto, Qt::CaseInsensitive); };
    for (QWidget *w : f->findChildren<QWidget *>()) {
        if (w->window() != f || !w->isVisible())
            continue;
        if (auto *e = qobject_cast<QLineEdit *>(w); e && tem(e->text()))
            return true;
        if (auto *r = qobject_cast<QLabel *>(w); r && tem(r->text()))
            return true;
        if (auto *c = qobject_cast<QComboBox *>(w); c && tem(c->currentText()))
            return true;
        if (auto *t = qobject_cast<QPlainTextEdit *>(w); t && tem(t->toPlainText()))
            return true;
        if (auto *t = qobject_cast<QTextEdit *>(w); t && tem(t->toPlainText()))
            return true;
        if (auto *v = qobject_cast<QAbstractItemView *>(w); v && v->model()) {
            const QAbstractItemModel *m = v->model();
            for (int i = 0; i < qMin(m->rowCount(v->rootIndex()), 500); ++i)
                for (int j = 0; j < m->columnCount(v->rootIndex()); ++j)
                    if (tem(m->index(i, j, v->rootIndex()).data().toString()))
                        return true;
        }
    }
    return false;
}

// What a box says that the database never told: that a record is not there, an offer to
// register it, or a request to open the form again.
enum class Engano { Nenhum, NaoExiste, Cadastra, Reabre };

Engano enganoDe(const QString &tudo)
{
    static const QRegularExpression cadastra(
        QStringLiteral("cadastra\\s*\\?|deseja cadastrar|cadastrar (um|uma|este|esta|o|a)\\b|abrir uma\\s*\\?"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression naoExiste(
        QStringLiteral("n[aã]o\\s+localizad|n[aã]o\\s+cadastrad|n[aã]o\\s+existe|n[aã]o\\s+encontrad|inexistent"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression reabre(QStringLiteral("feche o formul|abra de novo|abra o formul|reabra"),
                                           QRegularExpression::CaseInsensitiveOption);
    if (tudo.contains(reabre))
        return Engano::Reabre;
    if (tudo.contains(cadastra))
        return Engano::Cadastra;
    if (tudo.contains(naoExiste))
        return Engano::NaoExiste;
    return Engano::Nenhum;
}

QString palavrasDe(Engano e)
{
    switch (e) {
    case Engano::Cadastra: return QStringLiteral("oferece cadastrar");
    case Engano::NaoExiste: return QStringLiteral("diz que o registro não existe");
    case Engano::Reabre: return QStringLiteral("pede que o formulário seja aberto de novo");
    case Engano::Nenhum: break;
    }
    return {};
}

// The code typed kept in the field: as typed, as the form wrote it after finding it
// (comAchado), or the same number with its zeros.
bool guardouCodigo(const QString &texto, const QString &codigo, const QString &comAchado)
{
    const QString t = texto.trimmed();
    if (t.contains(codigo) || (!comAchado.isEmpty() && t == comAchado))
        return true;
    bool n1 = false, n2 = false;
    const qlonglong a = t.toLongLong(&n1), b = codigo.toLongLong(&n2);
    return n1 && n2 && a == b;
}

// Ends the run, naming the form, when the window thread stops answering: a form that
// spins or blocks would otherwise hold the test until CTest kills it without a word.
class Vigilante {
public:
    Vigilante()
    {
        bate();
        QObject::connect(&m_batida, &QTimer::timeout, [this] { bate(); });
        m_batida.start(100);
        m_fio = std::thread([this] {
            while (!m_fim) {
                std::this_thread::sleep_for(std::chrono::milliseconds(250));
                if (agora() - m_ultima > LimiteParada) {
                    std::lock_guard<std::mutex> g(m_trava);
                    std::fprintf(stderr, "FAIL!  : o formulário %s prendeu a janela: nenhum evento em %d s (%s)\n",
                                 m_forma.constData(), int(LimiteParada / 1000), m_passo.constData());
                    std::fflush(stderr);
                    std::_Exit(3);
                }
            }
        });
    }
    ~Vigilante()
    {
        m_fim = true;
        m_fio.join();
    }
    void forma(const QString &classe, const QString &passo)
    {
        std::lock_guard<std::mutex> g(m_trava);
        m_forma = classe.toUtf8();
        m_passo = passo.toUtf8();
    }

private:
    // Far beyond any read or save of this small shop on a loaded machine; a modal box or
    // dialog keeps the events running, so only a held window thread reaches it. The run
    // that shows the watchdog sets its own.
    const qint64 LimiteParada = qEnvironmentVariableIntValue("MERCAVO_VIGIA_MS") > 0
                                    ? qEnvironmentVariableIntValue("MERCAVO_VIGIA_MS")
                                    : 120000;
    static qint64 agora() { return QDateTime::currentMSecsSinceEpoch(); }
    void bate() { m_ultima = agora(); }

    QTimer m_batida;
    std::atomic<qint64> m_ultima{0};
    std::atomic<bool> m_fim{false};
    std::mutex m_trava;
    QByteArray m_forma, m_passo;
    std::thread m_fio;
};

// Closes every other dialog that opens meanwhile (a lookup, a preview, a question).
class Fechador : public QObject {
public:
    Fechador()
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *d = qobject_cast<QDialog *>(w);
                if (!d || d == principal || !d->isVisible() || m_vistos.contains(d))
                    continue;
                m_vistos.insert(d);
                QTest::keyClick(d->focusWidget() ? d->focusWidget() : static_cast<QWidget *>(d), Qt::Key_Escape);
                if (d->isVisible())
                    d->reject();
                m_vistos.remove(d);
            }
        });
        m_timer.start(20);
    }
    QPointer<QDialog> principal;

private:
    QTimer m_timer;
    QSet<QDialog *> m_vistos;
};

// A box that puts on the operator what the database did: a record said not found, or a
// typing mistake said over the engine's text. A typing box alone may be the operator's
// own (a field left empty after the failed read), which the form's other boxes tell.
bool culpaOOperador(const QString &texto)
{
    static const QRegularExpression naoAchou(
        QStringLiteral("n[aã]o\\s+localizad|n[aã]o\\s+cadastrad|cadastra\\s*\\?|deseja cadastrar|n[aã]o\\s+existe|"
                       "n[aã]o\\s+encontrad"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression digitacao(
        QStringLiteral("preenchimento|inv[aá]lid|obrigat[oó]ri|preencha|informe |incorret|digitad"),
        QRegularExpression::CaseInsensitiveOption);
    const QString primeira = texto.section(QLatin1Char('\n'), 0, 0);
    if (naoAchou.match(primeira).hasMatch())
        return true;
    return digitacao.match(primeira).hasMatch() && (ConexaoPerdida(texto) || texto.contains(QLatin1String("SQL")));
}

// The server out of reach, in the program's words or the engine's.
bool servidorFora(const QString &texto)
{
    return texto.startsWith(QStringLiteral("Sem comunicação com o servidor")) || ConexaoPerdida(texto)
        || texto.contains(QLatin1String("banco de dados fechado"));
}

// A refusal of the engine (already in the program's words), whatever its kind.
bool recusaDoBanco(const QString &texto)
{
    for (const char *l : {"O banco de dados recusou", "Não há espaço em disco", "O arquivo do banco de dados não aceita"})
        if (texto.startsWith(QString::fromUtf8(l)))
            return true;
    return false;
}

// A dataset's name in a box: one the form or the shared datasets carry, or a word shaped
// like one leading a line ("Qprod: ...").
QString conjuntoNomeado(const QString &texto, const QStringList &nomes)
{
    for (const QString &n : nomes)
        if (n.size() > 2 && QRegularExpression(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(n)))
                                .match(texto).hasMatch())
            return n;
    static const QRegularExpression forma(QStringLiteral("(^|\\n)\\s*(Q[a-z][A-Za-z0-9_]*|Tab[A-Z][A-Za-z0-9_]*|"
                                                         "IB(Query|Table|DataSet)\\d*|Query\\d*|Table\\d*)\\s*:"));
    const auto m = forma.match(texto);
    return m.hasMatch() ? m.captured(2) : QString();
}

QString curto(const QString &t) { return t.simplified().left(160); }

// A button as the form names it, or by its caption where it has no name.
QString chaveDe(const QAbstractButton *b)
{
    if (!b->objectName().isEmpty())
        return b->objectName();
    const QString texto = QString(b->text()).remove(QLatin1Char('&')).trimmed();
    return texto.isEmpty() ? QString() : QLatin1Char('"') + texto + QLatin1Char('"');
}

QAbstractButton *botao(QDialog *f, const QString &chave)
{
    for (QAbstractButton *b : f->findChildren<QAbstractButton *>())
        if (b->window() == f && chaveDe(b) == chave)
            return b;
    return nullptr;
}

struct Achados {
    QStringList falhas;
    int botoes = 0;
    int campos = 0;   // code fields given their code
    int caixas[3] = {0, 0, 0};
    bool encontrouServidorFora = false;
};

QMap<QString, Achados> tabela;

} // namespace

class TestTodosOsFormularios : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cada_formulario_volta_a_funcionar_quando_o_servidor_volta_data();
    void cada_formulario_volta_a_funcionar_quando_o_servidor_volta();
    void vigia_nomeia_o_formulario_que_prende_a_janela();
    void cleanupTestCase();

private:
    void percorre(const QString &classe, Achados &a);

    std::unique_ptr<Loja> m_loja;
    std::unique_ptr<Ambiente> m_amb;
    std::unique_ptr<TTabela> m_tabela;
    std::unique_ptr<Vigilante> m_vigilante;
    std::unique_ptr<QWidget> m_dono;
    QStringList m_conjuntos;   // the shared datasets' names
};

void TestTodosOsFormularios::initTestCase()
{
    m_loja = std::make_unique<Loja>();
    if (!m_loja->pronta())
        QSKIP(qPrintable("Servidor Firebird de teste indisponivel: " + m_loja->falha()));
    QSqlDatabase db = m_loja->principal();
    // What the shop holds besides what it was made with: a row of each kind the forms show.
    for (const char *sql : {"UPDATE OR INSERT INTO TIPOS (CODIGO, NOME) VALUES (1, 'BEBIDAS') MATCHING (CODIGO)",
                            "UPDATE OR INSERT INTO FORNECEDOR (CODIGO, NOME, CIDADE) VALUES (1, 'ALFA', 'SANTOS') "
                            "MATCHING (CODIGO)",
                            "UPDATE OR INSERT INTO CLIENTES (CODIGO, NOME) VALUES (71, 'MARIA') MATCHING (CODIGO)",
                            "UPDATE OR INSERT INTO VENDEDOR (CODIGO, NOME) VALUES (71, 'ANA') MATCHING (CODIGO)",
                            "UPDATE OR INSERT INTO KITMASTER (CODIGO, NOME, VALOT) VALUES ('K1', 'KIT UM', 1) "
                            "MATCHING (CODIGO)",
                            "UPDATE OR INSERT INTO RECARQ (ID, DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, VALOR) "
                            "VALUES (9001, '01.000009001', 71, 'MARIA', '2026-12-16', '2026-12-16', 10) MATCHING (ID)",
                            "UPDATE OR INSERT INTO PAGARQ (ID, DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, VALOR) "
                            "VALUES (9001, 'NF9001', 1, 'ALFA', '2026-12-16', '2026-12-16', 10) MATCHING (ID)",
                            "UPDATE OR INSERT INTO ORDSERVICO (ID, CODIGO, CODCLIENTE, CLIENTE, STATUS, DATAENTRADA, EQUIPAMENTO) "
                            "VALUES (9001, 9001, 71, 'MARIA', 'A', '2026-12-16', 'BICICLETA') MATCHING (ID)",
                            "UPDATE OR INSERT INTO SERVICO (ID, CODIGO, NOME, VALOR) VALUES (9001, 'S1', 'REVISAO', 5) "
                            "MATCHING (ID)",
                            "UPDATE OR INSERT INTO ESTFIC (ID, CODIGO, DATA, HISTORICO, ENTRADA) "
                            "VALUES (9001, '000001', '2026-12-16', 'Estoque Inicial', 1) MATCHING (ID)"}) {
        QSqlQuery q(db);
        QVERIFY2(q.exec(QString::fromLatin1(sql)), qPrintable(q.lastError().text()));
    }
    m_loja->fecha();

    // This process as terminal 1 of the shop: its connections go through the server.
    const QString raiz = m_loja->criaTerminal(1);
    m_amb = std::make_unique<Ambiente>(false);
    qputenv("MERCAVO_RAIZ", raiz.toLocal8Bit());
    QVERIFY(m_amb->logon()->DataModuleCreate());
    QVERIFY(Logon->Conecta.isOpen());
    m_amb->fixaData(QDate(2026, 12, 16), QTime(9, 0));
    m_tabela = std::make_unique<TTabela>(m_amb->logon());
    CriaUsuario("JOAO", "J", "S", 1);
    Sessao.NomeOperador = "JOAO";
    Sessao.OperadorMaster = "S";
    Sessao.NumTerminal = 1;
    Sessao.Permissoes = 0xffff;
    QVERIFY(AbreCaixa(*m_tabela, QDate(2026, 12, 16), 0, "JOAO").erro.isEmpty());
    for (TDataSet *d : m_tabela->findChildren<TDataSet *>())
        m_conjuntos << d->objectName();
    m_dono = std::make_unique<QWidget>();
    Teclas::Define({[](QKeyEvent *) { return false; }, m_dono.get(), true});
    for (const Errado &e : errados())
        Formularios::Registra(e.classe, e.fabrica);
    if (soAFormaQueGira())
        Formularios::Registra(QStringLiteral("FormaGiraNaFalha"),
                              [](QWidget *pai) -> QDialog * { return new FormaGiraNaFalha(pai); });
    QVERIFY(Formularios::Classes().size() > 30);
    // A form renamed would leave its code fields untried without a word.
    for (auto i = camposDeCodigo().cbegin(); i != camposDeCodigo().cend(); ++i)
        QVERIFY2(Formularios::Registrado(i.key()), qPrintable(i.key()));
    m_vigilante = std::make_unique<Vigilante>();
}

// A form built wrong on purpose expects the findings of its fault; a form of the program
// expects none.
void TestTodosOsFormularios::cada_formulario_volta_a_funcionar_quando_o_servidor_volta_data()
{
    QTest::addColumn<QString>("classe");
    QTest::addColumn<QStringList>("errado");
    if (soAFormaQueGira())
        QTest::newRow("FormaGiraNaFalha") << QStringLiteral("FormaGiraNaFalha") << QStringList();
    for (const Errado &e : errados())
        QTest::newRow(qPrintable(e.classe)) << e.classe << e.faltas;
    for (const QString &c : Formularios::Classes())
        if (!classesErradas().contains(c))
            QTest::newRow(qPrintable(c)) << c << QStringList();
}

void TestTodosOsFormularios::percorre(const QString &classe, Achados &a)
{
    Ambiente &amb = *m_amb;
    Fechador fechador;
    std::unique_ptr<QDialog> f;
    QStringList conjuntos = m_conjuntos;
    int abertos = 0;
    const auto aberto = [&] { return f && f->isVisible(); };
    const auto abre = [&]() {
        if (aberto())
            return true;
        f.reset(Formularios::Cria(classe));
        if (!f)
            return false;
        ++abertos;
        fechador.principal = f.get();
        f->show();
        QTest::qWaitFor([&] { return f->isActiveWindow() || !f->isVisible(); }, EsperaMaxima);
        for (TDataSet *d : f->findChildren<TDataSet *>())
            if (!conjuntos.contains(d->objectName()))
                conjuntos << d->objectName();
        return f->isVisible();
    };
    // The buttons that neither close the form nor leave it, as the form first shows them.
    static const QRegularExpression saida(QStringLiteral("retorn|sair|\\bsai\\b|fechar|cancel|volta|abandon|desist"),
                                          QRegularExpression::CaseInsensitiveOption);
    QStringList botoes;
    QString campo;   // the field the form opens on, where a code is typed to look it up
    const auto escolheBotoes = [&] {
        if (auto *e = qobject_cast<QLineEdit *>(QApplication::focusWidget());
            e && e->window() == f.get() && !e->isReadOnly() && !e->objectName().isEmpty())
            campo = e->objectName();
        for (QAbstractButton *b : f->findChildren<QAbstractButton *>()) {
            if (b->window() != f.get() || !b->isVisible() || !b->isEnabled() || b->isCheckable()
                || qobject_cast<QAbstractItemView *>(b->parentWidget()) || chaveDe(b).isEmpty()
                || QString(b->text()).remove(QLatin1Char('&')).contains(saida))
                continue;
            if (!botoes.contains(chaveDe(b)))
                botoes << chaveDe(b);
        }
        botoes = botoes.mid(0, 16);
    };
    // A code of the shop typed in a field that looks a record up by it, and Enter (Tab
    // after it where Enter leaves the focus there): what the look-up said, showed and kept.
    const QList<CampoDeCodigo> codigos = camposDeCodigo().value(classe);
    QMap<QString, QString> comAchado;   // the field's text once the record was found
    const auto procuraPeloCodigo = [&](int fase, const QString &passo, const CampoDeCodigo &c) {
        const QString onde = QStringLiteral("campo %1 (código %2)").arg(c.campo, c.codigo);
        if (!abre())
            return;
        QPointer<QLineEdit> e = f->findChild<QLineEdit *>(c.campo);
        if (!e || !e->isVisible() || !e->isEnabled() || e->isReadOnly())
            return;   // not offered now: a field a button opens is reached at the second try
        if (fase == 0 && !comAchado.contains(c.campo))
            ++a.campos;
        m_vigilante->forma(classe, passo + QStringLiteral(", ") + c.campo);
        if (!f->isActiveWindow()) {
            f->activateWindow();
            (void)QTest::qWaitForWindowActive(f.get());
        }
        const qsizetype antes = amb.caixas.size();
        e->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        if (!e || !aberto())
            return;
        if (QApplication::focusWidget() != e) {
            // The form holds the operator in a field before it (the failed read of that
            // field, with the server away): no person reaches this one now.
            if (fase != 1)
                a.falhas << QStringLiteral("%1 não recebe o foco").arg(onde);
            return;
        }
        const auto mostraRegistro = [&] {
            return c.mostra.isEmpty() ? e && guardouCodigo(e->text(), c.codigo, QString()) : mostraTexto(f.get(), c.mostra);
        };
        const bool mostravaAntes = !c.mostra.isEmpty() && mostraRegistro();
        e->selectAll();
        QTest::keyClicks(e, c.codigo);
        QTest::keyClick(e, Qt::Key_Return);
        QCoreApplication::processEvents();
        if (e && aberto() && QApplication::focusWidget() == e && amb.caixas.size() == antes) {
            QTest::keyClick(e, Qt::Key_Tab);
            QCoreApplication::processEvents();
        }
        if (fase != 1)
            (void)QTest::qWaitFor([&] { return !aberto() || amb.caixas.size() > antes || mostraRegistro(); }, 5000);
        const QString quando = fase == 0   ? QStringLiteral("com o servidor")
                             : fase == 1 ? QStringLiteral("com o servidor morto")
                                         : QStringLiteral("depois da volta do servidor");
        for (qsizetype i = antes; i < amb.caixas.size(); ++i) {
            const Mensagens::Caixa cx = amb.caixas.at(i);
            if (const Engano en = enganoDe(cx.titulo + QLatin1Char('\n') + cx.texto); en != Engano::Nenhum)
                a.falhas << QStringLiteral("%1 %2, %3: \"%4\"").arg(quando, palavrasDe(en), onde, curto(cx.texto));
            else if (fase == 1 && cx.texto.startsWith(QStringLiteral("Sem comunicação com o servidor")))
                a.encontrouServidorFora = true;
            else if (fase == 1)
                a.falhas << QStringLiteral("com o servidor morto não diz que o servidor está fora, %1: \"%2\"")
                                .arg(onde, curto(cx.texto));
            else if (fase == 2 && (servidorFora(cx.texto) || recusaDoBanco(cx.texto)))
                a.falhas << QStringLiteral("falha na primeira tentativa depois da volta do servidor, %1: \"%2\"")
                                .arg(onde, curto(cx.texto));
        }
        if (!aberto()) {
            a.falhas << QStringLiteral("%1 fechou o formulário, %2").arg(quando, onde);
            return;
        }
        const bool mostra = mostraRegistro();
        if (fase == 1) {
            if (mostravaAntes && !mostra)
                a.falhas << QStringLiteral("com o servidor morto esvaziou o formulário, %1").arg(onde);
            if (e && !guardouCodigo(e->text(), c.codigo, comAchado.value(c.campo)))
                a.falhas << QStringLiteral("com o servidor morto não guardou o que foi digitado, %1: \"%2\"")
                                .arg(onde, e->text());
        } else if (!mostra) {
            a.falhas << QStringLiteral("%1 não mostrou o registro \"%2\", %3").arg(quando, c.mostra, onde);
        }
        if (fase == 0 && e && !comAchado.contains(c.campo))
            comAchado.insert(c.campo, e->text().trimmed());
    };
    // One try: every code field given its code, every chosen button clicked once; a form
    // that closed on one is opened again.
    const auto tenta = [&](int fase, const QString &passo) {
        m_vigilante->forma(classe, passo);
        const qsizetype antes = amb.caixas.size();
        // With the server away the fields are tried from the last: a later field's look-up
        // needs the record an earlier one loaded (an order's customer), which the earlier
        // one's failed read would leave unloaded.
        for (qsizetype i = 0; i < codigos.size(); ++i)
            procuraPeloCodigo(fase, passo, codigos.at(fase == 1 ? codigos.size() - 1 - i : i));
        // A code of the shop typed where the form opens, and Enter: the look-up a person starts with.
        if (codigos.isEmpty() && !campo.isEmpty() && abre()) {
            if (auto *e = f->findChild<QLineEdit *>(campo); e && e->isVisible() && e->isEnabled()) {
                m_vigilante->forma(classe, passo + QStringLiteral(", ") + campo);
                e->setFocus(Qt::TabFocusReason);
                e->selectAll();
                QTest::keyClicks(e, QStringLiteral("1"));
                QTest::keyClick(e, Qt::Key_Return);
                QCoreApplication::processEvents();
            }
        }
        for (const QString &n : std::as_const(botoes)) {
            if (!abre())
                break;
            auto *b = botao(f.get(), n);
            if (!b || !b->isVisible() || !b->isEnabled())
                continue;
            m_vigilante->forma(classe, passo + QStringLiteral(", ") + n);
            QTest::mouseClick(b, Qt::LeftButton);
            QCoreApplication::processEvents();
        }
        // Once more with the server away, after the buttons: a look-up on what a read
        // before found lost (a dataset that noticed the loss) is a failed read too.
        if (fase == 1)
            for (qsizetype i = 0; i < codigos.size(); ++i)
                procuraPeloCodigo(fase, passo + QStringLiteral(", de novo"), codigos.at(codigos.size() - 1 - i));
        QStringList caixas;
        for (qsizetype i = antes; i < amb.caixas.size(); ++i)
            caixas << amb.caixas.at(i).texto;
        a.caixas[fase] += int(caixas.size());
        return caixas;
    };

    m_vigilante->forma(classe, QStringLiteral("abrindo"));
    if (!abre()) {
        if (f)
            f->reject();
        if (!camposDeCodigo().value(classe).isEmpty())
            a.falhas << QStringLiteral("fecha ao abrir: seus campos de código não foram tentados");
        return;   // a form that needs its caller's values closes at once: nothing to try
    }
    escolheBotoes();
    a.botoes = int(botoes.size());

    // Tried twice with the server up: a form that closed on a confirm is opened again for
    // the second, as it is for the tries that follow, so what it says with fields fresh
    // is known too.
    const QStringList comServidor = tenta(0, QStringLiteral("com o servidor"))
                                  + tenta(0, QStringLiteral("com o servidor, de novo"));
    for (const CampoDeCodigo &c : codigos)
        if (!comAchado.contains(c.campo))
            a.falhas << QStringLiteral("campo %1 (código %2) não alcançado: o formulário não o oferece para digitar")
                            .arg(c.campo, c.codigo);
    m_loja->servidor().mata();
    const QStringList semServidor = tenta(1, QStringLiteral("com o servidor morto"));
    const bool reiniciou = m_loja->servidor().reinicia();
    if (!reiniciou) {
        a.falhas << QStringLiteral("servidor não voltou: ") + m_loja->servidor().falha;
        if (aberto())
            f->reject();
        return;
    }
    const int abertosAntes = abertos;
    const QStringList depois = tenta(2, QStringLiteral("com o servidor de volta"));

    for (const QString &t : comServidor + semServidor + depois) {
        if (Loja::EmIngles(t))
            a.falhas << QStringLiteral("caixa em inglês: \"%1\"").arg(curto(t));
        if (const QString n = conjuntoNomeado(t, conjuntos); !n.isEmpty())
            a.falhas << QStringLiteral("caixa nomeia o conjunto de dados %1: \"%2\"").arg(n, curto(t));
    }
    for (const QString &t : semServidor) {
        if (t.startsWith(QStringLiteral("Sem comunicação com o servidor")))
            a.encontrouServidorFora = true;
        else if (!comServidor.contains(t) && culpaOOperador(t))
            a.falhas << QStringLiteral("com o servidor morto culpa o operador: \"%1\"").arg(curto(t));
        else if (servidorFora(t))
            a.falhas << QStringLiteral("com o servidor morto não diz que o servidor está fora: \"%1\"").arg(curto(t));
    }
    for (const QString &t : semServidor + depois)
        if (enganoDe(t) == Engano::Reabre)
            a.falhas << QStringLiteral("%1 %2: \"%3\"")
                            .arg(semServidor.contains(t) ? QStringLiteral("com o servidor morto")
                                                         : QStringLiteral("depois da volta do servidor"),
                                 palavrasDe(Engano::Reabre), curto(t));
    for (const QString &t : depois)
        if (servidorFora(t) || (recusaDoBanco(t) && !comServidor.contains(t)))
            a.falhas << QStringLiteral("falha na primeira tentativa depois da volta do servidor%1: \"%2\"")
                            .arg(abertos > abertosAntes ? QStringLiteral(" (aberto de novo)") : QString(), curto(t));
    a.falhas.removeDuplicates();
    if (aberto())
        f->reject();
    QCoreApplication::processEvents();
}

void TestTodosOsFormularios::cada_formulario_volta_a_funcionar_quando_o_servidor_volta()
{
    QFETCH(QString, classe);
    QFETCH(QStringList, errado);
    m_amb->caixas.clear();
    // A connection a form before left broken (a statement of its own after the loss) is
    // noted and opened again, so each form starts on a server that answers.
    for (QSqlDatabase *db : {&Logon->Conecta, &Logon->ComCheque}) {
        QSqlQuery q(*db);
        if (!q.exec(QStringLiteral("SELECT 1 FROM RDB$DATABASE"))) {
            NotaFalha(*db, q.lastError().text());
            const QString erro = ReabreSePerdida(*db);
            QVERIFY2(erro.isEmpty(), qPrintable(erro));
        }
    }
    Achados &a = tabela[classe];
    percorre(classe, a);
    if (errado.isEmpty()) {
        QVERIFY2(a.falhas.isEmpty(), qPrintable(a.falhas.join(QStringLiteral("; "))));
        return;
    }
    for (const QString &falta : std::as_const(errado))
        QVERIFY2(!a.falhas.filter(falta).isEmpty(),
                 qPrintable(QStringLiteral("a verificação não acusou \"%1\"; achou: %2")
                                .arg(falta, a.falhas.join(QStringLiteral("; ")))));
}

// The watchdog shown on a form that asks a lost server again and again: this program
// run again on that form alone, with a short limit, ends naming it and the button.
void TestTodosOsFormularios::vigia_nomeia_o_formulario_que_prende_a_janela()
{
    if (soAFormaQueGira())
        QSKIP("the run that shows the watchdog");
    QProcess filho;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("MERCAVO_FORMA_QUE_GIRA"), QStringLiteral("1"));
    ambiente.insert(QStringLiteral("MERCAVO_VIGIA_MS"), QStringLiteral("15000"));
    filho.setProcessEnvironment(ambiente);
    filho.setProcessChannelMode(QProcess::MergedChannels);
    filho.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("cada_formulario_volta_a_funcionar_quando_o_servidor_volta:FormaGiraNaFalha")});
    QVERIFY(filho.waitForStarted(EsperaMaxima));
    // Ends by the watchdog, whatever the machine's speed (CTest's limit is the last resort).
    QVERIFY(filho.waitForFinished(-1));
    const QString saida = QString::fromUtf8(filho.readAll());
    QCOMPARE(filho.exitCode(), 3);
    QVERIFY2(saida.contains(QStringLiteral("o formulário FormaGiraNaFalha prendeu a janela")), qPrintable(saida.right(2000)));
    QVERIFY2(saida.contains(QStringLiteral("com o servidor morto, BitBtn1")), qPrintable(saida.right(2000)));
}

void TestTodosOsFormularios::cleanupTestCase()
{
    m_vigilante.reset();
    if (tabela.isEmpty())
        return;
    QString saida = QStringLiteral("\n%1 %2 %8 %3 %4 %5 %6  %7\n")
                        .arg(QStringLiteral("formulário"), -22)
                        .arg(QStringLiteral("botões"), 7)
                        .arg(QStringLiteral("antes"), 6)
                        .arg(QStringLiteral("morto"), 6)
                        .arg(QStringLiteral("volta"), 6)
                        .arg(QStringLiteral("viu"), 4)
                        .arg(QStringLiteral("falhas"))
                        .arg(QStringLiteral("códigos"), 7);
    for (auto i = tabela.cbegin(); i != tabela.cend(); ++i)
        saida += QStringLiteral("%1 %2 %8 %3 %4 %5 %6  %7\n")
                     .arg(i.key(), -22)
                     .arg(i->botoes, 7)
                     .arg(i->caixas[0], 6)
                     .arg(i->caixas[1], 6)
                     .arg(i->caixas[2], 6)
                     .arg(i->encontrouServidorFora ? QStringLiteral("sim") : QStringLiteral("-"), 4)
                     .arg(i->falhas.join(QStringLiteral("; ")))
                     .arg(i->campos, 7);
    qInfo().noquote() << saida;
}

QTEST_MAIN(TestTodosOsFormularios)
#include "tst_todososformularios.moc"
