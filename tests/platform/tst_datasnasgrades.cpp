// Every grid of a form shows dates dd/mm/yy, whatever shape the value reached it in.
#include "platform/Campos.h"
#include "platform/Formulario.h"

#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <QtTest>

class TestDatasNasGrades : public QObject {
    Q_OBJECT
private slots:
    void celula_mostra_a_data_como_o_programa_data();
    void celula_mostra_a_data_como_o_programa();
};

void TestDatasNasGrades::celula_mostra_a_data_como_o_programa_data()
{
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<QString>("texto");
    QTest::newRow("data") << QVariant(QDate(2026, 12, 16)) << "16/12/26";
    QTest::newRow("data e hora") << QVariant(QDateTime(QDate(2026, 12, 16), QTime(10, 30))) << "16/12/26 10:30:00";
    QTest::newRow("texto ISO") << QVariant(QStringLiteral("2026-12-16")) << "16/12/26";
    QTest::newRow("texto ISO com hora") << QVariant(QStringLiteral("2026-12-16T10:30:05")) << "16/12/26 10:30:05";
    QTest::newRow("texto do locale C") << QVariant(QStringLiteral("16 Dec 2026")) << "16/12/26";
    QTest::newRow("texto do toolkit") << QVariant(QStringLiteral("Wed Dec 16 2026")) << "16/12/26";
    QTest::newRow("codigo de 7 digitos") << QVariant(1234567.0) << "1234567";
    QTest::newRow("nome") << QVariant(QStringLiteral("MARIA 2026")) << "MARIA 2026";
    QTest::newRow("numero de titulo") << QVariant(QStringLiteral("01.000009001")) << "01.000009001";
}

// The grid is made as the forms make theirs, with the toolkit's own delegate.
void TestDatasNasGrades::celula_mostra_a_data_como_o_programa()
{
    QFETCH(QVariant, valor);
    QFETCH(QString, texto);
    Formulario f;
    QStandardItemModel modelo(1, 1);
    modelo.setData(modelo.index(0, 0), valor);
    auto *grade = new QTableView(&f);
    grade->setModel(&modelo);
    (new QVBoxLayout(&f))->addWidget(grade);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QCOMPARE(Campos::TextoDaCelula(grade, 0, 0), texto);
}

QTEST_MAIN(TestDatasNasGrades)
#include "tst_datasnasgrades.moc"
