/*
 * Drives the purchase-order form TFormCompras and its helpers through QtTest, each slot building a
 * fresh Ambiente and seeding rows with Executa before opening the form with Ativa. Clicks and
 * typing go through Clica and Digita, and the line, list and preview dialogs are handled inside
 * AoAbrir callbacks that run once the named window opens. amb.responde sets the answer for the
 * next message box, and amb.caixas and amb.textos record every box shown. Results are read back
 * from the widgets and from COMPRAS, COMPPED and EMPRESA with Consulta, and the order counter SCL5
 * is checked as well.
 */
#include "Ambiente.h"
#include "Apoio.h"
#include "ServidorTeste.h"
#include "SpoolerTeste.h"
#include "core/UnitBiblioteca.h"
#include "core/Formularios.h"
#include "core/Login.h"
#include "platform/Formato.h"
#include "platform/RelatorioPrevia.h"
#include "products/Compras.h"
#include "products/UnitCompras.h"
#include "products/UnitInsItens.h"
#include "products/UnitVerPedComp.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QSet>
#include <QSqlQuery>
#include <QTableView>
#include "core/ListaRegistros.h"
#include <QtTest>

#include <thread>

// Slots run in declaration order, and a slot named with a _data twin gets one run per row that
// twin adds.
class TestCompras : public QObject {
    Q_OBJECT
private slots:
    void numeros_seguem_sem_reaproveitar_o_do_pedido_excluido();
    void dois_terminais_sorteando_juntos_nunca_repetem_numero();
    void linha_digitada_grava_e_soma_pedido_ipi_e_total_data();
    void linha_digitada_grava_e_soma_pedido_ipi_e_total();
    void alterar_num_pedido_sem_linhas_acrescenta_a_linha();
    void pedido_escolhido_na_lista_fica_sendo_o_atual();
    void pedido_impresso_traz_empresa_fornecedor_linhas_e_totais();
    void totais_somam_as_linhas_sem_arredondar_cada_uma();
    void cabecalho_so_se_grava_ao_confirmar_ou_mudar_de_pedido_data();
    void cabecalho_so_se_grava_ao_confirmar_ou_mudar_de_pedido();
    void confirme_grava_so_o_digitado_e_guarda_o_que_outro_terminal_gravou();
    void pedido_com_produto_de_nome_longo_mostra_todas_as_linhas();
    void lista_de_pedidos_traz_o_de_fornecedor_de_nome_longo();
    void leitura_que_falha_no_meio_mostra_o_erro_e_nao_uma_lista_curta();
    void confirme_grava_so_o_campo_digitado_e_deixa_o_que_outro_terminal_gravou();
    void fornecedor_com_o_servidor_fora_e_servidor_perdido_e_depois_se_le_na_primeira();
    void cabecalho_recusado_pelo_banco_avisa_e_o_digitado_fica_data();
    void cabecalho_recusado_pelo_banco_avisa_e_o_digitado_fica();
    void cabecalho_de_pedido_apagado_por_outra_estacao_avisa();
    void sem_pedido_os_botoes_do_pedido_nada_fazem();   // last: it puts stand-ins in place of the line dialogs
};

// Seeds two products and supplier 7, which most slots use; product 000123 is stored six digits
// wide, so typing "123" finds it.
static void cadastros()
{
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME, CUSTO) VALUES ('000123', 'TINTA ACRILICA', 8)");
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME, CUSTO) VALUES ('ABC', 'PINCEL', 2)");
    Executa("INSERT INTO FORNECEDOR (CODIGO, NOME, CIDADE, ESTADO, CNPJ, ESTADUAL) "
            "VALUES (7, 'ALFA TINTAS', 'SOROCABA', 'SP', '22.333.444/0001-55', '123.456')");
}

// The line dialog filled the way the operator does, Enter after each field.
static void digitaLinha(TFormItensCompra *d, const QString &codigo, const QString &quant, const QString &custo,
                        const QString &icm, const QString &ipi)
{
    d->Edit1->setFocus();
    d->Edit1->selectAll();
    Digita(d->Edit1, codigo, true);
    // Fields go in the dialog's order of quantity, cost, ICMS and IPI, and selectAll makes the
    // typed text replace whatever the dialog preloaded.
    for (auto [campo, texto] : {std::pair{d->Edit2, quant}, {d->Edit3, custo}, {d->Edit4, icm}, {d->Edit5, ipi}}) {
        campo->selectAll();
        Digita(campo, texto, true);
    }
    // BitBtn1 confirms the line, and the dialog either stores it or shows a warning and stays
    // open.
    Clica(d->BitBtn1);
}

