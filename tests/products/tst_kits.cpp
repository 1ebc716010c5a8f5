/*
 * Tests the kit screens and functions against a test database, where a kit is a code made of
 * components. Each test builds a fresh Ambiente, usually seeds the CADEIRA01 kit with cadeira(),
 * and drives a form through simulated typing, clicks and keys. It then checks the widgets, the
 * message texts recorded by the environment, and the tables read back with Consulta. Kits live in
 * KITMASTER with code, name and price VALOT, their components in KITPROD, product cost and total
 * stock in PRODUTOS, and stock movements in ESTFIC. The tests cover cost figures, the technical
 * sheet and listing PDFs, component entry, kit saves and deletes, stock issue of whole kits, and
 * the kit search and list. They also cover how pending edits are saved, refused or dropped when
 * the operator moves between kits.
 */
#include "Ambiente.h"
#include "Apoio.h"
#include "SpoolerTeste.h"
#include "core/UnitBiblioteca.h"
#include "core/Login.h"
#include "platform/Formato.h"
#include "products/CustoKit.h"
#include "products/Kits.h"
#include "products/SaldoEstoque.h"
#include "products/UnitImpKits.h"
#include "products/UnitImpPratoQui.h"
#include "core/Sessao.h"
#include "products/UnitKit.h"
#include "products/UnitLcKit.h"
#include "products/UnitVerKits.h"
#include "products/UnitKitItens.h"
#include "products/UnitMovEstKit.h"

#include <QFile>
#include <QPointer>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include "core/ListaRegistros.h"
#include <QTableView>
#include <QtTest>

// Qt Test slot list: each private slot runs as a test, and a slot ending in _data feeds rows to
// the slot of the same name without it, which reads them with QFETCH.
class TestKits : public QObject {
    Q_OBJECT
private slots:
    void custo_do_kit_segue_o_custo_atual_dos_componentes();
    void ficha_tecnica_mostra_componentes_custo_e_preco();
    void componente_digitado_entra_com_codigo_de_seis_digitos();
    void kit_novo_confirmado_e_gravado_e_codigo_repetido_recusado();
    void gravacao_de_kit_que_falha_mostra_o_erro();
    void excluir_kit_leva_os_componentes();
    void baixa_de_dois_kits_tira_cada_componente_do_estoque();
    void baixa_sem_data_ou_quantidade_nao_grava_data();
    void baixa_sem_data_ou_quantidade_nao_grava();
    void baixa_que_falha_nao_grava_nada();
    void busca_de_kit_vai_pelo_nome_e_devolve_o_codigo();
    void kit_escolhido_na_lista_fica_sendo_o_atual();
    void listagem_dos_kits_nao_tem_o_rotulo_estado_e_a_ficha_tem();
    void componentes_ficam_na_ordem_em_que_foram_gravados();
    void nome_do_kit_some_sem_kit_no_campo_data();
    void nome_do_kit_some_sem_kit_no_campo();
    void kit_novo_e_gravado_com_o_seu_nome_ao_clicar_em_outro_kit_data();
    void kit_novo_e_gravado_com_o_seu_nome_ao_clicar_em_outro_kit();
    void excluir_apaga_o_kit_destacado_por_qualquer_tecla_data();
    void excluir_apaga_o_kit_destacado_por_qualquer_tecla();
    void nome_alterado_fica_ao_voltar_ao_kit_data();
    void nome_alterado_fica_ao_voltar_ao_kit();
    void navegacao_depois_de_novo_kit_mostra_o_kit_sem_fechar_data();
    void navegacao_depois_de_novo_kit_mostra_o_kit_sem_fechar();
    void valor_que_nao_e_numero_e_recusado_e_nada_se_grava_data();
    void valor_que_nao_e_numero_e_recusado_e_nada_se_grava();
    void excluir_depois_de_novo_kit_nao_apaga_kit_nenhum();
    void kit_intocado_confirmado_fica_como_estava_data();
    void kit_intocado_confirmado_fica_como_estava();
    void lista_ou_relatorio_depois_de_gravacao_recusada_nao_abre_e_o_digitado_fica_data();
    void lista_ou_relatorio_depois_de_gravacao_recusada_nao_abre_e_o_digitado_fica();
    void kit_apagado_por_outra_estacao_e_digitado_avisa_data();
    void kit_apagado_por_outra_estacao_e_digitado_avisa();
};

// Kit CADEIRA01 made of 2 of 000001 (cost 3,00) and 0,5 of 000002 (cost 10,00).
static void cadeira()
{
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME, CUSTO, ESTGERAL) VALUES ('000001', 'PARAFUSO', 3, 20)");
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME, CUSTO, ESTGERAL) VALUES ('000002', 'TABUA', 10, 4)");
    // Stock is seeded both in ESTGERAL and as ESTFIC entries of the same amounts, 20 and 4, so the
    // issue tests can check that both sources drop by the same quantity.
    Executa("INSERT INTO ESTFIC (CODIGO, ENTRADA) VALUES ('000001', 20)");
    Executa("INSERT INTO ESTFIC (CODIGO, ENTRADA) VALUES ('000002', 4)");
    // Price VALOT 25; the cost from the components is 2 × 3,00 + 0,5 × 10,00 = 11,00, the figure
    // the cost and sheet tests expect.
    Executa("INSERT INTO KITMASTER (CODIGO, NOME, VALOT) VALUES ('CADEIRA01', 'CADEIRA DE PINUS', 25)");
    Executa("INSERT INTO KITPROD (CODIGO, CODPROD, QUANT) VALUES ('CADEIRA01', '000001', 2)");
    Executa("INSERT INTO KITPROD (CODIGO, CODPROD, QUANT) VALUES ('CADEIRA01', '000002', 0.5)");
}

