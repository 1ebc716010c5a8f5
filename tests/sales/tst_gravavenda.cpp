/*
 * Calls GravaVenda on the shared connection Logon->Conecta with sales built by venda(), then
 * compares the rows written to RECARQ, FATURA, ESTFIC and DESPKESA, read back as text through
 * linhas. The cases cover the sale number and label, discount, surcharge, change taken from the
 * first payment line, returns, service orders, the client code, counter rollover and failed
 * writes. Each case makes its own Ambiente, and several fix the clock with fixaData so that dates
 * and hours compare as plain text. The last cases run sales inside an outer Transacao to show they
 * commit, undo or fail together with it.
 */
#include "Ambiente.h"
#include "Apoio.h"
#include "core/Transacao.h"
#include "core/Login.h"
#include "platform/Formato.h"
#include "sales/GravaVenda.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

class TestGravaVenda : public QObject {
    Q_OBJECT
private slots:
    void identificadores_da_venda_data();
    void identificadores_da_venda();
    void venda_a_vista_grava_titulo_baixado_fatura_e_fichas();
    void desconto_vira_despesa_e_marca_as_fichas();
    void acrescimo_grava_uma_linha_acrescimo_antes_da_primeira_ficha();
    void acrescimo_vem_depois_das_linhas_da_ordem_de_servico_da_primeira_linha();
    void varias_linhas_de_pagamento_tiram_o_troco_da_primeira();
    void primeira_linha_em_zero_leva_o_troco();
    void sem_pagamentos_a_primeira_linha_paga_tudo();
    void devolucao_entra_no_estoque();
    void falha_na_ultima_gravacao_nao_deixa_nada_e_pode_gravar_de_novo();
    void contador_acima_de_100000_volta_a_zero();
    void ultima_compra_so_muda_quando_e_outra();
    void venda_dentro_de_uma_transacao_desfeita_nao_deixa_nada();
    void venda_dentro_de_uma_transacao_so_aparece_no_commit_de_fora();
    void falha_da_venda_desfaz_a_transacao_de_fora_inteira();
    void codigo_do_cliente_gravado_nas_linhas_data();
    void codigo_do_cliente_gravado_nas_linhas();
};

static const QDate kDia(2026, 3, 10);
// The HORA text expected when the clock is fixed at 9:30:15 on kDia, in two-digit day/month/year
// form.
static const QString kHora = QStringLiteral("10/03/26 09:30:15");

// The rows of a query, one text per row, columns joined by "|"; numbers with three
// decimals, dates ISO, empty values "-".
static QStringList linhas(const QString &sql)
{
    QStringList out;
    QSqlQuery q(Logon->Conecta);
    // A failed query yields the single entry "<erro>" plus a warning, so it fails the comparison
    // instead of matching an empty result.
    if (!q.exec(sql)) {
        qWarning() << q.lastError().text();
        return {QStringLiteral("<erro>")};
    }
    while (q.next()) {
        QStringList c;
        for (int i = 0; i < q.record().count(); ++i) {
            const QVariant v = q.value(i);
            // NULL is tested first, so an empty value prints "-" whatever its column type. Doubles
            // print with three decimals, so 12.5 reads 12.500.
            if (v.isNull())
                c << QStringLiteral("-");
            else if (v.typeId() == QMetaType::Double)
                c << QString::number(v.toDouble(), 'f', 3);
            else if (v.typeId() == QMetaType::QDate)
                c << v.toDate().toString(Qt::ISODate);
            else
                c << v.toString();
        }
        out << c.join(QLatin1Char('|'));
    }
    return out;
}

// Reads the first column of the first row of a COUNT(*) query.
static int conta(const QString &tabela) { return linhas("SELECT COUNT(*) FROM " + tabela).value(0).toInt(); }

