// A small shop, every stock report prepared headless and read back as text.
#include "Ambiente.h"
#include "Apoio.h"
#include "SpoolerTeste.h"
#include "core/Login.h"
#include "core/Sessao.h"
#include "platform/Formato.h"
#include "products/RelatoriosEstoque.h"
#include "products/SaldoEstoque.h"
#include "products/UnitApuQui.h"
#include "products/UnitBal.h"
#include "products/UnitBalCenQui.h"
#include "products/UnitBalFor.h"
#include "products/UnitDatValidQ.h"
#include "products/UnitEntQui.h"
#include "products/UnitFicQui.h"
#include "products/UnitImpRap.h"
#include "products/UnitInvQui.h"
#include "products/UnitLGeral.h"
#include "products/UnitMenGera.h"
#include "products/UnitMenIBal.h"
#include "products/UnitMinQui.h"
#include "products/UnitRapQui.h"
#include "products/UnitRelSaiABC.h"
#include "products/UnitSaiQui.h"
#include "products/UnitSaiQuiABC.h"
#include "products/UnitVenQui.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <atomic>
#include <thread>

// Each private slot is one QtTest case; a slot ending in _data fills the table of rows for the
// slot of the same name, and QtTest runs that slot once per row.
class TestRelatoriosEstoque : public QObject {
    Q_OBJECT
private slots:
    void cada_relatorio_imprime_os_numeros_da_loja_data();
    void cada_relatorio_imprime_os_numeros_da_loja();
    void um_relatorio_de_cada_papel_sai_igual_em_pdf();
    void acerto_iguala_o_razao_ao_estoque_geral_em_01_01_2001();
    void memoria_guarda_o_mes_do_ultimo_dia_e_substitui_o_mes_inteiro();
    void mais_vendidos_ficam_nos_50_maiores();
    void mais_vendidos_em_40_colunas_vao_para_a_porta_com_o_pulso();
    void memoria_e_estoque_em_dois_terminais_dao_os_numeros_de_cada_um_sozinho();
    void barra_de_progresso_nao_divide_por_zero();
    void validade_lista_o_que_vence_no_periodo_com_o_estoque_de_todas_as_datas();
    void estoque_na_data_poe_os_grupos_em_ordem_de_texto_e_o_123_no_fim_do_seu();
    void estoque_na_data_responde_cada_coluna_da_linha_data();
    void estoque_na_data_responde_cada_coluna_da_linha();
    void saidas_acham_o_codigo_so_como_digitado_data();
    void saidas_acham_o_codigo_so_como_digitado();
    void estoque_na_data_acha_o_produto_de_cada_codigo_data();
    void estoque_na_data_acha_o_produto_de_cada_codigo();
};

