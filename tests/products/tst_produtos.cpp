/*
 * Checks the product register TFormProd and the code around it: code normalisation, the next free
 * code, photo paths, and the product and supplier searches TFormLcPro and TFormBuscaFor. Each test
 * builds its own Ambiente and seeds PRODUTOS, ESTFIC and FORNECEDOR with SQL. It then drives the
 * form with keys and clicks, while amb.responde queues the answers to the next boxes. The grid's
 * model Qprod holds a page of rows around the current product, so the tests with 300 products
 * check moves beyond that page and that an edit is saved when the current product changes. Several
 * tests use a separate OutroTerminal connection to change or delete a row while an edit is
 * pending.
 */
#include "Apoio.h"
#include "Ambiente.h"
#include "core/Formularios.h"
#include "core/GradePaginada.h"
#include "core/ListaRegistros.h"
#include "platform/Campos.h"
#include "core/Login.h"
#include "core/Sessao.h"
#include "products/UnitLcProd.h"
#include "core/UnitTabela.h"
#include "products/UnitBuscaFor.h"
#include "products/Estoque.h"
#include "products/Produtos.h"
#include "products/UnitEstIni.h"
#include "products/UnitProd.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QtTest>

// A Qt Test fixture; each _data slot feeds the slot of the same name.
class TestProdutos : public QObject {
    Q_OBJECT
private slots:
    void codigo_inteiro_ganha_seis_digitos_e_outro_fica_aparado_data();
    void codigo_inteiro_ganha_seis_digitos_e_outro_fica_aparado();
    void proximo_codigo_numerico_e_nao_numerico();
    void codigo_desconhecido_cadastra_e_pede_estoque_inicial();
    void codigo_desconhecido_recusado_nao_insere_nada();
    void clonar_copia_so_os_campos_do_clone();
    void clonar_codigo_mais_longo_que_um_codigo_de_produto_nao_copia_nem_mostra_erro();
    void excluir_apaga_produto_e_razao();
    void proximo_codigo_nao_numerico_avisa_no_cadastro();
    void localizar_por_nome_posiciona_o_cadastro();
    void localizar_sem_escolher_deixa_produtos_no_primeiro();
    void fornecedor_escolhido_vem_dos_fornecedores_em_ordem_de_nome();
    void busca_de_fornecedor_le_uma_pagina_a_partir_do_nome_digitado();
    void busca_de_fornecedor_fechada_de_qualquer_jeito_deixa_a_ordem_de_nome_data();
    void busca_de_fornecedor_fechada_de_qualquer_jeito_deixa_a_ordem_de_nome();
    void foto_de_codigo_que_sai_da_pasta_nao_existe();
    void percorrer_o_cadastro_mostra_cada_produto_sem_escrever_pagina();
    void excluir_apaga_o_produto_destacado_na_grade_data();
    void excluir_apaga_o_produto_destacado_na_grade();
    void grade_alcanca_os_produtos_antes_do_atual_data();
    void grade_alcanca_os_produtos_antes_do_atual();
    void gravacao_recusada_nao_deixa_mudar_de_produto_data();
    void gravacao_recusada_nao_deixa_mudar_de_produto();
    void edicao_e_gravada_ao_mudar_de_produto_e_a_lista_mostra_o_gravado_data();
    void edicao_e_gravada_ao_mudar_de_produto_e_a_lista_mostra_o_gravado();
    void enter_da_referencia_chega_ao_grupo_marcado_e_depois_ao_nome();
    void margem_e_a_do_produto_para_onde_a_grade_foi_data();
    void margem_e_a_do_produto_para_onde_a_grade_foi();
    void custo_e_custo_medio_com_a_mascara_dos_precos_data();
    void custo_e_custo_medio_com_a_mascara_dos_precos();
    void valores_mostrados_em_centavos_e_nao_editados_ficam_como_estavam();
    void preco_digitado_e_gravado_e_os_precos_nulos_intocados_ficam_nulos_data();
    void preco_digitado_e_gravado_e_os_precos_nulos_intocados_ficam_nulos();
    void confirme_grava_so_o_campo_digitado_e_deixa_o_que_outro_terminal_gravou_data();
    void confirme_grava_so_o_campo_digitado_e_deixa_o_que_outro_terminal_gravou();
    void nome_digitado_e_entrada_no_codigo_grava_o_nome_data();
    void nome_digitado_e_entrada_no_codigo_grava_o_nome();
    void edicao_recusada_ao_entrar_no_codigo_continua_mostrada();
    void validade_colada_e_gravada_com_o_ano_inteiro_data();
    void validade_colada_e_gravada_com_o_ano_inteiro();
    void produto_excluido_por_outro_terminal_com_edicao_pendente_deixa_seguir_com_aviso_data();
    void produto_excluido_por_outro_terminal_com_edicao_pendente_deixa_seguir_com_aviso();
    void excluir_so_apaga_o_produto_mostrado_escolhido_pelo_codigo();
    void nao_a_cadastrar_deixa_o_codigo_digitado_sem_outro_produto();
    void copiar_colar_guarda_o_que_foi_digitado_no_produto_novo();
    void quantidade_por_caixa_so_para_a_unidade_cx_ao_abrir_data();
    void quantidade_por_caixa_so_para_a_unidade_cx_ao_abrir();
};

// Clicks the middle of column 2 of a model row in the grid's viewport, where a mouse would.
static void clicaLinha(TFormProd &f, int linha)
{
    const QRect r = f.DBGrid1->visualRect(f.Qprod->index(linha, 2));
    QTest::mouseClick(f.DBGrid1->viewport(), Qt::LeftButton, {}, r.center());
}

// Each int packs a key with its modifiers, such as Qt::Key_End | Qt::ControlModifier. The modifier
// mask splits it back into the key End with Ctrl held.
static void teclas(QWidget *w, const QList<int> &lista)
{
    for (int t : lista)
        Tecla(w, Qt::Key(t & ~Qt::KeyboardModifierMask), Qt::KeyboardModifiers(t & Qt::KeyboardModifierMask));
}

// Products 000001 .. n named PRODUTO 1 .. n, each with one ledger row.
static void produtos(int n)
{
    // A single EXECUTE BLOCK inserts all the rows. LPAD pads the counter to six digits, so i = 7
    // gives code '000007', name 'PRODUTO 7' and a ledger entry of 1.
    Executa(QStringLiteral("EXECUTE BLOCK AS DECLARE i INTEGER = 1; BEGIN WHILE (i <= %1) DO BEGIN "
                           "INSERT INTO PRODUTOS (CODIGO, NOME) VALUES (LPAD(:i, 6, '0'), 'PRODUTO ' || :i); "
                           "INSERT INTO ESTFIC (CODIGO, ENTRADA) VALUES (LPAD(:i, 6, '0'), 1); i = i + 1; END END")
                .arg(n));
}

// A code of digits is padded to six, and extra leading zeros go, so '0000123' becomes '000123'.
// Longer numbers stay as typed, bar codes and values past 32 bits included; other codes are only
// trimmed, and blanks alone give an empty code.
void TestProdutos::codigo_inteiro_ganha_seis_digitos_e_outro_fica_aparado_data()
{
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("gravado");
    QTest::newRow("inteiro curto") << "123" << "000123";
    QTest::newRow("zeros a mais") << "0000123" << "000123";
    QTest::newRow("sete digitos") << "1234567" << "1234567";
    QTest::newRow("com brancos") << "  42 " << "000042";
    QTest::newRow("letras") << " AB12 " << "AB12";
    QTest::newRow("codigo de barras") << "7891234567895" << "7891234567895";
    QTest::newRow("alem de 32 bits") << "2147483648" << "2147483648";
    QTest::newRow("maior de 32 bits") << "2147483647" << "2147483647";
    QTest::newRow("vazio") << "   " << "";
}

void TestProdutos::codigo_inteiro_ganha_seis_digitos_e_outro_fica_aparado()
{
    QFETCH(QString, digitado);
    QFETCH(QString, gravado);
    QCOMPARE(NormalizaCodigo(digitado), gravado);
}

// An empty table proposes '1'. After '000041' the next code is '42', numeric and unpadded.
void TestProdutos::proximo_codigo_numerico_e_nao_numerico()
{
    Ambiente amb;
    const QSqlDatabase db = Logon->Conecta;
    auto p = ProximoCodigoProduto(db);
    QCOMPARE(p.codigo, QString("1"));
    Executa("INSERT INTO PRODUTOS (CODIGO) VALUES ('000041')");
    p = ProximoCodigoProduto(db);
    QVERIFY(p.numerico);
    QCOMPARE(p.codigo, QString("42"));
    // Text order, not numeric order: 999999 stands after 1000000.
    Executa("INSERT INTO PRODUTOS (CODIGO) VALUES ('999999')");
    Executa("INSERT INTO PRODUTOS (CODIGO) VALUES ('1000000')");
    // By text order the highest code is '999999', and one more than that is 1000000.
    QCOMPARE(ProximoCodigoProduto(db).codigo, QString("1000000"));
    // 'ABC' sorts above every code of digits, so the last code is not numeric and no code is
    // proposed.
    Executa("INSERT INTO PRODUTOS (CODIGO) VALUES ('ABC')");
    p = ProximoCodigoProduto(db);
    QVERIFY(!p.numerico);
    QCOMPARE(p.codigo, QString());
}

