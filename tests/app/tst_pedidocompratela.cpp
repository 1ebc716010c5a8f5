// A purchase order on a real X display (Xvfb with openbox), in a program that links
// every library as the shipped one does: opened as the menu opens it, the supplier
// picked in its lookup, three lines typed in the line dialog, the header confirmed,
// then the order printed from the preview to a private CUPS queue.
#include "Ambiente.h"
#include "Apoio.h"
#include "SpoolerTeste.h"
#include "TelaVirtual.h"
#include "core/Formularios.h"
#include "core/Login.h"
#include "core/UnitTabela.h"
#include "products/UnitBuscaFor.h"
#include "products/UnitCompras.h"
#include "products/UnitInsItens.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSqlQuery>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// Passed to ExecutaNaTela in main; each test fails at once with "sem tela" while it is still null.
TelaVirtual *tela = nullptr;

// One line of the order as the operator types it, as the grid shows it and as it is printed.
struct LinhaDigitada {
    // The cost is typed with a dot ("7.5"), while the grid and the print show it with a comma
    // ("7,50").
    QString codigo, quant, custo, icm, ipi;   // typed
    // IPI comes before ICM here, the reverse of the typed order; Total is quantity times cost, so
    // 3 x 10 gives 30,00 and 4 x 7,50 gives 30,00.
    QStringList grade;                         // CODIGO, NOME, QUANT, CUSTO, IPI, ICM, Total
    // Compared after simplified(), with the quantity to three decimals and ICM before IPI, e.g.
    // "... 3,000 10,00 18 10".
    QString impressa;                          // its columns, one blank between them
};

// Typed codes come back changed: "123" finds product 000123 and "abc" shows as ABC, both inserted
// that way in PRODUTOS by the test.
const QList<LinhaDigitada> linhas = {
    {"123", "3", "10", "18", "10", {"000123", "TINTA ACRILICA", "3", "10,00", "10", "18", "30,00"}, "000123 TINTA ACRILICA 3,000 10,00 18 10"},
    {"abc", "2", "5", "12", "0", {"ABC", "PINCEL", "2", "5,00", "0", "12", "10,00"}, "ABC PINCEL 2,000 5,00 12 0"},
    {"200", "4", "7.5", "18", "5", {"000200", "ROLO DE LA", "4", "7,50", "5", "18", "30,00"}, "000200 ROLO DE LA 4,000 7,50 18 5"},
};

// The field that holds the focus gets the text over what it held, then Enter.
void digitaNoCampo(QLineEdit *campo, const QString &texto)
{
    // The form moves the focus itself after each Enter, so typing before the field has it would
    // land in another field.
    QTRY_VERIFY_WITH_TIMEOUT(campo->hasFocus(), 10000);
    // Ctrl+A selects what the field holds, so the typed text replaces it instead of being added to
    // it.
    QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
    Digita(campo, texto, true);
}

void clicaNoMeio(QWidget *w)
{
    // Clicking the centre keeps the click off the widget's border.
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
}

QStringList linhaDaGrade(const QTableView *grade, int linha)
{
    QStringList textos;
    // Every column of the row is read with its display data, trimmed so padded cells equal the
    // plain strings in LinhaDigitada::grade.
    for (int c = 0; c < grade->model()->columnCount(); ++c)
        textos << grade->model()->index(linha, c).data().toString().trimmed();
    return textos;
}

// With PEDIDO_COMPRA_FOTO naming a file, the window as the screen shows it.
void fotografa(QWidget *w)
{
    // Unset or empty means no picture is taken.
    const QString arquivo = qEnvironmentVariable("PEDIDO_COMPRA_FOTO");
    if (arquivo.isEmpty())
        return;
    // painted now, so the screen no longer shows what the window held before
    w->repaint();
    QCoreApplication::processEvents();
    // A failed save only warns, so the picture never fails the test.
    if (!w->screen()->grabWindow(w->winId()).save(arquivo))
        qWarning("could not save %s", qPrintable(arquivo));
}

} // namespace

class TestPedidoCompraTela : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void pedido_de_tres_linhas_digitado_confirmado_e_impresso();
    void nome_longo_do_fornecedor_nao_encolhe_os_campos_do_cabecalho();

private:
    // The private CUPS instance, shared by both tests.
    std::unique_ptr<SpoolerTeste> m_spooler;
    // True only when cupsd started and the queue "Escritorio" was added; the && skips adicionaFila
    // when inicia fails.
    bool m_temSpooler = false;
};