namespace {

// A null QVariant typed as Double; bound by executa it writes SQL NULL, so a ledger side or a
// product minimum can be left empty instead of 0, as in the minimum-stock row where a product
// without minimum stays off the list.
const QVariant Nulo = QVariant(QMetaType(QMetaType::Double));

// Binds the values positionally in list order. A failed prepare or exec fails the current test
// with the driver error and the SQL, but QVERIFY2 returns only from this helper, so the calling
// test body goes on.
void executa(const QString &sql, const QVariantList &valores = {})
{
    QSqlQuery q(Logon->Conecta);
    QVERIFY2(q.prepare(sql), qPrintable(q.lastError().text() + " " + sql));
    for (const QVariant &v : valores)
        q.addBindValue(v);
    QVERIFY2(q.exec(), qPrintable(q.lastError().text() + " " + sql));
}

// VALOR1 and VALOR2 are derived as 90% and 80% of valor, e.g. ACUCAR at 6 gives 5,40 and 4,80 in
// the price-list row; REFERENCIA is "R" plus the code and the unit is always 'UN'.
void produto(const QString &codigo, const QString &nome, int classe, double custo, double valor, int fornecedor = 1,
             const QVariant &minimo = Nulo, double medio = 0)
{
    executa("INSERT INTO PRODUTOS (CODIGO, NOME, CLASSE, CUSTO, VALOR, VALOR1, VALOR2, FORNECEDOR, MINIMO, MEDIO, "
            "UNIDADE, REFERENCIA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'UN', ?)",
            {codigo, nome, classe, custo, valor, valor * 0.9, valor * 0.8, fornecedor, minimo, medio, "R" + codigo});
}

// One ESTFIC ledger row; pass Nulo for the side that did not move. nota goes to NFISCAL, valor is
// the unit value, and caixa and terminal are what the sessions report selects on.
void ficha(const QString &codigo, const QDate &dia, const QVariant &entrada, const QVariant &saida, int nota = 0,
           double valor = 0, const QString &historico = QString(), int caixa = 0, int terminal = 0)
{
    executa("INSERT INTO ESTFIC (CODIGO, DATA, HISTORICO, ENTRADA, SAIDA, NFISCAL, VALOR, CAIXA, TERMINAL) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {codigo, dia, historico, entrada, saida, nota, valor, caixa, terminal});
}

// Day first, then month; the year defaults to 2024, the year of every period in loja().
QDate d(int dia, int mes, int ano = 2024) { return QDate(ano, mes, dia); }

// Groups 1, 2, 3 and 10; March 2024 is the period of the balances, April of the sales.
void loja()
{
    // CHAVE carries the two price-list titles that the sale-table row expects as "TABELA VAREJO"
    // and "TABELA ATACA".
    executa("UPDATE EMPRESA SET EMPRESA = 'LOJA MODELO', ENDERECO = 'RUA A 10', CIDADE = 'CAMPINAS', ESTADO = 'SP', "
            "CNPJ = '11.222.333/0001-44', CHAVE = 'TABELA VAREJOTABELA ATACA'");
    executa("INSERT INTO TIPOS (CODIGO, NOME) VALUES (1, 'GRAOS')");
    executa("INSERT INTO TIPOS (CODIGO, NOME) VALUES (2, 'BEBIDAS')");
    executa("INSERT INTO TIPOS (CODIGO, NOME) VALUES (3, 'DOCES')");
    // Group 10 exists so that ordering the groups as text puts it between 1 and 2.
    executa("INSERT INTO TIPOS (CODIGO, NOME) VALUES (10, 'LIMPEZA')");
    executa("INSERT INTO FORNECEDOR (CODIGO, NOME) VALUES (1, 'DISTRIBUIDORA UM')");
    executa("INSERT INTO FORNECEDOR (CODIGO, NOME) VALUES (2, 'DISTRIBUIDORA DOIS')");
    // Chosen cases: FEIJAO has cost 0 for the margin column, CAFE is the only product of supplier
    // 2, ACUCAR has average cost 3 against cost 4, MILHO is 000123 while its ledger uses "123",
    // and DETERGENTE and SABAO have minimum 5.
    produto("000001", "ARROZ", 1, 10, 15);
    produto("000002", "FEIJAO", 1, 0, 5);
    produto("000003", "CAFE", 2, 2, 4, 2);
    produto("000004", "ACUCAR", 1, 4, 6, 1, Nulo, 3);
    produto("000005", "SAL", 1, 1, 2);
    produto("000006", "OLEO", 10, 7, 9);
    produto("000123", "MILHO", 1, 1, 2);
    produto("000007", "DETERGENTE", 10, 2, 3, 1, 5.0);
    produto("000008", "SABAO", 10, 2, 3, 1, 5.0);
    produto("000010", "MACARRAO", 1, 3, 5);
    produto("000011", "BISCOITO", 3, 6, 10);
    produto("000012", "PAO", 3, 1.5, 2);
    produto("000013", "MANTEIGA", 3, 4, 6);
    produto("000014", "PIPOCA", 3, 1, 1.5);
    produto("000015", "REFRIGERANTE", 2, 3, 5);
    produto("000016", "SUCO", 2, 2, 4);
    // Kit 7 is two PAO at 1,50 plus one MANTEIGA at 4,00, so its cost is 7,00; sold at 9 in April
    // it yields the apuracao row 7,00 9,00 2,00.
    executa("INSERT INTO KITPROD (CODIGO, CODPROD, QUANT) VALUES ('7', '000012', 2)");
    executa("INSERT INTO KITPROD (CODIGO, CODPROD, QUANT) VALUES ('7', '000013', 1)");

    // CAFE in March: 10 before, +4, -6, so the balance reads 10, 4, 6, 8 and at cost 2 the total
    // is 16,00.
    ficha("000003", d(15, 2), 10.0, Nulo);                 // opening 10
    ficha("000003", d(1, 3), 4.0, Nulo);
    ficha("000003", d(31, 3), Nulo, 6.0);
    // ACUCAR never moves in March; the supplier balance still lists its 5 at average 3,00, giving
    // 15,00.
    ficha("000004", d(10, 1), 5.0, Nulo);                  // opening 5, no movement
    // Together with the next row SAL reaches -6 at 31/03, the figure the stock-at-date and
    // inventory rows expect.
    ficha("000005", d(10, 2), Nulo, 3.0);                  // opening -3
    ficha("000005", d(5, 3), Nulo, 3.0);                   // cancels it
    ficha("000006", d(1, 1), 1.0, Nulo);
    // Its 7 units are expected under 000123 MILHO in the stock at a date, but the inventory row
    // expects MILHO absent.
    ficha("123", d(1, 1), 7.0, Nulo);                      // a short numeric ledger code
    ficha("000007", d(1, 1), 5.0, Nulo);
    ficha("000008", d(1, 1), 4.0, Nulo);
    // The March balance expects ARROZ with 2,000 before the period and one exit of 1 with note
    // 900, leaving 1 at cost 10; the 1999 row does not enter that figure, while the expiry report
    // counts it.
    ficha("000001", d(29, 2), 2.0, Nulo);                  // the day before the period
    ficha("000001", d(1, 3), Nulo, 1.0, 900, 15);
    // 2.46 units at cost 3: the entries report prints 2,5 and totals 7,50 (3 x 2,5), while the
    // inventory prints 2,5 but values it 7,38 (3 x 2.46).
    ficha("000010", d(10, 3), 2.46, Nulo, 512, 0, "NF:512");
    ficha("000002", d(12, 3), 1.0, Nulo, 77, 0, "NF:77");
    ficha("000001", d(1, 1, 1999), 100.0, Nulo);           // before every stock figure

    // April sales: BISCOITO 3 at 10 is 30,00 against 18,00 of cost, a result of 12,00; the ACERTO
    // row without a note is expected nowhere in the report.
    ficha("000011", d(2, 4), Nulo, 3.0, 1001, 10);
    ficha("000011", d(2, 4), Nulo, 1.0, 0, 10, "ACERTO");  // no document: no result
    ficha("/7", d(3, 4), Nulo, 1.0, 0, 9, "KIT CAFE DA MANHA");
    ficha("XYZ", d(3, 4), Nulo, 1.0, 1002, 5, "SERVICO AVULSO");
    // PIPOCA exits 2 + 1 + 4 = 7 at 1,50, so the best-sellers row shows 7,0 and 10,50; the return
    // row on 06/04 is an entry and does not lower that.
    ficha("000014", d(4, 4), Nulo, 2.0, 1003, 1.5);
    ficha("000014", d(5, 4), Nulo, 1.0, 1004, 1.5);
    ficha("000014", d(6, 4), Nulo, 4.0, 1005, 1.5);
    ficha("000014", d(6, 4), 1.0, Nulo, 1006, 1.5, "DEV#");  // a return does not lower the quantity

    // Sessions 5 and 6 in May: session 5 sells 2 + 3 = 5 REFRIGERANTE over terminals 1 and 2,
    // 15,00 at cost 3, while the 9 of session 6 stays out of a report for sessions 5 to 5.
    ficha("000015", d(2, 5), Nulo, 2.0, 5001, 5, "", 5, 1);  // session 5 of two terminals
    ficha("000015", d(2, 5), Nulo, 3.0, 5002, 5, "", 5, 2);
    ficha("000015", d(3, 5), Nulo, 9.0, 6001, 5, "", 6, 1);
    ficha("000016", d(2, 5), 1.0, Nulo, 5003, 4, "DEV#", 5, 2);
}

// Drops blank lines and collapses every run of whitespace into one space, so expected lines are
// written with single spaces whatever the column padding.
QStringList linhas(const QString &texto)
{
    QStringList r;
    for (const QString &l : texto.split('\n'))
        if (!l.trimmed().isEmpty())
            r << l.simplified();
    return r;
}

// The moment must be fixed before Prepara, so that the printed header time is always "01/06/24
// 10:00:00", as the memory report expects.
QStringList linhas(Relatorio &rel)
{
    rel.momento = QDateTime(QDate(2024, 6, 1), QTime(10, 0));
    return linhas(rel.Prepara().texto());
}

// The report named with its parameters, as text.
QStringList imprime(const QString &nome, const QStringList &p)
{
    const QSqlDatabase db = Logon->Conecta;
    FonteLinhas l;
    const auto data = [&](int i) { return LeData(p.value(i)); };
    const auto numero = [&](int i) { return LeInteiroOu(p.value(i), 0); };
    // Any second parameter other than "nome" passes false for the name ordering.
    if (nome == "lista geral") {
        if (!LeListaGeral(db, numero(0), p.value(1) == "nome", l))
            qFatal("general list");
        TFormLGeral r(l);
        return linhas(r.QuickRep1);
    }
    if (nome == "tabela de venda") {
        // The third parameter "sim" is given both to the read and to the form, so the grouping
        // choice has to agree between them.
        if (!LeTabelaVenda(db, numero(0), p.value(1) == "nome", p.value(2) == "sim", l))
            qFatal("price list");
        TFormVenQui r(l, TitulosTabelas(db), p.value(2) == "sim");
        return linhas(r.QuickRep1);
    }
    if (nome == "validade") {
        if (!LeValidades(db, data(0), data(1), l))
            qFatal("expiry");
        TFormDatValidQ r(l);
        return linhas(r.QuickRep1);
    }
    if (nome == "balancete") {
        if (!LeBalancete(db, data(0), data(1), numero(2), l))
            qFatal("balance");
        TFormBal r(l);
        return linhas(r.QuickRep1);
    }
    if (nome == "fornecedor") {
        if (!LeBalancoFornecedor(db, data(0), data(1), numero(2), l))
            qFatal("supplier balance");
        TFormBalFor r(l);
        return linhas(r.QuickRep1);
    }
    if (nome == "estoque") {
        PedidoEstoqueData pe;
        pe.data = data(0);
        pe.grupo = numero(1);
        pe.venda = p.value(2) == "venda";
        // Only "negativo" and "positivo" narrow the listing; any other text, empty included, lists
        // all.
        pe.filtro = p.value(3) == "negativo"   ? PedidoEstoqueData::Negativo
                    : p.value(3) == "positivo" ? PedidoEstoqueData::Positivo
                                               : PedidoEstoqueData::Todos;
        LinhasEstoqueNaData rela;
        if (!LeEstoqueNaData(db, pe, rela))
            qFatal("stock at a date");
        TFormRapQui r(rela, p.value(0), pe.venda, NomesGrupos(db));
        return linhas(r.QuickRep1);
    }
    if (nome == "minimo") {
        if (!LeEstoqueMinimo(db, numero(0), p.value(1) == "inferior", l))
            qFatal("minimum stock");
        TFormMinQui r(l, NomesGrupos(db));
        return linhas(r.QuickRep1);
    }
    if (nome == "inventario") {
        if (!LeInventario(db, data(0), numero(1), p.value(2) == "codigo", l))
            qFatal("inventory");
        TFormInvQui r(l, p.value(0), NomesGrupos(db));
        return linhas(r.QuickRep1);
    }
    if (nome == "ficha") {
        if (!LeFichaMovimento(db, p.value(0), data(1), data(2), l))
            qFatal("movement card");
        // The product heading is fixed to CAFE whatever code is asked; the closing stock comes
        // from EstoqueAtualRazao up to the fourth parameter, not from the period's rows.
        TFormFicQui r(l, "PRODUTO  : CAFE", EstoqueAtualRazao(db, p.value(0), data(3)));
        return linhas(r.QuickRep1);
    }
    if (nome == "entradas") {
        if (!LeEntradas(db, data(0), data(1), numero(2), l))
            qFatal("entries");
        TFormEntQui r(l, p.value(0) + " a " + p.value(1));
        return linhas(r.QuickRep1);
    }
    if (nome == "saidas") {
        if (!LeSaidas(db, data(0), data(1), numero(2), p.value(3), l))
            qFatal("exits");
        TFormSaiQui r(l, p.value(0) + " a " + p.value(1));
        return linhas(r.QuickRep1);
    }
    if (nome == "apuracao") {
        if (!LeApuracao(db, data(0), data(1), l))
            qFatal("sales result");
        TFormApuQui r(l, "Periodo de " + p.value(0) + " a " + p.value(1));
        return linhas(r.QuickRep1);
    }
    if (nome == "caixas") {
        if (!LeSaidasPorCaixa(db, numero(0), numero(1), numero(2), l))
            qFatal("sessions");
        // The fourth parameter is only the heading text printed by the form.
        TFormBalCenQui r(l, p.value(3));
        return linhas(r.QuickRep1);
    }
    if (nome == "mais vendidos") {
        if (!LeMaisVendidos(db, data(0), data(1), true, l))
            qFatal("best sellers");
        TFormSaiQuiABC r(l, p.value(0) + " a " + p.value(1));
        return linhas(r.QuickRep1);
    }
    // qFatal does not return; the empty list only satisfies the return type.
    qFatal("unknown report %s", qPrintable(nome));
    return {};
}

}

// A presentes entry must equal a whole simplified line; an ausentes entry must not occur inside
// any line.
void TestRelatoriosEstoque::cada_relatorio_imprime_os_numeros_da_loja_data()
{
    QTest::addColumn<QString>("relatorio");
    QTest::addColumn<QStringList>("parametros");
    QTest::addColumn<QStringList>("presentes");
    QTest::addColumn<QStringList>("ausentes");

    // Margin (15 - 10) / 10 prints 50,0%; with cost 0 FEIJAO's margin column shows 0,00 instead of
    // a percentage.
    QTest::newRow("lista geral: margem de 50,0% e custo 0 com dois decimais")
        << "lista geral" << QStringList{"0", "codigo"}
        << QStringList{"Controle de Estoque - Listagem Geral dos Produtos", "EMPRESA LOJA MODELO",
                       "CODIGO PRODUTO Unid FORNECEDOR Custo Venda Margem", "CENTRO DE CUSTO : 1",
                       "000001 ARROZ UN 1 10,00 15,00 50,0%", "000002 FEIJAO UN 1 0,00 5,00 0,00"}
        << QStringList{};
    QTest::newRow("lista geral de um grupo sem produtos: so os cabecalhos")
        << "lista geral" << QStringList{"9", "nome"} << QStringList{"CODIGO PRODUTO Unid FORNECEDOR Custo Venda Margem"}
        << QStringList{"CENTRO DE CUSTO", "ARROZ"};
    QTest::newRow("tabela de venda sem divisao: titulos da chave, sem grupos")
        << "tabela de venda" << QStringList{"0", "nome", "nao"}
        << QStringList{"CODIGO PRODUTO Und REFERENCIA TABELA VAREJO TABELA ATACA", "000004 ACUCAR UN R000004 6,00 5,40 4,80"}
        << QStringList{"CENTRO DE CUSTO"};
    // CAFE 10 + 4 - 6 = 8 at 2,00 is 16,00, and group 2 holds only CAFE, so its footer repeats 4,
    // 6 and 16,00.
    QTest::newRow("balancete: anterior 10, entradas 4, saidas 6 dao 8,000; rodape do grupo")
        << "balancete" << QStringList{"01/03/24", "31/03/24", "0"}
        << QStringList{"Controle de Estoque - Balanço", "CODIGO PRODUTO FORNECEDOR ANTERIOR ENTRADAS SAIDAS ATUAL CUSTO TOTAL",
                       "000003 CAFE 2 10,000 4,000 6,000 8,000 2,00 16,00", "CENTRO DE CUSTO : 2", "TOTAL 4,000 6,000 16,00",
                       "000001 ARROZ 1 2,000 0,000 1,000 1,000 10,00 10,00"}
        << QStringList{"ACUCAR", "SAL", "MILHO"};
    // Starting at 01/01/01 every CAFE row falls inside the period: entries 10 + 4 = 14, nothing
    // before, closing 8.
    QTest::newRow("balancete de 01/01/01: nada antes")
        << "balancete" << QStringList{"01/01/01", "31/03/24", "2"}
        << QStringList{"000003 CAFE 2 0,000 14,000 6,000 8,000 2,00 16,00"} << QStringList{"ARROZ"};
    QTest::newRow("balanco por fornecedor: estoque sem movimento aparece, medio antes do custo")
        << "fornecedor" << QStringList{"01/03/24", "31/03/24", "0"}
        << QStringList{"FORNECEDOR 00001 - DISTRIBUIDORA UM", "000004 R000004 0001 ACUCAR / 0,0 0,0 5,0 3,00 15,00",
                       "FORNECEDOR 00002 - DISTRIBUIDORA DOIS", "000003 R000003 0002 CAFE / 4,0 6,0 8,0 2,00 16,00"}
        << QStringList{"SAL"};
    QTest::newRow("estoque na data: 123 sob 000123, grupo 10 antes do 2")
        << "estoque" << QStringList{"31/03/24", "0", "custo", "todos"}
        << QStringList{"Controle de Estoque - Estoque", "CODIGO PRODUTO ESTOQUE CUSTO TOTAL",
                       "000123 MILHO 7,000 1,00 7,00", "GRUPO/FAMILIA: 10 LIMPEZA", "000006 OLEO 1,000 7,00 7,00",
                       "000005 SAL -6,000 1,00 -6,00"}
        << QStringList{"100,000"};
    // SAL -6 valued at its sale price 2,00 gives -12,00, which is also the grand total because it
    // is the only negative product.
    QTest::newRow("estoque negativo: so o sal")
        << "estoque" << QStringList{"31/03/24", "0", "venda", "negativo"}
        << QStringList{"CODIGO PRODUTO ESTOQUE VENDA TOTAL", "000005 SAL -6,000 2,00 -12,00", "TOTAL GERAL -12,00"}
        << QStringList{"ARROZ", "CAFE"};
    // SABAO's 4 is below its minimum 5 and is listed; DETERGENTE's 5 equals its minimum and OLEO
    // has none, so both stay out.
    QTest::newRow("minimo: abaixo do minimo e estrito e sem minimo fica fora")
        << "minimo" << QStringList{"0", "inferior"}
        << QStringList{"Controle de Estoque - Estoque Minimo", "CENTRO DE CUSTO : 10 LIMPEZA",
                       "000008 SABAO UN 1 4,0 5,0 2,00"}
        << QStringList{"DETERGENTE", "OLEO", "ARROZ"};
    // The page number is expected zero-padded to four digits; MILHO, held only by the "123"
    // ledger, is expected absent here.
    QTest::newRow("inventario: 123 nao e 000123, zero fora")
        << "inventario" << QStringList{"31/03/24", "0", "codigo"}
        << QStringList{"Controle de Estoque - Inventário", "INVENTÁRIO : 31/03/24", "CENTRO DE CUSTO : 2 BEBIDAS",
                       "000003 CAFE UN 2 8,0 2,00 16,00", "000005 SAL UN 1 -6,0 1,00 -6,00",
                       "000010 MACARRAO UN 1 2,5 3,00 7,38", "Pagina :0001"}
        << QStringList{"MILHO", "100,0"};
    // Only the rows from 01/03 to 31/03 are listed, both ends included, and rows without a note
    // carry no "NF:" prefix.
    QTest::newRow("ficha: o periodo pelos dois extremos, estoque atual de tudo ate hoje")
        << "ficha" << QStringList{"000003", "01/03/24", "31/03/24", "01/06/24"}
        << QStringList{"Data Historico Entrada Saida", "01/03/24 4,000 0,000", "31/03/24 0,000 6,000",
                       "Totais 4,000 6,000", "Estoque Atual 8,000"}
        << QStringList{"15/02/24", "NF:0"};
    QTest::newRow("ficha: o numero da nota antes do historico so quando ha nota")
        << "ficha" << QStringList{"000001", "01/03/24", "31/03/24", "01/06/24"}
        << QStringList{"01/03/24 NF:900 0,000 1,000", "Totais 0,000 1,000"}
        << QStringList{"29/02/24", "NF:0"};
    QTest::newRow("entradas: 2,46 listada e valorizada como 2,5")
        << "entradas" << QStringList{"01/03/24", "31/03/24", "512"}
        << QStringList{"PERIODO DE 01/03/24 a 31/03/24", "000010 R000010 10/03/24 MACARRAO 3,00 2,5", "Total 7,50"}
        << QStringList{"FEIJAO"};
    // Note 0 lists the entries of every note, FEIJAO at its cost 0,00 included.
    QTest::newRow("entradas de todas as notas")
        << "entradas" << QStringList{"01/03/24", "31/03/24", "0"}
        << QStringList{"000002 R000002 12/03/24 FEIJAO 0,00 1,0", "000003 R000003 01/03/24 CAFE 2,00 4,0"}
        << QStringList{"29/02/24"};
    QTest::newRow("saidas: o codigo exato acha as saidas do produto")
        << "saidas" << QStringList{"01/01/24", "31/03/24", "0", "000005"}
        << QStringList{"000005 10/02/24 SAL 3,0", "000005 05/03/24 SAL 3,0"} << QStringList{"CAFE"};
    // The kit and the free-text code XYZ fall in group 0; XYZ has no product, so its cost is 0,00
    // and the whole 5,00 is result.
    QTest::newRow("apuracao: 18,00 30,00 12,00; kit /7 a 7,00 9,00 2,00 no grupo 0")
        << "apuracao" << QStringList{"01/04/24", "30/04/24"}
        << QStringList{"Data CODIGO PRODUTO Quant Vendas Custo Venda Apurado", "CENTRO DE CUSTO : 0",
                       "03/04/24 /7 KIT CAFE DA MANHA 1,0 7,00 9,00 2,00",
                       "03/04/24 XYZ SERVICO AVULSO 1,0 0,00 5,00 5,00", "CENTRO DE CUSTO : 3",
                       "02/04/24 000011 BISCOITO 3,0 18,00 30,00 12,00"}
        << QStringList{"ACERTO"};
    // January 2023 has no rows, so only the zero totals print and no group heading appears.
    QTest::newRow("apuracao sem saidas: cabecalhos e zeros")
        << "apuracao" << QStringList{"01/01/23", "31/01/23"} << QStringList{"0,0 0,00 0,00 0,00"}
        << QStringList{"CENTRO DE CUSTO"};
    // SUCO's return is an entry, so its row shows 0,0 exits and 0,00; the grand total is
    // REFRIGERANTE's 15,00 alone.
    QTest::newRow("caixas 5 a 5 de dois terminais; devolucao com 0 de saida")
        << "caixas" << QStringList{"5", "5", "0", "0000 - Todos"}
        << QStringList{"Controle de Estoque - Centro de Custo", "CENTRO DE CUSTO 0000 - Todos",
                       "000015 REFRIGERANTE 1 5,0 3,00 15,00", "000016 SUCO 1 0,0 2,00 0,00", "TOTAL GERAL 15,00"}
        << QStringList{"9,0"};
    // The kit sold on 03/04 is expected absent even though it falls in the period.
    QTest::newRow("mais vendidos: 2 + 1 + 4 a 1,50")
        << "mais vendidos" << QStringList{"01/04/24", "30/04/24"}
        << QStringList{"Controle de Estoque - Relatorio 50 mais vendidos", "CODIGO DATA PRODUTO Saidas Valor/medio Total",
                       "000014 04/04/24 PIPOCA 7,0 1,50 10,50"}
        << QStringList{"KIT"};
}

void TestRelatoriosEstoque::cada_relatorio_imprime_os_numeros_da_loja()
{
    QFETCH(QString, relatorio);
    QFETCH(QStringList, parametros);
    QFETCH(QStringList, presentes);
    QFETCH(QStringList, ausentes);
    // A new Ambiente is built for every data row, and loja() runs after it.
    Ambiente amb;
    loja();
    const QStringList texto = imprime(relatorio, parametros);
    // QStringList::contains compares whole strings, so a presentes entry must match one line
    // exactly.
    for (const QString &l : presentes)
        QVERIFY2(texto.contains(l), qPrintable("falta \"" + l + "\" em:\n" + texto.join('\n')));
    for (const QString &a : ausentes)
        for (const QString &l : texto)
            QVERIFY2(!l.contains(a), qPrintable("sobra \"" + a + "\" em:\n" + texto.join('\n')));
}

// Two reports fed by different sources are saved in turn to the same file and read back with
// SpoolerTeste::TextoPdf.
void TestRelatoriosEstoque::um_relatorio_de_cada_papel_sai_igual_em_pdf()
{
    Ambiente amb;
    loja();
    const QSqlDatabase db = Logon->Conecta;
    LinhasEstoqueNaData carta;
    FonteLinhas a4;
    PedidoEstoqueData pe;
    pe.data = d(31, 3);
    pe.venda = false;
    QVERIFY(LeEstoqueNaData(db, pe, carta));
    QVERIFY(LeApuracao(db, d(1, 4), d(30, 4), a4));
    TFormRapQui rap(carta, "31/03/24", false, NomesGrupos(db));
    TFormApuQui apu(a4, "Periodo de 01/04/24 a 30/04/24");
    // The expected lines carry no spaces because every space is removed from the extracted text,
    // so only the characters and their order are compared.
    const struct { Relatorio *rel; QString linha; } casos[] = {
        {&rap.QuickRep1, "000123MILHO7,0001,007,00"}, {&apu.QuickRep1, "02/04/24000011BISCOITO3,018,0030,0012,00"}};
    for (const auto &c : casos) {
        QString erro;
        const QString arquivo = amb.raiz() + "/r.pdf";
        QVERIFY2(c.rel->SalvaPdf(arquivo, &erro), qPrintable(erro));
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QString texto = SpoolerTeste::TextoPdf(f.readAll());
        texto.remove(' ');
        QVERIFY2(texto.contains(c.linha), qPrintable(texto));
    }
}

// ESTGERAL against the ledger: VINAGRE 5 against +7 gets an exit of 2, AZEITE 7 against +5 an
// entry of 2, LIMAO 0 against -4 an entry of 4. Each correction row is expected dated 2001-01-01
// whatever date is passed, and an empty string from AjustaRazao means success.
void TestRelatoriosEstoque::acerto_iguala_o_razao_ao_estoque_geral_em_01_01_2001()
{
    Ambiente amb;
    produto("000009", "VINAGRE", 1, 1, 2);
    produto("000019", "AZEITE", 1, 1, 2);
    produto("000029", "LIMAO", 1, 1, 2);
    executa("UPDATE PRODUTOS SET ESTGERAL = 5 WHERE CODIGO = '000009'");
    executa("UPDATE PRODUTOS SET ESTGERAL = 7 WHERE CODIGO = '000019'");
    executa("UPDATE PRODUTOS SET ESTGERAL = 0 WHERE CODIGO = '000029'");
    ficha("000009", d(1, 2), 7.0, Nulo);
    ficha("000019", d(1, 2), 5.0, Nulo);
    ficha("000029", d(1, 2), Nulo, 4.0);
    QCOMPARE(AjustaRazao(Logon->Conecta, d(31, 12)), QString());
    // Reads only the first correction row of the code; a NULL column becomes "-" so an empty side
    // is told apart from 0, and the date prints in ISO form.
    const auto acerto = [](const QString &codigo) {
        QSqlQuery q(Logon->Conecta);
        q.prepare("SELECT DATA, ENTRADA, SAIDA FROM ESTFIC WHERE CODIGO = ? AND HISTORICO = 'Acerto. quintor...'");
        q.addBindValue(codigo);
        q.exec();
        q.next();
        const auto texto = [&](int i) { return q.value(i).isNull() ? QString("-") : q.value(i).toString(); };
        return QStringList{texto(0), texto(1), texto(2)};
    };
    QCOMPARE(acerto("000009"), (QStringList{"2001-01-01", "-", "2"}));
    QCOMPARE(acerto("000019"), (QStringList{"2001-01-01", "2", "-"}));
    QCOMPARE(acerto("000029"), (QStringList{"2001-01-01", "4", "-"}));
    // After the correction LIMAO's CONTROLE is expected to hold the -4 of its ledger.
    QCOMPARE(Consulta("SELECT CONTROLE FROM PRODUTOS WHERE CODIGO = '000029'").toDouble(), -4.0);
    QCOMPARE(EstoqueProduto(Logon->Conecta, "000009"), 5.0);
    QCOMPARE(EstoqueProduto(Logon->Conecta, "000019"), 7.0);
}

void TestRelatoriosEstoque::memoria_guarda_o_mes_do_ultimo_dia_e_substitui_o_mes_inteiro()
{
    Ambiente amb;
    loja();
    const QSqlDatabase db = Logon->Conecta;
    // Any day of a month gives the same key, year then month.
    QCOMPARE(MesDaMemoria(LeData("31/03/24")), QString("202403"));
    QCOMPARE(MesDaMemoria(LeData("14/03/24")), QString("202403"));
    produto("000020", "GELO", 1, 1, 2);
    ficha("000020", d(20, 2), 1.0, Nulo);
    ficha("000020", d(25, 2), Nulo, 1.0);
    QVERIFY(!MesEmMemoria(db, "202403"));
    // The month key is passed on its own, so the period stored under 202403 need not lie inside
    // March.
    QCOMPARE(GeraMemoria(db, d(15, 2), d(14, 3), "202403"), QString());
    QVERIFY(MesEmMemoria(db, "202403"));
    // 15/02 to 14/03: GELO came and went; SAL cancels out (-3 + 3); a product without
    // rows gets none.
    QCOMPARE(Consulta("SELECT COUNT(*) FROM MEMORIA WHERE MES = '202403' AND CODIGO = '000020'").toInt(), 1);
    QCOMPARE(Consulta("SELECT COUNT(*) FROM MEMORIA WHERE MES = '202403' AND CODIGO = '000005'").toInt(), 0);
    QCOMPARE(Consulta("SELECT COUNT(*) FROM MEMORIA WHERE MES = '202403' AND CODIGO = '000012'").toInt(), 0);
    // Generating the same key again replaces the whole month: rows for products with nothing in
    // the new period disappear.
    QCOMPARE(GeraMemoria(db, d(1, 3), d(31, 3), "202403"), QString());
    // GELO has no stock or movement in March: the replaced month no longer holds it.
    QCOMPARE(Consulta("SELECT COUNT(*) FROM MEMORIA WHERE MES = '202403' AND CODIGO = '000020'").toInt(), 0);
    QCOMPARE(Consulta("SELECT COUNT(*) FROM MEMORIA WHERE MES = '202403' AND CODIGO = '000005'").toInt(), 0);
    QCOMPARE(Consulta("SELECT COUNT(*) FROM MEMORIA WHERE MES = '202403' AND CODIGO = '000003'").toInt(), 1);
    // CAFE's stored row is 10 before the period, 4 in, 6 out, cost 2; the report below derives 8
    // from them and values it at the new cost 3, giving 24,00.
    QCOMPARE(Consulta("SELECT CAST(ESTOQUE AS INTEGER) || '/' || CAST(ENTRADA AS INTEGER) || '/' || "
                      "CAST(SAIDA AS INTEGER) || '/' || CAST(CUSTO AS INTEGER) FROM MEMORIA "
                      "WHERE MES = '202403' AND CODIGO = '000003'").toString(),
             QString("10/4/6/2"));
    // The report values the month at today's cost.
    executa("UPDATE PRODUTOS SET CUSTO = 3 WHERE CODIGO = '000003'");
    FonteLinhas l;
    QVERIFY(LeMemoria(db, "202403", l));
    TFormMenIBal r(l, "Periodo de 01/03/24 a 31/03/24");
    const QStringList texto = linhas(r.QuickRep1);
    QVERIFY2(texto.contains("000003 CAFE 2 10,0 4,0 6,0 8,0 3,00 24,00"), qPrintable(texto.join('\n')));
    QVERIFY2(texto.contains("Periodo de 01/03/24 a 31/03/24 01/06/24 10:00:00 Pagina 1"), qPrintable(texto.join('\n')));
    QVERIFY(!texto.join('\n').contains("SAL"));
}

// Item i sells i units at 2,00, so the 50 largest run from 000060 with 60 down to 000011 with 11.
void TestRelatoriosEstoque::mais_vendidos_ficam_nos_50_maiores()
{
    Ambiente amb;
    for (int i = 1; i <= 60; ++i) {
        const QString codigo = QString::number(i).rightJustified(6, '0');
        produto(codigo, "ITEM " + QString::number(i), 1, 1, 2);
        ficha(codigo, d(10, 6), Nulo, double(i), 1, 2);
    }
    // 000061 has no product row and no value; with the flag true it is expected left out, with
    // false it leads the list with its 100 units and an empty name.
    ficha("000061", d(10, 6), Nulo, 100.0, 1, 0);   // no price: not on the report
    FonteLinhas l;
    QVERIFY(LeMaisVendidos(Logon->Conecta, d(1, 6), d(30, 6), true, l));
    QCOMPARE(l.quantidade(), 50);
    QVERIFY(l.primeiro());
    QCOMPARE(l.valor("Codigo").toString(), QString("000060"));
    // Forty-nine steps move from the first row to the fiftieth.
    for (int i = 1; i < 50; ++i)
        l.proximo();
    QCOMPARE(l.valor("Quan").toDouble(), 11.0);
    FonteLinhas texto;
    QVERIFY(LeMaisVendidos(Logon->Conecta, d(1, 6), d(30, 6), false, texto));
    QVERIFY(texto.primeiro());
    QCOMPARE(texto.valor("Codigo").toString(), QString("000061"));
    QCOMPARE(texto.valor("Nome").toString(), QString());
}

// The period 04/04 to 06/04 holds only PIPOCA's exits, 2 + 1 + 4 = 7. A file path stands as the
// port, so the bytes written can be compared whole: CRLF line ends and a 39-character ruler of
// '='.
void TestRelatoriosEstoque::mais_vendidos_em_40_colunas_vao_para_a_porta_com_o_pulso()
{
    Ambiente amb;
    loja();
    FonteLinhas l;
    QVERIFY(LeMaisVendidos(Logon->Conecta, d(4, 4), d(6, 4), false, l));
    TTextoImpressao buffer;
    ComposListaMaisVendidos(buffer, l, "LOJA MODELO", "RUA A 10", "CAMPINAS", "SP");
    const QString porta = amb.raiz() + "/porta.txt";
    QVERIFY(EnviaImpressao(buffer, "Informa porta", porta, "1", Variantes::MaisVendidos));
    QFile f(porta);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray regua(39, '=');
    const QByteArray esperado = "              LOJA MODELO\r\n"
                                "                RUA A 10\r\n"
                                "              CAMPINAS  SP\r\n"
                                + regua + "\r\n"
                                "Codigo        Quant Nome\r\n"
                                + regua + "\r\n"
                                "000014             7 PIPOCA\r\n"
                                + regua + "\r\n"
                                "\x1bv\x8c\r\n";
    QCOMPARE(f.readAll(), esperado);
}

// Reference figures are taken first on one connection: the stock listing and the MEMORIA rows of
// 202403 as one ordered string.
void TestRelatoriosEstoque::memoria_e_estoque_em_dois_terminais_dao_os_numeros_de_cada_um_sozinho()
{
    Ambiente amb;
    loja();
    const QSqlDatabase db = Logon->Conecta;
    PedidoEstoqueData pe;
    pe.data = d(31, 3);
    pe.venda = false;
    LinhasEstoqueNaData sozinho;
    QVERIFY(LeEstoqueNaData(db, pe, sozinho));
    const QStringList estoqueSozinho = [&] {
        TFormRapQui r(sozinho, "31/03/24", false, {});
        return linhas(r.QuickRep1);
    }();
    QCOMPARE(GeraMemoria(db, d(1, 3), d(31, 3), "202403"), QString());
    const QString memoriaSozinha =
        Consulta("SELECT LIST(CODIGO || ':' || ESTOQUE || ':' || ENTRADA || ':' || SAIDA, ';') FROM "
                 "(SELECT CODIGO, ESTOQUE, ENTRADA, SAIDA FROM MEMORIA WHERE MES = '202403' ORDER BY CODIGO)")
            .toString();

    // A second connection from OutroTerminal plays the other terminal.
    OutroTerminal outro(db);
    QVERIFY(outro.aberto());
    // One terminal lists the stock again and again while the other stores the month.
    std::atomic<bool> fim{false};
    QStringList erros;
    QSqlDatabase segundo = outro.db();
    std::thread listagem;
    {
        QString erroMemoria;
        // A QSqlDatabase connection may be used only in the thread that created it, so the thread
        // clones the second terminal's connection under its own name instead of using segundo.
        listagem = std::thread([&] {
            QSqlDatabase conexao = QSqlDatabase::cloneDatabase(segundo.connectionName(), "listagem");
            if (!conexao.open()) {
                erros << "open";
                return;
            }
            // At most 20 listings, stopping earlier once the main thread sets fim; each must give
            // exactly the reference code=stock pairs in order.
            for (int i = 0; i < 20 && !fim; ++i) {
                LinhasEstoqueNaData l;
                QString e;
                if (!LeEstoqueNaData(conexao, pe, l, &e)) {
                    erros << e;
                    break;
                }
                QStringList codigos;
                for (bool ok = l.primeiro(); ok; ok = l.proximo())
                    codigos << l.valor("CODIGO").toString() + "=" + l.valor("ESTOQUE").toString();
                QStringList esperados;
                // sozinho's cursor is moved only by this thread while it runs, and the main thread
                // reads it again only after join.
                for (bool ok = sozinho.primeiro(); ok; ok = sozinho.proximo())
                    esperados << sozinho.valor("CODIGO").toString() + "=" + sozinho.valor("ESTOQUE").toString();
                if (codigos != esperados)
                    erros << codigos.join(',');
            }
            conexao.close();
        });
        // Errors are concatenated, so any non-empty message from any of the five regenerations
        // fails the comparison below.
        for (int i = 0; i < 5; ++i)
            erroMemoria += GeraMemoria(db, d(1, 3), d(31, 3), "202403");
        fim = true;
        // join comes before any QCOMPARE can return from the test, since leaving scope with a
        // joinable std::thread calls std::terminate; removeDatabase follows once the thread's
        // connection is closed and gone.
        listagem.join();
        QSqlDatabase::removeDatabase("listagem");
        QCOMPARE(erroMemoria, QString());
    }
    // erros is written only by the listing thread and read here after join, so no lock is needed.
    QVERIFY2(erros.isEmpty(), qPrintable(erros.join('\n')));
    // After the concurrent runs the month and the listing must equal the figures taken alone.
    QCOMPARE(Consulta("SELECT LIST(CODIGO || ':' || ESTOQUE || ':' || ENTRADA || ':' || SAIDA, ';') FROM "
                      "(SELECT CODIGO, ESTOQUE, ENTRADA, SAIDA FROM MEMORIA WHERE MES = '202403' ORDER BY CODIGO)")
                 .toString(),
             memoriaSozinha);
    LinhasEstoqueNaData depois;
    QVERIFY(LeEstoqueNaData(db, pe, depois));
    TFormRapQui r(depois, "31/03/24", false, {});
    QCOMPARE(linhas(r.QuickRep1), estoqueSozinho);
}

void TestRelatoriosEstoque::barra_de_progresso_nao_divide_por_zero()
{
    // A total of 0 and a total of 1 are both expected to give -1.
    QCOMPARE(PosicaoProgresso(1, 1), -1);
    QCOMPARE(PosicaoProgresso(1, 0), -1);
    QCOMPARE(PosicaoProgresso(5, 11), 50);
}

// One product expires inside the period, one after it; the stock listed counts every
// ledger row of the product, those before 2001 and those without a date too.
void TestRelatoriosEstoque::validade_lista_o_que_vence_no_periodo_com_o_estoque_de_todas_as_datas()
{
    Ambiente amb;
    loja();
    // ARROZ expires inside March, CAFE on 01/04 after it and ACUCAR on 29/02 before it; FEIJAO
    // gets no date.
    executa("UPDATE PRODUTOS SET VALIDADE = ? WHERE CODIGO = '000001'", {d(15, 3)});
    executa("UPDATE PRODUTOS SET VALIDADE = ? WHERE CODIGO = '000003'", {d(1, 4)});
    executa("UPDATE PRODUTOS SET VALIDADE = ? WHERE CODIGO = '000004'", {d(29, 2)});
    // DATA is left out, so this row has no date at all.
    executa("INSERT INTO ESTFIC (CODIGO, ENTRADA) VALUES ('000001', 7)");   // not dated
    // ARROZ: 2 on 29/02, -1 on 01/03, 100 in 1999 and 7 without a date.
    const QStringList texto = imprime("validade", {"01/03/24", "31/03/24"});
    const QString junto = texto.join('\n');
    QVERIFY2(texto.contains("Controle de Estoque - Relatório produtos com validade vencida"), qPrintable(junto));
    QVERIFY2(texto.contains("CENTRO DE CUSTO : 1"), qPrintable(junto));
    // 100 + 2 - 1 + 7 = 108.
    QVERIFY2(texto.contains("000001 ARROZ 1 15/03/24 108"), qPrintable(junto));
    for (const char *fora : {"CAFE", "ACUCAR", "FEIJAO"})
        QVERIFY2(!junto.contains(fora), qPrintable(junto));
}

// Every group: the groups in the order of their codes as text (1, 10, 2), and inside a
// group the ledger's code order, so the product of ledger code 123 comes last in its own.
void TestRelatoriosEstoque::estoque_na_data_poe_os_grupos_em_ordem_de_texto_e_o_123_no_fim_do_seu()
{
    Ambiente amb;
    loja();
    const QStringList texto = imprime("estoque", {"31/03/24", "0", "custo", "todos"});
    const QStringList ordem{"GRUPO/FAMILIA: 1 GRAOS", "000001 ARROZ", "000002 FEIJAO", "000004 ACUCAR", "000005 SAL", "000010 MACARRAO",
                            "000123 MILHO", "GRUPO/FAMILIA: 10 LIMPEZA", "000006 OLEO", "000007 DETERGENTE",
                            "000008 SABAO", "GRUPO/FAMILIA: 2 BEBIDAS", "000003 CAFE"};
    // Each expected prefix is searched only after the line where the previous one was found; a
    // missing one leaves achado at -1, which never exceeds onde, so both a gap and a wrong order
    // fail.
    int onde = -1;
    for (const QString &esperado : ordem) {
        int achado = -1;
        for (int i = onde + 1; i < texto.size() && achado < 0; ++i)
            if (texto[i].startsWith(esperado))
                achado = i;
        QVERIFY2(achado > onde, qPrintable("fora de ordem: \"" + esperado + "\" em:\n" + texto.join('\n')));
        onde = achado;
    }
}

// The listing's rows answer every column of its table by name, in any case, whatever
// the report prints of them.
void TestRelatoriosEstoque::estoque_na_data_responde_cada_coluna_da_linha_data()
{
    QTest::addColumn<bool>("venda");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QVariant>("valor");
    // An invalid QVariant as the value means the column must answer with an invalid QVariant.
    QTest::newRow("codigo com seis digitos") << false << "CODIGO" << QVariant("000123");
    QTest::newRow("referencia, em minusculas") << false << "referencia" << QVariant("R000123");
    QTest::newRow("nome") << false << "Nome" << QVariant("MILHO");
    QTest::newRow("cor") << false << "COR" << QVariant("AMARELO");
    QTest::newRow("numero, nao preenchido") << false << "NUMERO" << QVariant();
    QTest::newRow("estoque") << false << "ESTOQUE" << QVariant(7.0);
    QTest::newRow("custo") << false << "CUSTO" << QVariant(1.0);
    // With venda true the CUSTO column is expected to hold the sale value 2,00 instead of the cost
    // 1,00.
    QTest::newRow("valor de venda") << true << "CUSTO" << QVariant(2.0);
    // The group is expected as the string "1"; since the type is compared too, an integer 1 would
    // not pass.
    QTest::newRow("grupo como texto") << false << "CLASSE" << QVariant("1");
    QTest::newRow("coluna que a tabela nao tem") << false << "MINIMO" << QVariant();
}

void TestRelatoriosEstoque::estoque_na_data_responde_cada_coluna_da_linha()
{
    QFETCH(bool, venda);
    QFETCH(QString, campo);
    QFETCH(QVariant, valor);
    Ambiente amb;
    loja();
    executa("UPDATE PRODUTOS SET COR = 'AMARELO' WHERE CODIGO = '000123'");
    PedidoEstoqueData pe;
    pe.data = d(31, 3);
    pe.venda = venda;
    LinhasEstoqueNaData rela;
    QVERIFY(LeEstoqueNaData(Logon->Conecta, pe, rela));
    // Walks the rows until MILHO, the product reached only through the "123" ledger code.
    bool ok = rela.primeiro();
    while (ok && rela.valor("NOME").toString() != "MILHO")
        ok = rela.proximo();
    QVERIFY(ok);
    const QVariant v = rela.valor(campo);
    // Validity is compared first so that an expected invalid value needs no type check.
    QCOMPARE(v.isValid(), valor.isValid());
    if (valor.isValid()) {
        QCOMPARE(v.typeId(), valor.typeId());
        QCOMPARE(v, valor);
    }
}

void TestRelatoriosEstoque::saidas_acham_o_codigo_so_como_digitado_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<bool>("acha");
    QTest::newRow("123 nao acha 000123") << "123" << false;
    QTest::newRow("000123 acha") << "000123" << true;
    QTest::newRow("vazio acha todos") << "" << true;
}

