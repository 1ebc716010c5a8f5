/*
 * Drives the main window through its login, caption, operator line, configuration files, terminal
 * number, start-up mode, central image and the F2 and F3 keys. Every test starts from init, which
 * resets the session and login globals, empties the list of opened forms and gives Programa an
 * exit action that does nothing with its code, so a run that ends leaves the process up and
 * Programa::Encerrado() can be checked. Most tests build an Ambiente and a TTabela on its logon,
 * seed users with CriaUsuario, then call entra. entra registers the answer to the protection
 * dialog before the main window is constructed, because that constructor is what opens the dialog.
 * cleanup releases any date pinned with Relogio::Fixa.
 */
#include "Apoio.h"
#include "Ambiente.h"
#include "app/UnitPrincipal.h"
#include "core/Formularios.h"
#include "core/Login.h"
#include "core/Programa.h"
#include "core/Senha.h"
#include "core/UnitBiblioteca.h"
#include "core/UnitTabela.h"
#include "core/Sessao.h"
#include "core/UnSenha.h"
#include "core/UnitAcessos.h"
#include "core/UnitCalender.h"
#include "platform/Configuracao.h"
#include "platform/Pastas.h"
#include "platform/Relogio.h"
#include "platform/Teclas.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimer>
#include <QtTest>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

// Creates the main window, answering its login; Sair when the answer does not match.
static std::unique_ptr<TFormPrincipal> entra(const QString &nome, const QString &senha)
{
    // The handler has to be registered before make_unique below: the TFormPrincipal constructor
    // opens TFormProtecao itself, and the handler answers it as it appears. Image2 is clicked only
    // while the dialog still shows after the two fields are typed, so it is never clicked on a
    // dialog that is already gone.
    AoAbrir("TFormProtecao", [nome, senha](QWidget *w) {
        auto *f = static_cast<TFormProtecao *>(w);
        Digita(f->EditNome, nome, true);
        Digita(f->EditSenha, senha, true);
        if (f->isVisible())
            f->Image2->click();
    });
    return std::make_unique<TFormPrincipal>();
}

static void tecla(QWidget *janela, Qt::Key k)
{
    // Keys go where a user's press would land, the focused widget, and to the window only when
    // nothing has focus.
    QWidget *alvo = QApplication::focusWidget() ? QApplication::focusWidget() : janela;
    QTest::keyClick(alvo, k);
}

static void gravaPrograma(const QString &nome, const QStringList &linhas)
{
    // The program folder may not exist in a fresh Ambiente, so it is made before writing. A
    // failing QVERIFY returns from this helper only; the calling test goes on and Qt records the
    // failure.
    Pastas::CriaPasta(Pastas::Programa());
    QVERIFY(Configuracao::GravaLinhas(Pastas::ArquivoPrograma(nome), linhas));
}

class TestPrincipal : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void legenda_e_linha_do_operador_data();
    void legenda_e_linha_do_operador();
    void janela_principal_em_imagem();
    void arquivos_de_configuracao_lidos_ao_criar();
    void sem_login_o_programa_termina_data();
    void sem_login_o_programa_termina();
    void terminal_ini_sem_numero_para_antes_do_login();
    void operador_so_de_venda_sem_a_tela_de_venda_termina();
    void modo_venda_e_modo_balcao_abrem_so_a_sua_tela_data();
    void modo_venda_e_modo_balcao_abrem_so_a_sua_tela();
    void comando_do_terminal_data();
    void comando_do_terminal();
    void terminal_que_nao_se_grava_nao_vale();
    void tamanho_da_imagem_central_data();
    void tamanho_da_imagem_central();
    void imagem_central_trocada_fica_para_a_proxima_vez();
    void f2_abre_uma_calculadora_por_tecla();
    void f2_sem_calculadora_avisa();
    void f3_abre_um_calendario_so();
    void calendario_mostra_mes_e_ano();
};

void TestPrincipal::init()
{
    ReiniciaSessao();
    LoginValido = "N";
    LoginNome.clear();
    LoginMaster.clear();
    FormulariosAbertos().clear();
    // The exit action ignores its code, so a window that ends the program leaves the test process
    // running.
    Programa::DefineSaida([](int) {});
}

