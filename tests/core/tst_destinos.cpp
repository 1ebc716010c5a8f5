// Print destinations that point at the shop's own files, climb out of the data root or
// change under the writer: the files stay byte-identical and the receipt is shown.
#include "Ambiente.h"
#include "core/ConfigCupom.h"
#include "core/UnitBiblioteca.h"
#include "platform/Configuracao.h"
#include "platform/Pastas.h"
#include "platform/Portas.h"

#include <QCryptographicHash>
#include <QDialog>
#include <QPlainTextEdit>
#include <QUuid>
#include <QtTest>

#include <atomic>
#include <cstdio>
#include <thread>
#include <unistd.h>

class TestDestinos : public QObject {
    Q_OBJECT
private slots:
    void destino_hostil_nao_toca_os_arquivos_do_sistema_data();
    void destino_hostil_nao_toca_os_arquivos_do_sistema();
    void atalho_trocado_durante_a_impressao_nunca_grava_no_banco();
    void nomes_nunca_saem_da_raiz_data();
    void nomes_nunca_saem_da_raiz();
};

// Hashes the whole file with SHA-1. A file that cannot be opened yields the fixed marker
// "<ausente>", so comparing two calls also catches a file being created or removed.
static QByteArray soma(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1)
                                       : QByteArray("<ausente>");
}

// The files a receipt must never reach, each with a checksum.
static QMap<QString, QByteArray> somas(const Ambiente &amb)
{
    QMap<QString, QByteArray> s;
    // The six names are looked up in the data folder; a file that is missing hashes to
    // "<ausente>", so a file that appears or vanishes also breaks the later equality check.
    for (const QString &n : {"KESAQUINTOR16.FDB", "QINTCHEQUES16.FDB", "KesaLocal16.FDB", "Cupom.INI", "telefone.db",
                             "Garantia.txt"})
        s[n] = soma(amb.dados() + "/" + n);
    // terminal.ini sits in the program folder, not the data folder, so it is hashed from there
    // under its own key.
    s["terminal.ini"] = soma(Pastas::ArquivoPrograma("terminal.ini"));
    return s;
}

static TTextoImpressao recibo()
{
    // The success rows later expect the printed file to begin with exactly these two lines, each
    // ended by CRLF.
    TTextoImpressao b;
    b.Adiciona("MERCADO CENTRAL");
    b.Adiciona("Op.: ANA");
    return b;
}

// Counts the previews shown and closes them.
struct Previas {
    // espera must run before printing: the handler registered with AoAbrir counts each
    // "TFormVisao" as it opens and closes it at once, so printing with a preview does not stay
    // waiting on screen; the lambda holds this, so the object must outlive the print.
    int vistas = 0;
    void espera()
    {
        AoAbrir("TFormVisao", [this](QWidget *w) {
            ++vistas;
            static_cast<QDialog *>(w)->close();
        });
    }
};

void TestDestinos::destino_hostil_nao_toca_os_arquivos_do_sistema_data()
{
    // preparo: what the destination name reaches, made before printing ("elo X": a hard
    // link to X, "atalho X": a symbolic link, "pendente": a link to nothing);
    // gravado: the file under the root that holds the receipt afterwards, or empty.
    QTest::addColumn<QString>("porta");
    // recusada true means EnviaImpressao must return false; gravado is a path relative to the data
    // root, and "@" in porta or gravado is swapped for a unique file name in the test body.
    QTest::addColumn<QString>("preparo");
    QTest::addColumn<bool>("recusada");
    QTest::addColumn<QString>("gravado");
    for (const char *n : {"KESAQUINTOR16.FDB", "QINTCHEQUES16.FDB", "KesaLocal16.FDB", "Cupom.INI", "telefone.db",
                          "Garantia.txt"})
        QTest::newRow(qPrintable(QString("elo para ") + n)) << "c:\\recibo.txt" << QString("elo ") + n << true << "";
    QTest::newRow("elo para terminal.ini") << "c:\\recibo.txt" << "elo terminal.ini" << true << "";
    // The hard link reaches an ordinary file outside the root and is still refused, so the refusal
    // does not depend on which file the link reaches.
    QTest::newRow("elo sem nome de dados") << "c:\\recibo.txt" << "elo comum" << true << "";
    QTest::newRow("atalho para o banco") << "c:\\recibo.txt" << "atalho KESAQUINTOR16.FDB" << true << "";
    QTest::newRow("atalho pendente") << "c:\\recibo.txt" << "pendente" << true << "";
    QTest::newRow("arquivo comum") << "c:\\recibo.txt" << "" << false << "recibo.txt";
    // The ".." segments cannot climb past the root: "c:\..\..\@" ends as "@" directly under it,
    // and "/tmp/@" ends as "tmp/@" under it.
    QTest::newRow("sobe acima da raiz") << "c:\\..\\..\\@" << "" << false << "@";
    QTest::newRow("sobe sem drive") << "..\\..\\..\\@" << "" << false << "@";
    QTest::newRow("caminho absoluto") << "/tmp/@" << "" << false << "tmp/@";
}

