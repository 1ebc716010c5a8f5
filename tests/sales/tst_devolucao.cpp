/*
 * Exercises the goods-return screen TFormDevolucao and the returns report TFormRelMDev against a
 * fresh test database per test. Each test builds an Ambiente, seeds one product with stock 10
 * through prepara, then drives the form with typed keys and clicks. A preview the form opens is
 * caught by gravaPrevia, saved as a PDF and read back as text by pdfEmTexto. Results are checked
 * in the database (PRODUTOS.ESTGERAL and the ESTFIC rows other than the seed row 1000) and in the
 * messages collected by amb.textos(). gravaPrevia must be registered before the click that opens
 * the preview, because the callback runs while that dialog is open.
 */
#include "Apoio.h"
#include "Ambiente.h"
#include "ServidorTeste.h"
#include "core/Formularios.h"
#include "core/Login.h"
#include "products/SaldoEstoque.h"
#include "core/Sessao.h"
#include "platform/RelatorioPrevia.h"
#include "sales/UnitDevolucao.h"
#include "sales/UnitRelMDev.h"

#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QtTest>

// QtTest runs each private slot as one test; a slot ending in _data only supplies the rows that
// the slot of the same name without the suffix fetches with QFETCH.
class TestDevolucao : public QObject {
    Q_OBJECT
private slots:
    void devolucao_sobe_o_estoque_e_grava_a_linha_de_entrada_e_mostra_o_comprovante();
    void historico_com_cpf_e_cortado_em_65_caracteres();
    void preenchimento_invalido_e_recusado_sem_gravar_data();
    void preenchimento_invalido_e_recusado_sem_gravar();
    void codigo_que_nao_existe_avisa_ao_sair_do_campo();
    void servidor_fora_diz_que_o_produto_nao_foi_lido_e_nada_se_perde();
    void relatorio_lista_as_devolucoes_do_periodo_sem_nota_e_sem_valor();
    void relatorio_de_periodo_sem_devolucoes_sai_vazio();
};

// Fixes the clock at 15 Dec 2026 11:00 and seeds product 000123 with ESTGERAL 10 and a matching
// opening ESTFIC row of 10 with ID 1000, so both stock readings start at 10; the tests find the
// rows they add by excluding ID 1000.
static void prepara(Ambiente &amb)
{
    amb.fixaData(QDate(2026, 12, 15), QTime(11, 0));
    Executa("UPDATE EMPRESA SET EMPRESA = 'LOJA MODELO', CIDADE = 'CAMPINAS', CNPJ = '11.222.333/0001-81'");
    Executa("INSERT INTO PRODUTOS (ID, CODIGO, NOME, ESTGERAL) VALUES (1, '000123', 'CHAVE DE FENDA', 10)");
    Executa("INSERT INTO ESTFIC (ID, CODIGO, DATA, HISTORICO, ENTRADA) VALUES (1000, '000123', '2026-12-01', 'Estoque Inicial', 10)");
}

