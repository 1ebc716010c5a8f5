/*
 * Drives the client search TFormBusca and the product search TFormLcPro through
 * Formularios::Executa with real keys and clicks, checking what they list and what they hand back
 * in Sessao.CodRetorno and, for products, Sessao.ProdutoLocalizado. Each test inserts its own rows
 * and registers an AoAbrir callback that works the dialog and records what it shows; the modal
 * dialog then runs, and checks are made once it returns. The listing follows the typed text after
 * a pause, and Pesquisa->pendente() tells whether it is still behind, so tests wait on it before
 * reading rows. The last cases act before the listing catches up, and require the choice to match
 * the current text anyway.
 */
#include "Apoio.h"
#include "Ambiente.h"
#include "core/BuscaDigitada.h"
#include "core/Formularios.h"
#include "core/ListaRegistros.h"
#include "core/Login.h"
#include "core/Sessao.h"
#include "core/UnitBusca.h"
#include "products/UnitLcProd.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTableView>
#include <QtTest>

class TestBuscas : public QObject {
    Q_OBJECT
private slots:
    void busca_de_clientes_lista_21_por_nome_e_devolve_o_destacado();
    void busca_de_clientes_troca_de_coluna_so_vale_no_proximo_texto();
    void localiza_produto_por_referencia_mostra_estoque_do_razao_e_devolve_o_escolhido();
    void localiza_produto_fechado_sem_escolha_devolve_vazio();
    void titulos_das_tabelas_vem_da_chave_da_empresa();
    void o_que_age_logo_depois_de_digitar_usa_as_linhas_do_texto_atual_data();
    void o_que_age_logo_depois_de_digitar_usa_as_linhas_do_texto_atual();
    void a_lista_so_muda_depois_da_pausa_e_mostra_o_ultimo_texto();
};

static void ativa(QWidget *w)
{
    // Activates the dialog and waits until it is the active window, so the keys sent next reach
    // it.
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w, EsperaMaxima));
}

void TestBuscas::busca_de_clientes_lista_21_por_nome_e_devolve_o_destacado()
{
    Ambiente amb;
    // 30 clients whose name numbers run 29 down to 00 as the code rises: code 100 is SILVA 29 and
    // code 127 is SILVA 02.
    for (int i = 0; i < 30; ++i) {
        QSqlQuery q(Logon->Conecta);
        q.prepare("INSERT INTO CLIENTES (CODIGO, NOME, FONE) VALUES (?, ?, ?)");
        q.addBindValue(100 + i);
        q.addBindValue(QString("CLIENTE SILVA %1").arg(29 - i, 2, 10, QChar('0')));
        q.addBindValue(QString("9999-%1").arg(i));
        QVERIFY(q.exec());
    }
    // A client that does not match SIL and must not be listed.
    Executa("INSERT INTO CLIENTES (CODIGO, NOME) VALUES (500, 'SOUZA')");
    QStringList nomes;
    int linhas = -1;
    AoAbrir("TFormBusca", [&](QWidget *w) {
        auto *f = static_cast<TFormBusca *>(w);
        ativa(f);
        Digita(f->Edit1, "sil");
        // The field shows typed text in capitals.
        QCOMPARE(f->Edit1->text(), QString("SIL"));
        QTRY_VERIFY(!f->Pesquisa->pendente());
        // Thirty clients match; the count and order are checked after the dialog returns.
        linhas = f->QCliente->quantidade();
        for (int i = 0; i < linhas; ++i)
            nomes << f->QCliente->valor(i, "NOME").toString();
        f->DBGrid1->setFocus();
        // Two Down presses from the first row land on the third by name, SILVA 02, code 127.
        QTest::keyClick(f->DBGrid1, Qt::Key_Down);
        QTest::keyClick(f->DBGrid1, Qt::Key_Down);
        f->close();   // the close box hands back the highlighted row
    });
    // A starting value that no row has, so a missing return would show.
    Sessao.CodRetorno = "x";
    Formularios::Executa("TFormBusca");
    QCOMPARE(linhas, 21);
    QStringList ordenados = nomes;
    ordenados.sort();
    QCOMPARE(nomes, ordenados);
    QCOMPARE(nomes.first(), QString("CLIENTE SILVA 00"));
    QCOMPARE(Sessao.CodRetorno, QString("127"));   // "CLIENTE SILVA 02"
}

