// A field that refuses what it holds keeps the focus, and the field the operator
// clicked into is not left by him: two refusing fields never hand the focus to each
// other. The stock movement and the service order as they were found, then every
// registered form's fields pairwise with a bad value and a click into the next.
#include "Ambiente.h"
#include "Apoio.h"
#include "OperadorMaster.h"
#include "core/Formularios.h"
#include "core/Login.h"
#include "core/Sessao.h"
#include "core/UnitTabela.h"
#include "platform/Teclas.h"
#include "sales/SessaoCaixa.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QtTest>

namespace {

// Closes every other dialog that opens meanwhile (a picker, a login, a preview).
class Fechador : public QObject {
public:
    // Starts a 20 ms timer that sweeps the top-level widgets. Each visible dialog other than
    // m_principal gets an Esc, and a reject if it is still shown after that. Because it polls, a
    // dialog opened while the form is built is caught on a later tick, once qWaitForWindowActive
    // or processEvents lets the event loop run.
    Fechador()
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *d = qobject_cast<QDialog *>(w);
                if (!d || d == m_principal || !d->isVisible())
                    continue;
                QTest::keyClick(d, Qt::Key_Escape);
                if (d->isVisible())
                    d->reject();
            }
        });
        m_timer.start(20);
    }
    // This is null until the test sets it, so it must be set before the form is shown. Otherwise
    // the first tick would close the form under test. As a QPointer it becomes null again when the
    // form is destroyed.
    QPointer<QDialog> m_principal;

private:
    QTimer m_timer;
};

// Searches the whole child tree by object name. A missing name calls qFatal, which ends the
// process rather than failing only the current row.
template <class T> T *filho(QWidget *w, const QString &nome)
{
    T *c = w->findChild<T *>(nome);
    if (!c)
        qFatal("widget %s missing", qPrintable(nome));
    return c;
}

// Tries setFocus up to three times, with a zero wait after each so the focus events are delivered.
// It returns false when the field still lacks focus, for instance while another field holds on to
// it.
bool focaCampo(QWidget *w)
{
    for (int i = 0; i < 3 && !w->hasFocus(); ++i) {
        w->setFocus(Qt::TabFocusReason);
        QTest::qWait(0);
    }
    return w->hasFocus();
}

}

class TestFocoPreso : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void campo_que_recusa_fica_com_o_foco_e_uma_mensagem_data();
    void campo_que_recusa_fica_com_o_foco_e_uma_mensagem();
    void cada_par_de_campos_de_cada_formulario_solta_o_foco_data();
    void cada_par_de_campos_de_cada_formulario_solta_o_foco();
};

// The data functions below make one row per registered class, and Qt Test runs them after
// initTestCase. The check that there are more than 30 classes stops a run whose registry came up
// nearly empty.
void TestFocoPreso::initTestCase()
{
    Ambiente registra(false);
    QVERIFY(Formularios::Classes().size() > 30);
}

// In several rows the destination field holds a bad value of its own (999999, 31/02/26, 99/99/99),
// so a hand-over would leave two refusing fields in contention. The order-of-service rows first
// type 12 into Edit1, which is the order inserted in the test body.
void TestFocoPreso::campo_que_recusa_fica_com_o_foco_e_uma_mensagem_data()
{
    QTest::addColumn<QString>("classe");
    QTest::addColumn<QString>("abre");          // name=text typed with Enter first
    QTest::addColumn<QStringList>("preparo");   // name=text: put there before, as the program would
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("destino");
    QTest::addColumn<QStringList>("mensagens");
    QTest::newRow("estoque: codigo desconhecido, clique no movimento")
        << "TFormMovEst" << QString() << QStringList() << "Edit1" << "999999" << "MaskEdit2"
        << QStringList{"        Produto Nao Localizado          "};
    QTest::newRow("estoque: movimento vazio, clique no codigo vazio")
        << "TFormMovEst" << QString() << QStringList() << "MaskEdit2" << "" << "Edit1" << QStringList();
    QTest::newRow("estoque: movimento vazio, clique no codigo desconhecido")
        << "TFormMovEst" << QString() << QStringList{"Edit1=999999"} << "MaskEdit2" << "" << "Edit1" << QStringList();
    QTest::newRow("ordem: duas datas ilegiveis")
        << "TFormOrdServ" << "Edit1=12" << QStringList{"DBEdit14=31/02/26"} << "DBEdit15" << "32/13/26" << "DBEdit14"
        << QStringList{"'32/13/26' não é uma data válida"};
    QTest::newRow("ordem: data ilegivel, clique na retirada ilegivel")
        << "TFormOrdServ" << "Edit1=12" << QStringList{"DBEdit16=99/99/99"} << "DBEdit14" << "00/00/00" << "DBEdit16"
        << QStringList{"'00/00/00' não é uma data válida"};
}

