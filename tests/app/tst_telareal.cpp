// The cashier's road on a real X display under a window manager: a private Xvfb with
// openbox, the xcb platform, the real forms. Focus and activation come from the window
// manager here, as in the shop, so what the offscreen runs cannot see shows up.
#include "Ambiente.h"
#include "Filho.h"
#include "TelaVirtual.h"
#include "Apoio.h"
#include "FifoTeste.h"
#include "core/Formularios.h"
#include "core/Login.h"
#include "core/Sessao.h"
#include "core/UnSenha.h"
#include "products/UnitLcProd.h"
#include "sales/UnitFecVenPraz.h"
#include "core/UnitTabela.h"
#include "platform/Configuracao.h"
#include "platform/Pastas.h"
#include "sales/SessaoCaixa.h"
#include "sales/UnitFatura.h"

#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// The display handed to ExecutaNaTela in main; every test first stops with "sem tela" while it is
// null, so a run without the display fails instead of going on.
TelaVirtual *tela = nullptr;

} // namespace

// Each test slot builds its own Ambiente and TTabela from it; every slot ending in _data fills the
// QFETCH columns of the slot that carries the same name without that suffix.
class TestTelaReal : public QObject {
    Q_OBJECT
private slots:
    void estrada_do_caixa_do_login_ao_fechamento();
    void venda_em_cheques_fecha_pelo_mouse_e_pelo_teclado_data();
    void venda_em_cheques_fecha_pelo_mouse_e_pelo_teclado();
    void produto_escolhido_na_busca_e_pesado_pela_sua_balanca_data();
    void produto_escolhido_na_busca_e_pesado_pela_sua_balanca();
    void campo_que_recusa_fica_com_o_foco_na_tela_real_data();
    void campo_que_recusa_fica_com_o_foco_na_tela_real();
    void colagem_com_controle_fica_em_maiusculas_por_todo_caminho_data();
    void colagem_com_controle_fica_em_maiusculas_por_todo_caminho();
    void tabela_de_clientes_vazia_propoe_o_codigo_1_no_primeiro_clique();
};

namespace {

// A sale screen ready to sell: an open session, a unit product and a weighed one, and
// the receipt going to a FIFO standing for LPT1 (kept open by the returned reader).
std::unique_ptr<FifoTeste> preparaCaixa(Ambiente &amb, TTabela &tabela)
{
    // The terminal is set before the cash session is opened, so the session and the sale screen
    // work on terminal 1.
    Sessao.NumTerminal = 1;
    // Two products the tests reach by their codes: 000012 sold by the unit at 5 with BALANCA 'N',
    // and 000013 sold by the kilo at 40 with BALANCA 'S'; typing "12" or "13" in the code field
    // picks them.
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME, VALOR, VALOR1, VALOR2, UNIDADE, BALANCA) "
            "VALUES ('000012', 'CAFE TORRADO', 5, 0, 0, 'UN', 'N')");
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME, VALOR, VALOR1, VALOR2, UNIDADE, BALANCA) "
            "VALUES ('000013', 'QUEIJO MINAS', 40, 0, 0, 'KG', 'S')");
    // The session opens for today with 0 for user CAIXA, and the two tables AbreCaixa used are
    // closed again before any form opens.
    AbreCaixa(tabela, QDate::currentDate(), 0, "CAIXA");
    tabela.TabContCaixa.Close();
    tabela.TabContData.Close();
    // Cupom.INI is written as sixteen lines; only the indices set here carry text, the port name
    // LPT1 among them, and every other line stays empty.
    QStringList cupom(16);
    cupom[3] = "V";
    cupom[6] = "N";
    cupom[7] = "N";
    cupom[8] = "1";
    cupom[9] = "Informa porta";
    cupom[14] = "LPT1";
    cupom[15] = "2";
    amb.gravaDados("Cupom.INI", cupom);
    // The FIFO is created under the environment root, and dispositivos.ini maps LPT1 to its path,
    // so a receipt printed to LPT1 lands in the pipe; the reader lives in the returned object and
    // is held by the caller for the whole test.
    const QString porta = amb.raiz() + "/lpt1";
    auto impressora = std::make_unique<FifoTeste>(porta, FifoTeste::Leitor::Guarda);
    Configuracao::GravaLinhas(Pastas::ArquivoPrograma("dispositivos.ini"), {"LPT1=" + porta});
    return impressora;
}

