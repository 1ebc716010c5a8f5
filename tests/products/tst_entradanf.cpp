/*
 * Qt Test cases for the goods-entry invoice flow. Each test constructs an Ambiente, seeds rows
 * with Executa, then either drives TFormNFEntrada and TFormTPagar through Digita, Tecla and Clica,
 * or calls ImportaPedido and ProcessaEntrada directly, and checks the stored rows with Consulta or
 * QSqlQuery. The helpers loja and montaNota give most tests the same store and the same three-line
 * invoice with two staged titles. Several tests check that a failed processing leaves no rows
 * behind: a trigger that raises an exception, another station updating the same product, and a
 * server restarted with a file-size limit. Message-box texts come back through amb.textos(), and
 * an empty list means no warning was shown.
 */
#include "Ambiente.h"
#include "Apoio.h"
#include "ServidorTeste.h"
#include "core/UnitBiblioteca.h"
#include "core/Gravacao.h"
#include "core/Login.h"
#include "core/UnitTabela.h"
#include "platform/Formato.h"
#include "platform/Pastas.h"
#include "products/EntradaNF.h"
#include "products/SaldoEstoque.h"
#include "products/UnitNFEntrada.h"
#include "products/UnitTPagar.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QtTest>

#include <QSqlError>
#include <semaphore>
#include <thread>
#include <tuple>

// QTest runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name without that suffix.
class TestEntradaNF : public QObject {
    Q_OBJECT
private slots:
    void entrada_recusada_por_disco_cheio_diz_que_falta_espaco_e_nada_fica();
    void nota_processada_grava_titulos_razao_custos_e_apaga_o_pedido();
    void falha_na_ultima_gravacao_nao_deixa_nada_e_guarda_a_nota();
    void titulo_preparado_data();
    void titulo_preparado();
    void pedido_importado_entra_com_o_ipi_no_custo();
    void abrir_apaga_os_titulos_preparados_e_esvazia_as_linhas();
    void estornar_tira_a_linha_e_refaz_o_total();
    void sair_do_custo_copia_o_custo_na_venda_com_margem_da_empresa_data();
    void sair_do_custo_copia_o_custo_na_venda_com_margem_da_empresa();
    void totais_somam_as_linhas_sem_arredondar_cada_uma();
    void linha_digitada_le_o_produto_sem_escrever_no_banco();
    void entrada_que_encontra_outra_estacao_no_produto_grava_na_segunda_vez_ou_recusa_data();
    void entrada_que_encontra_outra_estacao_no_produto_grava_na_segunda_vez_ou_recusa();
};

// Product 000001: stock 10 at an average of 5,00. Product 000002: stock -5.
// Supplier 7; purchase order 1 with 10 of 000001 at 7,00.
static void loja()
{
    // The seeded ESTFIC rows agree with ESTGERAL: 10 in for 000001 and 5 out for 000002, so the
    // ledger stock and the product stock start equal.
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME, CUSTO, MEDIO, ESTGERAL, VALOR) VALUES ('000001', 'CIMENTO', 5, 5, 10, 9)");
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME, CUSTO, MEDIO, ESTGERAL, VALOR) VALUES ('000002', 'AREIA', 3, 4, -5, 6)");
    Executa("INSERT INTO ESTFIC (CODIGO, DATA, ENTRADA) VALUES ('000001', '2024-01-02', 10)");
    Executa("INSERT INTO ESTFIC (CODIGO, DATA, SAIDA) VALUES ('000002', '2024-01-02', 5)");
    Executa("INSERT INTO FORNECEDOR (CODIGO, NOME) VALUES (7, 'DEPOSITO CENTRAL DE MATERIAIS DE CONST')");
    Executa("INSERT INTO COMPRAS (CODIGO, FORNE) VALUES (1, 7)");
    // montaNota imports this order line through Edit9 and BitBtn6; it gives the invoice's first
    // line, 10 × 7 = 70.
    Executa("INSERT INTO COMPPED (CODPED, CODIGO, QUANT, CUSTO, IPI) VALUES (1, '000001', 10, 7, 0)");
}

// Types code, quantity and cost into the line fields, presses Return on Edit7 and clicks BitBtn1
// to add the line; selectAll makes the typed cost replace whatever text Edit6 already holds.
static void digitaLinha(TFormNFEntrada &f, const QString &codigo, const QString &quant, const QString &custo)
{
    f.Edit4->setFocus();
    Digita(f.Edit4, codigo, true);
    Digita(f.Edit5, quant, true);
    f.Edit6->selectAll();
    Digita(f.Edit6, custo, true);
    Tecla(f.Edit7, Qt::Key_Return);
    Clica(f.BitBtn1);
}

