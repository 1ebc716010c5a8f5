// A picture is replaced only once the new one is read: choosing the same file, a text
// file or a file that is gone leaves the product photo and the central picture there.
#include "Ambiente.h"
#include "Apoio.h"
#include "app/UnitPrincipal.h"
#include "core/Login.h"
#include "core/UnitBiblioteca.h"
#include "core/UnitTabela.h"
#include "core/UnSenha.h"
#include "platform/Configuracao.h"
#include "platform/Pastas.h"
#include "products/Produtos.h"
#include "products/UnitProd.h"
#include "sales/UnitImgProd.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

#include <algorithm>
#include <sys/stat.h>

namespace {

// The picture path as written into templogo.ini; the test passes it through Pastas::Mapeia to get
// the file it writes and reads.
const QString TempLogo = QStringLiteral("C:\\Quintor\\Fkesa\\imagens\\TempLogo.jpg");

// Empty when the file cannot be opened, so a missing file and an empty file compare the same.
QByteArray bytes(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A picture of that size written as JPEG at the path.
void foto(const QString &caminho, const QSize &tamanho)
{
    // A dark blue picture, passed through RedimensionaImagem at its own size; a failed write fails
    // only inside this helper, which just returns.
    QImage i(tamanho, QImage::Format_RGB32);
    i.fill(Qt::darkBlue);
    QVERIFY(Configuracao::GravaArquivo(caminho, RedimensionaImagem(i, tamanho.width(), tamanho.height())));
}

// The file the operator picks: the picture itself, a text, or one that is gone.
QString escolhido(Ambiente &amb, const QString &caso, const QString &atual)
{
    // "o mesmo arquivo" hands back the picture's own path; any other case gives escolhido.jpg
    // under the root, written as text for "um texto" and left unwritten for "ausente", so that
    // file does not exist.
    if (caso == "o mesmo arquivo")
        return atual;
    const QString c = amb.raiz() + "/escolhido.jpg";
    if (caso == "um texto")
        Configuracao::GravaLinhas(c, {"nao sou uma imagem"});
    return c;
}

// Shared by the two _data slots, so both tests run the same three cases.
void casos()
{
    QTest::addColumn<QString>("caso");
    QTest::newRow("o mesmo arquivo") << "o mesmo arquivo";
    QTest::newRow("um texto") << "um texto";
    QTest::newRow("um arquivo que nao existe") << "ausente";
}

// The title and the file kinds of the last file box, none of them in English.
void caixaDeArquivosEmPortugues(const Ambiente &amb)
{
    // The last input box recorded is taken, searched from the end; its title and text are joined
    // with '|' and must hold none of these whole English words, and the joined text is printed on
    // failure.
    const auto entrada = std::find_if(amb.caixas.crbegin(), amb.caixas.crend(),
                                      [](const Mensagens::Caixa &c) { return c.tipo == Mensagens::Tipo::Entrada; });
    QVERIFY(entrada != amb.caixas.crend());
    static const QRegularExpression ingles(
        QStringLiteral("\\b(All|Image|Images|File|Files|Picture|Open|Save|Folder)\\b"));
    const QString visto = entrada->titulo + QLatin1Char('|') + entrada->texto;
    QVERIFY2(!ingles.match(visto).hasMatch(), qPrintable(visto));
}

// The menu item clicked in its own menu, as the operator does.
void clicaMenu(QWidget *janela, const QString &texto)
{
    // The last action with that text is kept, then the last QMenu it belongs to; the menu is
    // popped near the window's corner and the action's centre is clicked once it is shown.
    QAction *acao = nullptr;
    for (QAction *a : janela->findChildren<QAction *>())
        if (a->text() == texto)
            acao = a;
    QVERIFY(acao);
    QMenu *menu = nullptr;
    for (QObject *o : acao->associatedObjects())
        if (auto *m = qobject_cast<QMenu *>(o))
            menu = m;
    QVERIFY(menu);
    menu->popup(janela->mapToGlobal(QPoint(10, 10)));
    QVERIFY(QTest::qWaitForWindowExposed(menu, EsperaMaxima));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(acao).center());
}

}