// The screen's window as the window manager hands it keys.
void teclaNaJanela(QWidget *w, Qt::Key tecla, Qt::KeyboardModifiers modificadores = Qt::NoModifier)
{
    // The key goes to the QWindow, not the widget, so Qt delivers it to whatever widget holds
    // focus in that window, the path a key from the window manager takes.
    QTest::keyClick(w->window()->windowHandle(), tecla, modificadores);
}

} // namespace

void TestTelaReal::estrada_do_caixa_do_login_ao_fechamento()
{
    QVERIFY2(tela, "sem tela");
    Ambiente amb;
    TTabela tabela(amb.logon());
    // CAIXA logs in on terminal 1, the terminal AbreCaixa opens the session for.
    Sessao.NumTerminal = 1;
    // Sale screen only, leaving it without a password.
    CriaUsuario("CAIXA", "7", "N", 1 | 2 | 4 | 1024);
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME, VALOR, VALOR1, VALOR2, UNIDADE, BALANCA) "
            "VALUES ('000012', 'CAFE TORRADO', 5, 0, 0, 'UN', 'N')");
    AbreCaixa(tabela, QDate::currentDate(), 0, "CAIXA");
    tabela.TabContCaixa.Close();
    tabela.TabContData.Close();

    // Login.
    AoAbrir("TFormProtecao", [](QWidget *w) {
        auto *f = static_cast<TFormProtecao *>(w);
        Digita(f->EditNome, "caixa", true);
        Digita(f->EditSenha, "7", true);
        if (f->isVisible())
            f->Image2->click();
    }, EsperaMaxima);
    {
        // The login dialog lives in its own block, so it is destroyed before the sale screen
        // opens.
        TFormProtecao login;
        QCOMPARE(login.exec(), int(QDialog::Accepted));
    }
    QCOMPARE(LoginNome, QString("CAIXA"));

    // Set only on the last line of the callback; a QVERIFY failing inside the lambda returns just
    // from the lambda, so this flag is what makes the test fail after Executa.
    bool percorreu = false;
    QSize tamanho;
    AoAbrir("TFormFatura", [&](QWidget *w) {
        // On every way out of the callback, a failed check included, the sale dialog is ended with
        // done(0), so Formularios::Executa returns and the test goes on.
        auto fim = qScopeGuard([w] { static_cast<QDialog *>(w)->done(0); });
        QVERIFY(QTest::qWaitForWindowActive(w, EsperaMaxima));
        auto *e1 = filho<QLineEdit>(w, "Edit1");
        auto *e2 = filho<QLineEdit>(w, "Edit2");
        auto *e3 = filho<QLineEdit>(w, "Edit3");
        QTRY_VERIFY_WITH_TIMEOUT(e1->hasFocus(), EsperaMaxima);

        // Maximised from the first showing, the list in a fixed-pitch face.
        QTRY_VERIFY_WITH_TIMEOUT(w->isMaximized(), EsperaMaxima);
        const QRect area = w->screen()->availableGeometry();
        // Two pixels of slack allow for the frame, so a maximised window passes even when its
        // frame is a little narrower than the available area.
        QTRY_VERIFY_WITH_TIMEOUT(w->frameGeometry().width() >= area.width() - 2, EsperaMaxima);
        QVERIFY(QFontInfo(filho<QWidget>(w, "Memo6")->font()).fixedPitch());
        // The size right after showing, compared after two lines are added to prove the window
        // does not grow.
        tamanho = w->size();

        // F6: the product chosen in the lookup is read at once.
        AoAbrir("TFormLcPro", [](QWidget *l) {
            auto *lc = static_cast<TFormLcPro *>(l);
            Digita(lc->Edit1, "CAFE", true);
            QTRY_VERIFY(lc->DBGrid1->model()->rowCount() > 0);
            lc->DBGrid1->setFocus();
            Tecla(lc->DBGrid1, Qt::Key_Return);
        }, EsperaMaxima);
        Tecla(e1, Qt::Key_F6);
        QTRY_VERIFY_WITH_TIMEOUT(w->isActiveWindow(), EsperaMaxima);
        // The price shows with a decimal comma: 5 becomes "5,00".
        QTRY_COMPARE_WITH_TIMEOUT(e3->text(), QString("5,00"), EsperaMaxima);
        QCOMPARE(filho<QLabel>(w, "Label18")->text(), QString("CAFE TORRADO"));
        QCOMPARE(e1->text(), QString("000012"));

        // The quantity field comes with its text selected: 3 typed is 3.
        QTRY_VERIFY_WITH_TIMEOUT(e2->hasFocus(), EsperaMaxima);
        // The preselected "1" is replaced by the typed "3", so the quantity is 3.0, not 13.
        QCOMPARE(e2->selectedText(), QString("1"));
        Digita(e2, "3", true);
        TDataSet &pedido = Tabela->TabPedido;
        QCOMPARE(pedido.RecordCount(), 1);
        QVERIFY(pedido.Locate("Linha", 1));
        QCOMPARE(pedido.FieldByName("Quantidade").AsFloat(), 3.0);
        QTRY_VERIFY_WITH_TIMEOUT(e1->hasFocus(), EsperaMaxima);

        // A code typed by hand: its quantity field is selected too.
        Digita(e1, "12", true);
        QTRY_VERIFY_WITH_TIMEOUT(e2->hasFocus(), EsperaMaxima);
        QCOMPARE(e2->selectedText(), QString("1"));
        Digita(e2, "1", true);
        // The second line brings the order to two records; the later total is 3×5 + 1×5 = 20.
        QCOMPARE(pedido.RecordCount(), 2);
        // A short wait lets any pending resize arrive before the size is compared.
        QTest::qWait(200);
        QCOMPARE(w->size(), tamanho);   // the window does not follow its content

        // F5: the closing with every amount emptied shows what is missing.
        AoAbrir("TFormFecVen", [](QWidget *c) {
            auto *conf = filho<QPushButton>(c, "BitBtn2");
            QTRY_VERIFY(conf->isEnabled());
            for (const char *n : {"Edit3", "Edit6", "Edit7", "Edit9"})
                filho<QLineEdit>(c, n)->clear();
            auto *l35 = filho<QLabel>(c, "Label35");
            QTRY_COMPARE(l35->text(), QString("Falta"));
            QVERIFY(l35->styleSheet().contains("maroon"));
            QCOMPARE(filho<QLabel>(c, "Label38")->text().trimmed(), QString("20,00"));
            QVERIFY(!conf->isEnabled());
            // The amount typed again: "Troco", and the sale is recorded.
            auto *e3 = filho<QLineEdit>(c, "Edit3");
            e3->setFocus();
            Digita(e3, "20");
            QTRY_COMPARE(l35->text(), QString("Troco"));
            QVERIFY(conf->isEnabled());
            conf->click();
            if (c->isVisible())
                static_cast<QDialog *>(c)->reject();
        }, EsperaMaxima);
        // F5 opens the closing through the callback above; the sale is done when FATURA has one
        // row and RECARQ adds up to 20.
        Tecla(e1, Qt::Key_F5);
        QTRY_COMPARE_WITH_TIMEOUT(Consulta("SELECT COUNT(*) FROM FATURA").toInt(), 1, EsperaMaxima);
        QCOMPARE(Consulta("SELECT SUM(VALOR) FROM RECARQ").toDouble(), 20.0);
        percorreu = true;
    }, EsperaMaxima);
    // Opening the sale screen by class name is what fires the TFormFatura callback registered
    // above.
    Formularios::Executa("TFormFatura");
    QVERIFY(percorreu);
}

