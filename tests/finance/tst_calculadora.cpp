// F2 in the receivable and payable title forms starts the calculator, as in the back office.
#include "Ambiente.h"
#include "Apoio.h"
#include "core/Login.h"
#include "core/Sessao.h"
#include "core/UnitTabela.h"
#include "platform/Configuracao.h"
#include "platform/Pastas.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSqlQuery>
#include <QtTest>

// Opens each title form, gives it focus and presses F2, with PATH set either to a folder holding a
// fake calculator script or to a folder that does not exist.
class TestCalculadora : public QObject {
    Q_OBJECT
private slots:
    void f2_no_titulo_abre_a_calculadora_data();
    void f2_no_titulo_abre_a_calculadora();
    void f2_sem_calculadora_avisa();
};

void TestCalculadora::f2_no_titulo_abre_a_calculadora_data()
{
    QTest::addColumn<QString>("forma");
    QTest::newRow("titulo a receber") << "TFormCadDup";
    QTest::newRow("titulo a pagar") << "TFormCadDupX";
}

void TestCalculadora::f2_no_titulo_abre_a_calculadora()
{
    QFETCH(QString, forma);
    Ambiente amb;
    TTabela tab(amb.logon());
    QSqlQuery local(amb.logon()->ConLocal);
    QVERIFY(local.exec("UPDATE CONTCAIXA SET CAIXA = 12"));   // an open session: the form's fields work
    // Writes a one-line Juros.INI in the manufacturer's folder before the form opens.
    QVERIFY(Configuracao::GravaLinhas(Pastas::ArquivoFabricante("Juros.INI"), {"0,33"}));
    const QString bin = amb.raiz() + "/bin";
    QDir().mkpath(bin);
    const QString registro = amb.raiz() + "/calculadoras.txt";
    // The fake "xcalc" appends one line "aberta" to the record file each time it runs. Owner-only
    // execute permission is enough to start it.
    QFile script(bin + "/xcalc");
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write(QString("#!/bin/sh\necho aberta >> '%1'\n").arg(registro).toUtf8());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    auto f = Abre(forma.toLatin1().constData());
    QWidget *campo = f->findChild<QLineEdit *>("Edit1");
    QVERIFY(campo);
    campo->setFocus();
    const QByteArray path = qgetenv("PATH");
    // PATH is narrowed to the private bin only for the key press, so the only calculator found is
    // the fake one; the old PATH is restored straight after.
    qputenv("PATH", bin.toLocal8Bit());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    qputenv("PATH", path);
    // The script runs as a separate process, so the record file is polled until it has one line:
    // the calculator was started exactly once.
    QTRY_COMPARE(Configuracao::LeLinhas(registro).size(), 1);
    QCOMPARE(amb.caixas.size(), 0);
    QVERIFY(f->isVisible());
}

void TestCalculadora::f2_sem_calculadora_avisa()
{
    Ambiente amb;
    TTabela tab(amb.logon());
    QSqlQuery local(amb.logon()->ConLocal);
    QVERIFY(local.exec("UPDATE CONTCAIXA SET CAIXA = 12"));   // an open session: the form's fields work
    auto f = Abre("TFormCadDup");
    const QByteArray path = qgetenv("PATH");
    // A folder that does not exist, so no calculator can be found and the form must report it.
    qputenv("PATH", QByteArray("/nenhum"));
    // Falls back to the form itself when no widget holds focus.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : f.get(), Qt::Key_F2);
    qputenv("PATH", path);
    QCOMPARE(amb.textos().size(), 1);
    QVERIFY(amb.textos().first().contains("calculadora"));
}

QTEST_MAIN(TestCalculadora)
#include "tst_calculadora.moc"
