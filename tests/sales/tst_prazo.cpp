/*
 * Tests for credit sales: how the instalment plan is split, how a sale is recorded across the main
 * and cheque databases, how a failed cheque commit is recovered, and how the printed header is
 * laid out. The pure checks call CalculaParcelas, ValoresFecham and LinhasCupomPrazo on values
 * built here. The database checks use Ambiente to fix the clock, then call GravaVendaPrazo and
 * GravaChequesPrazo. They then count or read rows through the two Logon connections. Triggers that
 * raise FALHA_TESTE force failures at chosen points, so the tests can check what survives each
 * one.
 */
#include "Ambiente.h"
#include "core/Login.h"
#include "core/Transacao.h"
#include "sales/GravaVenda.h"
#include "core/Sessao.h"
#include "sales/CupomPrazo.h"
#include "platform/Formato.h"
#include "sales/GravaPrazo.h"
#include "sales/PlanoPrazo.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

namespace {

// The fixed day for every plan and sale, so due dates and emission dates can be compared exactly.
const QDate hoje(2026, 3, 10);

// Renders each instalment's cents in the "0,00" form the data rows use, joined with ';'. An empty
// plan gives an empty string.
QString valores(const QList<ParcelaPrazo> &parcelas)
{
    QStringList l;
    for (const auto &p : parcelas)
        l << FormataValor("0.00", DeCentavos(p.valor));
    return l.join(';');
}

// Builds a plan request with a fixed 30-day interval and client 12. It also fixes the document
// root and today's date, so document numbers and due dates are predictable. Only subtotal, down
// payment, instalment code and sale type vary.
PedidoPlano pedido(double subtotal, double entrada, const QString &parcelas, const QString &tipo = "04-BOLETO")
{
    PedidoPlano p;
    p.subtotal = Centavos(subtotal);
    p.entrada = Centavos(entrada);
    p.intervalo = "30";
    p.tipoVenda = tipo;
    p.parcelas = parcelas;
    p.codigoCliente = "12";
    p.linhaCliente = "Cliente: MARIA DAS DORES";
    p.raiz = RaizDocumento(1, 5, 0);
    p.hoje = hoje;
    return p;
}

// Returns the columns of the first row only. A failed query is only warned about, and it gives an
// empty list, as does a query with no rows.
QVariantList linha(const QString &sql, QSqlDatabase db)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        qWarning() << q.lastError().text();
    QVariantList l;
    if (q.next())
        for (int i = 0; i < q.record().count(); ++i)
            l << q.value(i);
    return l;
}

// Relies on linha: an empty result reads as 0, so a failed count looks like an empty table.
int conta(const QString &tabela, QSqlDatabase db)
{
    return linha("SELECT COUNT(*) FROM " + tabela, db).value(0).toInt();
}

void executa(QSqlDatabase db, const QString &sql)
{
    QSqlQuery q(db);
    QVERIFY2(q.exec(sql), qPrintable(q.lastError().text() + " <- " + sql));
}

// An exception raised by a trigger whenever a row carries the marked value.
void falhaQuando(QSqlDatabase db, const QString &tabela, const QString &condicao)
{
    executa(db, "CREATE EXCEPTION FALHA_TESTE 'falha de teste'");
    executa(db, QString("CREATE TRIGGER FALHA_%1 FOR %1 BEFORE INSERT AS BEGIN IF (%2) THEN EXCEPTION FALHA_TESTE; END")
                    .arg(tabela, condicao));
}

// A sale of 100 with a 10 discount, so subtotal 90. The 30 down payment is in cash, and the
// remaining 60 is in two instalments of 30. The third item, prefixed DEV#, has a negative price
// and is treated as a return.
VendaPrazo venda()
{
    VendaPrazo v;
    v.data = hoje;
    v.terminal = 1;
    v.caixa = 5;
    v.valorVenda = 100;
    v.desconto = 10;
    v.subtotal = 90;
    v.entrada = 30;
    v.formaEntrada = "01-DINHEIRO";
    v.tipoVenda = "04-BOLETO";
    v.vendedor = "2";
    v.codigoCliente = "1";
    PedidoPlano p = pedido(90, 30, "02");
    p.codigoCliente = "1";
    // The plan is built with the same subtotal and down payment as the sale, so the instalments
    // add up with the entrada.
    v.parcelas = CalculaParcelas(p).parcelas;
    v.itens = {{"000010", "ARROZ", 2, 30, 1}, {"000011", "FEIJAO", 1, 40, 2}, {"DEV#12", "LEITE", 1, -0.5, 3}};
    return v;
}