void TestKits::custo_do_kit_segue_o_custo_atual_dos_componentes()
{
    Ambiente amb;
    cadeira();
    TFormKitItens f;
    f.Recebe({{"kit", "CADEIRA01"}, {"nome", "CADEIRA DE PINUS"}, {"venda", "25,00"}});
    Ativa(&f);
    QCOMPARE(f.Label6->text(), FormataNumeroDireita("0.00", 12, 11));
    // Raising PARAFUSO to 4 makes a newly opened form show 2 × 4 + 0,5 × 10 = 13,00, so the cost
    // is read from current product costs while the stored price VALOT stays 25.
    Executa("UPDATE PRODUTOS SET CUSTO = 4 WHERE CODIGO = '000001'");
    TFormKitItens g;
    // Only the kit code is passed here; it is enough for the cost label to be filled.
    g.Recebe({{"kit", "CADEIRA01"}});
    QCOMPARE(g.Label6->text().trimmed(), QString("13,00"));
    QCOMPARE(Consulta("SELECT VALOT FROM KITMASTER").toDouble(), 25.0);
    // A component whose product is gone adds nothing.
    Executa("DELETE FROM PRODUTOS WHERE CODIGO = '000002'");
    // With TABUA gone only 2 × 4 = 8 remains; a kit code with no KITPROD rows costs 0.
    QCOMPARE(CustoKit(Logon->Conecta, "CADEIRA01"), 8.0);
    QCOMPARE(CustoKit(Logon->Conecta, "SEMNADA"), 0.0);
}

void TestKits::ficha_tecnica_mostra_componentes_custo_e_preco()
{
    Ambiente amb;
    cadeira();
    Executa("UPDATE EMPRESA SET EMPRESA = 'MOVEIS MODELO'");
    // The sheet is built from a kit code, a caption and the sale price; Custo() sums quantity ×
    // cost, 6,00 + 5,00 = 11,00.
    TFormImpPratoQui ficha("CADEIRA01", "CADEIRA01 / CADEIRA DE PINUS", 25);
    QCOMPARE(ficha.Custo(), 11.0);
    const QString arquivo = amb.raiz() + "/ficha.pdf";
    QString erro;
    // SalvaPdf reports failure through the erro string, which becomes the assert message.
    QVERIFY2(ficha.QuickRep1.SalvaPdf(arquivo, &erro), qPrintable(erro));
    QFile pdf(arquivo);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    const QString texto = SpoolerTeste::TextoPdf(pdf.readAll());
    // Quantities print with eight decimals, costs and line totals with two: 2 × 3,00 = 6,00 and
    // 0,5 × 10,00 = 5,00 under TOTAL GERAL 11,00, then the sale price.
    for (const char *t : {"FICHA TÉCNICA", "MOVEIS MODELO", "CADEIRA01 / CADEIRA DE PINUS", "PARAFUSO", "TABUA",
                          "2,00000000", "0,50000000", "3,00", "6,00", "5,00", "10,00", "TOTAL GERAL", "11,00",
                          "Preço para Venda", "25,00"})
        QVERIFY2(texto.contains(QString::fromUtf8(t)), qPrintable(QString::fromUtf8(t) + "\n" + texto));
    // A kit with no components gives an empty component list and zero cost.
    TFormImpPratoQui vazia("SEMNADA", "SEMNADA / ", 0);
    QCOMPARE(vazia.Componentes.quantidade(), 0);
    QCOMPARE(vazia.Custo(), 0.0);
}

void TestKits::componente_digitado_entra_com_codigo_de_seis_digitos()
{
    Ambiente amb;
    cadeira();
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME, CUSTO) VALUES ('000045', 'COLA', 2)");
    TFormKitItens f;
    f.Recebe({{"kit", "CADEIRA01"}});
    Ativa(&f);
    // The code entry field appears only after BitBtn1 and hides again once the component is saved.
    QVERIFY(f.Edit1->isHidden());
    Clica(f.BitBtn1);
    QVERIFY(f.Edit1->isVisible());
    // Typing 45 finds product 000045, the code padded to six digits, and fills its name.
    Digita(f.Edit1, "45", true);
    QCOMPARE(f.Edit2->text(), QString("COLA"));
    Digita(f.Edit3, "1,5", true);
    Clica(f.BitBtn3);
    QCOMPARE(amb.textos(), QStringList());
    QCOMPARE(Consulta("SELECT QUANT FROM KITPROD WHERE CODPROD = '000045'").toDouble(), 1.5);
    // COLA adds 1,5 × 2,00 = 3,00 to the 11,00 cost, giving 14,00.
    QCOMPARE(f.Label6->text().trimmed(), QString("14,00"));
    QVERIFY(f.Edit1->isHidden());
    // An unknown product is refused on leaving the code.
    Clica(f.BitBtn1);
    Digita(f.Edit1, "77", true);
    // The warning text, padding spaces included, must match exactly because textos() is compared
    // as a whole list.
    QCOMPARE(amb.textos(), QStringList{"         Produto não localizado          "});
}

void TestKits::kit_novo_confirmado_e_gravado_e_codigo_repetido_recusado()
{
    Ambiente amb;
    cadeira();
    TFormKit f;
    Ativa(&f);
    // The register opens on the first kit, here the only one seeded.
    QCOMPARE(f.DBEdit1->text(), QString("CADEIRA01"));
    Clica(f.BitBtn1);
    // Input is upper-cased before the duplicate check, so cadeira01 clashes with CADEIRA01.
    Digita(f.Edit1, "cadeira01", true);
    QCOMPARE(amb.textos(), QStringList{"         Codigo Ja Existe, escolha outro..       "});
    // selectAll makes the next typing replace the refused code instead of appending to it.
    f.Edit1->selectAll();
    Digita(f.Edit1, "mesa02", true);
    QCOMPARE(f.DBEdit1->text(), QString("MESA02"));
    Digita(f.DBEdit2, "mesa redonda", true);
    Digita(f.DBEdit3, "120,5", true);
    Clica(f.BitBtn3);
    // The count stays at one, the duplicate-code warning, so saving shows no message of its own;
    // name and code are stored upper-cased.
    QCOMPARE(amb.textos().size(), 1);
    QCOMPARE(Consulta("SELECT NOME FROM KITMASTER WHERE CODIGO = 'MESA02'").toString(), QString("MESA REDONDA"));
    QCOMPARE(Consulta("SELECT VALOT FROM KITMASTER WHERE CODIGO = 'MESA02'").toDouble(), 120.5);
    // SpeedButton1 goes to the first kit and SpeedButton3 to the next, so the list runs CADEIRA01
    // then MESA02 with the new kit in it.
    Clica(f.SpeedButton1);
    QCOMPARE(f.DBEdit1->text(), QString("CADEIRA01"));
    Clica(f.SpeedButton3);
    QCOMPARE(f.DBEdit1->text(), QString("MESA02"));
}

