/*
 * Checks how the logon works out the three database names from SetupRede.Ini and how
 * DataModuleCreate reacts to the server. gravaSetupRede writes the file. NomesDosBancos turns its
 * lines into names that the test compares with the local paths from NomesLocais, and
 * MontaNomesBancos must agree after TFormVerRede is built. When the server cannot be reached,
 * TFormErro appears, and AoAbrir clicks one of its buttons: Button2 opens the local files and
 * Button1 aborts. The last slot starts a real Firebird server through ServidorTeste and checks
 * that the connection uses TCP.
 */
#include "Ambiente.h"
#include "ServidorTeste.h"
#include "core/Login.h"
#include "core/UnitVerRede.h"
#include "platform/Configuracao.h"
#include "platform/Pastas.h"

#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

class TestLogon : public QObject {
    Q_OBJECT
private slots:
    void setup_rede_da_os_nomes_dos_bancos_data();
    void setup_rede_da_os_nomes_dos_bancos();
    void servidor_que_nao_responde_oferece_conectar_os_arquivos_locais();
    void abortar_termina_sem_abrir_banco();
    void conecta_por_um_servidor_firebird_de_verdade();
};

static void gravaSetupRede(const QByteArray &conteudo)
{
    QFile f(Pastas::Mapeia("c:\\Quintor\\Fkesa\\SetupRede.Ini"));
    // QVERIFY in a void helper only returns from the helper, so the calling slot goes on even if
    // the file could not be written.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
}

// "P", "C" and "L" stand for the local paths of the three files.
static QString expande(QString s, const NomesBancos &locais)
{
    // Each placeholder in an expected value becomes the local path of the matching database.
    s.replace("{P}", locais.Conecta);
    s.replace("{C}", locais.ComCheque);
    s.replace("{L}", locais.ConLocal);
    return s;
}

void TestLogon::setup_rede_da_os_nomes_dos_bancos_data()
{
    QTest::addColumn<bool>("existe");
    QTest::addColumn<QByteArray>("conteudo");
    QTest::addColumn<QString>("conecta");
    QTest::addColumn<QString>("comcheque");
    QTest::addColumn<QString>("conlocal");
    QTest::newRow("arquivo ausente") << false << QByteArray() << "{P}" << "{C}" << "{L}";
    QTest::newRow("arquivo vazio") << true << QByteArray() << "{P}" << "{C}" << "{L}";
    QTest::newRow("endereco curto") << true << QByteArray("srv01\r\n0\r\n") << "{P}" << "{C}" << "{L}";
    QTest::newRow("curto entre brancos e servidor") << true << QByteArray("  srv1   \r\n1\r\n") << "{P}" << "{C}"
                                                    << "127.0.0.1:{L}";
    QTest::newRow("sem servidor e estacao servidor") << true << QByteArray("\r\n1\r\n") << "{P}" << "{C}"
                                                     << "127.0.0.1:{L}";
    QTest::newRow("servidor e terminal") << true << QByteArray("servidor\r\n0\r\n") << "servidor:{P}"
                                         << "servidor:{C}" << "{L}";
    QTest::newRow("endereco com porta") << true << QByteArray("127.0.0.1/3050\r\n0\r\n") << "127.0.0.1/3050:{P}"
                                        << "127.0.0.1/3050:{C}" << "{L}";
    QTest::newRow("branco antes do endereco") << true << QByteArray(" servidor\r\n0\r\n") << " servidor:{P}"
                                              << " servidor:{C}" << "{L}";
    QTest::newRow("1 entre brancos") << true << QByteArray("servidor\r\n  1 \r\n") << "servidor:{P}"
                                     << "servidor:{C}" << "127.0.0.1:{L}";
    QTest::newRow("linha 1 com 2") << true << QByteArray("servidor\r\n2\r\n") << "servidor:{P}" << "servidor:{C}"
                                   << "{L}";
    QTest::newRow("linha 1 vazia") << true << QByteArray("servidor\r\n\r\n") << "servidor:{P}" << "servidor:{C}"
                                   << "{L}";
    QTest::newRow("so a linha 0, sem quebra") << true << QByteArray("servidor") << "servidor:{P}"
                                              << "servidor:{C}" << "{L}";
    // Unix line breaks must give the same names as CRLF.
    QTest::newRow("quebras de linha unix") << true << QByteArray("servidor\n1\n") << "servidor:{P}"
                                           << "servidor:{C}" << "127.0.0.1:{L}";
}

void TestLogon::setup_rede_da_os_nomes_dos_bancos()
{
    QFETCH(bool, existe);
    QFETCH(QByteArray, conteudo);
    QFETCH(QString, conecta);
    QFETCH(QString, comcheque);
    QFETCH(QString, conlocal);
    Ambiente amb(false);
    if (existe)
        gravaSetupRede(conteudo);
    const NomesBancos locais = NomesLocais();
    QCOMPARE(locais.Conecta, amb.raiz() + "/Quintor/Fkesa/KESAQUINTOR16.FDB");

    // The file is read by a path in other letter case than it was written with, and must still be
    // found.
    const QStringList linhas = Configuracao::LeLinhas(Pastas::Mapeia("c:\\quintor\\fkesa\\SetupRede.Ini"));
    const NomesBancos n = NomesDosBancos(linhas);
    QCOMPARE(n.Conecta, expande(conecta, locais));
    QCOMPARE(n.ComCheque, expande(comcheque, locais));
    QCOMPARE(n.ConLocal, expande(conlocal, locais));

    // The start-up form reads the same values from the file, and never creates it.
    TFormVerRede f;
    const NomesBancos m = MontaNomesBancos(ServidorIP, TipoEstacao);
    QCOMPARE(m.Conecta, n.Conecta);
    QCOMPARE(m.ComCheque, n.ComCheque);
    QCOMPARE(m.ConLocal, n.ConLocal);
    // The file exists only when the data row wrote it, so reading it created nothing.
    QCOMPARE(QFileInfo::exists(Pastas::ArquivoDados("SetupRede.Ini")), existe);
}