void TestPrincipal::cleanup() { Relogio::Libera(); }

void TestPrincipal::legenda_e_linha_do_operador_data()
{
    QTest::addColumn<QStringList>("terminal");
    QTest::addColumn<QString>("legenda");
    QTest::addColumn<QString>("numero");
    // terminal.ini is written as given and the caption echoes it: with no file the caption says
    // 01, and "7" stays 7. The operator line pads the same number to three digits, 001 and 007.
    QTest::newRow("sem terminal.ini") << QStringList() << ": Mercavo 16 : Terminal de N. 01" << "001";
    QTest::newRow("terminal 7") << QStringList{"7"} << ": Mercavo 16 : Terminal de N. 7" << "007";
}

void TestPrincipal::legenda_e_linha_do_operador()
{
    QFETCH(QStringList, terminal);
    QFETCH(QString, legenda);
    QFETCH(QString, numero);
    Ambiente amb;
    TTabela tab(amb.logon());
    if (!terminal.isEmpty())
        gravaPrograma("terminal.ini", terminal);
    CriaUsuario("ANA", "1", "N", 0);
    // Logging in as "ana" against the stored "ANA" still leaves the window open.
    auto janela = entra("ana", "1");
    QVERIFY(!janela->Encerrado());
    QCOMPARE(janela->windowTitle(), legenda);
    QCOMPARE(janela->Label2->text(), QString("Operador: ANA    /    F2-Calculadora  F3-Calendario"));
    janela->show();
    // The terminal part joins the operator line only once the window is shown, hence the retrying
    // compare after show().
    QTRY_COMPARE(janela->Label2->text(), QString("Operador: ANA    /    F2-Calculadora  F3-Calendario"
                                                 "    Terminal de Caixa N. ") + numero);
    QVERIFY(janela->isVisible());
    QVERIFY(!Programa::Encerrado());
}

void TestPrincipal::janela_principal_em_imagem()
{
    Ambiente amb;
    RegistraDeTeste("TFormFatura");   // the mask holds the sale-screen-only bit
    TTabela tab(amb.logon());
    gravaPrograma("terminal.ini", {"04"});
    CriaUsuario("MARIA", "1", "S", 2047);
    auto janela = entra("MARIA", "1");
    janela->resize(1024, 700);
    janela->show();
    QTRY_VERIFY(janela->Label2->text().contains("Terminal de Caixa N. 004"));
    // The short wait lets the shown window paint before grab().
    QTest::qWait(50);
    // The window's caption is drawn above its contents, as the title bar shows it.
    const QPixmap conteudo = janela->grab();
    // A 28-pixel dark strip is added above the grabbed contents, the caption written in it and the
    // window drawn below it.
    QImage tela(conteudo.width(), conteudo.height() + 28, QImage::Format_RGB32);
    tela.fill(QColor(60, 60, 60));
    QPainter p(&tela);
    p.setPen(Qt::white);
    p.drawText(QRect(8, 0, tela.width() - 16, 28), Qt::AlignVCenter | Qt::AlignLeft, janela->windowTitle());
    p.drawPixmap(0, 28, conteudo);
    p.end();
    QCOMPARE(janela->windowTitle(), QString(": Mercavo 16 : Terminal de N. 04"));
    QVERIFY(tela.save("/tmp/principal.png"));
}

void TestPrincipal::arquivos_de_configuracao_lidos_ao_criar()
{
    Ambiente amb;
    TTabela tab(amb.logon());
    CriaUsuario("ANA", "1", "N", 0);
    // QTVSETUP.INI has a blank first line; ImpFiscal.INI holds a non-number, and the model read
    // from it stays 0. PORTA.INI is created by the window with the listed default lines.
    QVERIFY(Configuracao::GravaLinhas(Pastas::ArquivoFabricante("QTVSETUP.INI"), {"  ", "1"}));
    amb.gravaDados("ImpFiscal.INI", {"x"});
    auto janela = entra("ANA", "1");
    const Configuracao porta(Pastas::ArquivoDados("PORTA.INI"));
    QVERIFY(porta.existe());
    QCOMPARE(porta.linhas(), (QStringList{"COM1", "2400", "0", "7", "1", "N"}));
    QCOMPARE(Sessao.PortaSerial, QString("COM1"));
    QCOMPARE(Sessao.LeitorSerial, QString("N"));
    QCOMPARE(Sessao.PortaImpPrincipal, QString("LPT1"));
    QCOMPARE(Sessao.TipoImpPrincipal, QString("1"));
    QCOMPARE(Sessao.ModeloImpFiscal, 0);
}