void TestProdutos::codigo_desconhecido_cadastra_e_pede_estoque_inicial()
{
    Ambiente amb;
    // The fixed day that the initial-stock ledger row must carry.
    amb.fixaData(QDate(2024, 7, 3));
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME) VALUES ('000001', 'PRIMEIRO')");
    TFormProd f;
    Ativa(&f);
    f.Edit1->setFocus();
    f.Edit1->clear();
    amb.responde(1);   // "Produto nao Localizado, Cadastra?" Yes
    // Typing '123' and Enter asks about the unknown code. After Yes, row '000123' already exists
    // in PRODUTOS before any confirm, and the clone button is enabled for the new product.
    Digita(f.Edit1, "123", true);
    QCOMPARE(amb.textos(), QStringList{"Produto nao Localizado, Cadastra?"});
    QCOMPARE(amb.caixas.first().titulo, QString("Aviso"));
    QCOMPARE(Consulta("SELECT COUNT(*) FROM PRODUTOS WHERE CODIGO = '000123'").toInt(), 1);
    QVERIFY(f.novoProduto());
    QVERIFY(f.BitBtn5->isEnabled());
    QCOMPARE(f.codigoAtual(), QString("000123"));

    // Reference and name are stored in upper case. The price '2.5' with a dot and the minimum
    // '2,5' with a comma both read 2.5, and the 'abc' typed in DBEdit6 ends up as VALOR2 0.
    Digita(f.DBEdit15, "ref-9");
    f.DBEdit2->setFocus();
    Digita(f.DBEdit2, "caneta azul");
    f.DBEdit8->setFocus();
    Digita(f.DBEdit8, "2.5");
    f.DBEdit11->setFocus();
    Digita(f.DBEdit11, "2,5");
    f.DBEdit6->setFocus();
    Digita(f.DBEdit6, "abc");
    QString codigoNoDialogo;
    // Confirming a new product opens TFormEstIni for the initial stock, showing the code. Typing
    // 7.5 with Enter and pressing BitBtn3 write one 'Estoque Inicial' ledger row dated on the
    // fixed day, while ESTGERAL stays NULL.
    AoAbrir("TFormEstIni", [&](QWidget *w) {
        auto *e = static_cast<TFormEstIni *>(w);
        codigoNoDialogo = e->Label1->text();
        e->Edit2->selectAll();
        Digita(e->Edit2, "7.5", true);
        Clica(e->BitBtn3);
    });
    Clica(f.BitBtn1);
    QCOMPARE(codigoNoDialogo, QString("000123"));
    QSqlQuery q(Logon->Conecta);
    QVERIFY(q.exec("SELECT NOME, REFERENCIA, VALOR, MINIMO, VALOR2, ESTGERAL FROM PRODUTOS WHERE CODIGO = '000123'"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QString("CANETA AZUL"));
    QCOMPARE(q.value(1).toString(), QString("REF-9"));
    QCOMPARE(q.value(2).toDouble(), 2.5);
    QCOMPARE(q.value(3).toDouble(), 2.5);
    QCOMPARE(q.value(4).toDouble(), 0.0);
    QVERIFY(q.value(5).isNull());
    QVERIFY(q.exec("SELECT HISTORICO, ENTRADA, DATA FROM ESTFIC WHERE CODIGO = '000123'"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QString("Estoque Inicial"));
    QCOMPARE(q.value(1).toDouble(), 7.5);
    QCOMPARE(q.value(2).toDate(), QDate(2024, 7, 3));
    QVERIFY(!q.next());
    // After that save the product is no longer new, and the ledger gives a stock of 7.5.
    QVERIFY(!f.novoProduto());
    QCOMPARE(EstoqueProduto(Logon->Conecta, "000123"), 7.5);
}

// Answering No for 'ABC' inserts no row. QTRY waits for the focus to come back to the code field.
void TestProdutos::codigo_desconhecido_recusado_nao_insere_nada()
{
    Ambiente amb;
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME) VALUES ('000001', 'PRIMEIRO')");
    TFormProd f;
    Ativa(&f);
    f.Edit1->setFocus();
    f.Edit1->clear();
    amb.responde(0);   // No
    Digita(f.Edit1, "ABC", true);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f.Edit1));
    QCOMPARE(amb.textos(), QStringList{"Produto nao Localizado, Cadastra?"});
    QCOMPARE(Consulta("SELECT COUNT(*) FROM PRODUTOS").toInt(), 1);
    QVERIFY(!f.novoProduto());
}

// A new 000050 is cloned from ' 7 ', normalised to 000007. Name, reference, class, unit, cost and
// price are copied; the supplier reads 0, and VALOR1, MARCA and COR stay NULL although the model
// has them.
void TestProdutos::clonar_copia_so_os_campos_do_clone()
{
    Ambiente amb;
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME, REFERENCIA, CLASSE, UNIDADE, CUSTO, VALOR, VALOR1, MARCA, COR) "
            "VALUES ('000007', 'MODELO', 'R7', 3, 'CX', 4, 9, 11, 'MARCA', 'AZUL')");
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME) VALUES ('000001', 'PRIMEIRO')");
    TFormProd f;
    Ativa(&f);
    f.Edit1->setFocus();
    f.Edit1->clear();
    amb.responde(1);
    Digita(f.Edit1, "50", true);
    QVERIFY(f.novoProduto());
    amb.responde(1, " 7 ");   // the code to clone, normalised like the code field
    Clica(f.BitBtn5);
    QSqlQuery q(Logon->Conecta);
    QVERIFY(q.exec("SELECT NOME, REFERENCIA, CLASSE, UNIDADE, FORNECEDOR, CUSTO, VALOR, VALOR1, MARCA, COR "
                   "FROM PRODUTOS WHERE CODIGO = '000050'"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QString("MODELO"));
    QCOMPARE(q.value(1).toString(), QString("R7"));
    QCOMPARE(q.value(2).toInt(), 3);
    QCOMPARE(q.value(3).toString(), QString("CX"));
    QCOMPARE(q.value(4).toInt(), 0);
    QCOMPARE(q.value(5).toDouble(), 4.0);
    QCOMPARE(q.value(6).toDouble(), 9.0);
    QVERIFY(q.value(7).isNull());
    QVERIFY(q.value(8).isNull());
    QVERIFY(q.value(9).isNull());
    QCOMPARE(f.DBEdit2->text(), QString("MODELO"));
    QVERIFY(f.novoProduto());   // saving still asks for the initial stock
    const auto caixa = amb.caixas.last();
    QCOMPARE(caixa.titulo, QString("Clonar Codigo"));
    QCOMPARE(caixa.texto, QString("Digiteo Codigo a ser clonado.."));
}

// Fifteen digits cannot be a product code. After the prompt no other box appears, and the new
// product's name stays empty.
void TestProdutos::clonar_codigo_mais_longo_que_um_codigo_de_produto_nao_copia_nem_mostra_erro()
{
    Ambiente amb;
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME) VALUES ('000001', 'PRIMEIRO')");
    TFormProd f;
    Ativa(&f);
    f.Edit1->setFocus();
    f.Edit1->clear();
    amb.responde(1);
    Digita(f.Edit1, "50", true);
    QVERIFY(f.novoProduto());
    // Cleared so that the clone prompt is the only box left to compare.
    amb.caixas.clear();
    amb.responde(1, QString(15, '7'));
    Clica(f.BitBtn5);
    QCOMPARE(amb.textos(), QStringList{"Digiteo Codigo a ser clonado.."});
    QCOMPARE(Consulta("SELECT COALESCE(NOME, '') FROM PRODUTOS WHERE CODIGO = '000050'").toString(), QString());
}

// Two products with three ledger rows. Deleting 000002 must remove its two rows and leave 000001's
// single row.
void TestProdutos::excluir_apaga_produto_e_razao()
{
    Ambiente amb;
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME) VALUES ('000001', 'PRIMEIRO')");
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME) VALUES ('000002', 'SEGUNDO')");
    Executa("INSERT INTO ESTFIC (CODIGO, ENTRADA) VALUES ('000002', 5)");
    Executa("INSERT INTO ESTFIC (CODIGO, SAIDA) VALUES ('000002', 1)");
    Executa("INSERT INTO ESTFIC (CODIGO, ENTRADA) VALUES ('000001', 3)");
    TFormProd f;
    Ativa(&f);
    f.Edit1->setFocus();
    f.Edit1->clear();
    Digita(f.Edit1, "2", true);
    QCOMPARE(f.codigoAtual(), QString("000002"));
    f.Edit1->setFocus();
    amb.responde(0);   // No: nothing goes
    Clica(f.SpeedButton3);
    QCOMPARE(Consulta("SELECT COUNT(*) FROM PRODUTOS").toInt(), 2);
    // "Não" went back to the first product: the second chosen again by its code
    f.Edit1->setFocus();
    // QTRY waits until the focus set above has arrived before typing.
    QTRY_VERIFY(f.Edit1->hasFocus());
    f.Edit1->selectAll();
    Digita(f.Edit1, "2", true);
    QCOMPARE(f.codigoAtual(), QString("000002"));
    amb.responde(1);
    Clica(f.SpeedButton3);
    QCOMPARE(amb.caixas.last().texto, QString("Deseja Excluir Este Registro ?"));
    QCOMPARE(amb.caixas.last().titulo, QString("Excluir"));
    QCOMPARE(Consulta("SELECT COUNT(*) FROM PRODUTOS WHERE CODIGO = '000002'").toInt(), 0);
    QCOMPARE(Consulta("SELECT COUNT(*) FROM ESTFIC WHERE CODIGO = '000002'").toInt(), 0);
    QCOMPARE(Consulta("SELECT COUNT(*) FROM ESTFIC").toInt(), 1);
    // After the delete the form shows 000001, and the clone button is disabled because that
    // product is not new.
    QCOMPARE(f.Edit1->text(), QString("000001"));
    QVERIFY(!f.BitBtn5->isEnabled());
}

