// The toolkit's standard texts read in Portuguese once the translations are in.
#include "Ambiente.h"
#include "platform/Mensagens.h"
#include "platform/Traducoes.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeView>
#include <QDialogButtonBox>
#include <QFile>
#include <QLibraryInfo>
#include <QPushButton>
#include <QtTest>

// Qt Test class whose private slots run as one test program; initTestCase runs once before the
// data rows of the other slots.
class TestTraducoes : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void textos_do_toolkit_em_portugues_data();
    void textos_do_toolkit_em_portugues();
    void caixa_de_arquivos_so_mostra_portugues_data();
    void caixa_de_arquivos_so_mostra_portugues();
};

void TestTraducoes::initTestCase()
{
    // Looks for the Brazilian Portuguese qtbase catalogue in Qt's own translations folder; without
    // it the whole class is skipped rather than failed, since the texts could only come out in
    // English.
    if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_pt_BR.qm"))
        QSKIP("traduções do Qt não instaladas (pacote qt6-translations-l10n)");
    // Traducoes::Instala must report success; every later row depends on the translators it
    // installs.
    QVERIFY(Traducoes::Instala());
}

void TestTraducoes::textos_do_toolkit_em_portugues_data()
{
    // Each row pairs a translation context with the English source text the toolkit looks up under
    // it.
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
    // translate takes char pointers, so both strings are turned into Latin-1 bytes; the
    // temporaries last until the end of the full expression, which covers the call.
    const QString t = QCoreApplication::translate(contexto.toLatin1().constData(), ingles.toLatin1().constData());
    // An untranslated lookup gives back the source text, so the row passes only when a non-empty,
    // different text returns; the failure message shows what came back.
    QVERIFY2(!t.isEmpty() && t != ingles, qPrintable(t));
}

void TestTraducoes::caixa_de_arquivos_so_mostra_portugues_data()
{
    // salvar picks the save dialog instead of the open one; titulo and filtro are passed as they
    // stand.
    QTest::addColumn<bool>("salvar");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("filtro");
    QTest::addColumn<QString>("arquivo");   // the one file of the folder the first filter lists
    QTest::newRow("abrir uma imagem") << false << "Imagem Central"
                                      << "Todas as imagens (*.jpg *.jpeg *.bmp);;Imagem JPEG (*.jpg)" << "logo.jpg";
    QTest::newRow("salvar um relatorio") << true << "Salvar relatório"
                                         << "Arquivo PDF (*.pdf);;Arquivo texto (*.txt)" << "vendas.pdf";
}