void TestCompras::numeros_seguem_sem_reaproveitar_o_do_pedido_excluido()
{
    Ambiente amb;
    TFormCompras f;
    Ativa(&f);
    QCOMPARE(f.DBEdit1->text(), QString());
    // Answer 1 confirms the new-order prompt, and the first number drawn is 1.
    amb.responde(1);
    Clica(f.BitBtn1);
    QCOMPARE(f.DBEdit1->text(), QString("1"));
    QCOMPARE(amb.caixas.last().padrao, 1);   // No preselected
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f.DBEdit2));
    // The same answer confirms deleting order 1 with BitBtn3, which leaves COMPRAS empty and
    // clears the field.
    amb.responde(1);
    Clica(f.BitBtn3);
    QCOMPARE(Consulta("SELECT COUNT(*) FROM COMPRAS").toInt(), 0);
    QCOMPARE(f.DBEdit1->text(), QString());
    amb.responde(1);
    Clica(f.BitBtn1);
    // The next order is 2 and not 1 again: the SCL5 counter in EMPRESA kept its increment when
    // order 1 was deleted.
    QCOMPARE(f.DBEdit1->text(), QString("2"));
    QCOMPARE(Consulta("SELECT SCL5 FROM EMPRESA").toInt(), 2);
    // Answer 0 refuses the new-order prompt, so no third order is added, and COMPRAS holds exactly
    // one row.
    amb.responde(0);
    Clica(f.BitBtn1);
    QCOMPARE(Consulta("SELECT COUNT(*) FROM COMPRAS").toInt(), 1);
}

void TestCompras::dois_terminais_sorteando_juntos_nunca_repetem_numero()
{
    Ambiente amb;
    QList<int> deles;
    QString erroDeles;
    // The worker thread opens its own OutroTerminal connection from this one, because a Qt SQL
    // connection is used only from the thread that created it.
    const QSqlDatabase principal = Logon->Conecta;
    std::thread outro([&]() {
        OutroTerminal t(principal);
        for (int i = 0; i < 15; ++i) {
            QString e;
            deles << ProximoNumeroPedido(t.db(), &e);
            // QtTest macros are not run on the worker; it keeps the last error, which is checked
            // after join.
            if (!e.isEmpty())
                erroDeles = e;
        }
    });
    QList<int> nossos;
    for (int i = 0; i < 15; ++i) {
        QString e;
        nossos << ProximoNumeroPedido(Logon->Conecta, &e);
        QVERIFY2(e.isEmpty(), qPrintable(e));
    }
    outro.join();
    QVERIFY2(erroDeles.isEmpty(), qPrintable(erroDeles));
    QSet<int> todos;
    for (int n : deles + nossos)
        todos.insert(n);
    // 15 draws from each terminal must give 30 distinct nonzero numbers, and the counter must end
    // at 30, so no draw was lost or repeated.
    QCOMPARE(todos.size(), 30);
    QVERIFY(!todos.contains(0));
    QCOMPARE(Consulta("SELECT SCL5 FROM EMPRESA").toInt(), 30);
}

void TestCompras::linha_digitada_grava_e_soma_pedido_ipi_e_total_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("quant");
    QTest::addColumn<QString>("custo");
    QTest::addColumn<QString>("ipi");
    // In the rows below, the expected totals are quantity times cost for the order, IPI percent of
    // that for IPI, and their sum as the total.
    QTest::addColumn<QString>("aviso");      // empty: the line is stored
    QTest::addColumn<QString>("gravado");    // CODIGO stored
    QTest::addColumn<QStringList>("totais"); // Pedido, IPI, Total
    const QString erro = "|        Erro no preenchimento....         |";
    // 3 × 10 = 30,00 for the order, 10 % of it gives 3,00 of IPI, and the total is 33,00.
    QTest::newRow("ipi de 10 por cento") << "123" << "3" << "10" << "10" << "" << "000123"
                                        << QStringList{"30,00", "3,00", "33,00"};
    // The code is trimmed and upper-cased before lookup and storage, and 2 × 12,50 = 25,00 with no
    // IPI.
    QTest::newRow("codigo de letras fica como digitado") << " abc " << "2" << "12,50" << "0" << "" << "ABC"
                                                         << QStringList{"25,00", "0,00", "25,00"};
    // A fractional IPI is refused with the fill-in error, so nothing is stored and all totals stay
    // zero.
    QTest::newRow("ipi com decimais e recusado") << "123" << "3" << "10" << "7,5" << erro << ""
                                                 << QStringList{"0,00", "0,00", "0,00"};
    QTest::newRow("produto inexistente e recusado") << "999" << "3" << "10" << "0"
                                                    << "        Produto Nao Localizado          " << ""
                                                    << QStringList{"0,00", "0,00", "0,00"};
}

