/*
 * Checks the printed finance documents against rows inserted straight into RECARQ and CLIENTES:
 * the promissory note text, amounts in words, the title range read, the carnê and note layouts,
 * the trade-name field and the collection report. Each test builds its own Ambiente first, then
 * seeds rows through titulo and clientes on Logon->Conecta. The report tests first fill a
 * FonteLinhas with LeTitulosDaFaixa or LeCobranca and then hand it to the form, so reading always
 * comes before printing. The texto helper renders a Relatorio and simplifies each line, so those
 * checks ignore column padding.
 */
#include "Apoio.h"
#include "Ambiente.h"
#include "core/Login.h"
#include "finance/Cobranca.h"
#include "finance/DocumentosTitulos.h"
#include "platform/Configuracao.h"
#include "platform/Pastas.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QtTest>

class TestDocumentos : public QObject {
    Q_OBJECT
private slots:
    void promissoria_escreve_valor_e_vencimento_por_extenso();
    // QtTest pairs each *_data slot with the slot of the same name without the suffix, and runs
    // that slot once per row added there.
    void valor_por_extenso_data();
    void valor_por_extenso();
    void faixa_de_titulos_compara_os_numeros_como_texto_data();
    void faixa_de_titulos_compara_os_numeros_como_texto();
    void carne_e_nota_impressos_com_a_redacao_e_o_cliente_de_cada_titulo();
    void nome_fantasia_regravado_ao_sair_do_campo();
    void cobranca_tem_um_bloco_e_um_total_por_cliente();
};

// Issuer shared by the note tests: its name and CNPJ go in the second line of the note, and its
// city goes before the issue date on the last line.
static const EmitenteNota emitente{"CASA DAS FERRAGENS", "12.345.678/0001-90", "CAMPINAS"};

// Inserts one open title with its issue date fixed at 2024-02-01. venc defaults to 2024-03-05, and
// a null baixa leaves the title unsettled. The ID comes from the RECARQ generator, one step per
// call.
static void titulo(const QString &dup, const QVariant &codigo, double valor, const char *venc = "2024-03-05",
                   const char *baixa = nullptr)
{
    QSqlQuery q(Logon->Conecta);
    q.prepare("INSERT INTO RECARQ (ID, DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, BAIXA, VALOR) "
              "VALUES (GEN_ID(RECARQ, 1), ?, ?, 'X', '2024-02-01', ?, ?, ?)");
    q.addBindValue(dup);
    q.addBindValue(codigo);
    q.addBindValue(QDate::fromString(venc, "yyyy-MM-dd"));
    // A null QVariant that carries the QDate type binds a typed null date for BAIXA, so the title
    // reads as not settled.
    q.addBindValue(baixa ? QVariant(QDate::fromString(baixa, "yyyy-MM-dd")) : QVariant(QMetaType(QMetaType::QDate)));
    q.addBindValue(valor);
    // QVERIFY fails the test but returns only from this helper, so the calling test goes on after
    // a failed insert.
    QVERIFY(q.exec());
}

// The two customers have codes 7 and 8, matching the codigo values the tests pass to titulo; a
// title with code 99 has no customer row.
static void clientes()
{
    Executa("INSERT INTO CLIENTES (ID, CODIGO, NOME, ENDERECO, CIDADE, ESTADO, CNPJ, FAX) VALUES "
            "(101, 7, 'MARIA LIMA', 'RUA A, 1', 'CAMPINAS', 'SP', '111.222.333-44', '3232-1000')");
    Executa("INSERT INTO CLIENTES (ID, CODIGO, NOME, ENDERECO, CIDADE, ESTADO, CNPJ, FAX) VALUES "
            "(102, 8, 'JOSE ROCHA', 'RUA B, 2', 'SUMARE', 'SP', '555.666.777-88', '3232-2000')");
}

