/*
 * Tests the receipt setup form and the receipt message editor through the data files they read and
 * write. Each test runs with Ambiente(false) and prepares its input files with gravaDados.
 * abreSetup arms an AoAbrir action, lets the test work on the widgets, presses BitBtn1 when asked,
 * and rejects the form if it is still showing so that Executa can return. Results are checked by
 * reading the files back line by line: the sixteen-line Cupom.INI, three short side files and
 * Comanda.INI. LinhasRodape is also checked directly, with no form.
 */
#include "Ambiente.h"
#include "Filho.h"
#include "platform/Configuracao.h"
#include "platform/Pastas.h"
#include "sales/UnitMenComanda.h"
#include "sales/UnitSetCup.h"
#include "core/Formularios.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

class TestSetCup : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void sem_cupom_ini_confirmar_grava_os_padroes();
    void confirmar_devolve_as_dezesseis_linhas_como_lidas();
    void correcoes_ao_ler_e_ao_sair_dos_campos();
    void campo_da_porta_so_com_informa_porta();
    void arquivos_laterais_voltam_como_lidos();
    void porta_com_arquivo_de_dados_e_recusada_e_nada_e_gravado();
    void fechar_sem_confirmar_nao_grava();
    void esc_nao_fecha_nem_grava();

    void mensagem_do_cupom_abre_com_o_arquivo_e_grava_ao_retornar();
    void sem_comanda_o_editor_cria_arquivo_vazio();
    void rodape_tem_as_linhas_0_a_3_nao_vazias();
};

void TestSetCup::initTestCase()
{
    // No spooler: the destination list holds only the fixed entries.
    qputenv("CUPS_SERVER", "/nonexistent/cups.sock");
}

// Reads a file from the data folder as a list of lines.
static QStringList linhas(const QString &nome)
{
    return Configuracao::LeLinhas(Pastas::ArquivoDados(nome));
}

// Opens the setup form as the menu does, lets acao work on it, and confirms.
static void abreSetup(std::function<void(QWidget *)> acao, bool confirma = true)
{
    AoAbrir("TFormSetCup", [acao, confirma](QWidget *w) {
        if (acao)
            acao(w);
        // If the confirmation is refused or was not asked for, the form is still visible and is
        // rejected below.
        if (confirma)
            filho<QPushButton>(w, "BitBtn1")->click();
        if (w->isVisible())
            static_cast<QDialog *>(w)->reject();
    });
    // Only checks that Executa returned a non-negative result.
    QCOMPARE(Formularios::Executa("TFormSetCup") >= 0, true);
}

void TestSetCup::sem_cupom_ini_confirmar_grava_os_padroes()
{
    // Passing false as abreBancos to IniciaNivel; these tests check only files.
    Ambiente amb(false);
    QString destino;
    abreSetup([&destino](QWidget *w) { destino = filho<QComboBox>(w, "ComboBox1")->currentText(); });
    QCOMPARE(destino, QString("Informa porta"));
    // With no Cupom.INI, confirming writes the sixteen default lines and creates the three side
    // files with their defaults, with no message box.
    QCOMPARE(linhas("Cupom.INI"), QStringList({"S", "S", "M", "V", "N", "15", "N", "N", "1", "Informa porta", "3",
                                                "EDIT6", "Nao", "N", "LPT1", "5"}));
    QCOMPARE(linhas("Zidevada.ini"), QStringList({"COM1", "G"}));
    QCOMPARE(linhas("imprede.ini"), QStringList({""}));
    QCOMPARE(linhas("ar5461.INI"), QStringList({"00"}));
    QVERIFY(amb.caixas.isEmpty());
}

void TestSetCup::confirmar_devolve_as_dezesseis_linhas_como_lidas()
{
    Ambiente amb(false);
    // Eighteen lines: the sixteen the form edits and two more, which must come back unchanged
    // after a confirm with no edits.
    const QStringList cupom = {"N", "S", "J", "V", "S", "12", "S", "S", "2", "Visualizar", "11",
                               "EDIT6", "Sim", "S", "C:\\Quintor\\recibo.txt", "8", "linha 16 de outro", "linha 17"};
    amb.gravaDados("Cupom.INI", cupom);
    abreSetup({});
    QCOMPARE(linhas("Cupom.INI"), cupom);

    // A printer name that is not installed comes back as typed, blanks and all.
    QStringList outro = cupom;
    // Index 9 is a destination that is not in the list and keeps its surrounding blanks; index 14
    // is a different port text.
    outro[9] = " Epson TM ";
    outro[14] = "COM2";
    amb.gravaDados("Cupom.INI", outro);
    abreSetup({});
    QCOMPARE(linhas("Cupom.INI"), outro);
}