// SpeedButton6 proposes one more than the last code: '10' after 000009. With 'XYZ' as the last
// code it shows one box instead and clears the code field.
void TestProdutos::proximo_codigo_nao_numerico_avisa_no_cadastro()
{
    Ambiente amb;
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME) VALUES ('000009', 'NOVE')");
    TFormProd f;
    Ativa(&f);
    f.Edit1->setFocus();
    Clica(f.SpeedButton6);
    QCOMPARE(f.Edit1->text(), QString("10"));
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME) VALUES ('XYZ', 'LETRAS')");
    Clica(f.SpeedButton6);
    QCOMPARE(amb.textos(), QStringList{"|       Ultimo codigo não numerico...        |"});
    QCOMPARE(f.Edit1->text(), QString());
}

// The shared TabProd is open before the search. Choosing 'BET' returns 000002 in CodRetorno and in
// ProdutoLocalizado, fills code and name, shows the average 2.5 as '2,50' and leaves TabProd open
// on that row.
void TestProdutos::localizar_por_nome_posiciona_o_cadastro()
{
    Ambiente amb;
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME, MEDIO) VALUES ('000001', 'ALFA', 1)");
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME, MEDIO) VALUES ('000002', 'BETA', 2.5)");
    TTabela tabela(amb.logon());
    QVERIFY(tabela.TabProd.Open());
    TFormProd f;
    Ativa(&f);
    AoAbrir("TFormLcPro", [](QWidget *w) {
        auto *l = static_cast<TFormLcPro *>(w);
        Digita(l->Edit1, "BET", true);
        Tecla(l->DBGrid1, Qt::Key_Return);
    });
    Clica(f.SpeedButton4);
    QCOMPARE(Sessao.CodRetorno, QString("000002"));
    QCOMPARE(f.Edit1->text(), QString("000002"));
    QCOMPARE(f.DBEdit2->text(), QString("BETA"));
    QCOMPARE(f.Label15->text().trimmed(), QString("2,50"));
    // The lookup leaves the shared products open on the chosen one.
    QVERIFY(tabela.TabProd.Active());
    QCOMPARE(tabela.TabProd.FieldByName("CODIGO").AsString(), QString("000002"));
    QCOMPARE(Sessao.ProdutoLocalizado, QString("000002"));
}

// A search closed from its window: TabProd is closed while the search runs and nothing is
// returned. Afterwards TabProd is open again on 000001, the first by code, not the row it stood on
// before and not the first by name.
void TestProdutos::localizar_sem_escolher_deixa_produtos_no_primeiro()
{
    Ambiente amb;
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME) VALUES ('000002', 'ALFA')");
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME) VALUES ('000001', 'BETA')");
    TTabela tabela(amb.logon());
    QVERIFY(tabela.TabProd.Open());
    QVERIFY(tabela.TabProd.Locate("CODIGO", "000002"));
    bool fechadaDurante = false;
    // Records whether the shared table is closed while the search is showing.
    AoAbrir("TFormLcPro", [&](QWidget *w) {
        fechadaDurante = !tabela.TabProd.Active();
        FechaPelaJanela(w);
    });
    Formularios::Executa("TFormLcPro");
    QVERIFY(fechadaDurante);
    QCOMPARE(Sessao.CodRetorno, QString());
    QVERIFY(tabela.TabProd.Active());
    QCOMPARE(tabela.TabProd.FieldByName("CODIGO").AsString(), QString("000001"));
}

// Suppliers are inserted out of name order. Closing the search without typing returns the row it
// stands on, ALFA with code 3; typing 'br' and Enter returns BRAVO, code 2. The shared TabForne is
// left ordered by NOME on BRAVO, with ZULU next.
void TestProdutos::fornecedor_escolhido_vem_dos_fornecedores_em_ordem_de_nome()
{
    Ambiente amb;
    Executa("INSERT INTO FORNECEDOR (CODIGO, NOME) VALUES (1, 'ZULU')");
    Executa("INSERT INTO FORNECEDOR (CODIGO, NOME) VALUES (2, 'BRAVO')");
    Executa("INSERT INTO FORNECEDOR (CODIGO, NOME) VALUES (3, 'ALFA')");
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME) VALUES ('000001', 'PRIMEIRO')");
    TTabela tabela(amb.logon());
    TFormProd f;
    Ativa(&f);
    // Nothing typed: the row the list stands on, the first by name.
    AoAbrir("TFormBuscaFor", [](QWidget *w) { FechaPelaJanela(w); });
    Clica(f.SpeedButton9);
    QCOMPARE(Sessao.CodRetorno, QString("3"));
    QCOMPARE(f.DBEdit10->text(), QString("3"));
    QCOMPARE(f.DBText2->text(), QString("ALFA"));
    AoAbrir("TFormBuscaFor", [](QWidget *w) {
        auto *b = static_cast<TFormBuscaFor *>(w);
        Digita(b->Edit1, "br", true);
    });
    Clica(f.SpeedButton9);
    QCOMPARE(Sessao.CodRetorno, QString("2"));
    QCOMPARE(f.DBEdit10->text(), QString("2"));
    QCOMPARE(tabela.TabForne.IndexFieldNames(), QString("NOME"));
    QCOMPARE(tabela.TabForne.FieldByName("NOME").AsString(), QString("BRAVO"));
    QVERIFY(tabela.TabForne.Next());
    QCOMPARE(tabela.TabForne.FieldByName("NOME").AsString(), QString("ZULU"));
}

void TestProdutos::busca_de_fornecedor_fechada_de_qualquer_jeito_deixa_a_ordem_de_nome_data()
{
    QTest::addColumn<int>("fecho");   // 0 Esc, 1 the close box, 2 Enter
    QTest::newRow("esc") << 0;
    QTest::newRow("caixa de fechar") << 1;
    QTest::newRow("enter") << 2;
}

