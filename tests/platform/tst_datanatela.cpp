// A date field on a real X display under the window manager, pasted into by the ways
// only a real display gives: the middle button (the selection), the menu opened by the
// right button, a drop. The date is held whole, or refused with the stored date kept.
#include "Ambiente.h"
#include "TelaVirtual.h"
#include "platform/Campos.h"
#include "platform/Formulario.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// Null when no real display is available, and then every row of the test is skipped.
TelaVirtual *tela = nullptr;

}

class TestDataNaTela : public QObject {
    Q_OBJECT
private slots:
    void colagem_da_tela_real_da_a_data_inteira_ou_recusa_data();
    void colagem_da_tela_real_da_a_data_inteira_ou_recusa();
};

void TestDataNaTela::colagem_da_tela_real_da_a_data_inteira_ou_recusa_data()
{
    QTest::addColumn<QString>("caminho");
    QTest::addColumn<bool>("livre");
    QTest::addColumn<QString>("texto");
    // An invalid QDate in this column means the field must refuse the pasted text.
    QTest::addColumn<QDate>("data");   // invalid: refused
    struct Linha { const char *texto; QDate data; };
    // Each text is pasted over a field already showing a stored date. The first five texts, in
    // two- and four-digit-year forms with and without slashes, must give a whole date. The last
    // one must be refused.
    const Linha linhas[] = {
        {"100626", QDate(2026, 6, 10)},
        {"10/06/26", QDate(2026, 6, 10)},
        {"10062026", QDate(2026, 6, 10)},
        {"10/06/2026", QDate(2026, 6, 10)},
        {"10/06/1975", QDate(1975, 6, 10)},
        {"10/06/2200", QDate()},
    };
    // 3 paths × 2 field kinds × 6 texts give 36 rows, named like "menu, mascara: 10/06/26".
    for (const char *caminho : {"botao do meio", "menu", "soltar"})
        for (bool livre : {false, true})
            for (const Linha &l : linhas)
                QTest::newRow(qPrintable(QStringLiteral("%1, %2: %3").arg(QLatin1String(caminho),
                                                                          livre ? QStringLiteral("sem mascara") : QStringLiteral("mascara"),
                                                                          QLatin1String(l.texto))))
                    << QString::fromLatin1(caminho) << livre << QString::fromLatin1(l.texto) << l.data;
}

void TestDataNaTela::colagem_da_tela_real_da_a_data_inteira_ou_recusa()
{
    QFETCH(QString, caminho);
    QFETCH(bool, livre);
    QFETCH(QString, texto);
    QFETCH(QDate, data);
    if (!tela)
        QSKIP("sem tela real");
    Ambiente amb(false);
    amb.fixaData(QDate(2026, 6, 15));
    Formulario f;
    // The field is built as a masked date field or, when livre is set, as the free-text date
    // field, so both kinds meet the same pastes.
    auto *campo = Campos::Campo(&f, "MaskEdit1");
    if (livre)
        Campos::DataLivre(campo);
    else
        Campos::Data(campo);
    // Keeps the field wide enough that the point 4 px from its right edge, used below, still lands
    // inside the text area.
    campo->setMinimumWidth(160);
    auto *botao = Campos::Botao(&f, "BitBtn1", QStringLiteral("OK"));
    auto *v = new QVBoxLayout(&f);
    v->addWidget(campo);
    v->addWidget(botao);
    f.show();
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f, EsperaMaxima));
    // The date the field holds before the paste; a refused paste must leave exactly this date.
    const QDate guardada(2026, 3, 20);
    Campos::MostraData(campo, guardada);
    QClipboard *area = QGuiApplication::clipboard();
    // For a field 160 px wide and 30 px high this is (156, 15): near the right end, on the middle
    // line.
    const QPoint ponto(campo->width() - 4, campo->height() / 2);
    if (caminho == "botao do meio") {
        // Only a display with a primary selection can paste with the middle button, so the row
        // fails rather than passing vacuously.
        QVERIFY(area->supportsSelection());
        area->setText(texto, QClipboard::Selection);
        // The clipboard is set through the display, so the test waits until it reads back before
        // clicking.
        QTRY_COMPARE_WITH_TIMEOUT(area->text(QClipboard::Selection), texto, EsperaMaxima);
        QTest::mouseClick(campo, Qt::MiddleButton, {}, ponto);
    } else if (caminho == "menu") {
        area->setText(texto);
        QTRY_COMPARE_WITH_TIMEOUT(area->text(), texto, EsperaMaxima);
        // Through the window, as the display hands the click over: it opens the menu.
        QString motivo;
        QVERIFY2(ColaPeloMenu([&] { QTest::mouseClick(f.windowHandle(), Qt::RightButton, {}, campo->mapTo(&f, ponto)); },
                              EsperaMaxima, &motivo),
                 qPrintable(motivo));
    } else {
        // A drop is sent as the usual enter, move and drop sequence of events. The enter must be
        // accepted or the field would ignore the drop.
        QMimeData dados;
        dados.setText(texto);
        QDragEnterEvent chega(ponto, Qt::CopyAction, &dados, Qt::LeftButton, {});
        QApplication::sendEvent(campo, &chega);
        QVERIFY(chega.isAccepted());
        QDragMoveEvent move(ponto, Qt::CopyAction, &dados, Qt::LeftButton, {});
        QApplication::sendEvent(campo, &move);
        QDropEvent solta(QPointF(ponto), Qt::CopyAction, &dados, Qt::LeftButton, {});
        QApplication::sendEvent(campo, &solta);
    }
    // Waits until the paste reaches the field, shown by its text no longer being the stored date's
    // text. Refused rows must change it too.
    QTRY_VERIFY_WITH_TIMEOUT(campo->text() != Campos::TextoDaData(guardada), EsperaMaxima);
    QCOMPARE(Campos::LeData(campo), data);
    QDate dia = guardada;
    // ConfereData writes dia only on acceptance. A refusal keeps the stored date and records
    // exactly one message in the environment.
    const bool aceita = Campos::ConfereData(campo, dia, &f);
    QCOMPARE(aceita, data.isValid());
    QCOMPARE(dia, aceita ? data : guardada);
    QCOMPARE(amb.textos().size(), aceita ? 0 : 1);
}

int main(int argc, char *argv[]) { return ExecutaNaTela<TestDataNaTela>(tela, argc, argv); }
#include "tst_datanatela.moc"
