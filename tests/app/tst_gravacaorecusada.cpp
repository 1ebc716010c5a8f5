// Every form that writes a settings file, driven through its own button or field, with
// the file made unwritable: a folder, a FIFO or a link standing at its name, or a full
// disk. Each tells the operator in the standard error box, the old file is as it was,
// and a form that lets the operator try again stays open.
#include "Ambiente.h"
#include "Apoio.h"
#include "Filho.h"
#include "core/Formularios.h"
#include "core/Login.h"
#include "core/Programa.h"
#include "core/Sessao.h"
#include "core/UnitAcessos.h"
#include "core/UnitTabela.h"
#include "finance/UnitMalDirQui.h"
#include "platform/Configuracao.h"
#include "platform/Formulario.h"
#include "platform/Pastas.h"
#include "sales/UnitFatura.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// How the file is made unwritable.
enum class Modo { Pasta, Fifo, Atalho, DiscoCheio };

// Set by the test from the row before salva runs; grava reads it.
Modo modo = Modo::Pasta;

// The gesture that saves, with the disk full for its length when the row asks for it: no
// file of this process may grow past one byte meanwhile.
void grava(const std::function<void()> &gesto)
{
    if (modo != Modo::DiscoCheio) {
        gesto();
        return;
    }
    // Lowers the RLIMIT_FSIZE soft limit to one byte for the length of the gesture. A write past
    // it raises SIGXFSZ, which initTestCase ignores, so the write fails instead. The old limit is
    // restored even if the gesture wrote nothing.
    rlimit antes {};
    getrlimit(RLIMIT_FSIZE, &antes);
    rlimit cheio = antes;
    cheio.rlim_cur = 1;
    setrlimit(RLIMIT_FSIZE, &cheio);
    gesto();
    setrlimit(RLIMIT_FSIZE, &antes);
}

// Finds the button by its visible text and clicks it with the disk-full limit applied when the row
// asks for it.
void clica(QWidget *f, const QString &texto) { grava([&] { Clica(BotaoComTexto(f, texto)); }); }

// Leaves a field with Tab after typing in it, as the operator does.
void saiDoCampo(QLineEdit *e, const QString &texto)
{
    // Selecting all makes the typed text replace the old value. Only the Tab that leaves the field
    // runs under grava, so the write done on leaving is the one limited.
    e->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(e->hasFocus());
    e->selectAll();
    QTest::keyClicks(e, texto);
    grava([&] { QTest::keyClick(e, Qt::Key_Tab); });
}

// One row per saving gesture. arquivo is a function, called in the test after Ambiente is built,
// and the row's index in the list is the data column "gravador".
struct Gravador {
    const char *nome;
    QString (*arquivo)();
    bool bancos;        // the form needs the databases (not run on a full disk, which they share)
    bool cheio;         // run on a full disk too: this file is the first the gesture writes
    bool ficaAberto;    // the form stays open for another try
    // Opens the form and saves; returns the form (still alive) for the checks.
    std::function<std::unique_ptr<QDialog>()> salva;
};

std::unique_ptr<QDialog> abre(const char *classe) { return Abre(classe); }

