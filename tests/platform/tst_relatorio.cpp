/*
 * Tests the report engine through a stock-list fixture. Listagem builds a Relatorio over an
 * in-memory FonteLinhas with page header, title, column header, grouped details, group footer,
 * summary and page footer, and its band handlers record the order in which the bands fire. Each
 * test fills rows and then runs Prepara, an export, a PDF save, a print or the preview window. It
 * checks the laid-out text lines, built with Linha, or the PDF read back through pdftotext and
 * pdfinfo. Printing tests share the CUPS spooler started in initTestCase and skip when it could
 * not start; preview tests register a callback with AoAbrir before calling Preview.
 */
#include "Ambiente.h"
#include "SpoolerTeste.h"
#include "core/Login.h"
#include "platform/Ean13.h"
#include "platform/Impressoras.h"
#include "platform/Relatorio.h"
#include "platform/RelatorioPrevia.h"

#include <QLabel>
#include <QPainter>
#include <QProgressDialog>
#include <QPushButton>
#include <QPrinter>
#include <QScrollArea>
#include <QProcess>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QToolButton>
#include <QtTest>
#include <cups/cups.h>

namespace {

// A line of the text export: texts starting (em) or ending (ate) at a column.
struct Linha {
    // Text built so far; each em call pads it and then appends.
    QString s;
    // Pads the line with spaces up to coluna and appends t. leftJustified does not truncate by
    // default, so text already past coluna just runs on: "EMPRESA" (7 chars) followed by em(10, …)
    // gets 3 spaces.
    Linha &em(int coluna, const QString &t)
    {
        s = s.leftJustified(coluna, QLatin1Char(' ')) + t;
        return *this;
    }
    // Right-aligns t so it ends at coluna: ate(60, "10,50") starts the five characters at column
    // 55.
    Linha &ate(int coluna, const QString &t) { return em(coluna - int(t.size()), t); }
    // Lets a Linha go straight into a QStringList or QCOMPARE without reading s.
    operator QString() const { return s; }
};

// Two decimals in the Brazilian locale, with a decimal comma and a dot for thousands: 10.5 gives
// "10,50" and 6000 gives "6.000,00". The fixture uses it for the detail value and for both totals,
// so all three print alike.
QString valor(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }

// A stock list as the report forms build one: a group per CLASSE with its total, a
// grand total in the summary, the company title and the page number on every page.
struct Listagem {
    Relatorio rel;
    // Field order matches the tuples passed to adiciona: class, code, name, value.
    FonteLinhas linhas{{"CLASSE", "CODIGO", "NOME", "VALOR"}};
    // Kept so tests can swap handlers, heights or the habilitada flag after construction.
    Banda *titulo, *cabecalho, *colunas, *grupo, *detalhe, *rodapeGrupo, *sumario, *rodape;
    Rotulo *valorLinha;
    Soma *totalGrupo, *totalGeral;
    // Band names in the order their BeforePrint ran. Nothing here clears it, so it spans every
    // Prepara call on the same Listagem.
    QStringList ordem;

    Listagem()
    {
        rel.titulo = QStringLiteral("Listagem de Produtos");
        // A fixed moment makes the footer's date-time text the constant rodapeData in every run.
        rel.momento = QDateTime(QDate(2024, 3, 5), QTime(14, 30));
        rel.dados = &linhas;
        rel.fonte = QFont(QStringLiteral("Arial"), 9);

        // The heights 30 here, 18 for the column header and 16 for the page footer reappear in the
        // page-capacity sum of the page-break test.
        cabecalho = rel.adicionaBanda(TipoBanda::CabecalhoPagina, 30);
        auto *t = cabecalho->rotulo(0, 0, QStringLiteral("Controle de Estoque - Listagem"));
        t->fonte = QFont(QStringLiteral("Arial"), 12, QFont::Bold);
        // In the text export, x 560 lands at column 80. The expected lines map x 70 to column 10
        // and x 420 to column 60, which is seven units per column.
        cabecalho->dadosSistema(560, 0, DadosSistema::Pagina, QStringLiteral("Pagina "));
        cabecalho->moldura.base = true;

        titulo = rel.adicionaBanda(TipoBanda::Titulo, 20);
        titulo->rotulo(0, 0, QStringLiteral("EMPRESA"));
        titulo->rotulo(70, 0, QStringLiteral("MERCADO MODELO"));

        colunas = rel.adicionaBanda(TipoBanda::CabecalhoColunas, 18);
        colunas->rotulo(0, 0, QStringLiteral("CODIGO"));
        colunas->rotulo(70, 0, QStringLiteral("PRODUTO"));
        // terminaEm right-aligns the text to end at x 420, which becomes column 60 in the text
        // lines checked below.
        colunas->rotulo(350, 0, QStringLiteral("VALOR"))->terminaEm(420);

        grupo = rel.adicionaBanda(TipoBanda::CabecalhoGrupo, 18);
        // A new group header prints whenever CLASSE changes between rows. tresProdutos, with
        // classes 1, 1, 2, therefore yields two groups.
        grupo->quebraPor(QStringLiteral("CLASSE"));
        grupo->rotulo(0, 0, QStringLiteral("CENTRO DE CUSTO : "));
        grupo->textoDados(140, 0, QStringLiteral("CLASSE"));

        detalhe = rel.adicionaBanda(TipoBanda::Detalhe, 16);
        detalhe->textoDados(0, 0, QStringLiteral("CODIGO"));
        detalhe->textoDados(70, 0, QStringLiteral("NOME"));
        // Label with no text of its own; the detail handler fills it from the current row before
        // each print.
        valorLinha = detalhe->rotulo(350, 0);
        valorLinha->terminaEm(420);

        // The footer is tied to the group band, so it prints when the group closes and its sum
        // covers only that group's rows.
        rodapeGrupo = grupo->adicionaRodape(18);
        rodapeGrupo->rotulo(70, 0, QStringLiteral("TOTAL DO GRUPO"));
        // The engine sums the VALOR field itself; the handlers never add to it.
        totalGrupo = rodapeGrupo->soma(350, 0, QStringLiteral("VALOR"));
        totalGrupo->terminaEm(420);
        totalGrupo->formata = valor;

        sumario = rel.adicionaBanda(TipoBanda::Sumario, 18);
        sumario->rotulo(70, 0, QStringLiteral("TOTAL GERAL"));
        totalGeral = sumario->soma(350, 0, QStringLiteral("VALOR"));
        totalGeral->terminaEm(420);
        totalGeral->formata = valor;

        rodape = rel.adicionaBanda(TipoBanda::RodapePagina, 16);
        rodape->dadosSistema(0, 0, DadosSistema::DataHora, QStringLiteral("Impresso em "));

        // The handlers note the bands and set texts; the totals are the engine's sums.
        const auto anota = [this](const char *nome) {
            // Builds a handler that only records its band's name and leaves PrintBand as the
            // engine set it.
            return [this, nome](Banda &, bool &) { ordem << QLatin1String(nome); };
        };
        titulo->BeforePrint = anota("Titulo");
        cabecalho->BeforePrint = anota("CabecalhoPagina");
        colunas->BeforePrint = anota("CabecalhoColunas");
        grupo->BeforePrint = anota("CabecalhoGrupo");
        rodape->BeforePrint = anota("RodapePagina");
        detalhe->BeforePrint = [this](Banda &, bool &) {
            ordem << QStringLiteral("Detalhe");
            // Reads VALOR from linhas, so the printed value is right only while the source's
            // cursor sits on the row being printed.
            valorLinha->texto = valor(linhas.valor(QStringLiteral("VALOR")).toDouble());
        };
        rodapeGrupo->BeforePrint = anota("RodapeGrupo");
        sumario->BeforePrint = anota("Sumario");
    }