// Default sale: two lines, 2 × 12.5 + 1 × 5 = 30 for "30,00", with the whole amount on the first
// payment form and nothing on the second. There is no discount or surcharge; the client is the
// consumer with record 1, seller 2, box 3, terminal 7.
static FechamentoVista venda(const QString &valor)
{
    FechamentoVista f;
    f.valorVenda = valor;
    f.desconto = "0";
    f.acrescimo = "0";
    f.formas[0] = "01-DINHEIRO";
    f.formas[1] = "02-CHEQUE PRE";
    f.formas[2] = "";
    f.formas[3] = "";
    f.valores[0] = valor;
    f.valores[1] = f.valores[2] = f.valores[3] = "0";
    f.codigoCliente = "0";
    f.textoCliente = "Consumidor";
    f.codigoRegistroCliente = 1;
    f.vendedor = "2";
    f.caixa = 3;
    f.terminal = 7;
    f.linhas = {{"000010", "ARROZ", 2, 12.5, 1}, {"000020", "FEIJAO", 1, 5, 2}};
    return f;
}

// Ordered by ID so that rows compare in insertion order.
static const char *kTitulos = "SELECT DUPLICATA, HORA, CODIGO, NOME, EMISSAO, VENCIMENTO, VENDEDOR, VALOR, TERMINAL, CAIXA, "
                              "NFISCAL, BAIXA, TIPO, JUROS, CAIXABAIXA, TERMINALBAIXA FROM RECARQ ORDER BY ID";
static const char *kFichas = "SELECT DATA, VENDEDOR, CLIENTE, CAIXA, TERMINAL, NFISCAL, HISTORICO, CODIGO, ENTRADA, SAIDA, "
                             "VALOR FROM ESTFIC ORDER BY ID";
static const char *kFatura = "SELECT NOTA, DATA, CLIENTE, VALOR, VENDEDOR, TERMINAL, HORA, CAIXA, CODCLIENTE FROM FATURA";

void TestGravaVenda::identificadores_da_venda_data()
{
    QTest::addColumn<int>("caixa");
    QTest::addColumn<qint64>("contador");
    QTest::addColumn<qint64>("numero");
    QTest::addColumn<QString>("rotulo");
    // The numbers read as the box followed by the counter padded to four digits: 3 and 123 give
    // 30123, and 12 and 7 give 120007. A six-digit counter is appended whole, giving 3100001. The
    // label pads the box to two digits and the counter to five.
    QTest::newRow("caixa 3 venda 123") << 3 << qint64(123) << qint64(30123) << "Cx:03 Num:00123";
    QTest::newRow("caixa 12 venda 7") << 12 << qint64(7) << qint64(120007) << "Cx:12 Num:00007";
    QTest::newRow("contador de seis digitos") << 3 << qint64(100001) << qint64(3100001) << "Cx:03 Num:100001";
}

void TestGravaVenda::identificadores_da_venda()
{
    QFETCH(int, caixa); QFETCH(qint64, contador); QFETCH(qint64, numero); QFETCH(QString, rotulo);
    QCOMPARE(NumeroVenda(caixa, contador), numero);
    QCOMPARE(RotuloVenda(caixa, contador), rotulo);
    // The mark for 10 against 100 reads 0,100 with two trailing blanks; a zero discount gives no
    // mark.
    QCOMPARE(MarcaDesconto(10, 100), QString("DSC:0,100  "));
    QCOMPARE(MarcaDesconto(0, 100), QString());
}

void TestGravaVenda::venda_a_vista_grava_titulo_baixado_fatura_e_fichas()
{
    Ambiente amb;
    amb.fixaData(kDia, QTime(9, 30, 15));
    // First sale in a fresh environment: counter 1 and number 30001 for box 3.
    const ResultadoVenda r = GravaVenda(Logon->Conecta, venda("30,00"));
    QVERIFY2(r.gravou, qPrintable(r.erro));
    QCOMPARE(r.contador, qint64(1));
    QCOMPARE(r.numero, qint64(30001));
    QCOMPARE(r.rotulo, QString("Cx:03 Num:00001"));
    // The cash payment becomes one title with the 01 prefix of its form, due and settled the same
    // day, with the sale number in NFISCAL. Each sale line becomes an outgoing ESTFIC row with
    // history Cli:1, and no discount or receipt rows appear.
    QCOMPARE(linhas(kTitulos),
             QStringList{"01.000000001|" + kHora + "|1|Consumidor|2026-03-10|2026-03-10|2|30.000|7|3|30001|2026-03-10|-|-|-|-"});
    QCOMPARE(linhas(kFatura), QStringList{"30001|2026-03-10|Consumidor|30.000|2|7|" + kHora + "|3|-"});
    QCOMPARE(linhas(kFichas), (QStringList{"2026-03-10|2|1|3|7|30001|Cli:1|000010|-|2.000|12.500",
                                           "2026-03-10|2|1|3|7|30001|Cli:1|000020|-|1.000|5.000"}));
    QCOMPARE(conta("DESPKESA"), 0);
    QCOMPARE(conta("RECFIC"), 0);
}