// The same sale paid by post-dated cheques: the plan gives one title for the 60 balance and three
// cheques. Cheque numbers 100, 101 and 102 follow list order, so 102 lands on the last cheque in
// the list.
VendaPrazo vendaCheques()
{
    VendaPrazo v = venda();
    v.tipoVenda = "02-CHEQUE PRE";
    PedidoPlano p = pedido(90, 30, "03", "02-CHEQUE PRE");
    const PlanoPrazo plano = CalculaParcelas(p);
    v.parcelas = plano.parcelas;
    v.cheques = plano.cheques;
    for (int i = 0; i < v.cheques.size(); ++i) {
        v.cheques[i].banco = 341;
        v.cheques[i].conta = 1234;
        v.cheques[i].cheque = 100 + i;
    }
    return v;
}

} // namespace

class TestPrazo : public QObject {
    Q_OBJECT
private slots:
    void cabecalho_do_cupom_a_prazo_apara_os_dados_da_empresa_data();
    void cabecalho_do_cupom_a_prazo_apara_os_dados_da_empresa();
    void parcelas_arredondam_em_unidades_com_o_resto_na_primeira_data();
    void parcelas_arredondam_em_unidades_com_o_resto_na_primeira();
    void parcelas_vencem_no_intervalo_com_documentos_da_sessao();
    void a_vista_vence_hoje_e_zera_o_intervalo();
    void cheques_pre_fazem_uma_parcela_e_a_lista_com_seus_documentos();
    void valores_fecham_com_a_entrada_e_o_plano();

    void venda_com_entrada_grava_despesa_titulos_cabecalho_e_estoque();
    void venda_em_cheques_grava_um_titulo_e_os_cheques();
    void falha_em_qualquer_banco_antes_do_commit_nao_grava_nada_data();
    void falha_em_qualquer_banco_antes_do_commit_nao_grava_nada();
    void commit_dos_cheques_que_falha_deixa_a_venda_e_grava_os_cheques_de_novo();
    void ultima_compra_so_do_cliente_da_venda_e_codigo_sem_cliente_e_consumidor();
    void faturar_envolve_as_duas_gravacoes_numa_transacao_data();
    void faturar_envolve_as_duas_gravacoes_numa_transacao();
    void cheques_levam_o_numero_da_venda_direto_e_pelo_pendente_data();
    void cheques_levam_o_numero_da_venda_direto_e_pelo_pendente();
};

void TestPrazo::parcelas_arredondam_em_unidades_com_o_resto_na_primeira_data()
{
    QTest::addColumn<double>("subtotal");
    QTest::addColumn<double>("entrada");
    QTest::addColumn<QString>("parcelas");
    QTest::addColumn<QString>("valores");
    QTest::addColumn<QString>("saldo");
    // 100/3 = 33,33 rounds to 33 for the later instalments, and the first takes 100 - 66 = 34.
    QTest::newRow("100 em 3") << 100.0 << 0.0 << "03" << "34,00;33,00;33,00" << "Faltando..";
    // 7,50/3 = 2,50 rounds up to 3, so the first takes 7,50 - 6,00 = 1,50.
    QTest::newRow("7,50 em 3") << 7.5 << 0.0 << "03" << "1,50;3,00;3,00" << "Faltando..";
    QTest::newRow("10,50 em 2") << 10.5 << 0.0 << "02" << "5,50;5,00" << "Faltando..";
    QTest::newRow("0,99 em 3") << 0.99 << 0.0 << "03" << "0,99;0,00;0,00" << "Faltando..";
    // 2,60/4 = 0,65 would round to 1 and leave the first at -0,40. The expected row instead gives
    // the whole 2,60 to the first and zeros to the rest.
    QTest::newRow("2,60 em 4 nunca negativa") << 2.6 << 0.0 << "04" << "2,60;0,00;0,00;0,00" << "Faltando..";
    QTest::newRow("entrada cobre a venda") << 50.0 << 50.0 << "03" << "" << "Faltando..";
    // When the down payment exceeds the subtotal, no instalments are made and the balance label
    // switches from "Faltando.." to "Sobra..".
    QTest::newRow("entrada maior que a venda") << 50.0 << 60.0 << "03" << "" << "Sobra..";
    // Only the 100 left after the 30 down payment is split, giving the same 34/33/33 as the first
    // row.
    QTest::newRow("com entrada") << 130.0 << 30.0 << "03" << "34,00;33,00;33,00" << "Faltando..";
}

