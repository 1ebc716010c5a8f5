/*
 * Tests for ArquivoGuardado. Each test checks that its reads and path mappings match a direct read
 * through Configuracao and Pastas after the file on disk is rewritten, rewritten in place, given
 * back its old modification time, deleted, or replaced under another casing of its name. Every
 * such change runs twice: once with the first read fresh, and once after envelhece has aged it
 * into being kept. The other tests check that a folder created later under another casing is still
 * found, even after a miss was kept, and that a second Ambiente root never sees the first root's
 * lines.
 */
#include "Ambiente.h"
#include "platform/ArquivoGuardado.h"
#include "platform/Configuracao.h"
#include "platform/Pastas.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>

class TestArquivoGuardado : public QObject {
    Q_OBJECT
private slots:
    void cada_leitura_ve_o_arquivo_como_ele_esta_data();
    void cada_leitura_ve_o_arquivo_como_ele_esta();
    void uma_pasta_que_aparece_depois_com_outra_grafia_e_achada();
    void cada_raiz_tem_os_seus_arquivos();
};

namespace {

// A Windows-style path in mixed case, which every test maps under the Ambiente root with
// Pastas::Mapeia; the "grafia" change recreates it as CUPOM.ini.
const QString Cupom = QStringLiteral("c:\\Quintor\\Fkesa\\Cupom.INI");

// Past the margin within which a change is never trusted: what is read next is kept.
void envelhece() { QTest::qWait(300); }

// Opening ReadWrite and truncating with resize(0) keeps the same file on disk and changes only its
// bytes, unlike a rewrite that may replace the file; without the truncate, a shorter write would
// leave the old tail behind.
void gravaNoLugar(const QString &arquivo, const QByteArray &bytes)
{
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.resize(0));
    QCOMPARE(f.write(bytes), bytes.size());
}

// What a direct read gives now.
QStringList direto(bool *existe) { return Configuracao::LeLinhas(Pastas::Mapeia(Cupom), existe); }

}

void TestArquivoGuardado::cada_leitura_ve_o_arquivo_como_ele_esta_data()
{
    QTest::addColumn<QString>("mudanca");
    QTest::addColumn<bool>("guardado");   // the first read was old enough to be kept
    // Each kind of change is listed twice, so both a recent first read and a kept one must notice
    // it.
    for (const bool guardado : {false, true}) {
        const char *quando = guardado ? " (guardado)" : " (recente)";
        QTest::newRow(qPrintable(QStringLiteral("regravado inteiro") + quando)) << "regrava" << guardado;
        QTest::newRow(qPrintable(QStringLiteral("mesmo tamanho no mesmo arquivo") + quando)) << "nolugar" << guardado;
        QTest::newRow(qPrintable(QStringLiteral("data de modificação reposta") + quando)) << "data" << guardado;
        QTest::newRow(qPrintable(QStringLiteral("apagado") + quando)) << "apaga" << guardado;
        QTest::newRow(qPrintable(QStringLiteral("trocado por outra grafia do nome") + quando)) << "grafia" << guardado;
    }
}