void TestPedidoCompraTela::initTestCase()
{
    m_spooler = std::make_unique<SpoolerTeste>();
    m_temSpooler = m_spooler->inicia() && m_spooler->adicionaFila("Escritorio", true);
    // Only a warning here, so the header test still runs; the print test skips itself on this
    // flag.
    if (!m_temSpooler)
        qWarning("private cupsd cannot run here: %s", qPrintable(m_spooler->motivo()));
}

void TestPedidoCompraTela::pedido_de_tres_linhas_digitado_confirmado_e_impresso()
{
    QVERIFY2(tela, "sem tela");
    if (!m_temSpooler)
        QSKIP(qPrintable("private cupsd cannot run here: " + m_spooler->motivo()));
    Ambiente amb;
    TTabela tabela(amb.logon());
    // The company name and both suppliers are looked for later in the printed text.
    Executa("UPDATE EMPRESA SET EMPRESA = 'LOJA MODELO'");
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME, CUSTO) VALUES ('000123', 'TINTA ACRILICA', 8)");
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME, CUSTO) VALUES ('ABC', 'PINCEL', 2)");
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME, CUSTO) VALUES ('000200', 'ROLO DE LA', 6)");
    // Two suppliers, so the lookup by "BETA" must choose 7 rather than 4.
    Executa("INSERT INTO FORNECEDOR (CODIGO, NOME) VALUES (4, 'ALFA TINTAS')");
    Executa("INSERT INTO FORNECEDOR (CODIGO, NOME) VALUES (7, 'BETA PINCEIS')");
    amb.responde(1);   // "Cadastrar um novo pedido de Compras ?": Sim

    bool percorreu = false;
    // The handler must be registered before Formularios::Executa opens the form; percorreu is set
    // only on its last step, so a failed check that leaves it early shows as percorreu false.
    AoAbrir("TFormCompras", [&](QWidget *w) {
        auto *f = static_cast<TFormCompras *>(w);
        // The form is rejected on every way out, including a failed check, so Executa returns
        // instead of waiting on an open dialog.
        auto fim = qScopeGuard([f] { f->reject(); });
        QVERIFY(QTest::qWaitForWindowActive(f, 30000));
        // BitBtn1 starts a new order; with no orders yet its code is 1.
        clicaNoMeio(f->BitBtn1);
        QCOMPARE(f->DBEdit1->text(), QString("1"));
        // Dates are typed as ddmmyy digits; the second test shows "311226" displayed as
        // "31/12/26".
        digitaNoCampo(f->DBEdit2, "100624");
        digitaNoCampo(f->DBEdit3, "200624");
        digitaNoCampo(f->DBEdit4, "30 dias");

        // The supplier picked in its lookup by the start of its name.
        bool buscou = false;
        // Registered before SpeedButton1 opens the lookup; "BETA" and Enter in Edit1 pick supplier
        // 7.
        AoAbrir("TFormBuscaFor", [&](QWidget *b) {
            auto *busca = static_cast<TFormBuscaFor *>(b);
            QTRY_VERIFY_WITH_TIMEOUT(busca->Edit1->hasFocus(), 10000);
            Digita(busca->Edit1, "BETA", true);
            buscou = true;
        }, 30000);
        clicaNoMeio(f->SpeedButton1);
        QVERIFY(buscou);
        // The order form must be active again before its fields are read.
        QTRY_VERIFY_WITH_TIMEOUT(f->isActiveWindow(), 10000);
        QCOMPARE(f->DBEdit5->text(), QString("7"));
        QCOMPARE(f->DBText1->text(), QString("BETA PINCEIS"));
        QTRY_VERIFY_WITH_TIMEOUT(f->DBEdit5->hasFocus(), 10000);
        Tecla(f->DBEdit5, Qt::Key_Return);
        digitaNoCampo(f->DBEdit6, "urgente");
        // Enter in DBEdit6 moves the focus to BitBtn4, which writes the header; the prazo is
        // stored upper-cased as "30 DIAS".
        QTRY_VERIFY_WITH_TIMEOUT(f->BitBtn4->hasFocus(), 10000);
        clicaNoMeio(f->BitBtn4);
        QCOMPARE(Consulta("SELECT FORNE FROM COMPRAS WHERE CODIGO = 1").toInt(), 7);
        QCOMPARE(Consulta("SELECT PRAZO FROM COMPRAS WHERE CODIGO = 1").toString(), QString("30 DIAS"));

        for (const LinhaDigitada &l : linhas) {
            bool confirmou = false;
            // Each line dialog is opened by BitBtn5; the name label must show the product found by
            // the typed code before the other fields are typed.
            AoAbrir("TFormInsItens", [&](QWidget *d) {
                auto *ins = static_cast<TFormInsItens *>(d);
                digitaNoCampo(ins->Edit1, l.codigo);
                QCOMPARE(ins->Label2->text(), l.grade[1]);
                // Typed in focus order, since each field waits for the focus that the previous
                // Enter moved.
                for (auto [campo, texto] : {std::pair{ins->Edit2, l.quant}, {ins->Edit3, l.custo}, {ins->Edit4, l.icm},
                                            {ins->Edit5, l.ipi}})
                    digitaNoCampo(campo, texto);
                QTRY_VERIFY_WITH_TIMEOUT(ins->BitBtn1->hasFocus(), 10000);
                clicaNoMeio(ins->BitBtn1);
                // Read after the click: the dialog counts as confirmed only if it closed.
                confirmou = !ins->isVisible();
            }, 30000);
            clicaNoMeio(f->BitBtn5);
            QVERIFY(confirmou);
            QTRY_VERIFY_WITH_TIMEOUT(f->isActiveWindow(), 10000);
        }
        QCOMPARE(amb.textos(), QStringList{"Cadastrar um novo pedido de Compras ?"});

        QSqlQuery q(Logon->Conecta);
        // ORDER BY ID returns the lines in the order they were typed.
        QVERIFY(q.exec("SELECT CODIGO, QUANT, CUSTO, ICM, IPI FROM COMPPED WHERE CODPED = 1 ORDER BY ID"));
        QStringList gravadas;
        while (q.next())
            gravadas << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                    q.value(3).toString(), q.value(4).toString()}
                            .join(' ');
        // The stored values keep the typed form: quantity "3", not "3,000", and cost "7.5".
        QCOMPARE(gravadas, (QStringList{"000123 3 10 18 10", "ABC 2 5 12 0", "000200 4 7.5 18 5"}));
        QCOMPARE(f->DBGrid1->model()->rowCount(), linhas.size());
        for (int i = 0; i < linhas.size(); ++i)
            QCOMPARE(linhaDaGrade(f->DBGrid1, i), linhas[i].grade);
        // 70,00 of goods; IPI 3,00 + 1,50.
        QCOMPARE((QStringList{f->Label9->text().trimmed(), f->Label10->text().trimmed(), f->Label11->text().trimmed()}),
                 (QStringList{"70,00", "4,50", "74,50"}));
        fotografa(f);

        // Printed from the preview on the default printer.
        bool imprimiu = false;
        // The preview's buttons are found by object name; Imprimir sends the job, then Fechar
        // closes the preview so BitBtn8's click can return.
        AoAbrir("TelaPrevia", [&](QWidget *p) {
            auto *imprimir = p->findChild<QToolButton *>("Imprimir");
            auto *fechar = p->findChild<QToolButton *>("Fechar");
            QVERIFY(imprimir && fechar);
            clicaNoMeio(imprimir);
            imprimiu = true;
            clicaNoMeio(fechar);
        }, 30000);
        clicaNoMeio(f->BitBtn8);
        QVERIFY(imprimiu);
        // Waits up to 30 s for a job on "Escritorio" and takes the text out of its PDF.
        const QString texto = SpoolerTeste::TextoPdf(m_spooler->recebe("Escritorio", 30000));
        QStringList impressas;
        // simplified() turns the column spacing of the layout into single blanks, matching
        // LinhaDigitada::impressa.
        for (const QString &l : texto.split('\n'))
            impressas << l.simplified();
        for (const LinhaDigitada &l : linhas)
            QVERIFY2(impressas.contains(l.impressa), qPrintable(l.impressa + "\n" + texto));
        for (const char *t : {"PEDIDO DE COMPRAS", "LOJA MODELO", "BETA PINCEIS", "70,00", "4,50", "74,50"})
            QVERIFY2(texto.contains(QString::fromUtf8(t)), qPrintable(QString::fromUtf8(t) + "\n" + texto));
        // Any whitespace may follow "PEDIDO N."; \b keeps an order 10 or 12 from matching.
        QVERIFY(texto.contains(QRegularExpression("PEDIDO N\\.\\s+1\\b")));

        clicaNoMeio(f->BitBtn9);   // "&R-Retornar"
        percorreu = true;
    }, 30000);
    // Executa returns only after the form has closed, so percorreu can be checked next.
    Formularios::Executa("TFormCompras");
    QVERIFY(percorreu);

    // Opened again, the order comes back with its three lines.
    int vistas = -1;
    AoAbrir("TFormCompras", [&](QWidget *w) {
        auto *f = static_cast<TFormCompras *>(w);
        vistas = f->DBGrid1->model()->rowCount();
        clicaNoMeio(f->BitBtn9);
    }, 30000);
    Formularios::Executa("TFormCompras");
    QCOMPARE(vistas, linhas.size());
}