void TestGravaVenda::desconto_vira_despesa_e_marca_as_fichas()
{
    Ambiente amb;
    amb.fixaData(kDia, QTime(9, 30, 15));
    FechamentoVista f = venda("100,00");
    f.linhas = {{"000010", "ARROZ", 4, 25, 1}};
    f.desconto = "10";
    f.formas[0] = "02-CHEQUE PRE";
    // The discount of 10 takes 100 down to 90, paid in full on CHEQUE PRE.
    f.valores[0] = "90,00";
    const ResultadoVenda r = GravaVenda(Logon->Conecta, f);
    QVERIFY2(r.gravou, qPrintable(r.erro));
    // The discount becomes one DESPKESA row whose history ends with the sale label. The CHEQUE PRE
    // title stays open with no BAIXA, and the ledger row's history begins with the discount mark.
    QCOMPARE(linhas("SELECT DATA, CAIXA, TERMINAL, HISTORICO, VALOR FROM DESPKESA"),
             QStringList{"2026-03-10|3|7|Desconto CupomCx:03 Num:00001|10.000"});
    QCOMPARE(linhas("SELECT DUPLICATA, VALOR, BAIXA FROM RECARQ"), QStringList{"02.000000001|90.000|-"});
    QCOMPARE(linhas("SELECT VALOR FROM FATURA"), QStringList{"90.000"});
    QCOMPARE(linhas("SELECT HISTORICO FROM ESTFIC"), QStringList{"DSC:0,100  Cli:1"});
}

void TestGravaVenda::acrescimo_grava_uma_linha_acrescimo_antes_da_primeira_ficha()
{
    Ambiente amb;
    amb.fixaData(kDia);
    FechamentoVista f = venda("35,00");
    f.linhas << LinhaVenda{"000030", "SAL", 1, 5, 3};
    f.acrescimo = "5";
    // 35 of goods plus a surcharge of 5 is paid as 40.
    f.valores[0] = "40";
    const ResultadoVenda r = GravaVenda(Logon->Conecta, f);
    QVERIFY2(r.gravou, qPrintable(r.erro));
    // The surcharge is its own ESTFIC row, with no product code, written before every sale line.
    QCOMPARE(linhas("SELECT HISTORICO, CODIGO, ENTRADA, SAIDA, VALOR FROM ESTFIC ORDER BY ID"),
             (QStringList{"ACRESCIMO|-|-|1.000|5.000", "Cli:1|000010|-|2.000|12.500", "Cli:1|000020|-|1.000|5.000",
                          "Cli:1|000030|-|1.000|5.000"}));
    QCOMPARE(linhas("SELECT VALOR FROM FATURA"), QStringList{"40.000"});
    QCOMPARE(linhas("SELECT VALOR FROM RECARQ"), QStringList{"40.000"});
    QCOMPARE(conta("DESPKESA"), 0);
}

