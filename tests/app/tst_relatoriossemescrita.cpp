// The back office's reports only read: each family reads its rows, and the company
// header of its page, without a page written to the database files.
#include "Ambiente.h"
#include "Apoio.h"
#include "core/CabecalhoEmpresa.h"
#include "core/Login.h"
#include "finance/Cobranca.h"
#include "finance/ListagensTitulos.h"
#include "finance/UnitAnivQui.h"
#include "finance/UnitDespQui.h"
#include "finance/UnitListCliQui.h"
#include "finance/UnitProdClienteQui.h"
#include "finance/UnitValeFicQui.h"
#include "finance/UnitcomissaoQui.h"
#include "platform/FonteDados.h"
#include "products/UnitBal.h"
#include "products/UnitInvQui.h"
#include "products/UnitMinQui.h"
#include "products/UnitRapQui.h"
#include "sales/UnitFecMesQui2.h"
#include "sales/UnitListAberQui.h"
#include "sales/UnitListSangQui.h"
#include "sales/UnitProQ.h"
#include "sales/UnitVenDiaQui.h"

#include <QtTest>

// A data-driven Qt test: the data slot lists one row per report family, and the test slot runs
// once per row with a fresh fixture.
class TestRelatoriosSemEscrita : public QObject {
    Q_OBJECT
private slots:
    void relatorio_nao_escreve_pagina_data();
    void relatorio_nao_escreve_pagina();
};

namespace {

// The reference day for every report window, the same day the fixture's sales, titles, expense and
// voucher are dated.
const QDate Dia(2026, 12, 14);

// A small shop: the company, customers, sales of session 3 with their titles and
// ledger rows, a cash withdrawal, an expense, a voucher.
void loja()
{
    // The header family passes only if it reads back this company name.
    Executa("UPDATE EMPRESA SET EMPRESA = 'MERCADO CENTRAL', CIDADE = 'LONDRINA'");
    Executa("INSERT INTO CLIENTES (CODIGO, NOME, NASC) VALUES (2, 'ANA', '1990-12-01')");
    Executa("INSERT INTO CLIENTES (CODIGO, NOME) VALUES (3, 'BRUNO')");
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME, VALOR, CUSTO, MINIMO) VALUES ('000001', 'ARROZ', 18, 12, 50)");
    Executa("INSERT INTO ESTFIC (CODIGO, DATA, HISTORICO, ENTRADA, SAIDA) VALUES ('000001', '2026-12-01', 'NF', 40, 0)");
    // Three sales, notes 1 to 3, each worth 36: two units of product 000001 at 18 each. The title
    // and the ledger row carry that note number.
    for (int nota = 1; nota <= 3; ++nota) {
        const QString n = QString::number(nota);
        Executa("INSERT INTO FATURA (NOTA, DATA, CLIENTE, VALOR, VENDEDOR, CAIXA, TERMINAL) VALUES (" + n
                + ", '2026-12-14', 'ANA', 36, 1, 3, 1)");
        // Duplicate numbers become, for note 2, '01.000002'. They fall due 2026-12-20, inside the
        // collection window from Dia to Dia+10 (2026-12-24).
        Executa("INSERT INTO RECARQ (DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, VALOR, VENDEDOR, TERMINAL, CAIXA, "
                "NFISCAL) VALUES ('01.00000" + n + "', 2, 'ANA', '2026-12-14', '2026-12-20', 36, 1, 1, 3, " + n + ")");
        Executa("INSERT INTO ESTFIC (CODIGO, DATA, HISTORICO, ENTRADA, SAIDA, NFISCAL, VENDEDOR, VALOR, CLIENTE, CAIXA, "
                "TERMINAL) VALUES ('000001', '2026-12-14', 'Cli:2', 0, 2, " + n + ", 1, 18, 2, 3, 1)");
    }
    Executa("INSERT INTO SANGRIA (CAIXA, TERMINAL, DC, HISTORICO, VALOR) VALUES (3, 1, 'D', 'SANGRIA', 20)");
    Executa("INSERT INTO DESPKESA (DATA, HISTORICO, VALOR, CAIXA, TERMINAL) VALUES ('2026-12-14', 'CAFE', 4.5, 3, 1)");
    Executa("INSERT INTO VALES (CODIGO, DATA, HISTORICO, DEBITO, CREDITO) VALUES (1, '2026-12-14', 'VALE', 10, 0)");
    // The opening row goes to the local connection, not the main one, because the openings report
    // reads it from there.
    Executa(Logon->ConLocal, "INSERT INTO CONTDATA (CAIXA, DATA, ABERTURA, NUMERADOR) VALUES (3, '2026-12-14', 100, 0)");
}