class TestTrocaDeImagem : public QObject {
    Q_OBJECT
private slots:
    void foto_do_produto_fica_ate_a_nova_ser_lida_data() { casos(); }
    void foto_do_produto_fica_ate_a_nova_ser_lida();
    void imagem_central_fica_ate_a_nova_ser_lida_data() { casos(); }
    void imagem_central_fica_ate_a_nova_ser_lida();
    void foto_e_logo_que_nao_se_gravam_dizem_o_motivo_data();
    void foto_e_logo_que_nao_se_gravam_dizem_o_motivo();
};

void TestTrocaDeImagem::foto_do_produto_fica_ate_a_nova_ser_lida()
{
    QFETCH(QString, caso);
    Ambiente amb;
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME, VALOR) VALUES ('000001', 'ARROZ', 5)");
    const QString arquivo = ArquivoFotoProduto("000001");
    // The photo is written at 354×300; choosing the same file reads it and writes it back at half
    // each side, 177×150.
    foto(arquivo, QSize(354, 300));
    const QByteArray antes = bytes(arquivo);
    TFormProd f;
    Ativa(&f);
    QTRY_COMPARE(f.codigoAtual(), QString("000001"));
    amb.responde(1, escolhido(amb, caso, arquivo));
    Clica(f.BitBtn7);
    caixaDeArquivosEmPortugues(amb);
    if (caso == "o mesmo arquivo") {
        // Read first, then written again at the photo's size.
        QCOMPARE(QImage(arquivo).size(), QSize(177, 150));
        // The last box is the file box itself, so no error followed it.
        QCOMPARE(amb.caixas.last().tipo, Mensagens::Tipo::Entrada);
    } else {
        QCOMPARE(bytes(arquivo), antes);
        QCOMPARE(amb.caixas.last().tipo, Mensagens::Tipo::Erro);
    }
}

void TestTrocaDeImagem::imagem_central_fica_ate_a_nova_ser_lida()
{
    QFETCH(QString, caso);
    Ambiente amb;
    TTabela tab(amb.logon());
    // ANA logs in with password 1 through the callback below when the main window asks for it.
    CriaUsuario("ANA", "1", "N", 0);
    const QString arquivo = Pastas::Mapeia(TempLogo);
    foto(arquivo, QSize(800, 600));
    // The picture's path goes in templogo.ini, where the main window looks for its central
    // picture.
    QVERIFY(Configuracao::GravaLinhas(Pastas::ArquivoDados("templogo.ini"), {TempLogo}));
    const QByteArray antes = bytes(arquivo);
    AoAbrir("TFormProtecao", [](QWidget *w) {
        auto *f = static_cast<TFormProtecao *>(w);
        Digita(f->EditNome, "ANA", true);
        Digita(f->EditSenha, "1", true);
        if (f->isVisible())
            f->Image2->click();
    });
    TFormPrincipal janela;
    janela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&janela, EsperaMaxima));
    amb.responde(1, escolhido(amb, caso, arquivo));
    clicaMenu(&janela, "&X-Altera Imagem Central do Sistema");
    if (caso == "o mesmo arquivo") {
        // The same file is read and kept at 800×600, on disk and in Image2.
        QTRY_COMPARE(QImage(arquivo).size(), QSize(800, 600));
        QCOMPARE(janela.Image2->pixmap().size(), QSize(800, 600));
    } else {
        QCOMPARE(bytes(arquivo), antes);
        QCOMPARE(amb.caixas.last().tipo, Mensagens::Tipo::Erro);
    }
    caixaDeArquivosEmPortugues(amb);
}