void TestCompras::linha_digitada_grava_e_soma_pedido_ipi_e_total()
{
    QFETCH(QString, codigo);
    QFETCH(QString, quant);
    QFETCH(QString, custo);
    QFETCH(QString, ipi);
    QFETCH(QString, aviso);
    QFETCH(QString, gravado);
    QFETCH(QStringList, totais);
    Ambiente amb;
    cadastros();
    TFormCompras f;
    Ativa(&f);
    amb.responde(1);
    Clica(f.BitBtn1);
    bool abriu = false;
    AoAbrir("TFormInsItens", [&](QWidget *w) {
        abriu = true;
        auto *d = static_cast<TFormInsItens *>(w);
        QCOMPARE(d->windowTitle(), QString(".: Inserir Itens :."));
        digitaLinha(d, codigo, quant, custo, "18", ipi);
        // After a refused line the dialog is still shown, so BitBtn2 closes it and lets the click
        // on BitBtn5 return.
        if (d->isVisible())
            Clica(d->BitBtn2);
    });
    // The boxes from the new-order prompt are dropped, so amb.textos holds only what the line
    // dialog said.
    amb.caixas.clear();
    Clica(f.BitBtn5);
    QVERIFY(abriu);
    if (aviso.isEmpty()) {
        QCOMPARE(amb.textos(), QStringList());
        QCOMPARE(Consulta("SELECT CODIGO FROM COMPPED WHERE CODPED = 1").toString(), gravado);
        QCOMPARE(Consulta("SELECT ICM FROM COMPPED").toInt(), 18);
        QCOMPARE(Consulta("SELECT CUSTO FROM COMPPED").toDouble(), LeValor(custo));
    } else {
        QVERIFY(!amb.textos().isEmpty());
        // Every box raised must carry the same warning, however many times it appeared.
        for (const QString &t : amb.textos())
            QCOMPARE(t, aviso);
        QCOMPARE(Consulta("SELECT COUNT(*) FROM COMPPED").toInt(), 0);
    }
    // Labels 9, 10 and 11 show order, IPI and total right-aligned in 12 columns, so the expected
    // text goes through the same formatter.
    QCOMPARE((QStringList{f.Label9->text(), f.Label10->text(), f.Label11->text()}),
             (QStringList{FormataNumeroDireita("#0.00", 12, LeValor(totais[0])),
                          FormataNumeroDireita("#0.00", 12, LeValor(totais[1])),
                          FormataNumeroDireita("#0.00", 12, LeValor(totais[2]))}));
}

void TestCompras::alterar_num_pedido_sem_linhas_acrescenta_a_linha()
{
    Ambiente amb;
    cadastros();
    TFormCompras f;
    Ativa(&f);
    amb.responde(1);
    Clica(f.BitBtn1);
    // With no lines yet, the alter button opens an empty TFormAltItens, and confirming it adds the
    // line instead of changing one.
    AoAbrir("TFormAltItens", [&](QWidget *w) {
        auto *d = static_cast<TFormAltItens *>(w);
        QCOMPARE(d->Edit1->text(), QString());
        digitaLinha(d, "123", "2", "5", "0", "0");
    });
    Clica(f.BitBtn6);
    QCOMPARE(Consulta("SELECT COUNT(*) FROM COMPPED WHERE CODPED = 1").toInt(), 1);
    // With a line, the dialog changes it in place.
    AoAbrir("TFormAltItens", [&](QWidget *w) {
        auto *d = static_cast<TFormAltItens *>(w);
        QCOMPARE(d->Edit1->text(), QString("000123"));
        QCOMPARE(d->Edit2->text(), QString("2"));
        // Label6 shows the product's registered cost of 8 from cadastros, not the 5 typed on the
        // line.
        QCOMPARE(d->Label6->text().trimmed(), QString("8,00"));
        digitaLinha(d, "123", "4", "5", "0", "0");
    });
    Clica(f.BitBtn6);
    QCOMPARE(Consulta("SELECT COUNT(*) FROM COMPPED").toInt(), 1);
    QCOMPARE(Consulta("SELECT QUANT FROM COMPPED").toDouble(), 4.0);
    // The line was changed in place to 4 × 5, so the total is 20,00 with one row still in COMPPED.
    QCOMPARE(f.Label11->text().trimmed(), QString("20,00"));
}

void TestCompras::pedido_escolhido_na_lista_fica_sendo_o_atual()
{
    Ambiente amb;
    cadastros();
    Executa("INSERT INTO COMPRAS (CODIGO, FORNE, OBS) VALUES (3, 7, 'PRIMEIRO')");
    Executa("INSERT INTO COMPRAS (CODIGO, FORNE, OBS) VALUES (8, 7, 'SEGUNDO')");
    Executa("INSERT INTO COMPPED (CODPED, CODIGO, QUANT, CUSTO, IPI) VALUES (8, '000123', 2, 10, 0)");
    TFormCompras f;
    Ativa(&f);
    // The form opens on order 3, the lower of the two codes, which has no lines.
    QCOMPARE(f.DBEdit1->text(), QString("3"));
    QCOMPARE(f.Itens->quantidade(), 0);
    AoAbrir("TFormVerPedComp", [](QWidget *w) {
        auto *v = static_cast<TFormVerPedComp *>(w);
        QCOMPARE(v->Pedidos->valor(0, "NOMEFORNE").toString(), QString("ALFA TINTAS"));
        // Key_Down moves the list to its second row, order 8, and BitBtn1 picks it.
        Tecla(v->DBGrid1, Qt::Key_Down);
        Clica(v->BitBtn1);
    });
    Clica(f.BitBtn2);
    QCOMPARE(f.DBEdit1->text(), QString("8"));
    QCOMPARE(f.DBEdit6->text(), QString("SEGUNDO"));
    QCOMPARE(f.Itens->quantidade(), 1);
    // Order 8's single line of 2 × 10 gives 20,00 in the order label.
    QCOMPARE(f.Label9->text().trimmed(), QString("20,00"));
    // A supplier code that names nobody is refused.
    Ativa(&f);
    f.DBEdit5->setFocus();
    f.DBEdit5->selectAll();
    // Enter on a supplier code with no FORNECEDOR row warns and keeps focus on the field so it can
    // be typed again.
    Digita(f.DBEdit5, "99", true);
    QCOMPARE(amb.textos(), QStringList{"        Fornecedor não Localizado          "});
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f.DBEdit5));
}

