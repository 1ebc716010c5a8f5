/*
 * Tests that ContaProdutos always matches COUNT(*) of PRODUTOS, across direct SQL,
 * InsereCodigoProduto, ExcluiProduto, ExcluiProdutosSemCodigo, LimpaArquivos, rollbacks,
 * concurrent OutroTerminal connections, DobraContagemProdutos and AtualizaEsquema on a database
 * lacking the count. naTabela reads the real count and linhasDaContagem the number of PRODCONTA
 * rows, so each slot can check both the count and how many rows it is kept in. The last slot
 * checks the count the product form TFormProd shows.
 */
#include "Ambiente.h"
#include "Apoio.h"
#include "core/AtualizaBanco.h"
#include "core/Login.h"
#include "core/Transacao.h"
#include "products/Produtos.h"
#include "products/UnitLimpa.h"
#include "products/UnitProd.h"

#include <QLabel>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <atomic>
#include <thread>

// The count of products the register shows is kept beside PRODUTOS by signed rows; it
// must be the table's COUNT(*) whatever path added or deleted the products, with
// several terminals at it and the rows folded on the way.
class TestContagemProdutos : public QObject {
    Q_OBJECT
private slots:
    void contagem_e_a_dos_produtos_por_todo_caminho_que_inclui_ou_exclui();
    void dois_terminais_incluem_ao_mesmo_tempo_sem_conflito_e_sem_perda();
    void leitura_dobra_as_linhas_crescidas_sem_perder_a_inclusao_aberta_de_outro_terminal();
    void dobra_que_encontra_a_de_outro_terminal_em_curso_nao_muda_a_contagem();
    void banco_sem_a_contagem_a_ganha_dos_produtos_uma_so_vez();
    void cadastro_mostra_a_contagem_ao_entrar_no_codigo_e_a_refaz_depois_de_incluir();
};

namespace {

// Returns -1 if the query fails, so a failed read never equals a real count.
int naTabela(QSqlDatabase db)
{
    QSqlQuery q(db);
    return q.exec("SELECT COUNT(*) FROM PRODUTOS") && q.next() ? q.value(0).toInt() : -1;
}

int linhasDaContagem()
{
    return Consulta("SELECT COUNT(*) FROM PRODCONTA").toInt();
}

// The code is bound as a parameter, and every product gets the same name, since only the count
// matters.
void inclui(QSqlDatabase db, const QString &codigo)
{
    QSqlQuery q(db);
    QVERIFY(q.prepare("INSERT INTO PRODUTOS (CODIGO, NOME) VALUES (?, 'P')"));
    q.addBindValue(codigo);
    QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
}

}

void TestContagemProdutos::contagem_e_a_dos_produtos_por_todo_caminho_que_inclui_ou_exclui()
{
    Ambiente amb;
    QSqlDatabase db = amb.logon()->Conecta;
    QCOMPARE(ContaProdutos(db), 0);
    // Codes 000001 to 000005, zero-padded to six digits.
    for (int i = 1; i <= 5; ++i)
        inclui(db, QString("%1").arg(i, 6, 10, QChar('0')));
    QCOMPARE(InsereCodigoProduto(db, "000010"), QString());
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME) VALUES ('', 'SEM CODIGO')");
    // 5 inserted + 000010 + the empty-code product = 7; a product with an empty code counts too.
    QCOMPARE(ContaProdutos(db), 7);

    // Changes that add or remove nothing.
    Executa("UPDATE PRODUTOS SET NOME = 'OUTRO', CODIGO = '000099' WHERE CODIGO = '000005'");
    // A non-empty result is the error for a code already in use, and it must leave the count
    // unchanged.
    QVERIFY(!InsereCodigoProduto(db, "000001").isEmpty());   // the code is taken
    {
        Transacao t(db);
        inclui(db, "000020");
        QCOMPARE(ContaProdutos(db), 8);   // the transaction sees its own product
        t.rollback();
    }
    QCOMPARE(ContaProdutos(db), 7);

    QCOMPARE(ExcluiProduto(db, "000002"), QString());
    QCOMPARE(ExcluiProdutosSemCodigo(db), QString());
    Executa("DELETE FROM PRODUTOS WHERE CODIGO IN ('000003', '000004')");
    QCOMPARE(ContaProdutos(db), naTabela(db));
    // 7, minus 000002, minus the empty-code product, minus two more = 3, equal to the table.
    QCOMPARE(ContaProdutos(db), 3);

    OpcoesLimpeza limpa;
    limpa.ExcluiProdutos = true;
    QString erro;
    QVERIFY2(LimpaArquivos(db, amb.logon()->ConLocal, limpa, &erro), qPrintable(erro));
    QCOMPARE(naTabela(db), 0);
    QCOMPARE(ContaProdutos(db), 0);
    QCOMPARE(linhasDaContagem(), 1);   // the clean-up folded its cancelling rows
}

