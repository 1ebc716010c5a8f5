// A quote billed into the open sale goes with the sale's own recording: deleted in the
// sale's one transaction, never when the sale fails, and taken by one sale only.
#include "Ambiente.h"
#include "Apoio.h"
#include "core/Login.h"
#include "core/OrcamentoFaturado.h"
#include "sales/GravaPrazo.h"
#include "sales/GravaVenda.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

namespace {

// The first column of the first row from Consulta, as an int.
int conta(const QString &sql) { return Consulta(sql).toInt(); }

// Quote 7 with two lines, and another quote 8 with one, which must stay.
void criaOrcamentos()
{
    // Quote 7's lines come to 2 × 12,50 + 5,00 = 30,00, the value the sale records. Quote 8 has
    // the same customer and product 000010, so only the quote number tells them apart.
    Executa("INSERT INTO ORCAPED (ID, CODIGO, CODCLIENTE, VENDEDOR, DATA, DESCONTO) VALUES (7, 0, 1, 2, '2026-03-10', 0)");
    Executa("INSERT INTO ORCAITEM (ID, CODIGO, ORCA, QUANTIDADE, VALOR, NOME) VALUES (1, '000010', 7, 2, 12.5, 'ARROZ')");
    Executa("INSERT INTO ORCAITEM (ID, CODIGO, ORCA, QUANTIDADE, VALOR, NOME) VALUES (2, '000020', 7, 1, 5, 'FEIJAO')");
    Executa("INSERT INTO ORCAPED (ID, CODIGO, CODCLIENTE, VENDEDOR) VALUES (8, 8, 1, 2)");
    Executa("INSERT INTO ORCAITEM (ID, CODIGO, ORCA, QUANTIDADE, VALOR, NOME) VALUES (3, '000010', 8, 1, 12.5, 'ARROZ')");
}

FechamentoVista vendaDoOrcamento()
{
    // The cash sale of quote 7: all 30,00 in DINHEIRO, the other three payment values at zero,
    // customer 1, seller 2, session 3 on terminal 7, and the quote's two lines. orcamento = 7 is
    // the link that makes recording it delete the quote.
    FechamentoVista f;
    f.valorVenda = "30,00";
    f.desconto = "0";
    f.acrescimo = "0";
    f.formas[0] = "01-DINHEIRO";
    f.valores[0] = "30,00";
    f.valores[1] = f.valores[2] = f.valores[3] = "0";
    f.codigoCliente = "1";
    f.textoCliente = "Consumidor";
    f.codigoRegistroCliente = 1;
    f.vendedor = "2";
    f.caixa = 3;
    f.terminal = 7;
    f.orcamento = 7;
    f.linhas = {{"000010", "ARROZ", 2, 12.5, 1}, {"000020", "FEIJAO", 1, 5, 2}};
    return f;
}

VendaPrazo vendaPrazoDoOrcamento()
{
    // The same sale on credit, dated 10/03/2026, of type 04-BOLETO, with a down payment of the
    // whole 30 in cash.
    VendaPrazo v;
    v.data = QDate(2026, 3, 10);
    v.terminal = 7;
    v.caixa = 3;
    v.valorVenda = 30;
    v.subtotal = 30;
    v.entrada = 30;
    v.formaEntrada = "01-DINHEIRO";
    v.tipoVenda = "04-BOLETO";
    v.vendedor = "2";
    v.codigoCliente = "1";
    v.orcamento = 7;
    v.itens = {{"000010", "ARROZ", 2, 12.5, 1}, {"000020", "FEIJAO", 1, 5, 2}};
    return v;
}

bool orcamento7Intacto()
{
    // True only while quote 7's header and both of its lines are present.
    return conta("SELECT COUNT(*) FROM ORCAPED WHERE ID = 7") == 1
           && conta("SELECT COUNT(*) FROM ORCAITEM WHERE ORCA = 7") == 2;
}

} // namespace

class TestOrcamentoFaturado : public QObject {
    Q_OBJECT
private slots:
    void venda_a_vista_apaga_o_orcamento_faturado_e_so_ele();
    void falha_na_ultima_gravacao_deixa_o_orcamento_e_nenhuma_venda();
    void orcamento_ja_vendido_por_outro_terminal_desfaz_a_venda();
    void venda_a_prazo_apaga_o_orcamento_do_mesmo_jeito();
    void venda_a_prazo_de_orcamento_ja_vendido_nao_grava_nada();
    void venda_sem_orcamento_nao_toca_nos_orcamentos();
};

void TestOrcamentoFaturado::venda_a_vista_apaga_o_orcamento_faturado_e_so_ele()
{
    Ambiente amb;
    criaOrcamentos();
    const ResultadoVenda r = GravaVenda(Logon->Conecta, vendaDoOrcamento());
    QVERIFY2(r.gravou, qPrintable(r.erro));
    // One invoice and one stock row per line. Quote 8 is left whole.
    QCOMPARE(conta("SELECT COUNT(*) FROM FATURA"), 1);
    QCOMPARE(conta("SELECT COUNT(*) FROM ESTFIC"), 2);
    QCOMPARE(conta("SELECT COUNT(*) FROM ORCAPED WHERE ID = 7"), 0);
    QCOMPARE(conta("SELECT COUNT(*) FROM ORCAITEM WHERE ORCA = 7"), 0);
    QCOMPARE(conta("SELECT COUNT(*) FROM ORCAPED WHERE ID = 8"), 1);
    QCOMPARE(conta("SELECT COUNT(*) FROM ORCAITEM WHERE ORCA = 8"), 1);
}