// The invoice of the tests: the order imported (000001, 10 at 7,00), then 000001 again
// (10 at 9,00) and 000002 (5 at 8,00), with two titles staged.
static void montaNota(Ambiente &amb, TFormNFEntrada &f)
{
    Ativa(&f);
    f.Edit1->setFocus();
    Digita(f.Edit1, "123", true);
    // "150624" is the date that the processing test later reads back as 2024-06-15.
    Digita(f.MaskEdit1, "150624", true);
    Digita(f.Edit9, "1");
    // Importing order 1 fills the supplier (7) into Edit3 and the observation "Pedido n.1" into
    // Edit2, which later appear in the ledger history.
    Clica(f.BitBtn6);
    QCOMPARE(f.Edit3->text(), QString("7"));
    QCOMPARE(f.Edit2->text(), QString("Pedido n.1"));
    digitaLinha(f, "1", "10", "9");
    digitaLinha(f, "2", "5", "8");
    QCOMPARE(f.Linhas().size(), 3);
    // 10 × 7 from the order, 10 × 9 and 5 × 8 typed: 70 + 90 + 40 = 200.
    QCOMPARE(f.Label13->text(), FormataNumeroDireita("#0.00", 12, 70 + 90 + 40));
    // The callback runs when TFormTPagar opens, which the click on BitBtn7 below triggers; it
    // stages two titles in that form.
    AoAbrir("TFormTPagar", [](QWidget *w) {
        auto *t = static_cast<TFormTPagar *>(w);
        for (auto [titulo, venc, valor] : {std::tuple{"DUP1", "100724", "100"}, {"DUP2", "100824", "50,5"}}) {
            t->Edit1->setFocus();
            Digita(t->Edit1, titulo, true);
            Digita(t->MaskEdit1, venc, true);
            Digita(t->Edit2, valor, true);
            Clica(t->BitBtn1);
        }
        // 100 + 50,5 = 150,50, the sum of the staged titles.
        QCOMPARE(t->Label4->text().trimmed(), QString("150,50"));
        Clica(t->BitBtn3);
    });
    Clica(f.BitBtn7);
    // The titles sit in TPAGAR before processing; the processing test expects that table to be
    // empty afterwards.
    QCOMPARE(Consulta("SELECT COUNT(*) FROM TPAGAR").toInt(), 2);
    QCOMPARE(amb.textos(), QStringList());
}

