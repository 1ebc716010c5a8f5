// The two title registers and the two voucher dialogs walk their shared fields the same
// way; each keeps its own counterpart and texts.
#include "Ambiente.h"
#include "Filho.h"
#include "Apoio.h"
#include "core/Login.h"
#include "core/UnitTabela.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QtTest>

// Each test runs once per data row, so the receivables form and the payables form, or the two
// voucher dialogs, go through the same steps and differ only in the names and texts given in the
// row.
class TestRegistroTitulos : public QObject {
    Q_OBJECT
private slots:
    void numero_novo_pede_um_codigo_cadastrado_da_contraparte_data();
    void numero_novo_pede_um_codigo_cadastrado_da_contraparte();
    void enter_leva_o_vale_do_funcionario_ao_botao_e_retornar_fecha_data();
    void enter_leva_o_vale_do_funcionario_ao_botao_e_retornar_fecha();
    void vencimento_do_titulo_novo_digitado_so_com_digitos_ou_recusado_data();
    void vencimento_do_titulo_novo_digitado_so_com_digitos_ou_recusado();
};

void TestRegistroTitulos::numero_novo_pede_um_codigo_cadastrado_da_contraparte_data()
{
    QTest::addColumn<QString>("forma");
    QTest::addColumn<QString>("semCadastro");
    // The whole message is compared, padding spaces included, so semCadastro must match the form's
    // text character for character.
    QTest::newRow("a receber: cliente") << "TFormCadDup" << "         Cliente não Cadastrado            ";
    QTest::newRow("a pagar: fornecedor") << "TFormCadDupX" << "         Fornecedor não Cadastrado            ";
}

void TestRegistroTitulos::numero_novo_pede_um_codigo_cadastrado_da_contraparte()
{
    QFETCH(QString, forma);
    QFETCH(QString, semCadastro);
    Ambiente amb;
    TTabela tab(amb.logon());
    QSqlQuery local(amb.logon()->ConLocal);
    QVERIFY(local.exec("UPDATE CONTCAIXA SET CAIXA = 12"));   // an open session: the receivables register works
    // Both the client table and the supplier table get code 5, so the same typed "5" finds a
    // counterpart on either form.
    Executa("INSERT INTO CLIENTES (CODIGO, NOME) VALUES (5, 'MARIA DA SILVA')");
    Executa("INSERT INTO FORNECEDOR (ID, CODIGO, NOME) VALUES (1, 5, 'FERRAGENS SILVA')");
    // Abre takes a C string, so the form's class name is converted from QString here.
    auto f = Abre(forma.toLatin1().constData());
    QLineEdit *numero = filho<QLineEdit>(f.get(), "Edit1");
    QLineEdit *codigo = filho<QLineEdit>(f.get(), "Edit2");
    numero->setFocus();
    amb.responde(1);   // "Dupolicata nao Localizada, Cadastra?"
    Digita(numero, "N77", true);
    // The question above was answered in advance, so confirming the new number N77 must move focus
    // to the counterpart code.
    QCOMPARE(QApplication::focusWidget(), codigo);

    // Code 99 is not registered: after the question, the form's not-registered text must be the
    // only new message, and focus must stay on the code so it can be typed again.
    Digita(codigo, "99", true);
    QCOMPARE(amb.textos(), (QStringList{"Dupolicata nao Localizada, Cadastra?", semCadastro}));
    QCOMPARE(QApplication::focusWidget(), codigo);

    // Without selecting first, typing "5" would be added after "99" and give "995" instead of 5.
    codigo->selectAll();
    Digita(codigo, "5", true);
    // A registered code adds no message, so the count stays at the two already recorded.
    QCOMPARE(amb.textos().size(), 2);
    QCOMPARE(filho<QLineEdit>(f.get(), "Edit3")->text(),
             forma == "TFormCadDup" ? QString("MARIA DA SILVA") : QString("FERRAGENS SILVA"));
    QCOMPARE(QApplication::focusWidget(), filho<QLineEdit>(f.get(), "Edit3"));
    // Looking up the counterpart must leave the title number as typed.
    QCOMPARE(numero->text(), QString("N77"));
}

void TestRegistroTitulos::enter_leva_o_vale_do_funcionario_ao_botao_e_retornar_fecha_data()
{
    QTest::addColumn<QString>("forma");
    // The employee-voucher entry walks four fields after the code and the voucher file walks two.
    QTest::addColumn<QStringList>("campos");   // after the code, in Enter order
    QTest::newRow("lancamento do vale") << "TFormDebCreFunc" << QStringList{"MaskEdit1", "Edit2", "Edit3", "Edit4"};
    QTest::newRow("ficha do vale") << "TFormValeFic" << QStringList{"MaskEdit1", "MaskEdit2"};
}

