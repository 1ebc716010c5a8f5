/*
 * Tests the settlement of receivable titles in RECARQ and the texts that go with it, against a
 * test database with the clock held at 20 March 2026, 14:05:09. Most tests insert titles through
 * insereTitulo, read them with LeTitulo or TitulosEmAberto, settle them with BaixaTitulo or
 * BaixaLote, and then check the stored columns through ColunaTitulo. Before each test, init fixes
 * the clock and resets the session, and cleanup releases the clock afterwards, so dates built from
 * hoje match the dates the code under test sees. Other tests cover the interest panel texts, the
 * Juros.INI rate file, the batch input checks and the printed receipt.
 */
#include "Apoio.h"
#include "Ambiente.h"
#include "core/Login.h"
#include "core/Sessao.h"
#include "finance/Baixa.h"
#include "platform/Pastas.h"
#include "platform/Relogio.h"

#include <QSqlQuery>
#include <QtTest>

// QtTest runs each private slot as a test, with init before it and cleanup after it. A slot ending
// in _data supplies the rows for the slot of the same name without that suffix.
class TestBaixa : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void juros_sugeridos_no_painel_data();
    void juros_sugeridos_no_painel();
    void taxa_vem_de_juros_ini_com_padrao();
    void pagamento_total_grava_caixa_e_terminal_da_baixa();
    void pagamento_parcial_deixa_saldo_em_aberto();
    void pagamento_igual_ao_saldo_no_centavo_quita();
    void segunda_conexao_com_a_mesma_leitura_recebe_titulo_ja_baixado();
    void ler_o_titulo_a_baixar_nao_escreve_no_banco();
    void lote_compara_e_divide_em_centavos();
    void lote_grava_juros_so_no_ultimo_titulo();
    void lote_lista_titulos_baixados_por_outro_terminal();
    void confere_lote_mostra_as_tres_mensagens();
    void recibo_de_pagamento_linha_a_linha();
};

// Serves both as the frozen clock date in init and as the base for every expected date, so the two
// must stay equal.
static const QDate hoje(2026, 3, 20);

// The defaults give customer 7, terminal 3 and caixa 5. Several tests check that terminal and
// caixa still hold 3 and 5 after a settlement, because settling writes its own caixa and terminal
// into separate columns.
static int insereTitulo(QSqlDatabase db, const QString &dup, double valor, const QDate &venc, int codigo = 7,
                        int terminal = 3, int caixa = 5)
{
    // The ID comes from the RECARQ generator and is handed back through RETURNING. A failed insert
    // calls qFatal, which stops the whole run and not just the current test.
    QSqlQuery q(db);
    q.prepare("INSERT INTO RECARQ (ID, DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, VALOR, TERMINAL, CAIXA, NFISCAL) "
              "VALUES (GEN_ID(RECARQ,1), ?, ?, 'MARIA DA SILVA', ?, ?, ?, ?, ?, 501) RETURNING ID");
    q.addBindValue(dup);
    q.addBindValue(codigo);
    // Emission is always 30 days before the due date, so a title due hoje-10 is expected to have
    // been issued at hoje-40.
    q.addBindValue(venc.addDays(-30));
    q.addBindValue(venc);
    q.addBindValue(valor);
    q.addBindValue(terminal);
    q.addBindValue(caixa);
    if (!q.exec() || !q.next())
        qFatal("insert failed");
    return q.value(0).toInt();
}

void TestBaixa::init()
{
    // The time set here must match the "14:05:09" that the receipt test expects.
    Relogio::Fixa(hoje, QTime(14, 5, 9));
    ReiniciaSessao();
}

void TestBaixa::cleanup() { Relogio::Libera(); }

void TestBaixa::juros_sugeridos_no_painel_data()
{
    QTest::addColumn<QDate>("vencimento");
    QTest::addColumn<QString>("dias");
    QTest::addColumn<QString>("taxa");
    QTest::addColumn<QString>("juros");
    // Ten days late at 0,33 gives a total rate of 3,30%, and 3,30% of 200 gives 6,60 of interest.
    QTest::newRow("dez dias vencido") << hoje.addDays(-10) << "  10 D/Venc." << "Tx total    3,30%" << "        6,60";
    QTest::newRow("vence hoje") << hoje << "   0 D/Venc." << "Tx total    0,00%" << "        0,00";
    // An invalid due date gives the same zero texts as a title that falls due today.
    QTest::newRow("sem vencimento") << QDate() << "   0 D/Venc." << "Tx total    0,00%" << "        0,00";
}