void TestCompras::pedido_com_produto_de_nome_longo_mostra_todas_as_linhas()
{
    Ambiente amb;
    cadastros();
    const QString longo = "TINTA ESMALTE SINTETICO BRILHANTE BRANCO";   // 40 characters
    QCOMPARE(longo.size(), 40);
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME, CUSTO) VALUES ('000200', '" + longo + "', 30)");
    Executa("INSERT INTO COMPRAS (CODIGO, FORNE) VALUES (3, 7)");
    for (const char *c : {"000123", "000200", "ABC"})
        Executa(QString("INSERT INTO COMPPED (CODPED, CODIGO, QUANT, CUSTO, IPI) VALUES (3, '%1', 1, 10, 0)").arg(c));
    TFormCompras f;
    Ativa(&f);
    QCOMPARE(f.DBEdit1->text(), QString("3"));
    QCOMPARE(f.Itens->quantidade(), 3);
    // The line list keeps the first 25 characters of the product name, and the long name does not
    // stop the rows after it from loading.
    QCOMPARE(f.Itens->valor(1, "NOME").toString(), longo.left(25));
    QCOMPARE(f.Itens->valor(2, "CODIGO").toString(), QString("ABC"));
    QCOMPARE(amb.textos(), QStringList());
}

void TestCompras::lista_de_pedidos_traz_o_de_fornecedor_de_nome_longo()
{
    Ambiente amb;
    cadastros();
    const QString longo = "DISTRIBUIDORA DE TINTAS E VERNIZES LTDA";   // 39 characters
    Executa("INSERT INTO FORNECEDOR (CODIGO, NOME) VALUES (8, '" + longo + "')");
    Executa("INSERT INTO COMPRAS (CODIGO, FORNE, OBS) VALUES (3, 7, 'PRIMEIRO')");
    Executa("INSERT INTO COMPRAS (CODIGO, FORNE, OBS) VALUES (5, 8, 'SEGUNDO')");
    Executa("INSERT INTO COMPRAS (CODIGO, FORNE, OBS) VALUES (9, 7, 'TERCEIRO')");
    TFormCompras f;
    Ativa(&f);
    int vistos = -1;
    QString nome;
    AoAbrir("TFormVerPedComp", [&](QWidget *w) {
        auto *v = static_cast<TFormVerPedComp *>(w);
        vistos = v->Pedidos->quantidade();
        nome = v->Pedidos->valor(1, "NOMEFORNE").toString();
        Clica(v->BitBtn1);
    });
    Clica(f.BitBtn2);
    QCOMPARE(vistos, 3);
    // The order list shows the supplier name cut to 30 characters, and all three orders appear
    // with no message.
    QCOMPARE(nome, longo.left(30));
    QCOMPARE(amb.textos(), QStringList());
}

void TestCompras::leitura_que_falha_no_meio_mostra_o_erro_e_nao_uma_lista_curta()
{
    Ambiente amb;
    cadastros();
    ListaRegistros lista;
    lista.defineColunas({{"NOME", "NOME"}});
    QSqlQuery q(Logon->Conecta);
    // "PINCEL" reads, "TINTA ACRILICA" does not fit six characters
    q.prepare("SELECT CAST(NOME AS VARCHAR(6)) AS NOME FROM PRODUTOS ORDER BY NOME");
    QString erro;
    // carrega must report failure with a message and leave the list empty rather than keep the row
    // read before the error.
    QVERIFY(!lista.carrega(q, &erro));
    QVERIFY(!erro.isEmpty());
    QCOMPARE(lista.quantidade(), 0);
}