// Runs one report family's reads; the rows it found, or -1.
int roda(const QString &familia)
{
    // The main connection and the local one, the same two whose written pages the test counts.
    const QSqlDatabase db = Logon->Conecta, local = Logon->ConLocal;
    FonteLinhas f;
    bool ok = false;
    if (familia == "cabecalho") {
        // Returns 1 or -1 rather than a row count, since a header is a single record.
        return TextosEmpresa::DoBanco(db).empresa == "MERCADO CENTRAL" ? 1 : -1;
    } else if (familia == "listagem de titulos") {
        FiltroListagem filtro;
        // Window 2026-11-14 to 2026-12-14, which covers the sales and the stock entry of
        // 2026-12-01.
        filtro.inicio = Dia.addDays(-30);
        filtro.fim = Dia;
        ok = LeListagem(db, Listagem::RecPeriodo, filtro, f);
    } else if (familia == "cobranca") {
        ok = LeCobranca(db, Dia, Dia.addDays(10), QString(), f);
    } else if (familia == "clientes") {
        ok = LeListaClientes(db, true, f);
    } else if (familia == "aniversariantes") {
        // Month 12 matches ANA's birth date 1990-12-01.
        ok = LeAniversariantes(db, 12, f);
    } else if (familia == "produtos do cliente") {
        // Customer 2 is ANA, the buyer on every ledger row.
        ok = LeProdutosCliente(db, 2, Dia.addDays(-30), Dia, f);
    } else if (familia == "vales") {
        double anterior = 0;
        ok = LeFichaVales(db, 1, Dia.addDays(-30), Dia, f, anterior);
    } else if (familia == "comissao") {
        PedidoComissao p;
        p.primeiro = 1;
        p.ultimo = 9;
        p.vendedor = 1;
        p.percentual = "5";
        ok = LeComissao(db, p, f);
    } else if (familia == "despesas") {
        // The fixture stores its sales, withdrawal, expense and opening under CAIXA 3, which lies
        // between the bounds 1 and 9 used here and below.
        ok = LeDespesas(db, 1, 9, f);
    } else if (familia == "vendas do caixa") {
        ok = LeVendasDoCaixa(db, 3, f);
    } else if (familia == "vendas do periodo") {
        DadosFecMes d;
        ok = LeFaturamentoPeriodo(db, local, Dia.addDays(-30), Dia, d);
        // This family fills DadosFecMes instead of f, so it counts that structure's lines.
        return ok ? int(d.linhas.size()) : -1;
    } else if (familia == "produtos vendidos") {
        ok = LeProdutosVendidos(db, 1, 9, "000000", f);
    } else if (familia == "aberturas e sangrias") {
        FonteLinhas s;
        // Both reads must succeed, but only the openings in f are counted. The withdrawals in s
        // are not.
        ok = LeAberturas(local, 1, 9, f) && LeSangrias(db, local, 1, 9, s);
    } else if (familia == "estoque") {
        FonteLinhas b, m;
        LinhasEstoqueNaData d;
        PedidoEstoqueData p;
        p.data = Dia;
        // The && stops at the first failing read. Only the inventory rows in f reach the returned
        // count.
        ok = LeInventario(db, Dia, 0, true, f) && LeBalancete(db, Dia.addDays(-30), Dia, 0, b)
             && LeEstoqueMinimo(db, 0, true, m) && LeEstoqueNaData(db, p, d);
    }
    // A family name that matches no branch leaves ok false, so a misspelt data row fails the test
    // with -1.
    return ok ? f.quantidade() : -1;
}

}

// Each row is named after the family it passes, so a failure message shows the report's name.
void TestRelatoriosSemEscrita::relatorio_nao_escreve_pagina_data()
{
    QTest::addColumn<QString>("familia");
    for (const char *f : {"cabecalho", "listagem de titulos", "cobranca", "clientes", "aniversariantes",
                          "produtos do cliente", "vales", "comissao", "despesas", "vendas do caixa",
                          "vendas do periodo", "produtos vendidos", "aberturas e sangrias", "estoque"})
        QTest::newRow(f) << QString(f);
}

void TestRelatoriosSemEscrita::relatorio_nao_escreve_pagina()
{
    QFETCH(QString, familia);
    // The fixture is built while amb is alive, and every check below runs before amb goes out of
    // scope.
    Ambiente amb;
    loja();
    // Both counters are taken after loja(), so the fixture's own inserts are excluded from the
    // comparison.
    const qint64 antes = PaginasEscritas(Logon->Conecta), antesLocal = PaginasEscritas(Logon->ConLocal);
    QVERIFY(antes >= 0 && antesLocal >= 0);
    const int linhas = roda(familia);
    // Requiring rows stops a report that read nothing from passing on an empty page delta. The
    // message prints the count, or -1.
    QVERIFY2(linhas > 0, qPrintable(QString::number(linhas)));
    // Both connections are checked, since some families read from the local database too.
    QCOMPARE(PaginasEscritas(Logon->Conecta) - antes, 0);
    QCOMPARE(PaginasEscritas(Logon->ConLocal) - antesLocal, 0);
}

QTEST_MAIN(TestRelatoriosSemEscrita)
#include "tst_relatoriossemescrita.moc"