const QList<Gravador> &gravadores()
{
    // Built once, on the first call. Two rows use TFormSetCup and two use Juros.INI, each checking
    // a different file or a different form.
    static const QList<Gravador> g = {
        {"layout da etiqueta da balanca", [] { return Pastas::ArquivoDados("setiqbal.INI"); }, false, true, true,
         [] {
             auto f = abre("TFormSConfBal");
             Clica(filho<QAbstractButton>(f.get(), "Layout4"));
             clica(f.get(), "Confirmar");
             return f;
         }},
        {"configuracao da balanca", [] { return Pastas::ArquivoFabricante("Balanca.INI"); }, false, true, true,
         [] {
             auto f = abre("TFormConBala");
             clica(f.get(), "Confirmar e Sair");
             return f;
         }},
        {"setup da gaveta", [] { return Pastas::ArquivoDados("gaveta.INI"); }, false, true, true,
         [] {
             auto f = abre("TFormGaveta");
             clica(f.get(), "Confirmar");
             return f;
         }},
        {"teste da gaveta", [] { return Pastas::ArquivoFabricante("gaveta.INI"); }, false, true, false,
         [] {
             auto f = abre("TForm1");
             clica(f.get(), "Retornar");
             return f;
         }},
        {"servidor da rede", [] { return Pastas::ArquivoDados("SetupRede.Ini"); }, false, true, true,
         [] {
             auto f = abre("TFormSetupRede");
             clica(f.get(), "&C-Confirmar");
             return f;
         }},
        {"impressora principal", [] { return Pastas::ArquivoFabricante("QTVSETUP.INI"); }, false, true, true,
         [] {
             auto f = abre("TFormSetupImp");
             clica(f.get(), "Confirmar");
             return f;
         }},
        {"sintegra", [] { return Pastas::ArquivoDados("Sintegra.INI"); }, false, true, true,
         [] {
             auto f = abre("TFormSintegraBema");
             clica(f.get(), "Retornar");
             return f;
         }},
        {"lado do cupom", [] { return Pastas::ArquivoDados("imprede.ini"); }, false, true, true,
         [] {
             auto f = abre("TFormSetCup");
             clica(f.get(), "Confirmar");
             return f;
         }},
        {"cupom", [] { return Pastas::ArquivoDados("Cupom.INI"); }, false, false, true,
         [] {
             auto f = abre("TFormSetCup");
             clica(f.get(), "Confirmar");
             return f;
         }},
        {"calculo do preco", [] { return Pastas::ArquivoDados("calculo.INI"); }, false, true, true,
         [] {
             auto f = abre("TFormCalculo");
             clica(f.get(), "&Retornar/Confirmar");
             return f;
         }},
        {"legendas da ordem de servico", [] { return Pastas::ArquivoDados("Equipamento.ini"); }, false, true, true,
         [] {
             auto f = abre("TFormCfgOrdem");
             clica(f.get(), "Confirme");
             return f;
         }},
        {"texto da garantia", [] { return Pastas::ArquivoDados("Garantia.txt"); }, false, true, true,
         [] {
             auto f = abre("TFormMensGar");
             clica(f.get(), "Gravar/sair");
             return f;
         }},
        // The labels still print, with the layout on screen, after the box.
        {"etiquetas de mala direta", [] { return LayoutMalaDireta::Arquivo(); }, true, false, false,
         [] {
             auto f = abre("TFormMalaDir");
             // Registers a handler that closes the preview window when it opens, so the click on
             // Confirmar returns.
             AoAbrir("TelaPrevia", [](QWidget *w) { w->close(); });
             clica(f.get(), "Confirmar");
             return f;
         }},
        {"juros das duplicatas", [] { return Pastas::ArquivoFabricante("Juros.INI"); }, true, false, true,
         [] {
             auto f = abre("TFormCadDup");
             saiDoCampo(filho<QLineEdit>(f.get(), "Edit9"), "0,5");
             return f;
         }},
        {"juros da listagem", [] { return Pastas::ArquivoFabricante("Juros.INI"); }, true, false, true,
         [] {
             auto f = abre("TFormRelPeriodo2");
             saiDoCampo(filho<QLineEdit>(f.get(), "Edit2"), "0,5");
             return f;
         }},
        {"prazo da venda a prazo", [] { return Pastas::ArquivoDados("prazo.INI"); }, true, false, true,
         [] {
             // This form is handed a value of 10000 through Recebe before it is shown.
             std::unique_ptr<QDialog> f(Formularios::Cria("TFormFecVenPraz"));
             static_cast<Formulario *>(f.get())->Recebe({{"valor", 10000}});
             f->show();
             Ativa(f.get());
             saiDoCampo(filho<QLineEdit>(f.get(), "Edit1"), "30");
             return f;
         }},
        {"terminal da tela de venda", [] { return Pastas::ArquivoPrograma("terminal.ini"); }, true, false, true,
         [] {
             std::unique_ptr<QDialog> f(new TFormFatura);
             f->show();
             Ativa(f.get());
             // Registered before "Config Rede" is clicked so that it is in place when the access
             // dialog opens. CHEFE and M match the user made with CriaUsuario in the test.
             AoAbrir("TFormAcessos", [](QWidget *w) {
                 auto *a = static_cast<TFormAcessos *>(w);
                 QTest::keyClicks(a->EditNome, "CHEFE");
                 QTest::keyClicks(a->EditSenha, "M");
                 Clica(a->BitBtn1);
             });
             clica(f.get(), "Config Rede");
             return f;
         }},
        {"barras da tela de venda", [] { return Pastas::ArquivoDados("CBarra.INI"); }, true, false, true,
         [] {
             std::unique_ptr<QDialog> f(new TFormFatura);
             f->show();
             Ativa(f.get());
             auto *marca = filho<QAbstractButton>(f.get(), "CheckBox1");
             marca->setFocus(Qt::TabFocusReason);
             (void)QTest::qWaitFor([&] { return marca->hasFocus(); });
             grava([&] { QTest::keyClick(marca, Qt::Key_Tab); });
             return f;
         }},
    };
    return g;
}

// What stands at the name: its kind, and the bytes a regular file (or a link's
// target) holds.
QByteArray estado(const QString &caminho)
{
    // lstat does not follow links, so a link is reported as "atalho" with its target path
    // appended. Only links and regular files are read, and a link's read returns the target's
    // bytes. A folder or FIFO gets its kind alone, and a missing name gives "ausente".
    struct stat st {};
    if (::lstat(QFile::encodeName(caminho).constData(), &st) != 0)
        return "ausente";
    QByteArray tipo = S_ISDIR(st.st_mode) ? "pasta" : S_ISFIFO(st.st_mode) ? "fifo" : S_ISLNK(st.st_mode) ? "atalho" : "arquivo";
    if (S_ISLNK(st.st_mode))
        tipo += ":" + QFile::encodeName(QFile::symLinkTarget(caminho));
    if (S_ISLNK(st.st_mode) || S_ISREG(st.st_mode)) {
        QFile f(caminho);
        if (f.open(QIODevice::ReadOnly))
            tipo += ":" + f.readAll();
    }
    return tipo;
}

}