void TestKits::gravacao_de_kit_que_falha_mostra_o_erro()
{
    Ambiente amb;
    // A before-insert trigger raising a named database exception makes every KITMASTER insert
    // fail; the form must show the database text in one box and leave the table empty.
    Executa("CREATE EXCEPTION KIT_RECUSADO 'kit recusado pelo banco'");
    Executa("CREATE TRIGGER KIT_PRESO FOR KITMASTER ACTIVE BEFORE INSERT POSITION 5 AS BEGIN EXCEPTION KIT_RECUSADO; END");
    TFormKit f;
    Ativa(&f);
    Clica(f.BitBtn1);
    Digita(f.Edit1, "MESA02", true);
    Digita(f.DBEdit2, "MESA", true);
    Clica(f.BitBtn3);
    QCOMPARE(amb.caixas.size(), 1);
    QVERIFY2(amb.textos().first().contains("kit recusado pelo banco"), qPrintable(amb.textos().first()));
    QCOMPARE(Consulta("SELECT COUNT(*) FROM KITMASTER").toInt(), 0);
}

void TestKits::excluir_kit_leva_os_componentes()
{
    Ambiente amb;
    cadeira();
    // ExcluiKit and GravaKit return an empty string when they succeed.
    QCOMPARE(ExcluiKit(Logon->Conecta, "CADEIRA01"), QString());
    QCOMPARE(Consulta("SELECT COUNT(*) FROM KITPROD").toInt(), 0);
    // Recreating the same code afterwards finds no components, so the delete removed the KITPROD
    // rows instead of leaving them for a later kit of that code.
    QCOMPARE(GravaKit(Logon->Conecta, {"CADEIRA01", "OUTRA", 1}), QString());
    QCOMPARE(ComponentesKit(Logon->Conecta, "CADEIRA01").size(), 0);
}

static void digitaBaixa(TFormMovEstKit &f, const QString &kit, const QString &data, const QString &historico,
                        const QString &quant)
{
    // Focus is set first so that leaving Edit1 runs the kit lookup; then date, history and
    // quantity are typed in form order and BitBtn1 confirms the issue.
    f.Edit1->setFocus();
    Digita(f.Edit1, kit, true);
    Digita(f.MaskEdit1, data, true);
    Digita(f.Edit2, historico, true);
    Digita(f.Edit3, quant, true);
    Clica(f.BitBtn1);
}

void TestKits::baixa_de_dois_kits_tira_cada_componente_do_estoque()
{
    Ambiente amb;
    cadeira();
    // Three screws per kit make the multiplication visible: issuing 2 kits takes 2 × 3 = 6 of
    // 000001 and 2 × 0,5 = 1 of 000002.
    Executa("UPDATE KITPROD SET QUANT = 3 WHERE CODPROD = '000001'");
    Executa("UPDATE EMPRESA SET VENDA = NULL");
    TFormMovEstKit f;
    Ativa(&f);
    // VALOT aside, EMPRESA.VENDA is cleared before the form opens and must read back as 0 after
    // it.
    QCOMPARE(Consulta("SELECT VENDA FROM EMPRESA").toInt(), 0);
    digitaBaixa(f, "CADEIRA01", "050324", "montagem", "2");
    QCOMPARE(amb.textos(), QStringList());
    QSqlQuery q(Logon->Conecta);
    QVERIFY(q.exec("SELECT CODIGO, SAIDA, HISTORICO, DATA, ENTRADA FROM ESTFIC WHERE SAIDA IS NOT NULL ORDER BY CODIGO"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QString("000001"));
    QCOMPARE(q.value(1).toDouble(), 6.0);
    // The history is stored upper-cased with a Kit/ prefix, and the date 050324 is read as day,
    // month, two-digit year.
    QCOMPARE(q.value(2).toString(), QString("Kit/MONTAGEM"));
    QCOMPARE(q.value(3).toDate(), QDate(2024, 3, 5));
    // Issue rows carry SAIDA only; ENTRADA stays null.
    QVERIFY(q.value(4).isNull());
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QString("000002"));
    QCOMPARE(q.value(1).toDouble(), 1.0);
    QVERIFY(!q.next());
    // 20 − 6 = 14 and 4 − 1 = 3, both in ESTGERAL and in the stock computed by EstoqueProduto.
    QCOMPARE(Consulta("SELECT ESTGERAL FROM PRODUTOS WHERE CODIGO = '000001'").toDouble(), 14.0);
    QCOMPARE(Consulta("SELECT ESTGERAL FROM PRODUTOS WHERE CODIGO = '000002'").toDouble(), 3.0);
    QCOMPARE(EstoqueProduto(Logon->Conecta, "000001"), 14.0);
    QCOMPARE(EstoqueProduto(Logon->Conecta, "000002"), 3.0);
    // After a successful issue the kit code clears for the next one while the history stays,
    // upper-cased.
    QCOMPARE(f.Edit1->text(), QString());
    QCOMPARE(f.Edit2->text(), QString("MONTAGEM"));
    // BitBtn2 closes the form without closing the shared connection.
    Clica(f.BitBtn2);
    QVERIFY(Logon->Conecta.isOpen());
}

void TestKits::baixa_sem_data_ou_quantidade_nao_grava_data()
{
    QTest::addColumn<QString>("kit");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("quant");
    QTest::addColumn<QString>("aviso");
    // A missing date and a zero quantity get the same warning; an unknown kit is refused earlier,
    // on leaving the code field.
    const QString obrigatorias = " Data e ou quantidade obrigatorias.. ";
    QTest::newRow("quantidade zero") << "CADEIRA01" << "050324" << "0" << obrigatorias;
    QTest::newRow("sem data") << "CADEIRA01" << "" << "2" << obrigatorias;
    QTest::newRow("kit desconhecido") << "BANCO" << "050324" << "2" << "        Kit Nao Localizado          ";
}

