// Settings files a damaged disk or a careless hand left behind: the program still
// starts, with the defaults, and reaches the login.
#include "Ambiente.h"
#include "Apoio.h"
#include "app/UnitPrincipal.h"
#include "core/Login.h"
#include "core/Programa.h"
#include "core/Sessao.h"
#include "core/UnSenha.h"
#include "core/UnitTabela.h"
#include "platform/Configuracao.h"
#include "platform/Pastas.h"

#include <QDialog>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

class TestConfiguracaoDanificada : public QObject {
    Q_OBJECT
private slots:
    void init();
    void arquivo_danificado_le_como_ausente_data();
    void arquivo_danificado_le_como_ausente();
    void programa_chega_ao_login_com_os_padroes_data();
    void programa_chega_ao_login_com_os_padroes();
    void imagem_danificada_nao_prende_a_partida_data();
    void imagem_danificada_nao_prende_a_partida();
    void usuario_sem_permissao_no_esquema_e_dito_em_portugues();
};

// Puts a damaged thing where the settings file should be.
static bool danifica(const QString &caminho, const QString &tipo)
{
    QFile::remove(caminho);
    QDir().mkpath(QFileInfo(caminho).path());
    const QByteArray c = QFile::encodeName(caminho);
    if (tipo == "fifo")
        return ::mkfifo(c.constData(), 0666) == 0;
    if (tipo == "pasta")
        return QDir().mkdir(caminho);
    if (tipo == "dev zero")
        return QFile::link("/dev/zero", caminho);
    if (tipo == "linha de 64 MiB") {
        // One line of 64 MiB (a sparse file of zero bytes, no line break).
        const int fd = ::open(c.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        const bool ok = fd >= 0 && ::ftruncate(fd, 64 << 20) == 0;
        if (fd >= 0)
            ::close(fd);
        return ok;
    }
    if (tipo == "grande demais") {
        QFile f(caminho);
        return f.open(QIODevice::WriteOnly) && f.write(QByteArray(64 * 1024, 'x') + "\r\n") > 0;
    }
    return false;
}

void TestConfiguracaoDanificada::init()
{
    ReiniciaSessao();
    LoginValido = "N";
    Programa::DefineSaida([](int) {});
}

void TestConfiguracaoDanificada::arquivo_danificado_le_como_ausente_data()
{
    QTest::addColumn<QString>("tipo");
    for (const char *t : {"fifo", "pasta", "dev zero", "linha de 64 MiB", "grande demais"})
        QTest::newRow(t) << QString(t);
}

void TestConfiguracaoDanificada::arquivo_danificado_le_como_ausente()
{
    QFETCH(QString, tipo);
    Ambiente amb(false);
    const QString arq = Pastas::ArquivoDados("Cupom.INI");
    QVERIFY(danifica(arq, tipo));
    Configuracao c(arq);
    QVERIFY(!c.existe());
    QCOMPARE(c.quantidade(), 0);
    QCOMPARE(c.linha(10, "7"), QString("7"));
    bool existe = true;
    QCOMPARE(Configuracao::LeLinhas(arq, &existe), QStringList());
    QVERIFY(!existe);
    // A file of a settings file's size through a link still reads.
    QVERIFY(Configuracao::GravaLinhas(amb.raiz() + "/real.ini", {"1", "2"}));
    QFile::remove(arq);
    QDir().rmdir(arq);
    QVERIFY(QFile::link(amb.raiz() + "/real.ini", arq));
    QCOMPARE(Configuracao::LeLinhas(arq), (QStringList{"1", "2"}));
}

void TestConfiguracaoDanificada::programa_chega_ao_login_com_os_padroes_data()
{
    QTest::addColumn<QString>("tipo");
    for (const char *t : {"fifo", "pasta", "dev zero", "linha de 64 MiB"})
        QTest::newRow(t) << QString(t);
}

void TestConfiguracaoDanificada::programa_chega_ao_login_com_os_padroes()
{
    QFETCH(QString, tipo);
    Ambiente amb(false);
    // Every file read on the way to the login.
    for (const QString &arq : {Pastas::Mapeia("c:\\Quintor\\Fkesa\\SetupRede.Ini"), Pastas::Mapeia(ArquivoConexao),
                               Pastas::ArquivoPrograma("terminal.ini"), Pastas::ArquivoPrograma("dispositivos.ini"),
                               Pastas::ArquivoDados("ImpFiscal.INI"), Pastas::ArquivoDados("Mensagem.INI"),
                               Pastas::ArquivoDados("templogo.ini"), Pastas::ArquivoDados("Cupom.INI")})
        QVERIFY2(danifica(arq, tipo), qPrintable(arq));

    // A read that waited on one of them would never reach the login: the function's
    // own limit names it; no clock is read here.
    TLogon logon;
    QVERIFY(logon.DataModuleCreate());
    QVERIFY(logon.Conecta.isOpen());
    TTabela tab(&logon);
    bool login = false;
    AoAbrir("TFormProtecao", [&login](QWidget *w) { login = true; static_cast<QDialog *>(w)->reject(); }, EsperaMaxima);
    TFormPrincipal janela;
    QVERIFY(login);
    QCOMPARE(Sessao.Terminal, QString("01"));
    QCOMPARE(amb.textos(), QStringList());
}

void TestConfiguracaoDanificada::imagem_danificada_nao_prende_a_partida_data()
{
    QTest::addColumn<QString>("tipo");
    for (const char *t : {"fifo", "pasta", "dev zero", "linha de 64 MiB"})
        QTest::newRow(t) << QString(t);
}

void TestConfiguracaoDanificada::imagem_danificada_nao_prende_a_partida()
{
    QFETCH(QString, tipo);
    Ambiente amb(false);
    // The start-up picture and the one templogo.ini names.
    amb.gravaDados("templogo.ini", {"c:\\Quintor\\Fkesa\\imagens\\central.jpg"});
    for (const QString &arq : {Pastas::Mapeia("c:\\Quintor\\Fkesa\\imagens\\TempLogo.jpg"),
                               Pastas::Mapeia("c:\\Quintor\\Fkesa\\imagens\\central.jpg")})
        QVERIFY2(danifica(arq, tipo), qPrintable(arq));

    TLogon logon;
    QVERIFY(logon.DataModuleCreate());
    TTabela tab(&logon);
    bool login = false;
    AoAbrir("TFormProtecao", [&login](QWidget *w) { login = true; static_cast<QDialog *>(w)->reject(); }, EsperaMaxima);
    TFormPrincipal janela;
    QVERIFY(login);
    QCOMPARE(amb.textos(), QStringList());
}

void TestConfiguracaoDanificada::usuario_sem_permissao_no_esquema_e_dito_em_portugues()
{
    Ambiente amb(false);
    // A user of the engine that owns nothing in the databases.
    QVERIFY(Configuracao::GravaLinhas(Pastas::Mapeia(ArquivoConexao), {"VISITANTE", "x"}));
    TLogon logon;
    logon.DataModuleCreate();
    TTabela tab(&logon);
    AoAbrir("TFormProtecao", [](QWidget *w) { static_cast<QDialog *>(w)->reject(); }, 5000);
    TFormPrincipal janela;
    QVERIFY(!amb.textos().isEmpty());
    const QString texto = amb.textos().last();
    QVERIFY2(texto.startsWith("O usuário do Conexao.INI não tem permissão para ler o esquema do banco de dados"),
             qPrintable(texto));
    QVERIFY2(texto.contains("\n"), qPrintable(texto));   // the engine's words after the program's
}

QTEST_MAIN(TestConfiguracaoDanificada)
#include "tst_configuracaodanificada.moc"