void TestCompras::sem_pedido_os_botoes_do_pedido_nada_fazem()
{
    Ambiente amb;
    RegistraDeTeste("TFormInsItens");
    RegistraDeTeste("TFormAltItens");
    FormulariosAbertos().clear();
    TFormCompras f;
    Ativa(&f);
    // With no order on the form, these buttons must raise no box, open no form and write no row.
    for (QPushButton *b : {f.BitBtn4, f.BitBtn5, f.BitBtn6, f.BitBtn7, f.BitBtn3, f.BitBtn8})
        Clica(b);
    QCOMPARE(amb.textos(), QStringList());
    QCOMPARE(FormulariosAbertos(), QStringList());
    QCOMPARE(Consulta("SELECT COUNT(*) FROM COMPRAS").toInt(), 0);
}

void TestCompras::fornecedor_com_o_servidor_fora_e_servidor_perdido_e_depois_se_le_na_primeira()
{
    Ambiente amb(false);
    ServidorTeste servidor;
    CONECTA_PELO_SERVIDOR(amb, servidor);
    cadastros();
    Executa("INSERT INTO COMPRAS (CODIGO, OBS) VALUES (3, 'PRIMEIRO')");
    TFormCompras f;
    Ativa(&f);
    QCOMPARE(f.DBEdit1->text(), QString("3"));

    // The server is stopped after the order is shown, so the supplier lookup on Enter has no
    // connection.
    servidor.mata();
    f.DBEdit5->setFocus();
    f.DBEdit5->selectAll();
    Digita(f.DBEdit5, "7", true);
    // QTRY_COMPARE polls because the warning comes after the failed read, and it must be the one
    // message raised.
    QTRY_COMPARE(amb.textos().size(), 1);
    QVERIFY2(amb.textos().first().startsWith("Sem comunicação com o servidor do banco de dados: o fornecedor não foi lido"),
             qPrintable(amb.textos().first()));
    // The supplier name label stays empty after the failed read.
    QCOMPARE(f.DBText1->text(), QString());

    QVERIFY2(servidor.reinicia(), qPrintable(servidor.falha));
    Ativa(&f);
    f.DBEdit5->setFocus();
    f.DBEdit5->selectAll();
    Digita(f.DBEdit5, "7", true);
    // After the restart the very first lookup reads the supplier again, with no further message.
    QTRY_COMPARE(f.DBText1->text(), QString("ALFA TINTAS"));
    QCOMPARE(amb.textos().size(), 1);
}

void TestCompras::pedido_impresso_traz_empresa_fornecedor_linhas_e_totais()
{
    Ambiente amb;
    cadastros();
    Executa("UPDATE EMPRESA SET EMPRESA = 'LOJA MODELO', CNPJ = '11.222.333/0001-81', IESTADUAL = '987.654'");
    TFormCompras f;
    Ativa(&f);
    amb.responde(1);
    Clica(f.BitBtn1);
    // Dates are typed as six digits, day, month and year; the delivery one is stored as 20 June
    // 2024.
    Digita(f.DBEdit2, "100624", true);
    Digita(f.DBEdit3, "200624", true);
    Digita(f.DBEdit4, "30 dias", true);
    Digita(f.DBEdit5, "7", true);
    QCOMPARE(f.DBText1->text(), QString("ALFA TINTAS"));
    Digita(f.DBEdit6, "urgente", true);
    Clica(f.BitBtn4);
    // Terms and observation are stored upper-cased once BitBtn4 saves the header.
    QCOMPARE(Consulta("SELECT PRAZO FROM COMPRAS").toString(), QString("30 DIAS"));
    QCOMPARE(Consulta("SELECT ENTREGA FROM COMPRAS").toDate(), QDate(2024, 6, 20));
    // Lines are written directly with 3 × 10 at 18 % ICMS and 10 % IPI, and 2 × 5 at 12 % ICMS and
    // no IPI.
    QVERIFY(GravaItemCompra(Logon->Conecta, 1, {"000123", 3, 10, 18, 10}).isEmpty());
    QVERIFY(GravaItemCompra(Logon->Conecta, 1, {"ABC", 2, 5, 12, 0}).isEmpty());
    const QString arquivo = amb.raiz() + "/pedido.pdf";
    bool viu = false;
    AoAbrir("TelaPrevia", [&](QWidget *w) {
        auto *tela = qobject_cast<TelaPrevia *>(w);
        QVERIFY(tela);
        viu = true;
        QString erro;
        // The preview's document is written to a PDF so its text can be searched, then the preview
        // is closed.
        QVERIFY2(tela->documento().gravaPdf(arquivo, &erro), qPrintable(erro));
        tela->reject();
    });
    Clica(f.BitBtn8);
    QVERIFY(viu);
    QFile pdf(arquivo);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    const QString texto = SpoolerTeste::TextoPdf(pdf.readAll());
    // 30,00 + 10,00 of goods, 3,00 of IPI; ICMS 18 % of 30,00 and 12 % of 10,00.
    for (const char *t : {"PEDIDO DE COMPRAS", "LOJA MODELO", "987.654", "ALFA TINTAS", "22.333.444/0001-55", "123.456",
                          "10/06/24", "20/06/24", "30 DIAS", "URGENTE", "TINTA ACRILICA", "PINCEL", "SUB-TOTAL",
                          "40,00", "3,00", "6,60", "43,00", "Compras", "Gerência"})
        QVERIFY2(texto.contains(QString::fromUtf8(t)), qPrintable(QString::fromUtf8(t) + "\n" + texto));
    // The order number is matched as a whole number after "PEDIDO N.", so a longer number would
    // fail.
    QVERIFY(texto.contains(QRegularExpression("PEDIDO N\\.\\s+1\\b")));
}