void TestKits::baixa_sem_data_ou_quantidade_nao_grava()
{
    QFETCH(QString, kit);
    QFETCH(QString, data);
    QFETCH(QString, quant);
    QFETCH(QString, aviso);
    Ambiente amb;
    cadeira();
    TFormMovEstKit f;
    Ativa(&f);
    f.Edit1->setFocus();
    Digita(f.Edit1, kit, true);
    // A box already raised by the code field ends the row there, since the later fields are never
    // reached.
    if (!amb.caixas.isEmpty()) {
        QCOMPARE(amb.textos(), QStringList{aviso});
        return;
    }
    Digita(f.MaskEdit1, data, true);
    Digita(f.Edit2, "X", true);
    Digita(f.Edit3, quant, true);
    Clica(f.BitBtn1);
    QCOMPARE(amb.textos(), QStringList{aviso});
    QCOMPARE(Consulta("SELECT COUNT(*) FROM ESTFIC WHERE SAIDA IS NOT NULL").toInt(), 0);
}

void TestKits::baixa_que_falha_nao_grava_nada()
{
    Ambiente amb;
    cadeira();
    // The second component's product refuses the update.
    Executa("CREATE EXCEPTION TABUA_PRESA 'tabua presa'");
    // Because only 000002 is blocked, an unchanged 000001 stock of 20 shows the whole issue is
    // undone, not just the failing component.
    Executa("CREATE TRIGGER TABUA_PRESA FOR PRODUTOS ACTIVE BEFORE UPDATE POSITION 5 AS BEGIN "
            "IF (NEW.CODIGO = '000002') THEN EXCEPTION TABUA_PRESA; END");
    TFormMovEstKit f;
    Ativa(&f);
    digitaBaixa(f, "CADEIRA01", "050324", "montagem", "2");
    QCOMPARE(amb.caixas.size(), 1);
    QVERIFY(amb.textos().first().contains("tabua presa"));
    QCOMPARE(Consulta("SELECT COUNT(*) FROM ESTFIC WHERE SAIDA IS NOT NULL").toInt(), 0);
    QCOMPARE(Consulta("SELECT ESTGERAL FROM PRODUTOS WHERE CODIGO = '000001'").toDouble(), 20.0);
    QCOMPARE(EstoqueProduto(Logon->Conecta, "000001"), 20.0);
}

void TestKits::busca_de_kit_vai_pelo_nome_e_devolve_o_codigo()
{
    Ambiente amb;
    cadeira();
    Executa("INSERT INTO KITMASTER (CODIGO, NOME, VALOT) VALUES ('MESA02', 'MESA REDONDA', 90)");
    TFormLcKit f;
    Ativa(&f);
    // The label shows the highlighted kit as code and name.
    QCOMPARE(f.Label1->text(), QString("CADEIRA01 - CADEIRA DE PINUS"));
    f.Edit1->setFocus();
    // Typing me searches by name, lands on MESA REDONDA and moves focus to the grid.
    Digita(f.Edit1, "me", true);
    QCOMPARE(f.Label1->text(), QString("MESA02 - MESA REDONDA"));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f.DBGrid1));
    // Return in the grid closes the search and leaves the chosen code in Sessao.CodRetorno for the
    // caller.
    Tecla(f.DBGrid1, Qt::Key_Return);
    QVERIFY(!f.isVisible());
    QCOMPARE(Sessao.CodRetorno, QString("MESA02"));
}

void TestKits::kit_escolhido_na_lista_fica_sendo_o_atual()
{
    Ambiente amb;
    cadeira();
    Executa("INSERT INTO KITMASTER (CODIGO, NOME, VALOT) VALUES ('MESA02', 'MESA REDONDA', 90)");
    TFormKit f;
    Ativa(&f);
    // AoAbrir runs the callback when a form of that class opens, so the test acts inside the list:
    // Down moves to the second kit and any typed key, here x, picks it.
    AoAbrir("TFormVerKits", [](QWidget *w) {
        auto *v = static_cast<TFormVerKits *>(w);
        QCOMPARE(v->Kits->quantidade(), 2);
        Tecla(v->DBGrid1, Qt::Key_Down);
        Digita(v->DBGrid1, "x");
    });
    f.Visualizar1->trigger();
    QCOMPARE(f.DBEdit1->text(), QString("MESA02"));
    QCOMPARE(f.DBEdit3->text(), QString("90,00"));
    // Deleting it makes the kit before it current, its components gone with it.
    Executa("INSERT INTO KITPROD (CODIGO, CODPROD, QUANT) VALUES ('MESA02', '000001', 4)");
    // responde(1) answers the coming delete confirmation.
    amb.responde(1);
    Clica(f.BitBtn2);
    QCOMPARE(f.DBEdit1->text(), QString("CADEIRA01"));
    QCOMPARE(Consulta("SELECT COUNT(*) FROM KITPROD WHERE CODIGO = 'MESA02'").toInt(), 0);
    // CADEIRA01's two components are untouched by the delete.
    QCOMPARE(Consulta("SELECT COUNT(*) FROM KITPROD").toInt(), 2);
}

void TestKits::listagem_dos_kits_nao_tem_o_rotulo_estado_e_a_ficha_tem()
{
    Ambiente amb;
    cadeira();
    Executa("UPDATE EMPRESA SET EMPRESA = 'MOVEIS MODELO', CIDADE = 'ITU', ESTADO = 'SP'");
    // Saves a report to a PDF under the test root and returns its text, the save error if saving
    // fails, or an empty string if the file can't be opened.
    const auto texto = [&](Relatorio &r, const char *nome) {
        const QString arquivo = amb.raiz() + "/" + nome + ".pdf";
        QString erro;
        if (!r.SalvaPdf(arquivo, &erro))
            return erro;
        QFile pdf(arquivo);
        return pdf.open(QIODevice::ReadOnly) ? SpoolerTeste::TextoPdf(pdf.readAll()) : QString();
    };
    TFormImpKits lista;
    const QString listagem = texto(lista.QuickRep1, "kits");
    for (const char *t : {"RELATÓRIO DE KITS - LISTAGEM GERAL DOS KITS", "MOVEIS MODELO", "ITU", "SP", "CADEIRA01"})
        QVERIFY2(listagem.contains(QString::fromUtf8(t)), qPrintable(QString::fromUtf8(t) + "\n" + listagem));
    // The listing prints the city and state values without an ESTADO caption, while the technical
    // sheet carries the caption next to SP.
    QVERIFY2(!listagem.contains("ESTADO"), qPrintable(listagem));
    TFormImpPratoQui ficha("CADEIRA01", "CADEIRA01 / CADEIRA DE PINUS", 25);
    const QString tecnica = texto(ficha.QuickRep1, "ficha");
    QVERIFY2(tecnica.contains("ESTADO") && tecnica.contains("SP"), qPrintable(tecnica));
}

