/*
 * Checks the cleanup dialog TFormLimpa and the SQL console TFormSql against a test database that
 * each test gets fresh from the Ambiente built in init and dropped in cleanup. loja seeds both the
 * main connection (Logon->Conecta) and the local one (Logon->ConLocal) with one session's rows,
 * and falhaAoExcluir can make one table refuse deletes. The dialog is then driven through its
 * checkboxes and buttons with mouse clicks, as an operator would. Both forms keep Logon->Conecta
 * closed while they exist, the cleanup dialog ConLocal as well, so the tables are counted and
 * summed only after the form is destroyed, or through a separate OutroTerminal connection. The
 * message boxes shown are read back through amb->textos() and amb->caixas.
 */
#include "Apoio.h"
#include "Ambiente.h"
#include "core/Login.h"
#include "products/SaldoEstoque.h"
#include "products/UnitLimpa.h"
#include "core/UnitSQL.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QAbstractButton>
#include <QtTest>
#include <memory>

// Runs a query on the local connection and returns the first column of its first row; a failed
// statement or an empty result returns a null QVariant, which toInt() reads as 0.
static QVariant local(const QString &sql)
{
    QSqlQuery q(Logon->ConLocal);
    if (!q.exec(sql) || !q.next())
        return {};
    return q.value(0);
}

// A click on the box or the round mark of a choice, where the mouse would click it.
static void marca(QAbstractButton *b) { QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(6, b->height() / 2)); }

// Reads the main database through Consulta; the sums below rely on a NULL result reading as 0.
static int inteiro(const QString &sql) { return Consulta(sql).toInt(); }

// Two products, their ledger rows, two titles, a sale header, an expense and a
// withdrawal of session 7, and this station's session 7 open.
static void loja()
{
    // Product 000001 has ESTGERAL 5, but its ledger holds an entry of 10 and an exit of 3, so
    // EstoqueProduto gives 7. That is the 'estoque' value expected wherever the ledger survives.
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME, ESTGERAL, MINIMO) VALUES ('000001', 'ARROZ', 5, 2)");
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME, ESTGERAL, MINIMO) VALUES ('000002', 'FEIJAO', 3, 1)");
    // Every ledger row belongs to session 7, so SUM(ESTFIC.CAIXA) starts at 3 × 7 = 21, the value
    // expected when the main database is rolled back.
    Executa("INSERT INTO ESTFIC (CODIGO, HISTORICO, ENTRADA, SAIDA, CAIXA, TERMINAL) "
            "VALUES ('000001', 'Estoque Inicial', 10, 0, 7, 1)");
    Executa("INSERT INTO ESTFIC (CODIGO, HISTORICO, ENTRADA, SAIDA, CAIXA, TERMINAL) VALUES ('000001', 'Cli:1', 0, 3, 7, 1)");
    Executa("INSERT INTO ESTFIC (CODIGO, HISTORICO, ENTRADA, SAIDA, CAIXA, TERMINAL) "
            "VALUES ('000002', 'Estoque Inicial', 4, 0, 7, 1)");
    // Each title has CAIXA 7 and CAIXABAIXA 8, so SUM(CAIXA + CAIXABAIXA) starts at 2 × 15 = 30.
    Executa("INSERT INTO RECARQ (DUPLICATA, VALOR, CAIXA, CAIXABAIXA, TERMINAL) VALUES ('01.000000001', 10, 7, 8, 1)");
    Executa("INSERT INTO RECARQ (DUPLICATA, VALOR, CAIXA, CAIXABAIXA, TERMINAL) VALUES ('01.000000002', 20, 7, 8, 1)");
    // The sale header and the expense are session 7 each, 14 together. Every row keeps that
    // 'caixaVendaDespesa' value unless the stock ledger box is ticked.
    Executa("INSERT INTO FATURA (NOTA, VALOR, CAIXA, TERMINAL) VALUES (70001, 30, 7, 1)");
    Executa("INSERT INTO DESPKESA (HISTORICO, VALOR, CAIXA, TERMINAL) VALUES ('LUZ', 5, 7, 1)");
    Executa("INSERT INTO SANGRIA (CAIXA, VALOR, DC, HISTORICO, TERMINAL) VALUES (7, 50, 'D', 'BANCO', 1)");
    // The local control rows: CONTCAIXA set to session 7 plus one CONTDATA row. The expected
    // 'controle' of 2 counts them both while the local database is left alone.
    Executa(Logon->ConLocal, "UPDATE CONTCAIXA SET CAIXA = 7, NUMEDADOR = 1");
    Executa(Logon->ConLocal, "INSERT INTO CONTDATA (ID, CAIXA, NUMERADOR, OPERADOR) VALUES (5, 7, 1, 'OPER')");
}