void TestBuscas::busca_de_clientes_troca_de_coluna_so_vale_no_proximo_texto()
{
    Ambiente amb;
    // "33" matches BETO 33 by name, and ANA only by her phone 3333; BETO's phone 4444 does not
    // match.
    Executa("INSERT INTO CLIENTES (CODIGO, NOME, FONE) VALUES (10, 'ANA', '3333')");
    Executa("INSERT INTO CLIENTES (CODIGO, NOME, FONE) VALUES (11, 'BETO 33', '4444')");
    QList<int> contagens;
    AoAbrir("TFormBusca", [&](QWidget *w) {
        auto *f = static_cast<TFormBusca *>(w);
        ativa(f);
        Digita(f->Edit1, "33");
        QTRY_VERIFY(!f->Pesquisa->pendente());
        contagens << f->QCliente->quantidade();
        // The column change alone starts no search, so the count stays 1 and nothing is pending;
        // Backspace then 3 brings "33" back, now searched by phone, which lists ANA alone.
        f->ItensBusca->button(2)->click();   // "Telefone"
        QVERIFY(!f->Pesquisa->pendente());
        contagens << f->QCliente->quantidade();
        QTest::keyClick(f->Edit1, Qt::Key_Backspace);
        QTest::keyClicks(f->Edit1, "3");
        QTRY_VERIFY(!f->Pesquisa->pendente());
        contagens << f->QCliente->quantidade();
        // Enter in the list picks the highlighted row, ANA, code 10.
        QTest::keyClick(f->DBGrid1, Qt::Key_Return);
    });
    Formularios::Executa("TFormBusca");
    QCOMPARE(contagens, (QList<int>{1, 1, 1}));
    QCOMPARE(Sessao.CodRetorno, QString("10"));
}

void TestBuscas::localiza_produto_por_referencia_mostra_estoque_do_razao_e_devolve_o_escolhido()
{
    Ambiente amb;
    // The reference search lists AB-1 and XAB; BETA AB has AB only in its name, with reference ZZ,
    // and is left out.
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME, REFERENCIA, VALOR, VALOR1, VALOR2) VALUES ('000001', 'ZETA', 'AB-1', 1234.5, 2, 3)");
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME, REFERENCIA, VALOR) VALUES ('000002', 'ALFA', 'XAB', 5)");
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME, REFERENCIA, VALOR) VALUES ('000003', 'BETA AB', 'ZZ', 5)");
    // Ledger rows for 000001: 10 and 2,5 in, 3 out, giving the 9,5 shown as its stock.
    Executa("INSERT INTO ESTFIC (CODIGO, ENTRADA) VALUES ('000001', 10)");
    Executa("INSERT INTO ESTFIC (CODIGO, ENTRADA) VALUES ('000001', 2.5)");
    Executa("INSERT INTO ESTFIC (CODIGO, SAIDA) VALUES ('000001', 3)");
    QStringList codigos;
    QString estoqueAlfa, estoqueZeta, precoZeta;
    AoAbrir("TFormLcPro", [&](QWidget *w) {
        auto *f = static_cast<TFormLcPro *>(w);
        ativa(f);
        f->ItensBusca->button(1)->click();   // "Referência"
        f->Edit1->setFocus();
        Digita(f->Edit1, "ab", true);        // Enter moves to the list
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f->DBGrid1));
        QTRY_VERIFY(!f->Pesquisa->pendente());   // the rows come from the search's thread
        for (int i = 0; i < f->TabProd->quantidade(); ++i)
            codigos << f->TabProd->valor(i, "CODIGO").toString();
        // Up stands on the first row, ALFA, which has no ledger rows, then Down reaches ZETA.
        QTest::keyClick(f->DBGrid1, Qt::Key_Up);
        estoqueAlfa = f->Label18->text();
        QTest::keyClick(f->DBGrid1, Qt::Key_Down);
        estoqueZeta = f->Label18->text();
        // Label13 shows the sale price in Brazilian format: 1234.5 reads "1.234,50".
        precoZeta = f->Label13->text();
        QTest::keyClick(f->DBGrid1, Qt::Key_Return);
    });
    Formularios::Executa("TFormLcPro");
    QCOMPARE(codigos, (QStringList{"000002", "000001"}));   // by name, not by reference
    QCOMPARE(estoqueAlfa, QString("0"));
    QCOMPARE(estoqueZeta, QString("9,5"));
    QCOMPARE(precoZeta, QString("1.234,50"));
    QCOMPARE(Sessao.CodRetorno, QString("000001"));
    QCOMPARE(Sessao.ProdutoLocalizado, QString("000001"));
}

