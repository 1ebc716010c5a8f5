/*
 * Checks the sale list widget ListaVenda. Lines are appended while the event loop runs only every
 * porVolta lines. Afterwards the scroll range must count the lines, the last line must be in view,
 * and the pixels on screen must equal the widget painted whole. A view scrolled up must keep its
 * place while lines arrive, and follow the end again once put back at the bottom. mostra gives
 * every list the same 420×200 size and a numbered start before showing it.
 */
#include "sales/ListaVenda.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>
#include <QtTest>

// The sale list on the screen: lines appended one by one while the window takes its
// turns, against the same list painted whole.
class TestListaVenda : public QObject {
    Q_OBJECT
private slots:
    void linhas_acrescentadas_aparecem_como_a_lista_pintada_inteira_data();
    void linhas_acrescentadas_aparecem_como_a_lista_pintada_inteira();
    void vista_rolada_para_cima_fica_onde_esta_quando_chegam_linhas();
};

// A three-digit number, then the name, filled with dots up to largura: linha(7) gives " 007 CAFE
// TORRADO" and 23 dots. leftJustified never cuts, so width 120 makes that one line wider than the
// view.
static QString linha(int i, int largura = 40)
{
    return QStringLiteral(" %1 CAFE TORRADO").arg(i, 3, 10, QLatin1Char('0')).leftJustified(largura, QLatin1Char('.'));
}

// What the window shows, its pixels as they stand, against the widget painted whole.
static bool mostraOQuePinta(QWidget &w)
{
    // Both grabs are converted to RGB32, so a difference in pixel format alone cannot fail the
    // comparison.
    const QImage naTela = w.screen()->grabWindow(w.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    return naTela == w.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

static void mostra(ListaVenda &l, int linhas)
{
    QStringList inicio;
    for (int i = 0; i < linhas; ++i)
        inicio << linha(i);
    l.resize(420, 200);
    l.setPlainText(inicio.join(QLatin1Char('\n')));
    l.show();
    QVERIFY(QTest::qWaitForWindowExposed(&l, 60000));
}

void TestListaVenda::linhas_acrescentadas_aparecem_como_a_lista_pintada_inteira_data()
{
    QTest::addColumn<int>("antes");
    QTest::addColumn<int>("novas");
    QTest::addColumn<int>("porVolta");     // lines added between two turns of the window
    QTest::addColumn<int>("larguraUltima");
    QTest::newRow("cabe na vista") << 4 << 3 << 1 << 40;
    QTest::newRow("passa da vista, uma linha por volta") << 4 << 40 << 1 << 40;
    QTest::newRow("passa da vista, varias linhas por volta") << 4 << 40 << 7 << 40;
    QTest::newRow("todas numa volta") << 4 << 40 << 40 << 40;
    QTest::newRow("a ultima mais larga que a vista") << 4 << 40 << 1 << 120;
}

void TestListaVenda::linhas_acrescentadas_aparecem_como_a_lista_pintada_inteira()
{
    QFETCH(int, antes);
    QFETCH(int, novas);
    QFETCH(int, porVolta);
    QFETCH(int, larguraUltima);
    ListaVenda l;
    mostra(l, antes);
    for (int i = 0; i < novas; ++i) {
        l.appendPlainText(linha(antes + i, i == novas - 1 ? larguraUltima : 40));
        if ((i + 1) % porVolta == 0)
            QCoreApplication::processEvents();
    }
    QScrollBar *v = l.verticalScrollBar();
    const int visiveis = v->pageStep();
    // With 4 + 44 lines and, for example, 10 visible, the maximum is 38. The 4 + 3 lines of the
    // first row fit in the view and give 0.
    QTRY_COMPARE_WITH_TIMEOUT(v->maximum(), std::max(0, antes + novas - visiveis), 20000);
    QCOMPARE(v->value(), v->maximum());   // the last line in view
    QCOMPARE(l.horizontalScrollBar()->maximum() > 0, larguraUltima > 40);
    QCOMPARE(l.linhas().size(), antes + novas);
    QTRY_VERIFY_WITH_TIMEOUT(mostraOQuePinta(l), 20000);
}

void TestListaVenda::vista_rolada_para_cima_fica_onde_esta_quando_chegam_linhas()
{
    ListaVenda l;
    mostra(l, 40);
    QScrollBar *v = l.verticalScrollBar();
    v->setValue(5);
    const int maximo = v->maximum();
    for (int i = 0; i < 3; ++i)
        l.appendPlainText(linha(40 + i));
    QTRY_COMPARE_WITH_TIMEOUT(v->maximum(), maximo + 3, 20000);
    QCOMPARE(v->value(), 5);
    QTRY_VERIFY_WITH_TIMEOUT(mostraOQuePinta(l), 20000);
    // Back at the end, it follows again.
    v->setValue(v->maximum());
    l.appendPlainText(linha(43));
    QTRY_COMPARE_WITH_TIMEOUT(v->maximum(), maximo + 4, 20000);
    QCOMPARE(v->value(), v->maximum());
}

QTEST_MAIN(TestListaVenda)
#include "tst_listavenda.moc"