void TestEntradaNF::nota_processada_grava_titulos_razao_custos_e_apaga_o_pedido()
{
    Ambiente amb;
    TTabela tabela(amb.logon());
    loja();
    TFormNFEntrada f;
    montaNota(amb, f);
    // TabPedido holds the same three lines the form shows.
    QCOMPARE(tabela.TabPedido.RecordCount(), 3);
    Clica(f.BitBtn4);
    QCOMPARE(amb.textos(), QStringList());

    QSqlQuery q(Logon->Conecta);
    // One ESTFIC row per invoice line, in insertion order, with the history built from the invoice
    // number and the observation; SAIDA, VALOR and NFISCAL stay null.
    QVERIFY(q.exec("SELECT CODIGO, HISTORICO, ENTRADA, DATA, SAIDA, VALOR, NFISCAL FROM ESTFIC "
                   "WHERE HISTORICO STARTING WITH 'NF:' ORDER BY ID"));
    const QList<QPair<QString, double>> esperadas = {{"000001", 10}, {"000001", 10}, {"000002", 5}};
    for (const auto &[codigo, entrada] : esperadas) {
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), codigo);
        QCOMPARE(q.value(1).toString(), QString("NF:123 OBS:Pedido n.1"));
        QCOMPARE(q.value(2).toDouble(), entrada);
        QCOMPARE(q.value(3).toDate(), QDate(2024, 6, 15));
        QVERIFY(q.value(4).isNull() && q.value(5).isNull() && q.value(6).isNull());
    }
    QVERIFY(!q.next());
    // 10 at 5,00 + 10 at 7,00 = 6,00; then 20 at 6,00 + 10 at 9,00 = 7,00.
    QVERIFY(q.exec("SELECT MEDIO, CUSTO, ESTGERAL FROM PRODUTOS WHERE CODIGO = '000001'") && q.next());
    QCOMPARE(q.value(0).toDouble(), 7.0);
    // CUSTO takes the cost of the last line of the product, 9, while MEDIO holds the weighted
    // average.
    QCOMPARE(q.value(1).toDouble(), 9.0);
    // 10 in stock + 10 + 10 received = 30.
    QCOMPARE(q.value(2).toDouble(), 30.0);
    // Stock -5 receiving 5: nothing to divide by, the average stays.
    QVERIFY(q.exec("SELECT MEDIO, CUSTO, ESTGERAL FROM PRODUTOS WHERE CODIGO = '000002'") && q.next());
    QCOMPARE(q.value(0).toDouble(), 4.0);
    QCOMPARE(q.value(1).toDouble(), 8.0);
    // -5 + 5 = 0; the cost still becomes 8 while the average stays 4.
    QCOMPARE(q.value(2).toDouble(), 0.0);
    QCOMPARE(EstoqueProduto(Logon->Conecta, "000001"), 30.0);
    QCOMPARE(EstoqueProduto(Logon->Conecta, "000002"), 0.0);

    QVERIFY(q.exec("SELECT DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, VALOR, BAIXA, TIPO FROM PAGARQ ORDER BY ID"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QString("DUP1"));
    QCOMPARE(q.value(1).toInt(), 7);
    // The supplier name is stored cut to 30 characters, ending in a space.
    QCOMPARE(q.value(2).toString(), QString("DEPOSITO CENTRAL DE MATERIAIS "));
    QCOMPARE(q.value(3).toDate(), QDate(2024, 6, 15));
    QCOMPARE(q.value(4).toDate(), QDate(2024, 7, 10));
    QCOMPARE(q.value(5).toDouble(), 100.0);
    // A new payable has no BAIXA and no TIPO.
    QVERIFY(q.value(6).isNull() && q.value(7).isNull());
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QString("DUP2"));
    QCOMPARE(q.value(5).toDouble(), 50.5);
    QVERIFY(!q.next());
    // PAGFIC gets one 'D' row per title, with the invoice date as DATA and the title's due date.
    QVERIFY(q.exec("SELECT DUPLICATA, CODIGO, DATA, VENCIMENTO, VALOR, DC FROM PAGFIC ORDER BY ID"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QString("DUP1"));
    QCOMPARE(q.value(1).toInt(), 7);
    QCOMPARE(q.value(2).toDate(), QDate(2024, 6, 15));
    QCOMPARE(q.value(3).toDate(), QDate(2024, 7, 10));
    QCOMPARE(q.value(5).toString(), QString("D"));
    QVERIFY(q.next());
    QCOMPARE(q.value(4).toDouble(), 50.5);
    QVERIFY(!q.next());

    // The staging table, the order header and its lines are all emptied by a successful
    // processing.
    QCOMPARE(Consulta("SELECT COUNT(*) FROM TPAGAR").toInt(), 0);
    QCOMPARE(Consulta("SELECT COUNT(*) FROM COMPRAS").toInt(), 0);
    QCOMPARE(Consulta("SELECT COUNT(*) FROM COMPPED").toInt(), 0);
    // The form is ready for the next invoice.
    QVERIFY(f.Linhas().isEmpty());
    QCOMPARE(tabela.TabPedido.RecordCount(), 0);
    QCOMPARE(f.Label13->text().trimmed(), QString("0,00"));
    for (QLineEdit *e : {f.Edit1, f.Edit2, f.Edit3, f.Edit4})
        QCOMPARE(e->text(), QString());
    // The order number field keeps "1" while the other header fields are cleared.
    QCOMPARE(f.Edit9->text(), QString("1"));
    // Processed again with nothing new, it writes no payable twice.
    Clica(f.BitBtn4);
    // The count stays 2 because TPAGAR was emptied by the first processing.
    QCOMPARE(Consulta("SELECT COUNT(*) FROM PAGARQ").toInt(), 2);
}