// However the search is closed, Esc included, it returns the row found for 'br' and leaves the
// shared table ordered by name on that row.
void TestProdutos::busca_de_fornecedor_fechada_de_qualquer_jeito_deixa_a_ordem_de_nome()
{
    QFETCH(int, fecho);
    Ambiente amb;
    Executa("INSERT INTO FORNECEDOR (CODIGO, NOME) VALUES (1, 'ZULU')");
    Executa("INSERT INTO FORNECEDOR (CODIGO, NOME) VALUES (2, 'BRAVO')");
    Executa("INSERT INTO FORNECEDOR (CODIGO, NOME) VALUES (3, 'ALFA')");
    TTabela tabela(amb.logon());
    // The suppliers in code order, as a register behind left them.
    tabela.TabForne.SetIndexFieldNames(QStringLiteral("CODIGO"));
    QVERIFY(tabela.TabForne.Open());
    TFormBuscaFor f;
    f.show();
    // Shown modeless so keys can be sent to it, after waiting for the window to be exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&f, EsperaMaxima));
    f.Edit1->setFocus();
    QTest::keyClicks(f.Edit1, "br");
    if (fecho == 0)
        QTest::keyClick(f.Edit1, Qt::Key_Escape);
    else if (fecho == 1)
        FechaPelaJanela(&f);
    else
        QTest::keyClick(f.Edit1, Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(!f.isVisible(), EsperaMaxima);
    QCOMPARE(Sessao.CodRetorno, QString("2"));
    QVERIFY(tabela.TabForne.Active());
    QCOMPARE(tabela.TabForne.IndexFieldNames(), QString("NOME"));
    QCOMPARE(tabela.TabForne.FieldByName("NOME").AsString(), QString("BRAVO"));
    QVERIFY(tabela.TabForne.Next());
    QCOMPARE(tabela.TabForne.FieldByName("NOME").AsString(), QString("ZULU"));
}

// A code gives the photo path imagens/<code>.jpg. An empty code, or one holding '..', '/' or '\',
// gives an empty path. TamanhoFotoProduto halves 354 × 300 to 177 × 150 and gives an invalid size
// for 80 × 80.
void TestProdutos::foto_de_codigo_que_sai_da_pasta_nao_existe()
{
    Ambiente amb;
    QVERIFY(ArquivoFotoProduto("000123").endsWith("/imagens/000123.jpg"));
    QCOMPARE(ArquivoFotoProduto("../X"), QString());
    QCOMPARE(ArquivoFotoProduto("A/B"), QString());
    QCOMPARE(ArquivoFotoProduto("A\\B"), QString());
    QCOMPARE(ArquivoFotoProduto(""), QString());
    QCOMPARE(TamanhoFotoProduto(QSize(354, 300)), QSize(177, 150));
    QCOMPARE(TamanhoFotoProduto(QSize(354, 600)), QSize(118, 221));
    QVERIFY(!TamanhoFotoProduto(QSize(80, 80)).isValid());
}

void TestProdutos::busca_de_fornecedor_le_uma_pagina_a_partir_do_nome_digitado()
{
    Ambiente amb;
    QSqlQuery q(Logon->Conecta);
    q.prepare("INSERT INTO FORNECEDOR (CODIGO, NOME) VALUES (?, ?)");
    // 250 suppliers named FORNECEDOR 001 to 250, with the number padded to three digits so names
    // sort in number order.
    for (int i = 1; i <= 250; ++i) {
        q.addBindValue(i);
        q.addBindValue(QString("FORNECEDOR %1").arg(i, 3, 10, QChar('0')));
        QVERIFY(q.exec());
    }
    TTabela tabela(amb.logon());
    TFormBuscaFor f;
    // The search holds 100 rows at a time, not all 250.
    QCOMPARE(f.TabForne->quantidade(), 100);
    // Typing without Enter moves the current row to the first name that begins with the text,
    // ignoring case. 'fornecedor 2' lands on 200, and adding '31' lands on 231, with the page
    // still at most 100 rows.
    Digita(f.Edit1, "fornecedor 2");
    QCOMPARE(f.TabForne->valor(f.DBGrid1->currentIndex().row(), "NOME").toString(), QString("FORNECEDOR 200"));
    Digita(f.Edit1, "31");
    QCOMPARE(f.TabForne->valor(f.DBGrid1->currentIndex().row(), "NOME").toString(), QString("FORNECEDOR 231"));
    QVERIFY(f.TabForne->quantidade() <= 100);
    // No name begins with the text: the list stays where it was.
    Digita(f.Edit1, "X");
    QCOMPARE(f.TabForne->valor(f.DBGrid1->currentIndex().row(), "NOME").toString(), QString("FORNECEDOR 231"));
    // accept returns the current row's code and moves the shared TabForne to it.
    f.accept();
    QCOMPARE(Sessao.CodRetorno, QString("231"));
    QCOMPARE(tabela.TabForne.FieldByName("CODIGO").AsInteger(), 231);
}

// Moving through the register must write no page: PaginasEscritas differs by 0 between before and
// after, and no box appears. From 000002, Navegador[1] reaches 000001 and looks up ATACADAO from
// supplier code 7; Navegador[3] reaches 000003.
void TestProdutos::percorrer_o_cadastro_mostra_cada_produto_sem_escrever_pagina()
{
    Ambiente amb;
    Executa("INSERT INTO FORNECEDOR (CODIGO, NOME) VALUES (7, 'ATACADAO')");
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME, FORNECEDOR) VALUES ('000001', 'ALFA', 7)");
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME) VALUES ('000002', 'BETA')");
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME, VALIDADE) VALUES ('000003', 'GAMA', '2027-01-31')");
    TTabela tabela(amb.logon());
    TFormProd f;
    Ativa(&f);
    const qint64 antes = PaginasEscritas(Logon->Conecta);
    QVERIFY(antes >= 0);
    f.Edit1->setFocus();
    Digita(f.Edit1, "2", true);
    QCOMPARE(f.DBEdit2->text(), QString("BETA"));
    Clica(f.Navegador[1]);
    QCOMPARE(f.codigoAtual(), QString("000001"));
    QCOMPARE(f.DBEdit2->text(), QString("ALFA"));
    QCOMPARE(f.DBText2->text(), QString("ATACADAO"));
    Clica(f.Navegador[3]);
    QCOMPARE(f.codigoAtual(), QString("000003"));
    QCOMPARE(f.DBEdit2->text(), QString("GAMA"));
    QCOMPARE(PaginasEscritas(Logon->Conecta) - antes, 0);
    QCOMPARE(amb.textos(), QStringList());
}

// The grid row clicked and the keys pressed decide which product becomes current and is deleted.
// Row 0 with two Downs and row 3 with one Up both give 000003, and Ctrl+End gives the last
// product, 000005.
void TestProdutos::excluir_apaga_o_produto_destacado_na_grade_data()
{
    QTest::addColumn<int>("clicada");
    QTest::addColumn<QList<int>>("teclas");
    QTest::addColumn<QString>("apagado");
    QTest::newRow("clique na primeira e duas setas abaixo") << 0 << QList<int>{Qt::Key_Down, Qt::Key_Down} << "000003";
    QTest::newRow("clique na quarta e seta acima") << 3 << QList<int>{Qt::Key_Up} << "000003";
    QTest::newRow("ctrl end") << 0 << QList<int>{Qt::Key_End | Qt::ControlModifier} << "000005";
    QTest::newRow("so o clique") << 1 << QList<int>{} << "000002";
}

// The highlighted row drives the code, the name and RegistroAtual. The delete then removes only
// that product and its ledger row, leaving 4 products and 000001's ledger row.
void TestProdutos::excluir_apaga_o_produto_destacado_na_grade()
{
    QFETCH(int, clicada);
    QFETCH(QList<int>, teclas);
    QFETCH(QString, apagado);
    Ambiente amb;
    produtos(5);
    TFormProd f;
    Ativa(&f);
    QCOMPARE(f.codigoAtual(), QString("000001"));
    clicaLinha(f, clicada);
    ::teclas(f.DBGrid1, teclas);
    QTRY_COMPARE(f.Edit1->text(), apagado);
    QCOMPARE(f.DBEdit2->text(), QStringLiteral("PRODUTO %1").arg(apagado.toInt()));
    QCOMPARE(f.RegistroAtual().toString(), apagado);
    amb.responde(1);
    Clica(f.SpeedButton3);
    QCOMPARE(amb.textos(), QStringList{"Deseja Excluir Este Registro ?"});
    QCOMPARE(Consulta(QStringLiteral("SELECT COUNT(*) FROM PRODUTOS WHERE CODIGO = '%1'").arg(apagado)).toInt(), 0);
    QCOMPARE(Consulta(QStringLiteral("SELECT COUNT(*) FROM ESTFIC WHERE CODIGO = '%1'").arg(apagado)).toInt(), 0);
    QCOMPARE(Consulta("SELECT COUNT(*) FROM PRODUTOS").toInt(), 4);
    QCOMPARE(Consulta("SELECT COUNT(*) FROM ESTFIC WHERE CODIGO = '000001'").toInt(), 1);
}

// From 000250, inside a page around it: Up reaches 000249 within the page, Ctrl+Home reaches the
// first product outside it, and Ctrl+End after that reaches the last, 000300.
void TestProdutos::grade_alcanca_os_produtos_antes_do_atual_data()
{
    QTest::addColumn<QList<int>>("teclas");
    QTest::addColumn<QString>("mostrado");
    QTest::newRow("seta acima") << QList<int>{Qt::Key_Up} << "000249";
    QTest::newRow("ctrl home") << QList<int>{Qt::Key_Home | Qt::ControlModifier} << "000001";
    QTest::newRow("ctrl home e ctrl end") << QList<int>{Qt::Key_Home | Qt::ControlModifier, Qt::Key_End | Qt::ControlModifier}
                                          << "000300";
}

void TestProdutos::grade_alcanca_os_produtos_antes_do_atual()
{
    QFETCH(QList<int>, teclas);
    QFETCH(QString, mostrado);
    Ambiente amb;
    produtos(300);
    TFormProd f;
    Ativa(&f);
    f.Edit1->setFocus();
    f.Edit1->selectAll();
    Digita(f.Edit1, "250", true);
    QCOMPARE(f.codigoAtual(), QString("000250"));
    QCOMPARE(f.Qprod->valor(Campos::LinhaAtual(f.DBGrid1), "CODIGO").toString(), QString("000250"));
    QVERIFY(f.Qprod->quantidade() < 300);   // a page around the product, not the whole register
    f.DBGrid1->setFocus();
    ::teclas(f.DBGrid1, teclas);
    QTRY_COMPARE(f.Edit1->text(), mostrado);
    QCOMPARE(f.DBEdit2->text(), QStringLiteral("PRODUTO %1").arg(mostrado.toInt()));
    QCOMPARE(f.Qprod->valor(Campos::LinhaAtual(f.DBGrid1), "CODIGO").toString(), mostrado);
    QCOMPARE(amb.textos(), QStringList());
}

void TestProdutos::gravacao_recusada_nao_deixa_mudar_de_produto_data()
{
    QTest::addColumn<QString>("movimento");
    QTest::newRow("clique em outra linha") << "clique";
    QTest::newRow("seta abaixo") << "seta";
    QTest::newRow("navegador ao proximo") << "proximo";
    QTest::newRow("navegador ao ultimo") << "ultimo";
}

