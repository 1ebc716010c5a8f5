/*
 * Tests output to ports and printers. Portas maps Windows port names to Linux devices or files and
 * writes through Portas::Saida, Impressoras sends raw jobs, text and drawn pages to a CUPS
 * spooler, and Rtf builds RTF documents. initTestCase starts a private spooler through
 * SpoolerTeste with two queues, Bobina and Escritorio, the latter as default; tests that need it
 * skip through PRECISA_SPOOLER when it could not start. A test that changes the spooler puts it
 * back before returning, so later tests find both queues accepting. Each test works inside a
 * throwaway Ambiente whose root folder holds file outputs and the device table.
 */
#include "Ambiente.h"
#include "FifoTeste.h"
#include "SpoolerTeste.h"
#include "platform/Configuracao.h"
#include "platform/Impressoras.h"
#include "platform/Pastas.h"
#include "platform/Portas.h"
#include "platform/Relatorio.h"
#include "platform/RelatorioPrevia.h"
#include "platform/Rtf.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QScopeGuard>
#include <QToolButton>
#include <QtTest>
#include <cups/cups.h>

class TestImpressoras : public QObject {
    Q_OBJECT
private slots:
    // Runs once before all tests; a spooler that cannot start only raises a warning, so the tests
    // that do not need it still run.
    void initTestCase();

    void nomes_windows_de_portas_chegam_aos_dispositivos_data();
    void nomes_windows_de_portas_chegam_aos_dispositivos();
    void a_tabela_de_dispositivos_muda_o_destino_de_uma_porta();
    void arquivo_novo_e_criado_ou_esvaziado_e_dispositivo_ausente_nao_vira_arquivo();
    void abrir_so_existente_escreve_no_fim_e_nao_cria();
    void escrita_que_falha_e_informada();
    void porta_que_nao_recebe_falha_sem_prender_o_programa_data();
    void porta_que_nao_recebe_falha_sem_prender_o_programa();
    void texto_sai_em_windows_1252();

    void spooler_lista_as_impressoras_e_a_padrao();
    void impressora_e_achada_sem_olhar_maiusculas();
    void trabalho_bruto_chega_byte_a_byte();
    void texto_sai_pela_impressora_na_fonte_dada();
    void sem_impressora_instalada_o_texto_falha();
    void cada_rota_diz_que_nada_foi_impresso_nomeando_a_impressora_data();
    void cada_rota_diz_que_nada_foi_impresso_nomeando_a_impressora();
    void paginas_saem_pelo_spooler_no_papel_da_impressora();

    void rtf_guarda_brancos_fontes_e_especiais();

private:
    std::unique_ptr<SpoolerTeste> m_spooler;
    // Set once by initTestCase and read by PRECISA_SPOOLER.
    bool m_temSpooler = false;
};

void TestImpressoras::initTestCase()
{
    m_spooler = std::make_unique<SpoolerTeste>();
    m_temSpooler = m_spooler->inicia();
    if (m_temSpooler) {
        QVERIFY(m_spooler->adicionaFila("Bobina"));
        // The true argument makes Escritorio the default queue, as
        // spooler_lista_as_impressoras_e_a_padrao checks.
        QVERIFY(m_spooler->adicionaFila("Escritorio", true));
    } else {
        qWarning("private cupsd cannot run here: %s", qPrintable(m_spooler->motivo()));
    }
}

// A macro rather than a function, because QSKIP must return from the test slot itself.
#define PRECISA_SPOOLER() \
    if (!m_temSpooler) QSKIP(qPrintable("private cupsd cannot run here: " + m_spooler->motivo()))

void TestImpressoras::nomes_windows_de_portas_chegam_aos_dispositivos_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("caminho");
    // LPTn maps to /dev/lp(n-1), COMn to /dev/ttyS(n-1) and USBn to /dev/usb/lp(n-1), with a bare
    // USB counting as USB1; a trailing colon and surrounding blanks are ignored.
    QTest::newRow("LPT1") << "LPT1" << "/dev/lp0";
    QTest::newRow("lpt2 com dois pontos") << "lpt2:" << "/dev/lp1";
    QTest::newRow("COM1") << "COM1" << "/dev/ttyS0";
    QTest::newRow("COM3 com brancos") << " COM3 " << "/dev/ttyS2";
    QTest::newRow("USB sem numero") << "USB" << "/dev/usb/lp0";
    QTest::newRow("USB2:") << "USB2:" << "/dev/usb/lp1";
    // LPT0 names no device and becomes a file in a folder under the root; a drive letter is
    // dropped and the rest taken from the root; a bare name goes to the same folder as LPT0.
    QTest::newRow("LPT0 e arquivo") << "LPT0" << "@/Mercavo/LPT0";
    QTest::newRow("arquivo com drive") << "c:\\recibo.txt" << "@/recibo.txt";
    QTest::newRow("arquivo sem pasta") << "cupom.txt" << "@/Mercavo/cupom.txt";
}