void TestEntradaNF::falha_na_ultima_gravacao_nao_deixa_nada_e_guarda_a_nota()
{
    Ambiente amb;
    loja();
    // Every delete from COMPPED raises FALHA_DE_TESTE, whose text "pedido preso" must reach the
    // single message box.
    Executa("CREATE EXCEPTION FALHA_DE_TESTE 'pedido preso'");
    Executa("CREATE TRIGGER COMPPED_PRESO FOR COMPPED ACTIVE BEFORE DELETE POSITION 0 AS BEGIN EXCEPTION FALHA_DE_TESTE; END");
    const int lancamentos = Consulta("SELECT COUNT(*) FROM ESTFIC").toInt();
    TFormNFEntrada f;
    montaNota(amb, f);
    Clica(f.BitBtn4);
    QCOMPARE(amb.caixas.size(), 1);
    QVERIFY2(amb.textos().first().contains("pedido preso"), qPrintable(amb.textos().first()));
    // None of the writes stay: ledger, payables, payables ledger and product figures are all as
    // seeded, and the staged titles and the order remain.
    QCOMPARE(Consulta("SELECT COUNT(*) FROM ESTFIC").toInt(), lancamentos);
    QCOMPARE(Consulta("SELECT COUNT(*) FROM PAGARQ").toInt(), 0);
    QCOMPARE(Consulta("SELECT COUNT(*) FROM PAGFIC").toInt(), 0);
    QCOMPARE(Consulta("SELECT COUNT(*) FROM TPAGAR").toInt(), 2);
    QCOMPARE(Consulta("SELECT COUNT(*) FROM COMPRAS").toInt(), 1);
    QCOMPARE(Consulta("SELECT MEDIO FROM PRODUTOS WHERE CODIGO = '000001'").toDouble(), 5.0);
    QCOMPARE(Consulta("SELECT CUSTO FROM PRODUTOS WHERE CODIGO = '000001'").toDouble(), 5.0);
    QCOMPARE(Consulta("SELECT ESTGERAL FROM PRODUTOS WHERE CODIGO = '000001'").toDouble(), 10.0);
    QCOMPARE(EstoqueProduto(Logon->Conecta, "000001"), 10.0);
    // The invoice is still on the screen for another try.
    QCOMPARE(f.Linhas().size(), 3);
    QCOMPARE(f.Edit1->text(), QString("123"));
    // With the trigger gone and the captured boxes cleared, processing the same screen again
    // succeeds and yields the average 7 of the full run.
    Executa("DROP TRIGGER COMPPED_PRESO");
    amb.caixas.clear();
    Clica(f.BitBtn4);
    QCOMPARE(amb.textos(), QStringList());
    QCOMPARE(Consulta("SELECT COUNT(*) FROM PAGARQ").toInt(), 2);
    QCOMPARE(Consulta("SELECT MEDIO FROM PRODUTOS WHERE CODIGO = '000001'").toDouble(), 7.0);
}

void TestEntradaNF::titulo_preparado_data()
{
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("vencimento");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("aviso");
    QTest::addColumn<QString>("gravado");
    const QString repetido = "|         Titulo com esse numero ja Cadastrado....        |";
    // A 13-character number is stored cut to its first 12.
    QTest::newRow("treze caracteres ficam doze") << "1234567890123" << "100724" << "10" << "" << "123456789012";
    // PAGO1 already exists in PAGARQ and PREP1 in TPAGAR, so both numbers are refused with the
    // same warning.
    QTest::newRow("numero ja em contas a pagar") << "PAGO1" << "100724" << "10" << repetido << "";
    QTest::newRow("numero ja preparado") << "PREP1" << "100724" << "10" << repetido << "";
    // PAGO is accepted, so the duplicate check does not match PAGO1 by prefix.
    QTest::newRow("numero quase igual passa") << "PAGO" << "100724" << "10" << "" << "PAGO";
    // Day 32 is not a valid due date; "x" is not a valid value.
    QTest::newRow("data invalida") << "NOVO" << "320724" << "10" << "|      Erro no Preenchimento...       |" << "";
    QTest::newRow("valor invalido") << "NOVO" << "100724" << "x" << "|      Erro no Preenchimento...       |" << "";
    // A blank number shows no warning and stores nothing.
    QTest::newRow("numero vazio nada faz") << "   " << "100724" << "10" << "" << "";
}

void TestEntradaNF::titulo_preparado()
{
    QFETCH(QString, titulo);
    QFETCH(QString, vencimento);
    QFETCH(QString, valor);
    QFETCH(QString, aviso);
    QFETCH(QString, gravado);
    Ambiente amb;
    Executa("INSERT INTO PAGARQ (DUPLICATA, CODIGO, VALOR) VALUES ('PAGO1', 1, 5)");
    Executa("INSERT INTO TPAGAR (TITULO, VENCIMENTO, VALOR) VALUES ('PREP1', '2024-07-10', 5)");
    TFormTPagar t;
    Ativa(&t);
    t.Edit1->setFocus();
    Digita(t.Edit1, titulo, true);
    Digita(t.MaskEdit1, vencimento, true);
    Digita(t.Edit2, valor, true);
    Clica(t.BitBtn1);
    QCOMPARE(amb.textos(), aviso.isEmpty() ? QStringList() : QStringList{aviso});
    // TPAGAR starts with the PREP1 row, so the count is 1 when nothing is stored and 2 when the
    // title is.
    QCOMPARE(Consulta("SELECT COUNT(*) FROM TPAGAR").toInt(), gravado.isEmpty() ? 1 : 2);
    if (!gravado.isEmpty())
        QCOMPARE(Consulta("SELECT TITULO FROM TPAGAR WHERE TITULO <> 'PREP1'").toString(), gravado);
}

