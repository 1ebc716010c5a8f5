/*
 * Drives the four label dialogs through their widgets and checks the preview each one produces:
 * the sheet (TFormEtiqueta, "folha"), the full page (TFormEtiqForm, "pagina"), the roll
 * (TFormEtiqueta2, "rolo") and the simple labels (TFormEtiqsimples, "simples"). Each test opens an
 * Ambiente, seeds PRODUTOS, then clicks, types and presses keys with Ativa, Clica, Digita and
 * Tecla. previa hooks the preview window to copy out its DocumentoRelatorio, which linhasDeCodigos
 * and textos turn into comparable strings. Other tests cover etiqueta1.INI and etiqueta2.INI as
 * read by the LeLayout functions and edited by TFormAjuEti1 and TFormAjuEti2, and leBarras renders
 * the barcodes and reads them back with the external zbarimg.
 */
#include "Apoio.h"
#include "Ambiente.h"
#include "core/Formularios.h"
#include "core/Login.h"
#include "core/Sessao.h"
#include "platform/Configuracao.h"
#include "platform/RelatorioPrevia.h"
#include "products/Etiquetas.h"
#include "products/UnitAjuEti1.h"
#include "products/UnitAjuEti2.h"
#include "products/UnitEtiqForm.h"
#include "products/UnitEtiqsimples.h"
#include "products/UnitEtiqueta.h"
#include "products/UnitEtiqueta2.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QToolButton>
#include "core/UnitTabela.h"
#include <QtTest>

#include <functional>

class TestEtiquetas : public QObject {
    Q_OBJECT
private slots:
    void cada_etiqueta_sai_na_casa_e_na_linha_certas_data();
    void cada_etiqueta_sai_na_casa_e_na_linha_certas();
    void colunas_alem_das_escolhidas_mostram_so_a_empresa();
    void preco_sai_como_cada_etiqueta_o_escreve_data();
    void preco_sai_como_cada_etiqueta_o_escreve();
    void sem_etiqueta1_a_folha_usa_os_valores_de_fabrica_e_linha_ruim_usa_o_seu_data();
    void sem_etiqueta1_a_folha_usa_os_valores_de_fabrica_e_linha_ruim_usa_o_seu();
    void folha_aplica_a_altura_a_margem_e_a_fonte_do_arquivo();
    void codigo_digitado_na_faixa_ganha_seis_digitos_ao_sair();
    void copias_do_rolo_so_aceitam_digitos();
    void busca_do_rolo_poe_o_codigo_escolhido_na_caixa();
    void editor_da_folha_grava_e_reabre_o_que_foi_confirmado();
    void editor_da_folha_completa_tamanhos_vazios_e_restaura_sem_gravar();
    void editor_avisa_arquivo_curto_e_deixa_o_resto_no_padrao();
    void editor_das_etiquetas_simples_tem_nove_linhas_e_esconde_duas();
    void codigos_de_barras_impressos_sao_lidos_de_volta_data();
    void codigos_de_barras_impressos_sao_lidos_de_volta();
    void busca_do_rolo_sem_escolha_fica_no_produto_em_que_a_busca_deixou_a_lista();
};

// ---- Helpers ----

static void produto(const QString &codigo, const QVariant &valor = 2.5, const QString &marca = QString())
{
    // Each product is named "PRODUTO " plus its code, which later checks look for among the
    // preview texts; valor defaults to 2.5.
    QSqlQuery q(Logon->Conecta);
    q.prepare("INSERT INTO PRODUTOS (CODIGO, NOME, VALOR, MARCA) VALUES (?, ?, ?, ?)");
    q.addBindValue(codigo);
    q.addBindValue(QStringLiteral("PRODUTO ") + codigo);
    q.addBindValue(valor);
    // An empty marca binds a null string, so MARCA is stored as NULL rather than as empty text.
    q.addBindValue(marca.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(marca));
    QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
}

static QString codigoNumero(int n)
{
    // Pads with leading zeros to six characters, so 1 becomes 000001; longer numbers are left
    // whole.
    return QString::number(n).rightJustified(6, QLatin1Char('0'));
}

// Runs acao (which ends in a preview) and hands back the previewed document.
static DocumentoRelatorio previa(const std::function<void()> &acao)
{
    DocumentoRelatorio doc;
    bool viu = false;
    // The hook copies the document and rejects the preview so acao can return; a failing QVERIFY
    // here only leaves the lambda.
    AoAbrir("TelaPrevia", [&](QWidget *w) {
        auto *tela = qobject_cast<TelaPrevia *>(w);
        QVERIFY(tela);
        doc = tela->documento();
        viu = true;
        tela->reject();
    });
    acao();
    // Without a preview the default, empty document comes back, so the caller's comparisons fail
    // instead.
    if (!viu)
        qWarning("the preview never opened");
    return doc;
}