    // Group totals come to 15,00 (10,50 + 4,50) and 15,00, and the grand total to 30,00.
    void tresProdutos()
    {
        linhas.adiciona({1, "000001", "ARROZ", 10.5});
        linhas.adiciona({1, "000002", "FEIJAO", 4.5});
        linhas.adiciona({2, "000003", "AÇÚCAR", 15.0});
    }
    // The class is 1 + (i-1)/50: rows 1–50 fall in class 1 and rows 51–100 in class 2. Codes are
    // zero-padded to six digits (row 7 gives "000007"), and each value is 1,00, so each full group
    // totals 50,00 and the grand total equals n.
    void produtos(int n)
    {
        for (int i = 1; i <= n; ++i)
            linhas.adiciona({1 + (i - 1) / 50, QString::number(i).rightJustified(6, QLatin1Char('0')),
                             QStringLiteral("PRODUTO %1").arg(i), 1.0});
    }
};

// Converts a PDF to text keeping the page layout. pdftotext separates pages with form feeds, which
// the tests split on.
QString pdfEmTexto(const QString &arquivo)
{
    const QString programa = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (programa.isEmpty())
        return QStringLiteral("pdftotext ausente: instale poppler-utils");
    QProcess p;
    // Passing "-" as the output sends the text to stdout, which is read back below.
    p.start(programa, {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
    // Waits up to 30 s and then reads whatever output is there, finished or not.
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Page header line of page 1; other pages differ only in the number.
const QString cabecalho1 = Linha().em(0, "Controle de Estoque - Listagem").em(80, "Pagina 1");
const QString linhaColunas = Linha().em(0, "CODIGO").em(10, "PRODUTO").ate(60, "VALOR");
// Footer text produced by the fixed moment set in Listagem.
const QString rodapeData = QStringLiteral("Impresso em 05/03/24 14:30:00");

} // namespace

class TestRelatorio : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void bandas_saem_na_ordem_dos_grupos_e_das_paginas();
    void grupos_somam_no_rodape_e_o_sumario_no_total_geral();
    void relatorio_vazio_ainda_imprime_os_cabecalhos_data();
    void relatorio_vazio_ainda_imprime_os_cabecalhos();
    void linhas_demais_passam_a_outra_pagina_com_os_cabecalhos_repetidos();
    void banda_suprimida_nao_ocupa_lugar();
    void sub_detalhes_imprimem_depois_das_linhas_mesmo_vazios();
    void tres_execucoes_dao_os_mesmos_totais();
    void rodape_de_grupo_suprimido_nao_leva_o_total_ao_grupo_seguinte_data();
    void rodape_de_grupo_suprimido_nao_leva_o_total_ao_grupo_seguinte();
    void soma_de_expressao_com_condicao_por_sub_detalhe();
    void pdf_gravado_se_le_como_texto();
    void impressao_na_impressora_sai_em_pdf();
    void impressao_direta_vai_a_impressora_padrao();
    void exporta_texto_planilha_rtf_e_html_data();
    void exporta_texto_planilha_rtf_e_html();
    void papel_e_margens_em_milimetros_data();
    void papel_e_margens_em_milimetros();
    void codigos_de_barras_data();
    void codigos_de_barras();
    void previa_abre_maximizada_navega_e_salva();
    void previa_monta_cada_pagina_ao_mostrar_igual_a_execucao_inteira();
    void impressao_longa_pela_previa_conta_as_paginas_e_pode_ser_cancelada_data();
    void impressao_longa_pela_previa_conta_as_paginas_e_pode_ser_cancelada();

private:
    std::unique_ptr<SpoolerTeste> m_spooler;
    // False when the private spooler failed to start; the printing tests then skip with the
    // spooler's reason.
    bool m_temSpooler = false;
};

void TestRelatorio::initTestCase()
{
    // A spooler of our own, with no printer yet, before anything asks for printers.
    m_spooler = std::make_unique<SpoolerTeste>();
    // Started once for the whole run, before any code lists printers, so printer lookups see this
    // spooler.
    m_temSpooler = m_spooler->inicia();
    if (!m_temSpooler)
        qWarning("private cupsd cannot run here: %s", qPrintable(m_spooler->motivo()));
}

void TestRelatorio::bandas_saem_na_ordem_dos_grupos_e_das_paginas()
{
    Listagem l;
    l.tresProdutos();
    // Three rows fit on one page, so each header and footer fires exactly once.
    const DocumentoRelatorio doc = l.rel.Prepara();
    QCOMPARE(doc.quantidadePaginas(), 1);
    // The page header fires before the title, and the page footer fires last, after the summary.
    QCOMPARE(l.ordem, QStringList({"CabecalhoPagina", "Titulo", "CabecalhoColunas", "CabecalhoGrupo", "Detalhe",
                                   "Detalhe", "RodapeGrupo", "CabecalhoGrupo", "Detalhe", "RodapeGrupo", "Sumario",
                                   "RodapePagina"}));
}

void TestRelatorio::grupos_somam_no_rodape_e_o_sumario_no_total_geral()
{
    Listagem l;
    l.tresProdutos();
    const QStringList esperado{
        cabecalho1,
        QStringLiteral("EMPRESA   MERCADO MODELO"),
        linhaColunas,
        Linha().em(0, "CENTRO DE CUSTO :").em(20, "1"),
        Linha().em(0, "000001").em(10, "ARROZ").ate(60, "10,50"),
        Linha().em(0, "000002").em(10, "FEIJAO").ate(60, "4,50"),
        Linha().em(10, "TOTAL DO GRUPO").ate(60, "15,00"),
        Linha().em(0, "CENTRO DE CUSTO :").em(20, "2"),
        Linha().em(0, "000003").em(10, "AÇÚCAR").ate(60, "15,00"),
        Linha().em(10, "TOTAL DO GRUPO").ate(60, "15,00"),
        Linha().em(10, "TOTAL GERAL").ate(60, "30,00"),
        rodapeData,
    };
    // Comparing the same expectation twice shows the totals are reset at each Prepara rather than
    // carried over.
    QCOMPARE(l.rel.Prepara().linhasTexto(0), esperado);
    // A second run (printing from the preview) repeats the same figures.
    QCOMPARE(l.rel.Prepara().linhasTexto(0), esperado);
}

void TestRelatorio::relatorio_vazio_ainda_imprime_os_cabecalhos_data()
{
    QTest::addColumn<bool>("imprimeSeVazio");
    QTest::addColumn<QStringList>("linhas");
    // With imprimeSeVazio the page still shows the headers and a grand total of 0,00, but no group
    // header or detail.
    QTest::newRow("imprime se vazio") << true
        << QStringList{cabecalho1, QStringLiteral("EMPRESA   MERCADO MODELO"), linhaColunas,
                       Linha().em(10, "TOTAL GERAL").ate(60, "0,00"), rodapeData};
    // With the flag off there are no pages, and linhasTexto(0) is expected to yield an empty list.
    QTest::newRow("sem paginas") << false << QStringList();
}

void TestRelatorio::relatorio_vazio_ainda_imprime_os_cabecalhos()
{
    QFETCH(bool, imprimeSeVazio);
    QFETCH(QStringList, linhas);
    // Over a real query that finds nothing.
    Ambiente amb;
    QSqlQuery q(amb.logon()->Conecta);
    // Field aliases match the fixture's field names; the WHERE clause is meant to match no row.
    QVERIFY(q.prepare("SELECT CD AS CLASSE, CD AS CODIGO, NOME, 0 AS VALOR FROM FORMAPAGA WHERE NOME = ?"));
    q.addBindValue(QStringLiteral("NENHUMA"));
    QVERIFY(q.exec());
    FonteConsulta consulta(q);
    Listagem l;
    // Replaces the constructor's source. The detail handler still reads linhas, but it never runs
    // here because no row exists.
    l.rel.dados = &consulta;
    l.rel.imprimeSeVazio = imprimeSeVazio;
    const DocumentoRelatorio doc = l.rel.Prepara();
    QCOMPARE(doc.quantidadePaginas(), imprimeSeVazio ? 1 : 0);
    QCOMPARE(doc.linhasTexto(0), linhas);
    QVERIFY(!l.ordem.contains(QStringLiteral("Detalhe")));
    QVERIFY(!l.ordem.contains(QStringLiteral("CabecalhoGrupo")));
}

void TestRelatorio::linhas_demais_passam_a_outra_pagina_com_os_cabecalhos_repetidos()
{
    Listagem l;
    // 150 rows give classes 1, 2 and 3 of 50 rows each and span several pages.
    l.produtos(150);
    const DocumentoRelatorio doc = l.rel.Prepara();
    // Room for details on a later page: the page less the margins, the page header,
    // the column header and the page footer.
    const double corpo = l.rel.tamanhoPagina().height() - Relatorio::mm(20) - 30 - 18 - 16;
    QVERIFY(doc.quantidadePaginas() >= 3);
    QStringList codigos;
    for (int p = 0; p < doc.quantidadePaginas(); ++p) {
        const QStringList linhas = doc.linhasTexto(p);
        QCOMPARE(linhas.first(), Linha().em(0, "Controle de Estoque - Listagem").em(80, QStringLiteral("Pagina %1").arg(p + 1)).s);
        // On page 1 the title sits between the page header and the column header, so the column
        // header is the third line there and the second line elsewhere.
        QCOMPARE(linhas.at(p == 0 ? 2 : 1), linhaColunas);
        QCOMPARE(linhas.last(), rodapeData);
        // The title prints once, on the first page only.
        QCOMPARE(linhas.count(QStringLiteral("EMPRESA   MERCADO MODELO")), p == 0 ? 1 : 0);
        int detalhes = 0;
        for (const QString &s : linhas)
            if (s.startsWith(QLatin1String("000"))) {
                codigos << s.left(6);
                ++detalhes;
            }
        if (p == 1)
            QVERIFY(detalhes >= int(corpo / 16) - 2);   // the group bands take a row or two
    }
    QCOMPARE(codigos.size(), 150);
    // RTF output has one page break between consecutive pages, so there is one fewer break than
    // pages.
    QCOMPARE(doc.rtf().count("\\page"), doc.quantidadePaginas() - 1);
    QCOMPARE(codigos.first(), QStringLiteral("000001"));
    QCOMPARE(codigos.last(), QStringLiteral("000150"));
    // On the last page the grand total is the line just above the page footer.
    QCOMPARE(doc.linhasTexto(doc.quantidadePaginas() - 1).at(doc.linhasTexto(doc.quantidadePaginas() - 1).size() - 2),
             Linha().em(10, "TOTAL GERAL").ate(60, "150,00").s);
    // Nothing starts below the page footer, which stands on the bottom margin.
    const double topoRodape = l.rel.tamanhoPagina().height() - Relatorio::mm(10) - 16;
    for (const auto &pagina : doc.paginas) {
        double maisBaixo = 0;
        for (const ItemPagina &i : pagina)
            maisBaixo = std::max(maisBaixo, i.area.top());
        // Every page, the short last one included, puts its lowest item exactly at the footer's
        // top, so the footer is pinned to the bottom margin.
        QCOMPARE(maisBaixo, topoRodape);
    }
}

void TestRelatorio::banda_suprimida_nao_ocupa_lugar()
{
    Listagem l;
    l.tresProdutos();
    // The old handler is kept and still called, so the band order is still recorded.
    auto antes = l.detalhe->BeforePrint;
    l.detalhe->BeforePrint = [&](Banda &b, bool &PrintBand) {
        antes(b, PrintBand);
        // Suppresses only the FEIJAO row. The next check shows it still adds to the group sum.
        PrintBand = l.linhas.valor(QStringLiteral("NOME")).toString() != QLatin1String("FEIJAO");
    };
    // With the title off, the column header moves up to the second line.
    l.titulo->habilitada = false;
    const QStringList linhas = l.rel.Prepara().linhasTexto(0);
    QCOMPARE(linhas.at(1), linhaColunas);
    QCOMPARE(linhas.at(3), Linha().em(0, "000001").em(10, "ARROZ").ate(60, "10,50").s);
    QCOMPARE(linhas.at(4), Linha().em(10, "TOTAL DO GRUPO").ate(60, "15,00").s);   // the sum still counts it
}

void TestRelatorio::sub_detalhes_imprimem_depois_das_linhas_mesmo_vazios()
{
    Listagem l;
    l.tresProdutos();
    FonteLinhas despesas({"HISTORICO", "VALOR"});
    despesas.adiciona({"LUZ", 80.0});
    despesas.adiciona({"AGUA", 20.0});
    FonteLinhas titulos({"DUPLICATA"});
    // Two sub-reports are built: one with two rows and one with no rows.
    for (FonteLinhas *f : {&despesas, &titulos}) {
        SubDetalheRelatorio *sd = l.rel.adicionaSubDetalhe(f);
        sd->adicionaCabecalho(18)->rotulo(0, 0, f == &despesas ? "Despesas no Caixa" : "Contas a receber");
        Banda *d = sd->adicionaDetalhe(16);
        // Prints each row's first field; the footer prints the same field, which still holds the
        // last row's value.
        d->textoDados(0, 0, f->campos().first());
        Banda *r = sd->adicionaRodape(18);
        r->rotulo(0, 0, QStringLiteral("Total"));
        r->textoDados(70, 0, f->campos().first());   // the last row of the list
    }
    const QStringList linhas = l.rel.Prepara().linhasTexto(0);
    const int i = int(linhas.lastIndexOf(Linha().em(10, "TOTAL DO GRUPO").ate(60, "15,00").s));
    QVERIFY(i > 0);
    // Both sub-reports come after the last group footer and before the summary, in the order
    // added. The empty one prints its header and footer with a blank field, so its footer line is
    // just "Total".
    QCOMPARE(linhas.mid(i + 1, 8), QStringList({"Despesas no Caixa", "LUZ", "AGUA", "Total     AGUA", "Contas a receber",
                                                 "Total", Linha().em(10, "TOTAL GERAL").ate(60, "30,00"), rodapeData}));
}

void TestRelatorio::tres_execucoes_dao_os_mesmos_totais()
{
    Listagem l;
    // Rows 1–50 and 51–100 make two groups of 50,00 and rows 101–120 a group of 20,00.
    l.produtos(120);   // groups of 50, 50 and 20 at 1,00
    QTemporaryDir dir;
    // Preview, export and print each run the report again.
    for (int vez = 0; vez < 3; ++vez) {
        QString texto;
        if (vez == 1) {
            QString erro;
            const QString arq = dir.filePath(QStringLiteral("listagem.txt"));
            // The second pass goes through the file export instead of Prepara, to show the export
            // path runs the report afresh too.
            QVERIFY2(l.rel.Exporta(arq, FormatoExportacao::Texto, &erro), qPrintable(erro));
            QFile f(arq);
            QVERIFY(f.open(QIODevice::ReadOnly));
            // Read as Latin-1 because the text export writes that encoding, as the export test's
            // toLatin1 expectation shows.
            texto = QString::fromLatin1(f.readAll());
        } else {
            texto = l.rel.Prepara().texto();
        }
        QCOMPARE(texto.count(Linha().em(10, "TOTAL DO GRUPO").ate(60, "50,00").s), 2);
        QCOMPARE(texto.count(Linha().em(10, "TOTAL DO GRUPO").ate(60, "20,00").s), 1);
        QCOMPARE(texto.count(Linha().em(10, "TOTAL GERAL").ate(60, "120,00").s), 1);
        // After each of the three runs the sum holds 120, not 240 or 360, so every run starts the
        // totals from zero.
        QCOMPARE(l.totalGeral->valor(), 120.0);
    }
}

void TestRelatorio::rodape_de_grupo_suprimido_nao_leva_o_total_ao_grupo_seguinte_data()
{
    QTest::addColumn<bool>("desabilitado");   // the footer switched off, or left out by its handler
    QTest::newRow("pelo handler") << false;
    QTest::newRow("desabilitado") << true;
}

void TestRelatorio::rodape_de_grupo_suprimido_nao_leva_o_total_ao_grupo_seguinte()
{
    QFETCH(bool, desabilitado);
    Listagem l;
    l.tresProdutos();
    // Adds a third group: totals of 15,00, 15,00 and 2,00, and a grand total of 32,00.
    l.linhas.adiciona({3, "000004", "SAL", 2.0});
    // Only the footer of group 2 prints.
    bool grupo2 = false;
    // Replaces the recording handler. It relies on the source sitting on the group's first row
    // when the group header's BeforePrint runs.
    l.grupo->BeforePrint = [&](Banda &, bool &) { grupo2 = l.linhas.valor(QStringLiteral("CLASSE")).toInt() == 2; };
    if (desabilitado)
        l.rodapeGrupo->habilitada = false;
    else
        l.rodapeGrupo->BeforePrint = [&](Banda &, bool &PrintBand) { PrintBand = grupo2; };
    const QStringList linhas = l.rel.Prepara().linhasTexto(0);
    if (desabilitado) {
        QVERIFY(!linhas.join('\n').contains(QStringLiteral("TOTAL DO GRUPO")));
    } else {
        // The single footer line shows 15,00, group 2's own sum, rather than 30,00 carried over
        // from the suppressed footer of group 1.
        QCOMPARE(linhas.filter(QStringLiteral("TOTAL DO GRUPO")),
                 QStringList{Linha().em(10, "TOTAL DO GRUPO").ate(60, "15,00")});
        const int i = int(linhas.indexOf(Linha().em(0, "000003").em(10, "AÇÚCAR").ate(60, "15,00").s));
        QCOMPARE(linhas.at(i + 1), Linha().em(10, "TOTAL DO GRUPO").ate(60, "15,00").s);
    }
    // Suppressed footers do not touch the grand total: 10,5 + 4,5 + 15 + 2 = 32.
    QVERIFY(linhas.contains(Linha().em(10, "TOTAL GERAL").ate(60, "32,00").s));
}

void TestRelatorio::soma_de_expressao_com_condicao_por_sub_detalhe()
{
    Listagem l;
    l.tresProdutos();
    FonteLinhas despesas({"HISTORICO", "QUANT", "VALOR"});
    despesas.adiciona({"LUZ", 2, 40.0});
    despesas.adiciona({"Desconto Cupom", 1, 5.0});
    despesas.adiciona({"AGUA", 1, 20.25});
    SubDetalheRelatorio *sd = l.rel.adicionaSubDetalhe(&despesas);
    sd->adicionaDetalhe(16)->textoDados(0, 0, QStringLiteral("HISTORICO"));
    Banda *r = sd->adicionaRodape(18);
    r->rotulo(0, 0, QStringLiteral("Total"));
    // Sums an expression over the sub-report's rows instead of a single field.
    Soma *total = r->soma(350, 0, [](const FonteDados &d) {
        return d.valor(QStringLiteral("QUANT")).toDouble() * d.valor(QStringLiteral("VALOR")).toDouble();
    });
    total->terminaEm(420);
    // Rows whose history starts with "Desconto" are left out: LUZ gives 2×40 = 80 and AGUA gives
    // 1×20,25, so the total is 100,25 without the excluded 5,00.
    total->condicao = [](const FonteDados &d) {
        return !d.valor(QStringLiteral("HISTORICO")).toString().startsWith(QLatin1String("Desconto"));
    };
    // A second run gives the same 100,25, so the conditional sum is also reset between runs.
    for (int vez = 0; vez < 2; ++vez) {
        const QStringList linhas = l.rel.Prepara().linhasTexto(0);
        QVERIFY2(linhas.contains(Linha().em(0, "Total").ate(60, "100,25").s), qPrintable(linhas.join('\n')));
        // The list's rows are not the report's: the grand total stays the products'.
        QVERIFY(linhas.contains(Linha().em(10, "TOTAL GERAL").ate(60, "30,00").s));
    }
}

void TestRelatorio::pdf_gravado_se_le_como_texto()
{
    Listagem l;
    l.produtos(120);
    // One extra row in class 9 makes the grand total 120 + 2,50 = 122,50 and tests accented text
    // in the PDF.
    l.linhas.adiciona({9, "000999", "AÇÚCAR CRISTAL", 2.5});
    QTemporaryDir dir;
    const QString arq = dir.filePath(QStringLiteral("listagem.pdf"));
    QString erro;
    QVERIFY2(l.rel.SalvaPdf(arq, &erro), qPrintable(erro));
    const QString texto = pdfEmTexto(arq);
    const QStringList paginas = texto.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    // Page count of the saved PDF must equal the count from a fresh Prepara.
    QCOMPARE(paginas.size(), l.rel.Prepara().quantidadePaginas());
    for (int p = 0; p < paginas.size(); ++p) {
        QVERIFY2(paginas.at(p).contains(QStringLiteral("Pagina %1").arg(p + 1)), qPrintable(paginas.at(p)));
        QVERIFY(paginas.at(p).contains(QStringLiteral("Controle de Estoque - Listagem")));
        // Regular expressions accept any run of spaces, since pdftotext's layout spacing differs
        // from the text export's columns.
        QVERIFY(paginas.at(p).contains(QRegularExpression(QStringLiteral("CODIGO +PRODUTO +VALOR"))));
        QVERIFY(paginas.at(p).contains(rodapeData));
    }
    QVERIFY(texto.contains(QRegularExpression(QStringLiteral("000999 +AÇÚCAR CRISTAL +2,50"))));
    QVERIFY(texto.contains(QRegularExpression(QStringLiteral("TOTAL DO GRUPO +50,00"))));
    QVERIFY(texto.contains(QRegularExpression(QStringLiteral("TOTAL GERAL +122,50"))));
}

void TestRelatorio::impressao_na_impressora_sai_em_pdf()
{
    Listagem l;
    l.tresProdutos();
    l.rel.definePapel(Relatorio::A4);
    QTemporaryDir dir;
    QPrinter impressora(QPrinter::HighResolution);
    // Prints through a QPrinter set to PDF output, so Imprime is checked without a spooler.
    impressora.setOutputFormat(QPrinter::PdfFormat);
    impressora.setOutputFileName(dir.filePath(QStringLiteral("impresso.pdf")));
    QVERIFY(l.rel.Imprime(impressora));
    const QString texto = pdfEmTexto(impressora.outputFileName());
    QVERIFY2(texto.contains(QRegularExpression(QStringLiteral("000003 +AÇÚCAR +15,00"))), qPrintable(texto));
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), QStringList{impressora.outputFileName()});
    info.waitForFinished(30000);
    // pdfinfo names the page size, showing the A4 paper set on the report reached the printer.
    QVERIFY(QString::fromUtf8(info.readAllStandardOutput()).contains(QStringLiteral("(A4)")));
}