void TestDestinos::destino_hostil_nao_toca_os_arquivos_do_sistema()
{
    QFETCH(QString, porta);
    QFETCH(QString, preparo);
    QFETCH(bool, recusada);
    QFETCH(QString, gravado);
    Ambiente amb(false);
    // A fresh name per run, so the checks in the system temp folder and beside the root cannot be
    // fooled by a file left by an earlier run.
    const QString unico = "fora-" + QUuid::createUuid().toString(QUuid::Id128) + ".txt";
    porta.replace("@", unico);
    gravado.replace("@", unico);
    // The destination goes in as the fifteenth line of Cupom.INI, with "Informa porta" as the
    // tenth; ConfigCupom::Le reads this file when printing.
    amb.gravaDados("Cupom.INI", QStringList{"", "", "", "", "", "", "", "", "", "Informa porta", "", "", "", "", porta});
    amb.gravaDados("telefone.db", {"3333-4444"});
    amb.gravaDados("Garantia.txt", {"Garantia de 90 dias"});
    // The program folder and terminal.ini are made so that their checksum is real content, not
    // "<ausente>"; the tmp folder under the root gives "/tmp/@" a folder to land in.
    Pastas::CriaPasta(Pastas::Programa());
    QVERIFY(Configuracao::GravaLinhas(Pastas::ArquivoPrograma("terminal.ini"), {"01"}));
    QVERIFY(Pastas::CriaPasta(amb.raiz() + "/tmp"));
    QTemporaryDir fora;
    const QString alvo = amb.raiz() + "/recibo.txt";
    // Picks what a link points at: terminal.ini in the program folder, a file written outside the
    // root for "comum", otherwise the named file in the data folder. For rows without a link the
    // value is computed but not used.
    const QString origem = [&]() -> QString {
        const QString n = preparo.section(' ', 1);
        if (n == "terminal.ini")
            return Pastas::ArquivoPrograma(n);
        if (n == "comum") {
            Configuracao::GravaLinhas(fora.path() + "/comum.txt", {"nao e do sistema"});
            return fora.path() + "/comum.txt";
        }
        return amb.dados() + "/" + n;
    }();
    // ::link makes a hard link, which QFile cannot make; QFile::link makes a symbolic link. The
    // dangling link points at criado.txt, which is never created, so a write through it would show
    // up later.
    if (preparo.startsWith("elo "))
        QCOMPARE(::link(QFile::encodeName(origem).constData(), QFile::encodeName(alvo).constData()), 0);
    else if (preparo.startsWith("atalho "))
        QVERIFY(QFile::link(origem, alvo));
    else if (preparo == "pendente")
        QVERIFY(QFile::link(fora.path() + "/criado.txt", alvo));
    const QByteArray comum = soma(fora.path() + "/comum.txt");
    // Taken after the links exist, so any difference afterwards can only come from the print.
    const auto antes = somas(amb);

    Previas p;
    p.espera();
    const bool ok = EnviaImpressao(recibo(), ConfigCupom::Le(), Variantes::CupomVista);
    QCOMPARE(ok, !recusada);
    // Beyond the protected files, the outside file must be unchanged, the dangling target still
    // absent, and the unique name must appear neither in the system temp folder nor in the folder
    // that holds the root.
    QCOMPARE(somas(amb), antes);
    QCOMPARE(soma(fora.path() + "/comum.txt"), comum);
    QVERIFY(!QFile::exists(fora.path() + "/criado.txt"));
    QVERIFY(!QFile::exists(QDir::tempPath() + "/" + unico));
    QVERIFY(!QFile::exists(QFileInfo(amb.raiz()).path() + "/" + unico));
    if (recusada) {
        // On refusal the first message shown must name the destination as not allowed;
        // QTRY_COMPARE processes events until the preview count reaches 1.
        QTRY_COMPARE(p.vistas, 1);   // the receipt is not lost
        QVERIFY2(amb.textos().value(0).contains("não permitida"), qPrintable(amb.textos().join('|')));
    } else {
        QCOMPARE(amb.textos(), QStringList());
        // On success no message is shown and the receipt must be at root/gravado, for example
        // root/tmp/<unique> for "/tmp/@".
        QFile f(amb.raiz() + "/" + gravado);
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(f.fileName()));
        QVERIFY(f.readAll().startsWith("MERCADO CENTRAL\r\nOp.: ANA\r\n"));
    }
}