// The codes the barcodes of each row of labels carry, left to right, a row as one text
// ("000001 000002"); a blank row is an empty text. Rows are counted from the band's
// top: band height altura, barcode top topo within the band.
static QStringList linhasDeCodigos(const DocumentoRelatorio &doc, double margemSuperiorMm, double altura, double topo)
{
    QStringList r;
    for (const QList<ItemPagina> &pagina : doc.paginas) {
        QMap<int, QMap<double, QString>> linhas;
        for (const ItemPagina &i : pagina)
            if (i.tipo == ItemPagina::Barras) {
                // With a 7 mm margin, rows of 71 and barcode top 48, an item whose top is mm(7) +
                // 48 + 71 falls in row 1; qRound absorbs small offsets.
                const int linha = qRound((i.area.top() - Relatorio::mm(margemSuperiorMm) - topo) / altura);
                // Keying by left edge orders each row left to right.
                linhas[linha].insert(i.area.left(), i.texto);
            }
        // Rows up to the last one holding a barcode are emitted, so a gap shows as an empty text;
        // each page restarts at row 0 and appends to the same list.
        const int ultima = linhas.isEmpty() ? -1 : linhas.lastKey();
        for (int l = 0; l <= ultima; ++l)
            r << QStringList(linhas.value(l).values()).join(QLatin1Char(' '));
    }
    return r;
}

static QStringList textos(const DocumentoRelatorio &doc)
{
    // Gathers the text items of every page in order, for checks that only need a text to appear.
    QStringList r;
    for (const QList<ItemPagina> &pagina : doc.paginas)
        for (const ItemPagina &i : pagina)
            if (i.tipo == ItemPagina::Texto)
                r << i.texto;
    return r;
}

// ---- Layout ----

void TestEtiquetas::cada_etiqueta_sai_na_casa_e_na_linha_certas_data()
{
    QTest::addColumn<QString>("dialogo");
    QTest::addColumn<int>("produtos");
    QTest::addColumn<int>("copias");      // copies item, or the roll's copies (-1: box emptied)
    QTest::addColumn<int>("porLinha");
    QTest::addColumn<QStringList>("linhasPagina");
    QTest::addColumn<QStringList>("esperado");
    const QString a = codigoNumero(1), b = codigoNumero(2), c = codigoNumero(3);
    // For the sheet, copias counts Down presses in ComboBox1 (index 1 is four of each, 2 is eight)
    // and porLinha is the PorLinha button index, giving porLinha + 1 labels per row.
    QTest::newRow("04 de cada, 4 por linha: uma linha de quatro por produto")
        << "folha" << 2 << 1 << 3 << QStringList()
        << QStringList{QStringList{a, a, a, a}.join(' '), QStringList{b, b, b, b}.join(' ')};
    QTest::newRow("08 de cada, 4 por linha: duas linhas por produto")
        << "folha" << 2 << 2 << 3 << QStringList()
        << QStringList{QStringList{a, a, a, a}.join(' '), QStringList{a, a, a, a}.join(' '),
                       QStringList{b, b, b, b}.join(' '), QStringList{b, b, b, b}.join(' ')};
    QTest::newRow("04 de cada, 2 por linha: duas etiquetas por linha")
        << "folha" << 2 << 1 << 1 << QStringList() << QStringList{a + ' ' + a, b + ' ' + b};
    // With no numbered product the range holds nothing, so the preview has no barcode.
    QTest::newRow("faixa sem produtos: previa sem etiquetas")
        << "folha" << 0 << 0 << 3 << QStringList() << QStringList();
    // Ten products at three per row: three full rows, then product 10 repeated to fill its row.
    QStringList dez;
    for (int i = 0; i < 9; i += 3)
        dez << QStringList{codigoNumero(i + 1), codigoNumero(i + 2), codigoNumero(i + 3)}.join(' ');
    dez << QStringList(3, codigoNumero(10)).join(' ');
    QTest::newRow("uma de cada, 10 produtos a 3 por linha: o ultimo repete")
        << "folha" << 10 << 0 << 2 << QStringList() << dez;
    // Typed lines: "1" and " 3 " find 000001 and 000003, the empty line and the unknown 999 leave
    // blank rows, and each found product fills its row with four copies.
    QTest::newRow("pagina: linha 3 vazia e linha 4 desconhecida ficam em branco")
        << "pagina" << 3 << 0 << 0 << QStringList{"1", "000002", "", "999", " 3 "}
        << QStringList{QStringList(4, a).join(' '), QStringList(4, b).join(' '), "", "", QStringList(4, c).join(' ')};
    // The roll prints three per row and fills the last row with the last product: two copies each
    // give a a b, then b b b.
    QTest::newRow("rolo: 2 produtos com 2 copias")
        << "rolo" << 2 << 2 << 0 << QStringList()
        << QStringList{QStringList{a, a, b}.join(' '), QStringList{b, b, b}.join(' ')};
    QTest::newRow("rolo: caixa de copias vazia vale 1")
        << "rolo" << 2 << -1 << 0 << QStringList() << QStringList{QStringList{a, b, b}.join(' ')};
    // Five per row for the simple labels; the second row is 6 followed by 7 repeated.
    QStringList sete{QStringList{a, b, c, codigoNumero(4), codigoNumero(5)}.join(' '),
                     QStringList{codigoNumero(6), codigoNumero(7), codigoNumero(7), codigoNumero(7), codigoNumero(7)}.join(' ')};
    QTest::newRow("simples: 7 produtos, o ultimo repete") << "simples" << 7 << 0 << 0 << QStringList() << sete;
}