static QStringList texto(Relatorio &r)
{
    // Prepara lays out the report, and its text is split per line. simplified() then collapses
    // runs of spaces to one, which is why the expected strings later use single spaces while
    // TextoPromissoria's raw lines keep doubled ones.
    QStringList l = r.Prepara().texto().split('\n');
    for (QString &s : l)
        s = s.simplified();
    return l;
}

void TestDocumentos::promissoria_escreve_valor_e_vencimento_por_extenso()
{
    // These lines are raw, not passed through texto, so the double spaces after the words and the
    // padding before the city all count. The due date 2024-03-05 is spelled out in the first line,
    // and the issue date 2024-02-01 closes the last one.
    const QStringList l = TextoPromissoria(QDate(2024, 3, 5), QDate(2024, 2, 1), 1234.56, emitente);
    QCOMPARE(l, QStringList({
        "Aos cinco  dias do mês Marco do ano dois mil e vinte e quatro  pagarei(emos) por esta ÚNICA via de NOTA "
        "PROMISSÓRIA a ",
        "CASA DAS FERRAGENS  CNPJ 12.345.678/0001-90 ou a sua ordem a quantia de",
        "R$ 1.234,56  (um mil, duzentos e trinta e quatro reais e cinquenta e seis centavos)",
        "em moeda corrente deste pais             CAMPINAS   1 de Fevereiro de 2024"}));
    // An overpaid title: the figure prints, the words stay empty.
    QCOMPARE(TextoPromissoria(QDate(2024, 3, 5), QDate(2024, 2, 1), -5, emitente).at(2), QString("R$ -5,00  ()"));
}

void TestDocumentos::valor_por_extenso_data()
{
    QTest::addColumn<double>("valor");
    QTest::addColumn<QString>("texto");
    // The rows cover the capitalised "Cem" for exactly 100, cents alone, a thousand spelled "um
    // mil", and zero or negative values, which give an empty string.
    QTest::newRow("cem") << 100.0 << "Cem reais";
    QTest::newRow("so centavos") << 0.50 << "cinquenta centavos";
    QTest::newRow("mil") << 1000.0 << "um mil reais";
    QTest::newRow("zero sem palavras") << 0.0 << "";
    QTest::newRow("negativo sem palavras") << -5.0 << "";
}

void TestDocumentos::valor_por_extenso()
{
    QFETCH(double, valor);
    QFETCH(QString, texto);
    QCOMPARE(ValorEmPalavras(valor), texto);
}

void TestDocumentos::faixa_de_titulos_compara_os_numeros_como_texto_data()
{
    QTest::addColumn<QString>("inicial");
    QTest::addColumn<QString>("final");
    QTest::addColumn<QStringList>("titulos");
    // The bounds are compared as text and both are included. 01.000000201 sorts after the final
    // bound and 02.000000150 sorts after every 01. number, so neither is read.
    QTest::newRow("dentro da faixa do 01") << "01.000000100" << "01.000000200"
                                           << QStringList{"01.000000100", "01.000000120", "01.000000200"};
    // With the initial bound above the final one, no text can lie between them, so the read gives
    // no rows rather than the swapped range.
    QTest::newRow("faixa invertida vazia") << "01.000000200" << "01.000000100" << QStringList{};
    // The quotes are plain characters of the bound. "01.000000120' OR ''='" differs from
    // "01.000000200" at the tenth character, where '1' is less than '2'. So only 01.000000120 lies
    // between the two bounds.
    QTest::newRow("aspas fazem parte do valor") << "01.000000120" << "01.000000120' OR ''='"
                                                << QStringList{"01.000000120"};
}