void TestPrincipal::sem_login_o_programa_termina_data()
{
    QTest::addColumn<QString>("nomeGuardado");
    QTest::addColumn<QString>("nome");
    // One row has no stored user with the typed name; the other stores a user with an empty name
    // and types a single blank. In both the window is closed, and its caption lacks any terminal.
    QTest::newRow("Sair sem entrar") << "ANA" << "NINGUEM";
    QTest::newRow("linha com nome em branco") << "" << " ";
}

void TestPrincipal::sem_login_o_programa_termina()
{
    QFETCH(QString, nomeGuardado);
    QFETCH(QString, nome);
    Ambiente amb;
    TTabela tab(amb.logon());
    CriaUsuario(nomeGuardado, "1", "S", 0);
    auto janela = entra(nome, "1");
    QVERIFY(janela->Encerrado());
    QVERIFY(Programa::Encerrado());
    QCOMPARE(janela->windowTitle(), QString(": Mercavo / Retaguarda 16"));
}

void TestPrincipal::terminal_ini_sem_numero_para_antes_do_login()
{
    Ambiente amb;
    TTabela tab(amb.logon());
    gravaPrograma("terminal.ini", {"AB"});
    bool login = false;
    // The protection handler must never fire: a terminal.ini of letters stops the start before the
    // login. The QPointer goes null when the watch's timer is deleted, which is what the retrying
    // check below waits for.
    const QPointer<QTimer> vigia =
        AoAbrir("TFormProtecao", [&login](QWidget *w) { login = true; static_cast<QDialog *>(w)->reject(); }, 300);
    TFormPrincipal janela;
    QTRY_VERIFY_WITH_TIMEOUT(!vigia, EsperaMaxima);   // the watch has given up
    QVERIFY(!login);
    QVERIFY(janela.Encerrado());
    QCOMPARE(amb.caixas.size(), 1);
    QCOMPARE(amb.caixas[0].tipo, Mensagens::Tipo::Erro);
    QVERIFY(amb.caixas[0].texto.contains("terminal.ini"));
}

void TestPrincipal::operador_so_de_venda_sem_a_tela_de_venda_termina()
{
    // A registered TFormFatura lets an operator whose mask is 4 reach the sale screen, so the
    // premise of this test no longer holds.
    if (Formularios::Registrado("TFormFatura"))
        QSKIP("the sale screen is registered in this build");
    Ambiente amb;
    TTabela tab(amb.logon());
    CriaUsuario("CAIXA", "1", "N", 4);
    auto janela = entra("CAIXA", "1");
    janela->show();
    QTRY_VERIFY(Programa::Encerrado());
    QVERIFY(!janela->isVisible());
    QCOMPARE(amb.caixas.size(), 1);
    QVERIFY(amb.caixas[0].texto.contains("tela de venda"));
}

void TestPrincipal::modo_venda_e_modo_balcao_abrem_so_a_sua_tela_data()
{
    QTest::addColumn<int>("mascara");
    QTest::addColumn<QStringList>("telas");
    // Each mask is a flag plus a harmless extra bit. 4 + 1 opens the sale screen and closes the
    // main window; 512 + 8 opens the counter screen; 2047 - 4 - 512 clears both flags, so the main
    // window stays and nothing else opens.
    QTest::newRow("bit 4") << 4 + 1 << QStringList{"TFormFatura"};
    QTest::newRow("bit 512") << 512 + 8 << QStringList{"TFormbalcao"};
    QTest::newRow("retaguarda") << 2047 - 4 - 512 << QStringList();
}

