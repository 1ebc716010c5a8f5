/*
 * Checks the company logo used on the sale screen. TamanhoLogo maps a picture's size to the size
 * it is stored at; an invalid result means the file is kept as it was. TFormImgProd takes the
 * chosen file through one input box and writes ArquivoLogo, either as a JPEG at that size or as
 * the same bytes. The sale screen's logo command, answered with 0, leaves ArquivoLogo untouched,
 * and Image2 shows the logo at height 100 again.
 */
#include "Ambiente.h"
#include "Apoio.h"
#include "core/Sessao.h"
#include "core/UnitTabela.h"
#include "platform/Pastas.h"
#include "sales/UnitFatura.h"
#include "sales/UnitImgProd.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QtTest>

class TestLogo : public QObject {
    Q_OBJECT
private slots:
    void tamanho_guardado_data();
    void tamanho_guardado();
    void logo_escolhido_e_guardado_data();
    void logo_escolhido_e_guardado();
    void cancelar_deixa_o_logo_e_a_tela_o_mostra();
};

void TestLogo::tamanho_guardado_data()
{
    QTest::addColumn<QSize>("original");
    QTest::addColumn<QSize>("guardado");   // invalid: kept as it is
    // Every valid expected size is 100 high, whatever the original height.
    QTest::newRow("900 x 300") << QSize(900, 300) << QSize(300, 100);
    QTest::newRow("1000 x 260") << QSize(1000, 260) << QSize(333, 100);
    QTest::newRow("500 x 250, meio para o par") << QSize(500, 250) << QSize(250, 100);
    QTest::newRow("350 x 350, meio para o par") << QSize(350, 350) << QSize(88, 100);
    QTest::newRow("120 de largura") << QSize(120, 300) << QSize();
    QTest::newRow("150 de largura arredonda a 0") << QSize(150, 300) << QSize();
    QTest::newRow("50 de altura") << QSize(900, 50) << QSize();
    QTest::newRow("151 de largura") << QSize(151, 100) << QSize(151, 100);
}

void TestLogo::tamanho_guardado()
{
    QFETCH(QSize, original); QFETCH(QSize, guardado);
    QCOMPARE(TamanhoLogo(original), guardado);
}