// Half-cent lines: each rounded alone they would show 0,12, 0,02 and 0,14.
void TestCompras::totais_somam_as_linhas_sem_arredondar_cada_uma()
{
    Ambiente amb;
    cadastros();
    Executa("INSERT INTO COMPRAS (CODIGO, FORNE) VALUES (1, 7)");
    // Order total 0,005 + 0,005 + 0,05 + 0,05 = 0,11; IPI 10 % of 0,05 twice = 0,01; total 0,12.
    for (const char *linha : {"'000123', 1, 0.005, 0, 0", "'000123', 1, 0.005, 0, 0", "'ABC', 1, 0.05, 10, 10",
                              "'ABC', 1, 0.05, 10, 10"})
        Executa(QString("INSERT INTO COMPPED (CODPED, CODIGO, QUANT, CUSTO, IPI, ICM) VALUES (1, %1)").arg(linha));
    TFormCompras f;
    Ativa(&f);
    QCOMPARE(f.Itens->quantidade(), 4);
    QCOMPARE((QStringList{f.Label9->text().trimmed(), f.Label10->text().trimmed(), f.Label11->text().trimmed()}),
             (QStringList{"0,11", "0,01", "0,12"}));
    // ICMS follows the same rule: 10 % of 0,05 twice is 0,01 once summed, not 0,01 for each line.
    QCOMPARE(FormataValor("0.00", SomaPedido(LinhasPedido(Logon->Conecta, 1)).icms), QString("0,01"));
}

void TestCompras::cabecalho_so_se_grava_ao_confirmar_ou_mudar_de_pedido_data()
{
    QTest::addColumn<QString>("botao");
    // gravado is whether the typed terms reach COMPRAS after the button and BitBtn9 are clicked.
    QTest::addColumn<QString>("janela");   // the dialog the button opens, closed at once
    QTest::addColumn<bool>("gravado");
    QTest::newRow("confirme grava") << "&D-Confirme" << "" << true;
    QTest::newRow("novo pedido grava o anterior") << "&A-Novo Pedido" << "" << true;
    QTest::newRow("ver pedidos grava") << "&B-Ver Pedidos" << "TFormVerPedComp" << true;
    QTest::newRow("inserir nao grava") << "&E-Inserir" << "TFormInsItens" << false;
    QTest::newRow("alterar nao grava") << "&F-Alterar" << "TFormAltItens" << false;
    QTest::newRow("imprimir nao grava mas imprime o que esta na tela") << "&P-Imprimir" << "TelaPrevia" << false;
}

void TestCompras::cabecalho_so_se_grava_ao_confirmar_ou_mudar_de_pedido()
{
    QFETCH(QString, botao);
    QFETCH(QString, janela);
    QFETCH(bool, gravado);
    Ambiente amb;
    cadastros();
    Executa("INSERT INTO COMPRAS (CODIGO, FORNE, PRAZO) VALUES (1, 7, 'A VISTA')");
    Executa("INSERT INTO COMPPED (CODPED, CODIGO, QUANT, CUSTO, IPI) VALUES (1, '000123', 2, 10, 0)");
    TFormCompras f;
    Ativa(&f);
    QCOMPARE(f.DBEdit4->text(), QString("A VISTA"));
    f.DBEdit4->setFocus();
    f.DBEdit4->selectAll();
    // No Enter is sent, so the typed terms stay only in the field until a button saves them.
    Digita(f.DBEdit4, "30 dias");
    QString impresso;
    bool abriu = false;
    if (!janela.isEmpty())
        AoAbrir(qPrintable(janela), [&](QWidget *w) {
            abriu = true;
            if (auto *tela = qobject_cast<TelaPrevia *>(w)) {
                const QString arquivo = amb.raiz() + "/pedido.pdf";
                QString erro;
                QVERIFY2(tela->documento().gravaPdf(arquivo, &erro), qPrintable(erro));
                QFile pdf(arquivo);
                QVERIFY(pdf.open(QIODevice::ReadOnly));
                impresso = SpoolerTeste::TextoPdf(pdf.readAll());
            }
            // Every dialog opened by these buttons is rejected at once, so only the button's own
            // saving is checked.
            static_cast<QDialog *>(w)->reject();
        });
    // Answer 1 confirms the new-order prompt for that row, and no other row raises a box that
    // takes it.
    amb.responde(1);
    Clica(BotaoComTexto(&f, botao));
    QCOMPARE(abriu, !janela.isEmpty());
    if (janela == "TelaPrevia")
        QVERIFY2(impresso.contains("30 DIAS") && !impresso.contains("A VISTA"), qPrintable(impresso));
    Clica(f.BitBtn9);
    // Rows marked false still find the old A VISTA stored, so neither their button nor BitBtn9
    // wrote the header.
    QCOMPARE(Consulta("SELECT PRAZO FROM COMPRAS WHERE CODIGO = 1").toString(), QString(gravado ? "30 DIAS" : "A VISTA"));
}