void TestRegistroTitulos::enter_leva_o_vale_do_funcionario_ao_botao_e_retornar_fecha()
{
    QFETCH(QString, forma);
    QFETCH(QStringList, campos);
    Ambiente amb;
    // Employee 3 has one debit voucher of 100, so the form must show the name ANA and the balance
    // "100,00", written with a decimal comma and trimmed of padding.
    Executa("INSERT INTO VENDEDOR (CODIGO, NOME) VALUES (3, 'ANA')");
    Executa("INSERT INTO VALES (CODIGO, DATA, HISTORICO, DEBITO) VALUES (3, '2024-02-10', 'ADIANTAMENTO', 100)");
    auto f = Abre(forma.toLatin1().constData());
    QLineEdit *codigo = filho<QLineEdit>(f.get(), "Edit1");
    codigo->setFocus();
    Digita(codigo, "3", true);
    QCOMPARE(filho<QLabel>(f.get(), "Label4")->text(), QString("ANA"));
    QCOMPARE(filho<QLabel>(f.get(), "Label9")->text().trimmed(), QString("100,00"));
    for (const QString &nome : campos) {
        // The focused field is checked before each Return, so a field out of order fails with that
        // field's name.
        QCOMPARE(QApplication::focusWidget()->objectName(), nome);
        Tecla(QApplication::focusWidget(), Qt::Key_Return);
    }
    // After the last listed field, Return must land on BitBtn1 and no message may have been shown.
    QCOMPARE(QApplication::focusWidget(), filho<QPushButton>(f.get(), "BitBtn1"));
    QVERIFY(amb.textos().isEmpty());

    // BitBtn6 must hide the dialog and end it as Rejected.
    Clica(filho<QPushButton>(f.get(), "BitBtn6"));
    QVERIFY(!f->isVisible());
    QCOMPARE(f->result(), int(QDialog::Rejected));
}

void TestRegistroTitulos::vencimento_do_titulo_novo_digitado_so_com_digitos_ou_recusado_data()
{
    QTest::addColumn<QString>("forma");
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QString>("digitado");
    // An invalid date means the row expects no title to be stored.
    QTest::addColumn<QDate>("vencimento");    // invalid: no title stored
    QTest::addColumn<QStringList>("mensagens");
    // The six digits "010526" fill the mask as 01/05/26, which is stored as 2026-05-01.
    QTest::newRow("a receber: seis digitos") << "TFormCadDup" << "RECARQ" << "010526" << QDate(2026, 5, 1) << QStringList();
    // The year has one digit, so the message quotes the field with a blank where the second year
    // digit would be, and nothing is saved.
    QTest::newRow("a receber: ano de um digito") << "TFormCadDup" << "RECARQ" << "01/05/2" << QDate()
                                                 << QStringList{"'01/05/2 ' não é uma data válida"};
    QTest::newRow("a pagar: seis digitos") << "TFormCadDupX" << "PAGARQ" << "010526" << QDate(2026, 5, 1) << QStringList();
    // Only day and month are typed, so both year positions are blank in the quoted text.
    QTest::newRow("a pagar: sem o ano") << "TFormCadDupX" << "PAGARQ" << "0105" << QDate()
                                        << QStringList{"'01/05/  ' não é uma data válida"};
}

// A new title N77: its dates typed as the operator does (a click, Ctrl+A, Delete, the
// digits), its value, then "F7/Con&firmar".
void TestRegistroTitulos::vencimento_do_titulo_novo_digitado_so_com_digitos_ou_recusado()
{
    QFETCH(QString, forma);
    QFETCH(QString, tabela);
    QFETCH(QString, digitado);
    QFETCH(QDate, vencimento);
    QFETCH(QStringList, mensagens);
    Ambiente amb;
    // The clock is fixed at 2026-04-01, the same date typed into MaskEdit1 as "010426", which the
    // EMISSAO check below expects.
    amb.fixaData(QDate(2026, 4, 1));
    TTabela tab(amb.logon());
    QSqlQuery local(amb.logon()->ConLocal);
    QVERIFY(local.exec("UPDATE CONTCAIXA SET CAIXA = 12"));
    Executa("INSERT INTO CLIENTES (CODIGO, NOME) VALUES (5, 'MARIA DA SILVA')");
    Executa("INSERT INTO FORNECEDOR (ID, CODIGO, NOME) VALUES (1, 5, 'FERRAGENS SILVA')");
    auto f = Abre(forma.toLatin1().constData());
    QLineEdit *numero = filho<QLineEdit>(f.get(), "Edit1");
    numero->setFocus();
    amb.responde(1);   // "Dupolicata nao Localizada, Cadastra?"
    Digita(numero, "N77", true);
    Digita(filho<QLineEdit>(f.get(), "Edit2"), "5", true);
    // Clicking focuses the field, Ctrl+A and Delete empty it, and the keys then type into a blank
    // mask, as the operator does.
    const auto digita = [](QLineEdit *e, const QString &texto) {
        QTest::mouseClick(e, Qt::LeftButton);
        QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, texto);
    };
    digita(filho<QLineEdit>(f.get(), "MaskEdit1"), "010426");
    digita(filho<QLineEdit>(f.get(), "MaskEdit2"), digitado);
    digita(filho<QLineEdit>(f.get(), "Edit4"), "10");
    QTest::mouseClick(BotaoComTexto(f.get(), "F7/Con&firmar"), Qt::LeftButton);
    // The first message is the already-answered question, so mid(1) keeps only what confirming
    // produced, which is empty for a valid date.
    QCOMPARE(amb.textos().mid(1), mensagens);
    // tabela is RECARQ for receivables and PAGARQ for payables, and the title is counted there as
    // 1 when the date is valid and 0 when it is refused.
    QCOMPARE(Consulta("SELECT COUNT(*) FROM " + tabela + " WHERE DUPLICATA = 'N77'").toInt(), vencimento.isValid() ? 1 : 0);
    if (vencimento.isValid()) {
        QCOMPARE(Consulta("SELECT VENCIMENTO FROM " + tabela + " WHERE DUPLICATA = 'N77'").toDate(), vencimento);
        QCOMPARE(Consulta("SELECT EMISSAO FROM " + tabela + " WHERE DUPLICATA = 'N77'").toDate(), QDate(2026, 4, 1));
    }
}

QTEST_MAIN(TestRegistroTitulos)
#include "tst_registrotitulos.moc"