void TestEtiquetas::cada_etiqueta_sai_na_casa_e_na_linha_certas()
{
    QFETCH(QString, dialogo);
    QFETCH(int, produtos);
    QFETCH(int, copias);
    QFETCH(int, porLinha);
    QFETCH(QStringList, linhasPagina);
    QFETCH(QStringList, esperado);
    Ambiente amb;
    for (int i = 1; i <= produtos; ++i)
        produto(codigoNumero(i));
    produto("ZZZ");   // beyond every range used below
    DocumentoRelatorio doc;
    if (dialogo == "folha") {
        TFormEtiqueta f;
        Ativa(&f);
        // The range defaults to the first and last codes, so with no numbered product both ends
        // are ZZZ.
        QCOMPARE(f.Edit1->text(), produtos ? codigoNumero(1) : QString("ZZZ"));
        QCOMPARE(f.Edit2->text(), QString("ZZZ"));
        f.Edit2->setFocus();
        f.Edit2->selectAll();
        // Leaving the box pads the number to six digits, ending the range at the last numbered
        // product.
        Digita(f.Edit2, QString::number(produtos), true);
        f.ComboBox1->setFocus();
        for (int i = 0; i < copias; ++i)
            Tecla(f.ComboBox1, Qt::Key_Down);
        // Confirms the Down presses reached the combo box before printing.
        QCOMPARE(f.ComboBox1->currentIndex(), copias);
        Clica(f.PorLinha->button(porLinha));
        doc = previa([&] { Clica(f.BitBtn2); });
        // The dialog closes once the print is sent.
        QVERIFY(!f.isVisible());
        // Letter, 7 mm top, rows of 71 pixels, barcode at 48.
        QCOMPARE(doc.tamanhoMm, QSizeF(215.9, 279.4));
        QCOMPARE(linhasDeCodigos(doc, 7, 71, 48), esperado);
    } else if (dialogo == "pagina") {
        TFormEtiqForm f;
        Ativa(&f);
        f.Edit[0]->setFocus();
        // Each Enter must move focus to the next box, which the check after every line confirms.
        for (int i = 0; i < linhasPagina.size(); ++i) {
            Digita(f.Edit[i], linhasPagina.at(i), true);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f.Edit[i + 1]));
        }
        doc = previa([&] { Clica(f.BitBtn1); });
        QCOMPARE(doc.tamanhoMm, QSizeF(210, 297));
        // The code in "Code 3 de 9" stands at 51 within rows of 71.
        QCOMPARE(linhasDeCodigos(doc, 7, 71, 51), esperado);
    } else if (dialogo == "rolo") {
        TFormEtiqueta2 f;
        Ativa(&f);
        // Only the end of the roll's range is set; its start keeps the dialog's default.
        f.Edit2->setText(codigoNumero(produtos));
        f.Edit3->setFocus();
        f.Edit3->selectAll();
        // -1 clears the copies box, which the check after printing shows comes back as 1.
        if (copias < 0)
            Tecla(f.Edit3, Qt::Key_Backspace);
        else
            Digita(f.Edit3, QString::number(copias));
        doc = previa([&] { Clica(f.BitBtn2); });
        QCOMPARE(f.Edit3->text(), copias < 0 ? QString("1") : QString::number(copias));
        // One page of 114,6 x 21,7 mm per row.
        QCOMPARE(doc.tamanhoMm, QSizeF(114.6, 21.7));
        // Each row of labels is its own page.
        QCOMPARE(doc.quantidadePaginas(), esperado.size());
        QCOMPARE(linhasDeCodigos(doc, 1, 68, 27), esperado);
    } else {
        TFormEtiqsimples f;
        Ativa(&f);
        f.Edit2->setFocus();
        f.Edit2->selectAll();
        Digita(f.Edit2, QString::number(produtos), true);
        doc = previa([&] { Clica(f.BitBtn2); });
        QCOMPARE(linhasDeCodigos(doc, 12, 80, 33), esperado);
    }
}