// Runs pdftotext with -layout and "-" as the output, so the text comes back on standard output. If
// the tool is missing, the returned string holds no expected text, so count and contains checks
// fail with that string rather than crash. The wait is capped at 30 seconds.
static QString pdfEmTexto(const QString &arquivo)
{
    const QString programa = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (programa.isEmpty())
        return QStringLiteral("pdftotext ausente: instale poppler-utils");
    QProcess p;
    p.start(programa, {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Saves the preview that opens as a PDF and closes it.
static void gravaPrevia(const QString &arquivo, bool *viu)
{
    // The callback fires when a TelaPrevia opens, while that dialog is open: it sets *viu so the
    // test can tell the preview appeared, saves the document, and rejects the dialog so the
    // screen's call returns. viu points at a local of the calling test, which outlives that call.
    AoAbrir("TelaPrevia", [arquivo, viu](QWidget *w) {
        auto *tela = qobject_cast<TelaPrevia *>(w);
        QVERIFY(tela);
        *viu = true;
        QString erro;
        QVERIFY2(tela->documento().gravaPdf(arquivo, &erro), qPrintable(erro));
        tela->reject();
    });
}

// Types the fields as the operator does, Enter after each.
static void preenche(TFormDevolucao &f, const QString &codigo, const QString &data, const QString &historico,
                     const QString &quantidade, const QString &cliente, const QString &cpf)
{
    // Focus goes to the code field first so that each Enter moves on along the form's field order.
    // The date is set with setText and then Return, while the other fields are typed key by key.
    f.Edit1->setFocus();
    Digita(f.Edit1, codigo, true);
    f.MaskEdit1->setText(data);
    Tecla(f.MaskEdit1, Qt::Key_Return);
    Digita(f.Edit2, historico, true);
    Digita(f.Edit3, quantidade, true);
    Digita(f.Edit4, cliente, true);
    Digita(f.Edit5, cpf, true);
}

// After the full fill the focus rests on the confirm button. Confirming raises the stock from 10
// to 12 in both PRODUTOS.ESTGERAL and the computed EstoqueProduto. It writes one ESTFIC entry with
// the history upper-cased, prefixed "#DevMer:" and followed by "cpf" and the CPF. The columns from
// SAIDA to CLIENTE are left null, and the form closes.
void TestDevolucao::devolucao_sobe_o_estoque_e_grava_a_linha_de_entrada_e_mostra_o_comprovante()
{
    Ambiente amb;
    prepara(amb);
    TFormDevolucao f;
    Ativa(&f);
    // The PDF goes under amb.raiz(), the environment's own folder.
    const QString pdf = amb.raiz() + "/comprovante.pdf";
    bool viu = false;
    preenche(f, "000123", "14/12/26", "troca por defeito", "2", "MARIA DA SILVA", "123.456.789-09");
    QCOMPARE(f.Label4->text(), QString("CHAVE DE FENDA"));
    QVERIFY(f.BitBtn2->hasFocus());
    gravaPrevia(pdf, &viu);
    Clica(f.BitBtn2);
    QVERIFY(viu);
    QVERIFY(!f.isVisible());
    QVERIFY(amb.textos().isEmpty());
    QCOMPARE(Consulta("SELECT ESTGERAL FROM PRODUTOS WHERE ID = 1").toDouble(), 12.0);
    QCOMPARE(EstoqueProduto(amb.logon()->Conecta, "000123"), 12.0);
    QSqlQuery q(amb.logon()->Conecta);
    QVERIFY(q.exec("SELECT CODIGO, DATA, HISTORICO, ENTRADA, SAIDA, NFISCAL, VALOR, CAIXA, TERMINAL, VENDEDOR, CLIENTE "
                   "FROM ESTFIC WHERE ID <> 1000"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QString("000123"));
    QCOMPARE(q.value(1).toDate(), QDate(2026, 12, 14));
    QCOMPARE(q.value(2).toString(), QString("#DevMer:TROCA POR DEFEITOcpf123.456.789-09"));
    QCOMPARE(q.value(3).toDouble(), 2.0);
    // Indexes 4 to 10 are SAIDA through CLIENTE in the SELECT's order; the failure message names
    // the index that was not null.
    for (int i = 4; i <= 10; ++i)
        QVERIFY2(q.value(i).isNull(), qPrintable(QString::number(i)));
    // Exactly one row was added besides the seed.
    QVERIFY(!q.next());
    // The voucher: two copies of the same data.
    const QString texto = pdfEmTexto(pdf);
    QCOMPARE(texto.count("COMPROVANTE DE DEVOLUÇÃO DE MERCADORIA"), 2);
    QCOMPARE(texto.count("LOJA MODELO"), 2);
    QCOMPARE(texto.count("CHAVE DE FENDA"), 2);
    QCOMPARE(texto.count("TROCA POR DEFEITO"), 2);
    QCOMPARE(texto.count("MARIA DA SILVA"), 2);
    QCOMPARE(texto.count("123.456.789-09"), 2);
    QCOMPARE(texto.count("Gerência"), 2);
    QCOMPARE(texto.count("14/12/26"), 2);
}

// Worked example: "#DevMer:" is 8 characters, so 8 + 60 H + "cpf" + "123" is 74 characters, cut to
// 65. The stored history is the prefix and 57 H, and the whole CPF part is lost. RegistraDevolucao
// returns an empty string when it records.
void TestDevolucao::historico_com_cpf_e_cortado_em_65_caracteres()
{
    Ambiente amb;
    prepara(amb);
    const QString historico = QString("H").repeated(60);
    QCOMPARE(HistoricoDevolucao(historico, "123").size(), 65);
    // Aggregate order as used here and in the report test: code, date, history, CPF, quantity.
    Devolucao d{"000123", QDate(2026, 12, 15), historico, "123.456.789-09", 1};
    QCOMPARE(RegistraDevolucao(amb.logon()->Conecta, d), QString());
    QCOMPARE(Consulta("SELECT HISTORICO FROM ESTFIC WHERE ID <> 1000").toString(),
             QString("#DevMer:" + historico).left(65));
}

// Each row spoils one field: a quantity with a dot, an empty quantity, no history, 31 February,
// and a code with no product.
void TestDevolucao::preenchimento_invalido_e_recusado_sem_gravar_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("historico");
    QTest::addColumn<QString>("quantidade");
    QTest::newRow("quantidade com ponto") << "000123" << "14/12/26" << "TROCA" << "1.5";
    QTest::newRow("quantidade vazia") << "000123" << "14/12/26" << "TROCA" << "";
    QTest::newRow("sem historico") << "000123" << "14/12/26" << "" << "2";
    QTest::newRow("data invalida") << "000123" << "31/02/26" << "TROCA" << "2";
    QTest::newRow("produto que nao existe") << "999" << "14/12/26" << "TROCA" << "2";
}

// The fields are filled with setText, not typed with Enter, and the confirm button is clicked
// directly. The form must refuse with the fill-error box, stay open with the focus back on the
// code, add no ESTFIC row and leave the stock at 10.
void TestDevolucao::preenchimento_invalido_e_recusado_sem_gravar()
{
    QFETCH(QString, codigo);
    QFETCH(QString, data);
    QFETCH(QString, historico);
    QFETCH(QString, quantidade);
    Ambiente amb;
    prepara(amb);
    TFormDevolucao f;
    Ativa(&f);
    f.Edit1->setText(codigo);
    f.MaskEdit1->setText(data);
    f.Edit2->setText(historico);
    f.Edit3->setText(quantidade);
    Clica(f.BitBtn2);
    // Leaving an unknown code warns first, then the confirm refuses.
    QCOMPARE(amb.textos().last(), QString("|    Erro no Preenchimento     |"));
    QVERIFY(f.isVisible());
    QVERIFY(f.Edit1->hasFocus());
    QCOMPARE(Consulta("SELECT COUNT(*) FROM ESTFIC").toInt(), 1);
    QCOMPARE(Consulta("SELECT ESTGERAL FROM PRODUTOS WHERE ID = 1").toDouble(), 10.0);
}

// The code is upper-cased as typed ("abc" reads "ABC"). Enter on an unknown code shows only the
// not-found box and keeps the focus in the field for another try.
void TestDevolucao::codigo_que_nao_existe_avisa_ao_sair_do_campo()
{
    Ambiente amb;
    prepara(amb);
    TFormDevolucao f;
    Ativa(&f);
    f.Edit1->setFocus();
    Digita(f.Edit1, "abc", true);
    QCOMPARE(amb.textos(), QStringList({"        Produto Nao Localizado          "}));
    QVERIFY(f.Edit1->hasFocus());
    QCOMPARE(f.Edit1->text(), QString("ABC"));
}

// With the server away the code is not read, which is not "not there": the lost-server
// box, the code kept for Enter once the server is back; a confirm then records nothing
// and empties nothing, and the same click records the return once the server is back.
void TestDevolucao::servidor_fora_diz_que_o_produto_nao_foi_lido_e_nada_se_perde()
{
    // Ambiente(false) followed by CONECTA_PELO_SERVIDOR routes the connection through
    // ServidorTeste, which the test can kill and restart. prepara runs after the connection so the
    // seed goes through that server.
    Ambiente amb(false);
    ServidorTeste servidor;
    CONECTA_PELO_SERVIDOR(amb, servidor);
    prepara(amb);
    TFormDevolucao f;
    Ativa(&f);
    // Checks that the last action produced exactly one message and that it is the lost-server one;
    // the message text is shown on failure.
    const auto servidorFora = [&amb] {
        QCOMPARE(amb.textos().size(), 1);
        QVERIFY2(amb.textos().value(0).startsWith("Sem comunicação com o servidor do banco de dados"),
                 qPrintable(amb.textos().value(0)));
    };

    servidor.mata();
    f.Edit1->setFocus();
    Digita(f.Edit1, "000123", true);
    servidorFora();
    // QTRY waits for the event loop, because the focus returns to the field after the message box.
    QTRY_VERIFY(f.Edit1->hasFocus());
    QCOMPARE(f.Edit1->text(), QString("000123"));
    QVERIFY(f.Label4->text().isEmpty());

    QVERIFY2(servidor.reinicia(), qPrintable(servidor.falha));
    // Clears the recorded messages so the next check sees only what the retry says.
    amb.caixas.clear();
    // Enter alone, with the code still in the field, reads it again now that the server is up.
    Tecla(f.Edit1, Qt::Key_Return);
    QVERIFY2(amb.textos().isEmpty(), qPrintable(amb.textos().join('|')));
    QCOMPARE(f.Label4->text(), QString("CHAVE DE FENDA"));
    QVERIFY(f.MaskEdit1->hasFocus());
    f.MaskEdit1->setText("14/12/26");
    Tecla(f.MaskEdit1, Qt::Key_Return);
    Digita(f.Edit2, "troca", true);
    Digita(f.Edit3, "2", true);
    Digita(f.Edit4, "MARIA", true);
    Digita(f.Edit5, "1", true);
    QVERIFY(f.BitBtn2->hasFocus());

    // The server is killed just before the confirm. The fields must survive it, with the history
    // shown upper-cased as "TROCA".
    servidor.mata();
    Clica(f.BitBtn2);
    servidorFora();
    QVERIFY(f.isVisible());
    QCOMPARE(f.Edit1->text(), QString("000123"));
    QCOMPARE(f.Edit2->text(), QString("TROCA"));
    QCOMPARE(f.Edit3->text(), QString("2"));

    QVERIFY2(servidor.reinicia(), qPrintable(servidor.falha));
    amb.caixas.clear();
    bool viu = false;
    gravaPrevia(amb.raiz() + "/comprovante.pdf", &viu);
    Clica(f.BitBtn2);
    QVERIFY2(amb.textos().isEmpty(), qPrintable(amb.textos().join('|')));
    QVERIFY(viu);
    QCOMPARE(Consulta("SELECT ESTGERAL FROM PRODUTOS WHERE ID = 1").toDouble(), 12.0);
    QCOMPARE(Consulta("SELECT COUNT(*) FROM ESTFIC WHERE ID <> 1000").toInt(), 1);
    // Closes the connections here, while the server object still exists; locals are destroyed in
    // reverse order, so servidor goes before amb.
    amb.logon()->FechaBancos();
}

// Three returns are recorded: two inside 1 to 15 Dec (one for 000777, which has no PRODUTOS row)
// and one on 30 Nov, outside the period. An ESTFIC row in the sale screen's "DEV#" form is added
// too. The report must list the two in-period returns, with an empty note and zero value, and
// leave out both the earlier one and the sale-screen row.
void TestDevolucao::relatorio_lista_as_devolucoes_do_periodo_sem_nota_e_sem_valor()
{
    Ambiente amb;
    prepara(amb);
    QSqlDatabase db = amb.logon()->Conecta;
    QCOMPARE(RegistraDevolucao(db, {"000123", QDate(2026, 12, 10), "TROCA", "111", 2}), QString());
    QCOMPARE(RegistraDevolucao(db, {"000777", QDate(2026, 12, 11), "SUMIU", "222", 1}), QString());
    QCOMPARE(RegistraDevolucao(db, {"000123", QDate(2026, 11, 30), "ANTES", "333", 4}), QString());
    // A return typed on the sale screen is another road.
    Executa("INSERT INTO ESTFIC (ID, CODIGO, DATA, HISTORICO, ENTRADA) VALUES (99, '000123', '2026-12-10', 'DEV#Cli:1', 1)");
    TFormRelMDev f;
    // The report form must be registered under its class name.
    QVERIFY(Formularios::Registrado("TFormRelMDev"));
    Ativa(&f);
    const QString pdf = amb.raiz() + "/devolvidas.pdf";
    bool viu = false;
    f.MaskEdit1->setText("01/12/26");
    f.MaskEdit2->setText("15/12/26");
    gravaPrevia(pdf, &viu);
    Clica(f.BitBtn1);
    QVERIFY(viu);
    QVERIFY(!f.isVisible());
    const QString texto = pdfEmTexto(pdf);
    for (const char *t : {"Relatório de Mercadorios devolvidas", "PERIODO DE01/12/26 A 15/12/26", "LOJA MODELO",
                          "CHAVE DE FENDA", "#DevMer:TROCAcpf111 NF: / VLR: R$0,00", "000777",
                          "#DevMer:SUMIUcpf222 NF: / VLR: R$0,00", "Devolução", "2,0"})
        QVERIFY2(texto.contains(QString::fromUtf8(t)), t);
    QVERIFY(!texto.contains("ANTES"));
    QVERIFY(!texto.contains("DEV#"));

    // One product only.
    TFormRelMDev g;
    Ativa(&g);
    g.MaskEdit1->setText("01/12/26");
    g.MaskEdit2->setText("15/12/26");
    g.Edit1->setText(" 000777 ");
    viu = false;
    gravaPrevia(pdf, &viu);
    Clica(g.BitBtn1);
    QVERIFY(viu);
    const QString so = pdfEmTexto(pdf);
    QVERIFY(so.contains("SUMIU"));
    QVERIFY(!so.contains("TROCA"));
}

// A month of 13 makes the dates unreadable: the click leaves the form open and says nothing. A
// January 2025 period with no returns still produces a report with its CODIGO heading and no
// "#DevMer" rows.
void TestDevolucao::relatorio_de_periodo_sem_devolucoes_sai_vazio()
{
    Ambiente amb;
    prepara(amb);
    TFormRelMDev f;
    Ativa(&f);
    // An unreadable date does nothing.
    f.MaskEdit1->setText("01/13/26");
    f.MaskEdit2->setText("15/12/26");
    Clica(f.BitBtn1);
    QVERIFY(f.isVisible());
    QVERIFY(amb.textos().isEmpty());
    f.MaskEdit1->setText("01/01/25");
    f.MaskEdit2->setText("31/01/25");
    const QString pdf = amb.raiz() + "/vazio.pdf";
    bool viu = false;
    gravaPrevia(pdf, &viu);
    Clica(f.BitBtn1);
    QVERIFY(viu);
    const QString texto = pdfEmTexto(pdf);
    QVERIFY(texto.contains("CODIGO"));
    QVERIFY(!texto.contains("#DevMer"));
}

QTEST_MAIN(TestDevolucao)
#include "tst_devolucao.moc"