// Every word the open and save dialogs show in their detailed list: captions, buttons,
// the filter, the column headings and the kind, size and date of a folder and of a
// picture.
void TestTraducoes::caixa_de_arquivos_so_mostra_portugues()
{
    QFETCH(bool, salvar);
    QFETCH(QString, titulo);
    QFETCH(QString, filtro);
    QFETCH(QString, arquivo);
    // One folder for every row: the dialog opens where the one before it was left.
    static QTemporaryDir pasta;
    // The subfolder gives the list a folder row, whose kind, size and date must also read in
    // Portuguese.
    QVERIFY(QDir(pasta.path()).mkpath("fotos"));
    QFile foto(pasta.filePath("logo.jpg"));
    QVERIFY(foto.open(QIODevice::WriteOnly));
    // A fixed size and modification time give the size and date columns fixed text for the English
    // check below.
    foto.write(QByteArray(2048, 'x'));
    QVERIFY(foto.setFileTime(QDateTime(QDate(2026, 12, 16), QTime(14, 5)), QFileDevice::FileModificationTime));
    foto.close();
    QFile pdf(pasta.filePath("vendas.pdf"));
    QVERIFY(pdf.open(QIODevice::WriteOnly));
    pdf.write(QByteArray(4096, 'x'));
    QVERIFY(pdf.setFileTime(QDateTime(QDate(2026, 12, 16), QTime(14, 5)), QFileDevice::FileModificationTime));
    pdf.close();
    // The dialog starts in the working directory, so that is pointed at the folder and put back
    // after the dialog returns.
    const QString antes = QDir::currentPath();
    QDir::setCurrent(pasta.path());
    QStringList vistos;
    // The callback gathers every visible text of the dialog into vistos and then rejects it, which
    // lets the modal call below return.
    AoAbrir("QFileDialog", [&](QWidget *w) {
        auto *d = static_cast<QFileDialog *>(w);
        // If either named child is missing, a marker is recorded instead, and the later check for
        // fotos and the file name fails.
        auto *detalhes = d->findChild<QToolButton *>("detailModeButton");
        auto *lista = d->findChild<QTreeView *>("treeView");
        if (detalhes && lista) {
            // Clicking this button switches to the tree view with the size, type and date columns.
            QTest::mouseClick(detalhes, Qt::LeftButton, {}, detalhes->rect().center());
            // QTRY waits for the listing to fill; the 2 rows are the fotos folder and the one file
            // the first filter matches, logo.jpg or vendas.pdf.
            QTRY_VERIFY(lista->isVisible() && lista->model()->rowCount(lista->rootIndex()) == 2);
            QAbstractItemModel *m = lista->model();
            // Hidden columns are skipped; each shown column records its heading, then the text of
            // every row.
            for (int c = 0; c < m->columnCount(lista->rootIndex()); ++c) {
                if (lista->isColumnHidden(c))
                    continue;
                vistos << m->headerData(c, Qt::Horizontal).toString();
                for (int r = 0; r < m->rowCount(lista->rootIndex()); ++r)
                    vistos << m->index(r, c, lista->rootIndex()).data().toString();
            }
        } else {
            vistos << "sem a lista detalhada";
        }
        // The sidebar's place names are read only when it is shown.
        if (auto *atalhos = d->findChild<QAbstractItemView *>("sidebar"); atalhos && atalhos->isVisible())
            for (int r = 0; r < atalhos->model()->rowCount(); ++r)
                vistos << atalhos->model()->index(r, 0).data().toString();
        vistos << d->windowTitle();
        for (QLabel *l : d->findChildren<QLabel *>())
            if (l->isVisible())
                vistos << l->text();
        // Both text and tooltip are taken, so buttons that show only an icon are checked too.
        for (QAbstractButton *b : d->findChildren<QAbstractButton *>())
            if (b->isVisible())
                vistos << b->text() << b->toolTip();
        for (QComboBox *c : d->findChildren<QComboBox *>())
            if (c->isVisible())
                for (int i = 0; i < c->count(); ++i)
                    vistos << c->itemText(i);
        d->reject();
    });
    if (salvar)
        Mensagens::PedeArquivoSalvar(titulo, filtro);
    else
        Mensagens::PedeArquivoAbrir(titulo, filtro);
    // Restored before any check, since a failed check returns from the function at once.
    QDir::setCurrent(antes);
    const QString tudo = vistos.join(QLatin1Char('|'));
    // Without fotos and the row's file name, an empty collection would pass the English check
    // below unnoticed.
    QVERIFY2(tudo.contains("fotos") && tudo.contains(arquivo), qPrintable(tudo));
    // Whole words only: \b keeps Portuguese words sharing a start, such as Imagem, from matching
    // Image, and the | joins put a boundary between entries.
    static const QRegularExpression ingles(
        QStringLiteral("\\b(Folder|File|Files|Image|All|Name|Size|Type|Kind|Date|Modified|Look|Open|Save|Cancel|Back|"
                       "Forward|Parent|Create|New|Detail|List|View|Computer|Dec|Jan|Feb|Apr|May|Aug|Sep|Oct|AM|PM)\\b"));
    const QRegularExpressionMatch achado = ingles.match(tudo);
    // The message shows the first English word found, followed by everything collected.
    QVERIFY2(!achado.hasMatch(), qPrintable(achado.captured(0) + " em: " + tudo));
}

QTEST_MAIN(TestTraducoes)
#include "tst_traducoes.moc"