void TestImpressoras::nomes_windows_de_portas_chegam_aos_dispositivos()
{
    QFETCH(QString, nome);
    QFETCH(QString, caminho);
    Ambiente amb(false);
    caminho.replace("@", amb.raiz());
    QCOMPARE(Portas::Caminho(nome), caminho);
    // EhDispositivo is true exactly for the rows that did not map into the root.
    QCOMPARE(Portas::EhDispositivo(nome), !caminho.startsWith(amb.raiz()));
}

void TestImpressoras::a_tabela_de_dispositivos_muda_o_destino_de_uma_porta()
{
    Ambiente amb(false);
    // Keys match regardless of case and of a trailing colon; a line without = is skipped, and an
    // empty value leaves the default, so USB3 is still /dev/usb/lp2.
    QVERIFY(Configuracao::GravaLinhas(Pastas::ArquivoPrograma("dispositivos.ini"),
                                      {"com1=/dev/pts/7", "LPT1:=/dev/usb/lp0", "linha sem sinal", "USB3="}));
    QCOMPARE(Portas::Caminho("COM1"), QString("/dev/pts/7"));
    QCOMPARE(Portas::Caminho("LPT1"), QString("/dev/usb/lp0"));
    QCOMPARE(Portas::Caminho("USB3"), QString("/dev/usb/lp2"));
    QCOMPARE(Portas::Caminho("COM2"), QString("/dev/ttyS1"));
}

// Returns <ausente> when the file cannot be opened, so an absent file never equals real content.
static QByteArray conteudo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

void TestImpressoras::arquivo_novo_e_criado_ou_esvaziado_e_dispositivo_ausente_nao_vira_arquivo()
{
    Ambiente amb(false);
    const QString arq = amb.raiz() + "/recibo.txt";
    // The longer text is written first and the short one second, so only ok remaining proves Novo
    // truncates.
    for (const QByteArray &b : {QByteArray("primeira vez e longa\r\n"), QByteArray("ok\r\n")}) {
        Portas::Saida s;
        QVERIFY(s.abre("c:\\recibo.txt", Portas::Saida::Modo::Novo));
        QVERIFY(s.escreve(b));
        QVERIFY(s.fecha());
    }
    QCOMPARE(conteudo(arq), QByteArray("ok\r\n"));

    const QString no = amb.raiz() + "/dev-ausente";
    QVERIFY(Configuracao::GravaLinhas(Pastas::ArquivoPrograma("dispositivos.ini"), {"LPT1=" + no}));
    Portas::Saida s;
    // A table path that does not exist is not created as a regular file, and the error names it.
    QVERIFY(!s.abre("LPT1", Portas::Saida::Modo::Novo));
    QVERIFY(s.erro().contains(no));
    QVERIFY(!QFile::exists(no));
}

void TestImpressoras::abrir_so_existente_escreve_no_fim_e_nao_cria()
{
    Ambiente amb(false);
    Portas::Saida s;
    // Existente fails on an absent file and does not create it.
    QVERIFY(!s.abre("c:\\bobina.txt", Portas::Saida::Modo::Existente));
    QVERIFY(!QFile::exists(amb.raiz() + "/bobina.txt"));
    QVERIFY(Configuracao::GravaLinhas(amb.raiz() + "/bobina.txt", {"item 1"}));
    QVERIFY(s.abre("c:\\bobina.txt", Portas::Saida::Modo::Existente));
    QVERIFY(s.escreve("item 2\r\n"));
    QVERIFY(s.fecha());
    // GravaLinhas ends its line with CR LF, and the second write is appended after it.
    QCOMPARE(conteudo(amb.raiz() + "/bobina.txt"), QByteArray("item 1\r\nitem 2\r\n"));
}

