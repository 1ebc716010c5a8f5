/*
 * Checks the receivable and payable title listings from the query through to the printed page.
 * Each test seeds RECARQ and PAGARQ rows with the recebe and paga helpers, and fixture gives the
 * shared May 2009 set. It then fills a FiltroListagem, reads the rows with LeListagem into a
 * FonteLinhas and builds a RelatorioListagem. It inspects the text that Prepara lays out, and the
 * PDF's text through pdftotext. The interest test pins the clock at two hours of the same day, and
 * the dialog test opens the forms by name and reads the message boxes and previews that Ambiente
 * records.
 */
#include "Apoio.h"
#include "Ambiente.h"
#include "core/Login.h"
#include "finance/ListagensTitulos.h"
#include "platform/Configuracao.h"
#include "platform/Pastas.h"
#include "platform/Relogio.h"
#include "platform/RelatorioPrevia.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <QProcess>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

class TestListagens : public QObject {
    Q_OBJECT
private slots:
    void cada_listagem_agrupa_soma_e_repete_os_totais_data();
    void cada_listagem_agrupa_soma_e_repete_os_totais();
    void juros_contam_dias_inteiros_a_qualquer_hora_data();
    void juros_contam_dias_inteiros_a_qualquer_hora();
    void dialogos_recusam_datas_e_tipo_e_mostram_a_previa();
};

// Inserts one receivable with TIPO 1 and an ID from the RECARQ generator. A null date pointer
// binds a NULL date and a null hora binds a NULL string, so a title can lack its emission,
// settlement or time. QVERIFY returns only from this helper, so a failed insert is recorded as a
// failure and the caller carries on.
static void recebe(const QString &dup, int codigo, const QString &nome, const char *emissao, const char *venc,
                   const char *baixa, double valor, double juros, int vendedor, const char *hora)
{
    QSqlQuery q(Logon->Conecta);
    q.prepare("INSERT INTO RECARQ (ID, DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, BAIXA, VALOR, JUROS, VENDEDOR, "
              "HORA, TIPO) VALUES (GEN_ID(RECARQ, 1), ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)");
    const auto data = [](const char *d) {
        // Dates arrive as "yyyy-MM-dd" text. QVariant(QMetaType(QDate)) gives a NULL of the date
        // type rather than an untyped one.
        return d ? QVariant(QDate::fromString(d, "yyyy-MM-dd")) : QVariant(QMetaType(QMetaType::QDate));
    };
    q.addBindValue(dup);
    q.addBindValue(codigo);
    q.addBindValue(nome);
    q.addBindValue(data(emissao));
    q.addBindValue(data(venc));
    q.addBindValue(data(baixa));
    q.addBindValue(valor);
    q.addBindValue(juros);
    q.addBindValue(vendedor);
    q.addBindValue(hora ? QVariant(QString(hora)) : QVariant(QMetaType(QMetaType::QString)));
    QVERIFY(q.exec());
}