void TestSetCup::correcoes_ao_ler_e_ao_sair_dos_campos()
{
    Ambiente amb(false);
    // Values the form corrects, traced to the expected result: index 2 "O" becomes "T", 3 "x"
    // becomes "V", 8 "7" becomes "1", 10 "99" becomes "3", 11 "OUTRO" becomes "EDIT6", 12 "sim"
    // becomes "Nao", and 15 "X" becomes "5".
    amb.gravaDados("Cupom.INI", {"S", "S", "O", "x", "N", "15", "N", "N", "7", "Nao Imprimir", "99", "OUTRO", "sim",
                                 "", "LPT1", "X"});
    abreSetup([](QWidget *w) {
        auto *cliente = filho<QLineEdit>(w, "Edit8");
        cliente->setText("talvez");
        // editingFinished is emitted by hand because setText does not emit it, and the check runs
        // on leaving the field.
        emit cliente->editingFinished();
        auto *modo = filho<QLineEdit>(w, "Edit9");
        QCOMPARE(modo->text(), QString("1"));
        // Edit9 already shows the corrected "1", and a "3" set here is put back to "1" when the
        // field is left.
        modo->setText("3");
        emit modo->editingFinished();
        QCOMPARE(modo->text(), QString("1"));
        // Index 13 was empty and is read as "N"; the typed lower-case "s" is added after it in
        // upper case, so the saved value is "NS".
        QTest::keyClicks(filho<QLineEdit>(w, "Edit10"), "s");
    });
    QCOMPARE(linhas("Cupom.INI"), QStringList({"S", "S", "T", "V", "N", "15", "N", "N", "1", "Nao Imprimir", "3",
                                                "EDIT6", "Nao", "NS", "LPT1", "5"}));
}

void TestSetCup::campo_da_porta_so_com_informa_porta()
{
    Ambiente amb(false);
    // The file has only ten lines, ending with the destination "Visualizar", and the port field
    // must start disabled.
    amb.gravaDados("Cupom.INI", {"S", "S", "M", "V", "N", "15", "N", "N", "1", "Visualizar"});
    bool antes = true, depois = false;
    abreSetup([&](QWidget *w) {
        auto *porta = filho<QLineEdit>(w, "Edit11");
        antes = porta->isEnabled();
        filho<QComboBox>(w, "ComboBox1")->setCurrentText("Informa porta");
        // The port field becomes enabled only after the destination changes to "Informa porta";
        // the wait lets that arrive through the event loop.
        QTRY_VERIFY_WITH_TIMEOUT(porta->isEnabled(), EsperaMaxima);
        depois = porta->isEnabled();
    }, false);
    QVERIFY(!antes);
    QVERIFY(depois);
}

void TestSetCup::arquivos_laterais_voltam_como_lidos()
{
    Ambiente amb(false);
    // Valid side-file contents are saved back exactly as read.
    amb.gravaDados("Zidevada.ini", {"USB", "G"});
    amb.gravaDados("imprede.ini", {"\\\\caixa1\\epson"});
    amb.gravaDados("ar5461.INI", {"30"});
    abreSetup({});
    QCOMPARE(linhas("Zidevada.ini"), QStringList({"USB", "G"}));
    QCOMPARE(linhas("imprede.ini"), QStringList({"\\\\caixa1\\epson"}));
    QCOMPARE(linhas("ar5461.INI"), QStringList({"30"}));

    // A lone "PRN" and a non-numeric "xx" are replaced by the defaults "COM1", "G" and "00".
    amb.gravaDados("Zidevada.ini", {"PRN"});
    amb.gravaDados("ar5461.INI", {"xx"});
    abreSetup({});
    QCOMPARE(linhas("Zidevada.ini"), QStringList({"COM1", "G"}));
    QCOMPARE(linhas("ar5461.INI"), QStringList({"00"}));
}

void TestSetCup::porta_com_arquivo_de_dados_e_recusada_e_nada_e_gravado()
{
    Ambiente amb(false);
    const QStringList cupom = {"S", "S", "M", "V", "N", "15", "N", "N", "1", "Informa porta", "3",
                               "EDIT6", "Nao", "N", "LPT1", "5"};
    amb.gravaDados("Cupom.INI", cupom);
    bool aberto = false;
    abreSetup([&aberto](QWidget *w) {
        // A database file path typed as the port must be refused with one message while the form
        // stays open; Cupom.INI keeps its lines and the side files are not created.
        filho<QLineEdit>(w, "Edit11")->setText("C:\\Quintor\\Fkesa\\KESAQUINTOR16.FDB");
        filho<QPushButton>(w, "BitBtn1")->click();
        aberto = w->isVisible();
    }, false);
    QVERIFY(aberto);
    QCOMPARE(amb.caixas.size(), 1);
    QVERIFY(amb.textos().first().contains("não permitida"));
    QCOMPARE(linhas("Cupom.INI"), cupom);
    QVERIFY(!QFile::exists(Pastas::ArquivoDados("Zidevada.ini")));
    QVERIFY(!QFile::exists(Pastas::ArquivoDados("imprede.ini")));
}

