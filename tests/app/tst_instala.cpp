/*
 * Tests the mercavo-instala program by running it as a child process against a temporary root
 * given in MERCAVO_RAIZ. Each case copies model databases into the data folder and runs the
 * installer, through `instala` or its own QProcess. It then reads the QUINTOR table back with
 * `usuarios` to see which user was created and with what name, master flag, rights and password
 * hash. The cases cover a first install followed by a second, quiet run that changes nothing. They
 * also cover answers pasted into a pseudo-terminal, passwords kept off the command line, the
 * password length limit, and refusals that must leave the file tree untouched.
 */
#include "core/Senha.h"
#include "Caminhos.h"
#include "platform/Configuracao.h"

#include <QDirIterator>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>
#include <sys/stat.h>

// Each slot builds its own QTemporaryDir, so cases share no files and each starts from a fresh
// root.
class TestInstala : public QObject {
    Q_OBJECT
private slots:
    void cria_o_que_falta_e_o_master_uma_so_vez();
    void nome_e_senhas_colados_de_uma_vez_no_terminal_valem();
    void senha_lida_da_entrada_ou_de_arquivo_nao_aparece_na_linha_de_comando_data();
    void senha_lida_da_entrada_ou_de_arquivo_nao_aparece_na_linha_de_comando();
    void senha_mais_longa_que_a_do_login_e_recusada_data();
    void senha_mais_longa_que_a_do_login_e_recusada();
    void nome_ou_senha_recusados_nada_criam_data();
    void nome_ou_senha_recusados_nada_criam();
};

// A run's result: `codigo` stays -1 when the child did not exit normally, for example on a crash,
// so a crash is never taken for success.
struct Execucao {
    int codigo = -1;
    QString saida;
    QString erros;
};

