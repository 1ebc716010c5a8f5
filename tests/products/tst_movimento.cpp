/*
 * Checks the stock movement form TFormMovEst and the markup calculator TFormCalculo against a
 * fresh database from one Ambiente per test. digitaMovimento types a movement field by field and
 * BitBtn1 saves it; the tests then read PRODUTOS, ESTFIC, EMPRESA and the ledger stock from
 * EstoqueProduto. The calculator is opened either from the movement form's BitBtn5 or through
 * Formularios::Executa, and an AoAbrir callback acts inside it while it is open. Its result comes
 * back in Sessao.CodRetorno, goes into EMPRESA.VENDA, and its percentages are written to
 * calculo.INI. One test also checks that closing the movement form leaves the shared TTabela
 * datasets closed and unfiltered.
 */
#include "Apoio.h"
#include "Ambiente.h"
#include "core/Formularios.h"
#include "core/Login.h"
#include "core/Sessao.h"
#include "products/UnitLcProd.h"
#include "core/UnitTabela.h"
#include "platform/Configuracao.h"
#include "platform/Pastas.h"
#include "products/Estoque.h"
#include "products/Precos.h"
#include "products/UnitCalculo.h"
#include "products/UnitMovEst.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QtTest>

// Each slot builds its own Ambiente, so every test starts from its own database.
class TestMovimento : public QObject {
    Q_OBJECT
private slots:
    void entrada_e_saida_digitadas_mudam_o_estoque_do_razao();
    void data_ou_quantidade_faltando_nao_grava();
    void markup_propoe_preco_ao_sair_do_custo();
    void composicao_sem_arquivo_da_markup_zero_e_cria_o_arquivo();
    void composicao_de_45_por_cento_da_markup_82_na_empresa();
    void composicao_de_100_por_cento_e_recusada();
    void composicao_cancelada_deixa_a_markup();
    void busca_de_produto_pelo_botao_traz_codigo_e_nome();
    void fechar_deixa_os_dados_compartilhados_fechados_sem_filtro_e_em_dia();
    void preco_digitado_e_deixado_com_tab_e_o_gravado_data();
    void preco_digitado_e_deixado_com_tab_e_o_gravado();
    void custo_e_preco_nao_digitados_ficam_como_gravados();
};

// Types one movement the way the operator does, Enter after each field.
static void digitaMovimento(TFormMovEst &f, const QString &codigo, const QString &data, const QString &historico,
                            const QString &direcao, const QString &quant, const QString &custo = QString())
{
    // Focus goes to the code field first, so each Enter moves on to the next field as it would for
    // an operator. Edit7 always gets '12A'.
    f.Edit1->setFocus();
    Digita(f.Edit1, codigo, true);
    Digita(f.MaskEdit1, data, true);
    Digita(f.Edit2, historico, true);
    Digita(f.Edit7, "12A", true);
    Digita(f.MaskEdit2, direcao, true);
    Digita(f.Edit3, quant, true);
    // A null custo skips the cost field: for an exit it is hidden, and for an entry the proposed
    // cost is kept.
    if (!custo.isNull()) {
        // The form proposes a cost, so it is selected first and the typed value replaces it
        // instead of being added to it.
        f.Edit4->selectAll();
        Digita(f.Edit4, custo, true);
    }
}

