/*
 * Checks how a typed sale code is classified and resolved against a small product table. It also
 * checks how quantities round up to whole boxes, and how order lines are added, refused, deleted,
 * numbered and merged in the TabPedido dataset. Each test builds a fresh Ambiente and seeds
 * products with loja(), and sometimes stock rows with estoque(). It then calls the sales functions
 * on Logon->Conecta. Line-adding tests share one counter n, passed by reference to AdicionaLinha;
 * the numbering test shows it is raised to the sale's highest line. The first test is data-driven:
 * each row gives the typed text, an optional label layout, a price table and every field expected
 * back.
 */
#include "Ambiente.h"
#include "core/Login.h"
#include "core/UnitTabela.h"
#include "sales/CodigoVenda.h"
#include "sales/PedidoVenda.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

class TestCodigoVenda : public QObject {
    Q_OBJECT
private slots:
    void le_o_codigo_como_a_tela_de_venda_data();
    void le_o_codigo_como_a_tela_de_venda();
    void arredonda_para_caixas_inteiras_data();
    void arredonda_para_caixas_inteiras();
    void avisa_o_arredondamento_com_metros_e_caixas();
    void estoque_do_razao_decide_sem_descontar_a_venda_aberta();
    void quantidade_ate_dez_mil_e_preco_e_quantidade_obrigatorios();
    void devolucao_entra_com_valor_negativo_e_caixa_arredondada_e_gravada();
    void linhas_nunca_repetem_o_numero();
    void fechamento_junta_linhas_iguais_na_primeira();
};