// The components come in the order they were saved, not sorted by product code.
void TestKits::componentes_ficam_na_ordem_em_que_foram_gravados()
{
    Ambiente amb;
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME, CUSTO) VALUES ('000001', 'PARAFUSO', 3)");
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME, CUSTO) VALUES ('000009', 'VERNIZ', 7)");
    Executa("INSERT INTO KITMASTER (CODIGO, NOME, VALOT) VALUES ('MESA02', 'MESA', 90)");
    // 000009 comes twice and out of code order, so sorting by code or merging duplicates would
    // change the list.
    for (const char *codigo : {"000009", "000001", "000009"})
        Executa(QString("INSERT INTO KITPROD (CODIGO, CODPROD, QUANT) VALUES ('MESA02', '%1', 1)").arg(codigo));
    QStringList lidos;
    for (const ComponenteKit &c : ComponentesKit(Logon->Conecta, "MESA02"))
        lidos << c.codprod;
    const QStringList gravados{"000009", "000001", "000009"};
    QCOMPARE(lidos, gravados);
    TFormKitItens f;
    f.Recebe({{"kit", "MESA02"}, {"nome", "MESA"}, {"venda", "90,00"}});
    QStringList naGrade;
    // Column 0 of the items grid holds the product code.
    for (int i = 0; i < f.DBGrid1->model()->rowCount(); ++i)
        naGrade << f.DBGrid1->model()->index(i, 0).data().toString();
    QCOMPARE(naGrade, gravados);
    TFormImpPratoQui ficha("MESA02", "MESA02 / MESA", 90);
    QStringList naFicha;
    // The sheet's component list is walked with primeiro/proximo, each returning false once past
    // the end.
    for (bool ok = ficha.Componentes.primeiro(); ok; ok = ficha.Componentes.proximo())
        naFicha << ficha.Componentes.valor("CODPROD").toString();
    QCOMPARE(naFicha, gravados);
}

void TestKits::nome_do_kit_some_sem_kit_no_campo_data()
{
    QTest::addColumn<QString>("depois");   // what follows a kit found: a code typed, or "confirme"
    QTest::newRow("codigo vazio") << "";
    QTest::newRow("codigo desconhecido") << "BANCO";
    QTest::newRow("baixa confirmada") << "confirme";
}

void TestKits::nome_do_kit_some_sem_kit_no_campo()
{
    QFETCH(QString, depois);
    Ambiente amb;
    cadeira();
    TFormMovEstKit f;
    Ativa(&f);
    f.Edit1->setFocus();
    Digita(f.Edit1, "CADEIRA01", true);
    QCOMPARE(f.Label2->text(), QString("CADEIRA DE PINUS"));
    // Confirming one kit writes one exit row per component, two for CADEIRA01.
    if (depois == "confirme") {
        Digita(f.MaskEdit1, "050324", true);
        Digita(f.Edit2, "montagem", true);
        Digita(f.Edit3, "1", true);
        Clica(f.BitBtn1);
        QCOMPARE(Consulta("SELECT COUNT(*) FROM ESTFIC WHERE SAIDA IS NOT NULL").toInt(), 2);
    } else {
        // The code is cleared with Delete before typing, so the empty row leaves Edit1 empty.
        f.Edit1->setFocus();
        f.Edit1->selectAll();
        Tecla(f.Edit1, Qt::Key_Delete);
        Digita(f.Edit1, depois, true);
    }
    QCOMPARE(f.Label2->text(), QString());
}

void TestKits::kit_novo_e_gravado_com_o_seu_nome_ao_clicar_em_outro_kit_data()
{
    QTest::addColumn<int>("clicada");
    QTest::addColumn<QString>("mostrado");
    // Rows index the grid as it stands before the new kit is saved: 0 is CADEIRA01, 1 is SOFA03.
    QTest::newRow("outra linha") << 1 << "SOFA03";
    QTest::newRow("a linha destacada") << 0 << "CADEIRA01";
}

void TestKits::kit_novo_e_gravado_com_o_seu_nome_ao_clicar_em_outro_kit()
{
    QFETCH(int, clicada);
    QFETCH(QString, mostrado);
    Ambiente amb;
    cadeira();
    Executa("INSERT INTO KITMASTER (CODIGO, NOME, VALOT) VALUES ('SOFA03', 'SOFA DE CANTO', 900)");
    TFormKit f;
    Ativa(&f);
    QCOMPARE(f.DBEdit1->text(), QString("CADEIRA01"));
    Clica(f.BitBtn1);
    Digita(f.Edit1, "mesa02", true);
    Digita(f.DBEdit2, "mesa redonda", true);
    Digita(f.DBEdit3, "120,5", true);
    // A click on a kit's row, before "Confirma".
    const QRect linha = f.DBGrid1->visualRect(f.TabKits->index(clicada, 1));
    QTest::mouseClick(f.DBGrid1->viewport(), Qt::LeftButton, {}, linha.center());
    // The pending new kit is written by the click itself, upper-cased, with no Confirma.
    QCOMPARE(Consulta("SELECT NOME FROM KITMASTER WHERE CODIGO = 'MESA02'").toString(), QString("MESA REDONDA"));
    QCOMPARE(Consulta("SELECT VALOT FROM KITMASTER WHERE CODIGO = 'MESA02'").toDouble(), 120.5);
    // QTRY retries because the list is reread after the click; it must then hold three kits and
    // still show the kit clicked, even though the reread list has gained a row.
    QTRY_COMPARE(f.TabKits->quantidade(), 3);
    QTRY_COMPARE(f.DBEdit1->text(), mostrado);
    QCOMPARE(f.KitAtual(), mostrado);
    // "Confirma" now keeps the kit shown as it is: no kit takes another's name or price.
    Clica(f.BitBtn3);
    // Confirma with no key typed writes nothing over the shown kit, so the count stays three and
    // each price is as stored.
    QCOMPARE(Consulta("SELECT COUNT(*) FROM KITMASTER").toInt(), 3);
    QCOMPARE(Consulta("SELECT VALOT FROM KITMASTER WHERE CODIGO = 'CADEIRA01'").toDouble(), 25.0);
    QCOMPARE(Consulta("SELECT VALOT FROM KITMASTER WHERE CODIGO = 'SOFA03'").toDouble(), 900.0);
    QCOMPARE(Consulta("SELECT NOME FROM KITMASTER WHERE CODIGO = 'MESA02'").toString(), QString("MESA REDONDA"));
    QCOMPARE(amb.textos(), QStringList());
}