void TestEtiquetas::colunas_alem_das_escolhidas_mostram_so_a_empresa()
{
    Ambiente amb;
    // The company name set here becomes Edit3's default and the first text of every column.
    Sessao.NomeEmpresa = QStringLiteral("LOJA DO BAIRRO MODELO LTDA");
    produto(codigoNumero(1));
    TFormEtiqueta f;
    Ativa(&f);
    QCOMPARE(f.Edit3->text(), Sessao.NomeEmpresa);
    f.ComboBox1->setCurrentIndex(1);   // "04 de cada"
    Clica(f.PorLinha->button(1));      // "2 p/linha"
    const DocumentoRelatorio doc = previa([&] { Clica(f.BitBtn2); });
    // Reset before the checks so a failing compare does not leave the name for later tests.
    ReiniciaSessao();
    const double esquerda = doc.margemEsquerda;
    QMap<int, QStringList> porColuna;
    // Texts are grouped by their left offset from the page margin; 8, 184, 360 and 536 are the
    // sheet's four column lefts.
    for (const ItemPagina &i : doc.paginas.value(0))
        if (i.tipo == ItemPagina::Texto)
            porColuna[qRound(i.area.left() - esquerda)] << i.texto;
    // Company line cut to 20 characters on all four columns; name and code on the first two.
    const QString empresa = QStringLiteral("LOJA DO BAIRRO MODEL");
    QCOMPARE(porColuna.value(8), QStringList({empresa, "PRODUTO 000001", "000001 2,50 "}));
    QCOMPARE(porColuna.value(184), QStringList({empresa, "PRODUTO 000001", "000001 2,50 "}));
    QCOMPARE(porColuna.value(360), QStringList({empresa}));
    QCOMPARE(porColuna.value(536), QStringList({empresa}));
}

// ---- Prices ----

void TestEtiquetas::preco_sai_como_cada_etiqueta_o_escreve_data()
{
    QTest::addColumn<QString>("dialogo");
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<bool>("semPreco");
    QTest::addColumn<QString>("texto");
    // The sheet writes code, price with a comma decimal, a blank and the brand; CheckBox1 drops
    // price and brand, and a null price prints as 0,00.
    QTest::newRow("folha: preco, um branco e a marca") << "folha" << QVariant(2.5) << false << "000001 2,50 ACME";
    QTest::newRow("folha marcada: o codigo e um branco") << "folha" << QVariant(2.5) << true << "000001 ";
    QTest::newRow("folha: preco vazio sai zero") << "folha" << QVariant(QMetaType(QMetaType::Double)) << false
                                                 << "000001 0,00 ACME";
    // The page pads the price to twelve characters after "R$:".
    QTest::newRow("pagina: R$: alinhado a 12") << "pagina" << QVariant(1234.5) << false << "R$:     1234,50";
    QTest::newRow("simples: preco que nao e numero sai R$ 0,00")
        << "simples" << QVariant(QMetaType(QMetaType::Double)) << false << "R$ 0,00";
    QTest::newRow("simples: preco") << "simples" << QVariant(1234.5) << false << "R$ 1234,50";
    QTest::newRow("rolo: R$ e o preco") << "rolo" << QVariant(3.0) << false << "R$ 3,00";
}

void TestEtiquetas::preco_sai_como_cada_etiqueta_o_escreve()
{
    QFETCH(QString, dialogo);
    QFETCH(QVariant, valor);
    QFETCH(bool, semPreco);
    QFETCH(QString, texto);
    Ambiente amb;
    produto(codigoNumero(1), valor, "ACME");
    DocumentoRelatorio doc;
    if (dialogo == "folha") {
        TFormEtiqueta f;
        Ativa(&f);
        if (semPreco)
            Clica(f.CheckBox1);
        doc = previa([&] { Clica(f.BitBtn2); });
    } else if (dialogo == "pagina") {
        TFormEtiqForm f;
        Ativa(&f);
        Digita(f.Edit[0], "1");
        doc = previa([&] { Clica(f.BitBtn1); });
    } else if (dialogo == "simples") {
        TFormEtiqsimples f;
        Ativa(&f);
        doc = previa([&] { Clica(f.BitBtn2); });
    } else {
        TFormEtiqueta2 f;
        Ativa(&f);
        doc = previa([&] { Clica(f.BitBtn2); });
    }
    // On failure the message lists every text of the preview joined by '|'.
    QVERIFY2(textos(doc).contains(texto), qPrintable(textos(doc).join('|')));
}

// ---- Layout files ----