// A non-numeric value in DBEdit11 makes the save fail on every kind of move. One box appears, and
// the grid row, the code and the fields stay on 000001 with '2x' still shown. Once mended to '2',
// moving to the next product goes through and MINIMO is stored as 2.
void TestProdutos::gravacao_recusada_nao_deixa_mudar_de_produto()
{
    QFETCH(QString, movimento);
    Ambiente amb;
    produtos(3);
    TFormProd f;
    Ativa(&f);
    QCOMPARE(f.codigoAtual(), QString("000001"));
    f.DBEdit11->setFocus();
    Digita(f.DBEdit11, "2x");
    if (movimento == "clique")
        clicaLinha(f, 2);
    else if (movimento == "seta")
        Tecla(f.DBGrid1, Qt::Key_Down);
    else
        Clica(f.Navegador[movimento == "proximo" ? 2 : 3]);
    QCOMPARE(amb.textos(), QStringList{"'2x' não é um valor numérico válido"});
    QTRY_COMPARE(f.Qprod->valor(Campos::LinhaAtual(f.DBGrid1), "CODIGO").toString(), QString("000001"));
    QCOMPARE(f.Edit1->text(), QString("000001"));
    QCOMPARE(f.codigoAtual(), QString("000001"));
    QCOMPARE(f.DBEdit11->text(), QString("2x"));
    QCOMPARE(f.DBEdit2->text(), QString("PRODUTO 1"));
    // Mended, the move goes through with the value stored.
    f.DBEdit11->selectAll();
    Digita(f.DBEdit11, "2");
    Clica(f.Navegador[2]);
    QCOMPARE(f.codigoAtual(), QString("000002"));
    QCOMPARE(Consulta("SELECT MINIMO FROM PRODUTOS WHERE CODIGO = '000001'").toDouble(), 2.0);
}

// Ctrl+Home and Ctrl+End read a new page at one end of the 300, so 000150 is no longer among the
// rows held.
void TestProdutos::edicao_e_gravada_ao_mudar_de_produto_e_a_lista_mostra_o_gravado_data()
{
    QTest::addColumn<QList<int>>("teclas");
    QTest::addColumn<QString>("mostrado");
    QTest::addColumn<bool>("naLista");   // the edited product is still among the rows held
    QTest::newRow("seta abaixo") << QList<int>{Qt::Key_Down} << "000151" << true;
    QTest::newRow("seta abaixo e acima") << QList<int>{Qt::Key_Down, Qt::Key_Up} << "000150" << true;
    QTest::newRow("ctrl home") << QList<int>{Qt::Key_Home | Qt::ControlModifier} << "000001" << false;
    QTest::newRow("ctrl end") << QList<int>{Qt::Key_End | Qt::ControlModifier} << "000300" << false;
}

// Over 300 products the list holds a page around the product; an edit then a move (the
// jumps to either end included, which read the list anew) posts the edit, and the list
// shows the name and price written.
void TestProdutos::edicao_e_gravada_ao_mudar_de_produto_e_a_lista_mostra_o_gravado()
{
    QFETCH(QList<int>, teclas);
    QFETCH(QString, mostrado);
    QFETCH(bool, naLista);
    Ambiente amb;
    produtos(300);
    TFormProd f;
    Ativa(&f);
    f.Edit1->setFocus();
    f.Edit1->selectAll();
    Digita(f.Edit1, "150", true);
    QCOMPARE(f.codigoAtual(), QString("000150"));
    // Product 150 sits in a page that holds neither the first nor the last product.
    QVERIFY(!f.Qprod->temInicio() && !f.Qprod->temFim());
    Clica(f.DBEdit2);
    f.DBEdit2->selectAll();
    Digita(f.DBEdit2, "caneta azul");
    Clica(f.DBEdit8);
    f.DBEdit8->selectAll();
    Digita(f.DBEdit8, "12,50");
    f.DBGrid1->setFocus();
    ::teclas(f.DBGrid1, teclas);
    QTRY_COMPARE(f.Edit1->text(), mostrado);
    QCOMPARE(f.Qprod->valor(Campos::LinhaAtual(f.DBGrid1), "CODIGO").toString(), mostrado);
    QCOMPARE(amb.textos(), QStringList());
    QCOMPARE(Consulta("SELECT NOME FROM PRODUTOS WHERE CODIGO = '000150'").toString(), QString("CANETA AZUL"));
    QCOMPARE(Consulta("SELECT VALOR FROM PRODUTOS WHERE CODIGO = '000150'").toDouble(), 12.5);
    // procura returns the held row of a code, or a negative number when that code is not held.
    const int linha = f.Qprod->procura("CODIGO", "000150");
    QCOMPARE(linha >= 0, naLista);
    if (linha >= 0) {
        QCOMPARE(f.Qprod->valor(linha, "NOME").toString(), QString("CANETA AZUL"));
        QCOMPARE(f.Qprod->valor(linha, "VALOR").toDouble(), 12.5);
    }
    // Staying on 000150, or coming back to it, shows the saved values; anywhere else the fields
    // show that other product.
    if (mostrado == "000150") {
        QCOMPARE(f.DBEdit2->text(), QString("CANETA AZUL"));
        QCOMPARE(f.DBEdit8->text(), QString("12,50"));
    } else {
        QCOMPARE(f.DBEdit2->text(), QStringLiteral("PRODUTO %1").arg(mostrado.toInt()));
    }
}

// From the reference field, Enter goes to the group combo, and Enter there goes on to the name.
// The combo is grabbed as an image before and after to check that it is drawn as focused, and its
// choice is still index 0 after the name is typed in upper case.
void TestProdutos::enter_da_referencia_chega_ao_grupo_marcado_e_depois_ao_nome()
{
    Ambiente amb;
    Executa("INSERT INTO TIPOS (CODIGO, NOME) VALUES (1, 'BEBIDAS')");
    Executa("INSERT INTO TIPOS (CODIGO, NOME) VALUES (2, 'CANETAS')");
    produtos(1);
    TFormProd f;
    Ativa(&f);
    f.DBEdit15->setFocus();
    QTRY_VERIFY(f.DBEdit15->hasFocus());
    // Taken while the reference field has the focus, as the combo's unfocused look.
    const QImage semFoco = f.DBLookupComboBox1->grab().toImage();
    Tecla(f.DBEdit15, Qt::Key_Return);
    QTRY_VERIFY(f.DBLookupComboBox1->hasFocus());
    // The group that has the focus is drawn marked, as after Tab.
    QVERIFY(f.DBLookupComboBox1->grab().toImage() != semFoco);
    Tecla(f.DBLookupComboBox1, Qt::Key_Return);
    QTRY_VERIFY(f.DBEdit2->hasFocus());
    f.DBEdit2->selectAll();
    Digita(f.DBEdit2, "caneta azul");
    QCOMPARE(f.DBEdit2->text(), QString("CANETA AZUL"));
    QCOMPARE(f.DBLookupComboBox1->currentIndex(), 0);
}

// The margin is (VALOR − CUSTO) / CUSTO: 000002 gives (12 − 10) / 10 = 20,0%. 000003 has no cost,
// so it shows '0.0%' and an average of '0,00'.
void TestProdutos::margem_e_a_do_produto_para_onde_a_grade_foi_data()
{
    QTest::addColumn<int>("clicada");          // -1: no click, the navigator's "next"
    QTest::addColumn<QList<int>>("teclas");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("margem");
    QTest::addColumn<QString>("medio");
    QTest::newRow("clique na segunda") << 1 << QList<int>{} << "000002" << "20,0%" << "2,50";
    QTest::newRow("clique na primeira e seta abaixo") << 0 << QList<int>{Qt::Key_Down} << "000002" << "20,0%" << "2,50";
    QTest::newRow("clique na primeira e ctrl end") << 0 << QList<int>{Qt::Key_End | Qt::ControlModifier} << "000003"
                                                  << "0.0%" << "0,00";   // no cost, no average
    QTest::newRow("navegador proximo") << -1 << QList<int>{} << "000002" << "20,0%" << "2,50";
}

void TestProdutos::margem_e_a_do_produto_para_onde_a_grade_foi()
{
    QFETCH(int, clicada);
    QFETCH(QList<int>, teclas);
    QFETCH(QString, codigo);
    QFETCH(QString, margem);
    QFETCH(QString, medio);
    Ambiente amb;
    // 000001 gives (15 − 10) / 10 = 50,0%, with an average of 4.89.
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME, CUSTO, VALOR, MEDIO) VALUES ('000001', 'ALFA', 10, 15, 4.89)");
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME, CUSTO, VALOR, MEDIO) VALUES ('000002', 'BETA', 10, 12, 2.5)");
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME, VALOR) VALUES ('000003', 'GAMA', 5)");
    TTabela tabela(amb.logon());
    TFormProd f;
    Ativa(&f);
    // The first product entered by its code: its margin.
    f.Edit1->setFocus();
    Digita(f.Edit1, "1", true);
    QTRY_COMPARE(f.Label29->text(), QString("50,0%"));
    QCOMPARE(f.Label15->text().trimmed(), QString("4,89"));
    // A row value of -1 uses the navigator's next button instead of a click; the keys then go to
    // the grid either way.
    if (clicada >= 0)
        clicaLinha(f, clicada);
    else
        Clica(f.Navegador[2]);
    ::teclas(f.DBGrid1, teclas);
    QTRY_COMPARE(f.Edit1->text(), codigo);
    QCOMPARE(f.Label29->text(), margem);
    QCOMPARE(f.Label15->text().trimmed(), medio);   // "Custo Medio" of the product shown
}