void TestKits::excluir_apaga_o_kit_destacado_por_qualquer_tecla_data()
{
    QTest::addColumn<QList<int>>("teclas");
    QTest::addColumn<QString>("apagado");
    // Key and modifiers are packed into one int here and split again with KeyboardModifierMask
    // before each key press.
    const int fim = Qt::Key_End | Qt::ControlModifier, inicio = Qt::Key_Home | Qt::ControlModifier;
    // Down and Up move one row; Ctrl+End and Page Down reach E05, the last of five; Ctrl+Home
    // returns to A01.
    QTest::newRow("seta abaixo") << QList<int>{Qt::Key_Down} << "B02";
    QTest::newRow("duas setas e uma acima") << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Up} << "B02";
    QTest::newRow("ctrl end") << QList<int>{fim} << "E05";
    QTest::newRow("ctrl end e ctrl home") << QList<int>{fim, inicio} << "A01";
    QTest::newRow("page down") << QList<int>{Qt::Key_PageDown} << "E05";
}

void TestKits::excluir_apaga_o_kit_destacado_por_qualquer_tecla()
{
    QFETCH(QList<int>, teclas);
    QFETCH(QString, apagado);
    Ambiente amb;
    for (const char *k : {"A01", "B02", "C03", "D04", "E05"})
        Executa(QStringLiteral("INSERT INTO KITMASTER (CODIGO, NOME, VALOT) VALUES ('%1', 'KIT %1', 1)").arg(k));
    TFormKit f;
    Ativa(&f);
    f.DBGrid1->setFocus();
    QTRY_VERIFY(f.DBGrid1->hasFocus());
    for (int t : teclas)
        Tecla(f.DBGrid1, Qt::Key(t & ~Qt::KeyboardModifierMask), Qt::KeyboardModifiers(t & Qt::KeyboardModifierMask));
    // Exactly one row may be highlighted and it must be the kit in the fields, so Excluir deletes
    // what the operator sees.
    const QModelIndexList destacadas = f.DBGrid1->selectionModel()->selectedRows();
    QCOMPARE(destacadas.size(), 1);
    QCOMPARE(f.TabKits->valor(destacadas.first().row(), "CODIGO").toString(), apagado);
    QCOMPARE(f.DBEdit1->text(), apagado);
    amb.responde(1);
    Clica(f.BitBtn2);
    QCOMPARE(Consulta(QStringLiteral("SELECT COUNT(*) FROM KITMASTER WHERE CODIGO = '%1'").arg(apagado)).toInt(), 0);
    QCOMPARE(Consulta("SELECT COUNT(*) FROM KITMASTER").toInt(), 4);
}

static void clicaKit(TFormKit &f, int linha)
{
    // Clicks the centre of column 1 of the given row, on the grid's viewport, where mouse events
    // are delivered.
    const QRect r = f.DBGrid1->visualRect(f.TabKits->index(linha, 1));
    QTest::mouseClick(f.DBGrid1->viewport(), Qt::LeftButton, {}, r.center());
}

void TestKits::nome_alterado_fica_ao_voltar_ao_kit_data()
{
    QTest::addColumn<QString>("ida");   // how the register leaves the kit and comes back
    QTest::newRow("cliques") << "clique";
    QTest::newRow("setas") << "seta";
    QTest::newRow("navegador") << "navegador";
}

void TestKits::nome_alterado_fica_ao_voltar_ao_kit()
{
    QFETCH(QString, ida);
    Ambiente amb;
    Executa("INSERT INTO KITMASTER (CODIGO, NOME, VALOT) VALUES ('A01', 'KIT A', 10)");
    Executa("INSERT INTO KITMASTER (CODIGO, NOME, VALOT) VALUES ('B02', 'KIT B', 20)");
    TFormKit f;
    Ativa(&f);
    QCOMPARE(f.KitAtual(), QString("A01"));
    f.DBEdit2->setFocus();
    f.DBEdit2->selectAll();
    // The name and price are only typed, not confirmed, so they are still pending when the
    // register leaves A01.
    Digita(f.DBEdit2, "kit novo");
    f.DBEdit3->selectAll();
    Digita(f.DBEdit3, "12,5");
    // Moves to row 1 or back to row 0 by click, arrow key or navigator button, SpeedButton3 for
    // next and SpeedButton2 for previous.
    const auto vai = [&](int linha) {
        if (ida == "clique")
            clicaKit(f, linha);
        else if (ida == "seta")
            Tecla(f.DBGrid1, linha ? Qt::Key_Down : Qt::Key_Up);
        else
            Clica(linha ? f.SpeedButton3 : f.SpeedButton2);
    };
    vai(1);
    QTRY_COMPARE(f.KitAtual(), QString("B02"));
    // Leaving A01 stores its pending name, upper-cased.
    QCOMPARE(Consulta("SELECT NOME FROM KITMASTER WHERE CODIGO = 'A01'").toString(), QString("KIT NOVO"));
    vai(0);
    QTRY_COMPARE(f.KitAtual(), QString("A01"));
    QCOMPARE(f.DBEdit2->text(), QString("KIT NOVO"));
    // The price comes back formatted with two decimals, and a later Confirma stores the same
    // values with no message.
    QCOMPARE(f.DBEdit3->text(), QString("12,50"));
    Clica(f.BitBtn3);
    QCOMPARE(Consulta("SELECT NOME FROM KITMASTER WHERE CODIGO = 'A01'").toString(), QString("KIT NOVO"));
    QCOMPARE(Consulta("SELECT VALOT FROM KITMASTER WHERE CODIGO = 'A01'").toDouble(), 12.5);
    QCOMPARE(f.RegistroAtual().toString(), QString("A01"));
    QCOMPARE(amb.textos(), QStringList());
}