// A statement that fails whenever the table's rows are deleted.
static void falhaAoExcluir(QSqlDatabase db, const QString &tabela)
{
    // The exception is created on the connection passed in, together with the trigger, so only
    // that database refuses the delete.
    Executa(db, "CREATE EXCEPTION FALHA_TESTE 'falha de teste'");
    // A BEFORE DELETE trigger at position 0 aborts the statement on the first row it would delete.
    // The test rows then expect that database exactly as seeded.
    Executa(db, "CREATE TRIGGER FALHA_" + tabela + " FOR " + tabela
                    + " ACTIVE BEFORE DELETE POSITION 0 AS BEGIN EXCEPTION FALHA_TESTE; END");
}

// A Qt Test fixture: each slot is one test, and each _data slot feeds the slot of the same name
// through QFETCH and QTEST.
class TestLimpa : public QObject {
    Q_OBJECT
private slots:
    void init();
    // Dropping the environment after each test means it is already gone before the next init
    // builds a new one.
    void cleanup() { amb.reset(); }

    void limpeza_conforme_as_caixas_marcadas_data();
    void limpeza_conforme_as_caixas_marcadas();
    void abrir_fecha_as_conexoes_e_fechar_as_reabre();

    void console_abre_com_a_consulta_padrao_e_lista_os_produtos();
    void console_informa_as_linhas_alteradas_de_uma_vez_so();
    void console_recusa_instrucao_invalida();

private:
    // The environment of the running test, rebuilt by init.
    std::unique_ptr<Ambiente> amb;
};

void TestLimpa::init()
{
    // The reset comes first so the old environment is torn down before the new one is built; two
    // Ambiente objects never live at once.
    amb.reset();
    amb = std::make_unique<Ambiente>();
}

