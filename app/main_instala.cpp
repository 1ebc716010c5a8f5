// Installation, run as root by instala.sh: creates the data root's folders, the
// databases of a new shop and its first master user, each only when absent. Quiet
// when nothing is missing.
//   mercavo-instala [--usuario NOME] [--senha-arquivo ARQUIVO | --senha SENHA]
// The password is read from the first line of ARQUIVO ("-": standard input), so it
// never shows in the process list; without it, a standard input that is not a
// terminal gives it on its first line. --senha stays for scripts that need it. What
// is not given is asked on the terminal. The name and the password are read and checked
// before anything is created: a refusal leaves the root as it was.
#include "core/Gravacao.h"
#include "core/Leitura.h"
#include "core/Login.h"
#include "Caminhos.h"
#include "core/Senha.h"
#include "platform/Configuracao.h"
#include "platform/Pastas.h"
#include "platform/Permissoes.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QTextStream>

#include <cstdio>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

// The first-access help shows this user's name; the password is never written down.
static const QString ArquivoPrimeiroAcesso = QStringLiteral("c:\\Quintor\\Fkesa\\PrimeiroAcesso.INI");

// Rights of the first master: every back-office right; not sale-screen-only (4),
// not counter-only (512), and the sale price not locked (256).
static constexpr int DireitosMaster = 2047 & ~4 & ~512 & ~256;

static QTextStream &saida()
{
    static QTextStream s(stdout);
    return s;
}

static int falha(const QString &texto)
{
    QTextStream(stderr) << "mercavo-instala: " << texto << Qt::endl;
    return 1;
}

static QString pergunta(const QString &rotulo, bool oculto)
{
    saida() << rotulo << Qt::flush;
    termios antes {};
    const bool mudou = oculto && tcgetattr(STDIN_FILENO, &antes) == 0;
    if (mudou) {
        termios sem = antes;
        sem.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &sem);
    }
    // One stream for every question: lines pasted at once are read in turn.
    static QTextStream entrada(stdin);
    const QString linha = entrada.readLine();
    if (mudou) {
        tcsetattr(STDIN_FILENO, TCSANOW, &antes);
        saida() << Qt::endl;
    }
    return linha;
}

// The first line of a password file or of standard input, without its line break;
// a null text when it cannot be read.
static QString leSenha(const QString &arquivo)
{
    QFile f;
    const bool entrada = arquivo == QLatin1String("-");
    if (entrada ? !f.open(stdin, QIODevice::ReadOnly) : (f.setFileName(arquivo), !f.open(QIODevice::ReadOnly)))
        return QString();
    QByteArray linha = f.readLine(4096);
    while (linha.endsWith('\n') || linha.endsWith('\r'))
        linha.chop(1);
    return QString::fromUtf8(linha);
}

static bool criaPastas()
{
    for (const QString &p : {Pastas::Fabricante(), Pastas::Dados(), Pastas::Imagens(), Pastas::Molvi(), Pastas::Programa()})
        if (!Pastas::CriaPasta(p))
            return false;
    return true;
}

static bool faltaBanco()
{
    for (const QString &a : {ArquivoPrincipal, ArquivoCheques, ArquivoLocal})
        if (!QFileInfo::exists(Pastas::Mapeia(a)))
            return true;
    return false;
}

static QString criaBancos()
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("sh"), {QStringLiteral(MERCAVO_DB_DIR "/cria_bancos.sh"), Pastas::Dados()});
    if (!p.waitForFinished(300000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QString::fromLocal8Bit(p.readAll()).trimmed() + QLatin1Char(' ') + p.errorString();
    return {};
}

// The database user and password of this installation, readable by owner and group
// only; embedded Firebird needs no password.
static QString gravaConexao()
{
    const QString arq = Pastas::Mapeia(ArquivoConexao);
    const auto restrito = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    if (!QFileInfo::exists(arq)) {
        QString erro;
        if (!Configuracao::GravaLinhas(arq, {QStringLiteral("SYSDBA"), QString()}, &erro))
            return erro;
        QFile::setPermissions(arq, restrito);
        return {};
    }
    const auto atual = QFile::permissions(arq);
    const auto outros = QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    if (atual & outros)
        QFile::setPermissions(arq, atual & ~outros);
    return {};
}

// The installation's own connection to the main database, opened once.
static QSqlDatabase bancoPrincipal(QString &erro)
{
    const QString nome = QStringLiteral("instalacao");
    QSqlDatabase db = QSqlDatabase::contains(nome) ? QSqlDatabase::database(nome, false)
                                                   : QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), nome);
    if (db.isOpen())
        return db;
    db.setDatabaseName(Pastas::Mapeia(ArquivoPrincipal));
    db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
    db.setUserName(QStringLiteral("SYSDBA"));
    if (!db.open())
        erro = db.lastError().text();
    return db;
}

// Whether the first master is still to be made: no main database yet, or one without
// users. Reads only; creates nothing.
static QString precisaMaster(bool &precisa)
{
    precisa = true;
    if (!QFileInfo::exists(Pastas::Mapeia(ArquivoPrincipal)))
        return {};
    QString erro;
    QSqlDatabase db = bancoPrincipal(erro);
    if (!erro.isEmpty())
        return erro;
    Leitura q(db, QStringLiteral("SELECT COUNT(*) FROM QUINTOR"));
    if (!q.exec() || !q.next())
        return q.erro();
    precisa = q.value(0).toInt() == 0;
    return {};
}