void TestPrazo::parcelas_arredondam_em_unidades_com_o_resto_na_primeira()
{
    QFETCH(double, subtotal); QFETCH(double, entrada); QFETCH(QString, parcelas); QFETCH(QString, valores);
    QFETCH(QString, saldo);
    const PlanoPrazo plano = CalculaParcelas(pedido(subtotal, entrada, parcelas));
    QCOMPARE(::valores(plano.parcelas), valores);
    QCOMPARE(plano.saldo.rotulo, saldo);
    QVERIFY(plano.cheques.isEmpty());
    // Guards the no-negative rule for every row, not only the one named for it.
    for (const auto &p : plano.parcelas)
        QVERIFY(p.valor >= 0);
}

void TestPrazo::parcelas_vencem_no_intervalo_com_documentos_da_sessao()
{
    PedidoPlano p = pedido(100, 0, "03");
    p.intervalo = "abc";   // not a whole number: 30 days
    const PlanoPrazo plano = CalculaParcelas(p);
    QCOMPARE(plano.intervalo, QString("30"));
    QCOMPARE(plano.parcelas.size(), 3);
    // Documents share the root built from the session and count up per instalment. Due dates step
    // by the fallback 30 days from today.
    QCOMPARE(plano.parcelas[0].doc, QString("0415000101"));
    QCOMPARE(plano.parcelas[2].doc, QString("0415000103"));
    QCOMPARE(plano.parcelas[0].vencimento, hoje.addDays(30));
    QCOMPARE(plano.parcelas[2].vencimento, hoje.addDays(90));
    QCOMPARE(plano.saldo.valor, QString("0,00"));
    // Pins how RaizDocumento assembles its three numbers into text.
    QCOMPARE(RaizDocumento(12, 3, 41), QString("1230042"));
    // The numbering keeps counting through the eighteenth instalment of an 18-part plan.
    QCOMPARE(CalculaParcelas(pedido(18, 0, "18")).parcelas.last().doc, QString("0415000118"));
}

void TestPrazo::a_vista_vence_hoje_e_zera_o_intervalo()
{
    // "AV" means one instalment due today. The interval becomes "0", and the document has no
    // per-instalment suffix. 7,50 is 750 cents.
    const PlanoPrazo plano = CalculaParcelas(pedido(7.5, 0, "AV"));
    QCOMPARE(plano.intervalo, QString("0"));
    QCOMPARE(plano.parcelas.size(), 1);
    QCOMPARE(plano.parcelas[0].doc, QString("04150001"));
    QCOMPARE(plano.parcelas[0].vencimento, hoje);
    QCOMPARE(plano.parcelas[0].valor, 750);
}