void TestDocumentos::faixa_de_titulos_compara_os_numeros_como_texto()
{
    QFETCH(QString, inicial);
    QFETCH(QString, final);
    QFETCH(QStringList, titulos);
    // A separate Ambiente is built for each data row before the same five titles are inserted.
    Ambiente amb;
    for (const char *d : {"01.000000100", "01.000000120", "01.000000200", "01.000000201", "02.000000150"})
        titulo(d, 7, 10);
    FonteLinhas linhas;
    QString erro;
    QVERIFY2(LeTitulosDaFaixa(Logon->Conecta, inicial, final, linhas, &erro), qPrintable(erro));
    QStringList vistos;
    // primeiro and proximo walk the rows in the order LeTitulosDaFaixa returned them. The
    // comparison is order-sensitive, so the rows must come in ascending DUPLICATA order.
    for (bool ha = linhas.primeiro(); ha; ha = linhas.proximo())
        vistos << linhas.valor("DUPLICATA").toString();
    QCOMPARE(vistos, titulos);
}

void TestDocumentos::carne_e_nota_impressos_com_a_redacao_e_o_cliente_de_cada_titulo()
{
    Ambiente amb;
    clientes();
    titulo("01.000000001", 7, 1234.56);
    titulo("01.000000002", 99, 50, "2024-04-05", "2024-03-01");   // no customer row, settled
    // A negative value stands for an overpaid title: it prints as -5,00 with empty words.
    titulo("01.000000003", 8, -5);
    FonteLinhas linhas;
    QVERIFY(LeTitulosDaFaixa(Logon->Conecta, "01.000000001", "01.000000003", linhas));
    // All three numbers from 001 to 003 are read, including the one with no customer row and the
    // one already settled.
    QCOMPARE(linhas.quantidade(), 3);
    TextosEmpresa empresa{"CASA DAS FERRAGENS", "RUA DAS FLORES, 10", "CAMPINAS", "SP", "12.345.678/0001-90"};

    TFormImpCarne carne(linhas, empresa);
    const QStringList c = texto(carne.QuickRep1);
    QCOMPARE(c.filter("MARIA LIMA").size(), 2);   // stub and coupon
    QCOMPARE(c.filter("JOSE ROCHA").size(), 2);
    // The carnê may group the thousands or not; either form of the value passes.
    QVERIFY(c.join('\n').contains("1.234,56") || c.join('\n').contains("1234,56"));
    QVERIFY(c.join('\n').contains("-5,00"));

    TFormImpProm nota(linhas, empresa, emitente);
    // Overriding the label's text before Prepara changes the name printed on every note. The count
    // of 3 below means once for each of the three titles.
    nota.QRLabel9->texto = "FERRAGENS DO ZE";
    const QString n = texto(nota.QuickRep1).join('\n');
    QCOMPARE(n.count("FERRAGENS DO ZE"), 3);
    QVERIFY(n.contains("R$ 1.234,56 (um mil, duzentos e trinta e quatro reais e cinquenta e seis centavos)"));
    QVERIFY(n.contains("R$ -5,00 ()"));
    QVERIFY(n.contains("Aos cinco dias do mês Marco do ano dois mil e vinte e quatro pagarei(emos)"));
    QVERIFY(n.contains("CAMPINAS 1 de Fevereiro de 2024"));
    // The title without a customer prints no customer: never the one before it.
    QCOMPARE(n.count("MARIA LIMA"), 1);
    QCOMPARE(n.count("JOSE ROCHA"), 1);
    // The customer document appears only once, for the title with code 7, not again for the title
    // that follows it.
    QCOMPARE(n.count("111.222.333-44"), 1);
    // Three notes at two a page make two pages.
    QCOMPARE(nota.QuickRep1.Prepara().quantidadePaginas(), 2);   // two notes a page

    QTemporaryDir dir;
    QString erro;
    // The PDF export is only checked to succeed, into a temporary directory.
    QVERIFY2(nota.QuickRep1.SalvaPdf(dir.filePath("nota.pdf"), &erro), qPrintable(erro));
}