// Inserts one PRODUTOS row. valor is a QVariant so a row can carry a null price, as PRECO VAZIO
// does. valor1 and valor2 are the prices picked by tabela 1 and 2. The defaults leave BALANCA as N
// and CAIXA at 0, and a box size of 0 means no box rounding. A failed insert fails the running
// test through QVERIFY2.
static void produto(const QString &codigo, const QString &nome, QVariant valor, double valor1 = 0, double valor2 = 0,
                    const QString &unidade = "UN", const QString &balanca = "N", double caixa = 0)
{
    QSqlQuery q(Logon->Conecta);
    q.prepare("INSERT INTO PRODUTOS (CODIGO, NOME, VALOR, VALOR1, VALOR2, UNIDADE, BALANCA, CAIXA) "
              "VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    q.addBindValue(codigo);
    q.addBindValue(nome);
    q.addBindValue(valor);
    q.addBindValue(valor1);
    q.addBindValue(valor2);
    q.addBindValue(unidade);
    q.addBindValue(balanca);
    q.addBindValue(caixa);
    QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
}

// Seeds the fixture used by every database test. It holds a product with three prices and three KG
// products with BALANCA S that the scale labels reach. It also holds one product priced 0, one
// with a null price, the non-numeric code ABC, a CX product holding 2,5 per box, and the kit K1 in
// KITMASTER.
static void loja()
{
    produto("000012", "CAFE TORRADO", 5.0, 4.5, 4.0);
    produto("000123", "QUEIJO MINAS", 5.0, 0, 0, "KG", "S");
    produto("001234", "LINGUICA", 12.5, 0, 0, "KG", "S");
    produto("012340", "PRESUNTO", 20.0, 0, 0, "KG", "S");
    produto("000777", "SEM PRECO", 0.0, 0, 0, "KG", "S");
    produto("000055", "PRECO VAZIO", QVariant(QMetaType(QMetaType::Double)));
    produto("ABC", "PRODUTO ABC", 2.5);
    produto("000300", "PISO CERAMICO", 30.0, 0, 0, "CX", "N", 2.5);
    QSqlQuery q(Logon->Conecta);
    QVERIFY(q.exec("INSERT INTO KITMASTER (CODIGO, NOME, VALOT) VALUES ('K1', 'CESTA BASICA', 45.9)"));
}

// Adds one ESTFIC movement. The stock test relies on entrada 10 and saida 4 leaving a balance that
// accepts 5 but refuses 7.
static void estoque(const QString &codigo, double entrada, double saida)
{
    QSqlQuery q(Logon->Conecta);
    q.prepare("INSERT INTO ESTFIC (CODIGO, ENTRADA, SAIDA) VALUES (?, ?, ?)");
    q.addBindValue(codigo);
    q.addBindValue(entrada);
    q.addBindValue(saida);
    QVERIFY(q.exec());
}

void TestCodigoVenda::le_o_codigo_como_a_tela_de_venda_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("layout");      // "-": no setiqbal.INI
    QTest::addColumn<int>("tabela");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("quantidade");
    QTest::addColumn<QString>("preco");
    QTest::addColumn<QString>("legenda");
    QTest::addColumn<bool>("achado");
    QTest::addColumn<bool>("adicionaJa");
    const int P = int(TipoCodigo::Produto), B = int(TipoCodigo::Balanca), K = int(TipoCodigo::Kit),
              D = int(TipoCodigo::Devolucao), O = int(TipoCodigo::OrdemServico), V = int(TipoCodigo::Vazio),
              L = int(TipoCodigo::Busca);
    // The same label is read under several layouts. In every price layout the expected quantity is
    // 12,50 divided by the product's price: 12,50 / 5,00 = 2,500 and 12,50 / 20,00 = 0,625. The
    // weight layouts all give 1,250 whatever the product.
    const QString etiqueta = "2012340012509";
    // Numeric codes come back padded to six digits and priced from VALOR. tabela 1 and 2 switch to
    // VALOR1 (4,50) and VALOR2 (4,00).
    QTest::newRow("simples") << "12" << "-" << 0 << P << "000012" << "1" << "5,00" << "CAFE TORRADO" << true << false;
    QTest::newRow("zeros a mais") << "0000012" << "-" << 0 << P << "000012" << "1" << "5,00" << "CAFE TORRADO" << true << false;
    QTest::newRow("atacado") << "12" << "-" << 1 << P << "000012" << "1" << "4,50" << "CAFE TORRADO" << true << false;
    QTest::newRow("promocao") << "12" << "-" << 2 << P << "000012" << "1" << "4,00" << "CAFE TORRADO" << true << false;
    QTest::newRow("quantidade e codigo") << "3*12" << "-" << 0 << P << "000012" << "3" << "5,00" << "CAFE TORRADO" << true << false;
    QTest::newRow("texto fica como esta") << "ABC" << "-" << 0 << P << "ABC" << "1" << "2,50" << "PRODUTO ABC" << true << false;
    // A null VALOR still counts as found, with the price text 0 rather than 0,00.
    QTest::newRow("sem preco no cadastro") << "55" << "-" << 0 << P << "000055" << "1" << "0" << "PRECO VAZIO" << true << false;
    // 999 gains leading zeros, but 1234567 on the next row stays seven long and is not found.
    QTest::newRow("nao cadastrado") << "999" << "-" << 0 << P << "000999" << "1" << "" << "" << false << false;
    QTest::newRow("sete digitos") << "1234567" << "-" << 0 << P << "1234567" << "1" << "" << "" << false << false;
    // A 13-digit code not starting with 2 stays a product code, not a scale label.
    QTest::newRow("13 digitos sem 2") << "7891234567890" << "-" << 0 << P << "7891234567890" << "1" << "" << "" << false << false;
    // Fifteen characters classify as Vazio with an empty code, and a lone 0 as Busca. Only the
    // code is checked for these two.
    QTest::newRow("15 caracteres apagados") << "123456789012345" << "-" << 0 << V << "" << "1" << "" << "" << false << false;
    QTest::newRow("zero procura") << " 0 " << "-" << 0 << L << "" << "1" << "" << "" << false << false;
    // With no setiqbal.INI the label reads like layout 0, even with tabela 2. Found labels set
    // adicionaJa, and their quantity is right-aligned to eight characters with three decimals.
    QTest::newRow("etiqueta sem arquivo") << etiqueta << "-" << 2 << B << "000123" << "   2,500" << "5,00" << "QUEIJO MINAS" << true << true;
    QTest::newRow("etiqueta 0 preco") << etiqueta << "0" << 0 << B << "000123" << "   2,500" << "5,00" << "QUEIJO MINAS" << true << true;
    QTest::newRow("etiqueta 1 preco") << etiqueta << "1" << 0 << B << "001234" << "   1,000" << "12,50" << "LINGUICA" << true << true;
    QTest::newRow("etiqueta 2 preco") << etiqueta << "2" << 0 << B << "012340" << "   0,625" << "20,00" << "PRESUNTO" << true << true;
    QTest::newRow("etiqueta 3 peso") << etiqueta << "3" << 0 << B << "000123" << "   1,250" << "5,00" << "QUEIJO MINAS" << true << true;
    QTest::newRow("etiqueta 4 peso") << etiqueta << "4" << 0 << B << "001234" << "   1,250" << "12,50" << "LINGUICA" << true << true;
    QTest::newRow("etiqueta 5 peso") << etiqueta << "5" << 0 << B << "012340" << "   1,250" << "20,00" << "PRESUNTO" << true << true;
    // Layout text 9 gives the same result as layout 5. 10 and an empty line give the same result
    // as layout 2.
    QTest::newRow("outro texto depois de 2 e peso") << etiqueta << "9" << 0 << B << "012340" << "   1,250" << "20,00" << "PRESUNTO" << true << true;
    QTest::newRow("outro texto antes de 2 e preco") << etiqueta << "10" << 0 << B << "012340" << "   0,625" << "20,00" << "PRESUNTO" << true << true;
    QTest::newRow("linha vazia e preco") << etiqueta << "" << 0 << B << "012340" << "   0,625" << "20,00" << "PRESUNTO" << true << true;
    // A product priced 0 keeps quantity 1 and price 0,00, and adicionaJa is false.
    QTest::newRow("etiqueta preco zero vai ao valor") << "2077700012509" << "0" << 0 << B << "000777" << "1" << "0,00" << "SEM PRECO" << true << false;
    // An unknown product returns the four-digit code read from the label, unpadded.
    QTest::newRow("etiqueta de produto ausente") << "2999900012509" << "0" << 0 << B << "9999" << "1" << "" << "" << false << false;
    // A quantity typed before a label is dropped: the label's weight 1,250 replaces the 4.
    QTest::newRow("quantidade antes da etiqueta") << "4*" + etiqueta << "3" << 0 << B << "000123" << "   1,250" << "5,00" << "QUEIJO MINAS" << true << true;
    QTest::newRow("kit") << "3*/K1" << "-" << 0 << K << "/K1" << "1" << "45,90" << "CESTA BASICA" << true << false;
    QTest::newRow("kit ausente") << "/ZZ" << "-" << 0 << K << "/ZZ" << "1" << "" << "" << false << false;
    // Return codes keep the DEV# prefix in the code and are priced from the product after it.
    // Unlike kits they keep the typed quantity, so 2*DEV#12 gives 2.
    QTest::newRow("devolucao") << "DEV#12" << "-" << 0 << D << "DEV#12" << "1" << "5,00" << "CAFE TORRADO" << true << false;
    QTest::newRow("devolucao com quantidade") << "2*DEV#12" << "-" << 1 << D << "DEV#12" << "2" << "4,50" << "CAFE TORRADO" << true << false;
    QTest::newRow("devolucao ausente") << "DEV#998" << "-" << 0 << D << "DEV#998" << "1" << "" << "" << false << false;
    // A service-order code is classified, but it comes back not found.
    QTest::newRow("ordem de servico") << "\\15" << "-" << 0 << O << "\\15" << "1" << "" << "" << false << false;
}

