/*
 * Exercises the output-port functions used to print: AbrePorta opens a name, EscrevePorta sends
 * one line and FechaPorta closes it. Names are looked up in dispositivos.ini, which maps COM1,
 * LPT1 or LPT2 to local paths, or taken as Windows-style file paths under the test root. Each test
 * checks the bytes that arrived and the messages recorded in amb.caixas. A failed open or write
 * shows an error message, while writing or closing with nothing open stays silent.
 */
#include "Ambiente.h"
#include "FifoTeste.h"
#include "FimComOTeste.h"
#include "platform/Configuracao.h"
#include "platform/Pastas.h"
#include "sales/UnitComGavImp.h"

#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

class TestComGavImp : public QObject {
    Q_OBJECT
private slots:
    void porta_serial_recebe_as_linhas_com_cr_lf();
    void arquivo_existente_recebe_as_linhas_no_fim();
    void nome_que_nao_existe_e_informado_e_nada_e_escrito();
    void escrever_sem_abrir_nao_manda_nada();
    void escrita_que_falha_mostra_erro_ao_tentar_imprimir();
    void porta_que_nao_recebe_mostra_erro_ao_tentar_imprimir_sem_prender_a_tela_data();
    void porta_que_nao_recebe_mostra_erro_ao_tentar_imprimir_sem_prender_a_tela();
    void arquivo_do_sistema_nunca_e_aberto_como_porta();
};

// Reads a whole file. When the file cannot be opened it returns the marker <ausente>, so a
// comparison fails visibly instead of matching an empty file.
static QByteArray conteudo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

// "COM1" is a pseudo-terminal whose other end socat copies into a file.
void TestComGavImp::porta_serial_recebe_as_linhas_com_cr_lf()
{
    // The test is skipped rather than failed when socat is missing.
    if (QStandardPaths::findExecutable("socat").isEmpty())
        QSKIP("socat not installed: no pseudo-terminal to stand for COM1");
    Ambiente amb(false);
    const QString pty = amb.raiz() + "/com1", saida = amb.raiz() + "/com1.bin";
    QProcess socat;
    LigaAoTeste(socat);
    socat.start("socat", {"-u", "pty,raw,echo=0,link=" + pty, "OPEN:" + saida + ",creat,trunc"});
    QVERIFY(socat.waitForStarted());
    // socat creates the pty link and the output file asynchronously, so the test waits until both
    // exist before pointing COM1 at the link.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(pty) && QFile::exists(saida), EsperaMaxima);
    QVERIFY(Configuracao::GravaLinhas(Pastas::ArquivoPrograma("dispositivos.ini"), {"COM1=" + pty}));

    QVERIFY(AbrePorta("COM1"));
    EscrevePorta("  ----  Item Cancelado  ----");
    EscrevePorta("Feijão 1kg");
    FechaPorta();
    // A lowercase name with a trailing colon reaches the same mapping.
    QVERIFY(AbrePorta("com1:"));
    EscrevePorta("");
    FechaPorta();
    // Each line ends in CR LF, and an empty line sends CR LF alone. ã arrives as the single byte
    // 0xE3, so text is written in a one-byte encoding.
    const QByteArray esperado("  ----  Item Cancelado  ----\r\nFeij\xe3o 1kg\r\n\r\n");
    QTRY_COMPARE_WITH_TIMEOUT(conteudo(saida), esperado, EsperaMaxima);
    QVERIFY(amb.caixas.isEmpty());
    socat.terminate();
    socat.waitForFinished(3000);
}

void TestComGavImp::arquivo_existente_recebe_as_linhas_no_fim()
{
    Ambiente amb(false);
    const QString arq = amb.raiz() + "/bobina.txt";
    QVERIFY(Configuracao::GravaLinhas(arq, {"linha 1"}));
    // The drive-letter path is mapped into the test root whatever its case, and opened for
    // appending behind the existing line.
    QVERIFY(AbrePorta("C:\\BOBINA.TXT"));
    EscrevePorta("linha 2");
    EscrevePorta("linha 3");
    FechaPorta();
    QCOMPARE(conteudo(arq), QByteArray("linha 1\r\nlinha 2\r\nlinha 3\r\n"));
    QVERIFY(amb.caixas.isEmpty());
}