void TestOrcamentoFaturado::falha_na_ultima_gravacao_deixa_o_orcamento_e_nenhuma_venda()
{
    Ambiente amb;
    criaOrcamentos();
    // A database exception and a BEFORE DELETE trigger make every delete on ORCAITEM fail, so
    // removing the quote fails. The sale's rows must be undone with it.
    Executa("CREATE EXCEPTION ITEM_PRESO 'item preso'");
    Executa("CREATE TRIGGER ORCAITEM_PRESO FOR ORCAITEM BEFORE DELETE AS BEGIN EXCEPTION ITEM_PRESO; END");
    const ResultadoVenda r = GravaVenda(Logon->Conecta, vendaDoOrcamento());
    QVERIFY(!r.gravou);
    // The quote still exists, so it is not reported lost, and the error carries the exception's
    // text.
    QVERIFY(!r.orcamentoPerdido);
    QVERIFY2(r.erro.contains("item preso"), qPrintable(r.erro));
    for (const char *t : {"FATURA", "ESTFIC", "RECARQ", "DESPKESA"})
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM ") + t), 0);
    QVERIFY(orcamento7Intacto());
}

void TestOrcamentoFaturado::orcamento_ja_vendido_por_outro_terminal_desfaz_a_venda()
{
    Ambiente amb;
    criaOrcamentos();
    // A second connection to the same database takes quote 7 first, with the same sale.
    OutroTerminal outro(Logon->Conecta);
    QVERIFY(outro.aberto());
    const ResultadoVenda primeira = GravaVenda(outro.db(), vendaDoOrcamento());
    QVERIFY2(primeira.gravou, qPrintable(primeira.erro));

    const ResultadoVenda segunda = GravaVenda(Logon->Conecta, vendaDoOrcamento());
    QVERIFY(!segunda.gravou);
    // The second sale finds the quote gone. It reports the quote lost with the exact message,
    // blanks included, and the tables still hold only the first sale's invoice, two stock rows and
    // one receivable.
    QVERIFY(segunda.orcamentoPerdido);
    QCOMPARE(segunda.erro, QStringLiteral("  Pedido não Localizado...   "));
    QCOMPARE(conta("SELECT COUNT(*) FROM FATURA"), 1);
    QCOMPARE(conta("SELECT COUNT(*) FROM ESTFIC"), 2);
    QCOMPARE(conta("SELECT COUNT(*) FROM RECARQ"), 1);

    // Without the link the same sale records plainly.
    FechamentoVista f = vendaDoOrcamento();
    f.orcamento = 0;
    QVERIFY(GravaVenda(Logon->Conecta, f).gravou);
    QCOMPARE(conta("SELECT COUNT(*) FROM FATURA"), 2);
    QCOMPARE(conta("SELECT COUNT(*) FROM ORCAPED WHERE ID = 8"), 1);
}

void TestOrcamentoFaturado::venda_a_prazo_apaga_o_orcamento_do_mesmo_jeito()
{
    Ambiente amb;
    criaOrcamentos();
    // GravaVendaPrazo also takes Logon->ComCheque. The quote goes just as it does with the cash
    // sale, and quote 8's line stays.
    const ResultadoPrazo r = GravaVendaPrazo(Logon->Conecta, Logon->ComCheque, vendaPrazoDoOrcamento());
    QVERIFY2(r.gravou, qPrintable(r.erro));
    QCOMPARE(conta("SELECT COUNT(*) FROM FATURA"), 1);
    QCOMPARE(conta("SELECT COUNT(*) FROM ORCAPED WHERE ID = 7"), 0);
    QCOMPARE(conta("SELECT COUNT(*) FROM ORCAITEM WHERE ORCA = 7"), 0);
    QCOMPARE(conta("SELECT COUNT(*) FROM ORCAITEM WHERE ORCA = 8"), 1);
}

void TestOrcamentoFaturado::venda_a_prazo_de_orcamento_ja_vendido_nao_grava_nada()
{
    Ambiente amb;
    criaOrcamentos();
    // Only the header is deleted and its two lines stay. The missing header alone makes the credit
    // sale report the quote lost.
    Executa("DELETE FROM ORCAPED WHERE ID = 7");
    const ResultadoPrazo r = GravaVendaPrazo(Logon->Conecta, Logon->ComCheque, vendaPrazoDoOrcamento());
    QVERIFY(!r.gravou);
    QVERIFY(r.orcamentoPerdido);
    QCOMPARE(r.erro, QStringLiteral("  Pedido não Localizado...   "));
    for (const char *t : {"FATURA", "ESTFIC", "RECARQ"})
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM ") + t), 0);
    // Its lines were not touched either.
    QCOMPARE(conta("SELECT COUNT(*) FROM ORCAITEM WHERE ORCA = 7"), 2);
}

void TestOrcamentoFaturado::venda_sem_orcamento_nao_toca_nos_orcamentos()
{
    Ambiente amb;
    criaOrcamentos();
    FechamentoVista f = vendaDoOrcamento();
    // orcamento = 0 links no quote.
    f.orcamento = 0;
    QVERIFY(GravaVenda(Logon->Conecta, f).gravou);
    QVERIFY(orcamento7Intacto());
    // Asking to delete quote 0 must report Excluido.
    QCOMPARE(ExcluiOrcamentoFaturado(Logon->Conecta, 0), DesfechoOrcamento::Excluido);
}

QTEST_MAIN(TestOrcamentoFaturado)
#include "tst_orcamentofaturado.moc"
