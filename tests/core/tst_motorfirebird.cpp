/*
 * Checks how MotorFirebird::Prepara affects dynamic loading. After it runs, an ICU library name
 * missing from the system folder is refused by the loader with that folder's full path in the
 * error, while the system's own ICU and unrelated libraries such as zlib still load. A database
 * opened through Ambiente must then uppercase accented UTF-8 text.
 */
#include "Ambiente.h"
#include "core/Login.h"
#include "core/MotorFirebird.h"

#include <QDir>
#include <QSqlQuery>
#include <QtTest>

#include <dlfcn.h>

class TestMotorFirebird : public QObject {
    Q_OBJECT
private slots:
    void icu_que_a_pasta_do_sistema_nao_tem_falha_com_a_mensagem_do_carregador();
    void icu_da_pasta_do_sistema_e_as_outras_bibliotecas_carregam_como_antes();
    void o_banco_abre_e_compara_textos_com_o_icu_do_sistema();
};

void TestMotorFirebird::icu_que_a_pasta_do_sistema_nao_tem_falha_com_a_mensagem_do_carregador()
{
    MotorFirebird::Prepara();
    QVERIFY(!MotorFirebird::PastaIcu().isEmpty());
    void *h = dlopen("libicuuc.so.5_2", RTLD_NOW);
    QVERIFY(!h);
    // Refused by its full path in the system's folder, not searched for.
    const QString erro = QString::fromLocal8Bit(dlerror());
    QVERIFY2(erro.startsWith(MotorFirebird::PastaIcu() + QStringLiteral("/libicuuc.so.5_2")), qPrintable(erro));
}

void TestMotorFirebird::icu_da_pasta_do_sistema_e_as_outras_bibliotecas_carregam_como_antes()
{
    MotorFirebird::Prepara();
    const QStringList icu = QDir(MotorFirebird::PastaIcu()).entryList({QStringLiteral("libicuuc.so.*")}, QDir::Files | QDir::System);
    QVERIFY(!icu.isEmpty());
    // Loads the first libicuuc file found in the system ICU folder by its bare name.
    void *h = dlopen(icu.first().toLocal8Bit().constData(), RTLD_NOW);
    QVERIFY2(h, dlerror());
    dlclose(h);
    // A library unrelated to ICU must load as usual.
    void *z = dlopen("libz.so.1", RTLD_NOW);
    QVERIFY2(z, dlerror());
    dlclose(z);
}

void TestMotorFirebird::o_banco_abre_e_compara_textos_com_o_icu_do_sistema()
{
    Ambiente amb;
    QSqlQuery q(Logon->Conecta);
    QVERIFY(q.exec(QStringLiteral("SELECT UPPER(_UTF8 'ação') FROM RDB$DATABASE")));
    QVERIFY(q.next());
    // trimmed ignores any trailing blanks, so only the uppercased accents are compared.
    QCOMPARE(q.value(0).toString().trimmed(), QStringLiteral("AÇÃO"));
}

QTEST_MAIN(TestMotorFirebird)
#include "tst_motorfirebird.moc"
