// Every grid of a form shows dates dd/mm/yy, whatever shape the value reached it in,
// and a date cell that can be edited takes the date as the date fields do.
#include "Ambiente.h"
#include "platform/Campos.h"
#include "platform/Formulario.h"

#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <QtTest>

class TestDatasNasGrades : public QObject {
    Q_OBJECT
private slots:
    void celula_mostra_a_data_como_o_programa_data();
    void celula_mostra_a_data_como_o_programa();
    void celula_de_data_se_edita_como_os_campos_de_datas_data();
    void celula_de_data_se_edita_como_os_campos_de_datas();
};

void TestDatasNasGrades::celula_mostra_a_data_como_o_programa_data()
{
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<QString>("texto");
    // Dates are shown day/month/two-digit year.
    QTest::newRow("data") << QVariant(QDate(2026, 12, 16)) << "16/12/26";
    // A date-time also shows the time, with seconds.
    QTest::newRow("data e hora") << QVariant(QDateTime(QDate(2026, 12, 16), QTime(10, 30))) << "16/12/26 10:30:00";
    // Text holding a date, in ISO or in the other listed forms, is read and shown as a date.
    QTest::newRow("texto ISO") << QVariant(QStringLiteral("2026-12-16")) << "16/12/26";
    QTest::newRow("texto ISO com hora") << QVariant(QStringLiteral("2026-12-16T10:30:05")) << "16/12/26 10:30:05";
    QTest::newRow("texto do locale C") << QVariant(QStringLiteral("16 Dec 2026")) << "16/12/26";
    QTest::newRow("texto do toolkit") << QVariant(QStringLiteral("Wed Dec 16 2026")) << "16/12/26";
    // A seven-digit number is not taken for a date and shows as its digits.
    QTest::newRow("codigo de 7 digitos") << QVariant(1234567.0) << "1234567";
    // Text that is not a whole date, even with a year in it, is shown unchanged.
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
    QVERIFY(QTest::qWaitForWindowExposed(&f, EsperaMaxima));
    QCOMPARE(Campos::TextoDaCelula(grade, 0, 0), texto);
}

void TestDatasNasGrades::celula_de_data_se_edita_como_os_campos_de_datas_data()
{
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QVariant>("depois");
    QTest::addColumn<QString>("mensagem");
    const QVariant dia(QDate(2026, 12, 16));
    // Six digits read as day, month, year: 010426 is 1 April 2026.
    QTest::newRow("seis digitos") << dia << "010426" << QVariant(QDate(2026, 4, 1)) << QString();
    // The message quotes the cell text with each unfilled mask place as a space. The value is left
    // as it was.
    QTest::newRow("ano de um digito") << dia << "01/04/2" << dia << "'01/04/2 ' não é uma data válida";
    QTest::newRow("sem o ano") << dia << "0104" << dia << "'01/04/  ' não é uma data válida";
    // Clearing the cell stores an empty QDate, not the old one and not an empty string.
    QTest::newRow("data apagada") << dia << "" << QVariant(QMetaType(QMetaType::QDate)) << QString();
    // A cell holding text keeps text: the edited date goes back as "01/04/26".
    QTest::newRow("texto da grade") << QVariant(QStringLiteral("16/12/26")) << "010426"
                                    << QVariant(QStringLiteral("01/04/26")) << QString();
}

// A double click opens the cell's editor; Ctrl+A, the digits and Enter, as an operator does.
void TestDatasNasGrades::celula_de_data_se_edita_como_os_campos_de_datas()
{
    QFETCH(QVariant, valor);
    QFETCH(QString, digitado);
    QFETCH(QVariant, depois);
    QFETCH(QString, mensagem);
    Ambiente amb(false);
    amb.fixaData(QDate(2026, 6, 15));
    Formulario f;
    QStandardItemModel modelo(1, 2);
    modelo.setData(modelo.index(0, 0), valor);
    modelo.setData(modelo.index(0, 1), QStringLiteral("MARIA"));
    auto *grade = new QTableView(&f);
    grade->setModel(&modelo);
    (new QVBoxLayout(&f))->addWidget(grade);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f, EsperaMaxima));
    const QPoint celula = grade->visualRect(modelo.index(0, 0)).center();
    // The first click selects the cell, and the double click on it opens the editor.
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, celula);
    QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, celula);
    QLineEdit *editor = nullptr;
    // The editor is created inside the viewport after the double click, so the test polls until it
    // is found and visible.
    QVERIFY(QTest::qWaitFor([&] {
        editor = grade->viewport()->findChild<QLineEdit *>();
        return editor && editor->isVisible();
    }));
    // The editor gets the date fields' mask: three pairs of digits, with '_' as the blank.
    QCOMPARE(editor->inputMask(), QString("99/99/99;_"));
    // Select all and delete empty the mask, so the typed digits start at the day.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClicks(editor, digitado);
    QTest::keyClick(editor, Qt::Key_Return);
    // The refusal message may come after Enter returns, so the test waits for it before comparing
    // the list.
    if (!mensagem.isEmpty())
        QVERIFY(QTest::qWaitFor([&] { return !amb.textos().isEmpty(); }));
    QCOMPARE(amb.textos(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
    const QVariant agora = modelo.data(modelo.index(0, 0), Qt::EditRole);
    // The type is checked first, so a QDate and a QString holding the same date are told apart.
    QCOMPARE(agora.typeId(), depois.typeId());
    QCOMPARE(agora, depois);
}

QTEST_MAIN(TestDatasNasGrades)
#include "tst_datasnasgrades.moc"