void TestKits::navegacao_depois_de_novo_kit_mostra_o_kit_sem_fechar_data()
{
    QTest::addColumn<int>("botao");
    QTest::addColumn<QString>("mostrado");
    // Navigation starts from A01, the current kit when Novo Kit was clicked: previous stays on
    // A01, next reaches B02, last C03.
    QTest::newRow("primeiro") << 1 << "A01";
    QTest::newRow("anterior") << 2 << "A01";
    QTest::newRow("proximo") << 3 << "B02";
    QTest::newRow("ultimo") << 4 << "C03";
}

void TestKits::navegacao_depois_de_novo_kit_mostra_o_kit_sem_fechar()
{
    QFETCH(int, botao);
    QFETCH(QString, mostrado);
    Ambiente amb;
    for (const char *k : {"A01", "B02", "C03"})
        Executa(QStringLiteral("INSERT INTO KITMASTER (CODIGO, NOME, VALOT) VALUES ('%1', 'KIT %1', 1)").arg(k));
    TFormKit f;
    Ativa(&f);
    Clica(f.BitBtn1);
    QTRY_VERIFY(f.Edit1->hasFocus());
    // Data rows number the buttons from 1.
    QPushButton *b[] = {f.SpeedButton1, f.SpeedButton2, f.SpeedButton3, f.SpeedButton4};
    Clica(b[botao - 1]);
    // The form must stay open with result 0, the pending new kit dropped, Edit1 hidden and no kit
    // added.
    QVERIFY(f.isVisible());
    QCOMPARE(f.result(), 0);
    QCOMPARE(f.KitAtual(), mostrado);
    QCOMPARE(f.DBEdit2->text(), QStringLiteral("KIT %1").arg(mostrado));
    QVERIFY(f.Edit1->isHidden());
    QCOMPARE(Consulta("SELECT COUNT(*) FROM KITMASTER").toInt(), 3);
    QCOMPARE(amb.textos(), QStringList());
}

void TestKits::valor_que_nao_e_numero_e_recusado_e_nada_se_grava_data()
{
    QTest::addColumn<QString>("como");
    QTest::newRow("confirma") << "confirma";
    QTest::newRow("clique em outro kit") << "clique";
    QTest::newRow("kit novo confirmado") << "novo";
}

// "25,9O" (a letter O) is no price: refused with the message of the product register,
// the kit kept as it was (a new one not written) and the text left to be mended.
void TestKits::valor_que_nao_e_numero_e_recusado_e_nada_se_grava()
{
    QFETCH(QString, como);
    Ambiente amb;
    cadeira();
    Executa("INSERT INTO KITMASTER (CODIGO, NOME, VALOT) VALUES ('MESA01', 'MESA DE PINUS', 40)");
    TFormKit f;
    Ativa(&f);
    QCOMPARE(f.DBEdit1->text(), QString("CADEIRA01"));
    if (como == "novo") {
        Clica(f.BitBtn1);
        Digita(f.Edit1, "banco03", true);
        Digita(f.DBEdit2, "banco", true);
    } else {
        Clica(f.DBEdit3);
        f.DBEdit3->selectAll();
    }
    Digita(f.DBEdit3, "25,9O");
    if (como == "clique") {
        const QRect r = f.DBGrid1->visualRect(f.DBGrid1->model()->index(1, 1));
        QTest::mouseClick(f.DBGrid1->viewport(), Qt::LeftButton, {}, r.center());
    } else {
        Clica(f.BitBtn3);
    }
    // Every path gives the same single refusal and keeps the typed text for correction.
    QCOMPARE(amb.textos(), QStringList{"'25,9O' não é um valor numérico válido"});
    QCOMPARE(f.DBEdit3->text(), QString("25,9O"));
    // CADEIRA01 keeps 25, no third kit was written, and no kit was stored with a zero price from
    // the bad text.
    QCOMPARE(Consulta("SELECT VALOT FROM KITMASTER WHERE CODIGO = 'CADEIRA01'").toDouble(), 25.0);
    QCOMPARE(Consulta("SELECT COUNT(*) FROM KITMASTER").toInt(), 2);
    QCOMPARE(Consulta("SELECT COUNT(*) FROM KITMASTER WHERE VALOT = 0").toInt(), 0);
    if (como == "clique")
        QTRY_COMPARE(f.DBGrid1->currentIndex().row(), 0);
}

// "Novo Kit" then "Excluir": the fields show no kit, the box says so, every kit stays.
void TestKits::excluir_depois_de_novo_kit_nao_apaga_kit_nenhum()
{
    Ambiente amb;
    Executa("INSERT INTO KITMASTER (CODIGO, NOME, VALOT) VALUES ('A01', 'KIT A', 10)");
    Executa("INSERT INTO KITMASTER (CODIGO, NOME, VALOT) VALUES ('B02', 'KIT B', 20)");
    TFormKit f;
    Ativa(&f);
    QCOMPARE(f.KitAtual(), QString("A01"));
    Clica(f.BitBtn1);
    QTRY_VERIFY(f.Edit1->hasFocus());
    // After Novo Kit the fields hold no kit code and RegistroAtual is an empty QVariant.
    QCOMPARE(f.DBEdit1->text(), QString());
    QCOMPARE(f.RegistroAtual(), QVariant());
    amb.responde(1);   // a "Deseja Excluir" would be answered Yes
    Clica(f.BitBtn2);
    // The delete confirmation text must never appear, so no kit is offered for deletion.
    QVERIFY(!amb.textos().contains("Deseja Excluir Este Registro ?"));
    QCOMPARE(Consulta("SELECT COUNT(*) FROM KITMASTER").toInt(), 2);
}

void TestKits::kit_intocado_confirmado_fica_como_estava_data()
{
    QTest::addColumn<QString>("nome");    // SQL literals
    QTest::addColumn<QString>("valot");
    QTest::addColumn<QString>("como");
    // Prices with three decimals or null, and names padded or in lowercase, are values the form
    // shows reformatted, so writing them back would change them.
    QTest::newRow("preco em milesimos, confirma") << "'KIT A'" << "99999.999" << "confirma";
    QTest::newRow("preco nulo, confirma") << "'KIT A'" << "NULL" << "confirma";
    QTest::newRow("nome com brancos e minusculas, preco nulo, confirma") << "'  kit de festa  '" << "NULL" << "confirma";
    QTest::newRow("nome com brancos, preco em milesimos, confirma") << "'  kit de festa  '" << "99999.999" << "confirma";
    QTest::newRow("preco em milesimos, outro kit") << "'KIT A'" << "99999.999" << "clique";
    QTest::newRow("nome com brancos, preco em milesimos, outro kit") << "'  kit de festa  '" << "99999.999" << "clique";
}