void TestBaixa::juros_sugeridos_no_painel()
{
    QFETCH(QDate, vencimento);
    QFETCH(QString, dias);
    QFETCH(QString, taxa);
    QFETCH(QString, juros);
    const TextosJuros t = TextosPainelJuros(CalculaJuros(200, vencimento, 0.33, hoje));
    QCOMPARE(t.dias, dias);
    QCOMPARE(t.taxa, taxa);
    QCOMPARE(t.juros, juros);
}

void TestBaixa::taxa_vem_de_juros_ini_com_padrao()
{
    Ambiente amb(false);
    // Before anything is written, the rate reads as 0,33.
    QCOMPARE(LeTaxaJuros(), QString("0,33"));
    // The text is stored exactly as given, with no numeric check, and written with a CRLF line
    // end.
    QVERIFY(GravaTaxaJuros("0,5x"));
    QFile f(amb.raiz() + "/Quintor/Juros.INI");
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("0,5x\r\n"));
    QCOMPARE(LeTaxaJuros(), QString("0,5x"));
}

void TestBaixa::pagamento_total_grava_caixa_e_terminal_da_baixa()
{
    Ambiente amb;
    QSqlDatabase db = amb.logon()->Conecta;
    const int id = insereTitulo(db, "01.000000001", 200, hoje.addDays(-10));
    QVERIFY(FixaValorInicial(db, id));
    Titulo t;
    QVERIFY(LeTitulo(db, "01.000000001", t));
    QCOMPARE(t.valor1, 200.0);
    // The brace fields are date, amount paid, interest, caixa and terminal, in that order, as the
    // column checks below show (12 goes to CAIXABAIXA and 2 to TERMINALBAIXA).
    const ResultadoBaixa r = BaixaTitulo(db, t, {hoje, 200, 6.6, 12, 2});
    QCOMPARE(r.estado, EstadoBaixa::Quitado);
    QCOMPARE(ColunaTitulo(db, id, "BAIXA").toDate(), hoje);
    QCOMPARE(ColunaTitulo(db, id, "VALOR").toDouble(), 200.0);
    QCOMPARE(ColunaTitulo(db, id, "VALOR2").toDouble(), 200.0);
    QCOMPARE(ColunaTitulo(db, id, "VALOR3").toDouble(), 200.0);
    QCOMPARE(ColunaTitulo(db, id, "JUROS").toDouble(), 6.6);
    QCOMPARE(ColunaTitulo(db, id, "CAIXABAIXA").toInt(), 12);
    QCOMPARE(ColunaTitulo(db, id, "TERMINALBAIXA").toInt(), 2);
    QCOMPARE(ColunaTitulo(db, id, "TERMINAL").toInt(), 3);
    QCOMPARE(ColunaTitulo(db, id, "CAIXA").toInt(), 5);
}

void TestBaixa::pagamento_parcial_deixa_saldo_em_aberto()
{
    Ambiente amb;
    QSqlDatabase db = amb.logon()->Conecta;
    const int id = insereTitulo(db, "X1", 100, hoje);
    FixaValorInicial(db, id);
    Titulo t;
    QVERIFY(LeTitulo(db, "X1", t));
    // The title is read again before the second payment so that it starts from the balance the
    // first payment left.
    QCOMPARE(BaixaTitulo(db, t, {hoje, 30, 0, 12, 2}).estado, EstadoBaixa::Parcial);
    QVERIFY(LeTitulo(db, "X1", t));
    QCOMPARE(BaixaTitulo(db, t, {hoje, 20, 1.5, 13, 4}).estado, EstadoBaixa::Parcial);
    QVERIFY(ColunaTitulo(db, id, "BAIXA").isNull());
    // Of 100, payments of 30 and then 20 leave a balance of 50. VALOR2 adds up the payments (50),
    // VALOR3 holds only the last one (20), and JUROS, CAIXABAIXA and TERMINALBAIXA come from the
    // last payment.
    QCOMPARE(ColunaTitulo(db, id, "VALOR").toDouble(), 50.0);
    QCOMPARE(ColunaTitulo(db, id, "VALOR1").toDouble(), 100.0);
    QCOMPARE(ColunaTitulo(db, id, "VALOR2").toDouble(), 50.0);
    QCOMPARE(ColunaTitulo(db, id, "VALOR3").toDouble(), 20.0);
    QCOMPARE(ColunaTitulo(db, id, "JUROS").toDouble(), 1.5);
    QCOMPARE(ColunaTitulo(db, id, "CAIXABAIXA").toInt(), 13);
    QCOMPARE(ColunaTitulo(db, id, "TERMINALBAIXA").toInt(), 4);
    QCOMPARE(ColunaTitulo(db, id, "TERMINAL").toInt(), 3);
}