// "&D-Confirme" writes only the header fields typed over: the terms another terminal
// stored after the order was shown stay beside the note typed, and an untouched
// observation with blanks and a NULL delivery date stay as stored.
void TestCompras::confirme_grava_so_o_digitado_e_guarda_o_que_outro_terminal_gravou()
{
    Ambiente amb;
    cadastros();
    Executa("INSERT INTO COMPRAS (CODIGO, FORNE, PRAZO, OBS) VALUES (1, 7, 'a vista ', NULL)");
    TFormCompras f;
    Ativa(&f);
    QCOMPARE(f.DBEdit4->text(), QString("a vista "));
    // A second connection changes the terms after the form has read the order.
    OutroTerminal outro(Logon->Conecta);
    QVERIFY(outro.aberto());
    Executa(outro.db(), "UPDATE COMPRAS SET PRAZO = '30 DIAS' WHERE CODIGO = 1");
    f.DBEdit6->setFocus();
    f.DBEdit6->selectAll();
    Digita(f.DBEdit6, "urgente");
    amb.responde(1);
    Clica(BotaoComTexto(&f, "&D-Confirme"));
    QCOMPARE(amb.textos(), QStringList());
    QSqlQuery q(Logon->Conecta);
    QVERIFY(q.exec("SELECT PRAZO, OBS, ENTREGA FROM COMPRAS WHERE CODIGO = 1") && q.next());
    QCOMPARE(q.value(0).toString(), QString("30 DIAS"));
    // Only the typed observation is written, upper-cased, next to the terms the other terminal
    // stored.
    QCOMPARE(q.value(1).toString(), QString("URGENTE"));
    // The delivery date, never typed, stays NULL.
    QVERIFY(q.value(2).isNull());
}

// The order shown, another terminal stores its payment terms meanwhile, and the operator
// types only the observation and confirms: the terms stay as the other terminal stored
// them, and the columns nobody typed over (a NULL, blanks, lower case, an old date) as
// they were.
void TestCompras::confirme_grava_so_o_campo_digitado_e_deixa_o_que_outro_terminal_gravou()
{
    Ambiente amb;
    cadastros();
    Executa("INSERT INTO COMPRAS (CODIGO, FORNE, PRAZO, DATA) VALUES (1, 7, ' a vista ', '1950-01-20')");
    TFormCompras f;
    Ativa(&f);
    QCOMPARE(f.DBEdit4->text(), QString(" a vista "));
    // The 1950 date is shown in four-digit form and must come back from the database unchanged.
    QCOMPARE(f.DBEdit2->text(), QString("20/01/1950"));
    Executa("UPDATE COMPRAS SET PRAZO = '30 DIAS' WHERE CODIGO = 1");
    f.DBEdit6->setFocus();
    Digita(f.DBEdit6, "urgente");
    Clica(BotaoComTexto(&f, "&D-Confirme"));
    QCOMPARE(amb.textos(), QStringList());
    QCOMPARE(Consulta("SELECT OBS FROM COMPRAS WHERE CODIGO = 1").toString(), QString("URGENTE"));
    QCOMPARE(Consulta("SELECT PRAZO FROM COMPRAS WHERE CODIGO = 1").toString(), QString("30 DIAS"));
    QCOMPARE(Consulta("SELECT FORNE FROM COMPRAS WHERE CODIGO = 1").toInt(), 7);
    QCOMPARE(Consulta("SELECT DATA FROM COMPRAS WHERE CODIGO = 1").toDate(), QDate(1950, 1, 20));
    QVERIFY(Consulta("SELECT ENTREGA FROM COMPRAS WHERE CODIGO = 1").isNull());
}

void TestCompras::cabecalho_recusado_pelo_banco_avisa_e_o_digitado_fica_data()
{
    QTest::addColumn<QString>("botao");
    QTest::newRow("confirme") << "&D-Confirme";
    QTest::newRow("novo pedido") << "&A-Novo Pedido";
    QTest::newRow("ver pedidos") << "&B-Ver Pedidos";
}