void TestRelatorio::impressao_direta_vai_a_impressora_padrao()
{
    if (!m_temSpooler)
        QSKIP(qPrintable("private cupsd cannot run here: " + m_spooler->motivo()));
    Ambiente amb(false);
    Listagem l;
    l.tresProdutos();
    // With no queue in the spooler, Print fails and shows the message checked next, recorded by
    // Ambiente.
    QVERIFY(!l.rel.Print());
    QCOMPARE(amb.textos(), QStringList{"     Nenhuma impressora instalada     "});
    // Adds a queue and makes it the default, so Print has somewhere to send the job.
    QVERIFY(m_spooler->adicionaFila(QStringLiteral("Escritorio"), true));
    QVERIFY(l.rel.Print());
    // Reads back the job the queue received and extracts its text.
    const QString texto = SpoolerTeste::TextoPdf(m_spooler->recebe(QStringLiteral("Escritorio")));
    QVERIFY2(texto.contains(QRegularExpression(QStringLiteral("TOTAL GERAL +30,00"))), qPrintable(texto));
    QVERIFY(texto.contains(QStringLiteral("Pagina 1")));
}

void TestRelatorio::exporta_texto_planilha_rtf_e_html_data()
{
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<QByteArray>("contem");
    QTest::newRow("texto") << "lista.txt"
        << (Linha().em(0, "000003").em(10, QStringLiteral("AÇÚCAR")).ate(60, "15,00").s.toLatin1() + "\r\n");
    // Semicolon-separated fields with a decimal comma and CRLF line endings.
    QTest::newRow("planilha") << "lista.csv" << QByteArray("000003;A\xc7\xda""CAR;15,00\r\n");
    // The .xls name yields the same delimited text, with the column header as a row of its own.
    QTest::newRow("planilha xls") << "lista.xls" << QByteArray("\r\nCODIGO;PRODUTO;VALOR\r\n");
    QTest::newRow("rtf") << "lista.rtf" << QByteArray(" 000003    A\\'c7\\'daCAR");
    QTest::newRow("html") << "lista.htm" << QByteArray(">A\xc3\x87\xc3\x9a""CAR</div>");
    // The .doc name is expected to produce a file holding the report text.
    QTest::newRow("texto como doc") << "lista.doc" << QByteArray("TOTAL GERAL");
}

