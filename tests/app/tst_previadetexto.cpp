// The text preview of the receipts on a real X display: its scroll bar stands where the
// text stands and moves with it.
#include "Ambiente.h"
#include "TelaVirtual.h"
#include "core/UnitVisao.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTextBlock>
#include <QTextCursor>
#include <QtTest>

namespace {

TelaVirtual *tela = nullptr;

// The thumb of the bar, in the bar's pixels.
QRect polegar(QScrollBar *barra)
{
    QStyleOptionSlider o;
    o.initFrom(barra);
    o.orientation = barra->orientation();
    o.minimum = barra->minimum();
    o.maximum = barra->maximum();
    o.sliderPosition = barra->sliderPosition();
    o.sliderValue = barra->value();
    o.singleStep = barra->singleStep();
    o.pageStep = barra->pageStep();
    o.upsideDown = barra->invertedAppearance();
    o.subControls = QStyle::SC_All;
    return barra->style()->subControlRect(QStyle::CC_ScrollBar, &o, QStyle::SC_ScrollBarSlider, barra);
}

// The line shown at the top of the text.
int primeiraVisivel(QPlainTextEdit *t) { return t->cursorForPosition(QPoint(2, 2)).blockNumber(); }

// One notch of the mouse wheel over the text, down (-1) or up (1).
void roda(QPlainTextEdit *t, int sentido)
{
    QWidget *area = t->viewport();
    const QPointF meio = QRectF(area->rect()).center();
    QWheelEvent e(meio, area->mapToGlobal(meio), QPoint(), QPoint(0, 120 * sentido), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(area, &e);
}

// The preview shown with 300 lines of 40 columns; its text, or nullptr.
QPlainTextEdit *abre(TFormVisao &f)
{
    QStringList linhas;
    for (int i = 0; i < 300; ++i)
        linhas << QStringLiteral("LINHA %1").arg(i, 3, 10, QLatin1Char('0')).leftJustified(40, QLatin1Char('.'));
    f.CarregaTexto(linhas.join(QLatin1String("\r\n")));
    f.show();
    if (!QTest::qWaitForWindowExposed(&f, EsperaMaxima))
        return nullptr;
    return f.findChild<QPlainTextEdit *>(QStringLiteral("impzorvi"));
}

} // namespace

class TestPreviaDeTexto : public QObject {
    Q_OBJECT
private slots:
    void barra_de_rolagem_acompanha_o_texto();
    void depois_de_imprimir_a_roda_move_o_texto_e_a_barra_juntos();
    void depois_de_imprimir_a_roda_para_com_a_ultima_linha_no_pe_da_pagina();
};

void TestPreviaDeTexto::barra_de_rolagem_acompanha_o_texto()
{
    if (!tela)
        QSKIP("sem tela real");
    Ambiente amb(false);
    TFormVisao f;
    auto *texto = abre(f);
    QVERIFY(texto);
    QScrollBar *barra = texto->verticalScrollBar();
    QTRY_VERIFY_WITH_TIMEOUT(barra->maximum() > 0, EsperaMaxima);

    // At the top of the text the thumb is at the top of the bar.
    QCOMPARE(primeiraVisivel(texto), 0);
    QCOMPARE(barra->value(), barra->minimum());
    const QRect noTopo = polegar(barra);
    QVERIFY2(noTopo.top() < barra->height() / 4, qPrintable(QString::number(noTopo.top())));

    // A click low on the bar moves the text down, and the thumb with it.
    QTest::mouseClick(barra, Qt::LeftButton, {}, QPoint(barra->width() / 2, barra->height() - barra->width() - 4));
    QTRY_VERIFY_WITH_TIMEOUT(primeiraVisivel(texto) > 0, EsperaMaxima);
    QVERIFY(polegar(barra).top() > noTopo.top());

    // Page Down goes on down, the thumb with it; a click high on the bar brings both back.
    const QRect abaixo = polegar(barra);
    texto->setFocus();
    QTest::keyClick(texto, Qt::Key_PageDown);
    QTRY_VERIFY_WITH_TIMEOUT(polegar(barra).top() > abaixo.top(), EsperaMaxima);
    while (barra->value() > barra->minimum()) {
        const int antes = barra->value();
        QTest::mouseClick(barra, Qt::LeftButton, {}, QPoint(barra->width() / 2, barra->width() + 4));
        QTRY_VERIFY_WITH_TIMEOUT(barra->value() < antes, EsperaMaxima);
    }
    QCOMPARE(primeiraVisivel(texto), 0);
    QCOMPARE(polegar(barra), noTopo);
}

void TestPreviaDeTexto::depois_de_imprimir_a_roda_move_o_texto_e_a_barra_juntos()
{
    if (!tela)
        QSKIP("sem tela real");
    Ambiente amb(false);
    TFormVisao f;
    auto *texto = abre(f);
    auto *imprimir = f.findChild<QPushButton *>(QStringLiteral("Imprimir"));
    QVERIFY(texto && imprimir);
    QScrollBar *barra = texto->verticalScrollBar();
    QTRY_VERIFY_WITH_TIMEOUT(barra->maximum() > 0, EsperaMaxima);

    // Read down to its end, then printed (to no printer here: the message is answered),
    // the text now in the print's size.
    while (barra->value() < barra->maximum()) {
        const int linha = primeiraVisivel(texto);
        roda(texto, -1);
        QTRY_VERIFY_WITH_TIMEOUT(primeiraVisivel(texto) > linha, EsperaMaxima);
    }
    const QFont antes = texto->font();
    QTest::mouseClick(imprimir, Qt::LeftButton, {}, imprimir->rect().center());
    QTRY_VERIFY_WITH_TIMEOUT(texto->font() != antes, EsperaMaxima);
    QTRY_VERIFY_WITH_TIMEOUT(barra->maximum() > 0, EsperaMaxima);

    // The bar stands where the text stands: its value is the line at the top.
    QCOMPARE(barra->value(), primeiraVisivel(texto));

    // Each notch up moves the text and the thumb together, until the top of the text.
    QRect anterior = polegar(barra);
    for (int i = 0; i < 5; ++i) {
        const int linha = primeiraVisivel(texto);
        roda(texto, 1);
        QTRY_VERIFY_WITH_TIMEOUT(primeiraVisivel(texto) < linha, EsperaMaxima);
        QCOMPARE(barra->value(), primeiraVisivel(texto));
        QVERIFY2(polegar(barra).top() < anterior.top(),
                 qPrintable(QStringLiteral("%1 depois de %2").arg(polegar(barra).top()).arg(anterior.top())));
        anterior = polegar(barra);
    }
    // Up again to the top: the thumb is back at the top of the bar.
    while (primeiraVisivel(texto) > 0) {
        const int linha = primeiraVisivel(texto);
        roda(texto, 1);
        QTRY_VERIFY_WITH_TIMEOUT(primeiraVisivel(texto) < linha, EsperaMaxima);
        QCOMPARE(barra->value(), primeiraVisivel(texto));
    }
    QCOMPARE(barra->value(), barra->minimum());
    QVERIFY2(polegar(barra).top() < barra->height() / 4, qPrintable(QString::number(polegar(barra).top())));
}

void TestPreviaDeTexto::depois_de_imprimir_a_roda_para_com_a_ultima_linha_no_pe_da_pagina()
{
    if (!tela)
        QSKIP("sem tela real");
    Ambiente amb(false);
    TFormVisao f;
    auto *texto = abre(f);
    auto *imprimir = f.findChild<QPushButton *>(QStringLiteral("Imprimir"));
    QVERIFY(texto && imprimir);
    QScrollBar *barra = texto->verticalScrollBar();
    QTRY_VERIFY_WITH_TIMEOUT(barra->maximum() > 0, EsperaMaxima);

    // Printed (to no printer here: the message is answered), the text in the print's
    // smaller size, then read down by the wheel as far as it goes.
    const QFont antes = texto->font();
    QTest::mouseClick(imprimir, Qt::LeftButton, {}, imprimir->rect().center());
    QTRY_VERIFY_WITH_TIMEOUT(texto->font() != antes, EsperaMaxima);
    QVERIFY(texto->font().pointSizeF() < antes.pointSizeF());
    while (barra->value() < barra->maximum()) {
        const int linha = primeiraVisivel(texto);
        roda(texto, -1);
        QTRY_VERIFY_WITH_TIMEOUT(primeiraVisivel(texto) > linha, EsperaMaxima);
    }

    // At the end the last line stands at the foot of the page: no empty page below it.
    QTextCursor fim(texto->document()->lastBlock());
    const int pe = texto->cursorRect(fim).bottom();
    const int altura = texto->viewport()->height();
    const int linha = QFontMetrics(texto->font()).lineSpacing();
    QVERIFY2(pe >= altura - 2 * linha && pe <= altura + linha,
             qPrintable(QStringLiteral("a ultima linha termina em %1 numa pagina de %2").arg(pe).arg(altura)));
}

int main(int argc, char *argv[]) { return ExecutaNaTela<TestPreviaDeTexto>(tela, argc, argv); }
#include "tst_previadetexto.moc"
