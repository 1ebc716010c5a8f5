/*
 * Checks that the stock of a product code read through EstoqueProduto equals the plain sum of its
 * ESTFIC ledger rows (entries less exits), while ESTSALDO keeps balance rows per code that grow
 * with the ledger and are folded back together. Each test builds a fresh Ambiente, writes rows by
 * raw INSERTs or by InsereLancamento, and compares the stock with doRazao and the ESTSALDO row
 * count with linhasDeSaldo. The cases cover updates and deletes, reads that must write no pages,
 * folding inside the caller's transaction, and a fold run while another connection holds an
 * uncommitted ledger row.
 */
#include "Ambiente.h"
#include "Apoio.h"
#include "core/Login.h"
#include "products/Estoque.h"
#include "products/SaldoEstoque.h"
#include "core/Transacao.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

class TestSaldoEstoque : public QObject {
    Q_OBJECT
private slots:
    void estoque_segue_o_razao_ao_inserir_alterar_e_excluir();
    void leitura_nao_escreve_e_o_lancamento_seguinte_dobra_as_linhas_crescidas();
    void dobra_nao_perde_o_lancamento_aberto_de_outro_terminal();
    void dobra_feita_na_transacao_do_lancamento_se_desfaz_com_ela();
};

// Both quantities are always bound, so neither is NULL here; a zero stands for no movement on that
// side.
static void lanca(QSqlDatabase db, const QString &codigo, double entrada, double saida)
{
    QSqlQuery q(db);
    q.prepare("INSERT INTO ESTFIC (CODIGO, HISTORICO, ENTRADA, SAIDA) VALUES (?, 'T', ?, ?)");
    q.addBindValue(codigo);
    q.addBindValue(entrada);
    q.addBindValue(saida);
    QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
}

// SUM skips NULL quantities and COALESCE turns a code with no rows into 0, as for 999999 below.
static double doRazao(QSqlDatabase db, const QString &codigo)
{
    QSqlQuery q(db);
    q.prepare("SELECT COALESCE(SUM(ENTRADA), 0) - COALESCE(SUM(SAIDA), 0) FROM ESTFIC WHERE CODIGO = ?");
    q.addBindValue(codigo);
    q.exec();
    q.next();
    return q.value(0).toDouble();
}

static int linhasDeSaldo(QSqlDatabase db, const QString &codigo)
{
    QSqlQuery q(db);
    q.prepare("SELECT COUNT(*) FROM ESTSALDO WHERE CODIGO = ?");
    q.addBindValue(codigo);
    q.exec();
    q.next();
    return q.value(0).toInt();
}

void TestSaldoEstoque::estoque_segue_o_razao_ao_inserir_alterar_e_excluir()
{
    Ambiente amb;
    QSqlDatabase db = amb.logon()->Conecta;
    lanca(db, "000001", 10, 0);
    lanca(db, "000001", 0, 2.5);
    lanca(db, "000002", 7, 0);
    Executa(db, "INSERT INTO ESTFIC (CODIGO, HISTORICO) VALUES ('000001', 'vazio')");
    // 10 in, 2.5 out and a row with no quantities give 7.5; 000002's row does not count here.
    QCOMPARE(EstoqueProduto(db, "000001"), 7.5);

    // A quantity changed, a row moved to another code, a column that is not stock.
    Executa(db, "UPDATE ESTFIC SET SAIDA = 4 WHERE CODIGO = '000001' AND SAIDA = 2.5");
    Executa(db, "UPDATE ESTFIC SET CODIGO = '000001' WHERE CODIGO = '000002'");
    // Counted before the HISTORICO-only update, which must add no balance row.
    const int antes = linhasDeSaldo(db, "000001");
    Executa(db, "UPDATE ESTFIC SET HISTORICO = 'outro' WHERE CODIGO = '000001'");
    QCOMPARE(linhasDeSaldo(db, "000001"), antes);
    // 13 = 10 in less the changed exit of 4, plus the 7 moved over from 000002, which is left with
    // no rows and so 0.
    QCOMPARE(EstoqueProduto(db, "000001"), 13.0);
    QCOMPARE(EstoqueProduto(db, "000002"), 0.0);

    Executa(db, "DELETE FROM ESTFIC WHERE CODIGO = '000001' AND ENTRADA = 10");
    // Deleting the entry of 10 leaves 000001 at 7 - 4 = 3; the loop covers that code, the emptied
    // one and one that never had rows.
    for (const char *c : {"000001", "000002", "999999"})
        QCOMPARE(EstoqueProduto(db, c), doRazao(db, c));
}

