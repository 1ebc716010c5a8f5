/*
 * Runs counter mode from login to exit for user BALCAO. A handler fills the login form, and
 * building the main window brings up the counter screen. A second handler checks that screen while
 * it is open: it clicks each of the first five buttons, then records and dismisses the form each
 * one opens. The screen is then left by its last button or by its close box. Rows vary what
 * templogo.ini holds and how the screen is closed; afterwards the program must have ended, with
 * the product count unchanged and no message text recorded.
 */
#include "Ambiente.h"
#include "Apoio.h"
#include "app/UnitPrincipal.h"
#include "core/Formularios.h"
#include "core/Login.h"
#include "core/Programa.h"
#include "core/Sessao.h"
#include "core/UnSenha.h"
#include "products/UnitLcProd.h"
#include "core/UnitTabela.h"
#include "platform/Configuracao.h"
#include "platform/Pastas.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QtTest>

// Counter mode end to end: the login, the counter screen and the end of the run.
class TestBalcao : public QObject {
    Q_OBJECT
private slots:
    void init();
    void modo_balcao_do_login_ao_fim_data();
    void modo_balcao_do_login_ao_fim();
};

// Registers the login handler before TFormPrincipal is built, since building it is what brings up
// TFormProtecao. Image2 is clicked only when typing the two fields did not already close the form.
static std::unique_ptr<TFormPrincipal> entra(const QString &nome, const QString &senha)
{
    AoAbrir("TFormProtecao", [nome, senha](QWidget *w) {
        auto *f = static_cast<TFormProtecao *>(w);
        Digita(f->EditNome, nome, true);
        Digita(f->EditSenha, senha, true);
        if (f->isVisible())
            f->Image2->click();
    });
    return std::make_unique<TFormPrincipal>();
}

// Each row starts logged out with no user names. The exit routine is replaced by one that does
// nothing, so the end of counter mode can be awaited through Programa::Encerrado while the test
// runner keeps going.
void TestBalcao::init()
{
    ReiniciaSessao();
    LoginValido = "N";
    LoginNome.clear();
    LoginMaster.clear();
    Programa::DefineSaida([](int) {});
}

// Accessible names of the six buttons, in the same order as the object names checked inside the
// counter-screen handler.
static const QStringList textos{"Fazer Pedido", "Alterar Pedidos", "Configurar Impressora",
                                "Consulta Preços", "Ordem Serviço", "Sair do Sistema"};

void TestBalcao::modo_balcao_do_login_ao_fim_data()
{
    QTest::addColumn<QString>("templogo");   // "-" no file; "falta" names a missing picture
    QTest::addColumn<bool>("pelaJanela");    // closed by the close box instead of the button
    QTest::newRow("sem templogo.ini") << "-" << false;
    QTest::newRow("figura que nao existe") << "falta" << true;
    QTest::newRow("com figura") << "figura" << false;
    QTest::newRow("com figura, fechada pela janela") << "figura" << true;
}