void TestEtiquetas::sem_etiqueta1_a_folha_usa_os_valores_de_fabrica_e_linha_ruim_usa_o_seu_data()
{
    QTest::addColumn<QStringList>("arquivo");   // empty: no file
    QTest::addColumn<QList<int>>("folha");      // height, lefts 1-4, top, font
    QTest::addColumn<QList<int>>("pagina");
    QTest::newRow("sem arquivo") << QStringList() << QList<int>{71, 8, 184, 360, 536, 7, 7}
                                 << QList<int>{71, 8, 184, 360, 536, 7, 7};
    // A non-numeric third line gives the sheet 213 for its second left while it keeps the file's
    // other numbers; the page falls back to 184.
    QTest::newRow("linha 2 abc") << QStringList{"71", "8", "abc", "360", "536", "7", "22", "7"}
                                 << QList<int>{71, 8, 213, 360, 536, 7, 7} << QList<int>{71, 8, 184, 360, 536, 7, 7};
    // A two-line file: the sheet fills the rest with 213, 385, 565, 11 and 6, the page with 184,
    // 360, 536, 7 and 7.
    QTest::newRow("arquivo curto") << QStringList{"90", "12"} << QList<int>{90, 12, 213, 385, 565, 11, 6}
                                   << QList<int>{90, 12, 184, 360, 536, 7, 7};
    // Every line readable: the seventh line, 22, is in neither list, and the page keeps font 7
    // while the sheet takes 8.
    QTest::newRow("arquivo inteiro") << QStringList{"60", "20", "200", "380", "560", "9", "22", "8"}
                                     << QList<int>{60, 20, 200, 380, 560, 9, 8} << QList<int>{60, 20, 200, 380, 560, 9, 7};
}

void TestEtiquetas::sem_etiqueta1_a_folha_usa_os_valores_de_fabrica_e_linha_ruim_usa_o_seu()
{
    QFETCH(QStringList, arquivo);
    QFETCH(QList<int>, folha);
    QFETCH(QList<int>, pagina);
    Ambiente amb(false);
    if (!arquivo.isEmpty())
        amb.gravaDados("etiqueta1.INI", arquivo);
    auto lista = [](const LayoutFolha &l) {
        // Flattens a layout in the order of the data columns: height, four lefts, top, font.
        return QList<int>{l.altura, l.esquerda[0], l.esquerda[1], l.esquerda[2], l.esquerda[3], l.topo, l.fonte};
    };
    QCOMPARE(lista(LeLayoutEtiqBar()), folha);
    QCOMPARE(lista(LeLayoutEtiqBar3()), pagina);
}

void TestEtiquetas::folha_aplica_a_altura_a_margem_e_a_fonte_do_arquivo()
{
    Ambiente amb;
    // Height 90, first left 8, a bad second left, top 15 mm, font 9.
    amb.gravaDados("etiqueta1.INI", {"90", "8", "abc", "360", "536", "15", "22", "9"});
    produto(codigoNumero(1));
    produto(codigoNumero(2));
    TFormEtiqueta f;
    Ativa(&f);
    f.ComboBox1->setCurrentIndex(1);   // "04 de cada"
    Clica(f.PorLinha->button(1));      // "2 p/linha"
    const DocumentoRelatorio doc = previa([&] { Clica(f.BitBtn2); });
    // Only product names; with two per row the first two share row 0 and the third opens row 1.
    QList<ItemPagina> nomes;
    for (const ItemPagina &i : doc.paginas.value(0))
        if (i.tipo == ItemPagina::Texto && i.texto.startsWith("PRODUTO"))
            nomes << i;
    QCOMPARE(nomes.size(), 4);
    const double topo = Relatorio::mm(15);
    // The name sits 20 below the 15 mm top margin, and the next row 90 further down, the file's
    // height.
    QCOMPARE(nomes[0].area.top(), topo + 20);
    QCOMPARE(nomes[1].area.left() - doc.margemEsquerda, 213.0);   // the bad line's own value
    QCOMPARE(nomes[2].area.top(), topo + 90 + 20);
    QCOMPARE(doc.fontes.at(nomes[0].indice).pointSizeF(), 9.0);
}

void TestEtiquetas::codigo_digitado_na_faixa_ganha_seis_digitos_ao_sair()
{
    Ambiente amb;
    TFormEtiqueta f;
    Ativa(&f);
    f.Edit1->setFocus();
    f.Edit1->clear();
    // Leaving the box pads a numeric code to six digits.
    Digita(f.Edit1, "15", true);
    QCOMPARE(f.Edit1->text(), QString("000015"));
    f.Edit2->clear();
    // A code with letters is only trimmed.
    Digita(f.Edit2, "  ab12 ", true);
    QCOMPARE(f.Edit2->text(), QString("ab12"));
    TFormEtiqsimples s;
    Ativa(&s);
    s.Edit1->setFocus();
    s.Edit1->clear();
    Digita(s.Edit1, "7", true);
    QCOMPARE(s.Edit1->text(), QString("000007"));
}

void TestEtiquetas::copias_do_rolo_so_aceitam_digitos()
{
    Ambiente amb;
    TFormEtiqueta2 f;
    Ativa(&f);
    QCOMPARE(f.Edit3->text(), QString("1"));
    Clica(f.Edit3);
    Tecla(f.Edit3, Qt::Key_End);
    // Of a, 2 and -, only the digit is kept, appended to the default 1.
    Digita(f.Edit3, "a2-");
    QCOMPARE(f.Edit3->text(), QString("12"));
}