// A first line that bills a service order: its parts and services, then the surcharge,
// then the line's own row.
void TestGravaVenda::acrescimo_vem_depois_das_linhas_da_ordem_de_servico_da_primeira_linha()
{
    Ambiente amb;
    amb.fixaData(kDia);
    // Order 12 holds one part at 13.5 and two services at 25: 13.5 + 2 × 25 = 63.5, the price of
    // the single line that bills it. With the surcharge of 5 the sale is 68.50.
    Executa("INSERT INTO ORDSERVICO (CODIGO, STATUS) VALUES (12, '8')");
    Executa("INSERT INTO ORDARQPROD (CODIGO, CODPROD, QUANT, VALOR) VALUES ('12', '000055', 1, 13.5)");
    Executa("INSERT INTO ORDARQSERV (CODIGO, NOME, QUANT, VALOR) VALUES ('12', 'MAO DE OBRA', 2, 25)");
    FechamentoVista f = venda("68,50");
    f.linhas = {{"\\12", "ORDEM 12", 1, 63.5, 1}};
    f.acrescimo = "5";
    f.valores[0] = "68,50";
    const ResultadoVenda r = GravaVenda(Logon->Conecta, f);
    QVERIFY2(r.gravou, qPrintable(r.erro));
    const QStringList fichas = linhas("SELECT HISTORICO, CODIGO FROM ESTFIC ORDER BY ID");
    QCOMPARE(fichas.size(), 4);
    QCOMPARE(fichas.at(0).section('|', 1), QString("000055"));
    QCOMPARE(fichas.at(1).section('|', 1), QString("SERVICO"));
    QCOMPARE(fichas.at(2), QString("ACRESCIMO|-"));
    // Four ESTFIC rows in order: the part, the services under code SERVICO, the surcharge, then
    // the billing line itself.
    QCOMPARE(fichas.at(3).section('|', 1), QString("\\12"));
}

void TestGravaVenda::varias_linhas_de_pagamento_tiram_o_troco_da_primeira()
{
    Ambiente amb;
    amb.fixaData(kDia);
    FechamentoVista f = venda("100,00");
    f.linhas = {{"000010", "ARROZ", 4, 25, 1}};
    // 50 + 60 pays 110 for a sale of 100; the change of 10 comes off the first line, leaving 40.
    f.valores[0] = "50";
    f.valores[1] = "60";
    const ResultadoVenda r = GravaVenda(Logon->Conecta, f);
    QVERIFY2(r.gravou, qPrintable(r.erro));
    // DINHEIRO settles at once, CHEQUE PRE stays open. Title numbers and row IDs
    // come from the same generator.
    QCOMPARE(linhas("SELECT DUPLICATA, VALOR, BAIXA, NFISCAL FROM RECARQ ORDER BY ID"),
             (QStringList{"01.000000001|40.000|2026-03-10|30001", "02.000000003|60.000|-|30001"}));
}

void TestGravaVenda::primeira_linha_em_zero_leva_o_troco()
{
    Ambiente amb;
    amb.fixaData(kDia);
    FechamentoVista f = venda("95,50");
    f.linhas = {{"000010", "ARROZ", 1, 95.5, 1}};
    // With 0 on the first line and 100 on the second for 95.50, the change of 4.50 still comes off
    // the first line, which goes negative while the titles still add up to the sale.
    f.valores[0] = "0";
    f.valores[1] = "100,00";
    const ResultadoVenda r = GravaVenda(Logon->Conecta, f);
    QVERIFY2(r.gravou, qPrintable(r.erro));
    QCOMPARE(linhas("SELECT DUPLICATA, VALOR FROM RECARQ ORDER BY ID"),
             (QStringList{"01.000000001|-4.500", "02.000000003|100.000"}));
    QCOMPARE(linhas("SELECT SUM(VALOR) FROM RECARQ"), QStringList{"95.500"});
}

void TestGravaVenda::sem_pagamentos_a_primeira_linha_paga_tudo()
{
    Ambiente amb;
    FechamentoVista f = venda("40,00");
    f.linhas = {{"000010", "ARROZ", 1, 40, 1}};
    // An empty first value with nothing on the others makes the first line carry the whole 40.
    f.valores[0] = "";
    const ResultadoVenda r = GravaVenda(Logon->Conecta, f);
    QVERIFY2(r.gravou, qPrintable(r.erro));
    QCOMPARE(linhas("SELECT DUPLICATA, VALOR FROM RECARQ"), QStringList{"01.000000001|40.000"});
}