void TestCodigoVenda::le_o_codigo_como_a_tela_de_venda()
{
    QFETCH(QString, texto); QFETCH(QString, layout); QFETCH(int, tabela); QFETCH(int, tipo);
    QFETCH(QString, codigo); QFETCH(QString, quantidade); QFETCH(QString, preco); QFETCH(QString, legenda);
    QFETCH(bool, achado); QFETCH(bool, adicionaJa);
    Ambiente amb;
    loja();
    if (layout != "-")
        amb.gravaDados("setiqbal.INI", {layout});
    const CodigoLido lido = ClassificaCodigo(texto, "1");
    QCOMPARE(int(lido.tipo), tipo);
    // Busca and Vazio rows stop here, since only the other kinds are passed to ResolveCodigo.
    if (lido.tipo == TipoCodigo::Busca || lido.tipo == TipoCodigo::Vazio) {
        QCOMPARE(lido.codigo, codigo);
        return;
    }
    // LayoutEtiqueta::Le() runs after the optional gravaDados, so it reads the layout written for
    // this row.
    const EntradaCodigo e = ResolveCodigo(Logon->Conecta, lido, tabela, LayoutEtiqueta::Le());
    QCOMPARE(e.codigo, codigo);
    QCOMPARE(e.quantidade, quantidade);
    QCOMPARE(e.preco, preco);
    QCOMPARE(e.legenda, legenda);
    QCOMPARE(e.achado, achado);
    QCOMPARE(e.adicionaJa, adicionaJa);
}