void TestEtiquetas::busca_do_rolo_poe_o_codigo_escolhido_na_caixa()
{
    Ambiente amb;
    produto(codigoNumero(1));
    produto(codigoNumero(2));
    produto(codigoNumero(3));
    TFormEtiqueta2 f;
    Ativa(&f);
    // The hook returns 000002 through Sessao and accepts, as a choice in the search dialog would.
    AoAbrir("TFormLcPro", [](QWidget *w) {
        Sessao.ProdutoLocalizado = codigoNumero(2);
        Sessao.CodRetorno = codigoNumero(2);
        static_cast<QDialog *>(w)->accept();
    });
    Clica(f.SpeedButton1);
    QCOMPARE(f.Edit1->text(), codigoNumero(2));
    // Nothing chosen: the box takes the first product's code.
    AoAbrir("TFormLcPro", [](QWidget *w) { static_cast<QDialog *>(w)->reject(); });
    Clica(f.SpeedButton2);
    QCOMPARE(f.Edit2->text(), codigoNumero(1));
    ReiniciaSessao();
}

// ---- Editors ----

void TestEtiquetas::editor_da_folha_grava_e_reabre_o_que_foi_confirmado()
{
    Ambiente amb;
    const QString arquivo = amb.dados() + "/etiqueta1.INI";
    {
        TFormAjuEti1 f;
        // With no etiqueta1.INI the defaults are in the boxes before the dialog is shown.
        QCOMPARE(f.Edit1->text(), QString("64"));
        QCOMPARE(f.Edit8->text(), QString("6"));
        Ativa(&f);
        f.Edit3->setFocus();
        f.Edit3->selectAll();
        // Surrounding blanks are trimmed on saving, while the non-numeric abc in Edit6 is written
        // as typed.
        Digita(f.Edit3, " 250 ");
        f.Edit6->setFocus();
        f.Edit6->selectAll();
        Digita(f.Edit6, "abc");
        Clica(f.Confirmar);
        QVERIFY(!f.isVisible());
    }
    QFile a(arquivo);
    QVERIFY(a.open(QIODevice::ReadOnly));
    // Eight lines in box order, each ended by CR LF.
    QCOMPARE(a.readAll(), QByteArray("64\r\n30\r\n250\r\n385\r\n565\r\nabc\r\n22\r\n6\r\n"));
    a.close();
    TFormAjuEti1 f;
    QCOMPARE(f.Edit3->text(), QString("250"));
    QCOMPARE(f.Edit6->text(), QString("abc"));
    // The sheet takes the bad line's own value.
    QCOMPARE(LeLayoutEtiqBar().topo, 11);
    QCOMPARE(LeLayoutEtiqBar().esquerda[1], 250);
    QVERIFY(amb.textos().isEmpty());
}

void TestEtiquetas::editor_da_folha_completa_tamanhos_vazios_e_restaura_sem_gravar()
{
    Ambiente amb;
    // The last two lines are empty.
    amb.gravaDados("etiqueta1.INI", {"70", "9", "190", "370", "540", "8", "", ""});
    TFormAjuEti1 f;
    QCOMPARE(f.Edit1->text(), QString("70"));
    // The empty size lines show as 16 and 7 in the editor.
    QCOMPARE(f.Edit7->text(), QString("16"));
    QCOMPARE(f.Edit8->text(), QString("7"));
    Ativa(&f);
    Clica(f.Restaurar);
    QStringList caixas;
    for (QLineEdit *e : f.caixas())
        caixas << e->text();
    // Restaurar puts PadroesEtiqueta1 in every box.
    QCOMPARE(caixas, PadroesEtiqueta1());
    Clica(f.Retornar);
    // Retornar closes without writing, so the file keeps its 70.
    QCOMPARE(Configuracao::LeLinhas(amb.dados() + "/etiqueta1.INI").value(0), QString("70"));
}

void TestEtiquetas::editor_avisa_arquivo_curto_e_deixa_o_resto_no_padrao()
{
    Ambiente amb;
    amb.gravaDados("etiqueta1.INI", {"70", "9", "190"});
    TFormAjuEti1 f;
    // A three-line file raises one error message while the editor opens.
    QCOMPARE(amb.caixas.size(), 1);
    QCOMPARE(amb.caixas.first().tipo, Mensagens::Tipo::Erro);
    // Lines read show as stored; the missing ones keep the editor defaults 385 and 6.
    QCOMPARE(f.Edit3->text(), QString("190"));
    QCOMPARE(f.Edit4->text(), QString("385"));
    QCOMPARE(f.Edit8->text(), QString("6"));
}