void TestGravaVenda::devolucao_entra_no_estoque()
{
    Ambiente amb;
    FechamentoVista f = venda("7,50");
    // A DEV# line is a return of 5, so 12.5 − 5 = 7.50 is paid.
    f.linhas = {{"000010", "ARROZ", 1, 12.5, 1}, {"DEV#1234", "OLEO", 1, -5, 2}};
    f.valores[0] = "7,50";
    const ResultadoVenda r = GravaVenda(Logon->Conecta, f);
    QVERIFY2(r.gravou, qPrintable(r.erro));
    // The return's code is stored without DEV# and zero-padded, with an incoming quantity and a
    // negative value.
    QCOMPARE(linhas("SELECT HISTORICO, CODIGO, ENTRADA, SAIDA, VALOR FROM ESTFIC ORDER BY ID"),
             (QStringList{"Cli:1|000010|-|1.000|12.500", "DEV#Cli:1 Devolucao de Mercado|001234|1.000|0.000|-5.000"}));
}

void TestGravaVenda::falha_na_ultima_gravacao_nao_deixa_nada_e_pode_gravar_de_novo()
{
    Ambiente amb;
    QSqlQuery q(Logon->Conecta);
    // A trigger raising an exception for product 000020 makes the sale's last ESTFIC insert fail
    // after its earlier rows were written.
    QVERIFY(q.exec("CREATE EXCEPTION FICHA_RECUSADA 'ficha recusada'"));
    QVERIFY2(q.exec("CREATE TRIGGER ESTFIC_RECUSA FOR ESTFIC BEFORE INSERT AS BEGIN "
                    "IF (NEW.CODIGO = '000020') THEN EXCEPTION FICHA_RECUSADA; END"),
             qPrintable(q.lastError().text()));
    FechamentoVista f = venda("130,00");
    // 10 × 12.5 + 5 = 130; a discount and a surcharge of 10 each leave the total at 130, paid as
    // 100 + 30.
    f.linhas = {{"000010", "ARROZ", 10, 12.5, 1}, {"000020", "FEIJAO", 1, 5, 2}};
    f.desconto = "10";
    f.acrescimo = "10";
    f.valores[0] = "100";
    f.valores[1] = "30";
    const ResultadoVenda r = GravaVenda(Logon->Conecta, f);
    // The failure returns the database message and leaves all four tables empty, so the rows
    // written before it were undone.
    QVERIFY(!r.gravou);
    QVERIFY(r.erro.contains("ficha recusada"));
    for (const char *t : {"DESPKESA", "RECARQ", "FATURA", "ESTFIC"})
        QCOMPARE(conta(t), 0);

    QVERIFY(q.exec("DROP TRIGGER ESTFIC_RECUSA"));
    const ResultadoVenda outra = GravaVenda(Logon->Conecta, f);
    QVERIFY2(outra.gravou, qPrintable(outra.erro));
    // Numbers drawn by the failed attempt are not used again.
    QCOMPARE(outra.contador, qint64(2));
    // The retry writes one discount row, two titles, one FATURA and three ledger rows (the
    // surcharge plus two items). Title numbers 5 and 7 show the gap left by the failed attempt.
    QCOMPARE(conta("DESPKESA"), 1);
    QCOMPARE(linhas("SELECT DUPLICATA, VALOR FROM RECARQ ORDER BY ID"),
             (QStringList{"01.000000005|100.000", "02.000000007|30.000"}));
    QCOMPARE(conta("FATURA"), 1);
    QCOMPARE(conta("ESTFIC"), 3);
}

void TestGravaVenda::contador_acima_de_100000_volta_a_zero()
{
    Ambiente amb;
    QSqlQuery q(Logon->Conecta);
    // The counter generator starts at 100000, so this sale draws 100001, giving 3100001, and the
    // generator then reads 0.
    QVERIFY(q.exec("SET GENERATOR TIPBAIXA TO 100000"));
    const ResultadoVenda r = GravaVenda(Logon->Conecta, venda("30,00"));
    QVERIFY2(r.gravou, qPrintable(r.erro));
    QCOMPARE(r.numero, qint64(3100001));
    QCOMPARE(linhas("SELECT NOTA FROM FATURA"), QStringList{"3100001"});
    QCOMPARE(linhas("SELECT GEN_ID(TIPBAIXA, 0) FROM GeraID"), QStringList{"0"});
}