void TestPrincipal::modo_venda_e_modo_balcao_abrem_so_a_sua_tela()
{
    QFETCH(int, mascara);
    QFETCH(QStringList, telas);
    RegistraDeTeste("TFormFatura");
    RegistraDeTeste("TFormbalcao");
    Ambiente amb;
    TTabela tab(amb.logon());
    CriaUsuario("OPER", "1", "N", mascara);
    auto janela = entra("OPER", "1");
    janela->show();
    if (telas.isEmpty()) {
        // Once shown, the window has chosen its mode (the terminal in its line).
        QTRY_VERIFY(janela->Label2->text().contains("Terminal de Caixa"));
        QVERIFY(janela->isVisible());
        QVERIFY(!Programa::Encerrado());
    } else {
        QTRY_VERIFY(Programa::Encerrado());
        QVERIFY(!janela->isVisible());
    }
    QCOMPARE(FormulariosAbertos(), telas);
}

void TestPrincipal::comando_do_terminal_data()
{
    QTest::addColumn<QString>("resposta");
    QTest::addColumn<QString>("terminal");
    // The typed answer becomes the stored terminal: "3" is padded to "03", "xy" is refused and
    // "05" from terminal.ini stays, "123" is kept as typed.
    QTest::newRow("3") << "3" << "03";
    QTest::newRow("letras") << "xy" << "05";
    QTest::newRow("123") << "123" << "123";
}

void TestPrincipal::comando_do_terminal()
{
    QFETCH(QString, resposta);
    QFETCH(QString, terminal);
    Ambiente amb;
    TTabela tab(amb.logon());
    gravaPrograma("terminal.ini", {"05"});
    CriaUsuario("ANA", "1", "N", 16);
    CriaUsuario("CHEFE", "M", "S", 2047);
    auto janela = entra("ANA", "1");
    // The loop keeps the last matching index; -1 means the menu has no such item and the QVERIFY
    // stops the test.
    int linha = -1;
    for (int i = 0; i < ItensPrincipal().size(); ++i)
        if (ItensPrincipal()[i].nome == "AdvGlowButton10")
            linha = i;
    QVERIFY(linha >= 0);
    // The terminal command asks for master rights first; the handler answers with CHEFE, the user
    // created with mask 2047.
    AoAbrir("TFormAcessos", [](QWidget *w) {
        auto *f = static_cast<TFormAcessos *>(w);
        f->EditNome->setText("CHEFE");
        f->EditSenha->setText("M");
        f->BitBtn1->click();
    });
    amb.responde(1, resposta);
    janela->BotaoDoItem(linha)->click();
    // The only box counted is the number prompt itself, so no error box came up.
    QCOMPARE(amb.caixas.size(), 1);
    QCOMPARE(amb.caixas[0].titulo, QString("Terminal"));
    QCOMPARE(amb.caixas[0].texto, QString("Entre com o numero desse terminal"));
    QCOMPARE(Configuracao(Pastas::ArquivoPrograma("terminal.ini")).linhas(), QStringList{terminal});
    QCOMPARE(Sessao.Terminal, terminal);
    QCOMPARE(Sessao.NumTerminal, double(terminal.toInt()));
    QCOMPARE(janela->windowTitle(), QString(": Mercavo/Retaguarda 13 : Terminal de N. ") + terminal);
    // Once the command is done the session goes back to ANA's mask, 16, not CHEFE's.
    QCOMPARE(Sessao.Permissoes, 16);   // the operator's own rights again
}

