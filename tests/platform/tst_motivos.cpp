// A save or a port that fails says why in Portuguese, each reason its own, the same
// table for the settings files, the printer ports and the scale and drawer ports.
#include "Ambiente.h"
#include "platform/Configuracao.h"
#include "platform/Motivos.h"
#include "platform/Pastas.h"
#include "platform/PortaSerial.h"
#include "platform/Portas.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// The system's own English line for the errno, which the operator must never read.
QString ingles(int e) { return QString::fromLatin1(std::strerror(e)); }

}

class TestMotivos : public QObject {
    Q_OBJECT
private slots:
    // SIGXFSZ's default action ends the process; ignoring it makes a write past RLIMIT_FSIZE in
    // the "cheio" row fail with EFBIG, so the test keeps running.
    void initTestCase() { std::signal(SIGXFSZ, SIG_IGN); }
    void cada_erro_tem_seu_motivo_em_portugues_data();
    void cada_erro_tem_seu_motivo_em_portugues();
    void gravacao_recusada_diz_o_motivo_verdadeiro_data();
    void gravacao_recusada_diz_o_motivo_verdadeiro();
    void porta_que_falha_diz_o_motivo_em_portugues_data();
    void porta_que_falha_diz_o_motivo_em_portugues();
    void porta_da_balanca_que_nao_existe_e_nao_encontrada();
};

void TestMotivos::cada_erro_tem_seu_motivo_em_portugues_data()
{
    QTest::addColumn<int>("erro");
    QTest::addColumn<QString>("motivo");
    // Each row pairs an errno with the exact text Motivos::Sistema must return. ENOSPC and EDQUOT
    // share "disco cheio", and EFBIG extends that same phrase with the size limit.
    QTest::newRow("sem permissão") << EACCES << "sem permissão de gravação";
    QTest::newRow("disco somente leitura") << EROFS << "o disco só permite leitura";
    QTest::newRow("disco cheio") << ENOSPC << "disco cheio";
    QTest::newRow("cota") << EDQUOT << "disco cheio";
    QTest::newRow("limite de tamanho") << EFBIG << "disco cheio: o arquivo passou do tamanho permitido";
    QTest::newRow("nome longo") << ENAMETOOLONG << "nome de arquivo longo demais";
    QTest::newRow("não encontrado") << ENOENT << "arquivo, pasta ou dispositivo não encontrado";
    QTest::newRow("arquivo no lugar da pasta") << ENOTDIR << "a pasta não existe: há um arquivo com o nome dela";
    QTest::newRow("pasta no nome") << EISDIR << "há uma pasta com esse nome";
    QTest::newRow("sem aparelho") << ENXIO << "não há aparelho ligado a esta porta";
    QTest::newRow("sem dispositivo") << ENODEV << "o dispositivo não existe neste computador";
    QTest::newRow("em uso") << EBUSY << "em uso por outro programa";
    QTest::newRow("falha de gravação") << EIO << "falha de leitura ou gravação no disco ou no aparelho";
    QTest::newRow("leitor foi embora") << EPIPE << "o destino deixou de receber os dados";
    // A code with no reason of its own falls back to a generic phrase that carries the number, for
    // example 4095 gives "falha do sistema (código 4095)".
    QTest::newRow("desconhecido") << 4095 << "falha do sistema (código 4095)";
}

void TestMotivos::cada_erro_tem_seu_motivo_em_portugues()
{
    QFETCH(int, erro); QFETCH(QString, motivo);
    QCOMPARE(Motivos::Sistema(erro), motivo);
}

void TestMotivos::gravacao_recusada_diz_o_motivo_verdadeiro_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("motivo");
    QTest::addColumn<int>("erro");
    // Each row sets up one real failure. The column holds the reason expected inside the
    // parentheses of the message, and the errno whose English system text must not appear.
    QTest::newRow("nome de 300 letras") << "longo" << "nome de arquivo longo demais" << ENAMETOOLONG;
    QTest::newRow("disco cheio") << "cheio" << "disco cheio" << EFBIG;
    QTest::newRow("arquivo no lugar da pasta") << "arquivo na pasta" << "a pasta não existe" << ENOTDIR;
}

