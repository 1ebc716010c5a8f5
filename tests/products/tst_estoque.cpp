/*
 * Checks the stock rules: the balance EstoqueProduto sums from the ESTFIC ledger, the weighted
 * average cost from CustoMedio, what RegistraMovimento writes to the ledger and to the PRODUTOS
 * row on entries, exits and unknown codes, and the markup MarkupComposto derives from a sum of
 * percentages. Each database test opens an Ambiente first and reaches the connection through
 * Logon->Conecta. Two local helpers seed a product with fixed cost, price and validity and read
 * its columns back, so a value that stays at its seed shows the movement left it alone.
 */
#include "Ambiente.h"
#include "core/Login.h"
#include "products/Estoque.h"
#include "products/Precos.h"

#include <QSqlQuery>
#include <QtTest>

class TestEstoque : public QObject {
    Q_OBJECT
private slots:
    void estoque_e_entradas_menos_saidas_do_razao();
    void custo_medio_pondera_pelo_estoque_anterior_data();
    void custo_medio_pondera_pelo_estoque_anterior();
    void entrada_grava_razao_medio_custo_preco_e_estoque_geral();
    void entrada_com_divisor_zero_mantem_medio_e_validade();
    void saida_baixa_estoque_geral_e_guarda_o_custo_no_razao();
    void movimento_de_codigo_desconhecido_grava_so_o_razao();
    void markup_composto_pelo_divisor_data();
    void markup_composto_pelo_divisor();
};

// Seeds CUSTO 5, VALOR 9 and VALIDADE 2030-01-01 as constants, so a test can tell a column
// RegistraMovimento rewrote from one it kept.
static void insereProduto(const QString &codigo, double medio, double estgeral)
{
    QSqlQuery q(Logon->Conecta);
    q.prepare("INSERT INTO PRODUTOS (CODIGO, NOME, MEDIO, ESTGERAL, CUSTO, VALOR, VALIDADE) VALUES (?, 'X', ?, ?, 5, 9, ?)");
    q.addBindValue(codigo);
    q.addBindValue(medio);
    q.addBindValue(estgeral);
    q.addBindValue(QDate(2030, 1, 1));
    QVERIFY(q.exec());
}

static QVariantList produto(const QString &codigo)
{
    QSqlQuery q(Logon->Conecta);
    // Column order fixes the indexes the tests use: p[0] MEDIO, p[1] CUSTO, p[2] ESTGERAL, p[3]
    // VALOR, p[4] VALIDADE.
    q.prepare("SELECT MEDIO, CUSTO, ESTGERAL, VALOR, VALIDADE FROM PRODUTOS WHERE CODIGO = ?");
    q.addBindValue(codigo);
    q.exec();
    q.next();
    return {q.value(0), q.value(1), q.value(2), q.value(3), q.value(4)};
}

void TestEstoque::estoque_e_entradas_menos_saidas_do_razao()
{
    Ambiente amb;
    const QSqlDatabase db = Logon->Conecta;
    QCOMPARE(EstoqueProduto(db, "000001"), 0.0);
    LancamentoEstoque a{"000001", QDate(2024, 5, 1), "A", 10};
    LancamentoEstoque b{"000001", QDate(2024, 5, 2), "B", 2.5};
    // The fifth field is an exit of 3, so product 000001 sums 10 + 2.5 - 3 = 9.5.
    LancamentoEstoque c{"000001", QDate(2024, 5, 3), "C", 0, 3};
    // A different code, so the sum must filter by CODIGO to stay at 9.5 and 100.
    LancamentoEstoque outro{"000002", QDate(2024, 5, 3), "D", 100};
    for (const auto &l : {a, b, c, outro})
        QCOMPARE(InsereLancamento(db, l), QString());
    QSqlQuery q(db);
    // A ledger row with no quantities at all, which must not change the 9.5.
    QVERIFY(q.exec("INSERT INTO ESTFIC (CODIGO, HISTORICO) VALUES ('000001', 'vazio')"));
    // Preset to a non-empty text so the call has to clear it on success.
    QString erro = "x";
    QCOMPARE(EstoqueProduto(db, "000001", &erro), 9.5);
    QCOMPARE(erro, QString());
    QCOMPARE(EstoqueProduto(db, "000002"), 100.0);
}