void TestCodigoVenda::arredonda_para_caixas_inteiras_data()
{
    QTest::addColumn<double>("quantidade");
    QTest::addColumn<double>("porCaixa");
    QTest::addColumn<qint64>("caixas");
    QTest::addColumn<double>("resultado");
    // Boxes are the quantity divided by the box size, rounded up, and the result is boxes times
    // size. For example, 6 / 2,5 = 2,4 gives 3 boxes and 7,5.
    QTest::newRow("6 em caixas de 2,5") << 6.0 << 2.5 << qint64(3) << 7.5;
    QTest::newRow("5 em caixas de 2,5") << 5.0 << 2.5 << qint64(2) << 5.0;
    // 2,1 / 0,3 and 0,7 / 0,1 must give exactly 7 boxes, though their binary quotients can fall
    // slightly off 7. 2,101 must give 8, so the rounding tolerates error below one thousandth.
    QTest::newRow("2,1 em caixas de 0,3") << 2.1 << 0.3 << qint64(7) << 2.1;
    QTest::newRow("0,7 em caixas de 0,1") << 0.7 << 0.1 << qint64(7) << 0.7;
    QTest::newRow("1 em caixas de 0,3") << 1.0 << 0.3 << qint64(4) << 1.2;
    QTest::newRow("um milesimo a mais") << 2.101 << 0.3 << qint64(8) << 2.4;
}

void TestCodigoVenda::arredonda_para_caixas_inteiras()
{
    QFETCH(double, quantidade); QFETCH(double, porCaixa); QFETCH(qint64, caixas); QFETCH(double, resultado);
    const ArredondaCaixa a = ArredondaParaCaixas(quantidade, porCaixa);
    // arredondou is expected true even when nothing changes, as with 5 / 2,5. A box size of 0 is
    // what turns it off.
    QVERIFY(a.arredondou);
    QCOMPARE(a.caixas, caixas);
    QCOMPARE(a.quantidade, resultado);
    QVERIFY(!ArredondaParaCaixas(quantidade, 0).arredondou);
}

void TestCodigoVenda::avisa_o_arredondamento_com_metros_e_caixas()
{
    // Box size and requested quantity are printed with three decimals and a comma, and the parts
    // are separated by a newline followed by a carriage return.
    QCOMPARE(MensagemCaixas(2.5, 6, 3), QString("Caixa contendo 2,500m2              \n\rQuant Solicitada 6,000m2\n\r"
                                                "Arredondado para 3 Caixa"));
}

// Builds a line for CAFE TORRADO at 5,00 unless another price is given. codigo and quantidade are
// raw typed texts, parsed by AdicionaLinha.
static EntradaLinha linha(const QString &codigo, const QString &quantidade, const QString &preco = "5,00")
{
    return {codigo, quantidade, preco, "CAFE TORRADO", "1"};
}