// Works like recebe for payables, except that PAGARQ gets no ID from this insert and TIPO comes
// from the caller.
static void paga(const QString &dup, int codigo, const QString &nome, const char *emissao, const char *venc,
                 const char *baixa, double valor, double juros, int tipo)
{
    QSqlQuery q(Logon->Conecta);
    q.prepare("INSERT INTO PAGARQ (DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, BAIXA, VALOR, JUROS, TIPO) "
              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const auto data = [](const char *d) {
        return d ? QVariant(QDate::fromString(d, "yyyy-MM-dd")) : QVariant(QMetaType(QMetaType::QDate));
    };
    q.addBindValue(dup);
    q.addBindValue(codigo);
    q.addBindValue(nome);
    q.addBindValue(data(emissao));
    q.addBindValue(data(venc));
    q.addBindValue(data(baixa));
    q.addBindValue(valor);
    q.addBindValue(juros);
    q.addBindValue(tipo);
    QVERIFY(q.exec());
}

// Titles on both end dates of May 2009, open and settled, two payment-method
// prefixes, a sale title with its time, one outside the month.
static void fixture()
{
    // Titles 1 and 2 are settled on the first and last day of May and title 3 is still open. A-10
    // has no emission date and falls due on 15 June, so no May filter reaches it.
    recebe("01.000000001", 7, "MARIA LIMA", "2009-05-01", "2009-05-10", "2009-05-01", 100, 0, 1, "09:15:00");
    recebe("03.000000002", 7, "MARIA LIMA", "2009-05-31", "2009-05-31", "2009-05-31", 50, 2.5, 2, nullptr);
    recebe("03.000000003", 8, "JOSE ROCHA", "2009-05-31", "2009-05-31", nullptr, 30, 0, 1, "  ");
    recebe("A-10", 8, "JOSE ROCHA", nullptr, "2009-06-15", nullptr, 20, 0, 1, nullptr);
    // Supplier 12 is registered under a name unlike the NOME ANTIGO stored on NF1, which shows
    // which name the payable listings print. Supplier 13 has no row.
    Executa("INSERT INTO FORNECEDOR (ID, CODIGO, NOME) VALUES (1, 12, 'ACO FORTE')");
    paga("NF1", 12, "NOME ANTIGO", "2009-05-01", "2009-05-01", "2009-05-01", 300, 0, 7);
    paga("NF2", 12, "ACO FORTE", "2009-05-01", "2009-05-31", "2009-05-31", 40, 1, 3);
    paga("NF3", 13, "SUMIDO", "2009-05-31", "2009-05-31", "2009-05-31", 60, 0, 7);   // supplier deleted
    paga("NF4", 13, "SUMIDO", "2009-05-31", "2009-05-31", nullptr, 25, 0, 7);
}

// The text of the PDF the report writes, and the report's own lines.
static QString pdf(RelatorioListagem &r, const QString &arquivo)
{
    // Failures come back as text rather than as a failed check, so the caller's QVERIFY2 on "TOTAL
    // GERAL" fails and prints the reason. A missing pdftotext fails the same way.
    QString erro;
    if (!r.QuickRep1.SalvaPdf(arquivo, &erro))
        return "erro: " + erro;
    const QString programa = QStandardPaths::findExecutable("pdftotext");
    if (programa.isEmpty())
        return "pdftotext ausente";
    QProcess p;
    // -layout keeps the columns in place and "-" sends the text to standard output, which is read
    // once the process ends or the 30 s wait runs out.
    p.start(programa, {"-layout", arquivo, "-"});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

void TestListagens::cada_listagem_agrupa_soma_e_repete_os_totais_data()
{
    QTest::addColumn<int>("listagem");
    QTest::addColumn<QDate>("inicio");
    QTest::addColumn<QDate>("fim");
    QTest::addColumn<int>("codigo");
    QTest::addColumn<QString>("forma");
    QTest::addColumn<int>("situacao");
    QTest::addColumn<bool>("porVencimento");
    QTest::addColumn<QStringList>("titulos");      // in print order
    QTest::addColumn<int>("grupos");
    QTest::addColumn<QString>("geral");
    QTest::addColumn<QStringList>("trechos");      // texts the lines must hold

    // These are the first and last day of the fixture's month, the period most rows use.
    const QDate i(2009, 5, 1), f(2009, 5, 31);
    // 01.000000001 (100, settled 1 May) and 03.000000002 (50, settled 31 May) give two settlement
    // dates, so two day totals, and 100 + 50 = 150,00 overall.
    QTest::newRow("receber baixadas no mes, duas datas")
        << int(Listagem::RecBaixa) << i << f << 0 << "" << 2 << false
        << QStringList{"01.000000001", "03.000000002"} << 2 << "150,00"
        << QStringList{"Contas a Receber - Relatório de Baixa", "DATA DA BAIXA", "PERIODO", "01/05/09 A 31/05/09"};
    // Only numbers starting with 03 are kept, and 03.000000003 is open, so just 50,00 remains.
    QTest::newRow("receber baixadas so da forma 03")
        << int(Listagem::RecBaixa) << i << f << 0 << "03" << 2 << false << QStringList{"03.000000002"} << 1
        << "50,00" << QStringList{};
    // codigo filters on the vendor here, and only 03.000000002 has vendor 2.
    QTest::newRow("receber baixadas do vendedor 2")
        << int(Listagem::RecBaixa) << i << f << 2 << "" << 2 << false << QStringList{"03.000000002"} << 1
        << "50,00" << QStringList{};
    // situacao 0 keeps open titles: 03.000000003 (30) is the only open one emitted in May.
    QTest::newRow("receber por periodo de emissao em aberto, agrupado pelo vencimento")
        << int(Listagem::RecPeriodo) << i << f << 0 << "" << 0 << false << QStringList{"03.000000003"} << 1
        << "30,00" << QStringList{"DATA DO VENCIMENTO"};
    // situacao 1 with porVencimento keeps the two settled titles, due 10 and 31 May, again 150,00.
    QTest::newRow("receber por vencimento, baixados")
        << int(Listagem::RecPeriodo) << i << f << 0 << "" << 1 << true
        << QStringList{"01.000000001", "03.000000002"} << 2 << "150,00" << QStringList{};
    // All three May emissions give 100 + 50 + 30 = 180,00 over two emission days. The last trecho
    // keeps its spacing and shows an open title's empty settlement printed as the blank mask.
    QTest::newRow("receber emitidas mostram a hora da venda")
        << int(Listagem::RecEmi) << i << f << 0 << "" << 2 << false
        << QStringList{"01.000000001", "03.000000002", "03.000000003"} << 2 << "180,00"
        << QStringList{"EMITIDA NO PERIODO DE 01/05/09 A 31/05/09", "09:15:00", "DATA DA EMISSÃO",
                       "JOSE ROCHA                   31/05/09 31/05/09   /  /  "};
    // The grouping is by client: codes 7 and 8 make two groups.
    QTest::newRow("receber por cliente, todos, um grupo por cliente")
        << int(Listagem::RecPorCli) << i << f << 0 << "" << 2 << false
        << QStringList{"01.000000001", "03.000000002", "03.000000003"} << 2 << "180,00"
        << QStringList{"Cliente 7 MARIA LIMA", "Cliente 8 JOSE ROCHA"};
    // A 2008 period matches nothing: there is no title line and no group total, but still one
    // TOTAL GERAL of 0,00.
    QTest::newRow("periodo vazio so tem o total geral")
        << int(Listagem::RecBaixa) << QDate(2008, 1, 1) << QDate(2008, 1, 31) << 0 << "" << 2 << false
        << QStringList{} << 0 << "0,00" << QStringList{};
    // NF1 300 + NF2 40 + NF3 60 = 400,00 over 1 and 31 May. NF1's line carries supplier 12's
    // registered name, and NF3 is listed although supplier 13 has no row.
    QTest::newRow("pagar baixadas com o nome do fornecedor do cadastro")
        << int(Listagem::PagBaixa) << i << f << 0 << "" << 2 << false << QStringList{"NF1", "NF2", "NF3"} << 2
        << "400,00" << QStringList{"Contas a Pagar - Relatório de Baixa", "NF1 12 ACO FORTE", "FORNECEDOR"};
    // Every payable emitted in May, including the open NF4: 400 + 25 = 425,00.
    QTest::newRow("pagar emitidas de todos")
        << int(Listagem::PagEmi) << i << f << 0 << "" << 2 << false << QStringList{"NF1", "NF2", "NF3", "NF4"} << 2
        << "425,00" << QStringList{"Contas a Pagar - Relatório de Titulos Emitidos"};
    // NF4 is the only open payable.
    QTest::newRow("pagar por periodo em aberto")
        << int(Listagem::PagPeriodo) << i << f << 0 << "" << 0 << false << QStringList{"NF4"} << 1 << "25,00"
        << QStringList{"SUMIDO 31/05/09 31/05/09 25,00"};   // nothing for the empty settlement date
    // Code 12 keeps NF1 and NF2, 300 + 40 = 340,00, on two dates.
    QTest::newRow("pagar do fornecedor 12, todos")
        << int(Listagem::PagPorFor) << i << f << 12 << "" << 2 << false << QStringList{"NF1", "NF2"} << 2
        << "340,00" << QStringList{"Contas a Pagar - Relatório por Fornecedores", "CLIENTE"};
}

void TestListagens::cada_listagem_agrupa_soma_e_repete_os_totais()
{
    QFETCH(int, listagem);
    QFETCH(QDate, inicio);
    QFETCH(QDate, fim);
    QFETCH(int, codigo);
    QFETCH(QString, forma);
    QFETCH(int, situacao);
    QFETCH(bool, porVencimento);
    QFETCH(QStringList, titulos);
    QFETCH(int, grupos);
    QFETCH(QString, geral);
    QFETCH(QStringList, trechos);
    Ambiente amb;
    fixture();
    // A codigo of 0 and an empty forma leave those filters off; the rows that use them return
    // every vendor and prefix.
    FiltroListagem filtro;
    filtro.inicio = inicio;
    filtro.fim = fim;
    filtro.codigo = codigo;
    filtro.forma = forma;
    filtro.situacao = situacao;
    filtro.porVencimento = porVencimento;
    FonteLinhas linhas;
    QString erro;
    // LeListagem fills linhas and reports a failure in erro, which QVERIFY2 prints.
    QVERIFY2(LeListagem(Logon->Conecta, Listagem(listagem), filtro, linhas, &erro), qPrintable(erro));
    RelatorioListagem r(Listagem(listagem), linhas, "CASA DAS FERRAGENS", inicio.toString("dd/MM/yy"),
                        fim.toString("dd/MM/yy"));
    r.QuickRep1.momento = QDateTime::currentDateTime();   // one moment for both runs
    const QString primeira = r.QuickRep1.Prepara().texto();
    // Equal text from a second Prepara shows that the group and general totals are computed afresh
    // and not added on top of the first run's.
    QCOMPARE(r.QuickRep1.Prepara().texto(), primeira);   // a second run, the same figures
    // Simplifying turns runs of spaces into one, so the checks below do not depend on column
    // widths.
    QStringList linhasTexto = primeira.split('\n');
    for (QString &l : linhasTexto)
        l = l.simplified();

    // A title counts when a line starts with its number followed by a space. The list is built in
    // line order, so the comparison checks both the print order and that no title appears twice.
    QStringList vistos;
    for (const QString &l : linhasTexto)
        for (const QString &t : {"01.000000001", "03.000000002", "03.000000003", "A-10", "NF1", "NF2", "NF3", "NF4"})
            if (l.startsWith(QString(t) + ' '))
                vistos << t;
    QCOMPARE(vistos, titulos);
    // Groups are counted by their TOTAL DO DIA lines.
    QCOMPARE(int(linhasTexto.filter("TOTAL DO DIA").size()), grupos);
    const QStringList total = linhasTexto.filter("TOTAL GERAL");
    QCOMPARE(int(total.size()), 1);
    QVERIFY2(total.first().contains(geral), qPrintable(total.first()));
    // A trecho may match the raw text with its column spacing, or the simplified lines.
    for (const QString &t : trechos)
        QVERIFY2(primeira.contains(t) || linhasTexto.join('\n').contains(t), qPrintable(t + "\n" + primeira));

    // The directory and the PDF written in it are removed when dir goes out of scope.
    QTemporaryDir dir;
    const QString texto = pdf(r, dir.filePath("listagem.pdf"));
    QVERIFY2(texto.contains("TOTAL GERAL"), qPrintable(texto));
    for (const QString &t : titulos)
        QVERIFY2(texto.contains(t), qPrintable(texto));
}

void TestListagens::juros_contam_dias_inteiros_a_qualquer_hora_data()
{
    QTest::addColumn<QTime>("hora");
    QTest::newRow("antes do meio-dia") << QTime(9, 0);
    QTest::newRow("depois do meio-dia") << QTime(15, 0);
}

void TestListagens::juros_contam_dias_inteiros_a_qualquer_hora()
{
    QFETCH(QTime, hora);
    Ambiente amb;
    const QDate hoje(2009, 5, 20);
    // The clock is pinned to 20 May 2009 at the row's hour. The report date comes from
    // Relogio::Hoje, so the hour can change nothing.
    amb.fixaData(hoje, hora);
    // 009 is due 10 May, 10 days before the pinned date. 010 is due 25 May, still 5 days ahead.
    // 011 is settled and must be left out.
    recebe("01.000000009", 7, "MARIA LIMA", "2009-04-01", "2009-05-10", nullptr, 200, 0, 1, nullptr);
    recebe("01.000000010", 7, "MARIA LIMA", "2009-04-01", "2009-05-25", nullptr, 100, 0, 1, nullptr);
    recebe("01.000000011", 8, "JOSE ROCHA", "2009-04-01", "2009-05-25", "2009-05-12", 100, 0, 1, nullptr);
    FiltroListagem f;
    f.inicio = QDate(2009, 5, 1);
    f.fim = QDate(2009, 5, 31);
    f.taxa = 0.33;
    f.hoje = Relogio::Hoje();   // the clock's date; its hour takes no part
    FonteLinhas linhas;
    QVERIFY(LeListagem(Logon->Conecta, Listagem::RecJuros, f, linhas));
    RelatorioListagem r(Listagem::RecJuros, linhas, "CASA DAS FERRAGENS", "01/05/09", "31/05/09",
                        {"Data Base   01/01/09", "Taxa Juros   " + TextoTaxa(0.33) + "%"});
    QStringList l = r.QuickRep1.Prepara().texto().split('\n');
    for (QString &s : l)
        s = s.simplified();
    // 200,00 at 0,33% a day for 10 days gives 200 × 0,0033 × 10 = 6,60.
    QCOMPARE(l.filter("01.000000009"), QStringList{"01.000000009 7 MARIA LIMA 01/04/09 10/05/09 10 200,00 6,60 1"});
    // A title not yet due shows negative days, -05, and no interest.
    QCOMPARE(l.filter("01.000000010"), QStringList{"01.000000010 7 MARIA LIMA 01/04/09 25/05/09 -05 100,00 0,00 1"});
    QVERIFY(l.filter("01.000000011").isEmpty());   // settled
    // The total adds the two open values, 200 + 100, and the interest, which is 6,60 from the late
    // title alone.
    QCOMPARE(l.filter("TOTAL GERAL"), QStringList{"TOTAL GERAL 300,00 6,60"});
    QCOMPARE(l.filter("Taxa Juros"), QStringList{"Taxa Juros 0,33%"});
    // Only the column heading holds DIAS, so it is printed once.
    QCOMPARE(l.filter("DIAS").size(), 1);
}

void TestListagens::dialogos_recusam_datas_e_tipo_e_mostram_a_previa()
{
    Ambiente amb;
    // The pinned date, 1 June 2009, is after the fixture's month.
    amb.fixaData(QDate(2009, 6, 1));
    fixture();
    // The rate file is seeded with "0,5", which the rate field Edit2 shows when the form opens.
    QVERIFY(Configuracao::GravaLinhas(Pastas::ArquivoFabricante("Juros.INI"), {"0,5"}));
    auto juros = Abre("TFormRelPeriodo2");
    QLineEdit *taxa = juros->findChild<QLineEdit *>("Edit2");
    QCOMPARE(taxa->text(), QString("0,5"));
    taxa->setFocus();
    taxa->selectAll();
    Digita(taxa, "0.4", true);   // "." becomes ","; leaving the field rewrites the file
    QCOMPARE(Configuracao::LeLinhas(Pastas::ArquivoFabricante("Juros.INI")), QStringList{"0,4"});
    QPushButton *imprime = BotaoComTexto(juros.get(), "&Imprimir");
    Clica(imprime);   // the period is empty
    QCOMPARE(amb.textos(), QStringList{"|     Erro no relatório, verifique as datas     |"});
    // After the refusal the dialog stays open with its button enabled for another try.
    QVERIFY(imprime->isEnabled());
    QVERIFY(juros->isVisible());

    // Clears the recorded boxes so the next textos() holds only this dialog's messages.
    amb.caixas.clear();
    auto baixadas = Abre("TFormRelBaixaX");
    auto *tipos = baixadas->findChild<QComboBox *>("ComboBox1");
    QCOMPARE(tipos->currentText(), QString("000 Todos"));
    // With the text "Banco de Tipos" in place of a type, printing is refused with "Falta Escolher
    // o Tipo".
    tipos->setEditText("Banco de Tipos");
    Clica(BotaoComTexto(baixadas.get(), "&Imprimir"));
    QCOMPARE(amb.textos(), QStringList{"      Falta Escolher o Tipo      "});
    // Back on the first entry and with a May period, the print goes through to the preview.
    tipos->setCurrentIndex(0);
    baixadas->findChild<QLineEdit *>("MaskEdit1")->setText("01/05/09");
    baixadas->findChild<QLineEdit *>("MaskEdit2")->setText("31/05/09");
    QString texto;
    // AoAbrir runs the handler when a TelaPrevia opens. It keeps the preview's text and rejects
    // the preview so control returns to the test.
    AoAbrir("TelaPrevia", [&texto](QWidget *w) {
        auto *tela = qobject_cast<TelaPrevia *>(w);
        texto = tela->documento().texto();
        tela->reject();
    });
    Clica(BotaoComTexto(baixadas.get(), "&Imprimir"));
    QVERIFY(texto.contains("TOTAL GERAL"));
    QVERIFY(baixadas->isVisible());   // the settled payables' dialog stays for another run
    QVERIFY(BotaoComTexto(baixadas.get(), "&Imprimir")->isEnabled());

    auto emitidas = Abre("TFormRelEmi");
    emitidas->findChild<QLineEdit *>("MaskEdit1")->setText("01/05/09");
    emitidas->findChild<QLineEdit *>("MaskEdit2")->setText("31/05/09");
    texto.clear();
    AoAbrir("TelaPrevia", [&texto](QWidget *w) {
        auto *tela = qobject_cast<TelaPrevia *>(w);
        texto = tela->documento().texto();
        tela->reject();
    });
    Clica(BotaoComTexto(emitidas.get(), "&Imprimir"));
    // The emitted listing prints the sale time stored on 01.000000001.
    QVERIFY(texto.contains("09:15:00"));
    QVERIFY(!emitidas->isVisible());   // closes after the report
}

QTEST_MAIN(TestListagens)
#include "tst_listagens.moc"