void TestEstoque::custo_medio_pondera_pelo_estoque_anterior_data()
{
    QTest::addColumn<double>("estoque");
    QTest::addColumn<double>("medio");
    QTest::addColumn<double>("quant");
    QTest::addColumn<double>("custo");
    QTest::addColumn<bool>("calcula");
    QTest::addColumn<double>("novo");
    // (10 × 5 + 10 × 8) / (10 + 10) = 130 / 20 = 6.5; with no prior stock the entry cost is the
    // new average; prior stock -5 plus 5 entering totals zero, so no value is returned.
    QTest::newRow("estoque 10 a 5, entram 10 a 8") << 10.0 << 5.0 << 10.0 << 8.0 << true << 6.5;
    QTest::newRow("sem estoque") << 0.0 << 0.0 << 4.0 << 3.0 << true << 3.0;
    QTest::newRow("estoque -5, entram 5") << -5.0 << 5.0 << 5.0 << 8.0 << false << 0.0;
}

void TestEstoque::custo_medio_pondera_pelo_estoque_anterior()
{
    QFETCH(double, estoque); QFETCH(double, medio); QFETCH(double, quant); QFETCH(double, custo);
    QFETCH(bool, calcula); QFETCH(double, novo);
    const auto r = CustoMedio(estoque, medio, quant, custo);
    // The result must be empty exactly when calcula is false, and only a present value is
    // compared.
    QCOMPARE(bool(r), calcula);
    if (r)
        QCOMPARE(*r, novo);
}