void TestContagemProdutos::dois_terminais_incluem_ao_mesmo_tempo_sem_conflito_e_sem_perda()
{
    Ambiente amb;
    QSqlDatabase db = amb.logon()->Conecta;
    inclui(db, "000001");
    OutroTerminal terminal(db);
    QVERIFY(terminal.aberto());
    QSqlDatabase outra = terminal.db();
    {
        // Both transactions stay open together while each inserts, so the count must take parallel
        // inserts without a conflict on either commit.
        Transacao a(db), b(outra);
        QVERIFY(a.ativa() && b.ativa());
        for (int i = 0; i < 3; ++i) {
            inclui(db, QString("A%1").arg(i));
            inclui(outra, QString("B%1").arg(i));
        }
        Executa(outra, "DELETE FROM PRODUTOS WHERE CODIGO = '000001'");
        QCOMPARE(ContaProdutos(outra), naTabela(outra));
        QVERIFY2(b.commit(), qPrintable(b.erro()));
        QVERIFY2(a.commit(), qPrintable(a.erro()));
    }
    // 1 + 3 + 3 − 1 = 6, seen the same from both connections.
    QCOMPARE(ContaProdutos(db), 6);
    QCOMPARE(ContaProdutos(outra), 6);
    {
        Transacao a(db), b(outra);
        inclui(db, "A9");
        inclui(outra, "B9");
        QVERIFY(a.commit());
        b.rollback();
    }
    QCOMPARE(ContaProdutos(db), naTabela(db));
    // Only the committed A9 counts: 6 + 1 = 7.
    QCOMPARE(ContaProdutos(db), 7);
}

void TestContagemProdutos::leitura_dobra_as_linhas_crescidas_sem_perder_a_inclusao_aberta_de_outro_terminal()
{
    Ambiente amb;
    QSqlDatabase db = amb.logon()->Conecta;
    for (int i = 0; i < 40; ++i)
        inclui(db, QString("%1").arg(i, 6, 10, QChar('0')));
    // Codes 000000 to 000039 less the five below 000005 leave 35.
    Executa("DELETE FROM PRODUTOS WHERE CODIGO < '000005'");
    OutroTerminal terminal(db);
    QVERIFY(terminal.aberto());
    {
        Transacao venda(terminal.db());
        inclui(terminal.db(), "999999");   // another terminal's product, not yet committed
        // The other terminal's uncommitted insert is not counted, yet the read still folds the
        // grown rows into one.
        QCOMPARE(ContaProdutos(db), 35);
        QCOMPARE(linhasDaContagem(), 1);
        QVERIFY(venda.commit());
    }
    QCOMPARE(ContaProdutos(db), 36);
    QCOMPARE(ContaProdutos(db), naTabela(db));
    QVERIFY(DobraContagemProdutos(db));
    QCOMPARE(linhasDaContagem(), 1);
    QCOMPARE(ContaProdutos(db), 36);

    // Inside a transaction of its own connection the reading leaves the rows alone.
    for (int i = 0; i < 40; ++i)
        inclui(db, QString("X%1").arg(i));
    {
        Transacao t(db);
        QCOMPARE(ContaProdutos(db), 76);
        t.rollback();
    }
    // 1 folded row + 40 rows from the new inserts: the read inside the transaction folded nothing.
    QCOMPARE(linhasDaContagem(), 41);
    QCOMPARE(ContaProdutos(db), 76);
    // A read outside a transaction folds the 41 rows back into one.
    QCOMPARE(linhasDaContagem(), 1);
}

