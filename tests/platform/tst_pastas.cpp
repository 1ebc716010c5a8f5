/*
 * Checks the platform layer against a temporary root. It maps Windows-style paths onto real files
 * without regard to letter case and reads and writes settings files with CRLF line ends in
 * Latin-1. It also checks that fresh databases hold their initial rows and that the root follows
 * MERCAVO_RAIZ on every call.
 */
#include "Ambiente.h"
#include "core/Login.h"
#include "platform/Configuracao.h"
#include "platform/Pastas.h"

#include <QSqlQuery>
#include <QtTest>

class TestPastas : public QObject {
    Q_OBJECT
private slots:
    void caminhos_windows_acham_arquivos_sem_olhar_maiusculas();
    void configuracao_le_e_grava_linhas_windows();
    void bancos_novos_abrem_com_as_linhas_iniciais();
    void raiz_segue_a_variavel_quando_ela_muda();
};

void TestPastas::caminhos_windows_acham_arquivos_sem_olhar_maiusculas()
{
    Ambiente amb(false);
    QFile f(amb.raiz() + "/Quintor/Fkesa/SetupRede.Ini");
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    // The drive letter is dropped, backslashes become slashes, and each part is matched to the
    // existing file's own letter case.
    QCOMPARE(Pastas::Mapeia("c:\\quintor\\fkesa\\SETUPREDE.INI"), amb.raiz() + "/Quintor/Fkesa/SetupRede.Ini");
    QCOMPARE(Pastas::Mapeia("C:\\recibo.txt"), amb.raiz() + "/recibo.txt");
    // The data folder is Quintor/Fkesa under the root.
    QCOMPARE(Pastas::Dados(), amb.raiz() + "/Quintor/Fkesa");
}

void TestPastas::configuracao_le_e_grava_linhas_windows()
{
    Ambiente amb(false);
    const QString arq = Pastas::ArquivoDados("Cupom.INI");
    QVERIFY(Configuracao::GravaLinhas(arq, {"Promoção", "", "S"}));
    QFile f(arq);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The expected bytes are Latin-1, with 0xE7 for ç and 0xE3 for ã. Every line ends in CRLF, the
    // last one too, and the empty middle line is kept.
    QCOMPARE(f.readAll(), QByteArray("Promo\xe7\xe3o\r\n\r\nS\r\n"));
    Configuracao c(arq);
    QCOMPARE(c.linha(0), QString("Promoção"));
    QCOMPARE(c.linha(1, "x"), QString("x"));
    QCOMPARE(c.linha(2), QString("S"));
    QCOMPARE(c.linha(9, "7"), QString("7"));
    // "S" is not a number, so inteiro falls back to the default 5.
    QCOMPARE(c.inteiro(2, 5), 5);
}

void TestPastas::bancos_novos_abrem_com_as_linhas_iniciais()
{
    // Uses the default Ambiente, unlike the Ambiente(false) used elsewhere; the test relies on it
    // giving logon() with three open connections.
    Ambiente amb;
    QVERIFY(amb.logon()->Conecta.isOpen());
    QVERIFY(amb.logon()->ComCheque.isOpen());
    QVERIFY(amb.logon()->ConLocal.isOpen());
    QSqlQuery q(amb.logon()->Conecta);
    QVERIFY(q.exec("SELECT NOME, BX FROM FORMAPAGA ORDER BY CD"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QString("DINHEIRO"));
    // The first GEN_ID call on RECARQ returns 1, so a new database starts that generator at zero.
    QVERIFY(q.exec("SELECT GEN_ID(RECARQ,1) AS teste FROM GeraID"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 1);
}

void TestPastas::raiz_segue_a_variavel_quando_ela_muda()
{
    // Presence and value are saved apart, so an unset variable stays unset rather than becoming
    // empty.
    const bool tinha = qEnvironmentVariableIsSet("MERCAVO_RAIZ");
    const QByteArray antes = qgetenv("MERCAVO_RAIZ");
    qputenv("MERCAVO_RAIZ", "/tmp/um//lugar/");
    // Doubled and trailing slashes are removed, and each call reads the variable again, so the
    // change on the next line shows at once.
    QCOMPARE(Pastas::Raiz(), QString("/tmp/um/lugar"));
    qputenv("MERCAVO_RAIZ", "/tmp/outro");
    QCOMPARE(Pastas::Raiz(), QString("/tmp/outro"));
    qunsetenv("MERCAVO_RAIZ");
    // With the variable unset, the root falls back to the fixed system folder.
    QCOMPARE(Pastas::Raiz(), QString("/var/lib/mercavo"));
    if (tinha)
        qputenv("MERCAVO_RAIZ", antes);
}

QTEST_MAIN(TestPastas)
#include "tst_pastas.moc"