void TestBuscas::localiza_produto_fechado_sem_escolha_devolve_vazio()
{
    Ambiente amb;
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME) VALUES ('000001', 'ZETA')");
    // Stale values in both fields; closing with nothing chosen must clear them.
    Sessao.CodRetorno = "antigo";
    Sessao.ProdutoLocalizado = "antigo";
    int linhas = -1;
    AoAbrir("TFormLcPro", [&](QWidget *w) {
        auto *f = static_cast<TFormLcPro *>(w);
        // The single product is listed as soon as the dialog opens, before any typing.
        linhas = f->TabProd->quantidade();
        f->close();
    });
    Formularios::Executa("TFormLcPro");
    QCOMPARE(linhas, 1);
    QCOMPARE(Sessao.CodRetorno, QString());
    QCOMPARE(Sessao.ProdutoLocalizado, QString());
}

void TestBuscas::titulos_das_tabelas_vem_da_chave_da_empresa()
{
    Ambiente amb;
    // CHAVE holds three 13-character names, padding included; Label6, Label8 and Label9 each take
    // one slice, and column 4 of the product model is headed with the second.
    Executa("UPDATE EMPRESA SET CHAVE = 'Varejo       Atacado      Promocao     '");
    TFormLcPro f;
    QCOMPARE(f.Label6->text(), QString("Varejo       "));
    QCOMPARE(f.Label8->text(), QString("Atacado      "));
    QCOMPARE(f.Label9->text(), QString("Promocao     "));
    QCOMPARE(f.TabProd->headerData(4, Qt::Horizontal).toString(), QString("Atacado      "));
    // With no product on the list, stock reads 0 and price 0,00.
    QCOMPARE(f.Label18->text(), QString("0"));
    QCOMPARE(f.Label13->text(), QString("0,00"));
}

// How the operator acts on the list before the pause after the last key is over.
enum class AcaoBusca { EnterNaLista, CaixaDeFechar, TabEEnter, CliqueDuplo, TeclaTab, EnterNoCampo, CliqueNaSegunda };
Q_DECLARE_METATYPE(AcaoBusca)

static void age(AcaoBusca a, QDialog *f, QLineEdit *campo, QTableView *grade)
{
    // Called right after typing with no wait, so each action reaches the dialog while its search
    // may still be pending.
    switch (a) {
    case AcaoBusca::EnterNaLista:
        QTest::keyClick(grade, Qt::Key_Return);
        break;
    case AcaoBusca::CaixaDeFechar:
        f->close();
        break;
    case AcaoBusca::TabEEnter:
        grade->setFocus(Qt::TabFocusReason);
        QTest::keyClick(grade, Qt::Key_Return);
        break;
    case AcaoBusca::CliqueDuplo: {   // a click, then the double click, as the mouse sends them
        // The centre of the first row's second cell, in the viewport's coordinates where mouse
        // events go.
        const QPoint p = grade->visualRect(grade->model()->index(0, 1)).center();
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, p);
        break;
    }
    case AcaoBusca::TeclaTab:   // Tab from the field until the list has the focus, then Enter
        for (int i = 0; i < 5 && !grade->hasFocus(); ++i)
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : campo, Qt::Key_Tab);
        if (!grade->hasFocus())
            f->reject();   // no Tab reached the list: nothing is chosen
        QTest::keyClick(grade, Qt::Key_Return);
        break;
    case AcaoBusca::EnterNoCampo:   // Enter in the field moves to the list, Enter there chooses
        QTest::keyClick(campo, Qt::Key_Return);
        if (!grade->hasFocus())
            f->reject();
        QTest::keyClick(grade, Qt::Key_Return);
        break;
    case AcaoBusca::CliqueNaSegunda:   // the second row under the mouse is the text's second row
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {},
                          grade->visualRect(grade->model()->index(1, 1)).center());
        QTest::keyClick(grade, Qt::Key_Return);
        break;
    }
}

void TestBuscas::o_que_age_logo_depois_de_digitar_usa_as_linhas_do_texto_atual_data()
{
    QTest::addColumn<bool>("produto");
    QTest::addColumn<AcaoBusca>("acao");
    QTest::addColumn<QString>("codigo");
    // Clients expect SOUZA, code 500, and products SOUZA CAFE, code 000007; the rows clicking the
    // second line expect 501 and 000008.
    QTest::newRow("cliente, Enter na lista") << false << AcaoBusca::EnterNaLista << "500";
    QTest::newRow("cliente, caixa de fechar") << false << AcaoBusca::CaixaDeFechar << "500";
    QTest::newRow("cliente, foco na lista e Enter") << false << AcaoBusca::TabEEnter << "500";
    QTest::newRow("cliente, clique duplo") << false << AcaoBusca::CliqueDuplo << "500";
    QTest::newRow("produto, Enter na lista") << true << AcaoBusca::EnterNaLista << "000007";
    QTest::newRow("produto, foco na lista e Enter") << true << AcaoBusca::TabEEnter << "000007";
    QTest::newRow("produto, clique duplo") << true << AcaoBusca::CliqueDuplo << "000007";
    QTest::newRow("cliente, Tab ate a lista e Enter") << false << AcaoBusca::TeclaTab << "500";
    QTest::newRow("cliente, clique na segunda linha e Enter") << false << AcaoBusca::CliqueNaSegunda << "501";
    QTest::newRow("produto, Tab ate a lista e Enter") << true << AcaoBusca::TeclaTab << "000007";
    QTest::newRow("produto, Enter no campo e Enter na lista") << true << AcaoBusca::EnterNoCampo << "000007";
    QTest::newRow("produto, clique na segunda linha e Enter") << true << AcaoBusca::CliqueNaSegunda << "000008";
}