void TestCodigoVenda::estoque_do_razao_decide_sem_descontar_a_venda_aberta()
{
    Ambiente amb;
    loja();
    estoque("000012", 10, 4);
    TTabela tab;
    tab.TabPedido.CreateDataSet();
    int n = 0;
    // Both lines of 5 pass against the same balance, so each line is checked without subtracting
    // what the open sale already holds. 7 is refused with S and accepted with N.
    QCOMPARE(int(AdicionaLinha(Logon->Conecta, tab.TabPedido, linha("12", "5"), "S", n).desfecho), int(DesfechoLinha::Adicionada));
    QCOMPARE(int(AdicionaLinha(Logon->Conecta, tab.TabPedido, linha("12", "5"), "S", n).desfecho), int(DesfechoLinha::Adicionada));
    QCOMPARE(int(AdicionaLinha(Logon->Conecta, tab.TabPedido, linha("12", "7"), "S", n).desfecho),
             int(DesfechoLinha::EstoqueInsuficiente));
    QCOMPARE(int(AdicionaLinha(Logon->Conecta, tab.TabPedido, linha("12", "7"), "N", n).desfecho), int(DesfechoLinha::Adicionada));
    // A code that is no product is never refused for stock.
    QCOMPARE(int(AdicionaLinha(Logon->Conecta, tab.TabPedido, linha("/K1", "9"), "S", n).desfecho), int(DesfechoLinha::Adicionada));
    // The refused line is the only one not stored.
    QCOMPARE(tab.TabPedido.RecordCount(), 4);
}

void TestCodigoVenda::quantidade_ate_dez_mil_e_preco_e_quantidade_obrigatorios()
{
    Ambiente amb;
    loja();
    TTabela tab;
    tab.TabPedido.CreateDataSet();
    int n = 0;
    // Every call here passes N, so no outcome below comes from the stock check.
    const auto d = [&](const EntradaLinha &e) { return int(AdicionaLinha(Logon->Conecta, tab.TabPedido, e, "N", n).desfecho); };
    // The limit is 10000 inclusive: 10000,01 is an error, and 10000 is added further down.
    QCOMPARE(d(linha("12", "10000,01")), int(DesfechoLinha::ErroQuantidade));
    QCOMPARE(d(linha("12", "V")), int(DesfechoLinha::ErroQuantidade));
    // A plain 0 and an empty code are ignored as Nada, while 0,0 is reported as SemQuantidade. A
    // price that parses to zero, written either way, is SemValor.
    QCOMPARE(d(linha("12", "0")), int(DesfechoLinha::Nada));
    QCOMPARE(d(linha("", "1")), int(DesfechoLinha::Nada));
    QCOMPARE(d(linha("12", "0,0")), int(DesfechoLinha::SemQuantidade));
    QCOMPARE(d(linha("12", "1", "0")), int(DesfechoLinha::SemValor));
    QCOMPARE(d(linha("12", "1", "000000")), int(DesfechoLinha::SemValor));
    // None of the rejected inputs leaves a row.
    QCOMPARE(tab.TabPedido.RecordCount(), 0);
    QCOMPARE(d(linha("12", "10000")), int(DesfechoLinha::Adicionada));
    // A negative quantity is accepted, so the total is 10000 × 5 − 2 × 5 = 49990.
    QCOMPARE(d(linha("12", "-2")), int(DesfechoLinha::Adicionada));
    QCOMPARE(TotalPedido(tab.TabPedido), 9998 * 5.0);
}