// Whether the field shows its text whole: the text's width within the room the line
// edit leaves it inside its frame and inner margins.
bool mostraInteiro(const QLineEdit *campo)
{
    const QMargins m = campo->textMargins();
    // The 2 * 2 takes the line edit's inner margin of two pixels off each side.
    const int sala = campo->contentsRect().width() - m.left() - m.right() - 2 * 2;
    return campo->fontMetrics().horizontalAdvance(campo->displayText()) <= sala;
}

void TestPedidoCompraTela::nome_longo_do_fornecedor_nao_encolhe_os_campos_do_cabecalho()
{
    QVERIFY2(tela, "sem tela");
    Ambiente amb;
    TTabela tabela(amb.logon());
    // 39 characters; DBText1 shows only the first 30.
    const QString nome = QStringLiteral("DISTRIBUIDORA DE FERRAGENS E TINTAS WWW");   // 39
    Executa("INSERT INTO FORNECEDOR (CODIGO, NOME) VALUES (4, '" + nome + "')");
    amb.responde(1);   // "Cadastrar um novo pedido de Compras ?": Sim

    bool mediu = false;
    AoAbrir("TFormCompras", [&](QWidget *w) {
        auto *f = static_cast<TFormCompras *>(w);
        auto fim = qScopeGuard([f] { f->reject(); });
        QVERIFY(QTest::qWaitForWindowActive(f, 30000));
        clicaNoMeio(f->BitBtn1);
        digitaNoCampo(f->DBEdit2, "311226");
        digitaNoCampo(f->DBEdit3, "311226");
        // A long payment term, so DBEdit4 must fit it before and after the name arrives.
        digitaNoCampo(f->DBEdit4, "30/60/90/120 DD");
        const QList<QLineEdit *> cabecalho = {f->DBEdit1, f->DBEdit2, f->DBEdit3, f->DBEdit4};
        QList<int> larguras;
        // The header widths are taken before the supplier name appears.
        for (QLineEdit *c : cabecalho)
            larguras << c->width();

        QTRY_VERIFY_WITH_TIMEOUT(f->DBEdit5->hasFocus(), 10000);
        // The supplier code is typed directly here, without the lookup.
        Digita(f->DBEdit5, "4", true);
        QTRY_COMPARE_WITH_TIMEOUT(f->DBText1->text(), nome.left(30), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(f->DBEdit6->hasFocus(), 10000);
        // the layout has given the name its room
        QTRY_VERIFY_WITH_TIMEOUT(f->DBText1->width() >= f->DBText1->sizeHint().width(), 10000);
        for (int i = 0; i < cabecalho.size(); ++i) {
            QLineEdit *c = cabecalho.at(i);
            QVERIFY2(mostraInteiro(c), qPrintable(c->objectName() + ": \"" + c->displayText() + "\" em "
                                                   + QString::number(c->width()) + " pontos"));
            // Each header field must keep the exact width it had before the name arrived.
            QVERIFY2(c->width() == larguras.at(i), qPrintable(c->objectName() + QStringLiteral(": %1 antes, %2 depois")
                                                                             .arg(larguras.at(i))
                                                                             .arg(c->width())));
        }
        QVERIFY2(mostraInteiro(f->DBEdit5), qPrintable(QString::number(f->DBEdit5->width())));
        // Shows the ddmmyy input "311226" displayed as a date.
        QCOMPARE(f->DBEdit2->displayText(), QString("31/12/26"));
        QCOMPARE(f->DBEdit4->displayText(), QString("30/60/90/120 DD"));
        mediu = true;
    }, 30000);
    Formularios::Executa("TFormCompras");
    QVERIFY(mediu);
}

// Runs the test class on the screen that ExecutaNaTela sets up, with tela as the pointer the tests
// check.
int main(int argc, char *argv[]) { return ExecutaNaTela<TestPedidoCompraTela>(tela, argc, argv); }

#include "tst_pedidocompratela.moc"