void TestImpressoras::escrita_que_falha_e_informada()
{
    Ambiente amb(false);
    // /dev/full opens normally but every write fails for lack of space, so escreve must report the
    // failure.
    QVERIFY(Configuracao::GravaLinhas(Pastas::ArquivoPrograma("dispositivos.ini"), {"LPT2=/dev/full"}));
    Portas::Saida s;
    QVERIFY(s.abre("LPT2", Portas::Saida::Modo::Novo));
    QVERIFY(!s.escreve("linha\r\n"));
    QVERIFY(!s.erro().isEmpty());
    Portas::Saida fechada;
    // Writing through a Saida that was never opened also fails.
    QVERIFY(!fechada.escreve("x"));
}

void TestImpressoras::porta_que_nao_recebe_falha_sem_prender_o_programa_data()
{
    QTest::addColumn<int>("leitor");
    QTest::addColumn<int>("fechaApos");   // ms after the write starts; -1 never
    QTest::addColumn<bool>("abre");
    // Nenhum: nobody reads, so opening fails. Parado: a reader that never reads, so open succeeds
    // and the write must give up. With 300, the reader leaves during the write.
    QTest::newRow("ninguem le") << int(FifoTeste::Leitor::Nenhum) << -1 << false;
    QTest::newRow("leitor parou de ler") << int(FifoTeste::Leitor::Parado) << -1 << true;
    QTest::newRow("leitor sai no meio da escrita") << int(FifoTeste::Leitor::Parado) << 300 << true;
}

void TestImpressoras::porta_que_nao_recebe_falha_sem_prender_o_programa()
{
    QFETCH(int, leitor);
    QFETCH(int, fechaApos);
    QFETCH(bool, abre);
    Ambiente amb(false);
    const QString no = amb.raiz() + "/lp0";
    FifoTeste fifo(no, FifoTeste::Leitor(leitor));
    QVERIFY(fifo.pronta());
    QVERIFY(Configuracao::GravaLinhas(Pastas::ArquivoPrograma("dispositivos.ini"), {"LPT1=" + no}));
    // What ends the wait is the port's give-up, never a clock of the test's (a write that
    // blocked would stop here until the function's limit).
    Portas::Saida s;
    QCOMPARE(s.abre("LPT1", Portas::Saida::Modo::Novo), abre);
    if (abre) {
        if (fechaApos >= 0)
            fifo.fechaLeitorApos(fechaApos);
        // 2002 bytes with no consumer: escreve must return false with the path in the error
        // instead of blocking.
        QVERIFY(!s.escreve(QByteArray(2000, 'a') + "\r\n"));
        QVERIFY(s.erro().contains(no));
        if (fechaApos < 0)   // a reader that stays and takes nothing: the limit gave up
            QVERIFY2(s.erro().contains("a porta parou de receber os dados"), qPrintable(s.erro()));
        s.fecha();
    } else {
        QVERIFY(s.erro().contains(no));
    }
}

void TestImpressoras::texto_sai_em_windows_1252()
{
    // Windows-1252: ç is 0xe7, ã is 0xe3 and € is 0x80.
    QCOMPARE(Portas::Codifica("Promoção € 1"), QByteArray("Promo\xe7\xe3o \x80 1"));
    // A character outside Windows-1252 and the control code point U+008C both become ?, while Œ
    // (U+0152) maps to its byte 0x8c.
    QCOMPARE(Portas::Codifica(QString(QChar(0x4e2d)) + QChar(0x8c) + QChar(0x152)), QByteArray("??\x8c"));
}

void TestImpressoras::spooler_lista_as_impressoras_e_a_padrao()
{
    PRECISA_SPOOLER();
    // Names are the installed queues in this order, and the default is the one added with true.
    QCOMPARE(Impressoras::Nomes(), QStringList({"Bobina", "Escritorio"}));
    QCOMPARE(Impressoras::Padrao(), QString("Escritorio"));
}

void TestImpressoras::impressora_e_achada_sem_olhar_maiusculas()
{
    PRECISA_SPOOLER();
    // Acha returns the installed spelling whatever the case, and empty text when nothing matches;
    // Bruta::abre fails for such a name.
    QCOMPARE(Impressoras::Acha("BOBINA"), QString("Bobina"));
    QCOMPARE(Impressoras::Acha("escritorio"), QString("Escritorio"));
    QCOMPARE(Impressoras::Acha("Outra"), QString());
    Impressoras::Bruta b;
    QVERIFY(!b.abre("Outra"));
}

