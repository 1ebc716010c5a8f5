// Every registered form, opened through the registry and closed with Esc, gives back
// what it borrowed: the shared datasets in their order and filter, no transaction
// open, the key handler that was in force.
#include "Ambiente.h"
#include "Apoio.h"
#include "OperadorMaster.h"
#include "core/Formularios.h"
#include "core/Login.h"
#include "core/Sessao.h"
#include "core/Transacao.h"
#include "core/UnitTabela.h"
#include "platform/Teclas.h"
#include "sales/SessaoCaixa.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QtTest>

namespace {

struct Estado {
    QString ordem;
    bool filtrado = false;
    int condicoes = 0;
};

Estado estadoDe(const TDataSet &d) { return {d.IndexFieldNames(), d.Filtered(), int(d.Filter().Condicoes().size())}; }

// Closes every other dialog that opens meanwhile (a picker, a login, a preview):
// Esc first, as the operator would, then its reject.
class Fechador : public QObject {
public:
    Fechador()
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *d = qobject_cast<QDialog *>(w);
                if (!d || d == m_principal || !d->isVisible())
                    continue;
                abertos << (d->objectName().isEmpty() ? QString::fromLatin1(d->metaObject()->className())
                                                        : d->objectName());
                QTest::keyClick(d, Qt::Key_Escape);
                if (d->isVisible())
                    d->reject();
            }
        });
        m_timer.start(20);
    }
    QStringList abertos;
    QPointer<QDialog> m_principal;   // the form under test, left to the test

private:
    QTimer m_timer;
};

}

class TestFormularios : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cada_formulario_fechado_com_esc_devolve_o_que_tomou_data();
    void cada_formulario_fechado_com_esc_devolve_o_que_tomou();
};

void TestFormularios::initTestCase()
{
    Ambiente registra(false);   // registers every form of the program
    QVERIFY(Formularios::Classes().size() > 30);
}

void TestFormularios::cada_formulario_fechado_com_esc_devolve_o_que_tomou_data()
{
    QTest::addColumn<QString>("classe");
    for (const QString &c : Formularios::Classes())
        QTest::newRow(qPrintable(c)) << c;
}

void TestFormularios::cada_formulario_fechado_com_esc_devolve_o_que_tomou()
{
    QFETCH(QString, classe);
    Ambiente amb;
    amb.fixaData(QDate(2026, 5, 4), QTime(9, 0));
    TTabela tabela(amb.logon());
    // A logged-in master operator on terminal 1 with the cash session open.
    EntraOperadorMaster();
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME, VALOR) VALUES ('000001', 'ARROZ', 5)");
    Executa("INSERT INTO FORNECEDOR (CODIGO, NOME) VALUES (1, 'ALFA')");
    QVERIFY(AbreCaixa(tabela, QDate(2026, 5, 4), 0, "JOAO").erro.isEmpty());

    // Some datasets in use by the screen behind, in an order and filter of its own.
    TFilter doFornecedor;
    doFornecedor.Add(QStringLiteral("CODIGO"), TFilterOp::Equal, 1);
    tabela.TabForne.SetIndexFieldNames(QStringLiteral("NOME"));
    tabela.TabForne.SetFilter(doFornecedor);
    tabela.TabForne.SetFiltered(true);
    QVERIFY(tabela.TabForne.Open());
    QVERIFY(tabela.TabProd.Open());
    QVERIFY(tabela.TabCliente.Open());
    QHash<TDataSet *, Estado> antes;
    for (TDataSet *d : tabela.Todos())
        antes.insert(d, estadoDe(*d));

    QWidget dono;
    Teclas::Define({[](QKeyEvent *) { return false; }, &dono, true});

    {
        Fechador fechador;   // already there for a dialog the form opens as it is made
        std::unique_ptr<QDialog> f(Formularios::Cria(classe));
        QVERIFY(f);
        fechador.m_principal = f.get();
        f->show();
        if (!QTest::qWaitForWindowActive(f.get(), 3000))
            qWarning("%s: not active", qPrintable(classe));
        QWidget *alvo = QApplication::focusWidget() && QApplication::focusWidget()->window() == f.get()
                            ? QApplication::focusWidget() : f.get();
        QTest::keyClick(alvo, Qt::Key_Escape);
        // A form with no return button on Esc is closed by its own rule.
        if (f->isVisible())
            f->reject();
        QTRY_VERIFY_WITH_TIMEOUT(!f->isVisible(), EsperaMaxima);
    }
    QApplication::processEvents();

    for (TDataSet *d : tabela.Todos()) {
        const Estado a = antes.value(d), e = estadoDe(*d);
        QVERIFY2(e.ordem.compare(a.ordem, Qt::CaseInsensitive) == 0, qPrintable(d->Name() + ": " + a.ordem + " -> " + e.ordem));
        QVERIFY2(e.filtrado == a.filtrado && e.condicoes == a.condicoes, qPrintable(d->Name() + " filtered"));
    }
    for (const QSqlDatabase &db : {amb.logon()->Conecta, amb.logon()->ConLocal, amb.logon()->ComCheque})
        QVERIFY2(!Transacao::Aberta(db), qPrintable(db.connectionName()));
    QCOMPARE(Teclas::Atual().dono.data(), &dono);
    QVERIFY(Teclas::Atual().global);
}

QTEST_MAIN(TestFormularios)
#include "tst_formularios.moc"