// A NULL average and a zero average both show 0,00.
void TestProdutos::custo_e_custo_medio_com_a_mascara_dos_precos_data()
{
    QTest::addColumn<QString>("medio");   // SQL literal
    QTest::addColumn<QString>("mostrado");
    QTest::newRow("sem custo medio") << "NULL" << "0,00";
    QTest::newRow("custo medio zero") << "0" << "0,00";
    QTest::newRow("custo medio com centavos") << "7.4" << "7,40";
}

// The code typed and left: "Custo" beside the prices, "Custo Medio" with the decimal comma.
void TestProdutos::custo_e_custo_medio_com_a_mascara_dos_precos()
{
    QFETCH(QString, medio);
    QFETCH(QString, mostrado);
    Ambiente amb;
    // 000001 is shown first; 000002 holds the values checked, with the row's own average.
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME, CUSTO, VALOR, VALOR1, VALOR2, MEDIO) "
            "VALUES ('000001', 'ALFA', 1, 2, 2, 2, 1)");
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME, CUSTO, VALOR, VALOR1, VALOR2, MEDIO) "
            "VALUES ('000002', 'BETA', 13.2, 15.5, 14, 13.9, " + medio + ")");
    TFormProd f;
    Ativa(&f);
    // Waits for the code field to take the focus after the form opens.
    QTRY_VERIFY(f.Edit1->hasFocus());
    f.Edit1->selectAll();
    Digita(f.Edit1, "2", true);
    QTRY_COMPARE(f.DBEdit2->text(), QString("BETA"));
    QCOMPARE(f.DBEdit8->text(), QString("15,50"));
    QCOMPARE(f.DBEdit9->text(), QString("13,20"));
    QCOMPARE(f.Label15->text().trimmed(), mostrado);
    // No dot anywhere: the comma is the only decimal separator.
    QVERIFY(!f.Label15->text().contains('.'));
    QCOMPARE(amb.textos(), QStringList());
}

// Cost and prices kept in thousandths show cents; a save of another field stores them as they were.
void TestProdutos::valores_mostrados_em_centavos_e_nao_editados_ficam_como_estavam()
{
    Ambiente amb;
    produtos(2);
    // Values in thousandths and beyond. Only MINIMO is typed, so the move must write it alone and
    // keep 2.456, 3.1415 and 2.999 rather than the cents shown.
    Executa("UPDATE PRODUTOS SET CUSTO = 2.456, VALOR = 3.1415, VALOR1 = 2.999, VALOR2 = 2.5 WHERE CODIGO = '000001'");
    TFormProd f;
    Ativa(&f);
    QCOMPARE(f.codigoAtual(), QString("000001"));
    QCOMPARE(f.DBEdit9->text(), QString("2,46"));
    QCOMPARE(f.DBEdit8->text(), QString("3,14"));
    f.DBEdit11->setFocus();
    Digita(f.DBEdit11, "4");
    Clica(f.Navegador[2]);
    QCOMPARE(f.codigoAtual(), QString("000002"));
    QCOMPARE(amb.textos(), QStringList());
    QCOMPARE(Consulta("SELECT MINIMO FROM PRODUTOS WHERE CODIGO = '000001'").toDouble(), 4.0);
    QCOMPARE(Consulta("SELECT CUSTO FROM PRODUTOS WHERE CODIGO = '000001'").toDouble(), 2.456);
    QCOMPARE(Consulta("SELECT VALOR FROM PRODUTOS WHERE CODIGO = '000001'").toDouble(), 3.1415);
    QCOMPARE(Consulta("SELECT VALOR1 FROM PRODUTOS WHERE CODIGO = '000001'").toDouble(), 2.999);
    QCOMPARE(Consulta("SELECT VALOR2 FROM PRODUTOS WHERE CODIGO = '000001'").toDouble(), 2.5);
}

void TestProdutos::preco_digitado_e_gravado_e_os_precos_nulos_intocados_ficam_nulos_data()
{
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<double>("gravado");
    QTest::newRow("preco com centavos") << "12,50" << 12.5;
    // '12,5O' ends in the letter O; it is stored as 0, with no box.
    QTest::newRow("texto que nao e numero grava zero") << "12,5O" << 0.0;
}

// A product whose three prices are NULL shows them empty; the first one typed is stored
// by a move, the two nobody typed in stay NULL.
void TestProdutos::preco_digitado_e_gravado_e_os_precos_nulos_intocados_ficam_nulos()
{
    QFETCH(QString, digitado);
    QFETCH(double, gravado);
    Ambiente amb;
    produtos(2);
    // All prices and the cost are NULL, so the fields start empty.
    Executa("UPDATE PRODUTOS SET VALOR = NULL, VALOR1 = NULL, VALOR2 = NULL, CUSTO = NULL");
    TFormProd f;
    Ativa(&f);
    QCOMPARE(f.codigoAtual(), QString("000001"));
    QCOMPARE(f.DBEdit8->text(), QString());
    f.DBEdit8->setFocus();
    Digita(f.DBEdit8, digitado);
    Clica(f.Navegador[2]);
    QCOMPARE(f.codigoAtual(), QString("000002"));
    QCOMPARE(amb.textos(), QStringList());
    const QVariant valor = Consulta("SELECT VALOR FROM PRODUTOS WHERE CODIGO = '000001'");
    QVERIFY(!valor.isNull());
    QCOMPARE(valor.toDouble(), gravado);
    // The untouched columns must still be NULL, not 0.
    for (const char *c : {"VALOR1", "VALOR2", "CUSTO"})
        QVERIFY2(Consulta(QStringLiteral("SELECT %1 FROM PRODUTOS WHERE CODIGO = '000001'").arg(c)).isNull(), c);
}

// Rows 4 and 5 type back the value first shown. The typed column is still written, over what the
// other terminal stored in it.
void TestProdutos::confirme_grava_so_o_campo_digitado_e_deixa_o_que_outro_terminal_gravou_data()
{
    QTest::addColumn<QString>("outro");          // what another terminal stores meanwhile
    QTest::addColumn<QString>("colunaOutro");
    QTest::addColumn<QVariant>("esperadoOutro");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("colunaDigitada");
    QTest::addColumn<QVariant>("esperadoDigitado");
    QTest::newRow("preco de outro terminal, nome digitado")
        << "VALOR = 11" << "VALOR" << QVariant(11.0) << "DBEdit2" << "caneta azul" << "NOME" << QVariant("CANETA AZUL");
    QTest::newRow("custo de outro terminal, nome digitado")
        << "CUSTO = 5" << "CUSTO" << QVariant(5.0) << "DBEdit2" << "caneta azul" << "NOME" << QVariant("CANETA AZUL");
    QTest::newRow("nome de outro terminal, preco digitado")
        << "NOME = 'NOME DO OUTRO'" << "NOME" << QVariant("NOME DO OUTRO") << "DBEdit8" << "12,5" << "VALOR"
        << QVariant(12.5);
    QTest::newRow("nome digitado de volta ao que era e gravado")
        << "NOME = 'NOME DO OUTRO'" << "NOME" << QVariant("PRODUTO 1") << "DBEdit2" << "produto 1" << "NOME"
        << QVariant("PRODUTO 1");
    QTest::newRow("preco digitado de volta ao que era e gravado")
        << "VALOR = 11" << "VALOR" << QVariant(10.0) << "DBEdit8" << "10,00" << "VALOR" << QVariant(10.0);
}

// Product 000001 shown at 10,00; another terminal stores a column meanwhile; the operator
// types over one field and confirms: the typed column is written, the other terminal's
// stays as it stored it.
void TestProdutos::confirme_grava_so_o_campo_digitado_e_deixa_o_que_outro_terminal_gravou()
{
    QFETCH(QString, outro);
    QFETCH(QString, colunaOutro);
    QFETCH(QVariant, esperadoOutro);
    QFETCH(QString, campo);
    QFETCH(QString, digitado);
    QFETCH(QString, colunaDigitada);
    QFETCH(QVariant, esperadoDigitado);
    Ambiente amb;
    produtos(2);
    Executa("UPDATE PRODUTOS SET VALOR = 10, CUSTO = 4");
    TFormProd f;
    Ativa(&f);
    QCOMPARE(f.codigoAtual(), QString("000001"));
    QCOMPARE(f.DBEdit8->text(), QString("10,00"));
    // The field named in the data row, found by its object name.
    auto *e = f.findChild<QLineEdit *>(campo);
    QVERIFY(e);
    e->setFocus();
    QTRY_VERIFY(e->hasFocus());
    e->selectAll();
    Digita(e, digitado);
    {
        // A second connection writes and commits, and it closes at the end of the block while the
        // form still shows the old row.
        OutroTerminal terminal(Logon->Conecta);
        QVERIFY(terminal.aberto());
        Executa(terminal.db(), "UPDATE PRODUTOS SET " + outro + " WHERE CODIGO = '000001'");
    }
    Clica(f.BitBtn1);
    QCOMPARE(amb.textos(), QStringList());
    // Numbers are compared as doubles, text as strings.
    const auto confere = [](const QString &coluna, const QVariant &esperado) {
        const QVariant v = Consulta("SELECT " + coluna + " FROM PRODUTOS WHERE CODIGO = '000001'");
        if (esperado.typeId() == QMetaType::Double)
            QCOMPARE(v.toDouble(), esperado.toDouble());
        else
            QCOMPARE(v.toString(), esperado.toString());
    };
    confere(colunaOutro, esperadoOutro);
    confere(colunaDigitada, esperadoDigitado);
    // the columns nobody typed in are as stored
    QVERIFY(Consulta("SELECT MINIMO FROM PRODUTOS WHERE CODIGO = '000001'").isNull());
    // CUSTO stays 4 unless it is the column the other terminal changed or the one that was typed.
    if (colunaOutro != "CUSTO" && colunaDigitada != "CUSTO")
        QCOMPARE(Consulta("SELECT CUSTO FROM PRODUTOS WHERE CODIGO = '000001'").toDouble(), 4.0);
}

