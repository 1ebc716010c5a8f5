// Which fields a register form's confirm writes: those the operator typed over since the
// record was shown, whatever the form then did to their text.
#include "Ambiente.h"
#include "platform/Campos.h"
#include "platform/Digitados.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <QtTest>

class TestDigitados : public QObject {
    Q_OBJECT
private slots:
    void so_o_campo_em_que_o_operador_entrou_conta_data();
    void so_o_campo_em_que_o_operador_entrou_conta();
};

void TestDigitados::so_o_campo_em_que_o_operador_entrou_conta_data()
{
    QTest::addColumn<QString>("como");
    QTest::addColumn<bool>("digitado");
    QTest::newRow("mostrado pelo formulario") << "mostrado" << false;
    QTest::newRow("teclas em maiusculas") << "teclas" << true;
    QTest::newRow("digitado de volta ao que mostrava") << "devolta" << true;
    QTest::newRow("colado com Ctrl+V") << "colado" << true;
    QTest::newRow("mostrado de novo depois de digitado") << "limpo" << false;
}

// A key, a paste, or a text typed back to the one shown count; a text the form puts in
// (showing a record, capitals applied to what was typed) does not undo them.
void TestDigitados::so_o_campo_em_que_o_operador_entrou_conta()
{
    QFETCH(QString, como);
    QFETCH(bool, digitado);
    Ambiente amb;
    QWidget janela;
    auto *nome = new QLineEdit(&janela);
    auto *outro = new QLineEdit(&janela);
    auto *l = new QVBoxLayout(&janela);
    l->addWidget(nome);
    l->addWidget(outro);
    Campos::Maiusculas(nome);
    Digitados d(&janela, {nome, outro});
    nome->setText(QStringLiteral("dinheiro"));
    janela.show();
    nome->setFocus();
    if (como == "teclas") {
        QTest::keyClicks(nome, QStringLiteral("x"));
        QCOMPARE(nome->text(), QString("DINHEIROX"));
    } else if (como == "devolta") {
        nome->setText(QStringLiteral("DINHEIRO"));
        QTest::keyClick(nome, Qt::Key_End);
        QTest::keyClicks(nome, QStringLiteral("x"));
        QTest::keyClick(nome, Qt::Key_Backspace);
        QCOMPARE(nome->text(), QString("DINHEIRO"));
    } else if (como == "colado") {
        QApplication::clipboard()->setText(QStringLiteral("cartao"));
        nome->selectAll();
        QTest::keyClick(nome, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(nome->text(), QString("CARTAO"));
    } else if (como == "limpo") {
        QTest::keyClicks(nome, QStringLiteral("x"));
        d.Limpa();
        nome->setText(QStringLiteral("cheque"));
    }
    QCOMPARE(d.Digitado(nome), digitado);
    QCOMPARE(d.Algum(), digitado);
    QVERIFY(!d.Digitado(outro));
}

QTEST_MAIN(TestDigitados)
#include "tst_digitados.moc"
