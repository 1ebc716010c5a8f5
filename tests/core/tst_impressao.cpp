/*
 * Exercises the printing layer: text centring, destination codes, reading Cupom.INI, and the
 * routes EnviaImpressao takes to a port file, a CUPS queue, the raw route or the preview window.
 * initTestCase starts one private spooler with the queues Bobina and Escritorio, and tests that
 * need it skip through PRECISA_SPOOLER when it could not start. Each test builds an Ambiente and
 * writes Cupom.INI lines with cupom(). It then calls the code under test and inspects what
 * arrived: file bytes, PDF lines and word heights from the spooler, message boxes captured in
 * amb.caixas, and preview texts captured through AoAbrir hooks.
 */
#include "Ambiente.h"
#include "SpoolerTeste.h"
#include "core/ConfigCupom.h"
#include "core/UnitBiblioteca.h"
#include "core/UnitVisao.h"
#include "platform/Configuracao.h"
#include "platform/Pastas.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QtTest>
#include <cups/cups.h>

// Indexed by the enum below, so the two lists must keep the same order; data rows store the enum
// as int and the tests look the variant up with TodasVariantes[variante].
static const VarianteImpressao TodasVariantes[] = {Variantes::CupomVista, Variantes::CupomPrazo, Variantes::MaisVendidos,
                                                   Variantes::Relatorio, Variantes::Sangria, Variantes::OrcamentoCompacto,
                                                   Variantes::ItemAItem};
enum { VVista, VPrazo, VMaisVendidos, VRelatorio, VSangria, VOrcamento, VItem };

class TestImpressao : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void centraliza_texto_em_40_ou_80_colunas_data();
    void centraliza_texto_em_40_ou_80_colunas();
    void codigo_de_destino_do_indice_exato_data();
    void codigo_de_destino_do_indice_exato();
    void configuracao_do_cupom_le_cada_linha_aparada();

    void porta_recebe_as_linhas_e_o_pulso_da_variante_data();
    void porta_recebe_as_linhas_e_o_pulso_da_variante();
    void informa_porta_com_branco_no_fim_imprime_na_padrao();
    void linha_de_controle_do_modo_precede_o_texto_na_impressora_data();
    void linha_de_controle_do_modo_precede_o_texto_na_impressora();
    void sem_cupom_ini_a_padrao_imprime_sem_linha_de_controle();
    void cupom_a_prazo_termina_com_esc_v_d_tambem_na_impressora();
    void visualizar_com_brancos_mostra_a_previa_linha_a_linha();
    void nao_imprimir_nao_manda_nada();
    void porta_que_falha_mostra_a_previa_so_nas_variantes_com_recurso_data();
    void porta_que_falha_mostra_a_previa_so_nas_variantes_com_recurso();
    void sem_impressora_o_cupom_vai_para_a_previa_e_o_relatorio_avisa();
    void rota_bruta_manda_cada_linha_depois_do_caractere_15();
    void rota_bruta_sem_a_impressora_avisa_e_nao_imprime();
    void falha_do_servico_de_impressao_e_dita_em_portugues_com_o_nome_da_impressora_data();
    void falha_do_servico_de_impressao_e_dita_em_portugues_com_o_nome_da_impressora();

    void destino_nunca_e_arquivo_de_dados_data();
    void destino_nunca_e_arquivo_de_dados();
    void porta_com_arquivo_do_banco_e_recusada_sem_gravar();

    void previa_salva_documento_rtf_com_doc_acrescentado();
    void previa_imprime_na_impressora_escolhida_no_tamanho_do_cupom();

private:
    TTextoImpressao recibo() const;
    QByteArray imprime(const QString &modo, const QString &fila);
    // Created once in initTestCase and shared by every test, so a test that refuses jobs, stops
    // the service or removes queues must restore them before it returns.
    std::unique_ptr<SpoolerTeste> m_spooler;
    // False when the spooler failed to start or either queue could not be added; tests that only
    // peek at the spooler check it instead of skipping.
    bool m_temSpooler = false;
};

// Skips the calling test and reports the spooler's reason. In the mode test it is placed after the
// checks that need no spooler, so those still run.
#define PRECISA_SPOOLER() \
    if (!m_temSpooler) QSKIP(qPrintable("private cupsd cannot run here: " + m_spooler->motivo()))

void TestImpressao::initTestCase()
{
    m_spooler = std::make_unique<SpoolerTeste>();
    // Short-circuits, so a failed start adds no queues. Escritorio gets the second argument true,
    // and the tests that print without a named printer expect their job there.
    m_temSpooler = m_spooler->inicia() && m_spooler->adicionaFila("Bobina") && m_spooler->adicionaFila("Escritorio", true);
    // Only a warning: tests that don't need CUPS still run and pass.
    if (!m_temSpooler)
        qWarning("private cupsd cannot run here: %s", qPrintable(m_spooler->motivo()));
}