void TestRelatorio::exporta_texto_planilha_rtf_e_html()
{
    QFETCH(QString, arquivo);
    QFETCH(QByteArray, contem);
    Listagem l;
    l.tresProdutos();
    QTemporaryDir dir;
    FormatoExportacao formato;
    // The format comes from the file name's extension. All six rows must be recognised.
    QVERIFY(Relatorio::FormatoDoArquivo(arquivo, formato));
    QString erro;
    QVERIFY2(l.rel.Exporta(dir.filePath(arquivo), formato, &erro), qPrintable(erro));
    QFile f(dir.filePath(arquivo));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // On failure, the first 600 bytes of the file are shown.
    QVERIFY2(bytes.contains(contem), bytes.left(600).constData());
}

void TestRelatorio::papel_e_margens_em_milimetros_data()
{
    // -1 selects a custom size given in millimetres instead of a named paper.
    QTest::addColumn<int>("papel");            // -1: custom
    QTest::addColumn<QSizeF>("mm");
    QTest::addColumn<QString>("pdfinfo");
    QTest::newRow("carta") << int(Relatorio::Carta) << QSizeF(215.9, 279.4) << "612 x 792 pts (letter)";
    QTest::newRow("a4") << int(Relatorio::A4) << QSizeF(210, 297) << "(A4)";
    // 114,6 mm × 72/25,4 is about 324,9 pt and 21,7 mm is about 61,5 pt, which pdfinfo rounds to
    // 325 × 62.
    QTest::newRow("etiqueta de rolo") << -1 << QSizeF(114.6, 21.7) << "325 x 62 pts";
}