void TestMovimento::entrada_e_saida_digitadas_mudam_o_estoque_do_razao()
{
    Ambiente amb;
    // Stock 10 at cost and average 5. The single ledger row of 10 agrees with ESTGERAL.
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME, CUSTO, MEDIO, ESTGERAL, VALOR) VALUES ('000005', 'PARAFUSO', 5, 5, 10, 7)");
    Executa("INSERT INTO ESTFIC (CODIGO, ENTRADA) VALUES ('000005', 10)");
    // Markup 0, so no price is proposed over VALOR.
    Executa("UPDATE EMPRESA SET VENDA = 0");
    TFormMovEst f;
    Ativa(&f);
    // A history of 50 H's, direction '1' for an entry, 10 units at cost 8.
    digitaMovimento(f, "5", "010624", QString(50, 'H'), "1", "10", "8");
    QCOMPARE(f.Label2->text(), QString("PARAFUSO"));
    QCOMPARE(f.Label13->text().trimmed(), QString("10,000"));
    QCOMPARE(f.Label11->text(), QString("Entrada"));
    Clica(f.BitBtn1);
    QCOMPARE(amb.textos(), QStringList());
    QSqlQuery q(Logon->Conecta);
    QVERIFY(q.exec("SELECT MEDIO, CUSTO, ESTGERAL FROM PRODUTOS WHERE CODIGO = '000005'"));
    QVERIFY(q.next());
    // The new average weighs the old and the new stock: (10 × 5 + 10 × 8) / 20 = 6.5. CUSTO takes
    // the last cost, 8, and ESTGERAL becomes 10 + 10 = 20.
    QCOMPARE(q.value(0).toDouble(), 6.5);
    QCOMPARE(q.value(1).toDouble(), 8.0);
    QCOMPARE(q.value(2).toDouble(), 20.0);
    QVERIFY(q.exec("SELECT HISTORICO, NFISCAL, VALOR, DATA FROM ESTFIC WHERE ENTRADA = 10 AND VALOR IS NOT NULL"));
    QVERIFY(q.next());
    // The 50-character history is stored cut to 39 characters.
    QCOMPARE(q.value(0).toString(), QString(39, 'H'));
    QCOMPARE(q.value(1).toInt(), 0);
    QCOMPARE(q.value(2).toDouble(), 8.0);
    // '010624' typed into the date mask is 1 June 2024.
    QCOMPARE(q.value(3).toDate(), QDate(2024, 6, 1));
    QCOMPARE(EstoqueProduto(Logon->Conecta, "000005"), 20.0);
    // A saved movement clears the code, ready for the next one.
    QCOMPARE(f.Edit1->text(), QString());

    // An exit: direction '0', 3 units, no cost typed.
    digitaMovimento(f, "5", "020624", "VENDA BALCAO", "0", "3");
    QCOMPARE(f.Label13->text().trimmed(), QString("20,000"));
    QCOMPARE(f.Label11->text(), QString("Saida"));
    // For an exit the cost field is hidden, and Enter on the quantity goes straight to the confirm
    // button.
    QVERIFY(f.Edit4->isHidden());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f.BitBtn1));
    Clica(f.BitBtn1);
    // 20 − 3 = 17 both in the ledger and in ESTGERAL. The average stays at 6.5, and the exit row
    // carries the last cost, 8.
    QCOMPARE(EstoqueProduto(Logon->Conecta, "000005"), 17.0);
    QCOMPARE(Consulta("SELECT ESTGERAL FROM PRODUTOS WHERE CODIGO = '000005'").toDouble(), 17.0);
    QCOMPARE(Consulta("SELECT MEDIO FROM PRODUTOS WHERE CODIGO = '000005'").toDouble(), 6.5);
    QCOMPARE(Consulta("SELECT VALOR FROM ESTFIC WHERE SAIDA = 3").toDouble(), 8.0);

    f.Edit1->setFocus();
    Digita(f.Edit1, "5", true);
    // The stock label is right-aligned in twelve characters with three decimals.
    QCOMPARE(f.Label13->text(), QString("      17,000"));
}

// A blank date with quantity 0 is refused with one box. No ledger row is written and the code is
// cleared.
void TestMovimento::data_ou_quantidade_faltando_nao_grava()
{
    Ambiente amb;
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME, CUSTO) VALUES ('000005', 'PARAFUSO', 5)");
    TFormMovEst f;
    Ativa(&f);
    digitaMovimento(f, "5", "", "X", "1", "0");
    Clica(f.BitBtn1);
    QCOMPARE(amb.textos(), QStringList{" Data e ou quantidade obrigatorias.. "});
    QCOMPARE(Consulta("SELECT COUNT(*) FROM ESTFIC").toInt(), 0);
    QCOMPARE(f.Edit1->text(), QString());
}

// The company markup 30 shows in DBEdit1. Leaving the cost field with 10 proposes a price of 10 ×
// 1.30 = 13.
void TestMovimento::markup_propoe_preco_ao_sair_do_custo()
{
    Ambiente amb;
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME, CUSTO) VALUES ('000005', 'PARAFUSO', 5)");
    Executa("UPDATE EMPRESA SET VENDA = 30");
    TFormMovEst f;
    Ativa(&f);
    QCOMPARE(f.DBEdit1->text(), QString("30"));
    digitaMovimento(f, "5", "010624", "X", "1", "2", "10");
    QCOMPARE(f.Edit5->text(), QString("13"));
}

