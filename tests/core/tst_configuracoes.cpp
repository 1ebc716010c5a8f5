/*
 * Tests the configuration dialogs (network server address, main printer, Sintegra data and the
 * help box) by driving them as an operator would through the shared helpers `Ativa`, `Digita`,
 * `Clica` and `marca`. Each test then checks the exact bytes written to the data or maker folder
 * and the message boxes the `Ambiente` recorded. Every test gets a fresh `Ambiente` from `init`,
 * which `cleanup` destroys. `Programa::Reinicia` clears the ended state between tests. Data-driven
 * tests take their rows from the matching `_data` function.
 */
#include "Apoio.h"
#include "Ambiente.h"
#include "app/MenuPrincipal.h"
#include "app/UnitPrincipal.h"
#include "core/Login.h"
#include "core/Programa.h"
#include "core/Sessao.h"
#include "core/UnSenha.h"
#include "core/UnitAcessos.h"
#include "core/UnitAjuImp.h"
#include "core/UnitAjuda.h"
#include "core/UnitSetupImp.h"
#include "core/UnitSetuprede.h"
#include "core/UnitSintegraBema.h"
#include "core/UnitTabela.h"
#include "core/UnitVerRede.h"
#include "platform/Configuracao.h"
#include "platform/Pastas.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QAbstractButton>
#include <QtTest>
#include <memory>

// Returns an empty array when the file cannot be opened, so an absent file compares equal to an
// empty one; tests that care check `QFile::exists` separately.
static QByteArray bytes(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A click on the box or the round mark of a choice, where the mouse would click it.
static void marca(QAbstractButton *b) { QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(6, b->height() / 2)); }

// A fresh environment starts without this file, which the network tests rely on.
static QString setupRede() { return Pastas::ArquivoDados("SetupRede.Ini"); }

class TestConfiguracoes : public QObject {
    Q_OBJECT
private slots:
    // The program's exit is replaced by a lambda that does nothing, while `Programa::Encerrado`
    // still reports that the program was ended, as the network test checks after confirming.
    void initTestCase() { Programa::DefineSaida([](int) {}); }
    void init();
    void cleanup() { amb.reset(); }

    void rede_confirmada_grava_duas_linhas_e_encerra_data();
    void rede_confirmada_grava_duas_linhas_e_encerra();
    void rede_abre_com_o_que_esta_gravado_data();
    void rede_abre_com_o_que_esta_gravado();
    void rede_retornar_nao_grava_nem_encerra();
    void nota_da_rede_mostra_a_pasta_de_dados();
    void configurar_a_rede_pede_a_resposta_de_um_master();

    void impressora_grava_porta_em_maiusculas_e_tipo_data();
    void impressora_grava_porta_em_maiusculas_e_tipo();
    void ajuda_da_impressora_abre_e_retorna();

    void sintegra_retornar_grava_doze_linhas_em_ordem();
    void sintegra_gerar_nao_grava_nada();

    void ajuda_mostra_o_endereco_do_manual_instalado_data();
    void ajuda_mostra_o_endereco_do_manual_instalado();

private:
    // Owned here so that `init` and `cleanup` control its lifetime around every test function.
    std::unique_ptr<Ambiente> amb;
};

void TestConfiguracoes::init()
{
    // The previous environment, if any, is destroyed before the new one is built, so two never
    // exist at once.
    amb.reset();
    amb = std::make_unique<Ambiente>();
    Programa::Reinicia();
}

void TestConfiguracoes::rede_confirmada_grava_duas_linhas_e_encerra_data()
{
    QTest::addColumn<QString>("endereco");
    // In the file, -1 is written as is when no choice was clicked.
    QTest::addColumn<int>("papel");   // -1: no role clicked
    QTest::addColumn<QByteArray>("arquivo");
    QTest::addColumn<QString>("servidor");
    QTest::addColumn<QString>("tipo");
    // Read back, a file role of -1 gives station type "0".
    QTest::newRow("sem papel") << "192.168.0.10" << -1 << QByteArray("192.168.0.10\r\n-1\r\n") << "192.168.0.10" << "0";
    QTest::newRow("terminal") << "10.0.0.20" << 0 << QByteArray("10.0.0.20\r\n0\r\n") << "10.0.0.20" << "0";
    // With the server role and a blank address, the file holds an empty first line and the type
    // reads back as "1".
    QTest::newRow("servidor sem endereco") << "" << 1 << QByteArray("\r\n1\r\n") << "" << "1";
    // The short address "srv" is saved verbatim as "srv\r\n0\r\n", yet the next start reads it as
    // an empty server address.
    QTest::newRow("endereco curto") << "srv" << 0 << QByteArray("srv\r\n0\r\n") << "" << "0";
}