void TestEntradaNF::pedido_importado_entra_com_o_ipi_no_custo()
{
    Ambiente amb;
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME) VALUES ('000001', 'CIMENTO PORTLAND CP II 50 KG SACO')");
    Executa("INSERT INTO COMPRAS (CODIGO, FORNE) VALUES (4, 7)");
    // Two lines of the same product at 10: one with IPI 5, one with IPI 0; ICM 18 does not change
    // the imported value.
    Executa("INSERT INTO COMPPED (CODPED, CODIGO, QUANT, CUSTO, IPI, ICM) VALUES (4, '000001', 2, 10, 5, 18)");
    Executa("INSERT INTO COMPPED (CODPED, CODIGO, QUANT, CUSTO, IPI, ICM) VALUES (4, '000001', 3, 10, 0, 18)");
    const PedidoImportado p = ImportaPedido(Logon->Conecta, 4);
    QVERIFY(p.encontrado);
    QCOMPARE(p.fornecedor, 7);
    QCOMPARE(p.linhas.size(), 2);
    // 10 plus 5% IPI = 10,5; the line without IPI stays 10.
    QCOMPARE(p.linhas[0].valor, 10.5);
    QCOMPARE(p.linhas[1].valor, 10.0);
    // The product name is cut to 25 characters.
    QCOMPARE(p.linhas[0].nome, QString("CIMENTO PORTLAND CP II 50"));
    // Order 5 does not exist, so encontrado is false.
    QVERIFY(!ImportaPedido(Logon->Conecta, 5).encontrado);
    // Processing an empty invoice still deletes the order it names.
    NotaEntrada n;
    n.pedido = 4;
    QCOMPARE(ProcessaEntrada(Logon->Conecta, n), QString());
    QCOMPARE(Consulta("SELECT COUNT(*) FROM COMPRAS").toInt(), 0);
    QCOMPARE(Consulta("SELECT COUNT(*) FROM COMPPED").toInt(), 0);
    // No lines means no ESTFIC row, yet the order and its lines are deleted.
    QCOMPARE(Consulta("SELECT COUNT(*) FROM ESTFIC").toInt(), 0);
}

void TestEntradaNF::abrir_apaga_os_titulos_preparados_e_esvazia_as_linhas()
{
    Ambiente amb;
    TTabela tabela(amb.logon());
    Executa("INSERT INTO TPAGAR (TITULO, VALOR) VALUES ('VELHO', 5)");
    // The table is emptied first so the record appended next is the only one.
    tabela.EsvaziaPedido();
    tabela.TabPedido.Append();
    tabela.TabPedido.FieldByName("Codigo").SetValue("000009");
    QVERIFY(tabela.TabPedido.Post());
    TFormNFEntrada f;
    // Only constructing the form, without Ativa, is enough to clear TPAGAR and TabPedido and show
    // a zero total.
    QCOMPARE(Consulta("SELECT COUNT(*) FROM TPAGAR").toInt(), 0);
    QCOMPARE(tabela.TabPedido.RecordCount(), 0);
    QCOMPARE(f.Label13->text().trimmed(), QString("0,00"));
}