void TestLimpa::limpeza_conforme_as_caixas_marcadas_data()
{
    // Boxes ticked, as a string of the six in form order ("Excluir Arq Contas Receber",
    // "Excluir Arq Movimenta Estoque", "Excluir Cad de Produtos", "Produto: Zerar Estoque
    // Total", "Produto: Zerar Estoque Minimo", "Zerar Caixas"): "x" ticked.
    QTest::addColumn<QString>("marcadas");
    QTest::addColumn<QString>("falha");         // "", "principal" (in step 6) or "local"
    // Expected counts and sums after the run.
    QTest::addColumn<int>("produtos");
    QTest::addColumn<int>("fichas");
    QTest::addColumn<int>("caixaFichas");       // SUM(ESTFIC.CAIXA)
    QTest::addColumn<int>("titulos");
    QTest::addColumn<int>("caixaTitulos");      // SUM(RECARQ.CAIXA + CAIXABAIXA)
    QTest::addColumn<int>("caixaVendaDespesa"); // FATURA.CAIXA + DESPKESA.CAIXA
    QTest::addColumn<int>("sangrias");
    QTest::addColumn<int>("controle");          // CONTCAIXA rows + CONTDATA rows (local)
    QTest::addColumn<int>("saldos");            // ESTSALDO rows (-1: not checked)
    QTest::addColumn<int>("estoque");           // EstoqueProduto("000001")
    QTest::addColumn<int>("estgeral");          // SUM(ESTGERAL)
    QTest::addColumn<int>("minimo");            // SUM(MINIMO)
    QTest::addColumn<QString>("marcas");        // "*" where a progress mark shows

    // With nothing ticked, the session numbers in ESTFIC and RECARQ still drop to 0 while
    // everything else stays: 2 products, 3 ledger rows, 2 titles, the sum of 14, 1 withdrawal, 2
    // control rows, stock 7, ESTGERAL 5 + 3 = 8 and MINIMO 2 + 1 = 3.
    QTest::newRow("nenhuma caixa marcada")
        << "------" << "" << 2 << 3 << 0 << 2 << 0 << 14 << 1 << 2 << -1 << 7 << 8 << 3 << "-**---";
    // The stock ledger box empties the ledger, the withdrawals, the local control rows and
    // ESTSALDO, and it leaves MINIMO at 3. It is the only single box that lights the fifth
    // progress mark.
    QTest::newRow("so Excluir Arq Movimenta Estoque")
        << "-x----" << "" << 2 << 0 << 0 << 2 << 0 << 0 << 0 << 0 << 0 << 0 << 0 << 3 << "-**-*-";
    // Deleting the products leaves the ledger in place, so EstoqueProduto still gives 7 while the
    // COALESCE sums over no products give 0.
    QTest::newRow("so Excluir Cad de Produtos")
        << "--x---" << "" << 0 << 3 << 0 << 2 << 0 << 14 << 1 << 2 << -1 << 7 << 0 << 0 << "-**---";
    QTest::newRow("Produto: Zerar Estoque Minimo")
        << "----x-" << "" << 2 << 3 << 0 << 2 << 0 << 14 << 1 << 2 << -1 << 7 << 0 << 0 << "-**---";
    QTest::newRow("Produto: Zerar Estoque Total")
        << "---x--" << "" << 2 << 3 << 0 << 2 << 0 << 14 << 1 << 2 << -1 << 7 << 0 << 3 << "-**---";
    QTest::newRow("Excluir Arq Contas Receber")
        << "x-----" << "" << 2 << 3 << 0 << 0 << 0 << 14 << 1 << 2 << -1 << 7 << 8 << 3 << "-**---";
    QTest::newRow("Zerar Caixas nada acrescenta")
        << "-----x" << "" << 2 << 3 << 0 << 2 << 0 << 14 << 1 << 2 << -1 << 7 << 8 << 3 << "-**---";
    QTest::newRow("todas")
        << "xxxxxx" << "" << 0 << 0 << 0 << 0 << 0 << 0 << 0 << 0 << 0 << 0 << 0 << 0 << "-**-*-";
    // Step 6 deletes from SANGRIA, whose trigger now fails. All of the main database's changes are
    // undone, the zeroed sessions included, so the sums stay at 21 and 30.
    QTest::newRow("falha no passo 6 deixa o banco principal como estava")
        << "xx----" << "principal" << 2 << 3 << 21 << 2 << 30 << 14 << 1 << 2 << -1 << 7 << 8 << 3 << "-**---";
    // The main database is cleaned, but CONTDATA refuses the delete. The local rows stay at 2, and
    // the fifth mark is not shown.
    QTest::newRow("falha no banco local deixa o local como estava")
        << "-x----" << "local" << 2 << 0 << 0 << 2 << 0 << 0 << 0 << 2 << 0 << 0 << 0 << 3 << "-**---";
}