void TestBalcao::modo_balcao_do_login_ao_fim()
{
    QFETCH(QString, templogo); QFETCH(bool, pelaJanela);
    Ambiente amb;
    TTabela tab(amb.logon());
    CriaUsuario("BALCAO", "1", "N", 512);
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME, VALOR, VALOR1, VALOR2, UNIDADE, BALANCA) "
            "VALUES ('000012', 'CAFE TORRADO', 5, 0, 0, 'UN', 'N')");
    // Row "-" matches neither branch, so no templogo.ini is written. "falta" names a picture that
    // is never created. Only "figura" saves a real 640x480 JPEG, which is why the label's pixmap
    // is expected for that row alone.
    if (templogo == "falta") {
        amb.gravaDados("templogo.ini", {"C:\\Quintor\\Fkesa\\imagens\\naoexiste.jpg"});
    } else if (templogo == "figura") {
        QImage img(640, 480, QImage::Format_RGB32);
        img.fill(Qt::darkGreen);
        QVERIFY(img.save(Pastas::Imagens() + "/TempLogo.jpg", "JPEG"));
        amb.gravaDados("templogo.ini", {"C:\\Quintor\\Fkesa\\imagens\\TempLogo.jpg"});
    }
    // Counted before the run, so the end can prove that choosing a product in TFormLcPro added or
    // removed nothing.
    const int produtos = Consulta("SELECT COUNT(*) FROM PRODUTOS").toInt();

    QStringList abertos;
    bool vista = false;
    AoAbrir("TFormbalcao", [&](QWidget *w) {
        vista = true;
        QCOMPARE(w->windowTitle(), QString(".: Controle de Pedido Frente de Kesa / Balcão :."));
        QVERIFY(w->isMaximized());
        auto *imagem = w->findChild<QLabel *>("Image1");
        QVERIFY(imagem);
        QCOMPARE(imagem->pixmap().isNull(), templogo != "figura");
        QCOMPARE(imagem->geometry(), w->rect());
        const QStringList nomes{"BitBtn1", "BitBtn4", "BitBtn3", "BitBtn5", "BitBtn6", "BitBtn2"};
        const QStringList classes{"TFormOrcamento", "TFormAltOrcamento", "TFormSetCup", "TFormLcPro", "TFormOrdServ", ""};
        QList<QPushButton *> botoes;
        for (int i = 0; i < 6; ++i) {
            auto *b = w->findChild<QPushButton *>(nomes[i]);
            QVERIFY(b);
            QCOMPARE(b->size(), QSize(170, 84));
            QCOMPARE(b->text(), QString());
            QCOMPARE(b->accessibleName(), textos[i]);
            QVERIFY(!b->icon().isNull());
            botoes << b;
        }
        // Two rows of three at the top left.
        QCOMPARE(botoes[0]->y(), botoes[2]->y());
        QVERIFY(botoes[3]->y() > botoes[0]->y());
        QVERIFY(botoes[0]->x() < botoes[1]->x() && botoes[1]->x() < botoes[2]->x());
        QCOMPARE(botoes[0]->x(), botoes[3]->x());
        // Only the first five are clicked here: the sixth button exits and has no form, and its
        // entry in classes is empty.
        for (int i = 0; i < 5; ++i) {
            const QString classe = classes[i];
            // A button is enabled exactly when its form class is registered; a disabled one is not
            // clicked.
            QCOMPARE(botoes[i]->isEnabled(), Formularios::Registrado(classe));
            if (!botoes[i]->isEnabled())
                continue;
            // Each opened form is recorded, then rejected if it is still showing, so control comes
            // back to the counter screen.
            AoAbrir(classe.toLatin1().constData(), [&abertos, classe](QWidget *f) {
                abertos << classe;
                if (classe == "TFormLcPro") {
                    // Whatever product is chosen, the counter screen does nothing with it.
                    auto *l = static_cast<TFormLcPro *>(f);
                    l->DBGrid1->setFocus();
                    l->DBGrid1->setCurrentIndex(l->DBGrid1->model()->index(0, 0));
                    QTest::keyClick(l->DBGrid1, Qt::Key_Return);
                }
                if (f->isVisible())
                    static_cast<QDialog *>(f)->reject();
            });
            Clica(botoes[i]);
            // Waits until the form just opened is the last one recorded; the counter screen must
            // still be showing after that form closes.
            QTRY_COMPARE(abertos.size() > 0 && abertos.last() == classe, true);
            QVERIFY(w->isVisible());
        }
        QVERIFY(!Programa::Encerrado());
        // Either way of leaving must end the program, which the code after entra waits for.
        if (pelaJanela)
            FechaPelaJanela(w);
        else
            Clica(botoes[5]);
    });
    auto janela = entra("BALCAO", "1");
    janela->show();
    QTRY_VERIFY(Programa::Encerrado());
    QVERIFY(vista);
    QVERIFY(!janela->isVisible());
    // These two must have opened, so the run fails if either class was unregistered and its button
    // skipped.
    QVERIFY(abertos.contains("TFormSetCup"));
    QVERIFY(abertos.contains("TFormLcPro"));
    QCOMPARE(Consulta("SELECT COUNT(*) FROM PRODUTOS").toInt(), produtos);
    QCOMPARE(amb.textos(), QStringList());
}

QTEST_MAIN(TestBalcao)
#include "tst_balcao.moc"