void TestMotivos::gravacao_recusada_diz_o_motivo_verdadeiro()
{
    QFETCH(QString, caso); QFETCH(QString, motivo); QFETCH(int, erro);
    Ambiente amb(false);
    QString caminho = amb.dados() + "/relatorio.txt";
    if (caso == "longo")
        caminho = amb.dados() + "/" + QString(300, QLatin1Char('a')) + ".txt";
    if (caso == "arquivo na pasta") {
        // A plain file named "ocupado" stands where a folder is needed, so any path through it
        // fails with ENOTDIR.
        QVERIFY(Configuracao::GravaLinhas(amb.dados() + "/ocupado", {"x"}));
        caminho = amb.dados() + "/ocupado/relatorio.txt";
    }
    rlimit antes {};
    // The current file-size limit is saved here so it can be put back after the write.
    getrlimit(RLIMIT_FSIZE, &antes);
    if (caso == "cheio") {
        rlimit cheio = antes;
        // A soft limit of one byte makes any write of the report line exceed it.
        cheio.rlim_cur = 1;
        setrlimit(RLIMIT_FSIZE, &cheio);
    }
    QString texto;
    const bool gravou = Configuracao::GravaArquivo(caminho, "uma linha do relatório\r\n", &texto);
    // The limit is restored before any QVERIFY, because a failing check returns early and would
    // leave the one-byte limit in force for later rows.
    setrlimit(RLIMIT_FSIZE, &antes);
    QVERIFY(!gravou);
    QVERIFY2(texto.startsWith("Não foi possível gravar o arquivo "), qPrintable(texto));
    // The reason is checked only as a prefix after "(", so the EFBIG text, which begins with
    // "disco cheio", still matches the "disco cheio" row.
    QVERIFY2(texto.contains("(" + motivo), qPrintable(texto));
    // A catch-all wording must not stand in for the real reason.
    QVERIFY2(!texto.contains("disco cheio ou arquivo em uso"), qPrintable(texto));
    // The strerror text for the same errno must not reach the operator, in any letter case.
    QVERIFY2(!texto.contains(ingles(erro), Qt::CaseInsensitive), qPrintable(texto));
    // No half-written file is left behind.
    QCOMPARE(QDir(amb.dados()).entryList(QDir::Files | QDir::Hidden).filter(".txt"), QStringList());
}

void TestMotivos::porta_que_falha_diz_o_motivo_em_portugues_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("motivo");
    QTest::addColumn<int>("erro");
    QTest::newRow("nó que não existe") << "ausente" << "arquivo, pasta ou dispositivo não encontrado" << ENOENT;
    QTest::newRow("fifo sem leitor") << "fifo" << "não há aparelho ligado a esta porta" << ENXIO;
    QTest::newRow("pasta no lugar do nó") << "pasta" << "há uma pasta com esse nome" << EISDIR;
}

void TestMotivos::porta_que_falha_diz_o_motivo_em_portugues()
{
    QFETCH(QString, caso); QFETCH(QString, motivo); QFETCH(int, erro);
    Ambiente amb(false);
    // In the "ausente" row nothing is created at this path, which gives ENOENT.
    const QString no = amb.raiz() + "/porta";
    // Creates a FIFO that no process reads; this row expects the ENXIO reason.
    if (caso == "fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(no).constData(), 0644), 0);
    if (caso == "pasta")
        QVERIFY(QDir().mkpath(no));
    // Maps LPT1 to the prepared node in dispositivos.ini, so abre("LPT1") tries to open it.
    QVERIFY(Configuracao::GravaLinhas(Pastas::ArquivoPrograma("dispositivos.ini"), {"LPT1=" + no}));
    Portas::Saida s;
    QVERIFY(!s.abre("LPT1", Portas::Saida::Modo::Novo));
    // The port's message must end with ": " and the reason, with nothing after it.
    QVERIFY2(s.erro().endsWith(": " + motivo), qPrintable(s.erro()));
    QVERIFY2(!s.erro().contains(ingles(erro), Qt::CaseInsensitive), qPrintable(s.erro()));
}

void TestMotivos::porta_da_balanca_que_nao_existe_e_nao_encontrada()
{
    Ambiente amb(false);
    const QString no = amb.raiz() + "/ttyNenhum";
    QString erro;
    // A missing node yields an empty device and an error message quoting the path.
    QVERIFY(PortaSerial::Dispositivo(no, true, &erro).isEmpty());
    QCOMPARE(erro, QStringLiteral("Porta \"%1\" não encontrada").arg(no));
    // A plain file stays refused as a port that may not be used.
    QVERIFY(Configuracao::GravaLinhas(no, {"x"}));
    // The file exists now, yet it is still refused, this time with a different message.
    QVERIFY(PortaSerial::Dispositivo(no, true, &erro).isEmpty());
    QVERIFY2(erro.contains("não permitida"), qPrintable(erro));
}

QTEST_MAIN(TestMotivos)
#include "tst_motivos.moc"