// Ticks the boxes a row asks for, runs the dialog with BitBtn1, then checks the progress marks,
// the single box shown and every table.
void TestLimpa::limpeza_conforme_as_caixas_marcadas()
{
    QFETCH(QString, marcadas);
    QFETCH(QString, falha);
    loja();
    if (falha == "principal")
        falhaAoExcluir(Logon->Conecta, "SANGRIA");
    if (falha == "local")
        falhaAoExcluir(Logon->ConLocal, "CONTDATA");

    auto f = std::make_unique<TFormLimpa>();
    Ativa(f.get());
    // The boxes in form order, matching the positions of the 'marcadas' string.
    QCheckBox *caixas[6] = {f->CheckBox1, f->CheckBox2, f->CheckBox3, f->CheckBox4, f->CheckBox5, f->CheckBox6};
    for (int i = 0; i < 6; ++i) {
        // Every box starts unticked, so one click ticks exactly the ones marked x.
        QVERIFY(!caixas[i]->isChecked());
        if (marcadas[i] == 'x')
            marca(caixas[i]);
        QCOMPARE(caixas[i]->isChecked(), marcadas[i] == 'x');
    }
    // All progress marks start as '[ ]'. After the run, each '[*]' becomes '*' in the string that
    // is compared.
    for (QLabel *m : f->Marca)
        QCOMPARE(m->text(), QString("[ ]"));
    Clica(f->BitBtn1);

    QString marcas;
    for (QLabel *m : f->Marca)
        marcas += m->text() == "[*]" ? '*' : '-';
    QTEST(marcas, "marcas");
    // A clean run shows only the final message and closes the dialog as Accepted. A failure shows
    // the connect error and keeps the dialog open.
    if (falha.isEmpty()) {
        QCOMPARE(amb->textos(), QStringList{" Final do Processo....  "});
        QVERIFY(!f->isVisible());
        QCOMPARE(f->result(), int(QDialog::Accepted));
    } else {
        QCOMPARE(amb->textos(), QStringList{"  Erro ao conectar arquivo..."});
        QVERIFY(f->isVisible());
    }
    // Destroying the form reopens both connections, and both are checked before any query runs.
    f.reset();
    QVERIFY(Logon->Conecta.isOpen());
    QVERIFY(Logon->ConLocal.isOpen());

    QTEST(inteiro("SELECT COUNT(*) FROM PRODUTOS"), "produtos");
    QTEST(inteiro("SELECT COUNT(*) FROM ESTFIC"), "fichas");
    QTEST(inteiro("SELECT COALESCE(SUM(CAIXA), 0) FROM ESTFIC"), "caixaFichas");
    QTEST(inteiro("SELECT COUNT(*) FROM RECARQ"), "titulos");
    QTEST(inteiro("SELECT COALESCE(SUM(CAIXA + CAIXABAIXA), 0) FROM RECARQ"), "caixaTitulos");
    // If either subquery's SUM is NULL, the whole expression is NULL and reads as 0.
    QTEST(inteiro("SELECT (SELECT SUM(CAIXA) FROM FATURA) + (SELECT SUM(CAIXA) FROM DESPKESA) FROM RDB$DATABASE"),
          "caixaVendaDespesa");
    QTEST(inteiro("SELECT COUNT(*) FROM SANGRIA"), "sangrias");
    QTEST(local("SELECT (SELECT COUNT(*) FROM CONTCAIXA) + (SELECT COUNT(*) FROM CONTDATA) FROM RDB$DATABASE").toInt(),
          "controle");
    QFETCH(int, saldos);
    // A value of -1 skips this count.
    if (saldos >= 0)
        QCOMPARE(inteiro("SELECT COUNT(*) FROM ESTSALDO"), saldos);
    QTEST(int(EstoqueProduto(Logon->Conecta, "000001")), "estoque");
    QTEST(inteiro("SELECT COALESCE(SUM(ESTGERAL), 0) FROM PRODUTOS"), "estgeral");
    QTEST(inteiro("SELECT COALESCE(SUM(MINIMO), 0) FROM PRODUTOS"), "minimo");
    // The stock kept beside the ledger still agrees with the ledger.
    QCOMPARE(inteiro("SELECT COALESCE(SUM(QTD), 0) FROM ESTSALDO WHERE CODIGO = '000002'"),
             inteiro("SELECT COALESCE(SUM(ENTRADA - SAIDA), 0) FROM ESTFIC WHERE CODIGO = '000002'"));
}

// Opening the dialog, ticking a box and leaving with Fechar runs nothing. The ledger keeps its 3
// rows, the titles' CAIXA sum stays 7 + 7 = 14, and no box is shown.
void TestLimpa::abrir_fecha_as_conexoes_e_fechar_as_reabre()
{
    loja();
    {
        TFormLimpa f;
        // Both connections are already closed once the form is constructed, before it is shown.
        QVERIFY(!Logon->Conecta.isOpen());
        QVERIFY(!Logon->ConLocal.isOpen());
        Ativa(&f);
        marca(f.CheckBox2);
        Clica(f.BitBtn2);   // "Fechar": nothing runs
        QVERIFY(!f.isVisible());
    }
    // Leaving the scope destroys the form, which opens both connections again.
    QVERIFY(Logon->Conecta.isOpen());
    QVERIFY(Logon->ConLocal.isOpen());
    QCOMPARE(inteiro("SELECT COUNT(*) FROM ESTFIC"), 3);
    QCOMPARE(inteiro("SELECT SUM(CAIXA) FROM RECARQ"), 14);
    QVERIFY(amb->caixas.isEmpty());
}