// The ways of entering the code field, or of leaving the register, after a name is typed.
void TestProdutos::nome_digitado_e_entrada_no_codigo_grava_o_nome_data()
{
    QTest::addColumn<QString>("como");
    QTest::newRow("clique no codigo") << "clique";
    QTest::newRow("novo") << "novo";
    QTest::newRow("proximo codigo") << "proximo";
    QTest::newRow("shift tab ate o codigo") << "shifttab";
    QTest::newRow("retornar") << "retornar";
    QTest::newRow("fechar pela janela") << "janela";
}

// A name typed, then the code field entered however, or the register closed: the name is
// stored, no box.
void TestProdutos::nome_digitado_e_entrada_no_codigo_grava_o_nome()
{
    QFETCH(QString, como);
    Ambiente amb;
    produtos(2);
    TFormProd f;
    Ativa(&f);
    QCOMPARE(f.codigoAtual(), QString("000001"));
    f.DBEdit2->setFocus();
    QTRY_VERIFY(f.DBEdit2->hasFocus());
    f.DBEdit2->selectAll();
    Digita(f.DBEdit2, "nome novo");
    if (como == "clique") {
        QTest::mouseClick(f.Edit1, Qt::LeftButton);
    } else if (como == "novo") {
        Clica(f.SpeedButton1);
    } else if (como == "proximo") {
        Clica(f.SpeedButton6);
    } else if (como == "retornar") {
        Clica(f.SpeedButton7);
    } else if (como == "janela") {
        FechaPelaJanela(&f);
    } else {
        // Three Shift+Tab presses from the name reach the code field.
        for (int i = 0; i < 3; ++i)
            Tecla(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    }
    // Retornar and closing by the window hide the form; every other way leaves the focus in the
    // code field.
    if (como == "retornar" || como == "janela")
        QTRY_VERIFY(!f.isVisible());
    else
        QTRY_VERIFY(f.Edit1->hasFocus());
    QCOMPARE(amb.textos(), QStringList());
    QCOMPARE(Consulta("SELECT NOME FROM PRODUTOS WHERE CODIGO = '000001'").toString(), QString("NOME NOVO"));
    // Product 2 is untouched whichever way was taken.
    QCOMPARE(Consulta("SELECT NOME FROM PRODUTOS WHERE CODIGO = '000002'").toString(), QString("PRODUTO 2"));
}

// A save refused on the way into the code field: its box, and what was typed still shown
// on its product, also after leaving the code field again.
void TestProdutos::edicao_recusada_ao_entrar_no_codigo_continua_mostrada()
{
    Ambiente amb;
    produtos(2);
    TFormProd f;
    Ativa(&f);
    f.DBEdit2->setFocus();
    QTRY_VERIFY(f.DBEdit2->hasFocus());
    f.DBEdit2->selectAll();
    Digita(f.DBEdit2, "nome novo");
    f.DBEdit9->setFocus();
    QTRY_VERIFY(f.DBEdit9->hasFocus());
    f.DBEdit9->selectAll();
    // '25,9O' ends in the letter O, and the save refuses it.
    Digita(f.DBEdit9, "25,9O");
    // Entering the code field tries to save. One box appears, the code stays 000001 and the name
    // is still not stored.
    QTest::mouseClick(f.Edit1, Qt::LeftButton);
    QTRY_COMPARE(amb.textos(), QStringList({"'25,9O' não é um valor numérico válido"}));
    QCOMPARE(f.DBEdit2->text(), QString("NOME NOVO"));
    QCOMPARE(f.codigoAtual(), QString("000001"));
    QTest::mouseClick(f.DBEdit2, Qt::LeftButton);
    QTRY_VERIFY(f.DBEdit2->hasFocus());
    QCOMPARE(f.DBEdit2->text(), QString("NOME NOVO"));
    QCOMPARE(f.DBEdit9->text(), QString("25,9O"));
    QCOMPARE(Consulta("SELECT NOME FROM PRODUTOS WHERE CODIGO = '000001'").toString(), QString("PRODUTO 1"));
    // mended and confirmed: both stored
    f.DBEdit9->selectAll();
    f.DBEdit9->setFocus();
    Digita(f.DBEdit9, "25,9");
    Clica(f.BitBtn1);
    // Still only the first box: the confirm shows none.
    QCOMPARE(amb.textos().size(), 1);
    QCOMPARE(Consulta("SELECT NOME FROM PRODUTOS WHERE CODIGO = '000001'").toString(), QString("NOME NOVO"));
    QCOMPARE(Consulta("SELECT CUSTO FROM PRODUTOS WHERE CODIGO = '000001'").toDouble(), 25.9);
}

// Pasted text with slashes, or eight digits, keeps its four-digit year, 1975 included. A two-digit
// year is read as 2027.
void TestProdutos::validade_colada_e_gravada_com_o_ano_inteiro_data()
{
    QTest::addColumn<QString>("colado");
    QTest::addColumn<QDate>("validade");
    QTest::newRow("barras e ano inteiro") << "10/06/2027" << QDate(2027, 6, 10);
    QTest::newRow("oito digitos") << "10062027" << QDate(2027, 6, 10);
    QTest::newRow("ano inteiro antes da janela") << "10/06/1975" << QDate(1975, 6, 10);
    QTest::newRow("ano curto") << "10/06/27" << QDate(2027, 6, 10);
}

// A date pasted with Ctrl+V into "Validade" of a stored product and confirmed is stored
// with the year pasted, not cut to the two digits of the short mask (10/06/20).
void TestProdutos::validade_colada_e_gravada_com_o_ano_inteiro()
{
    QFETCH(QString, colado);
    QFETCH(QDate, validade);
    Ambiente amb;
    // A fixed day in 2026.
    amb.fixaData(QDate(2026, 6, 15));
    produtos(2);
    Executa("UPDATE PRODUTOS SET VALIDADE = '2026-12-31' WHERE CODIGO = '000001'");
    TFormProd f;
    Ativa(&f);
    QCOMPARE(f.codigoAtual(), QString("000001"));
    // The stored date shown with the two-digit year mask.
    QCOMPARE(f.DBEdit19->text(), QString("31/12/26"));
    Clica(f.DBEdit19);
    QTRY_VERIFY(f.DBEdit19->hasFocus());
    // The date is pasted through the system clipboard with Ctrl+V.
    QGuiApplication::clipboard()->setText(colado);
    Tecla(f.DBEdit19, Qt::Key_V, Qt::ControlModifier);
    Clica(f.BitBtn1);
    QCOMPARE(amb.textos(), QStringList());
    QCOMPARE(Consulta("SELECT VALIDADE FROM PRODUTOS WHERE CODIGO = '000001'").toDate(), validade);
}

void TestProdutos::produto_excluido_por_outro_terminal_com_edicao_pendente_deixa_seguir_com_aviso_data()
{
    QTest::addColumn<QString>("saida");
    QTest::addColumn<QString>("mostrado");   // the product shown after; empty: the form closed
    QTest::newRow("confirme") << "confirme" << "000002";
    QTest::newRow("retornar") << "retornar" << "";
    QTest::newRow("fechar pela janela") << "janela" << "";
    QTest::newRow("clique na grade") << "grade" << "000003";
    QTest::newRow("novo") << "novo" << "000002";
    QTest::newRow("navegador ao proximo") << "proximo" << "000002";
}

// Product 000001 shown and a name typed over it; another station deletes it meanwhile.
// Every way on from the edit says the product is gone and goes on: nothing is stored,
// the register shows a product that exists, or closes.
void TestProdutos::produto_excluido_por_outro_terminal_com_edicao_pendente_deixa_seguir_com_aviso()
{
    QFETCH(QString, saida);
    QFETCH(QString, mostrado);
    Ambiente amb;
    produtos(3);
    TFormProd f;
    Ativa(&f);
    QCOMPARE(f.codigoAtual(), QString("000001"));
    f.DBEdit2->setFocus();
    QTRY_VERIFY(f.DBEdit2->hasFocus());
    f.DBEdit2->selectAll();
    Digita(f.DBEdit2, "nome novo");
    {
        OutroTerminal terminal(Logon->Conecta);
        QVERIFY(terminal.aberto());
        // Deleted and committed by the other connection while 'nome novo' is still pending in the
        // form.
        Executa(terminal.db(), "DELETE FROM PRODUTOS WHERE CODIGO = '000001'");
    }
    if (saida == "confirme")
        Clica(f.BitBtn1);
    else if (saida == "retornar")
        Clica(f.SpeedButton7);
    else if (saida == "janela")
        FechaPelaJanela(&f);
    else if (saida == "grade")
        clicaLinha(f, 2);
    else if (saida == "novo")
        Clica(f.SpeedButton1);
    else
        Clica(f.Navegador[2]);
    if (mostrado.isEmpty()) {
        QTRY_VERIFY(!f.isVisible());
    } else {
        QTRY_COMPARE(f.codigoAtual(), mostrado);
        QCOMPARE(f.Edit1->text(), mostrado);
        QCOMPARE(f.DBEdit2->text(), QStringLiteral("PRODUTO %1").arg(mostrado.toInt()));
    }
    // Every path shows exactly one box, which starts with the not-found text and says the edit was
    // not stored. One of the three products is gone, and no row carries the typed name.
    QCOMPARE(amb.textos().size(), 1);
    QVERIFY2(amb.textos().first().startsWith("Produto nao Localizado"), qPrintable(amb.textos().first()));
    QVERIFY2(amb.textos().first().contains("não foi gravado"), qPrintable(amb.textos().first()));
    QCOMPARE(Consulta("SELECT COUNT(*) FROM PRODUTOS").toInt(), 2);
    QCOMPARE(Consulta("SELECT COUNT(*) FROM PRODUTOS WHERE NOME = 'NOME NOVO'").toInt(), 0);
}

// A code typed in "Codigo" and not yet chosen, while the fields show another product:
// "&Excluir" deletes neither and says why; chosen with Enter, that product is deleted.
void TestProdutos::excluir_so_apaga_o_produto_mostrado_escolhido_pelo_codigo()
{
    Ambiente amb;
    produtos(3);
    TFormProd f;
    Ativa(&f);
    QCOMPARE(f.codigoAtual(), QString("000001"));
    f.Edit1->setFocus();
    QTRY_VERIFY(f.Edit1->hasFocus());
    f.Edit1->selectAll();
    // Typed without Enter: the fields still show PRODUTO 1 and no record is chosen.
    Digita(f.Edit1, "000003");
    QCOMPARE(f.DBEdit2->text(), QString("PRODUTO 1"));
    QVERIFY(f.RegistroAtual().isNull());
    Clica(f.SpeedButton3);
    QCOMPARE(amb.textos(), QStringList{"Escolha o produto pelo seu codigo antes de excluir: nada foi excluído"});
    QCOMPARE(Consulta("SELECT COUNT(*) FROM PRODUTOS").toInt(), 3);
    QCOMPARE(Consulta("SELECT COUNT(*) FROM ESTFIC").toInt(), 3);
    // Enter chooses 000003. Deleting it with Yes removes it and its ledger row and shows 000001
    // again.
    Tecla(f.Edit1, Qt::Key_Return);
    QTRY_COMPARE(f.codigoAtual(), QString("000003"));
    QCOMPARE(f.RegistroAtual().toString(), QString("000003"));
    f.Edit1->setFocus();
    QTRY_VERIFY(f.Edit1->hasFocus());
    amb.responde(1);
    Clica(f.SpeedButton3);
    QCOMPARE(amb.textos().last(), QString("Deseja Excluir Este Registro ?"));
    QCOMPARE(Consulta("SELECT COUNT(*) FROM PRODUTOS WHERE CODIGO = '000003'").toInt(), 0);
    QCOMPARE(Consulta("SELECT COUNT(*) FROM ESTFIC WHERE CODIGO = '000003'").toInt(), 0);
    QCOMPARE(Consulta("SELECT COUNT(*) FROM PRODUTOS").toInt(), 2);
    QCOMPARE(f.codigoAtual(), QString("000001"));
    QCOMPARE(f.Edit1->text(), QString("000001"));
}

// "Não" to registering an unknown code: the code typed stays beside no product: no field
// and no row of the grid shows another one, and no command takes one.
void TestProdutos::nao_a_cadastrar_deixa_o_codigo_digitado_sem_outro_produto()
{
    Ambiente amb;
    produtos(3);
    TFormProd f;
    Ativa(&f);
    f.Edit1->setFocus();
    QTRY_VERIFY(f.Edit1->hasFocus());
    f.Edit1->selectAll();
    Digita(f.Edit1, "2", true);
    QCOMPARE(f.codigoAtual(), QString("000002"));
    f.Edit1->setFocus();
    QTRY_VERIFY(f.Edit1->hasFocus());
    f.Edit1->selectAll();
    amb.responde(0);   // No
    Digita(f.Edit1, "77", true);
    QCOMPARE(amb.textos(), QStringList{"Produto nao Localizado, Cadastra?"});
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f.Edit1));
    // The code is normalised to 000077, but no product is current: code, name and reference are
    // empty, the grid row is -1 and RegistroAtual is null.
    QCOMPARE(f.Edit1->text(), QString("000077"));
    QCOMPARE(f.codigoAtual(), QString());
    QCOMPARE(f.DBEdit2->text(), QString());
    QCOMPARE(f.DBEdit15->text(), QString());
    QCOMPARE(Campos::LinhaAtual(f.DBGrid1), -1);
    QVERIFY(f.RegistroAtual().isNull());
    QCOMPARE(Consulta("SELECT COUNT(*) FROM PRODUTOS").toInt(), 3);
    // a row of the grid chosen: its product, with its code
    clicaLinha(f, 2);
    QTRY_COMPARE(f.codigoAtual(), QString("000003"));
    QCOMPARE(f.Edit1->text(), QString("000003"));
    QCOMPARE(f.DBEdit2->text(), QString("PRODUTO 3"));
}