void TestImpressoras::trabalho_bruto_chega_byte_a_byte()
{
    PRECISA_SPOOLER();
    Impressoras::Bruta b;
    QVERIFY(b.abre("bobina"));
    QVERIFY(b.inicia("Minha impressão"));
    // Control bytes, non-ASCII bytes and 0x8c must reach the queue unchanged, written in two
    // pieces split at byte 10, mid-line.
    const QByteArray dados("\x0f" "linha 1\r\n\x0f" "Promo\xe7\xe3o\r\n\x1bv\x8c\r\n", 26);
    QVERIFY(b.escreve(dados.left(10)));
    QVERIFY(b.escreve(dados.mid(10)));
    QVERIFY2(b.finaliza(), qPrintable(b.erro()));
    // recebe returns the job the queue got, compared whole against dados.
    QCOMPARE(m_spooler->recebe("Bobina"), dados);
}

void TestImpressoras::texto_sai_pela_impressora_na_fonte_dada()
{
    PRECISA_SPOOLER();
    // Fonte keeps the requested family name with a fixed-pitch face; the PDF shows the face
    // actually embedded is DejaVu Sans Mono.
    const QFont f = Impressoras::Fonte("Lucida Console", 9);
    QCOMPARE(f.family(), QString("Lucida Console"));
    QVERIFY(QFontInfo(f).fixedPitch());
    QString erro;
    // The line holding only character 14 and the empty line produce no text in the PDF, as
    // LinhasPdf shows.
    QVERIFY2(Impressoras::ImprimeTexto("BOBINA", {QString(QChar(14)), "  CUPOM DE VENDA", "", "Total      12,50"}, f,
                                       "Mercavo", &erro),
             qPrintable(erro));
    const QByteArray pdf = m_spooler->recebe("Bobina");
    QVERIFY(pdf.startsWith("%PDF"));
    QVERIFY(pdf.contains("DejaVuSansMono"));
    const QString texto = SpoolerTeste::TextoPdf(pdf);
    QVERIFY(texto.contains("CUPOM DE VENDA"));
    QCOMPARE(SpoolerTeste::LinhasPdf(pdf), QStringList({"  CUPOM DE VENDA", "Total      12,50"}));

    // A name not installed prints on the default printer.
    QVERIFY(Impressoras::ImprimeTexto("Inexistente", {"na padrao"}, f, "Mercavo", &erro));
    // The job lands on Escritorio, the default queue.
    QVERIFY(SpoolerTeste::TextoPdf(m_spooler->recebe("Escritorio")).contains("na padrao"));
}

void TestImpressoras::sem_impressora_instalada_o_texto_falha()
{
    Ambiente amb(false);
    const QByteArray antes = qgetenv("CUPS_SERVER");
    // Points libcups at a socket that does not exist, so no printer can be listed or used.
    cupsSetServer(qPrintable(amb.raiz() + "/sem-spooler.sock"));
    QVERIFY(Impressoras::Nomes().isEmpty());
    QString erro;
    QVERIFY(!Impressoras::ImprimeTexto("", {"x"}, Impressoras::Fonte("Lucida Console", 7), "Mercavo", &erro));
    QVERIFY(!erro.isEmpty());
    // Restores the server from CUPS_SERVER, or the library default when it was unset, so later
    // tests reach the private spooler again.
    cupsSetServer(antes.isEmpty() ? nullptr : antes.constData());
}

// One A4 page of a report holding one line.
static DocumentoRelatorio umaPagina()
{
    DocumentoRelatorio d;
    d.titulo = QStringLiteral("Listagem");
    // 794 by 1123 is A4 at 96 pixels per inch: 210 mm / 25.4 * 96 ≈ 794.
    d.tamanho = QSizeF(794, 1123);
    d.tamanhoMm = QSizeF(210, 297);
    d.fontes << QFont(QStringLiteral("DejaVu Sans"), 10);
    d.alturasFonte << 16;
    ItemPagina t;
    t.texto = QStringLiteral("TOTAL GERAL 30,00");
    // indice 0 selects the first entry of fontes and of alturasFonte.
    t.indice = 0;
    t.area = QRectF(40, 40, 400, 20);
    d.paginas << QList<ItemPagina>{t};
    return d;
}