// Runs the installer with the given root and options and the null device as input, waits up to 240
// s, and returns the exit code and both output streams decoded as UTF-8.
static Execucao instala(const QString &raiz, const QStringList &argumentos)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("MERCAVO_RAIZ", raiz);
    p.setProcessEnvironment(env);
    p.setStandardInputFile(QProcess::nullDevice());   // no terminal to ask on
    p.start(MERCAVO_BINARIOS "/app/mercavo-instala", argumentos);
    p.waitForFinished(240000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// `linhas` counts the rows read; the other fields hold the last row's values, so they only
// describe a single user when `linhas` is 1.
struct Usuario {
    int linhas = 0;
    QString nome, senha, master;
    int direitos = 0;
};

// Opens the database as SYSDBA under the connection name "instala" and reads every QUINTOR row. If
// the open fails, for example because the file does not exist, it returns zero rows.
static Usuario usuarios(const QString &banco)
{
    Usuario u;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QIBASE", "instala");
        db.setDatabaseName(banco);
        db.setUserName("SYSDBA");
        if (db.open()) {
            QSqlQuery q(db);
            q.exec("SELECT NOME, SENHA, MASTER, CODVEND FROM QUINTOR");
            while (q.next()) {
                ++u.linhas;
                u.nome = q.value(0).toString();
                u.senha = q.value(1).toString();
                u.master = q.value(2).toString();
                u.direitos = q.value(3).toInt();
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase("instala");
    return u;
}

void TestInstala::cria_o_que_falta_e_o_master_uma_so_vez()
{
    QTemporaryDir dir;
    const QString raiz = dir.path();
    const QString dados = raiz + "/Quintor/Fkesa";
    // The main and cheques databases are there already; the local one is made here.
    QVERIFY(QDir().mkpath(dados));
    for (const char *f : {"KESAQUINTOR16.FDB", "QINTCHEQUES16.FDB"})
        QVERIFY(QFile::copy(QStringLiteral(MERCAVO_MODELOS "/") + f, dados + "/" + f));

    // No terminal and no options: nothing is invented.
    Execucao e = instala(raiz, {});
    // With no terminal and no options there is nothing to create the first master from, so the run
    // must fail and name the missing option.
    QVERIFY(e.codigo != 0);
    QVERIFY2(e.erros.contains("--usuario"), qPrintable(e.erros));
    QCOMPARE(usuarios(dados + "/KESAQUINTOR16.FDB").linhas, 0);

    // The padded lowercase name is expected back as "GERENTE", so the installer trims and
    // uppercases it.
    e = instala(raiz, {"--usuario", " gerente ", "--senha", "4321"});
    QVERIFY2(e.codigo == 0, qPrintable(e.erros));
    for (const char *p : {"/Quintor/Fkesa/imagens", "/Quintor/molvi", "/Mercavo"})
        QVERIFY2(QFileInfo(raiz + p).isDir(), p);
    QVERIFY(QFileInfo::exists(dados + "/KesaLocal16.FDB"));
    const auto permissoes = QFile::permissions(dados + "/Conexao.INI");
    QVERIFY(permissoes & QFile::ReadGroup);
    // Conexao.INI may be read by the group but not written by it, and others get no access at all.
    QVERIFY(!(permissoes & (QFile::ReadOther | QFile::WriteOther | QFile::WriteGroup)));
    QCOMPARE(Configuracao(dados + "/Conexao.INI").linha(0), QString("SYSDBA"));

    Usuario u = usuarios(dados + "/KESAQUINTOR16.FDB");
    QCOMPARE(u.linhas, 1);
    QCOMPARE(u.nome, QString("GERENTE"));
    QCOMPARE(u.master, QString("S"));
    // The rights value the first master gets is the sum 1+2+8+16+32+64+128+1024 = 1275.
    QCOMPARE(u.direitos, 1 + 2 + 8 + 16 + 32 + 64 + 128 + 1024);
    QVERIFY(EhHashSenha(u.senha));
    // The password is stored as a hash, so it is checked with ConfereSenha rather than by
    // comparing strings.
    QVERIFY(ConfereSenha("4321", u.senha));
    QFile ajuda(dados + "/PrimeiroAcesso.INI");
    QVERIFY(ajuda.open(QIODevice::ReadOnly));
    const QByteArray conteudo = ajuda.readAll();
    // The file holds exactly the master's name followed by CRLF.
    QCOMPARE(conteudo, QByteArray("GERENTE\r\n"));

    // Nothing missing: quiet, and nothing changes.
    const QString senhaGuardada = u.senha;
    // A different name and password on a second run must neither add a user nor replace the stored
    // hash, and both output streams must stay empty.
    e = instala(raiz, {"--usuario", "OUTRO", "--senha", "9999"});
    QCOMPARE(e.codigo, 0);
    QCOMPARE(e.saida, QString());
    QCOMPARE(e.erros, QString());
    u = usuarios(dados + "/KESAQUINTOR16.FDB");
    QCOMPARE(u.linhas, 1);
    QCOMPARE(u.senha, senhaGuardada);
}

// The three answers pasted at once into the terminal, before the first question is read.
void TestInstala::nome_e_senhas_colados_de_uma_vez_no_terminal_valem()
{
    QTemporaryDir dir;
    const QString raiz = dir.path();
    const QString dados = raiz + "/Quintor/Fkesa";
    QVERIFY(QDir().mkpath(dados));
    for (const char *f : {"KESAQUINTOR16.FDB", "QINTCHEQUES16.FDB", "KesaLocal16.FDB"})
        QVERIFY(QFile::copy(QStringLiteral(MERCAVO_MODELOS "/") + f, dados + "/" + f));
    int mestre = -1, escravo = -1;
    // Writing all three answers to the master side before the child starts puts them in the
    // terminal's buffer together. This makes sure the installer does not throw away input that is
    // already waiting when it asks.
    QVERIFY(openpty(&mestre, &escravo, nullptr, nullptr, nullptr) == 0);
    const QByteArray colado = "caixa\n9876\n9876\n";
    QCOMPARE(write(mestre, colado.constData(), size_t(colado.size())), ssize_t(colado.size()));
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("MERCAVO_RAIZ", raiz);
    p.setProcessEnvironment(env);
    // Opening the slave device by path gives the child a real terminal as standard input.
    p.setStandardInputFile(QString::fromLocal8Bit(ttyname(escravo)));
    p.start(MERCAVO_BINARIOS "/app/mercavo-instala", {});
    const bool terminou = p.waitForFinished(60000);
    // A child still waiting is killed before the descriptors are closed, so the test does not hang
    // and the failure is reported below.
    if (!terminou) {
        p.kill();
        p.waitForFinished(5000);
    }
    close(escravo);
    close(mestre);
    QVERIFY2(terminou, "the installer waited for input it had already been given");
    QVERIFY2(p.exitCode() == 0, qPrintable(QString::fromUtf8(p.readAllStandardError())));
    const Usuario u = usuarios(dados + "/KESAQUINTOR16.FDB");
    QCOMPARE(u.linhas, 1);
    QCOMPARE(u.nome, QString("CAIXA"));
    QVERIFY(ConfereSenha("9876", u.senha));
}

void TestInstala::senha_lida_da_entrada_ou_de_arquivo_nao_aparece_na_linha_de_comando_data()
{
    QTest::addColumn<QStringList>("opcoes");
    QTest::addColumn<bool>("arquivo");
    QTest::newRow("entrada padrao com -") << QStringList{"--senha-arquivo", "-"} << false;
    QTest::newRow("entrada padrao sem opcao") << QStringList() << false;
    // The "@" is replaced with the password file's path before the run.
    QTest::newRow("arquivo") << QStringList{"--senha-arquivo", "@"} << true;
}

void TestInstala::senha_lida_da_entrada_ou_de_arquivo_nao_aparece_na_linha_de_comando()
{
    QFETCH(QStringList, opcoes);
    QFETCH(bool, arquivo);
    QTemporaryDir dir;
    const QString raiz = dir.path() + "/raiz";
    const QString dados = raiz + "/Quintor/Fkesa";
    QVERIFY(QDir().mkpath(dados));
    for (const char *f : {"KESAQUINTOR16.FDB", "QINTCHEQUES16.FDB", "KesaLocal16.FDB"})
        QVERIFY(QFile::copy(QStringLiteral(MERCAVO_MODELOS "/") + f, dados + "/" + f));
    const QByteArray senha = "Segredo-8271";
    const QString arq = dir.path() + "/senha.txt";
    // The file is a FIFO, so the run waits for the password while its command line is read.
    if (arquivo)
        QCOMPARE(::mkfifo(QFile::encodeName(arq).constData(), 0600), 0);
    // Only the row that uses a file has "@" to replace; the other rows are left unchanged.
    opcoes.replaceInStrings("@", arq);

    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("MERCAVO_RAIZ", raiz);
    p.setProcessEnvironment(env);
    p.start(MERCAVO_BINARIOS "/app/mercavo-instala", QStringList{"--usuario", "gerente"} + opcoes);
    QVERIFY(p.waitForStarted());
    // The child may still be this test's copy for a moment before its exec shows.
    QByteArray comando;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            // /proc/<pid>/cmdline holds the arguments separated by NUL bytes. The lambda is
            // retried for up to 20 s until the binary's name appears.
            QFile linha(QString("/proc/%1/cmdline").arg(p.processId()));
            comando = linha.open(QIODevice::ReadOnly) ? linha.readAll() : QByteArray();
            return comando.contains("mercavo-instala");
        }(),
        20000);
    QVERIFY(comando.contains("gerente"));
    // While the installer waits for the password, its arguments must contain the name but not the
    // password.
    QVERIFY(!comando.contains(senha));
    if (arquivo) {
        QFile f(arq);
        // Opening the FIFO for writing waits until the installer opens it for reading. Closing `f`
        // at the end of the block gives the installer end of file.
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(senha + "\n");
    } else {
        // The password is written to standard input ending in CRLF; the stored hash must match
        // `senha` without the carriage return.
        p.write(senha + "\r\n");
    }
    // Closes standard input so a reader waiting for more sees end of file.
    p.closeWriteChannel();
    QVERIFY(p.waitForFinished(240000));
    QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
    const Usuario u = usuarios(dados + "/KESAQUINTOR16.FDB");
    QCOMPARE(u.nome, QString("GERENTE"));
    QVERIFY(ConfereSenha(QString::fromUtf8(senha), u.senha));
}

void TestInstala::senha_mais_longa_que_a_do_login_e_recusada_data()
{
    QTest::addColumn<int>("tamanho");
    QTest::addColumn<bool>("aceita");
    QTest::newRow("45 caracteres") << 45 << false;
    QTest::newRow("41 caracteres") << 41 << false;
    // This row uses TamanhoSenha itself, so a password of exactly that length is accepted.
    QTest::newRow("40 caracteres") << TamanhoSenha << true;
}

// The login and the users form take TamanhoSenha characters: a first master's longer
// password, which could never log in, is refused with a message and a failed exit, and
// no user is created; one of that length is stored and checks.
void TestInstala::senha_mais_longa_que_a_do_login_e_recusada()
{
    QFETCH(int, tamanho);
    QFETCH(bool, aceita);
    QTemporaryDir dir;
    const QString raiz = dir.path() + "/raiz";
    const QString dados = raiz + "/Quintor/Fkesa";
    QVERIFY(QDir().mkpath(dados));
    for (const char *f : {"KESAQUINTOR16.FDB", "QINTCHEQUES16.FDB", "KesaLocal16.FDB"})
        QVERIFY(QFile::copy(QStringLiteral(MERCAVO_MODELOS "/") + f, dados + "/" + f));
    QString senha;
    // Letters cycle from A to Z, so 28 characters would give A through Z followed by "AB".
    for (int i = 0; i < tamanho; ++i)
        senha += QChar('A' + i % 26);
    const QString arq = dir.path() + "/senha.txt";
    {
        QFile f(arq);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(senha.toUtf8() + "\n");
    }
    const Execucao e = instala(raiz, {"--usuario", "gerente", "--senha-arquivo", arq});
    // The users are read whether the run failed or not; a database that was never created gives
    // zero rows.
    const Usuario u = usuarios(dados + "/KESAQUINTOR16.FDB");
    if (aceita) {
        QVERIFY2(e.codigo == 0, qPrintable(e.erros));
        QCOMPARE(u.linhas, 1);
        QVERIFY(ConfereSenha(senha, u.senha));
    } else {
        QVERIFY(e.codigo != 0);
        QVERIFY2(e.erros.contains(QString("a senha deve ter no máximo %1 caracteres").arg(TamanhoSenha)),
                 qPrintable(e.erros));
        QCOMPARE(u.linhas, 0);
    }
}

void TestInstala::nome_ou_senha_recusados_nada_criam_data()
{
    QTest::addColumn<QStringList>("bancos");   // copied into the data folder first (none: no root at all)
    QTest::addColumn<QString>("usuario");      // empty: no --usuario
    QTest::addColumn<int>("tamanho");          // of the password in the file (-1: no --senha-arquivo)
    QTest::addColumn<QString>("erro");
    const QString longa = QString("a senha deve ter no máximo %1 caracteres").arg(TamanhoSenha);
    // On an empty root the long password must be refused before the root itself is created.
    QTest::newRow("senha de 45 caracteres, raiz vazia") << QStringList() << "gerente" << 45 << longa;
    QTest::newRow("senha de 45 caracteres, falta o banco local")
        << QStringList{"KESAQUINTOR16.FDB", "QINTCHEQUES16.FDB"} << "gerente" << 45 << longa;
    // The 8-character password is valid, so the 16-character name is the only reason for the
    // refusal.
    QTest::newRow("nome de 16 caracteres") << QStringList() << QString(16, 'N') << 8
                                           << "o nome do usuário deve ter de 1 a 15 caracteres";
    // A length of 0 writes only "\n", which reads as an empty password.
    QTest::newRow("senha em branco") << QStringList() << "gerente" << 0 << "a senha não pode ficar vazia";
    QTest::newRow("sem terminal nem opcoes") << QStringList() << "" << -1 << "--usuario";
}

// A first master the installer refuses (a password over the login's length, a name too
// long, an empty password, nothing given and no terminal) is refused before anything is
// made: no root, folder or database, no "Bancos de dados criados".
void TestInstala::nome_ou_senha_recusados_nada_criam()
{
    QFETCH(QStringList, bancos);
    QFETCH(QString, usuario);
    QFETCH(int, tamanho);
    QFETCH(QString, erro);
    QTemporaryDir dir;
    const QString raiz = dir.path() + "/raiz";
    const QString dados = raiz + "/Quintor/Fkesa";
    // With no databases listed, even the root folder is left uncreated.
    if (!bancos.isEmpty()) {
        QVERIFY(QDir().mkpath(dados));
        for (const QString &f : bancos)
            QVERIFY(QFile::copy(QStringLiteral(MERCAVO_MODELOS "/") + f, dados + "/" + f));
    }
    QStringList opcoes;
    if (!usuario.isEmpty())
        opcoes << "--usuario" << usuario;
    if (tamanho >= 0) {
        const QString arq = dir.path() + "/senha.txt";
        QFile f(arq);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QString(tamanho, QChar('S')).toUtf8() + "\n");
        opcoes << "--senha-arquivo" << arq;
    }
    // Lists every entry under the temporary folder, recursively and including hidden ones, as
    // paths relative to it and sorted, so two listings compare equal only if nothing was added or
    // removed.
    const auto conteudo = [&dir] {
        QStringList r;
        QDirIterator i(dir.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
        while (i.hasNext())
            r << i.next().mid(dir.path().size());
        r.sort();
        return r;
    };
    // The snapshot is taken after the password file is written, so only changes made by the
    // installer can differ.
    const QStringList antes = conteudo();
    const Execucao e = instala(raiz, opcoes);
    QVERIFY(e.codigo != 0);
    QVERIFY2(e.erros.contains(erro), qPrintable(e.erros));
    QVERIFY2(!e.saida.contains("Bancos de dados criados"), qPrintable(e.saida));
    QCOMPARE(conteudo(), antes);
}

// QTEST_MAIN provides main; the .moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestInstala)
#include "tst_instala.moc"