// The first master's name and password, given or asked, with every check made on them:
// all of it before anything is created, so a refusal leaves the station as it was.
static QString leMaster(const QString &nomeOpcao, const QString &senhaOpcao, const QString &arquivoSenha,
                        QString &nome, QString &senha)
{
    nome = nomeOpcao;
    senha = senhaOpcao;
    if (senha.isNull() && (!arquivoSenha.isNull() || (!nome.isNull() && !isatty(STDIN_FILENO)))) {
        senha = leSenha(arquivoSenha.isNull() ? QStringLiteral("-") : arquivoSenha);
        if (senha.isNull())
            return QStringLiteral("não foi possível ler a senha de ") + (arquivoSenha.isNull() ? QStringLiteral("-") : arquivoSenha);
    }
    if (nome.isNull() || senha.isNull()) {
        if (!isatty(STDIN_FILENO))
            return QStringLiteral("sem terminal para perguntar: informe --usuario NOME --senha-arquivo ARQUIVO");
        saida() << "Usuário MASTER inicial do sistema" << Qt::endl;
        if (nome.isNull())
            nome = pergunta(QStringLiteral("Nome: "), false);
        if (senha.isNull()) {
            senha = pergunta(QStringLiteral("Senha: "), true);
            if (pergunta(QStringLiteral("Repita a senha: "), true) != senha)
                return QStringLiteral("as senhas não conferem");
        }
    }
    nome = nome.trimmed().toUpper();
    if (nome.isEmpty() || nome.size() > 15)
        return QStringLiteral("o nome do usuário deve ter de 1 a 15 caracteres");
    if (senha.trimmed().isEmpty())
        return QStringLiteral("a senha não pode ficar vazia");
    // The login and the users form take TamanhoSenha characters: a longer first password
    // could never be typed whole there.
    if (senha.size() > TamanhoSenha)
        return QStringLiteral("a senha deve ter no máximo %1 caracteres").arg(TamanhoSenha);
    return {};
}

static QString gravaMaster(const QString &nome, const QString &senha)
{
    QString erro;
    QSqlDatabase db = bancoPrincipal(erro);
    if (!erro.isEmpty())
        return erro;
    const QString erroInsercao = ExecutaGravacao(
        db, QStringLiteral("INSERT INTO QUINTOR (NOME, SENHA, MASTER, CODVEND) VALUES (?, ?, 'S', ?)"),
        {nome, GeraHashSenha(senha), DireitosMaster});
    if (!erroInsercao.isEmpty())
        return erroInsercao;
    if (!Configuracao::GravaLinhas(Pastas::Mapeia(ArquivoPrimeiroAcesso), {nome}, &erro))
        return erro;
    saida() << "Usuário MASTER " << nome << " criado." << Qt::endl;
    return {};
}

// Every step after the options: what is asked and checked first, then what is created.
static QString instala(const QString &nomeOpcao, const QString &senhaOpcao, const QString &arquivoSenha)
{
    bool precisa = true;
    QString erro = precisaMaster(precisa);
    if (!erro.isEmpty())
        return erro;
    QString nome, senha;
    if (precisa) {
        erro = leMaster(nomeOpcao, senhaOpcao, arquivoSenha, nome, senha);
        if (!erro.isEmpty())
            return erro;
    }

    if (!criaPastas())
        return QStringLiteral("não foi possível criar as pastas em ") + Pastas::Raiz();
    if (faltaBanco()) {
        erro = criaBancos();
        if (!erro.isEmpty())
            return QStringLiteral("erro ao criar os bancos de dados: ") + erro;
        saida() << "Bancos de dados criados em " << Pastas::Dados() << Qt::endl;
    }
    erro = gravaConexao();
    if (!erro.isEmpty())
        return QStringLiteral("erro ao gravar ") + Pastas::Mapeia(ArquivoConexao) + QStringLiteral(": ") + erro;
    return precisa ? gravaMaster(nome, senha) : QString();
}

int main(int argc, char *argv[])
{
    PermissoesDaEstacao();   // everything here is shared by the station's group, nothing by others
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("mercavo-instala"));

    QCommandLineParser opcoes;
    opcoes.setApplicationDescription(QStringLiteral("Cria as pastas, os bancos de dados e o usuário inicial do Mercavo."));
    opcoes.addHelpOption();
    const QCommandLineOption usuario(QStringLiteral("usuario"), QStringLiteral("Nome do usuário MASTER inicial."),
                                     QStringLiteral("NOME"));
    const QCommandLineOption senha(QStringLiteral("senha"), QStringLiteral("Senha do usuário MASTER inicial."),
                                   QStringLiteral("SENHA"));
    const QCommandLineOption senhaArquivo(QStringLiteral("senha-arquivo"),
                                          QStringLiteral("Arquivo cuja primeira linha é a senha (\"-\": a entrada padrão)."),
                                          QStringLiteral("ARQUIVO"));
    opcoes.addOption(usuario);
    opcoes.addOption(senha);
    opcoes.addOption(senhaArquivo);
    opcoes.process(app);

    const QString erro = instala(opcoes.isSet(usuario) ? opcoes.value(usuario) : QString(),
                                 opcoes.isSet(senha) ? opcoes.value(senha) : QString(),
                                 opcoes.isSet(senhaArquivo) ? opcoes.value(senhaArquivo) : QString());
    if (QSqlDatabase::contains(QStringLiteral("instalacao"))) {
        QSqlDatabase::database(QStringLiteral("instalacao"), false).close();
        QSqlDatabase::removeDatabase(QStringLiteral("instalacao"));
    }
    if (!erro.isEmpty())
        return falha(erro);
    return 0;
}