void TestEntradaNF::estornar_tira_a_linha_e_refaz_o_total()
{
    Ambiente amb;
    loja();
    TFormNFEntrada f;
    Ativa(&f);
    digitaLinha(f, "1", "2", "5");
    digitaLinha(f, "2", "3", "4");
    // 2 × 5 + 3 × 4 = 22.
    QCOMPARE(f.Label13->text().trimmed(), QString("22,00"));
    // Answering 0 to the confirmation keeps the line; the box's default button is 1.
    amb.responde(0);
    Clica(f.BitBtn3);
    QCOMPARE(amb.caixas.last().padrao, 1);
    QCOMPARE(f.Linhas().size(), 2);
    amb.responde(1);
    Clica(f.BitBtn3);
    // Answering 1 removes the line added last (000002), leaving 000001 with total 2 × 5 = 10.
    QCOMPARE(f.Linhas().size(), 1);
    // The current line is the one just added.
    QCOMPARE(f.Linhas().first().codigo, QString("000001"));
    QCOMPARE(f.Label13->text().trimmed(), QString("10,00"));
    // An unknown product is refused and adds nothing.
    amb.caixas.clear();
    // Code 77 is not in PRODUTOS: the warning is shown and the code field is cleared.
    f.Edit4->setFocus();
    Digita(f.Edit4, "77", true);
    QCOMPARE(amb.textos(), QStringList{"        Produto Nao Localizado          "});
    QCOMPARE(f.Edit4->text(), QString());
}

void TestEntradaNF::sair_do_custo_copia_o_custo_na_venda_com_margem_da_empresa_data()
{
    // The "NULL" row is spliced into the UPDATE as SQL, setting the column to null.
    QTest::addColumn<QString>("margem");   // EMPRESA.VENDA
    QTest::addColumn<QString>("venda");    // "Venda" after leaving "Custo" typed 7,25
    QTest::newRow("margem de 30") << "30" << "7,25";
    QTest::newRow("margem zero deixa o preco do produto") << "0" << "9,00";
    QTest::newRow("margem vazia deixa o preco do produto") << "NULL" << "9,00";
}

void TestEntradaNF::sair_do_custo_copia_o_custo_na_venda_com_margem_da_empresa()
{
    QFETCH(QString, margem);
    QFETCH(QString, venda);
    Ambiente amb;
    loja();
    Executa("UPDATE EMPRESA SET VENDA = " + margem);
    TFormNFEntrada f;
    Ativa(&f);
    f.Edit4->setFocus();
    Digita(f.Edit4, "1", true);
    // Reading product 000001 fills the sale price with its VALOR, 9, formatted as "9,00".
    QCOMPARE(f.Edit7->text(), QString("9,00"));
    Digita(f.Edit5, "2", true);
    f.Edit6->selectAll();
    // The cost is typed with a dot and the sale price is expected with a comma, "7,25" in the
    // margin-30 row.
    Digita(f.Edit6, "7.25", true);
    // With margin 30 the sale price becomes 7,25; with zero or null margin it keeps the product's
    // 9,00.
    QCOMPARE(f.Edit7->text(), venda);
    QCOMPARE(amb.textos(), QStringList());
}

// Two lines of half a cent make one cent, on the invoice and on its staged titles.
void TestEntradaNF::totais_somam_as_linhas_sem_arredondar_cada_uma()
{
    Ambiente amb;
    loja();
    TFormNFEntrada f;
    Ativa(&f);
    digitaLinha(f, "1", "1", "0,005");
    digitaLinha(f, "2", "1", "0,005");
    QCOMPARE(f.Linhas().size(), 2);
    // 0,005 + 0,005 = 0,01 on the invoice total.
    QCOMPARE(f.Label13->text(), FormataNumeroDireita("#0.00", 12, 0.01));
    QCOMPARE(f.Label13->text().trimmed(), QString("0,01"));
    Executa("INSERT INTO TPAGAR (TITULO, VALOR) VALUES ('A', 0.005)");
    Executa("INSERT INTO TPAGAR (TITULO, VALOR) VALUES ('B', 0.005)");
    TFormTPagar t;
    // Before Ativa the title form's total label still shows "00,0".
    QCOMPARE(t.Label4->text(), QString("00,0"));
    Ativa(&t);
    t.Edit1->setFocus();
    Digita(t.Edit1, "C", true);
    Digita(t.MaskEdit1, "100724", true);
    Digita(t.Edit2, "1", true);
    Clica(t.BitBtn1);
    // The staged 0,005 + 0,005 plus the new title of 1 = 1,01.
    QCOMPARE(t.Label4->text().trimmed(), QString("1,01"));
}