void TestEtiquetas::editor_das_etiquetas_simples_tem_nove_linhas_e_esconde_duas()
{
    Ambiente amb;
    {
        TFormAjuEti2 f;
        Ativa(&f);
        QStringList caixas;
        for (QLineEdit *e : f.caixas())
            caixas << e->text();
        // Nine boxes with their defaults, of which Edit7 and Edit8 are hidden.
        QCOMPARE(caixas, QStringList({"80", "1", "150", "300", "450", "600", "534", "640", "12"}));
        QVERIFY(!f.Edit7->isVisible());
        QVERIFY(!f.Edit8->isVisible());
        QVERIFY(f.Edit9->isVisible());
        f.Edit1->setFocus();
        f.Edit1->selectAll();
        Digita(f.Edit1, "95");
        f.Edit9->setFocus();
        f.Edit9->selectAll();
        Digita(f.Edit9, "20 ");
        Clica(f.Confirmar);
    }
    // Confirmar writes all nine lines, the trimmed 20 included.
    QCOMPARE(Configuracao::LeLinhas(amb.dados() + "/etiqueta2.INI"),
             QStringList({"95", "1", "150", "300", "450", "600", "534", "640", "20"}));
    // LeLayoutSimples takes its height from the first line and its top from the ninth.
    const LayoutSimples l = LeLayoutSimples();
    QCOMPARE(l.altura, 95);
    QCOMPARE(l.topo, 20);
    TFormAjuEti2 f;
    QCOMPARE(f.Edit9->text(), QString("20"));
}

// ---- Barcodes read back ----

// The symbols zbar reads in each barcode of the first page ("EAN-13:...", "CODE-39:...",
// "CODE-93:..."), left to right and top to bottom, each cut out of the rendered page
// with a white margin around it.
static QStringList leBarras(const DocumentoRelatorio &doc, const QString &pasta)
{
    const QString zbar = QStandardPaths::findExecutable("zbarimg");
    // Without zbarimg on the path the result is a single text no expected list holds, so the
    // comparison fails with that reason.
    if (zbar.isEmpty())
        return {"zbarimg ausente"};
    // The page is painted on white at four times the document's size; the crops below use the same
    // factor.
    const double escala = 4;
    QImage pagina((doc.tamanho * escala).toSize(), QImage::Format_RGB32);
    pagina.fill(Qt::white);
    {
        QPainter p(&pagina);
        p.scale(escala, escala);
        doc.pinta(p, 0);
    }
    QList<QRectF> areas;
    for (const ItemPagina &i : doc.paginas.value(0))
        if (i.tipo == ItemPagina::Barras)
            areas << i.area;
    // Rows compare by rounded top so barcodes of one row with tiny top differences stay together,
    // then by left.
    std::sort(areas.begin(), areas.end(), [](const QRectF &a, const QRectF &b) {
        return qRound(a.top()) != qRound(b.top()) ? a.top() < b.top() : a.left() < b.left();
    });
    QStringList r;
    int n = 0;
    for (const QRectF &a : areas) {
        const QRect corte = QRectF(a.topLeft() * escala, a.size() * escala).toAlignedRect();
        // 60 white pixels on each side and 40 above and below give each crop a quiet zone.
        QImage figura(corte.size() + QSize(120, 80), QImage::Format_RGB32);
        figura.fill(Qt::white);
        {
            QPainter p(&figura);
            p.drawImage(QPoint(60, 40), pagina.copy(corte));
        }
        const QString arquivo = pasta + QStringLiteral("/barras%1.png").arg(n++);
        figura.save(arquivo);
        QProcess z;
        // -q keeps zbarimg to its TYPE:data lines; each run is waited on up to 30 seconds.
        z.start(zbar, {"-q", arquivo});
        z.waitForFinished(30000);
        r << QString::fromUtf8(z.readAllStandardOutput()).trimmed();
    }
    return r;
}