void TestConfiguracoes::rede_confirmada_grava_duas_linhas_e_encerra()
{
    QFETCH(QString, endereco);
    QFETCH(int, papel);
    QFETCH(QByteArray, arquivo);
    QFETCH(QString, servidor);
    QFETCH(QString, tipo);
    QVERIFY(!QFile::exists(setupRede()));
    TFormSetupRede f;
    Ativa(&f);
    // Before any click, neither choice is marked.
    QCOMPARE(f.ItemIndex(), -1);
    Digita(f.Edit1, endereco);
    if (papel == 0)
        marca(f.RadioTerminal);
    if (papel == 1)
        marca(f.RadioServidor);
    QCOMPARE(f.ItemIndex(), papel);
    Clica(f.BitBtn1);

    QCOMPARE(bytes(setupRede()), arquivo);
    // Confirming shows one two-line message, ends the program and closes the form.
    QCOMPARE(amb->textos(), QStringList{"** IP do Servidor Gravado com sucesso...\n"
                                        "** O sistema precisa ser reiniciado para reconhecer o novo IP"});
    QVERIFY(Programa::Encerrado());
    QVERIFY(!f.isVisible());
    // What the next start reads from it.
    const SetupRede r = LeSetupRede(Configuracao::LeLinhas(setupRede()));
    QCOMPARE(r.ServidorIP, servidor);
    QCOMPARE(r.TipoEstacao, tipo);
}

void TestConfiguracoes::rede_abre_com_o_que_esta_gravado_data()
{
    QTest::addColumn<QStringList>("linhas");   // empty: no file
    QTest::addColumn<QString>("endereco");
    QTest::addColumn<int>("papel");
    QTest::newRow("sem arquivo") << QStringList{} << "" << -1;
    QTest::newRow("servidor") << QStringList{"192.168.0.10", "1"} << "192.168.0.10" << 1;
    // The address keeps its leading space while the role " 1 " is read as 1.
    QTest::newRow("um entre brancos") << QStringList{" 10.0.0.1", " 1 "} << " 10.0.0.1" << 1;
    QTest::newRow("endereco em branco") << QStringList{"   ", "0"} << "" << 0;
    // Once a file exists, any role other than 1, including "2" and "-1", opens with the terminal
    // choice (0). Only a missing file leaves both choices unmarked (-1).
    QTest::newRow("papel desconhecido") << QStringList{"10.0.0.1", "2"} << "10.0.0.1" << 0;
    QTest::newRow("confirmado sem papel") << QStringList{"10.0.0.1", "-1"} << "10.0.0.1" << 0;
}

void TestConfiguracoes::rede_abre_com_o_que_esta_gravado()
{
    QFETCH(QStringList, linhas);
    QFETCH(QString, endereco);
    QFETCH(int, papel);
    // Rows with no lines write no file at all.
    if (!linhas.isEmpty())
        amb->gravaDados("SetupRede.Ini", linhas);
    TFormSetupRede f;
    QCOMPARE(f.Edit1->text(), endereco);
    QCOMPARE(f.ItemIndex(), papel);
}

void TestConfiguracoes::rede_retornar_nao_grava_nem_encerra()
{
    amb->gravaDados("SetupRede.Ini", {"192.168.0.10", "1"});
    const QByteArray antes = bytes(setupRede());
    TFormSetupRede f;
    Ativa(&f);
    // Fields are changed before the Return button, to show that the changes are dropped: bytes
    // stay identical, the program keeps running and no message is shown.
    f.Edit1->clear();
    marca(f.RadioTerminal);
    Clica(f.BitBtn2);
    QVERIFY(!f.isVisible());
    QCOMPARE(bytes(setupRede()), antes);
    QVERIFY(!Programa::Encerrado());
    QVERIFY(amb->caixas.isEmpty());
}

void TestConfiguracoes::nota_da_rede_mostra_a_pasta_de_dados()
{
    TFormSetupRede f;
    const QStringList nota = f.Memo1->toPlainText().split('\n');
    QCOMPARE(nota.size(), 7);
    QCOMPARE(nota.first(), QString("=======   SOMENTE NO SERVIDOR  ======="));
    QCOMPARE(nota[4], QString("- Excluir os arquivos na pasta"));
    // The fifth and sixth lines tell where to delete the files. The sixth is the data folder
    // followed by a slash.
    QCOMPARE(nota[5], Pastas::Dados() + "/");
    QCOMPARE(nota[6], QString("     - aliases.conf,  firebird.conf ,  gds32.dll"));
    QVERIFY(f.Memo1->isReadOnly());
}