class TestGravacaoRecusada : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void configuracao_que_nao_se_grava_e_dita_e_o_arquivo_antigo_fica_data();
    void configuracao_que_nao_se_grava_e_dita_e_o_arquivo_antigo_fica();
};

// Also hands Programa::DefineSaida a callback that ignores the code it is given.
void TestGravacaoRecusada::initTestCase()
{
    // A write past the size limit fails as on a full disk, instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    Programa::DefineSaida([](int) {});
}

// Crosses every gravador with every mode, and keeps disk full only where cheio is set. The 18
// gravadores give 54 rows for the three other modes plus 11 disk-full rows, 65 in all.
void TestGravacaoRecusada::configuracao_que_nao_se_grava_e_dita_e_o_arquivo_antigo_fica_data()
{
    QTest::addColumn<int>("gravador");
    QTest::addColumn<int>("modo");
    const QList<QPair<const char *, Modo>> modos = {
        {"pasta no nome", Modo::Pasta}, {"fifo no nome", Modo::Fifo}, {"atalho no nome", Modo::Atalho},
        {"disco cheio", Modo::DiscoCheio}};
    for (int i = 0; i < gravadores().size(); ++i)
        for (const auto &[nome, m] : modos)
            if (m != Modo::DiscoCheio || gravadores().at(i).cheio)
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(gravadores().at(i).nome, nome))) << i << int(m);
}

void TestGravacaoRecusada::configuracao_que_nao_se_grava_e_dita_e_o_arquivo_antigo_fica()
{
    // QFETCH declares a local named modo, so the global has to be reached as ::modo.
    QFETCH(int, gravador); QFETCH(int, modo);
    const Gravador &g = gravadores().at(gravador);
    ::modo = Modo(modo);
    // With bancos, a global Tabela and the CHEFE/M user are created; Tabela is deleted at the end
    // of the row.
    Ambiente amb(g.bancos);
    if (g.bancos) {
        Tabela = new TTabela;
        CriaUsuario("CHEFE", "M", "S", 0);
    }
    Sessao.NomeOperador = "JOAO";
    Sessao.NumTerminal = 1;
    Sessao.Terminal = "01";

    // Any file left at the name is removed first, so each mode starts from the same empty place.
    const QString arquivo = g.arquivo();
    QVERIFY(QDir().mkpath(QFileInfo(arquivo).absolutePath()));
    QFile::remove(arquivo);
    switch (::modo) {
    case Modo::Pasta:
        // The folder is given a subfolder so that it is not empty.
        QVERIFY(QDir().mkpath(arquivo + "/dentro"));
        break;
    case Modo::Fifo:
        QCOMPARE(::mkfifo(QFile::encodeName(arquivo).constData(), 0644), 0);
        break;
    case Modo::Atalho: {
        // The link points to a real file holding ANTIGO under amb.raiz(), so the check covers the
        // target's bytes as well as the link.
        const QString alvo = amb.raiz() + "/alvo.ini";
        QVERIFY(Configuracao::GravaLinhas(alvo, {"ANTIGO"}));
        QVERIFY(QFile::link(alvo, arquivo));
        break;
    }
    case Modo::DiscoCheio:
        // The old file is written before grava lowers the limit, so it holds ANTIGO when the
        // gesture starts.
        QVERIFY(Configuracao::GravaLinhas(arquivo, {"ANTIGO"}));
        break;
    }
    const QByteArray antes = estado(arquivo);

    std::unique_ptr<QDialog> f = g.salva();
    // Waits for any box, then requires an error box whose text starts with the standard prefix and
    // contains the native form of the path.
    QTRY_VERIFY(!amb.caixas.isEmpty());
    bool contou = false;
    for (const Mensagens::Caixa &c : amb.caixas)
        contou = contou || (c.tipo == Mensagens::Tipo::Erro && c.texto.startsWith("Não foi possível gravar o arquivo ")
                            && c.texto.contains(QDir::toNativeSeparators(arquivo)));
    QVERIFY2(contou, qPrintable(amb.textos().join(" | ")));
    QCOMPARE(estado(arquivo), antes);
    QCOMPARE(f->isVisible(), g.ficaAberto);
    if (f->isVisible())
        f->reject();
    // The form is destroyed before Tabela is deleted.
    f.reset();
    delete Tabela;
    Tabela = nullptr;
}

QTEST_MAIN(TestGravacaoRecusada)
#include "tst_gravacaorecusada.moc"
