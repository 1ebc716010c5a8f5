// The product and supplier registers left open while the shop's server is killed and
// started again: a code read while the server is away is told as a lost server, never as
// a record to register, and once the server is back the register reads and stores at its
// first try, without being closed and opened again.
#include "Ambiente.h"
#include "Apoio.h"
#include "Loja.h"
#include "core/Login.h"
#include "core/Sessao.h"
#include "products/UnitNFEntrada.h"
#include "products/UnitProd.h"
#include "products/Unitforne.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

namespace {

bool executa(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (q.exec(sql))
        return true;
    qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
    return false;
}

// The boxes that name an internal dataset or start with the engine's English.
QStringList malDitos(const QStringList &textos)
{
    QStringList achados;
    for (const QString &t : textos)
        if (t.contains(QLatin1String("Qprod")) || t.contains(QLatin1String("TabProd")) || Loja::EmIngles(t))
            achados << t;
    return achados;
}

} // namespace

class TestProdutoServidorPerdido : public QObject {
    Q_OBJECT
private slots:
    void codigo_lido_sem_servidor_nao_pergunta_se_cadastra_e_o_confirme_grava_quando_ele_volta();
    void fornecedor_lido_sem_servidor_nao_pergunta_se_cadastra_e_e_lido_quando_ele_volta();
    void cadastro_aberto_sem_servidor_mostra_grupos_e_titulos_no_primeiro_uso_depois_que_ele_volta();
    void entrada_de_nota_sem_servidor_diz_so_o_servidor_perdido_e_le_os_codigos_quando_ele_volta();
};