void TestArquivoGuardado::cada_leitura_ve_o_arquivo_como_ele_esta()
{
    QFETCH(QString, mudanca);
    QFETCH(bool, guardado);
    Ambiente amb(false);
    const QString arquivo = Pastas::Mapeia(Cupom);
    QVERIFY(Configuracao::GravaLinhas(arquivo, {"S", "N", "LPT1"}));
    // Waiting here lets the reads below be kept, so the change further on has to be seen despite
    // that.
    if (guardado)
        envelhece();
    bool existe = false;
    QCOMPARE(ArquivoGuardado::LeLinhas(Cupom, &existe), (QStringList{"S", "N", "LPT1"}));
    QVERIFY(existe);
    // A second read of the unchanged file gives the same.
    QCOMPARE(ArquivoGuardado::LeLinhas(Cupom, &existe), (QStringList{"S", "N", "LPT1"}));

    // The times are taken before the change so the "data" case can put them back: the content then
    // differs while size and modification time look as before.
    struct stat antes {};
    QCOMPARE(::stat(QFile::encodeName(arquivo).constData(), &antes), 0);
    if (mudanca == "regrava") {
        QVERIFY(Configuracao::GravaLinhas(arquivo, {"N", "S", "LPT2"}));
    } else if (mudanca == "nolugar") {
        gravaNoLugar(arquivo, "N\r\nS\r\nLPT2\r\n");
    } else if (mudanca == "data") {
        gravaNoLugar(arquivo, "N\r\nS\r\nLPT2\r\n");
        // utimensat takes the access time first and the modification time second, both with
        // nanoseconds, so the old stamp is restored exactly.
        const timespec tempos[2] = {antes.st_atim, antes.st_mtim};
        QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(arquivo).constData(), tempos, 0), 0);
    } else if (mudanca == "apaga") {
        QVERIFY(QFile::remove(arquivo));
    } else if (mudanca == "grafia") {
        // The name in the old casing disappears and another casing appears; existe must still come
        // out true below, so the new spelling has to be found.
        QVERIFY(QFile::remove(arquivo));
        QVERIFY(Configuracao::GravaLinhas(amb.raiz() + "/Quintor/Fkesa/CUPOM.ini", {"X"}));
    }
    // The expected lines and existence come from a direct read now, so the cached read is held to
    // whatever the disk holds, for every change.
    bool existeDireto = false;
    const QStringList esperado = direto(&existeDireto);
    QCOMPARE(ArquivoGuardado::LeLinhas(Cupom, &existe), esperado);
    QCOMPARE(existe, existeDireto);
    bool achado = false;
    // Mapping must agree with Pastas too, and its found flag must match whether that path exists
    // right now.
    QCOMPARE(ArquivoGuardado::Mapeia(Cupom, &achado), Pastas::Mapeia(Cupom));
    QCOMPARE(achado, QFile::exists(Pastas::Mapeia(Cupom)));
    if (mudanca != "apaga")
        QVERIFY(existe);
}

void TestArquivoGuardado::uma_pasta_que_aparece_depois_com_outra_grafia_e_achada()
{
    Ambiente amb(false);
    const QString logo = QStringLiteral("c:\\Quintor\\Fkesa\\imagens\\venda.jpg");
    // The folder is removed so the first lookups surely miss, and envelhece makes that miss old
    // enough to be kept.
    QDir(amb.raiz() + "/Quintor/Fkesa/imagens").removeRecursively();
    envelhece();
    // existe starts true so the call has to set it false itself.
    bool existe = true;
    QCOMPARE(ArquivoGuardado::Mapeia(logo, &existe), amb.raiz() + "/Quintor/Fkesa/imagens/venda.jpg");
    QVERIFY(!existe);
    QCOMPARE(ArquivoGuardado::Mapeia(logo, &existe), amb.raiz() + "/Quintor/Fkesa/imagens/venda.jpg");
    QVERIFY(!existe);

    // The folder and file come back as Imagens/VENDA.JPG; even though the miss was kept, the
    // lookup must now return this casing and report it found.
    QVERIFY(QDir().mkpath(amb.raiz() + "/Quintor/Fkesa/Imagens"));
    QVERIFY(Configuracao::GravaLinhas(amb.raiz() + "/Quintor/Fkesa/Imagens/VENDA.JPG", {"imagem"}));
    QCOMPARE(ArquivoGuardado::Mapeia(logo, &existe), amb.raiz() + "/Quintor/Fkesa/Imagens/VENDA.JPG");
    QVERIFY(existe);
}

void TestArquivoGuardado::cada_raiz_tem_os_seus_arquivos()
{
    // The first root writes and keeps "primeira"; the nested second root writes "segunda" at the
    // same Windows path and must read its own lines, not the kept ones.
    Ambiente primeira(false);
    QVERIFY(Configuracao::GravaLinhas(Pastas::Mapeia(Cupom), {"primeira"}));
    envelhece();
    QCOMPARE(ArquivoGuardado::LeLinhas(Cupom), QStringList{"primeira"});
    {
        Ambiente segunda(false);
        QVERIFY(Configuracao::GravaLinhas(Pastas::Mapeia(Cupom), {"segunda"}));
        envelhece();
        QCOMPARE(ArquivoGuardado::LeLinhas(Cupom), QStringList{"segunda"});
    }
}

QTEST_MAIN(TestArquivoGuardado)
#include "tst_arquivoguardado.moc"