void TestRelatorio::papel_e_margens_em_milimetros()
{
    QFETCH(int, papel);
    QFETCH(QSizeF, mm);
    QFETCH(QString, pdfinfo);
    Relatorio rel;
    if (papel < 0)
        rel.definePapelMm(mm.width(), mm.height());
    else
        rel.definePapel(Relatorio::Papel(papel));
    // The checks below read the first value as the top margin (1 mm) and take 2 mm off each side.
    rel.defineMargensMm(1, 2, 2, 2);
    Banda *b = rel.adicionaBanda(TipoBanda::Detalhe, 10);
    b->rotulo(0, 0, QStringLiteral("X"));
    const DocumentoRelatorio doc = rel.Prepara();
    // Report units are 96 per inch: A4's 210 mm becomes 210 × 96 / 25,4 ≈ 793,7 units.
    QCOMPARE(doc.tamanho, QSizeF(mm.width() * 96 / 25.4, mm.height() * 96 / 25.4));
    // Usable width is the paper width less 2 mm on each side, converted the same way.
    QCOMPARE(rel.larguraUtil(), (mm.width() - 4) * 96 / 25.4);
    // The only item starts at the top-left margin corner: 2 mm across and 1 mm down.
    QCOMPARE(doc.paginas.at(0).first().area.topLeft(), QPointF(Relatorio::mm(2), Relatorio::mm(1)));
    QTemporaryDir dir;
    QVERIFY(rel.SalvaPdf(dir.filePath(QStringLiteral("p.pdf"))));
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), QStringList{dir.filePath(QStringLiteral("p.pdf"))});
    info.waitForFinished(30000);
    const QString saida = QString::fromUtf8(info.readAllStandardOutput());
    QVERIFY2(saida.contains(pdfinfo), qPrintable(saida));
}