void TestPrazo::cheques_pre_fazem_uma_parcela_e_a_lista_com_seus_documentos()
{
    const PlanoPrazo plano = CalculaParcelas(pedido(100, 0, "03", "02-CHEQUE PRE"));
    // With cheques, the whole 100 stays in one title due today. The split into three goes to the
    // cheque list instead.
    QVERIFY(plano.cheques02);
    QCOMPARE(plano.parcelas.size(), 1);
    QCOMPARE(plano.parcelas[0].doc, QString("02150001"));
    QCOMPARE(plano.parcelas[0].vencimento, hoje);
    QCOMPARE(plano.parcelas[0].valor, 10000);
    QCOMPARE(plano.cheques.size(), 3);
    // Each cheque goes in before the previous one: cheque 1, with the remainder, is last.
    QStringList faturas, valores;
    for (const auto &c : plano.cheques) {
        faturas << c.fatura;
        valores << FormataValor("0.00", DeCentavos(c.valor));
        QCOMPARE(c.nomeEmitente, QString("MARIA DAS DORES"));
        QCOMPARE(c.codCli.toInt(), 12);
        QCOMPARE(c.emissao, hoje);
    }
    // The fatura numbers and values come in reverse: the 34,00 cheque with the remainder is the
    // first one, stored last.
    QCOMPARE(faturas, QStringList({"15000103", "15000102", "15000101"}));
    QCOMPARE(valores, QStringList({"33,00", "33,00", "34,00"}));
    // The last cheque in the list is the first one, due 30 days out.
    QCOMPARE(plano.cheques.last().vencimento, hoje.addDays(30));
    // A single post-dated cheque with "AV" is due today and has the shorter fatura.
    const PlanoPrazo um = CalculaParcelas(pedido(100, 0, "AV", "02-CHEQUE PRE"));
    QCOMPARE(um.cheques.size(), 1);
    QCOMPARE(um.cheques[0].fatura, QString("150001"));
    QCOMPARE(um.cheques[0].vencimento, hoje);
}

void TestPrazo::valores_fecham_com_a_entrada_e_o_plano()
{
    const PlanoPrazo plano = CalculaParcelas(pedido(90, 30, "02"));
    // The numbers mirror venda() in cents: a 100,00 sale, 10,00 discount, 90,00 subtotal and 30,00
    // down payment. 30 plus two instalments of 30 close at 90.
    QVERIFY(ValoresFecham("04", plano.parcelas, {}, 10000, 1000, 9000, 3000));
    // A discount typed without leaving its field still counts.
    QVERIFY(!ValoresFecham("04", plano.parcelas, {}, 10000, 2000, 9000, 3000));
    QList<ParcelaPrazo> editado = plano.parcelas;
    editado[0].valor -= 1;
    // Taking one cent off an instalment is enough to break the match.
    QVERIFY(!ValoresFecham("04", editado, {}, 10000, 1000, 9000, 3000));
    // With no instalments, the down payment alone must equal the subtotal; one cent short fails.
    QVERIFY(ValoresFecham("04", {}, {}, 10000, 0, 10000, 10000));
    QVERIFY(!ValoresFecham("04", {}, {}, 10000, 0, 10000, 9999));
    // For cheques the list counts, not the plan.
    QVERIFY(!ValoresFecham("02", plano.parcelas, {}, 10000, 1000, 9000, 3000));
}