void TestSetCup::fechar_sem_confirmar_nao_grava()
{
    Ambiente amb(false);
    // The change is made without confirming, so neither Cupom.INI nor the side files exist
    // afterward.
    abreSetup([](QWidget *w) { filho<QLineEdit>(w, "Edit4")->setText("S"); }, false);
    QVERIFY(!QFile::exists(Pastas::ArquivoDados("Cupom.INI")));
    QVERIFY(!QFile::exists(Pastas::ArquivoDados("Zidevada.ini")));
}

// The form has no return button: Esc leaves it open with what was typed, and
// "Confirmar" still writes it.
void TestSetCup::esc_nao_fecha_nem_grava()
{
    Ambiente amb(false);
    bool aberto = false;
    abreSetup([&aberto](QWidget *w) {
        auto *estoque = filho<QLineEdit>(w, "Edit4");
        estoque->setFocus();
        estoque->selectAll();
        Digita(estoque, "S");
        // Escape neither closes the form nor writes, and the file is still absent here; the
        // confirm abreSetup does next saves "S" at index 4.
        Tecla(estoque, Qt::Key_Escape);
        aberto = w->isVisible();
        QVERIFY(!QFile::exists(Pastas::ArquivoDados("Cupom.INI")));
    });
    QVERIFY(aberto);
    QCOMPARE(linhas("Cupom.INI").value(4), QString("S"));
    QVERIFY(amb.caixas.isEmpty());
}

void TestSetCup::mensagem_do_cupom_abre_com_o_arquivo_e_grava_ao_retornar()
{
    Ambiente amb(false);
    // Index 1 holds only blanks and must come through both display and saving unchanged.
    const QStringList seis = {"Obrigado pela preferencia", "   ", "Trocas em 7 dias", "Seg a Sab 8h-18h", "linha 4",
                              "linha 5"};
    amb.gravaDados("Comanda.INI", seis);
    QString mostrado;
    AoAbrir("TFormMenComanda", [&mostrado](QWidget *w) {
        auto *memo = filho<QPlainTextEdit>(w, "Memo2");
        QTRY_VERIFY_WITH_TIMEOUT(memo->hasFocus(), EsperaMaxima);
        mostrado = memo->toPlainText();
        // BitBtn18 closes the editor, and the file must equal the six lines it read.
        filho<QPushButton>(w, "BitBtn18")->click();
    });
    Formularios::Executa("TFormMenComanda");
    QCOMPARE(mostrado, seis.join('\n'));
    QCOMPARE(linhas("Comanda.INI"), seis);

    QStringList gravadas;
    AoAbrir("TFormMenComanda", [&gravadas](QWidget *w) {
        auto *memo = filho<QPlainTextEdit>(w, "Memo2");
        QTRY_VERIFY_WITH_TIMEOUT(memo->hasFocus(), EsperaMaxima);
        // Ctrl+End moves to the end of the text, so Return adds a seventh line.
        QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(memo, Qt::Key_Return);
        QTest::keyClicks(memo, "Volte sempre");
        QTest::keyClick(memo, Qt::Key_Tab);   // leaving the memo saves it
        // The file is read while the form is still open, so this checks the save done on leaving
        // the memo, not one done on closing.
        gravadas = linhas("Comanda.INI");
        static_cast<QDialog *>(w)->reject();
    });
    Formularios::Executa("TFormMenComanda");
    QCOMPARE(gravadas, seis + QStringList{"Volte sempre"});
    QVERIFY(amb.caixas.isEmpty());
}

void TestSetCup::sem_comanda_o_editor_cria_arquivo_vazio()
{
    Ambiente amb(false);
    // With no Comanda.INI the editor still creates one, empty, and an empty file gives no footer
    // lines.
    AoAbrir("TFormMenComanda", [](QWidget *w) {
        auto *memo = filho<QPlainTextEdit>(w, "Memo2");
        QTRY_VERIFY_WITH_TIMEOUT(memo->hasFocus(), EsperaMaxima);
        filho<QPushButton>(w, "BitBtn18")->click();
    });
    Formularios::Executa("TFormMenComanda");
    QVERIFY(QFile::exists(Pastas::ArquivoDados("Comanda.INI")));
    QCOMPARE(QFileInfo(Pastas::ArquivoDados("Comanda.INI")).size(), 0);
    QVERIFY(LinhasRodape(LeComanda()).isEmpty());
}

void TestSetCup::rodape_tem_as_linhas_0_a_3_nao_vazias()
{
    // Only indexes 0 to 3 are used: " Obrigado " is trimmed, the blank index 1 and the empty index
    // 3 are dropped, and "linha 4" and "linha 5" are ignored.
    QCOMPARE(LinhasRodape({" Obrigado ", "   ", "Trocas", "", "linha 4", "linha 5"}),
             QStringList({"Obrigado", "Trocas"}));
    QCOMPARE(LinhasRodape({}), QStringList());
}

QTEST_MAIN(TestSetCup)
#include "tst_setcup.moc"