void TestBaixa::pagamento_igual_ao_saldo_no_centavo_quita()
{
    Ambiente amb;
    QSqlDatabase db = amb.logon()->Conecta;
    // The balance is 33.3333334 and the payment is 33.33. These are equal to the cent, so the
    // title counts as paid off and BAIXA is set.
    const int id = insereTitulo(db, "X2", 100.0 / 3 + 0.0000001, hoje);
    FixaValorInicial(db, id);
    Titulo t;
    QVERIFY(LeTitulo(db, "X2", t));
    QCOMPARE(BaixaTitulo(db, t, {hoje, 33.33, 0, 12, 2}).estado, EstadoBaixa::Quitado);
    QVERIFY(!ColunaTitulo(db, id, "BAIXA").isNull());
}

void TestBaixa::segunda_conexao_com_a_mesma_leitura_recebe_titulo_ja_baixado()
{
    Ambiente amb;
    QSqlDatabase db = amb.logon()->Conecta;
    OutroTerminal terminal(db);
    QVERIFY(terminal.aberto());
    QSqlDatabase outra = terminal.db();
    {
        const int id = insereTitulo(db, "01.000000009", 200, hoje.addDays(-10));
        const int id2 = insereTitulo(db, "01.000000010", 80, hoje);
        Titulo a, b, a2, b2;
        QVERIFY(LeTitulo(db, "01.000000009", a));
        // Both connections read each title before either one settles, so the second connection
        // holds a stale copy.
        QVERIFY(LeTitulo(outra, "01.000000009", b));
        QVERIFY(LeTitulo(db, "01.000000010", a2));
        QVERIFY(LeTitulo(outra, "01.000000010", b2));

        QCOMPARE(BaixaTitulo(db, a, {hoje, 200, 6.6, 12, 1}).estado, EstadoBaixa::Quitado);
        // The stale read is refused as JaBaixado, and the first settlement's caixa 12 and terminal
        // 1 stay in place.
        QCOMPARE(BaixaTitulo(outra, b, {hoje, 200, 6.6, 30, 2}).estado, EstadoBaixa::JaBaixado);
        QCOMPARE(ColunaTitulo(db, id, "VALOR2").toDouble(), 200.0);
        QCOMPARE(ColunaTitulo(db, id, "TERMINALBAIXA").toInt(), 1);
        QCOMPARE(ColunaTitulo(db, id, "CAIXABAIXA").toInt(), 12);

        // A partial payment taken elsewhere since the read is not counted again.
        QCOMPARE(BaixaTitulo(db, a2, {hoje, 30, 0, 12, 1}).estado, EstadoBaixa::Parcial);
        QCOMPARE(BaixaTitulo(outra, b2, {hoje, 30, 0, 30, 2}).estado, EstadoBaixa::JaBaixado);
        QCOMPARE(ColunaTitulo(db, id2, "VALOR2").toDouble(), 30.0);
        // Only the first partial payment counts: VALOR2 is 30 and the balance is 80 - 30 = 50.
        QCOMPARE(ColunaTitulo(db, id2, "VALOR").toDouble(), 50.0);
        QCOMPARE(TituloJaBaixado, QString("|          Titulo ja Baixado             |"));
    }
}