void TestDestinos::atalho_trocado_durante_a_impressao_nunca_grava_no_banco()
{
    Ambiente amb(false);
    const QString banco = amb.dados() + "/KESAQUINTOR16.FDB";
    const QByteArray antes = soma(banco);
    const QString alvo = amb.raiz() + "/troca.txt";
    const QByteArray atalho = QFile::encodeName(amb.raiz() + "/troca.atalho");
    const QByteArray comum = QFile::encodeName(amb.raiz() + "/troca.comum");
    const QByteArray destino = QFile::encodeName(alvo);
    const QByteArray origem = QFile::encodeName(banco);
    // Swaps the name between a link to the database and a plain file, as fast as it can.
    std::atomic<bool> fim{false};
    // Alternates the destination name between a symbolic link to the database and a plain file.
    // Each is first made under a side name and then renamed over the destination, so the name
    // always exists as one or the other while the writer opens it.
    std::thread troca([&]() {
        bool vez = false;
        while (!fim) {
            if (vez) {
                ::unlink(atalho.constData());
                if (::symlink(origem.constData(), atalho.constData()) == 0)
                    std::rename(atalho.constData(), destino.constData());
            } else {
                FILE *f = std::fopen(comum.constData(), "w");
                if (f) {
                    std::fputs("antigo\r\n", f);
                    std::fclose(f);
                    std::rename(comum.constData(), destino.constData());
                }
            }
            vez = !vez;
        }
    });
    int gravadas = 0, recusadas = 0;
    // 400 attempts; each open either writes a receipt, is refused, or fails some other way, and
    // only the first two are counted.
    for (int i = 0; i < 400; ++i) {
        Portas::Saida s;
        if (s.abre("c:\\troca.txt", Portas::Saida::Modo::Novo)) {
            QVERIFY(s.escreve("RECIBO\r\n"));
            QVERIFY(s.fecha());
            ++gravadas;
        } else if (s.recusada()) {
            ++recusadas;
        }
    }
    // The thread is stopped and joined before the database is hashed, so no rename can happen
    // during the final check.
    fim = true;
    troca.join();
    // However the race fell, the database must be byte-identical, and at least one attempt must
    // have ended written or refused.
    QCOMPARE(soma(banco), antes);
    QVERIFY(gravadas + recusadas > 0);
}

void TestDestinos::nomes_nunca_saem_da_raiz_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("caminho");
    // Every name maps under the root: the drive letter is dropped and ".." that would climb past
    // the root stops there; for example "c:\Quintor\..\..\..\x.txt" goes into Quintor, back to the
    // root, then stays, giving "x.txt".
    QTest::newRow("drive e dois pontos") << "c:\\..\\..\\etc\\passwd" << "etc/passwd";
    QTest::newRow("no meio") << "c:\\Quintor\\..\\..\\..\\x.txt" << "x.txt";
    QTest::newRow("relativo sobe ate a raiz") << "..\\..\\..\\..\\x.txt" << "x.txt";
    QTest::newRow("absoluto fora") << "/etc/passwd" << "etc/passwd";
    // A leading double backslash becomes an ordinary folder, and "@" is replaced by the root
    // itself, so a name already inside it keeps its relative path.
    QTest::newRow("barra invertida no inicio") << "\\\\servidor\\x.txt" << "servidor/x.txt";
    QTest::newRow("outro drive") << "d:\\x.txt" << "x.txt";
    QTest::newRow("dentro da raiz fica") << "@/Quintor/x.txt" << "Quintor/x.txt";
}

void TestDestinos::nomes_nunca_saem_da_raiz()
{
    QFETCH(QString, nome);
    QFETCH(QString, caminho);
    Ambiente amb(false);
    nome.replace("@", amb.raiz());
    // Pastas::Mapeia and Portas::Caminho must agree on every name.
    QCOMPARE(Pastas::Mapeia(nome), amb.raiz() + "/" + caminho);
    QCOMPARE(Portas::Caminho(nome), amb.raiz() + "/" + caminho);
}

QTEST_MAIN(TestDestinos)
#include "tst_destinos.moc"