// terminal.ini cannot be written (a folder stands at its path): the box says so and the
// run goes on as the terminal it was, the one the next start reads.
void TestPrincipal::terminal_que_nao_se_grava_nao_vale()
{
    Ambiente amb;
    TTabela tab(amb.logon());
    gravaPrograma("terminal.ini", {"05"});
    CriaUsuario("ANA", "1", "N", 16);
    CriaUsuario("CHEFE", "M", "S", 2047);
    auto janela = entra("ANA", "1");
    const QString titulo = janela->windowTitle();
    QCOMPARE(Sessao.NumTerminal, 5.0);
    const QString arquivo = Pastas::ArquivoPrograma("terminal.ini");
    // A folder is put where terminal.ini was, so the new number cannot be written.
    QVERIFY(QFile::remove(arquivo));
    QVERIFY(QDir().mkdir(arquivo));
    int linha = -1;
    for (int i = 0; i < ItensPrincipal().size(); ++i)
        if (ItensPrincipal()[i].nome == "AdvGlowButton10")
            linha = i;
    QVERIFY(linha >= 0);
    AoAbrir("TFormAcessos", [](QWidget *w) {
        auto *f = static_cast<TFormAcessos *>(w);
        f->EditNome->setText("CHEFE");
        f->EditSenha->setText("M");
        f->BitBtn1->click();
    });
    amb.responde(1, "3");
    janela->BotaoDoItem(linha)->click();
    // Two boxes: the number prompt, then the error; the session keeps 05 and the caption does not
    // change.
    QCOMPARE(amb.caixas.size(), 2);
    QCOMPARE(amb.caixas[1].tipo, Mensagens::Tipo::Erro);
    QCOMPARE(Sessao.NumTerminal, 5.0);
    QCOMPARE(Sessao.Terminal, QString("05"));
    QCOMPARE(janela->windowTitle(), titulo);
    QVERIFY(QFileInfo(arquivo).isDir());
}

void TestPrincipal::tamanho_da_imagem_central_data()
{
    QTest::addColumn<QSize>("original");
    QTest::addColumn<QSize>("alvo");
    // Each row pins the size TamanhoImagemCentral returns for a source size; an 800x600 image is
    // returned unchanged.
    QTest::newRow("2048x1536") << QSize(2048, 1536) << QSize(1024, 768);
    QTest::newRow("3000x2000") << QSize(3000, 2000) << QSize(1024, 667);
    QTest::newRow("1600x1200") << QSize(1600, 1200) << QSize(1024, 600);
    QTest::newRow("1024x1536") << QSize(1024, 1536) << QSize(512, 768);
    QTest::newRow("1500x1000") << QSize(1500, 1000) << QSize(1500, 768);
    QTest::newRow("800x1000") << QSize(800, 1000) << QSize(800, 768);
    QTest::newRow("800x600") << QSize(800, 600) << QSize(800, 600);
}

void TestPrincipal::tamanho_da_imagem_central()
{
    QFETCH(QSize, original);
    QFETCH(QSize, alvo);
    QCOMPARE(TamanhoImagemCentral(original), alvo);
}

void TestPrincipal::imagem_central_trocada_fica_para_a_proxima_vez()
{
    Ambiente amb;
    TTabela tab(amb.logon());
    CriaUsuario("ANA", "1", "N", 0);
    // A 2048x1536 source, which the window shows at 1024x768.
    QImage grande(2048, 1536, QImage::Format_RGB32);
    grande.fill(Qt::darkGreen);
    const QString origem = amb.raiz() + "/foto.bmp";
    QVERIFY(grande.save(origem, "BMP"));
    {
        auto janela = entra("ANA", "1");
        amb.responde(1, origem);
        janela->XAlteraLogomarcadaEmpresa1Click();
        QCOMPARE(janela->Image2->pixmap().size(), QSize(1024, 768));
    }
    // templogo.ini records a Windows-style path; Pastas::Mapeia turns it into the local file,
    // which holds the already reduced 1024x768 image, and the next login window loads that.
    const QString linha = Configuracao(Pastas::ArquivoDados("templogo.ini")).linha(0);
    QCOMPARE(linha, QString("C:\\Quintor\\Fkesa\\imagens\\TempLogo.jpg"));
    QCOMPARE(QImage(Pastas::Mapeia(linha)).size(), QSize(1024, 768));
    auto outra = entra("ANA", "1");
    QCOMPARE(outra->Image2->pixmap().size(), QSize(1024, 768));
}