void TestPrazo::venda_com_entrada_grava_despesa_titulos_cabecalho_e_estoque()
{
    Ambiente amb;
    amb.fixaData(hoje, QTime(9, 15, 30));
    QSqlDatabase db = Logon->Conecta;
    // The next generator value, 123, is expected to appear in the sale number 50123 and the label
    // "Num:0123".
    executa(db, "SET GENERATOR TIPBAIXA TO 122");
    const ResultadoPrazo r = GravaVendaPrazo(db, Logon->ComCheque, venda());
    QVERIFY2(r.gravou && r.chequesGravados, qPrintable(r.erro));
    QCOMPARE(r.numeroVenda, 50123);
    QCOMPARE(r.rotulo, QString("Cx:05 Num:0123"));

    // The 10 discount is recorded as an expense row carrying the sale label, cash register and
    // terminal.
    QCOMPARE(linha("SELECT HISTORICO, VALOR, CAIXA, TERMINAL FROM DESPKESA", db),
             QVariantList({"Desconto CupomCx:05 Num:0123", 10.0, 5, 1}));
    QSqlQuery q(db);
    q.exec("SELECT DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, BAIXA, VENDEDOR, VALOR, NFISCAL, HORA FROM RECARQ "
           "ORDER BY ID");
    // Client 1 is not expected to resolve to a registered client, so the titles carry CONSUMIDOR.
    // Settlement date and time come from the fixed clock.
    QVERIFY(q.next());   // down payment: settled at once
    QVERIFY(q.value(0).toString().startsWith("01."));
    QCOMPARE(q.value(0).toString().size(), 12);
    QCOMPARE(q.value(2).toString(), QString("CONSUMIDOR"));
    QCOMPARE(q.value(5).toDate(), hoje);
    QCOMPARE(q.value(7).toDouble(), 30.0);
    QCOMPARE(q.value(8).toInt(), 50123);
    QCOMPARE(q.value(9).toString(), QString("10/03/26 09:15:30"));
    // The two 30 instalments are open titles: no settlement date, due at 30 and 60 days, with
    // seller 2.
    for (int dias : {30, 60}) {
        QVERIFY(q.next());   // open titles of the instalments
        QVERIFY(q.value(0).toString().startsWith("04."));
        QCOMPARE(q.value(4).toDate(), hoje.addDays(dias));
        QVERIFY(q.value(5).isNull());
        QCOMPARE(q.value(6).toInt(), 2);
        QCOMPARE(q.value(7).toDouble(), 30.0);
    }
    QVERIFY(!q.next());
    QCOMPARE(linha("SELECT NOTA, CLIENTE, VALOR, VENDEDOR, TERMINAL, CAIXA FROM FATURA", db),
             QVariantList({50123, "CONSUMIDOR", 90.0, 2, 1, 5}));

    // Each sold item leaves stock as an exit, and the history line carries the discount rate,
    // client and value.
    q.exec("SELECT CODIGO, HISTORICO, ENTRADA, SAIDA, VALOR, CLIENTE, NFISCAL FROM ESTFIC ORDER BY ID");
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QString("000010"));
    QCOMPARE(q.value(1).toString(), QString("DSC:0,100  Cli: 1   Valor: 30"));
    QCOMPARE(q.value(3).toDouble(), 2.0);
    QVERIFY(q.next());
    // The DEV# line enters the stock of item 000012 as a quantity of 1 with no exit, and keeps its
    // negative price.
    QVERIFY(q.next());   // a return comes back into stock
    QCOMPARE(q.value(0).toString(), QString("000012"));
    QCOMPARE(q.value(1).toString(), QString("DEV#DSC:0,100  Cli:1 Devolucao de Merca"));
    QCOMPARE(q.value(2).toDouble(), 1.0);
    QCOMPARE(q.value(3).toDouble(), 0.0);
    QCOMPARE(q.value(4).toDouble(), -0.5);
    QVERIFY(!q.next());
    // A boleto sale writes nothing to the cheque database.
    QCOMPARE(conta("CHEQUES", Logon->ComCheque), 0);
}

void TestPrazo::venda_em_cheques_grava_um_titulo_e_os_cheques()
{
    Ambiente amb;
    amb.fixaData(hoje);
    const ResultadoPrazo r = GravaVendaPrazo(Logon->Conecta, Logon->ComCheque, vendaCheques());
    QVERIFY2(r.gravou && r.chequesGravados, qPrintable(r.erro));
    QSqlQuery q(Logon->Conecta);
    // Only one title carries the post-dated-cheque type: the 60 balance due today, left open.
    q.exec("SELECT DUPLICATA, VENCIMENTO, VALOR, BAIXA FROM RECARQ WHERE DUPLICATA STARTING WITH '02.'");
    QVERIFY(q.next());
    QCOMPARE(q.value(1).toDate(), hoje);
    QCOMPARE(q.value(2).toDouble(), 60.0);
    QVERIFY(q.value(3).isNull());   // CHEQUE PRE is not settled at once
    QVERIFY(!q.next());
    QSqlQuery c(Logon->ComCheque);
    c.exec("SELECT FATURA, BANCO, CHEQUE, VALOR, VENCIMENTO, EMISSAO, NOMEEMITENTE, VENDEDOR, CAIXA, TERMINAL "
           "FROM CHEQUES ORDER BY ID");
    QStringList faturas;
    while (c.next()) {
        faturas << c.value(0).toString();
        QCOMPARE(c.value(1).toDouble(), 341.0);
        QCOMPARE(c.value(5).toDate(), hoje);
        QCOMPARE(c.value(7).toInt(), 2);
        QCOMPARE(c.value(8).toInt(), 5);
    }
    // Cheques are stored in plan order, so the fatura with the remainder is written last.
    QCOMPARE(faturas, QStringList({"15000103", "15000102", "15000101"}));
}

