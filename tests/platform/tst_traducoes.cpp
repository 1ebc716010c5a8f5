// The toolkit's standard texts read in Portuguese once the translations are in.
#include "platform/Traducoes.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QLibraryInfo>
#include <QPushButton>
#include <QtTest>

class TestTraducoes : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void textos_do_toolkit_em_portugues_data();
    void textos_do_toolkit_em_portugues();
};

void TestTraducoes::initTestCase()
{
    if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_pt_BR.qm"))
        QSKIP("traduções do Qt não instaladas (pacote qt6-translations-l10n)");
    QVERIFY(Traducoes::Instala());
}

void TestTraducoes::textos_do_toolkit_em_portugues_data()
{
    QTest::addColumn<QString>("contexto");
    QTest::addColumn<QString>("ingles");
    QTest::newRow("examinar da caixa de arquivos") << "QFileDialog" << "Look in:";
    QTest::newRow("nome do arquivo") << "QFileDialog" << "File &name:";
    QTest::newRow("cancelar") << "QPlatformTheme" << "Cancel";
    QTest::newRow("arquivo inexistente") << "QIODevice" << "No such file or directory";
}

void TestTraducoes::textos_do_toolkit_em_portugues()
{
    QFETCH(QString, contexto);
    QFETCH(QString, ingles);
    const QString t = QCoreApplication::translate(contexto.toLatin1().constData(), ingles.toLatin1().constData());
    QVERIFY2(!t.isEmpty() && t != ingles, qPrintable(t));
}

QTEST_MAIN(TestTraducoes)
#include "tst_traducoes.moc"
