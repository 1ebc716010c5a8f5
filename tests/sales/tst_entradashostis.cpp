// Hostile texts typed or pasted into every search field of the sale screen and the
// lookups: long, accented, NUL, bytes no code page holds, LIKE wildcards and quotes.
#include "Ambiente.h"
#include "Filho.h"
#include "MostraFatura.h"
#include "Apoio.h"
#include "core/BuscaDigitada.h"
#include "core/Formularios.h"
#include "core/ListaRegistros.h"
#include "core/Login.h"
#include "core/Sessao.h"
#include "core/UnitBusca.h"
#include "products/UnitLcProd.h"
#include "core/UnitTabela.h"
#include "products/UnitBuscaFor.h"
#include "sales/SessaoCaixa.h"
#include "sales/UnitFatura.h"

#include <QAbstractItemModel>
#include <QButtonGroup>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTableWidget>
#include <QtTest>

class TestEntradasHostis : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void textos_hostis_nos_campos_de_busca_data();
    void textos_hostis_nos_campos_de_busca();

private:
    std::unique_ptr<Ambiente> amb;
};

static const QString E40 = QString(40, QChar(0xC9));   // "É" x 40
static const QString A40 = QString(40, QLatin1Char('A'));

static void insere(const QString &sql, const QVariantList &valores)
{
    QSqlQuery q(Logon->Conecta);
    QVERIFY(q.prepare(sql));
    for (const QVariant &v : valores)
        q.addBindValue(v);
    QVERIFY2(q.exec(), qPrintable(sql));
}

void TestEntradasHostis::init()
{
    amb = std::make_unique<Ambiente>();
    Tabela = new TTabela;
    Sessao.NomeOperador = "JOAO";
    Sessao.NumTerminal = 1;
    const QStringList produtos{"ARROZ TIPO 1", E40, A40, "100% ALGODAO", "O'BRIEN CAFE", "A_B"};
    for (int i = 0; i < produtos.size(); ++i)
        insere("INSERT INTO PRODUTOS (CODIGO, NOME, VALOR, UNIDADE, BALANCA) VALUES (?, ?, 1, 'UN', 'N')",
               {QString("00000%1").arg(i + 1), produtos.at(i)});
    int c = 10;
    for (const QString &n : {E40, A40, QString("O'BRIEN")})
        insere("INSERT INTO CLIENTES (CODIGO, NOME) VALUES (?, ?)", {c++, n});
    c = 1;
    for (const QString &n : {E40, A40, QString("O'BRIEN"), QString("0 PRIMEIRO")})
        insere("INSERT INTO FORNECEDOR (ID, CODIGO, NOME) VALUES (?, ?, ?)", {c, c, n}), ++c;
    insere("INSERT INTO RECARQ (ID, DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, VALOR) "
           "VALUES (1, 'ABCDEFGHIJKLMNO', 10, ?, '2026-05-04', '2026-06-04', 10)", {E40});
    insere("INSERT INTO RECARQ (ID, DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, VALOR) "
           "VALUES (2, 'X1', 12, 'O''BRIEN', '2026-05-04', '2026-06-04', 10)", {});
    AbreCaixa(*Tabela, QDate(2026, 5, 4), 0, "JOAO");
    Tabela->TabContCaixa.Close();
    Tabela->TabContData.Close();
}

void TestEntradasHostis::cleanup()
{
    delete Tabela;
    Tabela = nullptr;
    amb.reset();
}

// A paste: the whole text goes in at once, as far as the field takes it.
static void cola(QLineEdit *e, const QString &texto)
{
    e->setFocus();
    e->selectAll();
    e->insert(texto);
}