void TestGravaVenda::ultima_compra_so_muda_quando_e_outra()
{
    Ambiente amb;
    // Returns an empty string on success; repeating the same day succeeds, and a later day
    // replaces the stored date.
    QCOMPARE(AtualizaUltimaCompra(Logon->Conecta, 1, kDia), QString());
    QCOMPARE(linhas("SELECT ULTCOMPRA FROM CLIENTES WHERE CODIGO = 1"), QStringList{"2026-03-10"});
    QCOMPARE(AtualizaUltimaCompra(Logon->Conecta, 1, kDia), QString());
    QCOMPARE(AtualizaUltimaCompra(Logon->Conecta, 1, kDia.addDays(1)), QString());
    QCOMPARE(linhas("SELECT ULTCOMPRA FROM CLIENTES WHERE CODIGO = 1"), QStringList{"2026-03-11"});
}

// Tables a sale writes to, checked for leftover rows after undone work.
static const char *kTabelasDaVenda[] = {"DESPKESA", "RECARQ", "FATURA", "ESTFIC"};

void TestGravaVenda::venda_dentro_de_uma_transacao_desfeita_nao_deixa_nada()
{
    Ambiente amb;
    amb.fixaData(kDia, QTime(9, 30, 15));
    FechamentoVista f = venda("100,00");
    f.desconto = "10";
    f.valores[0] = "90,00";
    {
        // An outer Transacao on the same connection: GravaVenda runs inside it, its rows are
        // visible there, and the transaction is still open after the sale.
        Transacao fora(Logon->Conecta);
        QVERIFY(fora.ativa());
        const ResultadoVenda r = GravaVenda(Logon->Conecta, f);
        QVERIFY2(r.gravou, qPrintable(r.erro));
        QVERIFY(Transacao::Aberta(Logon->Conecta));
        QCOMPARE(conta("ESTFIC"), 2);      // seen inside the transaction
        // Undoing the outer transaction removes the whole sale and leaves no transaction open.
        fora.rollback();
    }
    QVERIFY(!Transacao::Aberta(Logon->Conecta));
    for (const char *t : kTabelasDaVenda)
        QCOMPARE(conta(t), 0);

    // The same sale under its own guard stands as always.
    const ResultadoVenda r = GravaVenda(Logon->Conecta, f);
    QVERIFY2(r.gravou, qPrintable(r.erro));
    // Counter 2 and title 000000003 show that numbers drawn inside the undone transaction are not
    // handed out again.
    QCOMPARE(r.contador, qint64(2));
    QCOMPARE(linhas("SELECT DUPLICATA, VALOR, BAIXA FROM RECARQ"), QStringList{"01.000000003|90.000|2026-03-10"});
    QCOMPARE(conta("DESPKESA"), 1);
    QCOMPARE(conta("FATURA"), 1);
    QCOMPARE(conta("ESTFIC"), 2);
}

void TestGravaVenda::venda_dentro_de_uma_transacao_so_aparece_no_commit_de_fora()
{
    Ambiente amb;
    // A second connection, which sees only committed rows.
    OutroTerminal outro(Logon->Conecta);
    QVERIFY(outro.aberto());
    // Returns -1 when the count query fails, so a failure cannot pass as 0.
    const auto vistas = [&outro](const char *tabela) {
        QSqlQuery q(outro.db());
        return q.exec(QStringLiteral("SELECT COUNT(*) FROM ") + tabela) && q.next() ? q.value(0).toInt() : -1;
    };
    Transacao fora(Logon->Conecta);
    QVERIFY(fora.ativa());
    const ResultadoVenda a = GravaVenda(Logon->Conecta, venda("30,00"));
    const ResultadoVenda b = GravaVenda(Logon->Conecta, venda("30,00"));
    QVERIFY2(a.gravou && b.gravou, qPrintable(a.erro + b.erro));
    // Two sales written inside the open outer transaction are invisible to the other connection
    // until the commit, after which they show as 2 invoices, 2 titles and 4 ledger rows.
    QCOMPARE(vistas("FATURA"), 0);
    QCOMPARE(vistas("ESTFIC"), 0);
    QVERIFY2(fora.commit(), qPrintable(fora.erro()));
    QCOMPARE(vistas("FATURA"), 2);
    QCOMPARE(vistas("RECARQ"), 2);
    QCOMPARE(vistas("ESTFIC"), 4);
}