void TestPrazo::falha_em_qualquer_banco_antes_do_commit_nao_grava_nada_data()
{
    QTest::addColumn<bool>("noCheque");
    QTest::newRow("estoque do banco principal") << false;
    QTest::newRow("cheque do banco de cheques") << true;
}

void TestPrazo::falha_em_qualquer_banco_antes_do_commit_nao_grava_nada()
{
    // Each row makes a write fail at a different point. The 000011 row breaks the second stock
    // line in the main database. The other row breaks cheque 102, the last one inserted, in the
    // cheque database.
    QFETCH(bool, noCheque);
    Ambiente amb;
    amb.fixaData(hoje);
    VendaPrazo v = vendaCheques();
    if (noCheque) {
        falhaQuando(Logon->ComCheque, "CHEQUES", "NEW.CHEQUE = 102");
    } else {
        falhaQuando(Logon->Conecta, "ESTFIC", "NEW.CODIGO = '000011'");
    }
    const ResultadoPrazo r = GravaVendaPrazo(Logon->Conecta, Logon->ComCheque, v);
    // Whichever database fails, neither keeps any row and the client's last purchase is not
    // stamped. So both sets of writes happen before either commit.
    QVERIFY(!r.gravou);
    QVERIFY(r.erro.contains("falha de teste"));
    for (const char *t : {"DESPKESA", "RECARQ", "FATURA", "ESTFIC"})
        QCOMPARE(conta(t, Logon->Conecta), 0);
    QCOMPARE(conta("CHEQUES", Logon->ComCheque), 0);
    QVERIFY(linha("SELECT ULTCOMPRA FROM CLIENTES WHERE CODIGO = 1", Logon->Conecta).value(0).isNull());
}

void TestPrazo::commit_dos_cheques_que_falha_deixa_a_venda_e_grava_os_cheques_de_novo()
{
    Ambiente amb;
    amb.fixaData(hoje);
    QSqlDatabase ch = Logon->ComCheque;
    executa(ch, "CREATE EXCEPTION FALHA_TESTE 'falha de teste'");
    // A commit trigger that refuses any transaction leaving rows in CHEQUES. Inserts succeed and
    // only the commit of the cheque database fails.
    executa(ch, "CREATE TRIGGER FALHA_COMMIT ON TRANSACTION COMMIT AS BEGIN "
                "IF (EXISTS(SELECT 1 FROM CHEQUES)) THEN EXCEPTION FALHA_TESTE; END");
    const VendaPrazo v = vendaCheques();
    const ResultadoPrazo r = GravaVendaPrazo(Logon->Conecta, ch, v);
    // The main database has already committed: the sale stands, with its invoice, the down payment
    // and the cheque title. Only chequesGravados reports the loss.
    QVERIFY(r.gravou);
    QVERIFY(!r.chequesGravados);
    QVERIFY(r.erro.contains("falha de teste"));
    QCOMPARE(conta("FATURA", Logon->Conecta), 1);
    QCOMPARE(conta("RECARQ", Logon->Conecta), 2);
    QCOMPARE(conta("CHEQUES", ch), 0);
    QCOMPARE(linha("SELECT ULTCOMPRA FROM CLIENTES WHERE CODIGO = 1", Logon->Conecta).value(0).toDate(), hoje);

    // Retrying while the trigger is still there keeps failing, returns the error text and writes
    // no cheques.
    QVERIFY(!GravaChequesPrazo(Logon->Conecta, ch).isEmpty());
    QCOMPARE(conta("CHEQUES", ch), 0);
    executa(ch, "DROP TRIGGER FALHA_COMMIT");
    // Once the trigger is gone, the retry returns an empty string and writes all three cheques,
    // without recording the sale again.
    QCOMPARE(GravaChequesPrazo(Logon->Conecta, ch), QString());
    QCOMPARE(conta("CHEQUES", ch), 3);
    QCOMPARE(conta("FATURA", Logon->Conecta), 1);
}