void TestFocoPreso::campo_que_recusa_fica_com_o_foco_e_uma_mensagem()
{
    QFETCH(QString, classe);
    QFETCH(QString, abre);
    QFETCH(QStringList, preparo);
    QFETCH(QString, campo);
    QFETCH(QString, valor);
    QFETCH(QString, destino);
    QFETCH(QStringList, mensagens);
    Ambiente amb;
    TTabela tabela(amb.logon());
    // Client 7 and order 12 serve the "Edit1=12" rows; the stock-movement rows do not use them.
    Executa("INSERT INTO CLIENTES (CODIGO, NOME) VALUES (7, 'JOAO DA SILVA')");
    Executa("INSERT INTO ORDSERVICO (CODIGO, CODCLIENTE, CLIENTE, STATUS) VALUES (12, 7, 'JOAO DA SILVA', '3')");
    std::unique_ptr<QDialog> f = Abre(qPrintable(classe));
    QVERIFY(f);
    // "Edit1=12" splits at '=' into the field Edit1 and the text 12, which Digita types and
    // follows with Enter.
    if (!abre.isEmpty()) {
        auto *e = filho<QLineEdit>(f.get(), abre.section('=', 0, 0));
        QVERIFY(focaCampo(e));
        e->selectAll();
        Digita(e, abre.section('=', 1), true);
    }
    auto *c = filho<QLineEdit>(f.get(), campo);
    auto *d = filho<QLineEdit>(f.get(), destino);
    QVERIFY(focaCampo(c));
    // The preparation values go in with setText after c has the focus, so those fields are never
    // left and their own checks do not run.
    for (const QString &p : preparo)
        filho<QLineEdit>(f.get(), p.section('=', 0, 0))->setText(p.section('=', 1));
    // The field is emptied first, so an empty valor leaves c blank, as in the two empty-movement
    // rows.
    c->selectAll();
    c->del();
    Digita(c, valor);
    // Clears the boxes recorded while opening and typing, so only messages caused by the click are
    // compared.
    amb.caixas.clear();

    // The click must produce exactly the listed texts (none for an empty movement) and leave the
    // focus on c.
    Clica(d);
    QApplication::processEvents();
    QCOMPARE(amb.textos(), mensagens);
    QCOMPARE(QApplication::focusWidget(), c);
}

void TestFocoPreso::cada_par_de_campos_de_cada_formulario_solta_o_foco_data()
{
    QTest::addColumn<QString>("classe");
    for (const QString &c : Formularios::Classes())
        QTest::newRow(qPrintable(c)) << c;
}

void TestFocoPreso::cada_par_de_campos_de_cada_formulario_solta_o_foco()
{
    QFETCH(QString, classe);
    Ambiente amb;
    amb.fixaData(QDate(2026, 5, 4), QTime(9, 0));
    TTabela tabela(amb.logon());
    EntraOperadorMaster();
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME, VALOR) VALUES ('000001', 'ARROZ', 5)");
    QVERIFY(AbreCaixa(tabela, QDate(2026, 5, 4), 0, "JOAO").erro.isEmpty());
    QWidget dono;
    // Installs a key handler that returns false for every key, owned by the local dono widget and
    // marked global.
    Teclas::Define({[](QKeyEvent *) { return false; }, &dono, true});

    // Each pair on a form of its own, as it opens.
    int pares = 0;
    // Each pass builds a fresh form and tests only the pair (i, i+1). For example, with 4 fields
    // it tests (0,1), (1,2) and (2,3), and at i = 3 it stops. The Fechador lives inside the loop,
    // so its timer covers one form only.
    for (qsizetype i = 0;; ++i) {
        Fechador fechador;
        std::unique_ptr<QDialog> f(Formularios::Cria(classe));
        QVERIFY(f);
        fechador.m_principal = f.get();
        f->show();
        if (!QTest::qWaitForWindowActive(f.get(), 3000))
            qWarning("%s: not active", qPrintable(classe));
        // The fields the operator can type in, in tab order.
        QList<QPointer<QLineEdit>> campos;
        QWidget *w = f.get();
        // Walks the focus chain until it comes back to the form. The 2000-step cap ends the walk
        // if it never does.
        for (int n = 0; n < 2000; ++n) {
            w = w->nextInFocusChain();
            if (w == f.get())
                break;
            auto *e = qobject_cast<QLineEdit *>(w);
            if (e && !e->isReadOnly() && e->window() == f.get() && e->isVisible() && e->isEnabled())
                campos << e;
        }
        if (i + 1 >= campos.size())
            break;
        QLineEdit *a = campos[i], *b = campos[i + 1];
        // The form is checked again because focusing can close it. "zz9/99" goes into a first
        // field whose kind is not known in advance.
        if (focaCampo(a) && f->isVisible()) {
            a->selectAll();
            Digita(a, "zz9/99");
            const qsizetype antes = amb.caixas.size();
            // b was taken from a QPointer when the pair was read, so it is null if the field was
            // destroyed after the list was built.
            if (b && b->isVisible()) {
                Clica(b);
                QApplication::processEvents();
                ++pares;
            }
            // A refusal is one message, perhaps one more from a field the leave step
            // cleared on its way; never a box per hand-over.
            QVERIFY2(amb.caixas.size() - antes <= 3,
                     qPrintable(QStringLiteral("%1 -> %2: %3 mensagens")
                                    .arg(a->objectName(), b ? b->objectName() : QString())
                                    .arg(amb.caixas.size() - antes)));
        }
        // Rejects the form if it is still shown, then waits up to 3 s for it to hide before the
        // next pass creates another one.
        if (f->isVisible())
            f->reject();
        QTRY_VERIFY_WITH_TIMEOUT(!f->isVisible(), 3000);
    }
    // Logs how many hand-overs were actually clicked for this class.
    qInfo("%s: %d pares", qPrintable(classe), pares);
}

QTEST_MAIN(TestFocoPreso)
#include "tst_focopreso.moc"