// Without calculo.INI the calculator shows 0 as its total. Confirming returns '0' and writes the
// file with six '0' lines.
void TestMovimento::composicao_sem_arquivo_da_markup_zero_e_cria_o_arquivo()
{
    Ambiente amb;
    QString r = "x";
    // AoAbrir runs this callback when a TFormCalculo opens, while Formularios::Executa is still
    // waiting on it.
    AoAbrir("TFormCalculo", [](QWidget *w) {
        auto *c = static_cast<TFormCalculo *>(w);
        QCOMPARE(c->Edit6->text(), QString("0"));
        Clica(c->BitBtn1);
    });
    Formularios::Executa("TFormCalculo");
    r = Sessao.CodRetorno;
    QCOMPARE(r, QString("0"));
    QCOMPARE(Configuracao::LeLinhas(Pastas::ArquivoDados("calculo.INI")), QStringList(6, "0"));
}

void TestMovimento::composicao_de_45_por_cento_da_markup_82_na_empresa()
{
    Ambiente amb;
    amb.gravaDados("calculo.INI", {"5", "7", "0", "0", "30"});   // a line missing reads 0
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME, CUSTO) VALUES ('000005', 'PARAFUSO', 5)");
    Executa("UPDATE EMPRESA SET VENDA = 10");
    TFormMovEst f;
    Ativa(&f);
    QStringList mostrados;
    AoAbrir("TFormCalculo", [&](QWidget *w) {
        auto *c = static_cast<TFormCalculo *>(w);
        for (QLineEdit *e : {c->Edit2, c->Edit3, c->Edit4, c->Edit5, c->Edit6, c->Edit7})
            mostrados << e->text();
        c->Edit7->setFocus();
        c->Edit7->selectAll();
        Digita(c->Edit7, "3", true);
        // Enter on the last percentage moves the focus to the confirm button.
        QCOMPARE(c->focusWidget(), static_cast<QWidget *>(c->BitBtn1));
        Clica(c->BitBtn1);
    });
    Clica(f.BitBtn5);
    // The six fields as opened: the five values on file, and 0 for the missing line.
    QCOMPARE(mostrados, (QStringList{"5", "7", "0", "0", "30", "0"}));
    QCOMPARE(Sessao.CodRetorno.left(6), QString("81,818"));
    QCOMPARE(Consulta("SELECT VENDA FROM EMPRESA").toInt(), 82);
    QCOMPARE(f.DBEdit1->text(), QString("82"));
    // The file now holds all six lines, including the typed 3.
    QCOMPARE(Configuracao::LeLinhas(Pastas::ArquivoDados("calculo.INI")), (QStringList{"5", "7", "0", "0", "30", "3"}));
    // The price then leaves the six percentages as shares of it.
    QVERIFY(qAbs(PrecoPorMarkup(100, 4500.0 / 55.0) - 100 / 0.55) < 1e-9);
}

// 60 + 40 = 100 is refused with one box: the dialog stays open and nothing is returned or written.
// Text that is not a number is read as 0 and written back as '0', so 60 alone gives 60 / 40 × 100
// = 150.
void TestMovimento::composicao_de_100_por_cento_e_recusada()
{
    Ambiente amb;
    Executa("UPDATE EMPRESA SET VENDA = 10");
    TFormCalculo c;
    Ativa(&c);
    c.Edit6->setText("60");
    c.Edit7->setText("40");
    Clica(c.BitBtn1);
    QCOMPARE(amb.textos().size(), 1);
    QVERIFY(c.isVisible());
    QCOMPARE(Sessao.CodRetorno, QString());
    QVERIFY(!QFile::exists(Pastas::ArquivoDados("calculo.INI")));
    c.Edit7->setText("abc");
    Clica(c.BitBtn1);
    QCOMPARE(c.Edit7->text(), QString("0"));
    QCOMPARE(Sessao.CodRetorno, QString("150"));
}

// Cancelling with BitBtn2 returns nothing, keeps the company markup at 10 and writes no file.
void TestMovimento::composicao_cancelada_deixa_a_markup()
{
    Ambiente amb;
    Executa("UPDATE EMPRESA SET VENDA = 10");
    TFormMovEst f;
    Ativa(&f);
    AoAbrir("TFormCalculo", [](QWidget *w) { Clica(static_cast<TFormCalculo *>(w)->BitBtn2); });
    Clica(f.BitBtn5);
    QCOMPARE(Sessao.CodRetorno, QString());
    QCOMPARE(Consulta("SELECT VENDA FROM EMPRESA").toInt(), 10);
    QVERIFY(!QFile::exists(Pastas::ArquivoDados("calculo.INI")));
}