// The settlement looks a title up at each key of its number field: a read that writes a
// page (and syncs the disk on a shop's database) for each look-up would make the cashier wait.
void TestBaixa::ler_o_titulo_a_baixar_nao_escreve_no_banco()
{
    Ambiente amb;
    QSqlDatabase db = amb.logon()->Conecta;
    const int id = insereTitulo(db, "01.000000001", 200, hoje.addDays(-10));
    QVERIFY(FixaValorInicial(db, id));
    Titulo t;
    QVERIFY(LeTitulo(db, "01.000000001", t));   // the statements prepared, the cache warm
    QVERIFY(LeTituloPorId(db, id, t));
    // The count is taken only after the warm-up reads, so preparing statements does not add to it.
    const qint64 antes = PaginasEscritas(db);
    QVERIFY(antes >= 0);
    for (int i = 0; i < 20; ++i) {
        QVERIFY(LeTitulo(db, "01.000000001", t));
        QVERIFY(LeTituloPorId(db, id, t));
    }
    // Twenty rounds of both reads must leave the number of written pages unchanged.
    QCOMPARE(PaginasEscritas(db) - antes, 0);
    // What was read is the whole title.
    QCOMPARE(t.id, id);
    QCOMPARE(t.duplicata, QString("01.000000001"));
    QVERIFY(t.temCodigo);
    QCOMPARE(t.codigo, 7);
    QCOMPARE(t.nome, QString("MARIA DA SILVA"));
    QCOMPARE(t.vencimento, hoje.addDays(-10));
    QCOMPARE(t.emissao, hoje.addDays(-40));
    QVERIFY(!t.baixa.isValid());
    QCOMPARE(t.valor, 200.0);
    QCOMPARE(t.valor1, 200.0);
    QCOMPARE(t.terminal, 3);
    QCOMPARE(t.caixa, 5);
    QCOMPARE(t.nfiscal, 501);
}

void TestBaixa::lote_compara_e_divide_em_centavos()
{
    Ambiente amb;
    QSqlDatabase db = amb.logon()->Conecta;
    const int a = insereTitulo(db, "L1", 0.10, hoje, 9);
    const int b = insereTitulo(db, "L2", 0.20, hoje, 9);
    // Only customer 9's open titles are listed, which here means both inserted titles.
    QList<TituloLote> lista = TitulosEmAberto(db, 9);
    QCOMPARE(lista.size(), 2);
    for (TituloLote &t : lista)
        t.marcado = true;
    // The total is kept in whole cents: 0,10 + 0,20 gives exactly 30, with none of the rounding
    // error that adding doubles can bring.
    QCOMPARE(TotalMarcado(lista), qint64(30));
    // An empty list means ConfereLote found nothing to report.
    QVERIFY(ConfereLote("20/03/26", "0,30", TotalMarcado(lista)).isEmpty());
    // The arguments after the date are the amount paid (0,30), caixa 12 and terminal 2.
    const ResultadoLote r = BaixaLote(db, lista, hoje, 0.30, 12, 2);
    QVERIFY(r.erro.isEmpty());
    QCOMPARE(r.baixados.size(), 2);
    QCOMPARE(r.jurosCentavos, qint64(0));
    for (int id : {a, b}) {
        QCOMPARE(ColunaTitulo(db, id, "BAIXA").toDate(), hoje);
        QCOMPARE(ColunaTitulo(db, id, "JUROS").toDouble(), 0.0);
        QCOMPARE(ColunaTitulo(db, id, "TERMINALBAIXA").toInt(), 2);
        QCOMPARE(ColunaTitulo(db, id, "TERMINAL").toInt(), 3);
        QCOMPARE(ColunaTitulo(db, id, "CAIXABAIXA").toInt(), 12);
    }
    QCOMPARE(ColunaTitulo(db, a, "VALOR1").toDouble(), 0.10);
    QCOMPARE(ColunaTitulo(db, b, "VALOR3").toDouble(), 0.20);
}

void TestBaixa::lote_grava_juros_so_no_ultimo_titulo()
{
    Ambiente amb;
    QSqlDatabase db = amb.logon()->Conecta;
    const int a = insereTitulo(db, "L1", 50, hoje, 9);
    const int b = insereTitulo(db, "L2", 30, hoje, 9);
    QSqlQuery q(db);
    // This interest on the first title must be overwritten to 0 by the batch.
    QVERIFY(q.exec(QString("UPDATE RECARQ SET JUROS = 4 WHERE ID = %1").arg(a)));   // left from a sale title
    QList<TituloLote> lista = TitulosEmAberto(db, 9);
    for (TituloLote &t : lista)
        t.marcado = true;
    // The batch pays 90 against titles totalling 80, so 10,00 (1000 cents) becomes interest and is
    // written only on the last title. The first title keeps VALOR 50, and its VALOR2 stays null.
    const ResultadoLote r = BaixaLote(db, lista, hoje, 90, 12, 2);
    QCOMPARE(r.jurosCentavos, qint64(1000));
    QCOMPARE(ColunaTitulo(db, a, "JUROS").toDouble(), 0.0);
    QCOMPARE(ColunaTitulo(db, b, "JUROS").toDouble(), 10.0);
    QCOMPARE(ColunaTitulo(db, a, "VALOR").toDouble(), 50.0);
    QVERIFY(ColunaTitulo(db, a, "VALOR2").isNull());
}