void TestPrazo::ultima_compra_so_do_cliente_da_venda_e_codigo_sem_cliente_e_consumidor()
{
    Ambiente amb;
    amb.fixaData(hoje);
    QSqlDatabase db = Logon->Conecta;
    executa(db, "INSERT INTO CLIENTES (CODIGO, BLOQUEADO, NOME) VALUES (12, 'N', 'MARIA DAS DORES')");
    VendaPrazo v = venda();
    v.codigoCliente = "12";
    // Only client 12, the one on the sale, gets today as its last purchase. The invoice takes the
    // client's registered name.
    QVERIFY(GravaVendaPrazo(db, Logon->ComCheque, v).gravou);
    QCOMPARE(linha("SELECT ULTCOMPRA FROM CLIENTES WHERE CODIGO = 12", db).value(0).toDate(), hoje);
    QVERIFY(linha("SELECT ULTCOMPRA FROM CLIENTES WHERE CODIGO = 1", db).value(0).isNull());
    QCOMPARE(linha("SELECT CLIENTE FROM FATURA", db).value(0).toString(), QString("MARIA DAS DORES"));

    v.codigoCliente = "777";
    // An unknown code falls back to code 0 and CONSUMIDOR on all three titles: the down payment
    // and the two instalments.
    const ResultadoPrazo r = GravaVendaPrazo(db, Logon->ComCheque, v);
    QVERIFY(r.gravou);
    QCOMPARE(r.cliente.codigo, 0);
    QCOMPARE(linha("SELECT COUNT(*) FROM RECARQ WHERE CODIGO = 0 AND NOME = 'CONSUMIDOR'", db).value(0).toInt(), 3);
}

void TestPrazo::faturar_envolve_as_duas_gravacoes_numa_transacao_data()
{
    QTest::addColumn<bool>("confirma");
    QTest::newRow("desfeita nao deixa nada") << false;
    QTest::newRow("confirmada grava as duas") << true;
}

// Billing a quote or an order: a cash part and a credit part recorded under one guard
// per database, standing or falling together.
void TestPrazo::faturar_envolve_as_duas_gravacoes_numa_transacao()
{
    QFETCH(bool, confirma);
    Ambiente amb;
    amb.fixaData(hoje);
    {
        // Both guards open transactions before any recording, so GravaVenda and GravaVendaPrazo
        // write inside them. The counts at the end show nothing reaches the database unless both
        // guards commit.
        Transacao principal(Logon->Conecta);
        Transacao cheques(Logon->ComCheque);
        QVERIFY(principal.ativa() && cheques.ativa());
        FechamentoVista f;
        f.valorVenda = f.valores[0] = "30,00";
        f.formas[0] = "01-DINHEIRO";
        f.codigoCliente = "1";
        f.textoCliente = "Consumidor";
        f.vendedor = "2";
        f.caixa = 5;
        f.terminal = 1;
        f.linhas = {{"000010", "ARROZ", 1, 30, 1}};
        // The cash part: one item of 30 paid in cash.
        const ResultadoVenda vista = GravaVenda(Logon->Conecta, f);
        QVERIFY2(vista.gravou, qPrintable(vista.erro));
        const ResultadoPrazo prazo = GravaVendaPrazo(Logon->Conecta, Logon->ComCheque, vendaCheques());
        QVERIFY2(prazo.gravou && prazo.chequesGravados, qPrintable(prazo.erro));
        // Without commit, leaving the block ends both guards with nothing recorded, as the zero
        // counts below require.
        if (confirma) {
            QVERIFY2(principal.commit(), qPrintable(principal.erro()));
            QVERIFY2(cheques.commit(), qPrintable(cheques.erro()));
        }
    }
    QVERIFY(!Transacao::Aberta(Logon->Conecta));
    QVERIFY(!Transacao::Aberta(Logon->ComCheque));
    // Expected with commit: 2 invoices and 4 stock lines (1 cash plus 3 credit). RECARQ holds 3
    // titles, of which the cheque sale gives 2, and there is 1 discount expense and 3 cheques.
    QCOMPARE(conta("FATURA", Logon->Conecta), confirma ? 2 : 0);
    QCOMPARE(conta("ESTFIC", Logon->Conecta), confirma ? 4 : 0);
    QCOMPARE(conta("RECARQ", Logon->Conecta), confirma ? 3 : 0);
    QCOMPARE(conta("DESPKESA", Logon->Conecta), confirma ? 1 : 0);
    QCOMPARE(conta("CHEQUES", Logon->ComCheque), confirma ? 3 : 0);
}