void TestRelatorio::codigos_de_barras_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<int>("modulos");
    QTest::newRow("ean-13") << int(TipoBarras::Ean13) << "7891234567895" << 95;
    // A wrong check digit is still encoded as given, with no error and the same 95 modules.
    QTest::newRow("ean-13 com digito errado") << int(TipoBarras::Ean13) << "7891234567890" << 95;
    QTest::newRow("code 39") << int(TipoBarras::Code39) << "000123" << 103;
    QTest::newRow("code 93") << int(TipoBarras::Code93) << "000123" << 91;
}

void TestRelatorio::codigos_de_barras()
{
    QFETCH(int, tipo);
    QFETCH(QString, codigo);
    QFETCH(int, modulos);
    const SimboloBarras s = CodificaBarras(TipoBarras(tipo), codigo);
    QVERIFY2(s.erro.isEmpty(), qPrintable(s.erro));
    QCOMPARE(s.modulos, modulos);
    if (TipoBarras(tipo) == TipoBarras::Ean13) {
        // The program's own EAN-13 modules, digits as given.
        QString m(modulos, QLatin1Char('0'));
        // Each bar is a start module and a width; filling those runs with 1s rebuilds the module
        // string for comparison.
        for (const auto &b : s.barras)
            m.replace(b.first, b.second, QString(b.second, QLatin1Char('1')));
        QCOMPARE(m, Ean13::Modulos(codigo));
    }
    // Painted from the box's top-left corner, one pixel per module.
    QImage img(140, 20, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    PintaBarras(p, QRectF(0, 0, 140, 20), TipoBarras(tipo), codigo, 1);
    p.end();
    // The symbol starts with a bar at the left edge.
    QCOMPARE(img.pixelColor(0, 10), QColor(Qt::black));
    // Its last module is a bar that reaches the bottom row.
    QCOMPARE(img.pixelColor(modulos - 1, 19), QColor(Qt::black));
    // Nothing is painted past the symbol's last module.
    QCOMPARE(img.pixelColor(modulos + 1, 10), QColor(Qt::white));
}

void TestRelatorio::previa_abre_maximizada_navega_e_salva()
{
    Ambiente amb(false);
    Listagem l;
    l.produtos(120);
    // Frames, rules, a picture and barcodes on the title, to be looked at.
    Banda *t = l.titulo;
    t->altura = 80;
    t->desenho(Desenho::Retangulo, 300, 0, 150, 70)->estilo = Qt::DotLine;
    QImage logo(60, 40, QImage::Format_RGB32);
    logo.fill(QColor(30, 90, 160));
    t->imagem(460, 4, 60, 40, logo);
    t->barras(310, 6, 130, 24, TipoBarras::Ean13, QStringLiteral("7891234567895"));
    t->barras(310, 36, 130, 14, TipoBarras::Code93, QStringLiteral("000123"));
    auto *c39 = t->rotulo(530, 4, QStringLiteral("*000123*"));
    c39->fonte = QFont(QStringLiteral("Code 3 de 9"), 20);
    auto *caixa = t->rotulo(0, 40, QStringLiteral("Caixa com moldura"));
    caixa->moldura.todas();
    l.rodape->linhaHorizontal(0, 0, l.rel.larguraUtil());

    const QString arquivo = amb.raiz() + QStringLiteral("/salvo");
    // Sets the answer Ambiente gives; the check after Preview looks for this name with ".pdf"
    // added.
    amb.responde(1, arquivo);
    bool viu = false;
    // The callback runs when the preview window opens; the window must be closed inside it for
    // Preview to return.
    AoAbrir("TelaPrevia", [&](QWidget *w) {
        auto *tela = qobject_cast<TelaPrevia *>(w);
        QVERIFY(tela);
        viu = true;
        QVERIFY(tela->isMaximized());
        QCOMPARE(tela->windowTitle(), QStringLiteral("Listagem de Produtos"));
        auto *rotulo = tela->findChild<QLabel *>(QStringLiteral("RotuloPagina"));
        // 120 rows of the fixture fill three pages.
        QCOMPARE(rotulo->text(), QStringLiteral("Página 1 de 3"));
        const auto clica = [tela](const char *nome) { tela->findChild<QToolButton *>(QLatin1String(nome))->click(); };
        clica("Proxima");
        QCOMPARE(rotulo->text(), QStringLiteral("Página 2 de 3"));
        clica("Ultima");
        QCOMPARE(tela->paginaAtual(), 2);
        // On the last page the next-page button is disabled.
        QVERIFY(!tela->findChild<QToolButton *>(QStringLiteral("Proxima"))->isEnabled());
        clica("Primeira");
        QCOMPARE(tela->paginaAtual(), 0);
        clica("Salvar");
        // Zoomed to the page width of the window as it stands, with no sideways scrolling.
        tela->showNormal();
        tela->resize(1000, 760);
        QCoreApplication::processEvents();
        auto *area = tela->findChild<QScrollArea *>();
        QCOMPARE(area->viewport()->width(), area->widget()->width());
        // At normal size the zoom fits the page width to the viewport less 24 pixels, within 2
        // pixels, so there is no horizontal scroll.
        QVERIFY(qAbs(tela->zoom() * l.rel.tamanhoPagina().width() - (area->viewport()->width() - 24)) < 2);
        tela->grab().save(QStringLiteral("/tmp/previa_relatorio.png"));
        clica("Fechar");
    });
    l.rel.Preview();
    QVERIFY(viu);
    // Saved with the first format offered, after the report ran again.
    QFile f(arquivo + QStringLiteral(".pdf"));
    QVERIFY(f.exists());
    QVERIFY(pdfEmTexto(f.fileName()).contains(QStringLiteral("PRODUTO 120")));
}

void TestRelatorio::previa_monta_cada_pagina_ao_mostrar_igual_a_execucao_inteira()
{
    Ambiente amb(false);
    Listagem l;
    l.produtos(400);
    const DocumentoRelatorio inteiro = l.rel.Prepara();
    QVERIFY(inteiro.quantidadePaginas() > 6);
    // Reference window built from a complete run, used for pixel comparison with the window under
    // test.
    TelaPrevia referencia(l.rel.Prepara(), &l.rel);
    referencia.resize(1000, 760);
    // Shown once so its layout settles at 1000×760, then hidden.
    referencia.show();
    QVERIFY(QTest::qWaitForWindowExposed(&referencia, EsperaMaxima));
    referencia.hide();   // laid out at that size; the preview under test is the one shown
    const auto folha = [](TelaPrevia *t) { return t->findChild<QScrollArea *>()->widget()->grab().toImage(); };

    bool viu = false;
    AoAbrir("TelaPrevia", [&](QWidget *w) {
        auto *tela = qobject_cast<TelaPrevia *>(w);
        QVERIFY(tela && tela != &referencia);
        viu = true;
        tela->showNormal();
        tela->resize(1000, 760);
        // Waits until both windows use the same zoom, so their page images can match pixel for
        // pixel.
        QVERIFY(QTest::qWaitFor([&] { return qAbs(tela->zoom() - referencia.zoom()) < 1e-9; }, 10000));
        auto *rotulo = tela->findChild<QLabel *>(QStringLiteral("RotuloPagina"));
        auto *proxima = tela->findChild<QToolButton *>(QStringLiteral("Proxima"));
        const int n = inteiro.quantidadePaginas();
        // Each page as the whole run laid it out, breaks and group totals included.
        for (int i = 0; i < n; ++i) {
            QCOMPARE(rotulo->text(), QStringLiteral("Página %1 de %2").arg(i + 1).arg(n));
            referencia.vaiPara(i);
            // Each page shown must equal the reference's rendering of the same page, group totals
            // and breaks included.
            QCOMPARE(folha(tela), folha(&referencia));
            if (i + 1 < n)
                QTest::mouseClick(proxima, Qt::LeftButton);
        }
        // Stepping back one page checks that backward navigation renders the same as well.
        QTest::mouseClick(tela->findChild<QToolButton *>(QStringLiteral("Anterior")), Qt::LeftButton);
        referencia.vaiPara(n - 2);
        QCOMPARE(folha(tela), folha(&referencia));
        // Once every page has been viewed, the window's document text equals the full run's.
        QCOMPARE(tela->documento().texto(), inteiro.texto());
        QTest::mouseClick(tela->findChild<QToolButton *>(QStringLiteral("Fechar")), Qt::LeftButton);
    });
    l.rel.Preview();
    QVERIFY(viu);
}

// The state of the latest job of a queue; 0 when it has none.
static int estadoDoUltimoTrabalho(const char *fila)
{
    cups_job_t *trabalhos = nullptr;
    // Lists every job of the queue, finished or not, from any user.
    const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &trabalhos, fila, 0, CUPS_WHICHJOBS_ALL);
    int id = 0, estado = 0;
    for (int i = 0; i < n; ++i)
        if (trabalhos[i].id > id) {
            id = trabalhos[i].id;
            estado = trabalhos[i].state;
        }
    cupsFreeJobs(n, trabalhos);
    return estado;
}