void TestLogon::servidor_que_nao_responde_oferece_conectar_os_arquivos_locais()
{
    Ambiente amb(false);
    gravaSetupRede("127.0.0.1/1\r\n0\r\n");   // a closed loopback port: refused at once
    QString rotulo, titulo;
    // On TFormErro, records the title and the label showing the address, then clicks Button2, the
    // choice that opens the local files.
    AoAbrir("TFormErro", [&](QWidget *w) {
        titulo = w->windowTitle();
        rotulo = w->findChild<QLabel *>("Label2")->text();
        w->findChild<QPushButton *>("Button2")->click();
    });
    QVERIFY(amb.logon()->DataModuleCreate());
    QCOMPARE(titulo, QString(".: Problema da Conexão :."));
    QCOMPARE(rotulo, QString("IP do servidor : 127.0.0.1/1"));
    const NomesBancos locais = NomesLocais();
    QCOMPARE(amb.logon()->Conecta.databaseName(), locais.Conecta);
    QCOMPARE(amb.logon()->ComCheque.databaseName(), locais.ComCheque);
    QCOMPARE(amb.logon()->ConLocal.databaseName(), locais.ConLocal);
    QVERIFY(amb.logon()->Conecta.isOpen());
    QVERIFY(amb.logon()->ComCheque.isOpen());
    QVERIFY(amb.logon()->ConLocal.isOpen());
    // Taking the local files must show no message box.
    QVERIFY(amb.caixas.isEmpty());
    QSqlQuery q(amb.logon()->Conecta);
    QVERIFY(q.exec("SELECT COUNT(*) FROM FORMAPAGA") && q.next());
    // The local Conecta file comes with two FORMAPAGA rows.
    QCOMPARE(q.value(0).toInt(), 2);
}

void TestLogon::abortar_termina_sem_abrir_banco()
{
    Ambiente amb(false);
    gravaSetupRede("127.0.0.1/1\r\n1\r\n");
    // Button1 aborts. DataModuleCreate must return false and leave all three connections closed.
    AoAbrir("TFormErro", [](QWidget *w) { w->findChild<QPushButton *>("Button1")->click(); });
    QVERIFY(!amb.logon()->DataModuleCreate());
    QVERIFY(!amb.logon()->Conecta.isOpen());
    QVERIFY(!amb.logon()->ComCheque.isOpen());
    QVERIFY(!amb.logon()->ConLocal.isOpen());
}

void TestLogon::conecta_por_um_servidor_firebird_de_verdade()
{
    Ambiente amb(false);
    ServidorTeste servidor;
    // Without a working test server the slot is skipped, not failed.
    if (!servidor.inicia())
        QSKIP(qPrintable("Servidor Firebird de teste indisponivel: " + servidor.falha));
    // The server runs as user firebird and opens the shop's files itself.
    QVERIFY(ServidorTeste::EntregaAoServidor(amb.raiz()));

    const QString endereco = servidor.endereco();
    gravaSetupRede((endereco + "\r\n0\r\n").toLatin1());
    // Conexao.INI supplies the user and the server's password.
    amb.gravaDados("Conexao.INI", {"SYSDBA", servidor.senha});
    bool erroMostrado = false;
    // Any error form means the connection failed. The handler records this and aborts so the slot
    // does not wait on the form.
    AoAbrir("TFormErro", [&](QWidget *w) {
        erroMostrado = true;
        w->findChild<QPushButton *>("Button1")->click();
    }, 60000);

    QVERIFY(amb.logon()->DataModuleCreate());
    QVERIFY2(!erroMostrado, qPrintable(amb.logon()->UltimoErro()));
    const NomesBancos locais = NomesLocais();
    QCOMPARE(amb.logon()->Conecta.databaseName(), endereco + ":" + locais.Conecta);
    QCOMPARE(amb.logon()->ComCheque.databaseName(), endereco + ":" + locais.ComCheque);
    QCOMPARE(amb.logon()->ConLocal.databaseName(), locais.ConLocal);

    QSqlQuery q(amb.logon()->Conecta);
    QVERIFY2(q.exec("SELECT MON$REMOTE_PROTOCOL FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION"),
             qPrintable(q.lastError().text()));
    QVERIFY(q.next());
    // A TCP remote protocol shows the attachment really went through the server, not to the local
    // file.
    QVERIFY(q.value(0).toString().startsWith("TCP"));
    QVERIFY(q.exec("SELECT NOME FROM FORMAPAGA ORDER BY CD") && q.next());
    QCOMPARE(q.value(0).toString(), QString("DINHEIRO"));
    QSqlQuery c(amb.logon()->ComCheque);
    // The ComCheque database holds exactly one QGeraID row.
    QVERIFY(c.exec("SELECT COUNT(*) FROM QGeraID") && c.next());
    QCOMPARE(c.value(0).toInt(), 1);
    amb.logon()->FechaBancos();
}

QTEST_MAIN(TestLogon)
#include "tst_login.moc"