// Each code typed is read in a read-only transaction: no page of the database is written.
void TestEntradaNF::linha_digitada_le_o_produto_sem_escrever_no_banco()
{
    Ambiente amb;
    loja();
    // A margin is set so leaving the cost field also takes the sale-price path.
    Executa("UPDATE EMPRESA SET VENDA = 10");
    TFormNFEntrada f;
    Ativa(&f);
    // PaginasEscritas is read before and after; any write while typing would raise the difference
    // above zero.
    const qint64 antes = PaginasEscritas(Logon->Conecta);
    QVERIFY(antes >= 0);
    // Code 1 is typed twice so a product already read is read again.
    for (const char *codigo : {"1", "2", "1"}) {
        f.Edit4->setFocus();
        Digita(f.Edit4, codigo, true);
        QVERIFY(!f.Label2->text().isEmpty());
        Digita(f.Edit5, "1", true);
        f.Edit6->selectAll();
        Digita(f.Edit6, "3", true);
        // With margin 10 the sale price still comes out as the typed cost, 3.
        QCOMPARE(f.Edit7->text(), QString("3"));
    }
    QCOMPARE(PaginasEscritas(Logon->Conecta) - antes, 0);
    QCOMPARE(amb.textos(), QStringList());
}

void TestEntradaNF::entrada_que_encontra_outra_estacao_no_produto_grava_na_segunda_vez_ou_recusa_data()
{
    QTest::addColumn<int>("vezes");        // the other station's changes met
    QTest::addColumn<bool>("gravada");
    QTest::newRow("uma vez: grava na segunda") << 1 << true;
    QTest::newRow("duas vezes: recusa") << 2 << false;
}

void TestEntradaNF::entrada_que_encontra_outra_estacao_no_produto_grava_na_segunda_vez_ou_recusa()
{
    QFETCH(int, vezes);
    QFETCH(bool, gravada);
    Ambiente amb;
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME, ESTGERAL) VALUES ('000001', 'CIMENTO', 0)");
    // The entry's own attachment id, used to find its statements in the monitoring tables.
    const QString minha = Consulta("SELECT CURRENT_CONNECTION FROM RDB$DATABASE").toString();
    OutroTerminal outro(Logon->Conecta);
    QVERIFY(outro.aberto());
    // A third connection only for monitoring; the destructor closes it and drops the handle before
    // removeDatabase, since Qt warns when a connection being removed is still referenced.
    struct Vigia {
        QSqlDatabase db;
        ~Vigia()
        {
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase("Vigia");
        }
    } vigia{QSqlDatabase::addDatabase("QIBASE", "Vigia")};
    vigia.db.setDatabaseName(Logon->Conecta.databaseName());
    vigia.db.setUserName(Logon->Conecta.userName());
    vigia.db.setConnectOptions(Logon->Conecta.connectOptions());
    QVERIFY(vigia.db.open());
    QSqlDatabase o = outro.db();
    // Opens a transaction on the other station and updates the product without committing, so the
    // entry's own update of that row has to wait.
    const auto altera = [&] {
        QVERIFY(o.transaction());
        Executa(o, "UPDATE PRODUTOS SET ESTGERAL = ESTGERAL + 100 WHERE CODIGO = '000001'");
    };
    // The entry waits for the other station's row once it reaches the product.
    const auto esperando = [&] {
        QSqlQuery q(vigia.db);
        // True once the entry's attachment has an UPDATE PRODUTOS statement with MON$STATE 1; the
        // commit ends the monitoring transaction so the next poll reads a new snapshot.
        q.prepare("SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$ATTACHMENT_ID = ? AND MON$STATE = 1 "
                  "AND MON$SQL_TEXT CONTAINING 'UPDATE PRODUTOS'");
        q.addBindValue(minha);
        const bool sim = q.exec() && q.next() && q.value(0).toInt() > 0;
        vigia.db.commit();
        return sim;
    };
    NotaEntrada n;
    n.numero = "77";
    n.linhas << LinhaEntrada{"000001", "CIMENTO", 5, 10};
    // Between the entry's two runs the other station changes the product again (a
    // second meeting) or leaves it (the second run records).
    std::binary_semaphore naSegunda{0}, segue{0};
    // The hook runs before the entry's second attempt: it signals the test, then blocks until the
    // test lets it go on.
    AntesDaSegundaVez([&] {
        naSegunda.release();
        segue.acquire();
    });
    // The other station holds the row before the entry starts, so the first attempt meets its
    // change.
    altera();
    // The initial text shows if ProcessaEntrada never assigned a result.
    QString erro = "nao terminou";
    std::thread entrada([&] { erro = ProcessaEntrada(Logon->Conecta, n); });
    // If a QVERIFY returns early, the destructor clears the hook, rolls the other station back,
    // releases the entry and joins the thread, because a joinable std::thread being destroyed ends
    // the program; after the normal join it returns at once.
    struct Fim {
        std::thread &t;
        std::binary_semaphore &segue;
        QSqlDatabase o;
        ~Fim()
        {
            AntesDaSegundaVez({});
            if (!t.joinable())
                return;
            o.rollback();
            segue.release();
            t.join();
        }
    } fim{entrada, segue, o};
    // Only after the entry is waiting on the row does the other station commit, making the entry's
    // first attempt meet the change.
    QTRY_VERIFY_WITH_TIMEOUT(esperando(), 60000);
    QVERIFY(o.commit());
    QVERIFY(naSegunda.try_acquire_for(std::chrono::seconds(60)));
    // For two meetings the other station locks the row again before the second attempt goes on.
    if (vezes > 1)
        altera();
    segue.release();
    if (vezes > 1) {
        QTRY_VERIFY_WITH_TIMEOUT(esperando(), 60000);
        QVERIFY(o.commit());
    }
    entrada.join();
    if (gravada) {
        QCOMPARE(erro, QString());
        // Stock 0 + 100 from the other station + 5 from the entry = 105, with one ledger row.
        QCOMPARE(Consulta("SELECT ESTGERAL FROM PRODUTOS").toDouble(), 105.0);
        QCOMPARE(Consulta("SELECT COUNT(*) FROM ESTFIC").toInt(), 1);
    } else {
        QCOMPARE(erro, QString("Outra estação alterou o mesmo produto ao mesmo tempo: nada foi gravado. Tente de novo."));
        // Two updates of 100 give 200, and the refused entry adds no ledger row.
        QCOMPARE(Consulta("SELECT ESTGERAL FROM PRODUTOS").toDouble(), 200.0);
        QCOMPARE(Consulta("SELECT COUNT(*) FROM ESTFIC").toInt(), 0);
    }
}