void TestEtiquetas::codigos_de_barras_impressos_sao_lidos_de_volta_data()
{
    QTest::addColumn<QString>("dialogo");
    QTest::addColumn<QStringList>("codigos");
    QTest::addColumn<QStringList>("lidos");
    // One label per row: codes read back in code order, the valid 13-digit code as EAN-13 and the
    // others as Code 39.
    QTest::newRow("folha: EAN-13, e Code 39 de 6 digitos e de 13 caracteres com letra")
        << "folha" << QStringList{"7891234567895", "000123", "ABC123456789X"}
        << QStringList{"CODE-39:000123", "EAN-13:7891234567895", "CODE-39:ABC123456789X"};
    // The roll's row is 000123 as Code 93, the EAN-13 code, and that code again to fill the row.
    QTest::newRow("rolo: EAN-13 e Code 93")
        << "rolo" << QStringList{"7891234567895", "000123"}
        << QStringList{"CODE-93:000123", "EAN-13:7891234567895", "EAN-13:7891234567895"};
    QTest::newRow("rolo: codigo longo cabe na caixa")
        << "rolo" << QStringList{"ABCDEFGHIJ123"}
        << QStringList{"CODE-93:ABCDEFGHIJ123", "CODE-93:ABCDEFGHIJ123", "CODE-93:ABCDEFGHIJ123"};
    // The page form prints four of the code in its row.
    QTest::newRow("pagina: texto Code 3 de 9") << "pagina" << QStringList{"A1"}
                                               << QStringList(4, "CODE-39:A1");
    QTest::newRow("pagina: seis digitos ficam na sua coluna") << "pagina" << QStringList{"000123"}
                                                              << QStringList(4, "CODE-39:000123");
    QTest::newRow("pagina: treze caracteres ficam na sua coluna") << "pagina" << QStringList{"ABC123456789X"}
                                                                  << QStringList(4, "CODE-39:ABC123456789X");
    // Five per row, the last product repeating.
    QTest::newRow("simples: seis digitos ficam na sua coluna")
        << "simples" << QStringList{"000123", "000124"}
        << QStringList{"CODE-39:000123", "CODE-39:000124", "CODE-39:000124", "CODE-39:000124", "CODE-39:000124"};
    QTest::newRow("simples: texto Code 3 de 9") << "simples" << QStringList{"A1", "B2"}
                                                << QStringList{"CODE-39:A1", "CODE-39:B2", "CODE-39:B2", "CODE-39:B2",
                                                               "CODE-39:B2"};
}

void TestEtiquetas::codigos_de_barras_impressos_sao_lidos_de_volta()
{
    QFETCH(QString, dialogo);
    QFETCH(QStringList, codigos);
    QFETCH(QStringList, lidos);
    Ambiente amb;
    for (const QString &c : codigos)
        produto(c);
    DocumentoRelatorio doc;
    if (dialogo == "folha") {
        TFormEtiqueta f;
        Ativa(&f);
        Clica(f.PorLinha->button(0));   // one label per row
        doc = previa([&] { Clica(f.BitBtn2); });
    } else if (dialogo == "pagina") {
        TFormEtiqForm f;
        Ativa(&f);
        // The code is typed in lowercase; the barcode reads back in uppercase.
        Digita(f.Edit[0], codigos.first().toLower());
        doc = previa([&] { Clica(f.BitBtn1); });
    } else if (dialogo == "simples") {
        TFormEtiqsimples f;
        Ativa(&f);
        doc = previa([&] { Clica(f.BitBtn2); });
    } else {
        TFormEtiqueta2 f;
        Ativa(&f);
        doc = previa([&] { Clica(f.BitBtn2); });
    }
    QCOMPARE(leBarras(doc, amb.raiz()), lidos);
    // Side by side, no symbol runs into its neighbour.
    QList<QRectF> areas;
    for (const ItemPagina &i : doc.paginas.value(0))
        if (i.tipo == ItemPagina::Barras)
            areas << i.area;
    std::sort(areas.begin(), areas.end(), [](const QRectF &a, const QRectF &b) {
        return qRound(a.top()) != qRound(b.top()) ? a.top() < b.top() : a.left() < b.left();
    });
    // Only neighbours on the same rounded row are compared.
    for (int i = 1; i < areas.size(); ++i)
        if (qRound(areas[i].top()) == qRound(areas[i - 1].top()))
            QVERIFY2(areas[i - 1].right() <= areas[i].left(),
                     qPrintable(QString("%1 ate %2, o vizinho comeca em %3")
                                    .arg(areas[i - 1].left()).arg(areas[i - 1].right()).arg(areas[i].left())));
}

void TestEtiquetas::busca_do_rolo_sem_escolha_fica_no_produto_em_que_a_busca_deixou_a_lista()
{
    Ambiente amb;
    TTabela tabela(amb.logon());
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME) VALUES ('000001', 'ZINCO')");
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME) VALUES ('000002', 'ARAME')");
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME) VALUES ('000003', 'MOLA')");
    // The shared product list in name order, as another form left it.
    tabela.TabProd.SetIndexFieldNames("NOME");
    QVERIFY(tabela.TabProd.Open());
    TFormEtiqueta2 f;
    Ativa(&f);
    // A rejected search leaves Edit1 at 000002, ARAME, first in the shared list's name order
    // rather than the lowest code.
    AoAbrir("TFormLcPro", [](QWidget *w) { static_cast<QDialog *>(w)->reject(); });
    Clica(f.SpeedButton1);
    QCOMPARE(f.Edit1->text(), QString("000002"));
    AoAbrir("TFormLcPro", [](QWidget *w) {
        Sessao.ProdutoLocalizado = "000003";
        Sessao.CodRetorno = "000003";
        static_cast<QDialog *>(w)->accept();
    });
    Clica(f.SpeedButton2);
    QCOMPARE(f.Edit2->text(), QString("000003"));
    ReiniciaSessao();
}

QTEST_MAIN(TestEtiquetas)
#include "tst_etiquetas.moc"