void TestImpressoras::cada_rota_diz_que_nada_foi_impresso_nomeando_a_impressora_data()
{
    QTest::addColumn<QString>("rota");    // bruta: a raw job; texto: lines in a font; pagina: the report preview's "Imprimir"
    QTest::addColumn<QString>("falha");   // recusa: cupsreject; parado: no cupsd; inexistente: no queue installed
    QTest::addColumn<QString>("texto");
    // Builds the refusal text naming the queue, which every route must produce word for word.
    const auto recusa = [](const char *fila) {
        return QStringLiteral("A impressora \"%1\" não está aceitando trabalhos: nada foi impresso.").arg(fila);
    };
    const QString semServico = "O serviço de impressão não respondeu: nada foi impresso na impressora %1. Confira se o "
                               "serviço está no ar e tente de novo.";
    const QString inexistente = "A impressora \"Bobina\" não existe no serviço de impressão: nada foi impresso.";
    for (const char *rota : {"bruta", "texto"}) {
        QTest::addRow("%s, fila que recusa trabalhos", rota) << rota << "recusa" << recusa("Bobina");
        QTest::addRow("%s, servico parado", rota) << rota << "parado" << semServico.arg("\"Bobina\"");
        QTest::addRow("%s, impressora que nao existe", rota) << rota << "inexistente" << inexistente;
    }
    // The report prints on the default printer, which a stopped spooler cannot name.
    QTest::newRow("pagina, fila que recusa trabalhos") << "pagina" << "recusa" << recusa("Escritorio");
    // With the spooler stopped, the default cannot be looked up, so the text says padrão instead
    // of a queue name.
    QTest::newRow("pagina, servico parado") << "pagina" << "parado" << semServico.arg("padrão");
    // With no queue at all, the preview reports that no printer is installed; the padding spaces
    // are part of the text.
    QTest::newRow("pagina, impressora que nao existe") << "pagina" << "inexistente"
                                                       << "     Nenhuma impressora instalada     ";
}

void TestImpressoras::cada_rota_diz_que_nada_foi_impresso_nomeando_a_impressora()
{
    PRECISA_SPOOLER();
    QFETCH(QString, rota);
    QFETCH(QString, falha);
    QFETCH(QString, texto);
    Ambiente amb(false);
    // The report preview prints on the default, so for that route the failure is set up on
    // Escritorio.
    const QString fila = rota == "pagina" ? "Escritorio" : "Bobina";
    bool ok = true;
    if (falha == "recusa")
        ok = m_spooler->aceitaTrabalhos(fila, false);
    else if (falha == "parado")
        ok = m_spooler->para();
    else
        ok = m_spooler->removeFila("Bobina") && m_spooler->removeFila("Escritorio");
    // Runs on every exit, including an early return after a failed QVERIFY, so the spooler goes
    // back to two accepting queues for later tests.
    auto volta = qScopeGuard([&] {
        if (falha == "recusa")
            QVERIFY(m_spooler->aceitaTrabalhos(fila, true));
        else if (falha == "parado")
            QVERIFY(m_spooler->retoma());
        else
            QVERIFY(m_spooler->adicionaFila("Bobina") && m_spooler->adicionaFila("Escritorio", true));
    });
    QVERIFY(ok);
    QString erro;
    if (rota == "bruta") {
        Impressoras::Bruta b;
        // Any step may fail; what counts is that the chain does not succeed and erro holds the
        // reason.
        QVERIFY(!(b.abre("Bobina") && b.inicia("Minha impressão") && b.escreve("linha\r\n") && b.finaliza()));
        erro = b.erro();
    } else if (rota == "texto") {
        QVERIFY(!Impressoras::ImprimeTexto("Bobina", {"linha"}, Impressoras::Fonte("Lucida Console", 9), "Mercavo", &erro));
    } else {
        TelaPrevia tela(umaPagina());
        tela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tela));
        QTest::mouseClick(tela.findChild<QToolButton *>("Imprimir"), Qt::LeftButton);
        // The preview reports its error in one message box, which Ambiente collects in caixas.
        QCOMPARE(amb.caixas.size(), 1);
        QCOMPARE(amb.caixas.first().tipo, Mensagens::Tipo::Erro);
        erro = amb.textos().first();
        tela.close();
    }
    QCOMPARE(erro, texto);
    if (falha == "recusa") {
        // A refused job must not reach the other queue either; the first check waits 300 ms.
        QVERIFY(m_spooler->nadaRecebido("Bobina", 300));
        QVERIFY(m_spooler->nadaRecebido("Escritorio", 0));
    }
}