void TestPrazo::cabecalho_do_cupom_a_prazo_apara_os_dados_da_empresa_data()
{
    QTest::addColumn<QString>("modo");
    QTest::addColumn<int>("primeira");
    QTest::addColumn<QStringList>("cabecalho");
    // Centring trims the blanks first. In 40 columns, "MERCADO CENTRAL" has 15 characters and gets
    // (40 - 15) / 2 = 12 leading spaces, rounded down. The trimmed city joins the state with two
    // spaces.
    const auto e = [](int n) { return QString(n, ' '); };
    QTest::newRow("40 colunas") << "1" << 0
                                << QStringList{e(12) + "MERCADO CENTRAL", e(11) + "RUA DAS FLORES 10", e(14) + "CAMPINAS  SP"};
    // In 80 columns the header starts two lines down, and address and city share one line. The
    // 32-character line gets (80 - 32) / 2 = 24 leading spaces.
    QTest::newRow("80 colunas") << "2" << 2
                                << QStringList{e(32) + "MERCADO CENTRAL", e(24) + "RUA DAS FLORES 10   CAMPINAS  SP"};
}

// As on the cash receipt: the company's texts are centred without their blanks.
void TestPrazo::cabecalho_do_cupom_a_prazo_apara_os_dados_da_empresa()
{
    QFETCH(QString, modo);
    QFETCH(int, primeira);
    QFETCH(QStringList, cabecalho);
    CupomPrazo c;
    c.empresa.empresa = "  MERCADO CENTRAL    ";
    c.empresa.endereco = " RUA DAS FLORES 10 ";
    c.empresa.cidade = "CAMPINAS   ";
    c.empresa.estado = "SP";
    c.imprimeItemAItem = "N";
    c.imprimeCliente = "N";
    c.modoImpressao = modo;
    // A fixed time keeps the receipt independent of the clock, although only the header lines are
    // compared.
    c.agora = QDateTime(QDate(2026, 3, 10), QTime(9, 30));
    const QStringList l = LinhasCupomPrazo(c);
    QCOMPARE(l.mid(primeira, cabecalho.size()), cabecalho);
}

void TestPrazo::cheques_levam_o_numero_da_venda_direto_e_pelo_pendente_data()
{
    QTest::addColumn<bool>("pendente");
    QTest::newRow("gravados com a venda") << false;
    QTest::newRow("movidos depois de um commit que falhou") << true;
}

void TestPrazo::cheques_levam_o_numero_da_venda_direto_e_pelo_pendente()
{
    QFETCH(bool, pendente);
    Ambiente amb;
    amb.fixaData(hoje);
    QSqlDatabase ch = Logon->ComCheque;
    // The same commit trigger as above, used to send the cheques through the retry path.
    if (pendente) {
        executa(ch, "CREATE EXCEPTION FALHA_TESTE 'falha de teste'");
        executa(ch, "CREATE TRIGGER FALHA_COMMIT ON TRANSACTION COMMIT AS BEGIN "
                    "IF (EXISTS(SELECT 1 FROM CHEQUES)) THEN EXCEPTION FALHA_TESTE; END");
    }
    const ResultadoPrazo r = GravaVendaPrazo(Logon->Conecta, ch, vendaCheques());
    QVERIFY(r.gravou);
    QVERIFY(r.numeroVenda != 0);
    if (pendente) {
        QVERIFY(!r.chequesGravados);
        executa(ch, "DROP TRIGGER FALHA_COMMIT");
        QCOMPARE(GravaChequesPrazo(Logon->Conecta, ch), QString());
    }
    QCOMPARE(conta("CHEQUES", ch), 3);
    QSqlQuery c(ch);
    // Whether written with the sale or on the later retry, every cheque carries the sale number in
    // NFISCAL.
    QVERIFY(c.exec("SELECT COUNT(*) FROM CHEQUES WHERE NFISCAL = " + QString::number(r.numeroVenda)));
    QVERIFY(c.next());
    QCOMPARE(c.value(0).toInt(), 3);
}

QTEST_MAIN(TestPrazo)
#include "tst_prazo.moc"