void TestBaixa::lote_lista_titulos_baixados_por_outro_terminal()
{
    Ambiente amb;
    QSqlDatabase db = amb.logon()->Conecta;
    insereTitulo(db, "L1", 50, hoje, 9);
    const int b = insereTitulo(db, "L2", 30, hoje, 9);
    QList<TituloLote> lista = TitulosEmAberto(db, 9);
    for (TituloLote &t : lista)
        t.marcado = true;
    QSqlQuery q(db);
    // The second title is settled by terminal 5 after the list was read, the same way another
    // terminal would do it.
    QVERIFY(q.exec(QString("UPDATE RECARQ SET BAIXA = CURRENT_DATE, TERMINALBAIXA = 5 WHERE ID = %1").arg(b)));
    const ResultadoLote r = BaixaLote(db, lista, hoje, 85, 12, 2);
    QCOMPARE(r.baixados.size(), 1);
    QCOMPARE(r.baixados.first().duplicata, QString("L1"));
    QCOMPARE(r.ignorados.size(), 1);
    QCOMPARE(ColunaTitulo(db, b, "TERMINALBAIXA").toInt(), 5);
    // The ignored list shows the title header line, then each skipped duplicata with its value.
    QCOMPARE(TextoIgnorados(r.ignorados), QString("|          Titulo ja Baixado             |\nL2  30,00"));
}

void TestBaixa::confere_lote_mostra_as_tres_mensagens()
{
    // An empty date mask and a value that is not a number each produce their own message, in this
    // order.
    QCOMPARE(ConfereLote("  /  /  ", "x", 100),
             QStringList({" Faltando data da baixa...  ", " Faltando informar valor..  "}));
    // A value of 0,99 falls short of the 100-cent total.
    QCOMPARE(ConfereLote("20/03/26", "0,99", 100),
             QStringList({" Valor informado inferior aos valores dos titulos..  "}));
    // A zero value against a zero total passes.
    QVERIFY(ConfereLote("20/03/26", "0", 0).isEmpty());
}

void TestBaixa::recibo_de_pagamento_linha_a_linha()
{
    // The receipt trims the surrounding spaces and cuts the company name to 36 characters, which
    // is why it ends in "LT". The address loses its trailing space as well.
    Sessao.NomeEmpresa = " CASA DAS FERRAGENS DO BAIRRO NOVO LTDA ";
    Sessao.EnderecoEmpresa = "RUA DAS FLORES, 10 ";
    Sessao.CidadeEmpresa = "CAMPINAS";
    Sessao.EstadoEmpresa = "SP";
    Sessao.CnpjEmpresa = "12.345.678/0001-90";
    Sessao.NumTerminal = 2;
    // An interest of -5 is printed as a DESCONTO of 5,00 and brings the total down to 195,00.
    DadosRecibo d{"MARIA DA SILVA", "01.000000001", "18/02/26", "10/03/26", "20/03/26", 200, -5, 12, EmpresaDaSessao()};
    const QStringList l = ReciboPagamento(d);
    const QStringList esperado = {
        "RECIBO DE PAGAMENTO", "CASA DAS FERRAGENS DO BAIRRO NOVO LT", "RUA DAS FLORES, 10", "CAMPINAS  -  SP",
        "CNPJ 12.345.678/0001-90", "", "Cliente:MARIA DA SILVA", "20/03/26-14:05:09 CX:12 Term:2",
        "=================================", "TITULO....: 01.000000001", "EMISSAO...: 18/02/26",
        "VENCIMENTO: 10/03/26", "PAGAMENTO.: 20/03/26", "VALOR.....: 200,00", "DESCONTO..: 5,00",
        "TOTAL.....: 195,00", "=================================", "", "", "DATA/LOCAL ---------------------------",
        "", "", "ASS CAIXA ------------------------", ""};
    QCOMPARE(l, esperado);
    d.juros = 0;
    QCOMPARE(ReciboPagamento(d).at(14), QString("JUROS.....: 0,00"));
}

QTEST_MAIN(TestBaixa)
#include "tst_baixa.moc"