// A new product: name and cost typed, then another product copied into it: the copy
// fills the other fields, what was typed stays and is stored by the confirm.
void TestProdutos::copiar_colar_guarda_o_que_foi_digitado_no_produto_novo()
{
    // The model product 000007 to copy from.
    Ambiente amb;
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME, REFERENCIA, UNIDADE, CUSTO, VALOR) "
            "VALUES ('000007', 'MODELO', 'R7', 'KG', 4, 9)");
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME) VALUES ('000001', 'PRIMEIRO')");
    TFormProd f;
    Ativa(&f);
    f.Edit1->setFocus();
    f.Edit1->clear();
    amb.responde(1);
    Digita(f.Edit1, "50", true);
    QVERIFY(f.novoProduto());
    f.DBEdit2->setFocus();
    QTRY_VERIFY(f.DBEdit2->hasFocus());
    Digita(f.DBEdit2, "caneta azul");
    f.DBEdit9->setFocus();
    QTRY_VERIFY(f.DBEdit9->hasFocus());
    Digita(f.DBEdit9, "3,5");
    // The clone answer '7' is normalised to 000007.
    amb.responde(1, "7");
    Clica(f.BitBtn5);
    // The typed name and cost stay as typed, '3,5' not reformatted, while the reference and the
    // price come from 000007.
    QCOMPARE(f.DBEdit2->text(), QString("CANETA AZUL"));
    QCOMPARE(f.DBEdit9->text(), QString("3,5"));
    QCOMPARE(f.DBEdit15->text(), QString("R7"));
    QCOMPARE(f.DBEdit8->text(), QString("9,00"));
    // The initial-stock dialog is confirmed without typing anything.
    AoAbrir("TFormEstIni", [](QWidget *w) { Clica(static_cast<TFormEstIni *>(w)->BitBtn3); });
    Clica(f.BitBtn1);
    QSqlQuery q(Logon->Conecta);
    QVERIFY(q.exec("SELECT NOME, REFERENCIA, UNIDADE, CUSTO, VALOR FROM PRODUTOS WHERE CODIGO = '000050'"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QString("CANETA AZUL"));
    QCOMPARE(q.value(1).toString(), QString("R7"));
    QCOMPARE(q.value(2).toString(), QString("KG"));
    QCOMPARE(q.value(3).toDouble(), 3.5);
    QCOMPARE(q.value(4).toDouble(), 9.0);
    // The model product is left untouched.
    QCOMPARE(Consulta("SELECT NOME FROM PRODUTOS WHERE CODIGO = '000007'").toString(), QString("MODELO"));
}

void TestProdutos::quantidade_por_caixa_so_para_a_unidade_cx_ao_abrir_data()
{
    QTest::addColumn<QString>("unidade");
    QTest::addColumn<bool>("caixa");
    QTest::newRow("UN") << "UN" << false;
    QTest::newRow("KG") << "KG" << false;
    QTest::newRow("CX") << "CX" << true;
}

// The register opened on a product: "quant p/caixa" is shown and takes typing only for
// the unit "CX", as when the unit changes.
void TestProdutos::quantidade_por_caixa_so_para_a_unidade_cx_ao_abrir()
{
    QFETCH(QString, unidade);
    QFETCH(bool, caixa);
    Ambiente amb;
    // The unit from the data row is spliced into the INSERT.
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME, UNIDADE) VALUES ('000001', 'PRIMEIRO', '" + unidade + "')");
    TFormProd f;
    Ativa(&f);
    QCOMPARE(f.codigoAtual(), QString("000001"));
    QCOMPARE(f.DBComboBox1->currentText(), unidade);
    // The quantity field is shown and enabled together, and only for CX.
    QCOMPARE(f.DBEdit4->isVisible(), caixa);
    QCOMPARE(f.DBEdit4->isEnabled(), caixa);
}

QTEST_MAIN(TestProdutos)
#include "tst_produtos.moc"
