// Two users of one station share the data root: what the first one's run creates, the
// second one's run may write. Each user is this test program run again under another
// user id (same group as the root), as the program starts for an operator.
#include "platform/Configuracao.h"
#include "platform/Pastas.h"
#include "platform/Permissoes.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr gid_t Grupo = 47110;          // the station's group (root folder's group)
constexpr uid_t Primeiro = 47111, Segundo = 47112, Estranho = 47113;

struct Execucao {
    int codigo = -1;
    QString saida;
};

// Runs "grava <file> <text>" as the user: a run of the program writing one setting.
Execucao comoUsuario(uid_t usuario, bool doGrupo, const QString &raiz, const QString &arquivo, const QString &texto)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("MERCAVO_RAIZ", raiz);
    p.setProcessEnvironment(env);
    p.setChildProcessModifier([usuario, doGrupo] {
        const gid_t grupos[] = {Grupo};
        const gid_t proprio = doGrupo ? Grupo : gid_t(usuario);
        if (setgroups(doGrupo ? 1 : 0, grupos) != 0 || setgid(proprio) != 0 || setuid(usuario) != 0)
            _exit(90);
        umask(022);   // an ordinary login's mask; the program sets its own
    });
    p.start(QCoreApplication::applicationFilePath(), {"grava", arquivo, texto});
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished(5000);
        return {};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError())};
}

} // namespace

class TestPermissoes : public QObject {
    Q_OBJECT
private slots:
    void segundo_usuario_da_estacao_grava_o_que_o_primeiro_criou();
    void erro_ao_gravar_configuracao_fala_portugues();
};

void TestPermissoes::segundo_usuario_da_estacao_grava_o_que_o_primeiro_criou()
{
    if (geteuid() != 0)
        QSKIP("runs as root only: it starts the program as two other users");
    QTemporaryDir dir;
    const QString raiz = dir.path();
    // The root as the installer leaves it: the station's group, set-group-id.
    QVERIFY(chown(raiz.toLocal8Bit().constData(), 0, Grupo) == 0);
    QVERIFY(chmod(raiz.toLocal8Bit().constData(), 02775) == 0);

    Execucao e = comoUsuario(Primeiro, true, raiz, "c:\\Quintor\\Fkesa\\tela.INI", "S");
    QVERIFY2(e.codigo == 0, qPrintable(e.saida));
    e = comoUsuario(Primeiro, true, raiz, "c:\\Quintor\\Fkesa\\imagens\\logo.ini", "A");
    QVERIFY2(e.codigo == 0, qPrintable(e.saida));
    const QString dados = raiz + "/Quintor/Fkesa";
    QCOMPARE(QFileInfo(dados + "/tela.INI").ownerId(), Primeiro);

    // The other user: the same setting and a new one in the folders the first one made.
    e = comoUsuario(Segundo, true, raiz, "c:\\Quintor\\Fkesa\\tela.INI", "N");
    QVERIFY2(e.codigo == 0, qPrintable(e.saida));
    e = comoUsuario(Segundo, true, raiz, "c:\\Quintor\\Fkesa\\imagens\\logo.ini", "B");
    QVERIFY2(e.codigo == 0, qPrintable(e.saida));
    e = comoUsuario(Segundo, true, raiz, "c:\\Quintor\\Fkesa\\Cupom.INI", "V");
    QVERIFY2(e.codigo == 0, qPrintable(e.saida));
    QCOMPARE(Configuracao::LeLinhas(dados + "/tela.INI"), QStringList{"N"});
    QCOMPARE(Configuracao::LeLinhas(dados + "/imagens/logo.ini"), QStringList{"B"});

    // Someone outside the station's group is refused, in the program's words.
    e = comoUsuario(Estranho, false, raiz, "c:\\Quintor\\Fkesa\\tela.INI", "X");
    QCOMPARE(e.codigo, 1);
    QVERIFY2(e.saida.startsWith("Não foi possível gravar o arquivo "), qPrintable(e.saida));
    QVERIFY2(e.saida.contains("sem permissão de gravação"), qPrintable(e.saida));
    QCOMPARE(Configuracao::LeLinhas(dados + "/tela.INI"), QStringList{"N"});
}

void TestPermissoes::erro_ao_gravar_configuracao_fala_portugues()
{
    QTemporaryDir dir;
    QFile arquivo(dir.path() + "/ocupado");
    QVERIFY(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();
    // A folder that cannot exist: a file stands where it should be.
    QString erro;
    QVERIFY(!Configuracao::GravaLinhas(dir.path() + "/ocupado/Cupom.INI", {"S"}, &erro));
    QVERIFY2(erro.startsWith("Não foi possível gravar o arquivo "), qPrintable(erro));
    QVERIFY2(erro.contains("a pasta não existe"), qPrintable(erro));
    QVERIFY2(!erro.contains("directory", Qt::CaseInsensitive) && !erro.contains("denied", Qt::CaseInsensitive),
             qPrintable(erro));
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc == 4 && QByteArray(argv[1]) == "grava") {
        // One run of the program: it starts as the program does, then writes the setting.
        PermissoesDaEstacao();
        QString erro;
        if (!Configuracao::GravaLinhas(Pastas::Mapeia(QString::fromLocal8Bit(argv[2])), {QString::fromLocal8Bit(argv[3])},
                                       &erro)) {
            QTextStream(stdout) << erro;
            return 1;
        }
        return 0;
    }
    TestPermissoes t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_permissoes.moc"