// A kit shown and confirmed (or left for another) without a key typed: every column as stored.
void TestKits::kit_intocado_confirmado_fica_como_estava()
{
    QFETCH(QString, nome);
    QFETCH(QString, valot);
    QFETCH(QString, como);
    Ambiente amb;
    Executa("INSERT INTO KITMASTER (CODIGO, NOME, VALOT) VALUES ('A01', " + nome + ", " + valot + ")");
    Executa("INSERT INTO KITMASTER (CODIGO, NOME, VALOT) VALUES ('B02', 'KIT B', 20)");
    // NOME and VALOT are joined into one string, with null spelled NULO, so a single comparison
    // covers both columns.
    const QString antes = Consulta("SELECT NOME || '|' || COALESCE(CAST(VALOT AS VARCHAR(30)), 'NULO') "
                                   "FROM KITMASTER WHERE CODIGO = 'A01'").toString();
    TFormKit f;
    Ativa(&f);
    QCOMPARE(f.KitAtual(), QString("A01"));
    if (como == "confirma") {
        Clica(f.BitBtn3);
    } else {
        clicaKit(f, 1);
        QTRY_COMPARE(f.KitAtual(), QString("B02"));
    }
    QCOMPARE(amb.textos(), QStringList());
    QCOMPARE(Consulta("SELECT NOME || '|' || COALESCE(CAST(VALOT AS VARCHAR(30)), 'NULO') "
                      "FROM KITMASTER WHERE CODIGO = 'A01'").toString(), antes);
    // VALOT must also be null exactly when the row was inserted with NULL.
    QCOMPARE(Consulta("SELECT VALOT FROM KITMASTER WHERE CODIGO = 'A01'").isNull(), valot == "NULL");
}

void TestKits::lista_ou_relatorio_depois_de_gravacao_recusada_nao_abre_e_o_digitado_fica_data()
{
    QTest::addColumn<QString>("acao");
    QTest::newRow("visualizar arquivos") << "lista";
    QTest::newRow("relatorios dos kits") << "relatorio";
}

// A price that is no number, then the list or the report: the refusal, neither opens,
// and the name and price typed are still in their fields, nothing stored.
void TestKits::lista_ou_relatorio_depois_de_gravacao_recusada_nao_abre_e_o_digitado_fica()
{
    QFETCH(QString, acao);
    Ambiente amb;
    cadeira();
    TFormKit f;
    Ativa(&f);
    QCOMPARE(f.DBEdit1->text(), QString("CADEIRA01"));
    Clica(f.DBEdit2);
    f.DBEdit2->selectAll();
    Digita(f.DBEdit2, "cadeira nova");
    Clica(f.DBEdit3);
    f.DBEdit3->selectAll();
    Digita(f.DBEdit3, "25,9O");
    bool abriu = false;
    // AoAbrir returns its watching timer; it is deleted right after the action so it stops
    // watching, and QPointer turns the delete into a no-op if the timer is already gone.
    const QPointer<QTimer> espera = AoAbrir(acao == "lista" ? "TFormVerKits" : "TelaPrevia", [&abriu](QWidget *w) {
        abriu = true;
        w->close();
    });
    (acao == "lista" ? f.Visualizar1 : f.Relatorios1)->trigger();
    delete espera.data();
    QCOMPARE(amb.textos(), QStringList{"'25,9O' não é um valor numérico válido"});
    QVERIFY(!abriu);
    QCOMPARE(f.DBEdit2->text(), QString("CADEIRA NOVA"));
    QCOMPARE(f.DBEdit3->text(), QString("25,9O"));
    QCOMPARE(Consulta("SELECT NOME FROM KITMASTER WHERE CODIGO = 'CADEIRA01'").toString(), QString("CADEIRA DE PINUS"));
}

void TestKits::kit_apagado_por_outra_estacao_e_digitado_avisa_data()
{
    QTest::addColumn<QString>("como");
    QTest::newRow("confirma") << "confirma";
    QTest::newRow("clique em outro kit") << "clique";
}

// The kit shown deleted by another station, its name typed over, then "Confirma" or a
// click on another kit: the operator is told it is gone, nothing is written, the form
// goes on to a kit that exists.
void TestKits::kit_apagado_por_outra_estacao_e_digitado_avisa()
{
    QFETCH(QString, como);
    Ambiente amb;
    Executa("INSERT INTO KITMASTER (CODIGO, NOME, VALOT) VALUES ('A01', 'KIT A', 10)");
    Executa("INSERT INTO KITMASTER (CODIGO, NOME, VALOT) VALUES ('B02', 'KIT B', 20)");
    TFormKit f;
    Ativa(&f);
    QCOMPARE(f.KitAtual(), QString("A01"));
    {
        // A second connection deletes A01 and goes out of scope before the form is touched, so the
        // form still shows A01 as it read it.
        OutroTerminal outro(Logon->Conecta);
        QVERIFY(outro.aberto());
        Executa(outro.db(), "DELETE FROM KITMASTER WHERE CODIGO = 'A01'");
    }
    Clica(f.DBEdit2);
    f.DBEdit2->selectAll();
    Digita(f.DBEdit2, "mesa nova");
    if (como == "confirma")
        Clica(f.BitBtn3);
    else
        clicaKit(f, 1);
    // Either path warns once that the kit is gone and moves to B02, the kit that exists, with its
    // stored name.
    QCOMPARE(amb.textos(), QStringList{"         Kit nao Localizado          "});
    QTRY_COMPARE(f.KitAtual(), QString("B02"));
    QCOMPARE(f.DBEdit2->text(), QString("KIT B"));
    QCOMPARE(Consulta("SELECT COUNT(*) FROM KITMASTER").toInt(), 1);
    QCOMPARE(Consulta("SELECT NOME FROM KITMASTER").toString(), QString("KIT B"));
    // QTRY retries because the list is reread after the warning.
    QTRY_COMPARE(f.TabKits->quantidade(), 1);   // the list read again leaves the kit out
}

// QTEST_MAIN creates the application object the widget tests need and runs every slot; the moc
// include compiles the Q_OBJECT code declared in this file.
QTEST_MAIN(TestKits)
#include "tst_kits.moc"