void TestGravaVenda::falha_da_venda_desfaz_a_transacao_de_fora_inteira()
{
    Ambiente amb;
    QSqlQuery q(Logon->Conecta);
    QVERIFY(q.exec("CREATE EXCEPTION FICHA_RECUSADA 'ficha recusada'"));
    QVERIFY2(q.exec("CREATE TRIGGER ESTFIC_RECUSA FOR ESTFIC BEFORE INSERT AS BEGIN "
                    "IF (NEW.CODIGO = '000099') THEN EXCEPTION FICHA_RECUSADA; END"),
             qPrintable(q.lastError().text()));
    // A sale whose only line the trigger refuses.
    FechamentoVista recusada = venda("30,00");
    recusada.linhas = {{"000099", "RECUSADO", 1, 30, 1}};
    {
        Transacao fora(Logon->Conecta);
        QVERIFY(fora.ativa());
        // A good sale first, then the refused one, inside the same outer transaction.
        QVERIFY(GravaVenda(Logon->Conecta, venda("30,00")).gravou);
        const ResultadoVenda r = GravaVenda(Logon->Conecta, recusada);
        QVERIFY(!r.gravou);
        QVERIFY(r.erro.contains("ficha recusada"));
        // A later step still runs in the transaction, but it can no longer stand.
        QVERIFY(GravaVenda(Logon->Conecta, venda("30,00")).gravou == false);
        // The outer commit fails with an error text, and nothing from any of the three sales
        // remains; the connection saves normally afterwards.
        QVERIFY(!fora.commit());
        QVERIFY(!fora.erro().isEmpty());
    }
    QVERIFY(!Transacao::Aberta(Logon->Conecta));
    for (const char *t : kTabelasDaVenda)
        QCOMPARE(conta(t), 0);
    QVERIFY(GravaVenda(Logon->Conecta, venda("30,00")).gravou);
    QCOMPARE(conta("FATURA"), 1);
}

void TestGravaVenda::codigo_do_cliente_gravado_nas_linhas_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<int>("gravado");
    // "0" maps to record 1, the consumer's codigoRegistroCliente in venda(). Blanks, an empty
    // field or text give 0, and blanks around a number are ignored.
    QTest::newRow("zero e o consumidor") << "0" << 1;
    QTest::newRow("vazio nao e numero") << "" << 0;
    QTest::newRow("brancos nao sao numero") << "   " << 0;
    QTest::newRow("texto nao e numero") << "ABC" << 0;
    QTest::newRow("um cliente") << " 25 " << 25;
}

// "0" is the consumer; a field that holds no number leaves 0 on the title and the ledger rows.
void TestGravaVenda::codigo_do_cliente_gravado_nas_linhas()
{
    QFETCH(QString, campo);
    QFETCH(int, gravado);
    Ambiente amb;
    amb.fixaData(kDia, QTime(9, 30, 15));
    FechamentoVista f = venda("30,00");
    f.codigoCliente = campo;
    const ResultadoVenda r = GravaVenda(Logon->Conecta, f);
    QVERIFY2(r.gravou, qPrintable(r.erro));
    QCOMPARE(r.codigoCliente, gravado);
    // The same code lands on every title and every ledger row of the sale.
    QCOMPARE(linhas("SELECT DISTINCT CODIGO FROM RECARQ"), QStringList{QString::number(gravado)});
    QCOMPARE(linhas("SELECT DISTINCT CLIENTE FROM ESTFIC"), QStringList{QString::number(gravado)});
}

// The .moc include below is needed because TestGravaVenda declares Q_OBJECT inside this .cpp.
QTEST_MAIN(TestGravaVenda)
#include "tst_gravavenda.moc"