void TestPrincipal::f2_abre_uma_calculadora_por_tecla()
{
    Ambiente amb;
    TTabela tab(amb.logon());
    CriaUsuario("ANA", "1", "N", 0);
    auto janela = entra("ANA", "1");
    janela->show();
    QTRY_VERIFY(janela->Label2->text().contains("Terminal de Caixa"));
    const QString bin = amb.raiz() + "/bin";
    QDir().mkpath(bin);
    const QString registro = amb.raiz() + "/calculadoras.txt";
    QFile script(bin + "/xcalc");
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write(QString("#!/bin/sh\necho aberta >> '%1'\n").arg(registro).toUtf8());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    // PATH is narrowed to the fake bin only around the two key presses and put back at once.
    qputenv("PATH", bin.toLocal8Bit());
    tecla(janela.get(), Qt::Key_F2);
    tecla(janela.get(), Qt::Key_F2);
    qputenv("PATH", path);
    // Each F2 starts its own calculator process, so two lines are expected; QTRY waits because the
    // processes finish on their own time.
    QTRY_COMPARE(Configuracao::LeLinhas(registro).size(), 2);
    QCOMPARE(amb.caixas.size(), 0);
    // Closing the main window puts back the key handler that was in force before.
    janela->close();
    QVERIFY(!Teclas::Atual());
}

void TestPrincipal::f2_sem_calculadora_avisa()
{
    Ambiente amb;
    TTabela tab(amb.logon());
    CriaUsuario("ANA", "1", "N", 0);
    auto janela = entra("ANA", "1");
    const QByteArray path = qgetenv("PATH");
    // With PATH pointing at a folder that holds no calculator, F2 warns in one box.
    qputenv("PATH", QByteArray("/nenhum"));
    tecla(janela.get(), Qt::Key_F2);
    qputenv("PATH", path);
    QCOMPARE(amb.caixas.size(), 1);
    QVERIFY(amb.caixas[0].texto.contains("calculadora"));
}

void TestPrincipal::f3_abre_um_calendario_so()
{
    Ambiente amb;
    TTabela tab(amb.logon());
    CriaUsuario("ANA", "1", "N", 0);
    auto janela = entra("ANA", "1");
    int calendarios = 0;
    AoAbrir("TFormCalender", [&calendarios](QWidget *w) {
        ++calendarios;
        tecla(w, Qt::Key_F3);   // a second F3 while it shows opens nothing
        // The Escape is sent 100 ms later with w as the timer's context, so it is dropped if the
        // calendar is already gone.
        QTimer::singleShot(100, w, [w] { QTest::keyClick(w, Qt::Key_Escape); });
    });
    tecla(janela.get(), Qt::Key_F3);
    QTRY_COMPARE(calendarios, 1);
    // The Escape has closed it, and the second F3 opened no other.
    const auto calendarioAberto = [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->inherits("TFormCalender"))
                return true;
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(!calendarioAberto(), EsperaMaxima);
    QCOMPARE(calendarios, 1);
    // Once closed, F3 opens it again.
    AoAbrir("TFormCalender", [&calendarios](QWidget *w) {
        ++calendarios;
        static_cast<QDialog *>(w)->accept();
    });
    tecla(janela.get(), Qt::Key_F3);
    QTRY_COMPARE(calendarios, 2);
}

void TestPrincipal::calendario_mostra_mes_e_ano()
{
    // The date is pinned so the month label is known; cleanup releases it. Going back one month
    // from December gives November, then two steps forward cross into January 2025.
    Relogio::Fixa(QDate(2024, 12, 15));
    TFormCalender c;
    QCOMPARE(c.windowTitle(), QString("Calendario Quintor"));
    QCOMPARE(c.Label1->text(), QString("dezembro, 2024"));
    QCOMPARE(c.Calendar1->selectedDate(), QDate(2024, 12, 15));
    QCOMPARE(c.Calendar1->firstDayOfWeek(), Qt::Sunday);
    c.PrevMonthBtn->click();
    QCOMPARE(c.Label1->text(), QString("novembro, 2024"));
    c.NextMonthBtn->click();
    c.NextMonthBtn->click();
    QCOMPARE(c.Label1->text(), QString("janeiro, 2025"));
}

QTEST_MAIN(TestPrincipal)
#include "tst_principal.moc"