void TestSaldoEstoque::leitura_nao_escreve_e_o_lancamento_seguinte_dobra_as_linhas_crescidas()
{
    Ambiente amb;
    QSqlDatabase db = amb.logon()->Conecta;
    // i % 3 == 0 gives 14 exits of 0.3 and the rest 26 entries of 0.1, a balance near -1.6 that is
    // not exact in doubles; each insert adds one balance row, hence 40.
    for (int i = 0; i < 40; ++i)
        lanca(db, "000001", i % 3 ? 0.1 : 0, i % 3 ? 0 : 0.3);
    const double razao = doRazao(db, "000001");
    QCOMPARE(linhasDeSaldo(db, "000001"), 40);
    // The pages written across two reads must not change, so reading the stock folds nothing.
    const qint64 antes = PaginasEscritas(db);
    QCOMPARE(EstoqueProduto(db, "000001"), razao);
    QCOMPARE(EstoqueProduto(db, "000001"), razao);
    QCOMPARE(PaginasEscritas(db) - antes, 0);
    QCOMPARE(linhasDeSaldo(db, "000001"), 40);

    // The next ledger row of the code, committed at once or in a transaction, folds.
    LancamentoEstoque l;
    l.codigo = "000001";
    l.historico = "T";
    l.entrada = 2.0;
    l.saida = std::nullopt;
    QCOMPARE(InsereLancamento(db, l), QString());
    // InsereLancamento folds the 40 grown rows together with its own into one.
    QCOMPARE(linhasDeSaldo(db, "000001"), 1);
    QCOMPARE(EstoqueProduto(db, "000001"), razao + 2);
    for (int i = 0; i < 40; ++i)
        lanca(db, "000001", 1, 0);
    {
        // The same fold, now with the insert inside an open transaction after 40 more plain
        // inserts.
        Transacao t(db);
        QCOMPARE(InsereLancamento(db, l), QString());
        QVERIFY(t.commit());
    }
    QCOMPARE(linhasDeSaldo(db, "000001"), 1);
    QCOMPARE(EstoqueProduto(db, "000001"), doRazao(db, "000001"));

    // Rows that add up to nothing fold into none.
    lanca(db, "000003", 5, 0);
    lanca(db, "000003", 0, 5);
    // 5 in and 5 out net to zero, and the fold keeps no row for the code.
    QVERIFY(DobraSaldo(db, "000003"));
    QCOMPARE(linhasDeSaldo(db, "000003"), 0);
    QCOMPARE(EstoqueProduto(db, "000003"), 0.0);
}

void TestSaldoEstoque::dobra_nao_perde_o_lancamento_aberto_de_outro_terminal()
{
    Ambiente amb;
    QSqlDatabase db = amb.logon()->Conecta;
    OutroTerminal terminal(db);
    QVERIFY(terminal.aberto());
    QSqlDatabase outra = terminal.db();
    {
        lanca(db, "000001", 20, 0);
        lanca(db, "000001", 0, 1);
        Transacao venda(outra);
        QVERIFY(venda.ativa());
        lanca(outra, "000001", 0, 3);   // a sale of another terminal, not yet committed
        // The fold sees only the committed 20 - 1 = 19; the uncommitted exit of 3 keeps its own
        // balance row, so after the commit the stock is 16 from two rows, the folded one and the
        // other terminal's.
        QVERIFY(DobraSaldo(db, "000001"));
        QCOMPARE(EstoqueProduto(db, "000001"), 19.0);
        QVERIFY(venda.commit());
        QCOMPARE(EstoqueProduto(db, "000001"), 16.0);
        QCOMPARE(linhasDeSaldo(db, "000001"), 2);
    }
}

void TestSaldoEstoque::dobra_feita_na_transacao_do_lancamento_se_desfaz_com_ela()
{
    Ambiente amb;
    QSqlDatabase db = amb.logon()->Conecta;
    for (int i = 0; i < 40; ++i)
        lanca(db, "000001", 1, 0);
    LancamentoEstoque l;
    l.codigo = "000001";
    l.historico = "T";
    l.saida = 3.0;
    l.entrada = std::nullopt;
    {
        // 40 entries of 1 and an exit of 3: inside the transaction the fold leaves one row worth
        // 37, and the rollback must bring back 40 rows worth 40.
        Transacao t(db);
        QCOMPARE(InsereLancamento(db, l), QString());
        QCOMPARE(linhasDeSaldo(db, "000001"), 1);
        QCOMPARE(EstoqueProduto(db, "000001"), 37.0);
        t.rollback();
    }
    QCOMPARE(linhasDeSaldo(db, "000001"), 40);
    QCOMPARE(EstoqueProduto(db, "000001"), 40.0);
}

QTEST_MAIN(TestSaldoEstoque)
#include "tst_saldoestoque.moc"