void TestRelatoriosEstoque::saidas_acham_o_codigo_so_como_digitado()
{
    QFETCH(QString, codigo);
    QFETCH(bool, acha);
    Ambiente amb;
    produto("000123", "MILHO", 1, 1, 2);
    ficha("000123", d(6, 3), Nulo, 2.0);
    // Being an entry, the 07/03 row is expected absent whichever code is asked.
    ficha("123", d(7, 3), 1.0, Nulo);   // an entry: never an exit
    const QStringList texto = imprime("saidas", {"01/03/24", "31/03/24", "0", codigo});
    QVERIFY2(texto.contains("CODIGO DATA PRODUTO Historico Saidas"), qPrintable(texto.join('\n')));
    // An empty code lists every exit, so the 000123 row is found then as well.
    QCOMPARE(texto.contains("000123 06/03/24 MILHO 2,0"), acha);
    QVERIFY2(!texto.join('\n').contains("07/03/24"), qPrintable(texto.join('\n')));
}

// Whatever the code is made of, its ledger finds its product; a name keeps its accents.
void TestRelatoriosEstoque::estoque_na_data_acha_o_produto_de_cada_codigo_data()
{
    // section('=', 1) keeps everything after the first '=', so a name may contain '='.
    QTest::addColumn<QStringList>("produtos");   // "code=name"
    QTest::addColumn<QString>("ficha");          // the ledger's code
    QTest::addColumn<QString>("linha");          // "code name" listed; empty: none
    QTest::newRow("seis digitos") << QStringList{"000050=FARINHA"} << "000050" << "000050 FARINHA";
    QTest::newRow("curto no razao") << QStringList{"000050=FARINHA"} << "50" << "000050 FARINHA";
    QTest::newRow("com letras") << QStringList{"AB-12=AVULSO"} << "AB-12" << "AB-12 AVULSO";
    QTest::newRow("sete digitos") << QStringList{"1234567=GRANDE"} << "1234567" << "1234567 GRANDE";
    QTest::newRow("nome com acentos") << QStringList{"000050=PÃO DE AÇÚCAR"} << "000050" << "000050 PÃO DE AÇÚCAR";
    QTest::newRow("sem produto") << QStringList{"000050=FARINHA"} << "000051" << "";
}