void TestBuscas::o_que_age_logo_depois_de_digitar_usa_as_linhas_do_texto_atual()
{
    QFETCH(bool, produto);
    QFETCH(AcaoBusca, acao);
    QFETCH(QString, codigo);
    Ambiente amb;
    // The opening list stands on other rows than the typed text's.
    for (int i = 0; i < 12; ++i) {
        // Twelve ANA clients, codes 100 to 111, and twelve ARROZ products, codes 100000 to 100011,
        // fill the opening list, so a choice taken from it would return one of them.
        Executa(QString("INSERT INTO CLIENTES (CODIGO, NOME) VALUES (%1, 'ANA %1')").arg(100 + i));
        Executa(QString("INSERT INTO PRODUTOS (CODIGO, NOME) VALUES ('1%1', 'ARROZ %1')").arg(i, 5, 10, QChar('0')));
    }
    Executa("INSERT INTO CLIENTES (CODIGO, NOME) VALUES (500, 'SOUZA')");
    Executa("INSERT INTO CLIENTES (CODIGO, NOME) VALUES (501, 'SOUZA LIMA')");
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME) VALUES ('000007', 'SOUZA CAFE')");
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME) VALUES ('000008', 'SOUZA CHA')");
    const char *classe = produto ? "TFormLcPro" : "TFormBusca";
    // Records whether the search was still behind the text when the action came; the test requires
    // it, so the early action is really exercised.
    bool pendente = false;
    AoAbrir(classe, [&](QWidget *w) {
        ativa(w);
        auto *campo = w->findChild<QLineEdit *>("Edit1");
        auto *grade = w->findChild<QTableView *>("DBGrid1");
        campo->setFocus();
        QTest::keyClicks(campo, "souza");
        pendente = produto ? static_cast<TFormLcPro *>(w)->Pesquisa->pendente()
                           : static_cast<TFormBusca *>(w)->Pesquisa->pendente();
        age(acao, static_cast<QDialog *>(w), campo, grade);
    });
    Sessao.CodRetorno = "x";
    Formularios::Executa(classe);
    QVERIFY(pendente);   // the action came before the list had followed the text
    QCOMPARE(Sessao.CodRetorno, codigo);
}

void TestBuscas::a_lista_so_muda_depois_da_pausa_e_mostra_o_ultimo_texto()
{
    Ambiente amb;
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME) VALUES ('000001', 'CAFE')");
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME) VALUES ('000002', 'CAFETEIRA')");
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME) VALUES ('000003', 'CHA')");
    TFormLcPro f;
    Ativa(&f);
    // All three products are listed before any typing.
    QCOMPARE(f.TabProd->quantidade(), 3);
    f.Edit1->setFocus();
    QTest::keyClicks(f.Edit1, "cafet");
    QCOMPARE(f.TabProd->quantidade(), 3);   // typing alone leaves the list as it was
    // QTRY waits out the pause; "cafet" leaves only CAFETEIRA.
    QTRY_COMPARE(f.TabProd->quantidade(), 1);
    QCOMPARE(f.TabProd->valor(0, "CODIGO").toString(), QString("000002"));
    // The highlight moves onto the first row of the new listing.
    QCOMPARE(f.DBGrid1->currentIndex().row(), 0);
    // Backspace leaves "cafe", which lists CAFE and CAFETEIRA, ordered by name with CAFE first.
    QTest::keyClick(f.Edit1, Qt::Key_Backspace);
    QTRY_VERIFY(!f.Pesquisa->pendente());
    QCOMPARE(f.TabProd->quantidade(), 2);
    QCOMPARE(f.TabProd->valor(0, "CODIGO").toString(), QString("000001"));
    // Column 1 of the product model holds the name.
    QCOMPARE(f.TabProd->data(f.TabProd->index(1, 1)).toString(), QString("CAFETEIRA"));
}

QTEST_MAIN(TestBuscas)
#include "tst_buscas.moc"