void TestConfiguracoes::configurar_a_rede_pede_a_resposta_de_um_master()
{
    TTabela tabela(amb->logon());
    CriaUsuario("OPER", "1", "N", 2047);
    CriaUsuario("CHEFE", "M", "S", 2047);
    // Whenever the protection form opens, it is answered as OPER. `Image2` is clicked only if the
    // form is still visible after `Image3`.
    AoAbrir("TFormProtecao", [](QWidget *w) {
        auto *f = static_cast<TFormProtecao *>(w);
        f->EditNome->setText("OPER");
        f->EditSenha->setText("1");
        f->Image3->click();
        if (f->isVisible())
            f->Image2->click();
    });
    TFormPrincipal janela;
    QVERIFY(!janela.Encerrado());
    int linha = -1;
    // The loop runs through every item, so if the text appeared twice, the last matching line
    // would be used.
    for (int i = 0; i < ItensPrincipal().size(); ++i)
        if (ItensPrincipal()[i].texto == "&M-Configura Rede (IP Servidor)")
            linha = i;
    QVERIFY(linha >= 0);
    QAction *acao = janela.AcaoDoItem(linha);
    QVERIFY(acao && acao->isEnabled());

    const auto responde = [](const QString &nome, const QString &senha) {
        // Each call replaces the answer given to the next access form. `BitBtn2` is clicked only
        // if the form remains visible after `BitBtn1`.
        AoAbrir("TFormAcessos", [nome, senha](QWidget *w) {
            auto *f = static_cast<TFormAcessos *>(w);
            f->EditNome->setText(nome);
            f->EditSenha->setText(senha);
            f->BitBtn1->click();
            if (f->isVisible())
                f->BitBtn2->click();
        });
    };
    // A stand-in notes the opening (the real form is tested on its own above).
    RegistraDeTeste("TFormSetupRede");
    // Cleared so that only openings caused by the triggers below are counted.
    FormulariosAbertos().clear();
    // The operator answering for himself, holding every right but not a master: refused.
    amb->caixas.clear();
    responde("OPER", "1");
    acao->trigger();
    QVERIFY(FormulariosAbertos().isEmpty());
    QCOMPARE(amb->textos().last(), QString("     Usuario não autorizado      "));

    // A master's answer opens it.
    responde("CHEFE", "M");
    acao->trigger();
    QCOMPARE(FormulariosAbertos(), QStringList{"TFormSetupRede"});
    QVERIFY(!QFile::exists(setupRede()));
}

void TestConfiguracoes::impressora_grava_porta_em_maiusculas_e_tipo_data()
{
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<bool>("jato");
    QTest::addColumn<QByteArray>("arquivo");
    QTest::newRow("jato de tinta") << "lpt2" << true << QByteArray("LPT2\r\n1\r\n");
    QTest::newRow("matricial na rede") << "//servidor/epson" << false << QByteArray("//SERVIDOR/EPSON\r\n0\r\n");
}

void TestConfiguracoes::impressora_grava_porta_em_maiusculas_e_tipo()
{
    QFETCH(QString, digitado);
    QFETCH(bool, jato);
    QFETCH(QByteArray, arquivo);
    Sessao.PortaImpPrincipal = "LPT1";
    // The session starts with the other printer type, so the form opens with the opposite choice
    // marked and the click must change it.
    Sessao.TipoImpPrincipal = jato ? "0" : "1";
    {
        TFormSetupImp f;
        Ativa(&f);
        QCOMPARE(f.Edit1->text(), QString("LPT1"));
        QCOMPARE(f.RadioJato->isChecked(), !jato);
        f.Edit1->clear();
        f.Edit1->setFocus();
        marca(jato ? f.RadioJato : f.RadioMatricial);
        f.Edit1->setFocus();
        Digita(f.Edit1, digitado, true);
        QCOMPARE(QApplication::focusWidget(), f.BitBtn1);   // Enter moved on to "Confirmar"
        Tecla(f.BitBtn1, Qt::Key_Return);
        QVERIFY(!f.isVisible());
    }
    // The port is saved in upper case on the first line, with "1" for ink jet and "0" for matrix
    // on the second. For example, "lpt2" becomes "LPT2\r\n1\r\n".
    QCOMPARE(bytes(Pastas::ArquivoFabricante("QTVSETUP.INI")), arquivo);
    // The port is the file's first line up to the first carriage return, e.g. "LPT2".
    const QString porta = QString::fromLatin1(arquivo.left(arquivo.indexOf('\r')));
    QCOMPARE(Sessao.PortaImpPrincipal, porta);
    QCOMPARE(Sessao.TipoImpPrincipal, jato ? QString("1") : QString("0"));
    // Opened again, it shows what was saved.
    TFormSetupImp outra;
    QCOMPARE(outra.Edit1->text(), porta);
    QCOMPARE(outra.RadioJato->isChecked(), jato);
    QCOMPARE(outra.RadioMatricial->isChecked(), !jato);
}