// A goods entry on a server whose disk is full (started again with a file-size limit at
// the main database's size): refused whole, and the operator reads that there is no room.
void TestEntradaNF::entrada_recusada_por_disco_cheio_diz_que_falta_espaco_e_nada_fica()
{
    // The server is restarted through prlimit, so without it the test cannot run.
    if (!QFileInfo::exists(QStringLiteral("/usr/bin/prlimit")))
        QSKIP("prlimit ausente");
    Ambiente amb(false);
    ServidorTeste servidor;
    CONECTA_PELO_SERVIDOR(amb, servidor);
    loja();
    const int antes = Consulta("SELECT COUNT(*) FROM ESTFIC").toInt();
    amb.logon()->FechaBancos();
    servidor.mata();
    // The file-size limit equals the database's current size, so the database file cannot grow.
    const qint64 tamanho = QFileInfo(NomesLocais().Conecta).size();
    QVERIFY(tamanho > 0);
    QVERIFY2(servidor.reinicia({QStringLiteral("prlimit"), QStringLiteral("--fsize=") + QString::number(tamanho)}),
             qPrintable(servidor.falha));
    QVERIFY2(amb.logon()->DataModuleCreate(), qPrintable(amb.logon()->UltimoErro()));

    NotaEntrada nota;
    nota.numero = "123";
    nota.data = QDate(2024, 6, 15);
    // 5000 lines with a 40-character observation make the processing need more room than the limit
    // allows.
    nota.obs = QString(40, 'X');
    nota.fornecedor = 7;
    for (int i = 0; i < 5000; ++i)
        nota.linhas << LinhaEntrada{i % 2 ? "000001" : "000002", "PRODUTO", 1, 5.0, 0};
    const QString erro = ProcessaEntrada(Logon->Conecta, nota);
    // The operator message must name the lack of disk space and must not be the generic database
    // error.
    QVERIFY2(erro.startsWith("Não há espaço em disco para o banco de dados: nada foi gravado."), qPrintable(erro));
    QVERIFY(!erro.contains("Erro no banco de dados"));
    amb.logon()->FechaBancos();
    servidor.mata();
    // The server is restarted without a limit so the ledger can be checked: the ESTFIC count must
    // equal the one before the refused entry.
    QVERIFY2(servidor.reinicia(QStringList()), qPrintable(servidor.falha));
    QVERIFY2(amb.logon()->DataModuleCreate(), qPrintable(amb.logon()->UltimoErro()));
    QCOMPARE(Consulta("SELECT COUNT(*) FROM ESTFIC").toInt(), antes);
    amb.logon()->FechaBancos();
}

// QTEST_MAIN supplies main(), and the .moc include is needed because the Q_OBJECT class is defined
// in this .cpp file.
QTEST_MAIN(TestEntradaNF)
#include "tst_entradanf.moc"