void TestTelaReal::venda_em_cheques_fecha_pelo_mouse_e_pelo_teclado_data()
{
    // peloMouse true clicks BitBtn6 with the mouse; false sends Alt+X to the window.
    QTest::addColumn<bool>("peloMouse");
    QTest::newRow("clique em X - Confirmar/Fechar") << true;
    QTest::newRow("Alt+X") << false;
}

// Two pre-dated cheques filled in, then the confirmation: the focus the disabled button
// hands on does not enter the sale type (which would empty the cheques), and the F5
// that opened the closing ends with the sale, asking nothing more.
void TestTelaReal::venda_em_cheques_fecha_pelo_mouse_e_pelo_teclado()
{
    QVERIFY2(tela, "sem tela");
    QFETCH(bool, peloMouse);
    Ambiente amb;
    TTabela tabela(amb.logon());
    const auto impressora = preparaCaixa(amb, tabela);
    QVERIFY(impressora->pronta());
    // The single "Sim" answer is for the print question; the check after the sale requires it to
    // be the only box shown.
    amb.responde(1);   // "Deseja Imprimir cupom?": Sim

    bool fechou = false;
    AoAbrir("TFormFatura", [&](QWidget *w) {
        auto fim = qScopeGuard([w] { static_cast<QDialog *>(w)->done(0); });
        QVERIFY(QTest::qWaitForWindowActive(w, 10000));
        auto *e1 = filho<QLineEdit>(w, "Edit1");
        auto *e2 = filho<QLineEdit>(w, "Edit2");
        QTRY_VERIFY_WITH_TIMEOUT(e1->hasFocus(), 10000);
        // Product 000012 with quantity 2 makes a sale of 10, split below into two cheques of 5.
        Digita(e1, "12", true);
        QTRY_VERIFY_WITH_TIMEOUT(e2->hasFocus(), 5000);
        Digita(e2, "2", true);
        QCOMPARE(Tabela->TabPedido.RecordCount(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(e1->hasFocus(), 5000);

        // Registered before BitBtn3 is clicked; that click opens the instalment form, whose own
        // callback is registered in turn before it is needed.
        AoAbrir("TFormFecVen", [&](QWidget *c) {
            auto *outras = filho<QPushButton>(c, "BitBtn3");
            QTRY_VERIFY(outras->isEnabled());
            AoAbrir("TFormFecVenPraz", [&](QWidget *p) {
                QVERIFY(QTest::qWaitForWindowActive(p, 10000));
                auto *tipo = filho<QComboBox>(p, "ComboBox3");
                auto *parcelas = filho<QComboBox>(p, "ComboBox1");
                // The type is chosen by its text; the check fails the test when that entry is
                // missing and findText gave -1.
                tipo->setCurrentIndex(tipo->findText("02-CHEQUE PRE"));
                QVERIFY(tipo->currentIndex() >= 0);
                parcelas->setFocus();
                QTRY_VERIFY(parcelas->hasFocus());
                parcelas->setCurrentText("02");
                // After BitBtn3 the focus goes to DBEdit4 and TabCheCli holds one entry for each
                // of the two instalments.
                Clica(filho<QPushButton>(p, "BitBtn3"));   // "Calcular Parcelas"
                auto *banco = filho<QLineEdit>(p, "DBEdit4");
                QTRY_VERIFY(banco->hasFocus());
                auto *tf = static_cast<TFormFecVenPraz *>(p);
                QCOMPARE(tf->TabCheCli().size(), 2);
                // For each cheque the three fields are filled, with selectAll so typed text
                // replaces what is there, then BitBtn11 confirms it; the focus comes back to
                // DBEdit4 before the next one.
                for (const char *numero : {"101", "102"}) {
                    QTRY_VERIFY(banco->hasFocus());
                    for (const auto &[campo, texto] : {std::pair{"DBEdit4", "341"}, std::pair{"DBEdit5", "5566"},
                                                       std::pair{"DBEdit6", numero}}) {
                        auto *e = filho<QLineEdit>(p, campo);
                        e->selectAll();
                        Digita(e, texto);
                    }
                    Clica(filho<QPushButton>(p, "BitBtn11"));   // "&K-Confirma"
                }
                auto *confirma = filho<QPushButton>(p, "BitBtn6");
                // Both ways must leave the cheques as filled and close the form within ten
                // seconds.
                if (peloMouse)
                    QTest::mouseClick(confirma, Qt::LeftButton, Qt::NoModifier, confirma->rect().center());
                else
                    teclaNaJanela(p, Qt::Key_X, Qt::AltModifier);
                QTRY_VERIFY_WITH_TIMEOUT(!p->isVisible(), 10000);
            }, 20000);
            Clica(outras);
        }, 20000);
        // F5 goes through the window; the sale ends with one FATURA row, an empty order, and the
        // sale screen active again.
        teclaNaJanela(e1, Qt::Key_F5);
        QTRY_COMPARE_WITH_TIMEOUT(Consulta("SELECT COUNT(*) FROM FATURA").toInt(), 1, 5000);
        QCOMPARE(Tabela->TabPedido.RecordCount(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(w->isActiveWindow(), 10000);
        fechou = true;
    }, 20000);
    Formularios::Executa("TFormFatura");
    QVERIFY(fechou);
    QCOMPARE(amb.textos().join(" | "), QString("Deseja Imprimir cupom?"));
    // The cheques are read on the ComCheque connection and ordered by number, so the expected list
    // is exactly "101=5", "102=5".
    QSqlQuery q(Logon->ComCheque);
    QVERIFY(q.exec("SELECT CHEQUE, VALOR FROM CHEQUES ORDER BY CHEQUE"));
    QStringList cheques;
    while (q.next())
        cheques << q.value(0).toString() + "=" + q.value(1).toString();
    QCOMPARE(cheques, QStringList({"101=5", "102=5"}));
}

void TestTelaReal::produto_escolhido_na_busca_e_pesado_pela_sua_balanca_data()
{
    QTest::addColumn<QString>("busca");
    QTest::addColumn<QString>("primeiro");
    QTest::addColumn<QString>("escolhido");
    QTest::addColumn<bool>("pesado");
    QTest::addColumn<bool>("f7");            // the scale asked for in the code field first
    // Rows pair a first line by code with a lookup of the other kind: "12" (unit) then QUEIJO
    // (weighed), or "13" then CAFE. busca is F6, or the name of the button clicked.
    QTest::newRow("F6: pesado depois de unitario") << "F6" << "12" << "QUEIJO" << true << false;
    QTest::newRow("F6: unitario depois de pesado") << "F6" << "13" << "CAFE" << false << false;
    QTest::newRow("F6 Produto: pesado depois de unitario") << "BitBtn13" << "12" << "QUEIJO" << true << false;
    QTest::newRow("...: unitario depois de pesado") << "Image8" << "13" << "CAFE" << false << false;
    QTest::newRow("F7 e F6: unitario") << "F6" << "13" << "CAFE" << false << true;
    QTest::newRow("F7 e F6 Produto: pesado") << "BitBtn13" << "12" << "QUEIJO" << true << true;
}

// The product picked in the lookup, not the line before it, decides the scale box when
// the quantity field is entered: checked with the quantity 0 for a weighed product,
// cleared for one sold by the unit, unless F7 asked for the scale before the lookup.
void TestTelaReal::produto_escolhido_na_busca_e_pesado_pela_sua_balanca()
{
    QVERIFY2(tela, "sem tela");
    QFETCH(QString, busca);
    QFETCH(QString, primeiro);
    QFETCH(QString, escolhido);
    QFETCH(bool, pesado);
    QFETCH(bool, f7);
    Ambiente amb;
    TTabela tabela(amb.logon());
    const auto impressora = preparaCaixa(amb, tabela);
    QVERIFY(impressora->pronta());

    bool percorreu = false;
    AoAbrir("TFormFatura", [&](QWidget *w) {
        auto fim = qScopeGuard([w] { static_cast<QDialog *>(w)->done(0); });
        QVERIFY(QTest::qWaitForWindowActive(w, 10000));
        auto *e1 = filho<QLineEdit>(w, "Edit1");
        auto *e2 = filho<QLineEdit>(w, "Edit2");
        auto *balanca = filho<QCheckBox>(w, "CheckBox3");
        // The code field entered as the screen enters it a moment after showing, which
        // starts a line with the scale box cleared.
        QTRY_VERIFY_WITH_TIMEOUT(static_cast<TFormFatura *>(w)->FocoInicialDado(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(e1->hasFocus(), 10000);
        // The line before, typed by its code.
        Digita(e1, primeiro, true);
        QTRY_VERIFY_WITH_TIMEOUT(e2->hasFocus(), 5000);
        // The box follows the first product: cleared after "12", checked after "13", so it is
        // !pesado here.
        QCOMPARE(balanca->isChecked(), !pesado);
        e2->selectAll();
        Digita(e2, "2", true);
        QCOMPARE(Tabela->TabPedido.RecordCount(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(e1->hasFocus(), 5000);

        AoAbrir("TFormLcPro", [&](QWidget *l) {
            auto *lc = static_cast<TFormLcPro *>(l);
            Digita(lc->Edit1, escolhido, true);
            QTRY_VERIFY(lc->DBGrid1->model()->rowCount() > 0);
            lc->DBGrid1->setFocus();
            Tecla(lc->DBGrid1, Qt::Key_Return);
        }, 20000);
        // After a line is entered the box is back to cleared in the code field, before any F7.
        QVERIFY(!balanca->isChecked());
        if (f7) {
            Tecla(e1, Qt::Key_F7);
            QVERIFY(balanca->isChecked());
        }
        if (busca == "F6")
            Tecla(e1, Qt::Key_F6);
        else
            Clica(filho<QPushButton>(w, busca.toLatin1().constData()));
        QTRY_VERIFY_WITH_TIMEOUT(w->isActiveWindow(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(e2->hasFocus(), 5000);
        // Weighed choice: code 000013, box checked, quantity "0". Unit choice: 000012, quantity
        // "1", and the box checked only when F7 asked; e.g. "F7 e F6: unitario" ends checked with
        // "1".
        QCOMPARE(e1->text(), QString(pesado ? "000013" : "000012"));
        QCOMPARE(balanca->isChecked(), pesado || f7);
        QCOMPARE(e2->text(), QString(pesado ? "0" : "1"));
        percorreu = true;
    }, 20000);
    Formularios::Executa("TFormFatura");
    QVERIFY(percorreu);
}

void TestTelaReal::campo_que_recusa_fica_com_o_foco_na_tela_real_data()
{
    QTest::addColumn<QString>("classe");
    // preparo is "name=text", placed in a field before the test types; valor is typed in campo,
    // destino is clicked to leave it, mensagem is the one box expected.
    QTest::addColumn<QString>("preparo");   // name=text put there by the program
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("destino");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("movimento de estoque") << "TFormMovEst" << QString() << "Edit1" << "999999" << "MaskEdit2"
                                          << "        Produto Nao Localizado          ";
    QTest::newRow("ordem de servico") << "TFormOrdServ" << "DBEdit14=31/02/26" << "DBEdit15" << "32/13/26"
                                      << "DBEdit14" << "'32/13/26' não é uma data válida";
}

void TestTelaReal::campo_que_recusa_fica_com_o_foco_na_tela_real()
{
    QVERIFY2(tela, "sem tela");
    QFETCH(QString, classe);
    QFETCH(QString, preparo);
    QFETCH(QString, campo);
    QFETCH(QString, valor);
    QFETCH(QString, destino);
    QFETCH(QString, mensagem);
    Ambiente amb;
    TTabela tabela(amb.logon());
    // Client 7 and order 12 give the service order screen a record to open.
    Executa("INSERT INTO CLIENTES (CODIGO, NOME) VALUES (7, 'JOAO DA SILVA')");
    Executa("INSERT INTO ORDSERVICO (CODIGO, CODCLIENTE, CLIENTE, STATUS) VALUES (12, 7, 'JOAO DA SILVA', '3')");
    std::unique_ptr<QDialog> f = Abre(qPrintable(classe));
    QVERIFY(f);
    QVERIFY(QTest::qWaitForWindowActive(f.get(), 10000));
    // The service order opens on order 12, as the operator types it.
    if (classe == "TFormOrdServ") {
        auto *numero = filho<QLineEdit>(f.get(), "Edit1");
        QTRY_VERIFY_WITH_TIMEOUT(numero->hasFocus(), 10000);
        numero->selectAll();
        Digita(numero, "12", true);
        QTRY_VERIFY_WITH_TIMEOUT(filho<QLineEdit>(f.get(), "DBEdit1")->hasFocus(), 10000);
    }
    auto *c = filho<QLineEdit>(f.get(), qPrintable(campo));
    auto *d = filho<QLineEdit>(f.get(), qPrintable(destino));
    // The text is split at the first '=': "DBEdit14=31/02/26" puts "31/02/26" in DBEdit14.
    if (!preparo.isEmpty())
        filho<QLineEdit>(f.get(), qPrintable(preparo.section('=', 0, 0)))->setText(preparo.section('=', 1));
    Clica(c);
    QTRY_VERIFY_WITH_TIMEOUT(c->hasFocus(), 10000);
    c->selectAll();
    Digita(c, valor);
    // Boxes from opening and typing are dropped, so only the one raised when leaving the field is
    // compared.
    amb.caixas.clear();

    // Clicking the destination makes the field check its value; the focus must end back in the
    // field, whatever the window manager does, with exactly the expected message.
    Clica(d);
    // Whatever the window manager does with the focus afterwards, it settles in the field.
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget *>(c), 10000);
    QCOMPARE(amb.textos(), QStringList{mensagem});
}

void TestTelaReal::colagem_com_controle_fica_em_maiusculas_por_todo_caminho_data()
{
    // Each path is tried on both forms; the pasted text carries a tab, and the field keeps it
    // upper case without the tab: "abc\t" becomes "ABC", "cartao\tvisa" becomes "CARTAOVISA".
    QTest::addColumn<QString>("caminho");   // menu, meio (the selection), solta (a drop)
    QTest::addColumn<QString>("classe");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("colado");
    QTest::addColumn<QString>("fica");
    for (const char *caminho : {"menu", "meio", "solta"}) {
        QTest::newRow(qPrintable(QString("%1: codigo da venda").arg(caminho)))
            << caminho << "TFormFatura" << "Edit1" << "abc\t" << "ABC";
        QTest::newRow(qPrintable(QString("%1: forma de pagamento").arg(caminho)))
            << caminho << "TFormFPaga" << "Edit2" << "cartao\tvisa" << "CARTAOVISA";
    }
}

void TestTelaReal::colagem_com_controle_fica_em_maiusculas_por_todo_caminho()
{
    QVERIFY2(tela, "sem tela");
    QFETCH(QString, caminho);
    QFETCH(QString, classe);
    QFETCH(QString, campo);
    QFETCH(QString, colado);
    QFETCH(QString, fica);
    Ambiente amb;
    TTabela tabela(amb.logon());
    // The cash set-up lets TFormFatura open; product ABC lets the pasted code be looked up.
    const auto impressora = preparaCaixa(amb, tabela);
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME, VALOR, VALOR1, VALOR2, UNIDADE, BALANCA) "
            "VALUES ('ABC', 'PRODUTO ABC', 2.5, 0, 0, 'UN', 'N')");
    std::unique_ptr<QDialog> f = Abre(qPrintable(classe));
    QVERIFY(f);
    QVERIFY(QTest::qWaitForWindowActive(f.get(), 10000));
    auto *e = filho<QLineEdit>(f.get(), qPrintable(campo));
    Clica(e);
    QTRY_VERIFY_WITH_TIMEOUT(e->hasFocus(), 10000);
    // Cleared so the field's text after the paste is only what was pasted.
    e->clear();
    QClipboard *area = QGuiApplication::clipboard();
    if (caminho == "menu") {
        area->setText(colado);
        // Through the window, as the display hands the click over: it opens the menu.
        QString motivo;
        // ColaPeloMenu is given the right click as a lambda; the position is mapped to window
        // coordinates because the click goes to the window, and motivo becomes the failure
        // message.
        QVERIFY2(ColaPeloMenu([&] {
                     QTest::mouseClick(e->window()->windowHandle(), Qt::RightButton, {}, e->mapTo(e->window(), e->rect().center()));
                 }, 10000, &motivo),
                 qPrintable(motivo));
    } else if (caminho == "meio") {
        // The middle click needs the X selection; the selection is read back first so the click
        // does not come before it is set.
        QVERIFY(area->supportsSelection());
        area->setText(colado, QClipboard::Selection);
        QTRY_COMPARE_WITH_TIMEOUT(area->text(QClipboard::Selection), colado, 10000);
        QTest::mouseClick(e, Qt::MiddleButton, {}, e->rect().center());
    } else {
        // Enter, move and drop are sent straight to the field; the enter must be accepted, and the
        // mime data outlives all three events.
        QMimeData dados;
        dados.setText(colado);
        const QPointF ponto = e->rect().center();
        QDragEnterEvent entra(ponto.toPoint(), Qt::CopyAction, &dados, Qt::LeftButton, {});
        QApplication::sendEvent(e, &entra);
        QVERIFY(entra.isAccepted());
        QDragMoveEvent move(ponto.toPoint(), Qt::CopyAction, &dados, Qt::LeftButton, {});
        QApplication::sendEvent(e, &move);
        QDropEvent solta(ponto, Qt::CopyAction, &dados, Qt::LeftButton, {});
        QApplication::sendEvent(e, &solta);
    }
    QTRY_COMPARE_WITH_TIMEOUT(e->text(), fica, 10000);
    if (classe == "TFormFatura") {
        // The code as pasted finds its product.
        Tecla(e, Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(filho<QLabel>(f.get(), "Label18")->text(), QString("PRODUTO ABC"), 10000);
        QCOMPARE(amb.textos(), QStringList());
    }
    f->reject();
}

void TestTelaReal::tabela_de_clientes_vazia_propoe_o_codigo_1_no_primeiro_clique()
{
    QVERIFY2(tela, "sem tela");
    Ambiente amb;
    TTabela tabela(amb.logon());
    // The client table is emptied so the first code proposed is 1.
    Executa("DELETE FROM CLIENTES");
    std::unique_ptr<QDialog> f = Abre("TFormCliente");
    QVERIFY(f);
    QVERIFY(QTest::qWaitForWindowActive(f.get(), 10000));
    auto *codigo = filho<QLineEdit>(f.get(), "Edit1");
    Clica(codigo);
    QTRY_VERIFY_WITH_TIMEOUT(codigo->hasFocus(), 10000);
    QCOMPARE(codigo->text(), QString());
    // The button proposes code 1 and puts the focus in the code field, with no box shown.
    Clica(BotaoComTexto(f.get(), "C&adastrar Cliente"));
    QTRY_COMPARE_WITH_TIMEOUT(codigo->text(), QString("1"), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget *>(codigo), 10000);
    QCOMPARE(amb.textos(), QStringList());
}

// The test class and the display pointer are handed to ExecutaNaTela, whose result is the process
// exit code.
int main(int argc, char *argv[]) { return ExecutaNaTela<TestTelaReal>(tela, argc, argv); }

#include "tst_telareal.moc"