// Reads the whole file. A file that cannot be opened gives the marker <ausente>, which none of the
// saved pictures or text here equals, so a missing logo fails the compare.
static QByteArray bytes(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

void TestLogo::logo_escolhido_e_guardado_data()
{
    QTest::addColumn<QSize>("original");    // invalid: a file that is no picture
    QTest::addColumn<QString>("formato");
    QTest::addColumn<QSize>("guardado");    // invalid: the file copied unchanged
    QTest::addColumn<bool>("oAtual");       // the current vendas.jpg chosen again
    QTest::newRow("900 x 300 jpg") << QSize(900, 300) << "jpg" << QSize(300, 100) << false;
    QTest::newRow("1000 x 260 bmp") << QSize(1000, 260) << "bmp" << QSize(333, 100) << false;
    QTest::newRow("500 x 250 jpeg") << QSize(500, 250) << "jpeg" << QSize(250, 100) << false;
    QTest::newRow("120 de largura") << QSize(120, 300) << "jpg" << QSize() << false;
    QTest::newRow("arquivo que nao e figura") << QSize() << "jpg" << QSize() << false;
    QTest::newRow("o proprio vendas.jpg") << QSize(900, 300) << "jpg" << QSize(300, 100) << true;
}

void TestLogo::logo_escolhido_e_guardado()
{
    QFETCH(QSize, original); QFETCH(QString, formato); QFETCH(QSize, guardado); QFETCH(bool, oAtual);
    Ambiente amb(false);
    // An old logo goes first.
    QImage velho(30, 10, QImage::Format_RGB32);
    velho.fill(Qt::blue);
    QVERIFY(velho.save(ArquivoLogo(), "JPEG"));
    // With oAtual, the picture is written over ArquivoLogo itself and chosen from there. Otherwise
    // it goes to "minha logo." plus the format in the data root, a name with a blank.
    const QString origem = oAtual ? ArquivoLogo() : amb.raiz() + "/minha logo." + formato;
    if (original.isValid()) {
        QImage img(original, QImage::Format_RGB32);
        img.fill(QColor(200, 30, 30));
        QVERIFY(img.save(origem, formato == "bmp" ? "BMP" : "JPEG"));
    } else {
        QFile f(origem);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("nao sou uma figura");
    }
    // Read after the source is written and before the form runs. It is compared only in the rows
    // where the stored file must be a plain copy.
    const QByteArray escolhido = bytes(origem);

    auto f = Abre("TFormImgProd");
    QCOMPARE(f->windowTitle(), QString(".: Logo da empresa em vendas :."));
    // The queued answer carries the source path for the single input box, which must be of type
    // Entrada.
    amb.responde(1, origem);
    Clica(BotaoComTexto(f.get(), "BitBtn1"));
    QCOMPARE(amb.caixas.size(), 1);
    QCOMPARE(amb.caixas.at(0).tipo, Mensagens::Tipo::Entrada);
    const QByteArray guardadoBytes = bytes(ArquivoLogo());
    // A valid expected size means a new JPEG of that size and a preview in Image1. In the oAtual
    // row, the 900×300 picture is replaced by its own 300×100 copy.
    if (guardado.isValid()) {
        const QImage novo = QImage::fromData(guardadoBytes);
        QCOMPARE(novo.size(), guardado);
        QVERIFY(guardadoBytes.startsWith("\xff\xd8"));   // JPEG
        QVERIFY(!f->findChild<QLabel *>("Image1")->pixmap().isNull());
    } else {
        QCOMPARE(guardadoBytes, escolhido);
    }
    Clica(BotaoComTexto(f.get(), "Confirmar/Sair"));
    QVERIFY(!f->isVisible());
}

// Uses its own environment, Tabela and operator instead of an init. The inner block ends the sale
// screen before Tabela is deleted.
void TestLogo::cancelar_deixa_o_logo_e_a_tela_o_mostra()
{
    Ambiente amb;
    Tabela = new TTabela;
    Sessao.NomeOperador = "JOAO";
    QImage velho(600, 200, QImage::Format_RGB32);
    velho.fill(Qt::blue);
    QVERIFY(velho.save(ArquivoLogo(), "JPEG"));
    const QByteArray antes = bytes(ArquivoLogo());
    {
        TFormFatura tela;
        tela.show();
        QVERIFY(QTest::qWaitForWindowActive(&tela, EsperaMaxima));
        auto *imagem = tela.findChild<QLabel *>("Image2");
        QVERIFY(imagem);
        // The 600×200 logo is shown 100 high. Clearing the label lets the last compare see it
        // loaded again.
        QCOMPARE(imagem->pixmap().height(), 100);
        imagem->clear();
        const TFormFatura::Comando *c = nullptr;
        for (const auto &x : tela.Comandos())
            if (x.texto == "&6-Logo Empresa")
                c = &x;
        QVERIFY(c && c->acao && c->acao->isEnabled());
        bool viu = false;
        // Runs when the form opens inside trigger(). The preview must already show the logo, the
        // input box gets 0, and BitBtn1 then Confirmar/Sair close the form without a new file.
        AoAbrir("TFormImgProd", [&](QWidget *w) {
            viu = true;
            QVERIFY(!w->findChild<QLabel *>("Image1")->pixmap().isNull());
            amb.responde(0);
            Clica(BotaoComTexto(w, "BitBtn1"));
            Clica(BotaoComTexto(w, "Confirmar/Sair"));
        });
        c->acao->trigger();
        QVERIFY(viu);
        QCOMPARE(bytes(ArquivoLogo()), antes);
        // The screen loads the logo again after the form.
        QCOMPARE(imagem->pixmap().height(), 100);
    }
    delete Tabela;
    Tabela = nullptr;
}

QTEST_MAIN(TestLogo)
#include "tst_logo.moc"