void TestRelatoriosEstoque::estoque_na_data_acha_o_produto_de_cada_codigo()
{
    QFETCH(QStringList, produtos);
    QFETCH(QString, ficha);
    QFETCH(QString, linha);
    Ambiente amb;
    executa("INSERT INTO TIPOS (CODIGO, NOME) VALUES (1, 'GRAOS')");
    for (const QString &p : produtos)
        produto(p.section('=', 0, 0), p.section('=', 1), 1, 1, 2);
    ::ficha(ficha, d(1, 3), 3.0, Nulo);
    PedidoEstoqueData pe;
    pe.data = d(31, 3);
    LinhasEstoqueNaData rela;
    QVERIFY(LeEstoqueNaData(Logon->Conecta, pe, rela));
    QStringList lidas;
    for (bool ok = rela.primeiro(); ok; ok = rela.proximo())
        lidas << rela.valor("CODIGO").toString() + ' ' + rela.valor("NOME").toString() + ' '
                     + rela.valor("ESTOQUE").toString();
    // The 3.0 units print as "3"; the code 000051 has no product, so no row at all is expected.
    QCOMPARE(lidas, linha.isEmpty() ? QStringList() : QStringList{linha + " 3"});
}

// QTEST_MAIN supplies main(), and the .moc include is needed because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_MAIN(TestRelatoriosEstoque)
#include "tst_relatoriosestoque.moc"