// Drawn pages go to the spooler as one PDF on the printer's paper, its margins kept.
void TestImpressoras::paginas_saem_pelo_spooler_no_papel_da_impressora()
{
    PRECISA_SPOOLER();
    QString erro;
    QRectF area;
    // The callback draws on the device it is given and reports success; its paint rectangle in
    // points is kept for the position check.
    QVERIFY2(Impressoras::ImprimePaginas("bobina", "Duas folhas", nullptr, [&](QPagedPaintDevice &folha) {
        area = folha.pageLayout().paintRect(QPageLayout::Point);
        QPainter p;
        if (!p.begin(&folha))
            return false;
        p.drawText(QPointF(0, 500), "PRIMEIRA FOLHA");
        // newPage starts the second sheet, and PalavrasPdf numbers pages from 0.
        folha.newPage();
        p.drawText(QPointF(0, 500), "SEGUNDA FOLHA");
        return p.end();
    }, &erro), qPrintable(erro));
    const QByteArray pdf = m_spooler->recebe("Bobina");
    QVERIFY(pdf.startsWith("%PDF"));
    const QList<SpoolerTeste::Palavra> palavras = SpoolerTeste::PalavrasPdf(pdf);
    QStringList vistas;
    for (const auto &w : palavras)
        vistas << QStringLiteral("%1 %2").arg(w.pagina).arg(w.texto);
    QCOMPARE(vistas, QStringList({"0 PRIMEIRA", "0 FOLHA", "1 SEGUNDA", "1 FOLHA"}));
    // From the printable area's corner, not the paper's.
    QVERIFY2(qAbs(palavras.first().x - area.left()) < 2, qPrintable(QString::number(palavras.first().x)));
    // A page drawing that fails sends nothing.
    QVERIFY(!Impressoras::ImprimePaginas("Bobina", "Nada", nullptr, [](QPagedPaintDevice &) { return false; }, &erro));
    QVERIFY(erro.contains("nada foi impresso"));
    QVERIFY(m_spooler->nadaRecebido("Bobina", 300));
}

void TestImpressoras::rtf_guarda_brancos_fontes_e_especiais()
{
    Rtf::Documento d;
    // fonte returns the font's table index and reuses it for a name already added; the second
    // argument marks a fixed-pitch font and the third gives its alternative.
    const int mono = d.fonte("Lucida Console", true, "DejaVu Sans Mono");
    const int outra = d.fonte("Arial");
    QCOMPARE(d.fonte("Lucida Console"), mono);
    // Leading blanks are kept, braces and backslash are escaped, and Windows-1252 letters become
    // \'hh escapes.
    d.paragrafo("  a {b} \\ Promoção", mono, 10);
    Rtf::Trecho t1{"Total", outra, 12, true};
    Rtf::Trecho t2{" 中", mono, 7.5};
    d.paragrafo({t1, t2}, Rtf::Alinhamento::Centro);
    const QByteArray r = d.gera();
    QVERIFY(r.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0"));
    // Fixed-pitch fonts are written as fmodern fprq1 with their alternative, others as fnil fprq2.
    QVERIFY(r.contains("{\\fonttbl{\\f0\\fmodern\\fprq1\\fcharset0 Lucida Console{\\*\\falt DejaVu Sans Mono};}"
                       "{\\f1\\fnil\\fprq2\\fcharset0 Arial;}}"));
    QVERIFY(r.contains("\\pard\\plain\\f0\\fs20\\b0\\i0   a \\{b\\} \\\\ Promo\\'e7\\'e3o\\par"));
    // Each run resets bold and italic; Centro gives qc, and bold true gives b.
    QVERIFY(r.contains("\\pard\\plain\\qc\\f1\\fs24\\b\\i0 Total\\f0\\fs15\\b0\\i0  \\u20013?\\par"));
    QVERIFY(r.trimmed().endsWith('}'));
}


QTEST_MAIN(TestImpressoras)
#include "tst_impressoras.moc"