// The database refuses the header's save (a trigger): "&D-Confirme" and every move to
// another order say so in Portuguese, the order stays on the screen with what was typed,
// and the move does not happen.
void TestCompras::cabecalho_recusado_pelo_banco_avisa_e_o_digitado_fica()
{
    QFETCH(QString, botao);
    Ambiente amb;
    cadastros();
    Executa("INSERT INTO COMPRAS (CODIGO, FORNE, PRAZO) VALUES (1, 7, 'A VISTA')");
    Executa("INSERT INTO COMPRAS (CODIGO, FORNE, PRAZO) VALUES (2, 7, 'OUTRO')");
    // Setting SCL5 to 2 makes a new-order draw go past codes 1 and 2, so a new order would show up
    // as a third row.
    Executa("UPDATE EMPRESA SET SCL5 = 2");
    Executa("CREATE EXCEPTION CABECALHO_RECUSADO 'cabecalho recusado'");
    // The trigger raises the exception before any update on COMPRAS, so every header save fails.
    Executa("CREATE TRIGGER CABECALHO_PRESO FOR COMPRAS ACTIVE BEFORE UPDATE POSITION 5 AS BEGIN "
            "EXCEPTION CABECALHO_RECUSADO; END");
    TFormCompras f;
    Ativa(&f);
    QCOMPARE(f.DBEdit1->text(), QString("1"));
    f.DBEdit4->setFocus();
    f.DBEdit4->selectAll();
    Digita(f.DBEdit4, "30 dias");
    bool abriu = false;
    // The hook fails the row if the order list opens; deleting its timer afterwards stops it from
    // waiting on past this row.
    QPointer<QTimer> espera = AoAbrir("TFormVerPedComp", [&](QWidget *w) {
        abriu = true;
        static_cast<QDialog *>(w)->reject();
    });
    const bool pergunta = botao == "&A-Novo Pedido";
    if (pergunta)
        amb.responde(1);
    Clica(BotaoComTexto(&f, botao));
    delete espera.data();
    // The new-order row shows its prompt and then the error, while the other rows show only the
    // error.
    QCOMPARE(amb.caixas.size(), pergunta ? 2 : 1);
    const Mensagens::Caixa &caixa = amb.caixas.last();
    QCOMPARE(caixa.tipo, Mensagens::Tipo::Erro);
    QVERIFY2(caixa.texto.startsWith("O banco de dados recusou a operação: o pedido não foi gravado."),
             qPrintable(caixa.texto));
    QVERIFY(!abriu);
    QCOMPARE(f.DBEdit1->text(), QString("1"));
    // The form stays on order 1 with the typed terms, upper-cased, while the database keeps A
    // VISTA and no order is added.
    QCOMPARE(f.DBEdit4->text(), QString("30 DIAS"));
    QCOMPARE(Consulta("SELECT COUNT(*) FROM COMPRAS").toInt(), 2);
    QCOMPARE(Consulta("SELECT PRAZO FROM COMPRAS WHERE CODIGO = 1").toString(), QString("A VISTA"));
    // Once the database takes it, the same confirm saves what is still typed.
    Executa("DROP TRIGGER CABECALHO_PRESO");
    Clica(BotaoComTexto(&f, "&D-Confirme"));
    // With the trigger gone, the same confirm saves the still-typed terms and raises no new box.
    QCOMPARE(amb.caixas.size(), pergunta ? 2 : 1);
    QCOMPARE(Consulta("SELECT PRAZO FROM COMPRAS WHERE CODIGO = 1").toString(), QString("30 DIAS"));
}

// The order shown deleted by another station, its terms typed over and confirmed: the
// operator is told it is gone, and the form goes on to an order that exists.
void TestCompras::cabecalho_de_pedido_apagado_por_outra_estacao_avisa()
{
    Ambiente amb;
    cadastros();
    Executa("INSERT INTO COMPRAS (CODIGO, FORNE, PRAZO) VALUES (1, 7, 'A VISTA')");
    Executa("INSERT INTO COMPRAS (CODIGO, FORNE, PRAZO) VALUES (2, 7, 'OUTRO')");
    TFormCompras f;
    Ativa(&f);
    QCOMPARE(f.DBEdit1->text(), QString("1"));
    {
        OutroTerminal outro(Logon->Conecta);
        QVERIFY(outro.aberto());
        Executa(outro.db(), "DELETE FROM COMPRAS WHERE CODIGO = 1");
    }
    f.DBEdit4->setFocus();
    f.DBEdit4->selectAll();
    Digita(f.DBEdit4, "30 dias");
    Clica(BotaoComTexto(&f, "&D-Confirme"));
    QCOMPARE(amb.textos(), QStringList{"        Pedido nao Localizado          "});
    // After the warning the form moves to order 2, and its terms replace the typed text that had
    // no row to go to.
    QCOMPARE(f.DBEdit1->text(), QString("2"));
    QCOMPARE(f.DBEdit4->text(), QString("OUTRO"));
    QCOMPARE(Consulta("SELECT COUNT(*) FROM COMPRAS").toInt(), 1);
    QCOMPARE(Consulta("SELECT PRAZO FROM COMPRAS").toString(), QString("OUTRO"));
}

QTEST_MAIN(TestCompras)
#include "tst_compras.moc"
