// Which fields a register form's confirm writes: those the operator typed over since the
// record was shown, whatever the form then did to their text.
#include "Ambiente.h"
#include "platform/Campos.h"
#include "platform/Digitados.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <QtTest>

class TestDigitados : public QObject {
    Q_OBJECT
private slots:
    void so_o_campo_em_que_o_operador_entrou_conta_data();
    void so_o_campo_em_que_o_operador_entrou_conta();
    void caixa_e_memo_contam_o_que_o_operador_escolheu_ou_digitou_data();
    void caixa_e_memo_contam_o_que_o_operador_escolheu_ou_digitou();
    void texto_que_nao_e_mais_o_mostrado_conta_quando_pedido();
    void cada_registro_guarda_o_que_nele_foi_digitado();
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

void TestDigitados::caixa_e_memo_contam_o_que_o_operador_escolheu_ou_digitou_data()
{
    QTest::addColumn<QString>("como");
    QTest::addColumn<bool>("caixa");
    QTest::addColumn<bool>("memo");
    QTest::newRow("nada digitado") << "nada" << false << false;
    QTest::newRow("linha escolhida com a seta") << "seta" << true << false;
    QTest::newRow("digitado na caixa") << "caixa" << true << false;
    QTest::newRow("digitado no memo") << "memo" << false << true;
}

// A box counts when the operator picks a line or types in it, a memo when its text
// changes after the form showed the record; what the form sets before Limpa does not.
void TestDigitados::caixa_e_memo_contam_o_que_o_operador_escolheu_ou_digitou()
{
    QFETCH(QString, como);
    QFETCH(bool, caixa);
    QFETCH(bool, memo);
    Ambiente amb;
    QWidget janela;
    auto *unidade = new QComboBox(&janela);
    unidade->setEditable(true);
    unidade->addItems({QStringLiteral("UN"), QStringLiteral("CX")});
    auto *obs = new QPlainTextEdit(&janela);
    auto *l = new QVBoxLayout(&janela);
    l->addWidget(unidade);
    l->addWidget(obs);
    Digitados d(&janela, {});
    d.Acompanha(unidade);
    d.Acompanha(obs);
    unidade->setCurrentIndex(0);
    obs->setPlainText(QStringLiteral("paga em dia"));
    d.Limpa();
    janela.show();
    if (como == "seta") {
        unidade->setFocus();
        QTest::keyClick(unidade, Qt::Key_Down);
        QCOMPARE(unidade->currentText(), QString("CX"));
    } else if (como == "caixa") {
        unidade->lineEdit()->selectAll();
        QTest::keyClicks(unidade->lineEdit(), QStringLiteral("UN"));
    } else if (como == "memo") {
        QTest::keyClicks(obs, QStringLiteral("x"));
    }
    QCOMPARE(d.Digitado(unidade), caixa);
    QCOMPARE(d.Digitado(obs), memo);
    QCOMPARE(d.Algum(), caixa || memo);
}

// With ComparaComMostrado a text set by setText after Limpa counts too, until the next
// Limpa takes the new text as the one shown.
void TestDigitados::texto_que_nao_e_mais_o_mostrado_conta_quando_pedido()
{
    Ambiente amb;
    QWidget janela;
    auto *nome = new QLineEdit(&janela);
    Digitados d(&janela, {nome});
    nome->setText(QStringLiteral("dinheiro"));
    d.ComparaComMostrado();
    QVERIFY(!d.Algum());
    nome->setText(QStringLiteral("cheque"));
    QVERIFY(d.Digitado(nome));
    QVERIFY(d.Algum());
    d.Limpa();
    QVERIFY(!d.Digitado(nome));
    nome->setText(QStringLiteral("dinheiro"));
    QVERIFY(d.Digitado(nome));
}

// A form keeping several records' edits until one confirm: what was typed over a record
// left stays under it, and comes back when it is shown again.
void TestDigitados::cada_registro_guarda_o_que_nele_foi_digitado()
{
    Ambiente amb;
    QWidget janela;
    auto *nome = new QLineEdit(&janela);
    auto *fone = new QLineEdit(&janela);
    Digitados d(&janela, {nome, fone});
    janela.show();
    d.Mostra(1);
    QTest::keyClicks(nome, QStringLiteral("a"));
    d.Mostra(2);
    QVERIFY(!d.Algum());
    QTest::keyClicks(fone, QStringLiteral("5"));
    QCOMPARE(d.DoRegistro(1), QSet<const QObject *>{nome});
    QCOMPARE(d.DoRegistro(2), QSet<const QObject *>{fone});
    d.Mostra(1);
    QVERIFY(d.Digitado(nome));
    QVERIFY(!d.Digitado(fone));
    d.Esquece(2);
    QVERIFY(d.DoRegistro(2).isEmpty());
    d.Limpa();
    QVERIFY(d.DoRegistro(1).isEmpty());
}

QTEST_MAIN(TestDigitados)
#include "tst_digitados.moc"