// The search button opens TFormLcPro. Typing 'PARA' and pressing Enter in its grid brings back the
// code and name and returns focus to the code field. Enter in the code field then shows the ledger
// stock of 4.
void TestMovimento::busca_de_produto_pelo_botao_traz_codigo_e_nome()
{
    Ambiente amb;
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME) VALUES ('000005', 'PARAFUSO')");
    Executa("INSERT INTO ESTFIC (CODIGO, ENTRADA) VALUES ('000005', 4)");
    TFormMovEst f;
    Ativa(&f);
    AoAbrir("TFormLcPro", [](QWidget *w) {
        auto *l = static_cast<TFormLcPro *>(w);
        Digita(l->Edit1, "PARA", true);
        Tecla(l->DBGrid1, Qt::Key_Return);
    });
    Clica(f.SpeedButton1);
    QCOMPARE(f.Edit1->text(), QString("000005"));
    QCOMPARE(f.Label2->text(), QString("PARAFUSO"));
    QCOMPARE(f.focusWidget(), static_cast<QWidget *>(f.Edit1));
    Ativa(&f);
    Tecla(f.Edit1, Qt::Key_Return);
    QCOMPARE(f.Label13->text().trimmed(), QString("4,000"));
}

// The shared datasets are filtered to one product and opened before the form. After the form
// closes they must be inactive, unfiltered and with empty filters, and once reopened they must
// hold the new movement.
void TestMovimento::fechar_deixa_os_dados_compartilhados_fechados_sem_filtro_e_em_dia()
{
    Ambiente amb;
    TTabela tabela(amb.logon());
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME, CUSTO, ESTGERAL) VALUES ('000005', 'PARAFUSO', 5, 1)");
    Executa("INSERT INTO ESTFIC (CODIGO, ENTRADA) VALUES ('000005', 1)");
    Executa("INSERT INTO ESTFIC (CODIGO, ENTRADA) VALUES ('000009', 1)");
    // EstFic and KitProd are filtered to 000005, so the form's close has to clear the filters;
    // 000009's ledger row stays hidden until then.
    TFilter doProduto;
    doProduto.Add("CODIGO", TFilterOp::Equal, "000005");
    for (TDataSet *d : {&tabela.TabEstFic, &tabela.TabKitProd}) {
        QVERIFY(d->SetFilter(doProduto));
        QVERIFY(d->SetFiltered(true));
    }
    for (TDataSet *d : {&tabela.TabProd, &tabela.TabEstFic, &tabela.TabEmpresa, &tabela.TabKitMaster,
                        &tabela.TabKitProd, &tabela.TabForne})
        QVERIFY2(d->Open(), qPrintable(d->Name() + ": " + d->LastError()));
    // The filter leaves only 000005's row out of the two.
    QCOMPARE(tabela.TabEstFic.RecordCount(), 1);
    QCOMPARE(tabela.TabProd.FieldByName("ESTGERAL").AsFloat(), 1.0);
    {
        TFormMovEst f;
        Ativa(&f);
        digitaMovimento(f, "5", "010624", "COMPRA", "1", "4", "6");
        Clica(f.BitBtn1);
        QCOMPARE(amb.textos(), QStringList());
        Clica(f.BitBtn2);
        QVERIFY(!f.isVisible());
    }
    for (TDataSet *d : {&tabela.TabProd, &tabela.TabEstFic, &tabela.TabEmpresa, &tabela.TabKitMaster,
                        &tabela.TabKitProd, &tabela.TabForne})
        QVERIFY2(!d->Active(), qPrintable(d->Name()));
    for (TDataSet *d : {&tabela.TabEstFic, &tabela.TabKitProd}) {
        QVERIFY(!d->Filtered());
        QVERIFY(d->Filter().IsEmpty());
    }
    // Opened again, they hold the movement just made.
    QVERIFY(tabela.TabEstFic.Open());
    // Three rows once unfiltered: 000005's first row, 000009's row and the new entry of 4.
    // ESTGERAL is 1 + 4 = 5.
    QCOMPARE(tabela.TabEstFic.RecordCount(), 3);
    QVERIFY(tabela.TabProd.Open());
    QVERIFY(tabela.TabProd.Locate("CODIGO", "000005"));
    QCOMPARE(tabela.TabProd.FieldByName("ESTGERAL").AsFloat(), 5.0);
}