void TestDocumentos::nome_fantasia_regravado_ao_sair_do_campo()
{
    Ambiente amb;
    // The EMPRESA name is the starting text of the trade-name field, as the first check on Edit3
    // shows.
    Executa("UPDATE EMPRESA SET EMPRESA = 'CASA DAS FERRAGENS'");
    auto f = Abre("TFormNotaProm");
    QLineEdit *nome = f->findChild<QLineEdit *>("Edit3");
    QVERIFY(nome);
    QCOMPARE(nome->text(), QString("CASA DAS FERRAGENS"));
    // The trade-name field stays hidden until the "Nome fantasia" button is clicked.
    QVERIFY(!nome->isVisible());
    Clica(BotaoComTexto(f.get(), "Nome fantasia"));
    QVERIFY(nome->isVisible());
    nome->selectAll();
    Digita(nome, "ferragens do ze");
    // Clicking another field moves the focus off Edit3. On that exit the typed name is written to
    // fantasia.INI in upper case, although it was typed in lower case.
    Clica(f->findChild<QLineEdit *>("Edit1"));
    QCOMPARE(Configuracao::LeLinhas(Pastas::ArquivoDados("fantasia.INI")), QStringList{"FERRAGENS DO ZE"});
    // The form is destroyed and opened again, so the second form must read the stored name back
    // from the file.
    f.reset();
    auto g = Abre("TFormNotaProm");
    QCOMPARE(g->findChild<QLineEdit *>("Edit3")->text(), QString("FERRAGENS DO ZE"));
}

void TestDocumentos::cobranca_tem_um_bloco_e_um_total_por_cliente()
{
    Ambiente amb;
    clientes();
    // The six titles cover one per customer code 8 and three open ones for code 7 inside March.
    // The other three are a settled title, a title due in April, and an overpaid title.
    titulo("1.0001", 8, 12.50, "2024-03-01");
    titulo("1.0002", 7, 1000, "2024-03-31");
    titulo("3.0003", 7, 20, "2024-03-10");
    titulo("1.0004", 7, 99, "2024-03-10", "2024-03-09");   // settled: never listed
    titulo("1.0005", 7, 77, "2024-04-01");                 // outside
    titulo("1.0006", 7, -5, "2024-03-15");                 // overpaid
    FonteLinhas linhas;
    QString erro;
    QVERIFY2(LeCobranca(Logon->Conecta, QDate(2024, 3, 1), QDate(2024, 3, 31), QString(), linhas, &erro),
             qPrintable(erro));
    TextosEmpresa empresa{"CASA DAS FERRAGENS", "RUA DAS FLORES, 10", "CAMPINAS", "SP", "12.345.678/0001-90"};
    TFormRelCobQui r(linhas, empresa);
    r.QuickRep1.momento = QDateTime::currentDateTime();   // one moment for both runs: the header's time ticks
    const QStringList l = texto(r.QuickRep1);
    const QString t = l.join('\n');
    QCOMPARE(l.filter(QRegularExpression("^Cliente ")).size(), 2);
    // Code 7 totals 1000 + 20 - 5 = 1015,00, leaving out the settled 99 and the April 77; code 8
    // totals 12,50. The block for code 7 is printed first.
    QCOMPARE(l.filter(QRegularExpression("^TOTAL ")), QStringList({"TOTAL 1015,00", "TOTAL 12,50"}));
    QVERIFY(t.contains("(doze reais e cinquenta centavos)"));
    QVERIFY(t.contains("(um mil reais)"));
    QVERIFY(t.contains("-5,00"));
    QVERIFY(!t.contains("1.0004"));
    QVERIFY(!t.contains("1.0005"));
    QCOMPARE(texto(r.QuickRep1), l);   // a second run, the same totals

    FonteLinhas tres;
    // Passing "3" instead of an empty string narrows the same March period to a single row.
    QVERIFY(LeCobranca(Logon->Conecta, QDate(2024, 3, 1), QDate(2024, 3, 31), "3", tres));
    QCOMPARE(tres.quantidade(), 1);
}

QTEST_MAIN(TestDocumentos)
#include "tst_documentos.moc"