void TestCodigoVenda::devolucao_entra_com_valor_negativo_e_caixa_arredondada_e_gravada()
{
    Ambiente amb;
    loja();
    TTabela tab;
    tab.TabPedido.CreateDataSet();
    int n = 0;
    // A return line stores its typed price negated, so 3,50 becomes -3,5.
    ResultadoLinha r = AdicionaLinha(Logon->Conecta, tab.TabPedido, linha("DEV#12", "1", "3,50"), "N", n);
    QCOMPARE(r.valor, -3.5);
    QCOMPARE(r.codigo, QString("DEV#12"));
    // Code 300 finds the CX product with 2,5 per box, so 6 rounds up to 3 boxes, or 7,5. The line
    // becomes number 2, after the return.
    r = AdicionaLinha(Logon->Conecta, tab.TabPedido, {"300", "6", "30,00", "PISO CERAMICO", "x"}, "N", n);
    QCOMPARE(r.quantidade, 7.5);
    QVERIFY(tab.TabPedido.Locate("Linha", 2));
    QCOMPARE(tab.TabPedido.FieldByName("Quantidade").AsFloat(), 7.5);
    QCOMPARE(tab.TabPedido.FieldByName("Vendedor").AsInteger(), 1);
    QCOMPARE(tab.TabPedido.FieldByName("Unidade").AsString(), QString("CX"));
    // The stored name is the product name padded to 35 characters, then a space and the unit.
    QCOMPARE(tab.TabPedido.FieldByName("Nome").AsString(), QString("PISO CERAMICO").leftJustified(35) + " CX");
    // 7,5 × 30 − 3,5 = 221,5: the return line lowers the total.
    QCOMPARE(TotalPedido(tab.TabPedido), 7.5 * 30 - 3.5);
}

void TestCodigoVenda::linhas_nunca_repetem_o_numero()
{
    Ambiente amb;
    loja();
    TTabela tab;
    tab.TabPedido.CreateDataSet();
    int n = 0;
    for (int i = 0; i < 3; ++i)
        AdicionaLinha(Logon->Conecta, tab.TabPedido, linha("12", "1"), "N", n);
    // Deleting an existing line number succeeds. A number not in the dataset returns false and
    // changes nothing.
    QVERIFY(ExcluiLinha(tab.TabPedido, 3));
    QVERIFY(!ExcluiLinha(tab.TabPedido, 9));
    // After an abandoned closing the screen numbers from 0 again: the sale's highest wins.
    n = 0;
    QCOMPARE(AdicionaLinha(Logon->Conecta, tab.TabPedido, linha("12", "1"), "N", n).linha, 3);
    QCOMPARE(MaiorLinha(tab.TabPedido), 3);
    QCOMPARE(n, 3);
}

void TestCodigoVenda::fechamento_junta_linhas_iguais_na_primeira()
{
    Ambiente amb;
    loja();
    TTabela tab;
    tab.TabPedido.CreateDataSet();
    int n = 0;
    const auto add = [&](const QString &c, const QString &q, const QString &p) {
        AdicionaLinha(Logon->Conecta, tab.TabPedido, linha(c, q, p), "N", n);
    };
    add("12", "1", "5,00");
    add("12", "2,5", "5,00");
    add("12", "1", "4,50");    // another price table
    add("12", "0,1", "5,00");
    add("DEV#12", "1", "5,00");
    add("DEV#12", "1", "5,00");
    QVERIFY(ExcluiLinha(tab.TabPedido, 3));
    add("12", "1", "4,50");
    JuntaLinhasIguais(tab.TabPedido);
    const QList<LinhaPedido> l = LinhasDoPedido(tab.TabPedido);
    QCOMPARE(l.size(), 3);
    QCOMPARE(l[0].linha, 1);
    QCOMPARE(l[0].quantidade, 3.6);
    QCOMPARE(l[1].linha, 5);
    QCOMPARE(l[1].valor, -5.0);
    QCOMPARE(l[1].quantidade, 2.0);
    QCOMPARE(l[2].linha, 7);
    QCOMPARE(l[2].valor, 4.5);
    const QStringList lista = ListaPedido(tab.TabPedido, ColunaQuantidade::Texto);
    QCOMPARE(lista.size(), 7);
    QCOMPARE(lista[4], QString(" 001 000012         CAFE TORRADO              3,6         5,00      18,00"));
    QCOMPARE(ListaPedido(tab.TabPedido, ColunaQuantidade::Adicao)[4],
             QString(" 001 000012         CAFE TORRADO                3,6       5,00      18,00"));
}

QTEST_MAIN(TestCodigoVenda)
#include "tst_codigovenda.moc"