void TestEstoque::entrada_grava_razao_medio_custo_preco_e_estoque_geral()
{
    Ambiente amb;
    const QSqlDatabase db = Logon->Conecta;
    // Seeded average 5 and ESTGERAL 7; the average below is weighted by estoqueAntes 10, not by
    // ESTGERAL.
    insereProduto("000010", 5, 7);
    MovimentoEstoque m;
    m.codigo = "000010";
    m.data = QDate(2024, 6, 1);
    // 50 characters, of which the ledger keeps 39.
    m.historico = QString(50, 'H');
    m.nfiscal = 12;
    m.quantidade = 10;
    m.custo = 8;
    m.estoqueAntes = 10;
    m.validade = QDate(2025, 2, 3);
    m.preco = 13;
    const auto r = RegistraMovimento(db, m);
    QCOMPARE(r.erro, QString());
    QVERIFY(r.produtoAtualizado);
    const auto p = produto("000010");
    // Average (10 × 5 + 10 × 8) / 20 = 6.5, CUSTO and VALOR come from the movement, ESTGERAL 7 +
    // 10 = 17, validity is replaced.
    QCOMPARE(p[0].toDouble(), 6.5);
    QCOMPARE(p[1].toDouble(), 8.0);
    QCOMPARE(p[2].toDouble(), 17.0);
    QCOMPARE(p[3].toDouble(), 13.0);
    QCOMPARE(p[4].toDate(), QDate(2025, 2, 3));
    QSqlQuery q(db);
    QVERIFY(q.exec("SELECT ENTRADA, SAIDA, VALOR, NFISCAL, HISTORICO, DATA FROM ESTFIC WHERE CODIGO = '000010'"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toDouble(), 10.0);
    QCOMPARE(q.value(1).toDouble(), 0.0);
    QCOMPARE(q.value(2).toDouble(), 8.0);
    QCOMPARE(q.value(3).toInt(), 12);
    QCOMPARE(q.value(4).toString(), QString(39, 'H'));
    QCOMPARE(q.value(5).toDate(), QDate(2024, 6, 1));
    // The ledger holds only this entry, so its balance is 10 whatever ESTGERAL says.
    QCOMPARE(EstoqueProduto(db, "000010"), 10.0);
}

void TestEstoque::entrada_com_divisor_zero_mantem_medio_e_validade()
{
    Ambiente amb;
    insereProduto("000011", 5, 0);
    // An entry of 5 at cost 8 after stock -5, so the average's divisor is -5 + 5 = 0, and no preco
    // is given.
    MovimentoEstoque m{"000011", QDate(2024, 6, 1), "acerto", 0, true, 5, 8, -5, QDate(2026, 1, 1)};
    QCOMPARE(RegistraMovimento(Logon->Conecta, m).erro, QString());
    const auto p = produto("000011");
    // Average and validity keep their seeds, CUSTO becomes 8, ESTGERAL 0 + 5 = 5, VALOR stays 9.
    QCOMPARE(p[0].toDouble(), 5.0);
    QCOMPARE(p[1].toDouble(), 8.0);
    QCOMPARE(p[2].toDouble(), 5.0);
    QCOMPARE(p[3].toDouble(), 9.0);
    QCOMPARE(p[4].toDate(), QDate(2030, 1, 1));
}

void TestEstoque::saida_baixa_estoque_geral_e_guarda_o_custo_no_razao()
{
    Ambiente amb;
    insereProduto("000012", 5, 10);
    // An exit of 3 at cost 5 carrying preco 99, which the checks below show is not written.
    MovimentoEstoque m{"000012", QDate(2024, 6, 1), "saida", 0, false, 3, 5, 10, QDate(2026, 1, 1), 99.0};
    QCOMPARE(RegistraMovimento(Logon->Conecta, m).erro, QString());
    const auto p = produto("000012");
    QCOMPARE(p[0].toDouble(), 5.0);
    QCOMPARE(p[1].toDouble(), 5.0);
    // Only ESTGERAL moves, 10 - 3 = 7.
    QCOMPARE(p[2].toDouble(), 7.0);
    QCOMPARE(p[3].toDouble(), 9.0);
    QCOMPARE(p[4].toDate(), QDate(2030, 1, 1));
    QSqlQuery q(Logon->Conecta);
    QVERIFY(q.exec("SELECT ENTRADA, SAIDA, VALOR FROM ESTFIC WHERE CODIGO = '000012'"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toDouble(), 0.0);
    QCOMPARE(q.value(1).toDouble(), 3.0);
    QCOMPARE(q.value(2).toDouble(), 5.0);
    // The ledger holds only this exit, so its balance is -3.
    QCOMPARE(EstoqueProduto(Logon->Conecta, "000012"), -3.0);
}

void TestEstoque::movimento_de_codigo_desconhecido_grava_so_o_razao()
{
    Ambiente amb;
    // No PRODUTOS row exists for NADA.
    MovimentoEstoque m{"NADA", QDate(2024, 6, 1), "x", 0, true, 2, 1, 0};
    const auto r = RegistraMovimento(Logon->Conecta, m);
    QCOMPARE(r.erro, QString());
    QVERIFY(!r.produtoAtualizado);
    // The entry of 2 still lands in the ledger.
    QCOMPARE(EstoqueProduto(Logon->Conecta, "NADA"), 2.0);
}

void TestEstoque::markup_composto_pelo_divisor_data()
{
    QTest::addColumn<double>("soma");
    QTest::addColumn<bool>("aceita");
    QTest::addColumn<double>("markup");
    // The expected values follow 100 × soma / (100 - soma): 45 gives 4500 / 55 ≈ 81.82, 50 gives
    // 100; a sum of 100 or more yields no value.
    QTest::newRow("soma 45") << 45.0 << true << 4500.0 / 55.0;
    QTest::newRow("nada") << 0.0 << true << 0.0;
    QTest::newRow("soma 50 dobra o custo") << 50.0 << true << 100.0;
    QTest::newRow("soma 100") << 100.0 << false << 0.0;
    QTest::newRow("soma 120") << 120.0 << false << 0.0;
}

void TestEstoque::markup_composto_pelo_divisor()
{
    QFETCH(double, soma); QFETCH(bool, aceita); QFETCH(double, markup);
    const auto r = MarkupComposto(soma);
    QCOMPARE(bool(r), aceita);
    if (r) {
        QCOMPARE(*r, markup);
        // The price the markup proposes leaves the percentages as a share of it.
        const double preco = PrecoPorMarkup(10, *r);
        // For soma 45 the price is about 18.18, and 18.18 × 0.55 gives back the cost of 10.
        QVERIFY(qAbs(preco * (1 - soma / 100) - 10) < 1e-9);
    }
}

QTEST_MAIN(TestEstoque)
#include "tst_estoque.moc"