// Cupom.INI with the given lines set, the others empty.
static void cupom(Ambiente &amb, const QMap<int, QString> &valores)
{
    // Sixteen empty lines, indices 0 to 15, so every key passed to cupom() must lie in that range.
    QStringList l(16);
    for (auto it = valores.begin(); it != valores.end(); ++it)
        l[it.key()] = it.value();
    amb.gravaDados("Cupom.INI", l);
}

static QByteArray conteudo(const QString &caminho)
{
    QFile f(caminho);
    // A missing file yields a visible marker, so a comparison fails with readable output instead
    // of an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

TTextoImpressao TestImpressao::recibo() const
{
    // Five lines covering centring, a rule, accented letters, a blank line and a short last line.
    // The 15-character title is centred in 40 columns: (40 - 15) / 2 = 12.5, rounded down to 12
    // spaces, which is what every expected output starts with.
    TTextoImpressao b;
    b.Adiciona(CentralizaTexto("MERCADO CENTRAL", 40));
    b.Adiciona(QString(39, '='));
    b.Adiciona("Promoção       2,000x        1,25=   2,50");
    b.Adiciona("");
    b.Adiciona("Op.: ANA");
    return b;
}

// Records every preview shown: its lines.
struct Previas {
    // One entry per preview opened, each the editor's text split on newlines.
    QList<QStringList> textos;
    void espera()
    {
        AoAbrir("TFormVisao", [this](QWidget *w) {
            // findChild returns null when no child has this name, and the next line would then
            // dereference it.
            auto *t = w->findChild<QPlainTextEdit *>("impzorvi");
            textos.append(t->toPlainText().split('\n'));
            QVERIFY(t->font().family() == "Lucida Console");
            static_cast<QDialog *>(w)->close();
        });
    }
};

// brancos is the count of spaces put before the text: half the spare columns, rounded down, and
// never negative. For 5 in 40 the spare is 35, half is 17.5, so 17; for 41 in 40 there is nothing
// to spare.
void TestImpressao::centraliza_texto_em_40_ou_80_colunas_data()
{
    QTest::addColumn<int>("tamanho");
    QTest::addColumn<int>("colunas");
    QTest::addColumn<int>("brancos");
    QTest::newRow("36 em 40") << 36 << 40 << 2;
    QTest::newRow("41 em 40 sem brancos") << 41 << 40 << 0;
    QTest::newRow("40 em 40") << 40 << 40 << 0;
    QTest::newRow("39 em 40: meio arredonda para cima") << 39 << 40 << 0;
    QTest::newRow("5 em 40") << 5 << 40 << 17;
    QTest::newRow("8 em 40") << 8 << 40 << 16;
    QTest::newRow("vazio em 40") << 0 << 40 << 20;
    QTest::newRow("5 em 80") << 5 << 80 << 37;
    QTest::newRow("79 em 80") << 79 << 80 << 0;
}

void TestImpressao::centraliza_texto_em_40_ou_80_colunas()
{
    QFETCH(int, tamanho);
    QFETCH(int, colunas);
    QFETCH(int, brancos);
    const QString texto = QString(tamanho, 'x');
    // Padding is only on the left, so no trailing spaces are expected.
    QCOMPARE(CentralizaTexto(texto, colunas), QString(brancos, ' ') + texto);
}

// Only plain numerals map to a code: 1 and 2 give SM1 and SM2, 3 gives S1 and 9 gives S7, while 10
// and 12 give JT. 13, a space on either side, empty text or a word all fall back to VI, the same
// code as 0.
void TestImpressao::codigo_de_destino_do_indice_exato_data()
{
    QTest::addColumn<QString>("indice");
    QTest::addColumn<QString>("codigo");
    QTest::newRow("0") << "0" << "VI";
    QTest::newRow("1") << "1" << "SM1";
    QTest::newRow("2") << "2" << "SM2";
    QTest::newRow("3") << "3" << "S1";
    QTest::newRow("9") << "9" << "S7";
    QTest::newRow("10") << "10" << "JT";
    QTest::newRow("12") << "12" << "JT";
    QTest::newRow("13") << "13" << "VI";
    QTest::newRow("com branco") << " 1" << "VI";
    QTest::newRow("branco no fim") << "3 " << "VI";
    QTest::newRow("vazio") << "" << "VI";
    QTest::newRow("texto") << "Visualizar" << "VI";
}

void TestImpressao::codigo_de_destino_do_indice_exato()
{
    QFETCH(QString, indice);
    QFETCH(QString, codigo);
    QCOMPARE(DestinoImpressao(indice), codigo);
}

void TestImpressao::configuracao_do_cupom_le_cada_linha_aparada()
{
    Ambiente amb(false);
    QVERIFY(!ConfigCupom::Le().existe);
    QCOMPARE(ConfigCupom::Le().Fonte(), 7);
    QCOMPARE(ConfigCupom::Le().Avanco(), 5);
    cupom(amb, {{2, "M"}, {3, "V"}, {6, " S "}, {8, "2"}, {9, "Informa porta "}, {10, "x"}, {14, " LPT2 "}, {15, "3"}});
    const ConfigCupom c = ConfigCupom::Le();
    QVERIFY(c.existe);
    QCOMPARE(c.ImprimeItemAItem, QString("S"));
    QCOMPARE(c.DestinoCupom, QString("Informa porta"));
    QCOMPARE(c.linha(9), QString("Informa porta "));
    QCOMPARE(c.PortaCupom, QString("LPT2"));
    QCOMPARE(c.Fonte(), 7);
    QCOMPARE(c.Avanco(), 3);
    QCOMPARE(c.Colunas(), 80);
}

// pulso is what a port receives after the text: ESC v 140 for a cash sale and for top sellers, ESC
// v d for a credit sale, and nothing for a report, a slip or item by item. Each pulse ends in
// CRLF, like the text lines.
void TestImpressao::porta_recebe_as_linhas_e_o_pulso_da_variante_data()
{
    QTest::addColumn<int>("variante");
    QTest::addColumn<QByteArray>("pulso");
    QTest::newRow("venda a vista: ESC v 140") << int(VVista) << QByteArray("\x1b" "v" "\x8c" "\r\n");
    QTest::newRow("venda a prazo: ESC v d") << int(VPrazo) << QByteArray("\x1b" "vd\r\n");
    QTest::newRow("mais vendidos: ESC v 140") << int(VMaisVendidos) << QByteArray("\x1b" "v" "\x8c" "\r\n");
    QTest::newRow("relatorio: sem pulso") << int(VRelatorio) << QByteArray();
    QTest::newRow("sangria: sem pulso") << int(VSangria) << QByteArray();
    QTest::newRow("item a item: sem pulso") << int(VItem) << QByteArray();
}

void TestImpressao::porta_recebe_as_linhas_e_o_pulso_da_variante()
{
    QFETCH(int, variante);
    QFETCH(QByteArray, pulso);
    Ambiente amb(false);
    const QString arq = amb.raiz() + "/recibo.txt";
    // The file is first filled with a longer line, so the exact comparison below proves the port
    // write replaces the old content instead of overwriting it in place.
    QVERIFY(Configuracao::GravaLinhas(arq, {"uma impressao anterior bem mais longa que esta"}));
    // The Windows path lands at amb.raiz()/recibo.txt, so the drive letter maps to the environment
    // root and the name's case is ignored.
    cupom(amb, {{8, "2"}, {9, "Informa porta"}, {14, "C:\\RECIBO.TXT"}});
    QVERIFY(EnviaImpressao(recibo(), ConfigCupom::Le(), TodasVariantes[variante]));
    // Port output uses CRLF line endings, the 12-space centring and a single byte for each
    // accented letter.
    const QByteArray esperado = QByteArray("            MERCADO CENTRAL\r\n") + QByteArray(39, '=') + "\r\n"
                                + "Promo\xe7\xe3o       2,000x        1,25=   2,50\r\n\r\nOp.: ANA\r\n" + pulso;
    QCOMPARE(conteudo(arq), esperado);
    // A successful send shows no message box at all.
    QVERIFY(amb.caixas.isEmpty());
}

void TestImpressao::informa_porta_com_branco_no_fim_imprime_na_padrao()
{
    PRECISA_SPOOLER();
    Ambiente amb(false);
    cupom(amb, {{9, "Informa porta "}, {14, "C:\\recibo.txt"}});
    QVERIFY(EnviaImpressao(recibo(), ConfigCupom::Le(), Variantes::CupomVista));
    const QByteArray pdf = m_spooler->recebe("Escritorio");
    QVERIFY(pdf.startsWith("%PDF"));
    // The receipt's blank line yields no line in the extracted PDF text, so four lines remain.
    QCOMPARE(SpoolerTeste::LinhasPdf(pdf),
             QStringList({"            MERCADO CENTRAL", QString(39, '='), "Promoção       2,000x        1,25=   2,50",
                          "Op.: ANA"}));
    QVERIFY(!pdf.contains("\x1bv\x8c"));
    QVERIFY(!QFile::exists(amb.raiz() + "/recibo.txt"));
    // Bobina stays empty, so the job went to one queue only.
    QVERIFY(m_spooler->nadaRecebido("Bobina", 200));
}

// The first word's height on the page and the distance between two lines.
static QPair<double, double> primeiraLinha(const QByteArray &pdf)
{
    // Words come in page order, and y grows down the page. y0 is the first word's height and y1
    // the first height more than half a unit lower, so words on the same line are skipped. With a
    // single line y1 stays -1 and the distance comes out negative.
    const auto palavras = SpoolerTeste::PalavrasPdf(pdf);
    double y0 = -1, y1 = -1;
    for (const auto &p : palavras) {
        if (y0 < 0)
            y0 = p.y;
        else if (p.y > y0 + 0.5) {
            y1 = p.y;
            break;
        }
    }
    // For example, a first word at 50 and a next line at 62 give {50, 12}.
    return {y0, y1 - y0};
}

// Sends a two-line report straight to the named queue in the given mode, without reading
// Cupom.INI, and returns what the spooler received. Two lines let primeiraLinha measure the
// spacing between lines.
QByteArray TestImpressao::imprime(const QString &modo, const QString &fila)
{
    TTextoImpressao b;
    b.Adiciona("CUPOM");
    b.Adiciona("SEGUNDA");
    EnviaImpressao(b, fila, "LPT1", modo, Variantes::Relatorio);
    return m_spooler->recebe(fila);
}

// Modes 1, 2 and 3 put one line holding a single control character (15, 14 or 18) before the text.
// Mode 4, and a 2 with a leading space, add nothing, so the mode must match exactly.
void TestImpressao::linha_de_controle_do_modo_precede_o_texto_na_impressora_data()
{
    QTest::addColumn<QString>("modo");
    QTest::addColumn<QString>("controle");
    QTest::newRow("1: caractere 15") << "1" << QString(QChar(15));
    QTest::newRow("2: caractere 14") << "2" << QString(QChar(14));
    QTest::newRow("3: caractere 18") << "3" << QString(QChar(18));
    QTest::newRow("4: nenhum") << "4" << QString();
    QTest::newRow("2 com branco: nenhum") << " 2" << QString();
}

void TestImpressao::linha_de_controle_do_modo_precede_o_texto_na_impressora()
{
    QFETCH(QString, modo);
    QFETCH(QString, controle);
    TTextoImpressao b;
    b.Adiciona("CUPOM");
    const QStringList linhas = LinhasTextoImpressora(b, modo, PulsoGaveta::Esc140);
    const QStringList esperadas = controle.isEmpty() ? QStringList{"CUPOM"} : QStringList{controle, "CUPOM"};
    QCOMPARE(linhas, esperadas);

    PRECISA_SPOOLER();
    Ambiente amb(false);
    // Baseline without a mode: the first text line sits at the top of the page.
    const auto sem = primeiraLinha(imprime("", "Bobina"));
    const auto com = primeiraLinha(imprime(modo, "Bobina"));
    // A spacing above 1 proves a second line was found, since a single-line page gives a negative
    // value.
    QVERIFY(sem.second > 1);
    // The control line takes the first line of the page.
    QCOMPARE(qRound(com.first - sem.first), controle.isEmpty() ? 0 : qRound(sem.second));
}

// With no Cupom.INI, a cash receipt goes to the default queue with no mode line, so its first line
// sits at the baseline height.
void TestImpressao::sem_cupom_ini_a_padrao_imprime_sem_linha_de_controle()
{
    PRECISA_SPOOLER();
    Ambiente amb(false);
    const auto sem = primeiraLinha(imprime("", "Escritorio"));
    TTextoImpressao b;
    b.Adiciona("CUPOM");
    b.Adiciona("SEGUNDA");
    QVERIFY(EnviaImpressao(b, ConfigCupom::Le(), Variantes::CupomVista));
    const QByteArray pdf = m_spooler->recebe("Escritorio");
    QCOMPARE(SpoolerTeste::LinhasPdf(pdf), QStringList({"CUPOM", "SEGUNDA"}));
    QCOMPARE(qRound(primeiraLinha(pdf).first), qRound(sem.first));
}

void TestImpressao::cupom_a_prazo_termina_com_esc_v_d_tambem_na_impressora()
{
    PRECISA_SPOOLER();
    Ambiente amb(false);
    // "BOBINA" in capitals still reaches the Bobina queue, so printer names match without regard
    // to case.
    cupom(amb, {{8, "1"}, {9, "BOBINA"}});
    QVERIFY(EnviaImpressao(recibo(), ConfigCupom::Le(), Variantes::CupomPrazo));
    const QStringList linhas = SpoolerTeste::LinhasPdf(m_spooler->recebe("Bobina"));
    // Five lines: the receipt's four non-blank lines, then the pulse, whose ESC draws no glyph.
    QCOMPARE(linhas.size(), 5);
    QCOMPARE(linhas.first(), QString("            MERCADO CENTRAL"));
    QCOMPARE(linhas.last().trimmed(), QString("vd"));   // ESC draws no letter
    // Only EscD adds a line: in mode 1 the receipt gives the control line, its five lines and ESC
    // v d, while with Esc140 it stops at six.
    QCOMPARE(LinhasTextoImpressora(recibo(), "1", PulsoGaveta::EscD).last(), QString("\x1bvd"));
    QCOMPARE(LinhasTextoImpressora(recibo(), "1", PulsoGaveta::Esc140).size(), 6);
}

// Spaces around "Visualizar" still select the preview, so this choice is matched after trimming,
// unlike "Informa porta". The preview shows the receipt line for line, blank line included, and
// writes no port file.
void TestImpressao::visualizar_com_brancos_mostra_a_previa_linha_a_linha()
{
    Ambiente amb(false);
    cupom(amb, {{9, "  Visualizar "}, {14, "C:\\recibo.txt"}});
    Previas p;
    p.espera();
    QVERIFY(EnviaImpressao(recibo(), ConfigCupom::Le(), Variantes::CupomVista));
    QCOMPARE(p.textos.size(), 1);
    QCOMPARE(p.textos.first(), recibo().Linhas());
    QVERIFY(!QFile::exists(amb.raiz() + "/recibo.txt"));
    // This test doesn't need the spooler; it only checks that no job arrived when the spooler is
    // running.
    if (m_temSpooler)
        QVERIFY(m_spooler->nadaRecebido("Escritorio", 300));
}

// " Nao Imprimir" with a leading space suppresses every variant. Each call returns true with no
// box, no file and no job.
void TestImpressao::nao_imprimir_nao_manda_nada()
{
    Ambiente amb(false);
    cupom(amb, {{9, " Nao Imprimir"}, {14, "C:\\recibo.txt"}});
    for (const auto &v : TodasVariantes)
        QVERIFY(EnviaImpressao(recibo(), ConfigCupom::Le(), v));
    QVERIFY(amb.caixas.isEmpty());
    QVERIFY(!QFile::exists(amb.raiz() + "/recibo.txt"));
    if (m_temSpooler) {
        QVERIFY(m_spooler->nadaRecebido("Escritorio", 500));
        QVERIFY(m_spooler->nadaRecebido("Bobina", 0));
    }
}

// Only the cash and credit receipts fall back to the preview when their port fails, with the
// "Impressora nao localizada" box; a credit receipt with an empty port counts as a failure. A
// report, top sellers and item by item show one error box and no preview. LPT3, LPT3: and lpt3 all
// resolve to the mapped device.
void TestImpressao::porta_que_falha_mostra_a_previa_so_nas_variantes_com_recurso_data()
{
    QTest::addColumn<int>("variante");
    QTest::addColumn<QString>("porta");
    QTest::addColumn<bool>("previa");
    QTest::newRow("a vista, dispositivo ausente") << int(VVista) << "LPT3" << true;
    QTest::newRow("a prazo, porta vazia") << int(VPrazo) << "" << true;
    QTest::newRow("relatorio, dispositivo ausente") << int(VRelatorio) << "LPT3:" << false;
    QTest::newRow("mais vendidos, pasta ausente") << int(VMaisVendidos) << "c:\\nao\\existe\\r.txt" << false;
    QTest::newRow("item a item, dispositivo ausente") << int(VItem) << "lpt3" << false;
}

void TestImpressao::porta_que_falha_mostra_a_previa_so_nas_variantes_com_recurso()
{
    QFETCH(int, variante);
    QFETCH(QString, porta);
    QFETCH(bool, previa);
    Ambiente amb(false);
    const QString no = amb.raiz() + "/sem-dispositivo";
    // dispositivos.ini maps LPT3 to a path that is never created, and the last check proves a
    // failed send doesn't create it.
    QVERIFY(Configuracao::GravaLinhas(Pastas::ArquivoPrograma("dispositivos.ini"), {"LPT3=" + no}));
    cupom(amb, {{9, "Informa porta"}, {14, porta}});
    Previas p;
    if (previa)
        p.espera();
    // Every row fails, even when the preview has shown the receipt.
    QVERIFY(!EnviaImpressao(recibo(), ConfigCupom::Le(), TodasVariantes[variante]));
    QCOMPARE(amb.caixas.size(), 1);
    if (previa) {
        QCOMPARE(amb.textos(), QStringList{" Impressora nao localizada  "});
        QCOMPARE(p.textos.size(), 1);
        QCOMPARE(p.textos.first(), recibo().Linhas());
    } else {
        QCOMPARE(amb.caixas.first().tipo, Mensagens::Tipo::Erro);
        QVERIFY(!amb.textos().first().trimmed().isEmpty());
        QVERIFY(p.textos.isEmpty());
    }
    QVERIFY(!QFile::exists(no));
}

void TestImpressao::sem_impressora_o_cupom_vai_para_a_previa_e_o_relatorio_avisa()
{
    Ambiente amb(false);
    const QByteArray servidor = qgetenv("CUPS_SERVER");
    // Points the CUPS client at a socket that doesn't exist, so every request fails as if the
    // service were down. The guard below restores the previous server, or the default when
    // CUPS_SERVER was unset, even if a check fails.
    cupsSetServer(qPrintable(amb.raiz() + "/sem-spooler.sock"));
    auto volta = qScopeGuard([&] { cupsSetServer(servidor.isEmpty() ? nullptr : servidor.constData()); });
    cupom(amb, {{9, "Bobina"}});
    Previas p;
    p.espera();
    // The receipt falls back to the preview, and its box joins the "not located" title to a
    // message naming the printer.
    QVERIFY(!EnviaImpressao(recibo(), ConfigCupom::Le(), Variantes::CupomVista));
    QCOMPARE(amb.textos(), QStringList{" Impressora nao localizada  \nO serviço de impressão não respondeu: nada foi "
                                       "impresso na impressora \"Bobina\". Confira se o serviço está no ar e tente de "
                                       "novo."});
    QCOMPARE(p.textos.size(), 1);
    // Cleared so the report's box is counted alone. The report shows an error and opens no second
    // preview, so the count stays at 1.
    amb.caixas.clear();
    QVERIFY(!EnviaImpressao(recibo(), ConfigCupom::Le(), Variantes::Relatorio));
    QCOMPARE(amb.caixas.size(), 1);
    QCOMPARE(amb.caixas.first().tipo, Mensagens::Tipo::Erro);
    QCOMPARE(p.textos.size(), 1);
}

// A slip takes the raw route: each line goes unchanged to the queue, prefixed with character 15
// and ended with CRLF, and the blank line is sent as well.
void TestImpressao::rota_bruta_manda_cada_linha_depois_do_caractere_15()
{
    PRECISA_SPOOLER();
    Ambiente amb(false);
    cupom(amb, {{8, "2"}, {9, "bobina"}});
    QVERIFY(EnviaImpressao(recibo(), ConfigCupom::Le(), Variantes::Sangria));
    const QByteArray esperado = QByteArray("\x0f            MERCADO CENTRAL\r\n\x0f") + QByteArray(39, '=') + "\r\n"
                                + "\x0fPromo\xe7\xe3o       2,000x        1,25=   2,50\r\n\x0f\r\n\x0fOp.: ANA\r\n";
    QCOMPARE(m_spooler->recebe("Bobina"), esperado);

    // The slip honours "Informa porta" as a port.
    cupom(amb, {{9, "Informa porta"}, {14, "c:\\sangria.txt"}});
    QVERIFY(EnviaImpressao(recibo(), ConfigCupom::Le(), Variantes::Sangria));
    // The port file gets the lines without the character 15 prefix.
    QVERIFY(conteudo(amb.raiz() + "/sangria.txt").startsWith("            MERCADO CENTRAL\r\n"));
    QVERIFY(amb.caixas.isEmpty());
}

void TestImpressao::rota_bruta_sem_a_impressora_avisa_e_nao_imprime()
{
    PRECISA_SPOOLER();
    Ambiente amb(false);
    // On the raw route, a name with no queue fails with "Impressora não encontrada" instead of
    // printing on the default queue as a text job does.
    cupom(amb, {{9, "Inexistente"}});
    QVERIFY(!EnviaImpressao(recibo(), ConfigCupom::Le(), Variantes::Sangria));
    // The compact quote has no port route: "Informa porta" names a printer.
    cupom(amb, {{9, "Informa porta"}, {14, "c:\\orcamento.txt"}});
    QVERIFY(!EnviaImpressao(recibo(), ConfigCupom::Le(), Variantes::OrcamentoCompacto));
    QCOMPARE(amb.textos(),
             QStringList({"Impressora não encontrada\nA impressora \"Inexistente\" não existe no serviço de impressão: "
                          "nada foi impresso.",
                          "Impressora não encontrada\nA impressora \"Informa porta\" não existe no serviço de "
                          "impressão: nada foi impresso."}));
    QVERIFY(!QFile::exists(amb.raiz() + "/orcamento.txt"));
    QVERIFY(m_spooler->nadaRecebido("Escritorio", 500));
    QVERIFY(m_spooler->nadaRecebido("Bobina", 0));
}

void TestImpressao::falha_do_servico_de_impressao_e_dita_em_portugues_com_o_nome_da_impressora_data()
{
    QTest::addColumn<QString>("falha");      // recusa: the queue rejects jobs; parado: no cupsd; inexistente: no queue
    QTest::addColumn<int>("variante");       // the slip's raw route, a report's or the cash receipt's text printer
    QTest::addColumn<QStringList>("textos"); // the receipt's: its box, then the box of "Imprimir" in its preview
    const QString recusa = "A impressora \"Bobina\" não está aceitando trabalhos: nada foi impresso.";
    const QString semServico = "O serviço de impressão não respondeu: nada foi impresso na impressora \"Bobina\". "
                               "Confira se o serviço está no ar e tente de novo.";
    const QString inexistente = "A impressora \"Bobina\" não existe no serviço de impressão: nada foi impresso.";
    const QString naoLocalizada = " Impressora nao localizada  \n";
    const QString naoEncontrada = "Impressora não encontrada\n";
    // On the raw route a refusal has no title, while a stopped service or a missing queue carry
    // "não encontrada". A text printer gives the message alone. The receipt adds "nao localizada",
    // then a second box from the preview's Imprimir: the refusal again, the stopped service naming
    // the default printer, or "no printer installed" once both queues are gone.
    QTest::newRow("fila que recusa trabalhos na rota bruta") << "recusa" << int(VSangria) << QStringList{recusa};
    QTest::newRow("servico parado na rota bruta") << "parado" << int(VSangria) << QStringList{naoEncontrada + semServico};
    QTest::newRow("impressora que nao existe na rota bruta")
        << "inexistente" << int(VSangria) << QStringList{naoEncontrada + inexistente};
    QTest::newRow("fila que recusa trabalhos na impressora de texto") << "recusa" << int(VRelatorio) << QStringList{recusa};
    QTest::newRow("servico parado na impressora de texto") << "parado" << int(VRelatorio) << QStringList{semServico};
    QTest::newRow("impressora que nao existe na impressora de texto")
        << "inexistente" << int(VRelatorio) << QStringList{inexistente};
    // The preview lists the printers there are, the first chosen: none when the spooler is away.
    QTest::newRow("fila que recusa trabalhos no cupom e na previa")
        << "recusa" << int(VVista) << QStringList{naoLocalizada + recusa, recusa};
    QTest::newRow("servico parado no cupom e na previa")
        << "parado" << int(VVista)
        << QStringList{naoLocalizada + semServico,
                       "O serviço de impressão não respondeu: nada foi impresso na impressora padrão. Confira se o "
                       "serviço está no ar e tente de novo."};
    QTest::newRow("impressora que nao existe no cupom e na previa")
        << "inexistente" << int(VVista)
        << QStringList{naoLocalizada + inexistente, "Nenhuma impressora instalada: nada foi impresso."};
}

void TestImpressao::falha_do_servico_de_impressao_e_dita_em_portugues_com_o_nome_da_impressora()
{
    PRECISA_SPOOLER();
    QFETCH(QString, falha);
    QFETCH(int, variante);
    QFETCH(QStringList, textos);
    Ambiente amb(false);
    cupom(amb, {{9, "Bobina"}});
    // Breaks the shared spooler in the way the row names, then checks the exact boxes shown.
    bool ok = true;
    if (falha == "recusa")
        ok = m_spooler->aceitaTrabalhos("Bobina", false);
    else if (falha == "parado")
        ok = m_spooler->para();
    else   // no queue at all: a name not installed would print on the default one
        ok = m_spooler->removeFila("Bobina") && m_spooler->removeFila("Escritorio");
    // Declared right after the failure is set up and before QVERIFY(ok), so the queues and the
    // service are put back however the test exits.
    auto volta = qScopeGuard([&] {
        if (falha == "recusa")
            QVERIFY(m_spooler->aceitaTrabalhos("Bobina", true));
        else if (falha == "parado")
            QVERIFY(m_spooler->retoma());
        else
            QVERIFY(m_spooler->adicionaFila("Bobina") && m_spooler->adicionaFila("Escritorio", true));
    });
    QVERIFY(ok);
    int previas = 0;
    // Only the receipt opens the preview. The hook presses Imprimir, which produces the second
    // box, then BitBtn1, which the tests press last to leave the preview.
    if (variante == VVista)
        AoAbrir("TFormVisao", [&](QWidget *w) {
            ++previas;
            w->findChild<QPushButton *>("Imprimir")->click();
            w->findChild<QPushButton *>("BitBtn1")->click();
        });
    QVERIFY(!EnviaImpressao(recibo(), ConfigCupom::Le(), TodasVariantes[variante]));
    QCOMPARE(amb.textos(), textos);
    QCOMPARE(previas, variante == VVista ? 1 : 0);
    // A refused job must reach neither queue.
    if (falha == "recusa") {
        QVERIFY(m_spooler->nadaRecebido("Bobina", 300));
        QVERIFY(m_spooler->nadaRecebido("Escritorio", 0));
    }
}

// Ports, plain text files and an empty port are allowed. The database files, Cupom.INI,
// terminal.ini, telefone.db and Garantia.txt are refused in either case and with or without a
// folder, as is a text file that is a symbolic link to the database.
void TestImpressao::destino_nunca_e_arquivo_de_dados_data()
{
    QTest::addColumn<QString>("porta");
    QTest::addColumn<bool>("permitido");
    QTest::newRow("LPT1") << "LPT1" << true;
    QTest::newRow("COM2:") << "COM2:" << true;
    QTest::newRow("arquivo de texto") << "c:\\recibo.txt" << true;
    QTest::newRow("vazio") << "" << true;
    QTest::newRow("banco principal") << "C:\\Quintor\\Fkesa\\KESAQUINTOR16.FDB" << false;
    QTest::newRow("banco local em minusculas") << "c:\\quintor\\fkesa\\kesalocal16.fdb" << false;
    QTest::newRow("Cupom.INI") << "c:\\Quintor\\Fkesa\\cupom.ini" << false;
    QTest::newRow("terminal.ini sem pasta") << "terminal.ini" << false;
    QTest::newRow("telefone.db") << "C:\\Quintor\\Fkesa\\TELEFONE.DB" << false;
    QTest::newRow("Garantia.txt") << "c:\\quintor\\fkesa\\garantia.txt" << false;
    QTest::newRow("atalho para o banco") << "c:\\atalho.txt" << false;
}

void TestImpressao::destino_nunca_e_arquivo_de_dados()
{
    QFETCH(QString, porta);
    QFETCH(bool, permitido);
    Ambiente amb(false);
    // Creates the link that the last row names, before DestinoPermitido resolves the path.
    QVERIFY(QFile::link(amb.dados() + "/KESAQUINTOR16.FDB", amb.raiz() + "/atalho.txt"));
    QString motivo;
    QCOMPARE(DestinoPermitido(porta, &motivo), permitido);
    // A reason is filled in exactly when the destination is refused.
    QCOMPARE(motivo.isEmpty(), permitido);
}

// Hashing the database before and after proves that the refused port wrote nothing. A report shows
// one error box; a receipt also gets the refusal box but still opens the preview.
void TestImpressao::porta_com_arquivo_do_banco_e_recusada_sem_gravar()
{
    Ambiente amb(false);
    const QString banco = amb.dados() + "/KESAQUINTOR16.FDB";
    const QByteArray antes = QCryptographicHash::hash(conteudo(banco), QCryptographicHash::Sha1);
    cupom(amb, {{9, "Informa porta"}, {14, "c:\\quintor\\fkesa\\kesaquintor16.fdb"}});
    QVERIFY(!EnviaImpressao(recibo(), ConfigCupom::Le(), Variantes::Relatorio));
    QCOMPARE(amb.caixas.size(), 1);
    QCOMPARE(amb.caixas.first().tipo, Mensagens::Tipo::Erro);
    QVERIFY(amb.textos().first().contains("não permitida"));
    // A receipt is not lost: it is shown after the refusal.
    Previas p;
    p.espera();
    QVERIFY(!EnviaImpressao(recibo(), ConfigCupom::Le(), Variantes::CupomVista));
    QCOMPARE(p.textos.size(), 1);
    // at(1) because the report's box from earlier was not cleared.
    QVERIFY(amb.textos().at(1).contains("não permitida"));
    QCOMPARE(QCryptographicHash::hash(conteudo(banco), QCryptographicHash::Sha1), antes);
}

void TestImpressao::previa_salva_documento_rtf_com_doc_acrescentado()
{
    Ambiente amb(false);
    const QString raiz = amb.raiz();
    // Answers for three save dialogs: a name without an extension, a name already ending in .doc,
    // then 0 for the third. BitBtn2 is pressed three times.
    amb.responde(1, raiz + "/recibo");
    amb.responde(1, raiz + "/recibo.doc");
    amb.responde(0);
    AoAbrir("TFormVisao", [](QWidget *w) {
        auto *salvar = w->findChild<QPushButton *>("BitBtn2");
        salvar->click();
        salvar->click();
        salvar->click();
        w->findChild<QPushButton *>("BitBtn1")->click();
    });
    MostraVisao(recibo().Texto());
    // One captured box per save dialog, the first one showing the Word filter.
    QCOMPARE(amb.caixas.size(), 3);
    QCOMPARE(amb.caixas.first().texto, QString("Arquivo Word (*.Doc *.DOC)"));
    const QByteArray rtf = conteudo(raiz + "/recibo.doc");
    // The RTF uses code page 1252, Lucida Console with a monospaced fallback, accented letters
    // escaped as \'xx, and a \par plus CRLF after each of the five lines.
    QVERIFY(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
    QVERIFY(rtf.contains("{\\fonttbl{\\f0\\fmodern\\fprq1\\fcharset0 Lucida Console{\\*\\falt DejaVu Sans Mono};}}"));
    QVERIFY(rtf.contains("\\f0\\fs20\\b0\\i0             MERCADO CENTRAL\\par\r\n"));
    QVERIFY(rtf.contains("\\f0\\fs20\\b0\\i0 Promo\\'e7\\'e3o       2,000x        1,25=   2,50\\par\r\n"));
    QCOMPARE(rtf.count("\\par\r\n"), 5);
    // ".doc" is appended even to a name that already ends in it, so both saves wrote the same
    // content, and the third answer left no file.
    QCOMPARE(conteudo(raiz + "/recibo.doc.doc"), rtf);
    QStringList docs = QDir(raiz).entryList({"*.doc"});
    QCOMPARE(docs, QStringList({"recibo.doc", "recibo.doc.doc"}));
}

void TestImpressao::previa_imprime_na_impressora_escolhida_no_tamanho_do_cupom()
{
    PRECISA_SPOOLER();
    Ambiente amb(false);
    cupom(amb, {{8, "2"}, {10, "12"}});
    int tamanhoAntes = 0, tamanhoDepois = 0;
    QString escolhida;
    AoAbrir("TFormVisao", [&](QWidget *w) {
        auto *t = w->findChild<QPlainTextEdit *>("impzorvi");
        tamanhoAntes = t->font().pointSize();
        escolhida = w->findChild<QComboBox *>("ComboBox2")->currentText();
        w->findChild<QPushButton *>("Imprimir")->click();
        tamanhoDepois = t->font().pointSize();
        w->findChild<QPushButton *>("BitBtn1")->click();
    });
    MostraVisao(recibo().Texto());
    QCOMPARE(tamanhoAntes, 10);
    QCOMPARE(tamanhoDepois, 12);
    QCOMPARE(escolhida, QString("Bobina"));
    const QByteArray pdf = m_spooler->recebe("Bobina");
    QCOMPARE(SpoolerTeste::LinhasPdf(pdf).first(), QString("            MERCADO CENTRAL"));
    // No control line whatever the print mode.
    QCOMPARE(qRound(primeiraLinha(pdf).first), qRound(primeiraLinha(imprime("", "Bobina")).first));
    // Printing from the preview raised no box.
    QVERIFY(amb.caixas.isEmpty());
}

QTEST_MAIN(TestImpressao)
#include "tst_impressao.moc"