void TestMovimento::preco_digitado_e_deixado_com_tab_e_o_gravado_data()
{
    QTest::addColumn<QString>("markup");   // typed in the markup field after the Tab (empty: none)
    QTest::addColumn<double>("valor");     // PRODUTOS.VALOR after "&Confirme"
    QTest::addColumn<int>("venda");        // EMPRESA.VENDA after it
    QTest::newRow("markup so atravessada") << "" << 15.55 << 30;
    QTest::newRow("markup digitada igual") << "30" << 15.55 << 30;
    // A changed markup of 40 recomputes the price from the cost: 10.50 × 1.40 = 14.70, and VENDA
    // becomes 40.
    QTest::newRow("markup mudada recalcula") << "40" << 14.7 << 40;
}

// Cost 10,50 with the company markup 30 proposes 13,65; the price typed over as 15,55,
// left with Tab into the markup and then a click on "&Confirme": 15,55 is stored. Only a
// markup changed computes the price again.
void TestMovimento::preco_digitado_e_deixado_com_tab_e_o_gravado()
{
    QFETCH(QString, markup);
    QFETCH(double, valor);
    QFETCH(int, venda);
    Ambiente amb;
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME, CUSTO, VALOR) VALUES ('000005', 'PARAFUSO', 8, 11)");
    Executa("UPDATE EMPRESA SET VENDA = 30");
    TFormMovEst f;
    Ativa(&f);
    // A cost of 10,50 at markup 30 proposes 13,65 and moves the focus to the price.
    digitaMovimento(f, "5", "010624", "COMPRA", "1", "2", "10,50");
    QCOMPARE(f.Edit5->text(), QString("13,65"));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f.Edit5));
    f.Edit5->selectAll();
    // Typed with a dot and no Enter; the Tab then moves on to the markup field.
    Digita(f.Edit5, "15.55");
    QTest::keyClick(f.Edit5, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f.DBEdit1));
    // Typing the same markup 30, or none at all, keeps the typed price of 15.55.
    if (!markup.isEmpty()) {
        f.DBEdit1->selectAll();
        Digita(f.DBEdit1, markup);
    }
    Clica(f.BitBtn1);
    QCOMPARE(amb.textos(), QStringList());
    QCOMPARE(Consulta("SELECT VALOR FROM PRODUTOS WHERE CODIGO = '000005'").toDouble(), valor);
    QCOMPARE(Consulta("SELECT CUSTO FROM PRODUTOS WHERE CODIGO = '000005'").toDouble(), 10.5);
    QCOMPARE(Consulta("SELECT VENDA FROM EMPRESA").toInt(), venda);
}

// With the markup 0, a cost and a price passed through without typing are stored as the
// product holds them, not as the two decimals shown.
void TestMovimento::custo_e_preco_nao_digitados_ficam_como_gravados()
{
    Ambiente amb;
    // Thousandths in every value, which the form shows with two decimals.
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME, CUSTO, MEDIO, VALOR) VALUES ('000005', 'PARAFUSO', 1234.567, 1234.567, 1234.567)");
    Executa("UPDATE EMPRESA SET VENDA = 0");
    TFormMovEst f;
    Ativa(&f);
    digitaMovimento(f, "5", "010624", "COMPRA", "1", "2");
    QCOMPARE(f.Edit4->text(), QString("1234,57"));
    // Enter and Tab only pass through the fields without typing, so 1234.567 must survive in
    // PRODUTOS and in the ledger row.
    QTest::keyClick(f.Edit4, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f.Edit5));
    QTest::keyClick(f.Edit5, Qt::Key_Tab);
    Clica(f.BitBtn1);
    QCOMPARE(amb.textos(), QStringList());
    QCOMPARE(Consulta("SELECT VALOR FROM PRODUTOS WHERE CODIGO = '000005'").toDouble(), 1234.567);
    QCOMPARE(Consulta("SELECT CUSTO FROM PRODUTOS WHERE CODIGO = '000005'").toDouble(), 1234.567);
    QCOMPARE(Consulta("SELECT MEDIO FROM PRODUTOS WHERE CODIGO = '000005'").toDouble(), 1234.567);
    QCOMPARE(Consulta("SELECT VALOR FROM ESTFIC WHERE CODIGO = '000005'").toDouble(), 1234.567);
}

QTEST_MAIN(TestMovimento)
#include "tst_movimento.moc"