void TestConfiguracoes::ajuda_da_impressora_abre_e_retorna()
{
    TFormSetupImp f;
    Ativa(&f);
    QString inicio;
    // The help form's hook reads its first line, checks that it is read-only and mentions
    // dispositivos.ini, then presses its return button.
    AoAbrir("TFormAjuImp", [&inicio](QWidget *w) {
        auto *a = static_cast<TFormAjuImp *>(w);
        inicio = a->Memo1->toPlainText().section('\n', 0, 0);
        QVERIFY(a->Memo1->isReadOnly());
        QVERIFY(a->Memo1->toPlainText().contains("dispositivos.ini"));
        Clica(a->BitBtn1);
    });
    Clica(f.BitBtn2);
    QCOMPARE(inicio, QString("CONFIGURAÇÃO DA IMPRESSORA(S)"));
    // Leaving help returns to the setup form, still open, and saves no printer file.
    QVERIFY(f.isVisible());
    QVERIFY(!QFile::exists(Pastas::ArquivoFabricante("QTVSETUP.INI")));
}

void TestConfiguracoes::sintegra_retornar_grava_doze_linhas_em_ordem()
{
    // The values include a semicolon, quotes, an accented letter and an empty field, to show they
    // are written raw, one per line.
    const QStringList valores{"11", "2026", "LOJA; DO \"ZE\"", "RUA A", "10", "FUNDOS", "CENTRO", "SÃO PAULO",
                              "01000-000", "1133334444", "", "JOSE"};
    {
        TFormSintegraBema f;
        Ativa(&f);
        for (int i = 0; i < 12; ++i)
            QVERIFY(f.Edit[i]->text().isEmpty());
        for (int i = 0; i < 12; ++i) {
            f.Edit[i]->setFocus();
            Digita(f.Edit[i], valores[i]);
        }
        Clica(f.BitBtn1);
        QVERIFY(!f.isVisible());
    }
    QByteArray esperado;
    // Expected file: each value in Latin-1 followed by CRLF, with the empty eleventh value still
    // taking a line of its own.
    for (const QString &v : valores)
        esperado += v.toLatin1() + "\r\n";
    QCOMPARE(bytes(Pastas::ArquivoDados("Sintegra.INI")), esperado);
    // Opened again, the twelve fields come back in their places.
    TFormSintegraBema f;
    for (int i = 0; i < 12; ++i)
        QCOMPARE(f.Edit[i]->text(), valores[i]);
}

void TestConfiguracoes::sintegra_gerar_nao_grava_nada()
{
    amb->gravaDados("Sintegra.INI", {"10", "2025"});
    const QByteArray antes = bytes(Pastas::ArquivoDados("Sintegra.INI"));
    TFormSintegraBema f;
    Ativa(&f);
    QCOMPARE(f.Edit[0]->text(), QString("10"));
    // A file with only two lines leaves the later fields empty.
    QCOMPARE(f.Edit[2]->text(), QString());
    f.Edit[0]->setFocus();
    Digita(f.Edit[0], "9");
    // The generate button leaves the file byte for byte as it was, even though the month field was
    // edited.
    Clica(f.BitBtn2);
    QVERIFY(!f.isVisible());
    QCOMPARE(bytes(Pastas::ArquivoDados("Sintegra.INI")), antes);
    QVERIFY(amb->caixas.isEmpty());
}

void TestConfiguracoes::ajuda_mostra_o_endereco_do_manual_instalado_data()
{
    QTest::addColumn<QStringList>("manual");   // empty: no Manual.INI
    QTest::addColumn<QString>("endereco");
    // The address is the file's line with its surrounding spaces trimmed.
    QTest::newRow("instalado") << QStringList{" https://manual.exemplo.com.br/loja "} << "https://manual.exemplo.com.br/loja";
    // Without Manual.INI, the address label is empty.
    QTest::newRow("sem arquivo") << QStringList{} << "";
}

void TestConfiguracoes::ajuda_mostra_o_endereco_do_manual_instalado()
{
    QFETCH(QStringList, manual);
    QFETCH(QString, endereco);
    if (!manual.isEmpty())
        amb->gravaDados("Manual.INI", manual);
    TFormAjuda f;
    Ativa(&f);
    QCOMPARE(f.Label1->text(), QString("O manual deste programa"));
    QCOMPARE(f.Label2->text(), QString("esta disponivel  no site"));
    QCOMPARE(f.Label3->text(), endereco);
    // A click on the address opens nothing and leaves the box as it is.
    Clica(f.Label3);
    // This gives pending events a moment, so that anything opened by the click would already have
    // taken the active window.
    QTest::qWait(50);
    QVERIFY(f.isVisible());
    QCOMPARE(QApplication::activeWindow(), &f);
    QVERIFY(amb->caixas.isEmpty());
    Clica(f.BitBtn1);
    QVERIFY(!f.isVisible());
}

QTEST_MAIN(TestConfiguracoes)
#include "tst_configuracoes.moc"