void TestComGavImp::nome_que_nao_existe_e_informado_e_nada_e_escrito()
{
    Ambiente amb(false);
    const QString no = amb.raiz() + "/sem-porta";
    QVERIFY(Configuracao::GravaLinhas(Pastas::ArquivoPrograma("dispositivos.ini"), {"LPT2=" + no}));
    // An unmapped target and a missing file each make AbrePorta fail with one message and create
    // nothing. The writes and closes after them add no message, hence two in total.
    QVERIFY(!AbrePorta("LPT2"));
    EscrevePorta("linha");
    FechaPorta();
    QVERIFY(!AbrePorta("c:\\nao-existe.txt"));
    EscrevePorta("linha");
    FechaPorta();
    QCOMPARE(amb.caixas.size(), 2);
    QVERIFY(amb.textos().at(0).startsWith("    Erro ao tentar imprimir     \n"));
    QVERIFY(amb.textos().at(0).contains(no));
    QVERIFY(!QFile::exists(no));
    QVERIFY(!QFile::exists(amb.raiz() + "/nao-existe.txt"));
}

void TestComGavImp::escrever_sem_abrir_nao_manda_nada()
{
    Ambiente amb(false);
    // Closing with nothing open, then writing, must not raise any message.
    FechaPorta();
    EscrevePorta("linha");
    FechaPorta();
    QVERIFY(amb.caixas.isEmpty());
}

void TestComGavImp::escrita_que_falha_mostra_erro_ao_tentar_imprimir()
{
    Ambiente amb(false);
    // /dev/full accepts the open but fails every write.
    QVERIFY(Configuracao::GravaLinhas(Pastas::ArquivoPrograma("dispositivos.ini"), {"LPT1=/dev/full"}));
    QVERIFY(AbrePorta("LPT1"));
    EscrevePorta("linha 1");
    EscrevePorta("linha 2");
    FechaPorta();
    // Told once for the printout.
    QCOMPARE(amb.textos(), QStringList{"    Erro ao tentar imprimir     "});
}

void TestComGavImp::porta_que_nao_recebe_mostra_erro_ao_tentar_imprimir_sem_prender_a_tela_data()
{
    QTest::addColumn<int>("leitor");
    QTest::newRow("ninguem le") << int(FifoTeste::Leitor::Nenhum);
    QTest::newRow("leitor parou de ler") << int(FifoTeste::Leitor::Parado);
}

void TestComGavImp::porta_que_nao_recebe_mostra_erro_ao_tentar_imprimir_sem_prender_a_tela()
{
    QFETCH(int, leitor);
    Ambiente amb(false);
    const QString no = amb.raiz() + "/lp0";
    FifoTeste fifo(no, FifoTeste::Leitor(leitor));
    QVERIFY(fifo.pronta());
    QVERIFY(Configuracao::GravaLinhas(Pastas::ArquivoPrograma("dispositivos.ini"), {"LPT1=" + no}));
    // The port's own give-up ends the write (a write that waited would stop here until
    // the function's limit); no clock of the test's is read.
    if (AbrePorta("LPT1")) {
        EscrevePorta("  ----  Item Cancelado  ----");
        EscrevePorta("ARROZ TIPO 1");
    }
    FechaPorta();
    // Either the open or the writes may fail, depending on the reader, but both branches must end
    // with exactly one message.
    QCOMPARE(amb.caixas.size(), 1);
    QVERIFY(amb.textos().first().startsWith("    Erro ao tentar imprimir     "));
}

void TestComGavImp::arquivo_do_sistema_nunca_e_aberto_como_porta()
{
    Ambiente amb(false);
    amb.gravaDados("Cupom.INI", {"S", "S"});
    const QByteArray antes = conteudo(amb.dados() + "/Cupom.INI");
    // A path that resolves to Cupom.INI in the data folder is refused before opening. The file
    // stays byte for byte as it was, and the refusal message says it is not permitted.
    QVERIFY(!AbrePorta("c:\\quintor\\fkesa\\CUPOM.INI"));
    EscrevePorta("linha");
    FechaPorta();
    QCOMPARE(conteudo(amb.dados() + "/Cupom.INI"), antes);
    QCOMPARE(amb.caixas.size(), 1);
    QVERIFY(amb.textos().first().contains("não permitida"));
}

QTEST_MAIN(TestComGavImp)
#include "tst_comgavimp.moc"