void TestRelatorio::impressao_longa_pela_previa_conta_as_paginas_e_pode_ser_cancelada_data()
{
    QTest::addColumn<int>("cancelaNa");   // the page whose count, once shown, has "Cancelar" clicked; 0 never
    QTest::newRow("ate o fim") << 0;
    // Clicks "Cancelar" once the count reaches page 3.
    QTest::newRow("cancelada pelo operador") << 3;
}

void TestRelatorio::impressao_longa_pela_previa_conta_as_paginas_e_pode_ser_cancelada()
{
    QFETCH(int, cancelaNa);
    if (!m_temSpooler)
        QSKIP(qPrintable("private cupsd cannot run here: " + m_spooler->motivo()));
    // The queue may already exist from the direct-print test, so it is added only when missing.
    if (Impressoras::Acha(QStringLiteral("Escritorio")).isEmpty())
        QVERIFY(m_spooler->adicionaFila(QStringLiteral("Escritorio"), true));
    m_spooler->descarta(QStringLiteral("Escritorio"));
    Ambiente amb(false);
    Listagem l;
    // 6000 rows make well over a hundred pages, long enough for the count window to show many
    // values.
    l.produtos(6000);
    const int n = l.rel.Prepara().quantidadePaginas();
    QVERIFY(n > 100);
    const QRegularExpression contagem(QStringLiteral("^Enviando página (\\d+) de (\\d+)$"));

    // What the window counting the pages shows, noted at every turn of the event loop
    // while the print runs; the window is looked for again at every turn.
    QStringList vistos;
    bool clicou = false;
    QTimer olha;
    // Interval 0 fires on each pass of the event loop that the print keeps running, so the window
    // is sampled while pages go out.
    olha.setInterval(0);
    connect(&olha, &QTimer::timeout, [&] {
        // Guarded pointer, since the dialog can be deleted while the handler runs.
        QPointer<QProgressDialog> janela;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<QProgressDialog *>(w); d && d->isVisible())
                janela = d;
        if (!janela)
            return;
        const QString texto = janela->labelText();
        // Only changes are kept, so each distinct count appears once.
        if (vistos.isEmpty() || vistos.last() != texto)
            vistos << texto;
        const auto m = contagem.match(texto);
        // Uses >= because the count can skip pages between samples. clicou keeps it to one click.
        if (cancelaNa && !clicou && m.hasMatch() && m.captured(1).toInt() >= cancelaNa) {
            clicou = true;
            QPushButton *cancelar = janela->findChild<QPushButton *>();
            QCOMPARE(cancelar->text(), QStringLiteral("Cancelar"));
            QTest::mouseClick(cancelar, Qt::LeftButton);
        }
    });
    bool viu = false;
    AoAbrir("TelaPrevia", [&](QWidget *w) {
        viu = true;
        QPointer<TelaPrevia> tela = qobject_cast<TelaPrevia *>(w);
        olha.start();
        // The click returns only when printing has finished or been cancelled, so the timer runs
        // only during the print.
        QTest::mouseClick(tela->findChild<QToolButton *>(QStringLiteral("Imprimir")), Qt::LeftButton);
        olha.stop();
        // The preview must still be alive after the print.
        QVERIFY(tela);
        QTest::mouseClick(tela->findChild<QToolButton *>(QStringLiteral("Fechar")), Qt::LeftButton);
    });
    l.rel.Preview();
    QVERIFY(viu);

    // The pages counted one after another, out of the report's pages.
    QVERIFY2(vistos.size() >= 2, qPrintable(vistos.join('\n')));
    int antes = 0;
    for (const QString &v : vistos) {
        const auto m = contagem.match(v);
        QVERIFY2(m.hasMatch(), qPrintable(v));
        QCOMPARE(m.captured(2).toInt(), n);
        // Counts rise strictly, and every one gives the report's page total.
        QVERIFY2(m.captured(1).toInt() > antes, qPrintable(vistos.join('\n')));
        antes = m.captured(1).toInt();
    }
    if (!cancelaNa) {
        QCOMPARE(vistos.last(), QStringLiteral("Enviando página %1 de %1").arg(n));
        // A finished print raises no message box.
        QCOMPARE(amb.textos(), QStringList());
        const QByteArray pdf = m_spooler->recebe(QStringLiteral("Escritorio"));
        QTemporaryDir dir;
        QFile f(dir.filePath(QStringLiteral("recebido.pdf")));
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(pdf) == pdf.size());
        f.close();
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {f.fileName()});
        QVERIFY(info.waitForFinished(60000));
        // The received PDF has exactly the report's page count.
        QVERIFY(QString::fromUtf8(info.readAllStandardOutput())
                    .contains(QRegularExpression(QStringLiteral("Pages: +%1\n").arg(n))));
        const QStringList paginas = pdfEmTexto(f.fileName()).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        QCOMPARE(paginas.size(), n);
        QVERIFY(paginas.last().contains(QStringLiteral("Pagina %1").arg(n)));
        QVERIFY(paginas.last().contains(QRegularExpression(QStringLiteral("006000 +PRODUTO 6000 +1,00"))));
        // The grand total of 6000 rows at 1,00 prints with the thousands dot.
        QVERIFY(paginas.last().contains(QRegularExpression(QStringLiteral("TOTAL GERAL +6.000,00"))));
    } else {
        QVERIFY(clicou);
        QCOMPARE(amb.caixas.size(), 1);
        // A cancelled print gives exactly one warning naming the page reached and the queue.
        QCOMPARE(amb.caixas.first().tipo, Mensagens::Tipo::Aviso);
        QVERIFY2(amb.textos().first().contains(QRegularExpression(QStringLiteral(
                     "^Impressão cancelada na página \\d+ de %1: o trabalho foi cancelado no serviço de impressão e "
                     "nada foi impresso na impressora \"Escritorio\".$").arg(n))),
                 qPrintable(amb.textos().first()));
        // The job was cancelled in the spooler, and no bytes reached the queue.
        QCOMPARE(estadoDoUltimoTrabalho("Escritorio"), int(IPP_JSTATE_CANCELED));
        QVERIFY(m_spooler->nadaRecebido(QStringLiteral("Escritorio")));
    }
}

// Creates the application the widgets need and runs every slot above in order.
QTEST_MAIN(TestRelatorio)
#include "tst_relatorio.moc"