// Returns one model row as display strings, column by column.
static QStringList linhaDaGrade(QAbstractItemModel *m, int linha)
{
    QStringList l;
    for (int c = 0; c < m->columnCount(); ++c)
        l << m->index(linha, c).data().toString();
    return l;
}

// The console opens with a four-line SELECT of code, name and ESTGERAL. Run as it is, it lists
// both products in a read-only grid and leaves the message label empty.
void TestLimpa::console_abre_com_a_consulta_padrao_e_lista_os_produtos()
{
    loja();
    // ESTGERAL 2.5 checks that the grid shows the decimal comma, as '2,5'.
    Executa("UPDATE PRODUTOS SET ESTGERAL = 2.5 WHERE CODIGO = '000002'");
    TFormSql f;
    QVERIFY(!Logon->Conecta.isOpen());
    Ativa(&f);
    QCOMPARE(f.windowTitle(), QString("FormSql"));
    QCOMPARE(f.Memo1->toPlainText().split('\n'), (QStringList{"SELECT ", " CODIGO,NOME,ESTGERAL", "FROM", " PRODUTOS"}));
    Clica(f.BitBtn1);
    QVERIFY(amb->caixas.isEmpty());
    QAbstractItemModel *m = f.DBGrid1->model();
    QCOMPARE(m->columnCount(), 3);
    QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), QString("CODIGO"));
    QCOMPARE(m->headerData(2, Qt::Horizontal).toString(), QString("ESTGERAL"));
    QCOMPARE(m->rowCount(), 2);
    QStringList linhas{linhaDaGrade(m, 0).join('|'), linhaDaGrade(m, 1).join('|')};
    // Sorted because the query has no ORDER BY, so the order of the rows is not fixed.
    linhas.sort();
    QCOMPARE(linhas, (QStringList{"000001|ARROZ|5", "000002|FEIJAO|2,5"}));
    QVERIFY(f.DBGrid1->editTriggers() == QAbstractItemView::NoEditTriggers);
    QCOMPARE(f.Label2->text(), QString("Mensagem: "));
}

// An UPDATE puts the number of changed rows in Label2, leaves the grid empty and is committed at
// once.
void TestLimpa::console_informa_as_linhas_alteradas_de_uma_vez_so()
{
    loja();
    {
        TFormSql f;
        Ativa(&f);
        f.Memo1->setPlainText("UPDATE PRODUTOS\n SET ESTGERAL = ESTGERAL + 1");
        Clica(f.BitBtn1);
        QVERIFY(amb->caixas.isEmpty());
        QCOMPARE(f.Label2->text(), QString("Mensagem: Instrução executada, 2 linha(s) alterada(s)"));
        QCOMPARE(f.DBGrid1->model()->rowCount(), 0);
        // Committed: another terminal sees it while the console is still open.
        OutroTerminal outro(Logon->Conecta);
        QSqlQuery q(outro.db());
        QVERIFY(q.exec("SELECT SUM(ESTGERAL) FROM PRODUTOS") && q.next());
        // ESTGERAL (5 + 1) + (3 + 1) = 10, read over a second connection while the console still
        // holds its own.
        QCOMPARE(q.value(0).toInt(), 10);
    }
    QVERIFY(Logon->Conecta.isOpen());
    // Once the console is gone the main connection is open again and 000001 reads 5 + 1.
    QCOMPARE(inteiro("SELECT ESTGERAL FROM PRODUTOS WHERE CODIGO = '000001'"), 6);
}

// A statement the server rejects shows one error box. The grid stays empty, the message label
// stays as it was and the console remains open.
void TestLimpa::console_recusa_instrucao_invalida()
{
    TFormSql f;
    Ativa(&f);
    f.Memo1->setPlainText("SELEC X");
    Clica(f.BitBtn1);
    QCOMPARE(amb->textos(), QStringList{"|      Erro na Instrução.....      |"});
    QCOMPARE(f.DBGrid1->model()->rowCount(), 0);
    QCOMPARE(f.Label2->text(), QString("Mensagem: "));
    QVERIFY(f.isVisible());
}

QTEST_MAIN(TestLimpa)
#include "tst_limpa.moc"