void TestProdutoServidorPerdido::codigo_lido_sem_servidor_nao_pergunta_se_cadastra_e_o_confirme_grava_quando_ele_volta()
{
    Loja loja;
    if (!loja.pronta())
        QSKIP(qPrintable("Servidor Firebird de teste indisponivel: " + loja.falha()));
    // the shop's product 000001 at a known price and cost
    QVERIFY(executa(loja.principal(), "UPDATE PRODUTOS SET NOME = 'PRODUTO 1', VALOR = 10, CUSTO = 4 WHERE CODIGO = '000001'"));
    const auto produtos = [](const QSqlDatabase &db) {
        QSqlQuery q(db);
        return q.exec("SELECT COUNT(*) FROM PRODUTOS") && q.next() ? q.value(0).toInt() : -1;
    };
    const int quantos = produtos(loja.principal());
    QVERIFY(quantos > 1);
    loja.fecha();

    // This process as terminal 1 of the shop: its connections go through the server.
    const QString raiz = loja.criaTerminal(1);
    Ambiente amb(false);
    qputenv("MERCAVO_RAIZ", raiz.toLocal8Bit());
    QVERIFY(amb.logon()->DataModuleCreate());
    QVERIFY(Logon->Conecta.isOpen());
    Sessao.NomeOperador = "JOAO";
    Sessao.NumTerminal = 1;

    TFormProd f;
    Ativa(&f);
    Clica(f.Navegador[2]);   // the second product, so the code typed is another one
    QTRY_VERIFY(!f.codigoAtual().isEmpty() && f.codigoAtual() != "000001");
    f.Edit1->setFocus();
    QTRY_VERIFY(f.Edit1->hasFocus());
    QCOMPARE(amb.textos(), QStringList());

    loja.servidor().mata();

    // An existing code typed and left: the lost server told, no product to register.
    f.Edit1->selectAll();
    amb.responde(1);   // a "Cadastra?" would be answered Yes
    Digita(f.Edit1, "1", true);
    QTRY_COMPARE(f.Edit1->text(), QString("000001"));
    QTRY_VERIFY(!amb.textos().isEmpty());
    for (const QString &t : amb.textos()) {
        QVERIFY2(!t.contains("Cadastra"), qPrintable(t));
        QVERIFY2(t.startsWith("Sem comunicação com o servidor do banco de dados"), qPrintable(t));
    }
    QVERIFY(!f.novoProduto());
    QCOMPARE(f.codigoAtual(), QString());   // nothing read is no product

    QVERIFY2(loja.servidor().reinicia(), qPrintable(loja.servidor().falha));
    const qsizetype antes = amb.textos().size();

    // A name and a price typed and "Confirme": stored at the first try, no box.
    f.DBEdit2->setFocus();
    QTRY_VERIFY(f.DBEdit2->hasFocus());
    Digita(f.DBEdit2, "produto novo");
    f.DBEdit8->setFocus();
    QTRY_VERIFY(f.DBEdit8->hasFocus());
    Digita(f.DBEdit8, "12,5");
    Clica(f.BitBtn1);
    QCOMPARE(amb.textos().mid(antes), QStringList());
    QCOMPARE(f.codigoAtual(), QString("000001"));

    const QStringList ruins = malDitos(amb.textos());
    QVERIFY2(ruins.isEmpty(), qPrintable(ruins.join("\n")));
    QVERIFY(loja.reabre());
    QSqlQuery q(loja.principal());
    QVERIFY(q.exec("SELECT NOME, VALOR, CUSTO FROM PRODUTOS WHERE CODIGO = '000001'"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QString("PRODUTO NOVO"));
    QCOMPARE(q.value(1).toDouble(), 12.5);
    QCOMPARE(q.value(2).toDouble(), 4.0);   // nobody typed the cost
    q.finish();
    QCOMPARE(produtos(loja.principal()), quantos);   // nothing registered meanwhile
}

void TestProdutoServidorPerdido::fornecedor_lido_sem_servidor_nao_pergunta_se_cadastra_e_e_lido_quando_ele_volta()
{
    Loja loja;
    if (!loja.pronta())
        QSKIP(qPrintable("Servidor Firebird de teste indisponivel: " + loja.falha()));
    QVERIFY(executa(loja.principal(), "INSERT INTO FORNECEDOR (CODIGO, NOME) VALUES (9001, 'ZETA FERRAGENS')"));
    const auto fornecedores = [](const QSqlDatabase &db) {
        QSqlQuery q(db);
        return q.exec("SELECT COUNT(*) FROM FORNECEDOR") && q.next() ? q.value(0).toInt() : -1;
    };
    const int quantos = fornecedores(loja.principal());
    loja.fecha();

    const QString raiz = loja.criaTerminal(1);
    Ambiente amb(false);
    qputenv("MERCAVO_RAIZ", raiz.toLocal8Bit());
    QVERIFY(amb.logon()->DataModuleCreate());
    QVERIFY(Logon->Conecta.isOpen());
    Sessao.NomeOperador = "JOAO";

    TFormForne f;
    Ativa(&f);
    f.Edit1->setFocus();
    QTRY_VERIFY(f.Edit1->hasFocus());
    QCOMPARE(amb.textos(), QStringList());

    loja.servidor().mata();

    // The supplier's code typed and left: the lost server told, no supplier to register.
    f.Edit1->selectAll();
    amb.responde(1);   // a "Cadastra?" would be answered Yes
    Digita(f.Edit1, "9001", true);
    QTRY_VERIFY(!amb.textos().isEmpty());
    for (const QString &t : amb.textos()) {
        QVERIFY2(!t.contains("Cadastr"), qPrintable(t));
        QVERIFY2(t.startsWith("Sem comunicação com o servidor do banco de dados"), qPrintable(t));
    }

    QVERIFY2(loja.servidor().reinicia(), qPrintable(loja.servidor().falha));
    const qsizetype antes = amb.textos().size();

    // The same code once the server is back: the supplier shown, no box.
    f.Edit1->setFocus();
    QTRY_VERIFY(f.Edit1->hasFocus());
    f.Edit1->selectAll();
    Digita(f.Edit1, "9001", true);
    QTRY_COMPARE(f.DBEdit1->text(), QString("ZETA FERRAGENS"));
    QCOMPARE(amb.textos().mid(antes), QStringList());
    const QStringList ruins = malDitos(amb.textos());
    QVERIFY2(ruins.isEmpty(), qPrintable(ruins.join("\n")));
    QVERIFY(loja.reabre());
    QCOMPARE(fornecedores(loja.principal()), quantos);   // nothing registered meanwhile
}

// The register opened while the server is away: once it is back, the first product
// chosen shows its group among the groups read, and the price titles are the shop's.
void TestProdutoServidorPerdido::cadastro_aberto_sem_servidor_mostra_grupos_e_titulos_no_primeiro_uso_depois_que_ele_volta()
{
    Loja loja;
    if (!loja.pronta())
        QSKIP(qPrintable("Servidor Firebird de teste indisponivel: " + loja.falha()));
    QVERIFY(executa(loja.principal(), "INSERT INTO TIPOS (CODIGO, NOME) VALUES (9007, 'FERRAGENS ZETA')"));
    QVERIFY(executa(loja.principal(), "UPDATE PRODUTOS SET NOME = 'PRODUTO 1', CLASSE = 9007 WHERE CODIGO = '000001'"));
    QVERIFY(executa(loja.principal(), "UPDATE EMPRESA SET CHAVE = 'Balcao       Revenda      Oferta       '"));
    loja.fecha();

    const QString raiz = loja.criaTerminal(1);
    Ambiente amb(false);
    qputenv("MERCAVO_RAIZ", raiz.toLocal8Bit());
    QVERIFY(amb.logon()->DataModuleCreate());
    QVERIFY(Logon->Conecta.isOpen());
    Sessao.NomeOperador = "JOAO";
    Sessao.NumTerminal = 1;

    loja.servidor().mata();
    TFormProd f;
    Ativa(&f);
    QVERIFY(!amb.textos().isEmpty());   // the lost server told at the opening
    QCOMPARE(f.Label8->text(), QString("Varejo"));
    QVERIFY2(loja.servidor().reinicia(), qPrintable(loja.servidor().falha));
    const qsizetype antes = amb.textos().size();

    f.Edit1->setFocus();
    QTRY_VERIFY(f.Edit1->hasFocus());
    f.Edit1->selectAll();
    Digita(f.Edit1, "1", true);
    QTRY_COMPARE(f.codigoAtual(), QString("000001"));
    QCOMPARE(f.DBLookupComboBox1->currentText(), QString("FERRAGENS ZETA"));
    QVERIFY(f.DBLookupComboBox1->findText("FERRAGENS ZETA") > 0);
    QCOMPARE(f.Label8->text().trimmed(), QString("Balcao"));
    QCOMPARE(f.Label31->text().trimmed(), QString("Revenda"));
    QCOMPARE(f.Label32->text().trimmed(), QString("Oferta"));
    QCOMPARE(amb.textos().mid(antes), QStringList());
    const QStringList ruins = malDitos(amb.textos());
    QVERIFY2(ruins.isEmpty(), qPrintable(ruins.join("\n")));
}

// Goods entry with the server away: a supplier's and a product's code typed and Enter
// tell only the lost server (never "not found"), keep the code typed and the focus on
// it; once the server is back the same Enter shows the supplier and the product.
void TestProdutoServidorPerdido::entrada_de_nota_sem_servidor_diz_so_o_servidor_perdido_e_le_os_codigos_quando_ele_volta()
{
    Loja loja;
    if (!loja.pronta())
        QSKIP(qPrintable("Servidor Firebird de teste indisponivel: " + loja.falha()));
    QVERIFY(executa(loja.principal(), "UPDATE PRODUTOS SET NOME = 'PRODUTO 1', VALOR = 10, CUSTO = 4 WHERE CODIGO = '000001'"));
    QVERIFY(executa(loja.principal(), "INSERT INTO FORNECEDOR (CODIGO, NOME) VALUES (9001, 'ZETA FERRAGENS')"));
    loja.fecha();

    const QString raiz = loja.criaTerminal(1);
    Ambiente amb(false);
    qputenv("MERCAVO_RAIZ", raiz.toLocal8Bit());
    QVERIFY(amb.logon()->DataModuleCreate());
    QVERIFY(Logon->Conecta.isOpen());
    Sessao.NomeOperador = "JOAO";
    Sessao.NumTerminal = 1;

    TFormNFEntrada f;
    Ativa(&f);
    QCOMPARE(amb.textos(), QStringList());
    loja.servidor().mata();

    f.Edit3->setFocus();
    QTRY_VERIFY(f.Edit3->hasFocus());
    Digita(f.Edit3, "9001", true);
    QTRY_VERIFY(!amb.textos().isEmpty());
    QTRY_VERIFY(f.Edit3->hasFocus());
    QCOMPARE(f.Edit3->text(), QString("9001"));
    const qsizetype doFornecedor = amb.textos().size();

    f.Edit4->setFocus();
    QTRY_VERIFY(f.Edit4->hasFocus());
    Digita(f.Edit4, "1", true);
    QTRY_VERIFY(amb.textos().size() > doFornecedor);
    QTRY_VERIFY(f.Edit4->hasFocus());
    QCOMPARE(f.Edit4->text(), QString("000001"));
    for (const QString &t : amb.textos()) {
        QVERIFY2(!t.contains("Localizado"), qPrintable(t));
        QVERIFY2(t.startsWith("Sem comunicação com o servidor do banco de dados"), qPrintable(t));
    }

    QVERIFY2(loja.servidor().reinicia(), qPrintable(loja.servidor().falha));
    const qsizetype antes = amb.textos().size();
    Tecla(f.Edit4, Qt::Key_Return);
    QTRY_COMPARE(f.Label2->text(), QString("PRODUTO 1"));
    QCOMPARE(f.Edit4->text(), QString("000001"));
    QCOMPARE(f.Edit6->text(), QString("4,00"));
    QCOMPARE(f.Edit7->text(), QString("10,00"));
    f.Edit3->setFocus();
    QTRY_VERIFY(f.Edit3->hasFocus());
    Tecla(f.Edit3, Qt::Key_Return);
    QTRY_COMPARE(f.Label5->text(), QString("ZETA FERRAGENS"));
    QCOMPARE(amb.textos().mid(antes), QStringList());
    const QStringList ruins = malDitos(amb.textos());
    QVERIFY2(ruins.isEmpty(), qPrintable(ruins.join("\n")));
}

QTEST_MAIN(TestProdutoServidorPerdido)
#include "tst_produtoservidorperdido.moc"