void TestEntradasHostis::textos_hostis_nos_campos_de_busca_data()
{
    // Rows each field lists: the sale screen's list (names beginning with the text),
    // the price query (codes, then names holding it), the product lookup and the
    // customer search (names holding it), the supplier lookup (the code highlighted:
    // it moves only when a name begins with the text) and the title search by name.
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("listaVenda");
    QTest::addColumn<int>("consultaPreco");
    QTest::addColumn<int>("localizaProduto");
    QTest::addColumn<int>("buscaCliente");
    QTest::addColumn<int>("fornecedor");
    QTest::addColumn<int>("duplicatas");
    QTest::newRow("longo simples") << QString(50000, QLatin1Char('A')) << 1 << 1 << 1 << 0 << 2 << 0;
    QTest::newRow("32 767 E agudo") << QString(32767, QChar(0xC9)) << 1 << 1 << 1 << 0 << 1 << 0;
    QTest::newRow("16 400 C cedilha") << QString(16400, QChar(0xC7)) << 0 << 0 << 0 << 0 << 4 << 0;
    // A one-line field keeps only the printable part of a paste: "AR\0ROZ" is "ARROZ", and
    // the C1 control codes (no character of Windows-1252) paste nothing: the fields keep
    // what they held, the sale line the "A" typed and the other searches list all.
    QTest::newRow("NUL no meio") << QString::fromUtf8("AR\0ROZ", 6) << 1 << 1 << 1 << 0 << 4 << 0;
    QTest::newRow("bytes sem Windows-1252") << QString::fromLatin1("\x81\x8d\x8f\x90\x9d") << 3 << 6 << 6 << 4 << 4 << 2;
    QTest::newRow("UTF-8 invalido") << QString::fromUtf8("\xc3\x28\xff\xfe\xed\xa0\x80") << 0 << 0 << 0 << 0 << 4 << 0;
    QTest::newRow("por cento") << "%" << 0 << 6 << 6 << 4 << 4 << 0;
    QTest::newRow("sublinhado") << "_" << 0 << 6 << 6 << 4 << 4 << 0;
    QTest::newRow("aspas") << "O'" << 1 << 1 << 1 << 1 << 3 << 1;
}

void TestEntradasHostis::textos_hostis_nos_campos_de_busca()
{
    QFETCH(QString, texto);
    QFETCH(int, listaVenda);
    QFETCH(int, consultaPreco);
    QFETCH(int, localizaProduto);
    QFETCH(int, buscaCliente);
    QFETCH(int, fornecedor);
    QFETCH(int, duplicatas);

    {
        TFormFatura f;
        MostraFatura(f);
        auto *e1 = filho<QLineEdit>(&f, "Edit1");
        auto *g = filho<QTableWidget>(&f, "DBGrid1");
        // A list stands first: the new text must replace it, not leave it there.
        QTest::keyClicks(e1, "A");
        QTRY_COMPARE(g->rowCount(), 3);
        cola(e1, texto);
        QVERIFY(e1->text().size() <= 40);
        QTRY_COMPARE(g->rowCount(), listaVenda);
        // Leaving the field reads its text as a code (its own messages): not this test's.
        e1->clear();

        filho<QPushButton>(&f, "BitBtn11")->click();
        auto *e7 = filho<QLineEdit>(&f, "Edit7");
        auto *g2 = filho<QTableWidget>(&f, "DBGrid2");
        auto *consulta = f.findChild<BuscaDigitada *>("ConsultaPreco");
        QVERIFY(consulta);
        QTRY_VERIFY(!consulta->pendente());
        QCOMPARE(g2->rowCount(), 6);
        cola(e7, texto);
        QTRY_VERIFY(!consulta->pendente());
        QCOMPARE(g2->rowCount(), consultaPreco);
    }

    int linhas = -1;
    AoAbrir("TFormLcPro", [&](QWidget *w) {
        auto *l = static_cast<TFormLcPro *>(w);
        cola(l->Edit1, texto);
        QTRY_VERIFY(!l->Pesquisa->pendente());
        linhas = l->DBGrid1->model()->rowCount();
        l->reject();
    });
    Formularios::Executa("TFormLcPro");
    QCOMPARE(linhas, localizaProduto);

    linhas = -1;
    AoAbrir("TFormBusca", [&](QWidget *w) {
        auto *b = static_cast<TFormBusca *>(w);
        cola(b->Edit1, texto);
        QTRY_VERIFY(!b->Pesquisa->pendente());
        linhas = b->DBGrid1->model()->rowCount();
        b->reject();
    });
    Formularios::Executa("TFormBusca");
    QCOMPARE(linhas, buscaCliente);

    AoAbrir("TFormBuscaFor", [&](QWidget *w) {
        auto *b = static_cast<TFormBuscaFor *>(w);
        cola(b->Edit1, texto);
        b->accept();
    });
    Formularios::Executa("TFormBuscaFor");
    QCOMPARE(Sessao.CodRetorno.toInt(), fornecedor);

    linhas = -1;
    AoAbrir("TFormBusDup", [&](QWidget *w) {
        w->findChild<QButtonGroup *>()->button(2)->click();   // "2-Nome do cliente"
        cola(filho<QLineEdit>(w, "Edit1"), texto);
        filho<QPushButton>(w, "BitBtn1")->click();
        linhas = filho<QTableView>(w, "DBGrid1")->model()->rowCount();
        static_cast<QDialog *>(w)->reject();
    });
    Formularios::Executa("TFormBusDup");
    QCOMPARE(linhas, duplicatas);

    // Nothing was said: no database text, no message of any kind.
    QVERIFY2(amb->textos().isEmpty(), qPrintable(amb->textos().join('|')));
}

QTEST_MAIN(TestEntradasHostis)
#include "tst_entradashostis.moc"