void TestContagemProdutos::dobra_que_encontra_a_de_outro_terminal_em_curso_nao_muda_a_contagem()
{
    Ambiente amb;
    QSqlDatabase db = amb.logon()->Conecta;
    for (int i = 0; i < 10; ++i)
        inclui(db, QString("%1").arg(i, 6, 10, QChar('0')));
    OutroTerminal terminal(db);
    QVERIFY(terminal.aberto());
    std::atomic<bool> terminou = false;
    std::thread terceiro;
    {
        Transacao dobra(terminal.db());
        // The fold runs inside an open transaction, so its changes to the rows hold until commit.
        QVERIFY(DobraContagemProdutos(terminal.db()));   // holds the rows until it commits
        // A third terminal folds meanwhile: it waits for the rows, then gives up or
        // folds what is left, never counting a row twice.
        const QString arquivo = db.databaseName(), usuario = db.userName(), opcoes = db.connectOptions();
        // The third terminal builds its own named connection inside the thread and removes it only
        // after the object goes out of scope, as Qt requires.
        terceiro = std::thread([&]() {
            {
                QSqlDatabase c = QSqlDatabase::addDatabase("QIBASE", "Terceiro");
                c.setDatabaseName(arquivo);
                c.setUserName(usuario);
                c.setConnectOptions(opcoes);
                if (c.open())
                    DobraContagemProdutos(c);
                c.close();
            }
            QSqlDatabase::removeDatabase("Terceiro");
            terminou = true;
        });
        // Its statement stands waiting for the rows (or it has already given up).
        const auto esperando = [&db] {
            QSqlQuery q(db);
            // Counts active statements of other attachments in Firebird's monitoring table,
            // meaning the third terminal is blocked on the rows.
            return q.exec("SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$STATE <> 0 "
                          "AND MON$ATTACHMENT_ID <> CURRENT_CONNECTION")
                   && q.next() && q.value(0).toInt() > 0;
        };
        QTRY_VERIFY_WITH_TIMEOUT(terminou || esperando(), EsperaMaxima);
        // An insert lands while both folds overlap, so 10 + 1 = 11 must survive the wait.
        inclui(db, "000100");
        QVERIFY(dobra.commit());
    }
    terceiro.join();
    QVERIFY(terminou);
    QCOMPARE(ContaProdutos(db), 11);
    QCOMPARE(ContaProdutos(db), naTabela(db));
    QVERIFY(DobraContagemProdutos(db));
    QCOMPARE(ContaProdutos(db), 11);
}

void TestContagemProdutos::banco_sem_a_contagem_a_ganha_dos_produtos_uma_so_vez()
{
    Ambiente amb;
    QSqlDatabase principal = amb.logon()->Conecta;
    Executa("DROP TRIGGER PRODUTOS_CONTA");
    Executa("DROP TABLE PRODCONTA");
    for (const char *c : {"000001", "000002", "000003"})
        inclui(principal, c);
    Executa("DELETE FROM PRODUTOS WHERE CODIGO = '000002'");

    // Run twice: the second update must not seed the count again, so one row holding 2 remains.
    QCOMPARE(AtualizaEsquema(principal, amb.logon()->ConLocal), QString());
    QCOMPARE(AtualizaEsquema(principal, amb.logon()->ConLocal), QString());
    QCOMPARE(linhasDaContagem(), 1);
    QCOMPARE(ContaProdutos(principal), 2);
    // From now on the trigger keeps it.
    inclui(principal, "000004");
    Executa("DELETE FROM PRODUTOS WHERE CODIGO = '000001'");
    inclui(principal, "000005");
    // 2 + 1 − 1 + 1 = 3, kept by the trigger the update created.
    QCOMPARE(ContaProdutos(principal), 3);
    QCOMPARE(ContaProdutos(principal), naTabela(principal));
}

void TestContagemProdutos::cadastro_mostra_a_contagem_ao_entrar_no_codigo_e_a_refaz_depois_de_incluir()
{
    Ambiente amb;
    for (const char *c : {"000001", "000002", "000003"})
        inclui(Logon->Conecta, c);
    TFormProd f;
    Ativa(&f);
    auto *contagem = f.findChild<QLabel *>("Label3");
    QVERIFY(contagem);
    // Clearing and giving focus again makes the field gain focus, which refreshes the count label.
    f.Edit1->clearFocus();
    f.Edit1->setFocus();
    // The count is shown as three digits after the label text.
    QCOMPARE(contagem->text(), QString("Prod Cadastrado.:003"));
    f.Edit1->clear();
    amb.responde(1);   // "Produto nao Localizado, Cadastra?" Yes
    Digita(f.Edit1, "123", true);
    QCOMPARE(amb.textos(), QStringList{"Produto nao Localizado, Cadastra?"});
    f.Edit1->clearFocus();
    f.Edit1->setFocus();
    // After the product is registered, focusing the code again shows 4.
    QCOMPARE(contagem->text(), QString("Prod Cadastrado.:004"));
}

QTEST_MAIN(TestContagemProdutos)
#include "tst_contagemprodutos.moc"