void TestTrocaDeImagem::foto_e_logo_que_nao_se_gravam_dizem_o_motivo_data()
{
    QTest::addColumn<QString>("quem");
    QTest::addColumn<QString>("caso");
    // An empty first line means only the file box is expected.
    QTest::addColumn<QString>("primeira");   // the box's first line; empty: no box
    QTest::addColumn<QString>("motivo");     // what the lines after it say
    const QString cliente = "|     Foto não gravada     |";
    const QString produto = "   Nao foi possivel gravar a foto   ";
    const QString logo = "Não foi possível ler a imagem escolhida.";
    const QString gravaLogo = "Não foi possível gravar o arquivo";
    const struct {
        const char *caso;
        const char *motivo;
    } casos[] = {{"texto", "não é uma imagem"},
                 {"ausente", "não existe"},
                 {"fifo", "não é um arquivo comum"},
                 {"pasta de imagens que nao se grava", "atalho para outra pasta"}};
    for (const auto &c : casos) {
        const QString caso = c.caso;
        // Only the folder case expects the logo to fail on writing rather than on reading.
        const bool grava = caso.startsWith("pasta");
        QTest::newRow(qPrintable("cliente, " + caso)) << "cliente" << caso << cliente << c.motivo;
        QTest::newRow(qPrintable("produto, " + caso)) << "produto" << caso << produto << c.motivo;
        // A file that is no picture becomes the logo as it came.
        QTest::newRow(qPrintable("logo, " + caso))
            << "logo" << caso << (caso == "texto" ? QString() : grava ? gravaLogo : logo) << (caso == "texto" ? "" : c.motivo);
    }
}

void TestTrocaDeImagem::foto_e_logo_que_nao_se_gravam_dizem_o_motivo()
{
    QFETCH(QString, quem);
    QFETCH(QString, caso);
    QFETCH(QString, primeira);
    QFETCH(QString, motivo);
    Ambiente amb;
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME, VALOR) VALUES ('000001', 'ARROZ', 5)");
    QString escolhido = amb.raiz() + "/escolhido.jpg";
    if (caso == "texto") {
        QVERIFY(Configuracao::GravaLinhas(escolhido, {"nao sou uma imagem"}));
    } else if (caso == "fifo") {
        // A named pipe with mode 0600 is made at the chosen path, a file that exists but is not
        // regular.
        QVERIFY(::mkfifo(QFile::encodeName(escolhido).constData(), 0600) == 0);
    } else if (caso.startsWith("pasta")) {
        // A real picture is chosen, and the images folder is removed and replaced by a link to
        // outras-imagens, so the write has to go through the link.
        foto(escolhido, QSize(800, 600));
        // The pictures' folder reached through a link, which the program never writes through.
        const QString imagens = QDir::cleanPath(Pastas::Imagens());
        const QString outra = amb.raiz() + "/outras-imagens";
        QVERIFY(QDir().mkpath(outra));
        QDir(imagens).removeRecursively();
        QVERIFY(QFile::link(outra, imagens));
    }
    // The file box is answered with the chosen path.
    amb.responde(1, escolhido);
    if (quem == "cliente") {
        auto f = Abre("TFormCliente");
        Clica(BotaoComTexto(f.get(), "Alterar Foto Cliente"));
    } else if (quem == "produto") {
        TFormProd f;
        Ativa(&f);
        QTRY_COMPARE(f.codigoAtual(), QString("000001"));
        Clica(f.BitBtn7);
    } else {
        TFormImgProd f;
        Ativa(&f);
        Clica(f.findChild<QPushButton *>("BitBtn1"));
    }
    QVERIFY(!amb.caixas.isEmpty());
    // The first box is always the file box; with no expected error it must be the only one.
    QCOMPARE(amb.caixas.first().tipo, Mensagens::Tipo::Entrada);
    if (primeira.isEmpty()) {
        QCOMPARE(amb.caixas.size(), 1);
        return;
    }
    // Otherwise exactly one error box follows, whose first line starts with the expected text,
    // which names the reason and never says "pequena demais".
    QCOMPARE(amb.caixas.size(), 2);
    const Mensagens::Caixa &c = amb.caixas.last();
    QCOMPARE(c.tipo, Mensagens::Tipo::Erro);
    const QStringList linhas = c.texto.split('\n');
    QVERIFY2(linhas.first().startsWith(primeira), qPrintable(c.texto));
    QVERIFY2(c.texto.contains(motivo), qPrintable(c.texto));
    QVERIFY2(!c.texto.contains("pequena demais"), qPrintable(c.texto));
}

QTEST_MAIN(TestTrocaDeImagem)
#include "tst_trocadeimagem.moc"
