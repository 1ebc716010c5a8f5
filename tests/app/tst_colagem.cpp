// A paste holding control characters (tab, 0x01, ESC, DEL, CR, LF) between printable
// text, pressed as Ctrl+V with the clipboard set, into every one-line field of every
// registered form: no field keeps any of them. A product saved after such a paste
// stores its printable part only, and a printed line never carries one.
#include "Ambiente.h"
#include "Apoio.h"
#include "FechaOutras.h"
#include "OperadorMaster.h"
#include "core/Formularios.h"
#include "core/Login.h"
#include "core/UnitBiblioteca.h"
#include "core/UnitTabela.h"
#include "platform/Campos.h"
#include "platform/Formulario.h"
#include "products/UnitEstIni.h"
#include "products/UnitProd.h"
#include "sales/SessaoCaixa.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QSqlQuery>
#include <QTimer>
#include <QtTest>

namespace {

// Each control character sits between two digit pairs, so the printable part is exactly
// "12345678901234", the text the first data row expects.
const QString Colado = QStringLiteral("12\t34\x01" "56\x1b" "78\x7f" "90\r12\n34");
const QString Controles = QStringLiteral("\t\x01\x1b\x7f\r\n");

// Looks only for the six characters in Controles. Other invisible characters, such as the line and
// paragraph separators, are checked by the first test's own rows, not by this helper.
bool temControle(const QString &texto)
{
    for (QChar c : Controles)
        if (texto.contains(c))
            return true;
    return false;
}

// Ctrl+V pressed on the field as the operator does; an editable combo box takes the
// keys for its line.
void cola(QLineEdit *e, const QString &texto)
{
    QGuiApplication::clipboard()->setText(texto);
    // In an editable combo box the inner line edit's parent is the combo, so the keys go to the
    // combo as an operator's would.
    QWidget *alvo = qobject_cast<QComboBox *>(e->parentWidget()) ? e->parentWidget() : static_cast<QWidget *>(e);
    QTest::keyClick(alvo, Qt::Key_V, Qt::ControlModifier);
}

}

class TestColagem : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void colar_guarda_so_o_texto_imprimivel_data();
    void colar_guarda_so_o_texto_imprimivel();
    void nenhum_campo_de_uma_linha_guarda_caractere_de_controle_colado_data();
    void nenhum_campo_de_uma_linha_guarda_caractere_de_controle_colado();
    void produto_gravado_depois_da_colagem_nao_guarda_controle();
    void linha_impressa_nao_leva_controle_dos_dados();
};

// The count check guards the per-form test, whose rows come from Formularios::Classes, against
// running with an empty list.
void TestColagem::initTestCase()
{
    Ambiente registra(false);
    QVERIFY(Formularios::Classes().size() > 30);
}

void TestColagem::colar_guarda_so_o_texto_imprimivel_data()
{
    QTest::addColumn<QString>("colado");
    QTest::addColumn<int>("limite");
    QTest::addColumn<QString>("fica");
    QTest::newRow("controles entre digitos") << Colado << 0 << "12345678901234";
    // The length limit applies after cleaning: "AB\tCD\r\nEF" becomes ABCDEF, and a limit of 4
    // keeps ABCD.
    QTest::newRow("limite conta so o que fica") << QStringLiteral("AB\tCD\r\nEF") << 4 << "ABCD";
    QTest::newRow("separador de linha") << QStringLiteral("A\u2028B\u2029C") << 0 << "ABC";
    QTest::newRow("acentos ficam") << QStringLiteral("Jo\u00e3o\x1b[0m") << 0 << "João[0m";
    // Here "X" means the field starts holding X; a paste made only of control characters must
    // leave it unchanged.
    QTest::newRow("so controles nao muda nada") << QStringLiteral("\r\n\t") << 0 << "X";
}

void TestColagem::colar_guarda_so_o_texto_imprimivel()
{
    QFETCH(QString, colado); QFETCH(int, limite); QFETCH(QString, fica);
    Ambiente amb(false);
    Formulario f;
    auto *e = new QLineEdit(&f);
    if (limite)
        e->setMaxLength(limite);
    if (fica == "X")
        e->setText("X");
    f.show();
    e->setFocus();
    // Moves the cursor to the end with no selection, so a paste is added after X instead of
    // replacing it.
    e->end(false);
    cola(e, colado);
    QCOMPARE(e->text(), fica);
    // The same text by the middle button (the selection) is cleaned as well.
    if (QGuiApplication::clipboard()->supportsSelection()) {
        e->clear();
        QGuiApplication::clipboard()->setText(colado, QClipboard::Selection);
        QTest::mouseClick(e, Qt::MiddleButton);
        QVERIFY(!temControle(e->text()));
    }
}

void TestColagem::nenhum_campo_de_uma_linha_guarda_caractere_de_controle_colado_data()
{
    QTest::addColumn<QString>("classe");
    for (const QString &c : Formularios::Classes())
        QTest::newRow(qPrintable(c)) << c;
}

void TestColagem::nenhum_campo_de_uma_linha_guarda_caractere_de_controle_colado()
{
    QFETCH(QString, classe);
    Ambiente amb;
    amb.fixaData(QDate(2026, 5, 4), QTime(9, 0));
    TTabela tab(amb.logon());
    EntraOperadorMaster();
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME, VALOR) VALUES ('000001', 'ARROZ', 5)");
    Executa("INSERT INTO CLIENTES (CODIGO, NOME) VALUES (71, 'MARIA')");
    QVERIFY(AbreCaixa(tab, QDate(2026, 5, 4), 0, "JOAO").erro.isEmpty());
    FechaOutras vigia;
    // One registered class per row; vigia is told which dialog is the one under test.
    std::unique_ptr<QDialog> f(Formularios::Cria(classe));
    QVERIFY(f);
    vigia.principal = f.get();
    f->show();
    QCoreApplication::processEvents();
    QStringList falhas;
    int campos = 0;
    for (QLineEdit *e : f->findChildren<QLineEdit *>()) {
        // A paste may close the form, and then the rest of its fields are not tried.
        if (!f->isVisible())
            break;
        // Hidden, disabled and read-only fields, fields in another window, and the editor inside a
        // spin box are not counted.
        if (!e->isVisible() || !e->isEnabled() || e->isReadOnly() || e->window() != f.get()
            || qobject_cast<QAbstractSpinBox *>(e->parentWidget()))
            continue;
        ++campos;
        // A paste may also destroy the field itself, so the field is read only while it is still
        // alive.
        QPointer<QLineEdit> vivo(e);
        cola(e, Colado);
        if (vivo && temControle(vivo->text()))
            falhas << QStringLiteral("%1 guarda \"%2\"").arg(vivo->objectName(), vivo->text().toHtmlEscaped());
    }
    if (f->isVisible())
        f->reject();
    QApplication::processEvents();
    QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join("; ")));
    // A form without any eligible field passes, and its class name is logged.
    if (!campos)
        qInfo("%s: nenhum campo de uma linha", qPrintable(classe));
}

// The pasted code cleans to ABCD, and Enter brings the question about an unknown product, answered
// Yes beforehand. The name paste cleans to CANETAAZULEX. If saving brings up TFormEstIni, the
// handler clicks its BitBtn3. Exactly one product, coded ABCD, must remain.
void TestColagem::produto_gravado_depois_da_colagem_nao_guarda_controle()
{
    Ambiente amb;
    amb.fixaData(QDate(2026, 5, 4));
    TFormProd f;
    Ativa(&f);
    f.Edit1->setFocus();
    f.Edit1->clear();
    amb.responde(1);   // "Produto nao Localizado, Cadastra?" Yes
    cola(f.Edit1, QStringLiteral("AB\tC\x01" "D\x1b\x7f\r\n"));
    QTest::keyClick(f.Edit1, Qt::Key_Return);
    QCOMPARE(amb.textos(), QStringList{"Produto nao Localizado, Cadastra?"});
    f.DBEdit2->setFocus();
    cola(f.DBEdit2, QStringLiteral("CANETA\tAZUL\x1b" "E\r\nX"));
    AoAbrir("TFormEstIni", [](QWidget *w) { Clica(static_cast<TFormEstIni *>(w)->BitBtn3); });
    Clica(f.BitBtn1);
    QSqlQuery q(Logon->Conecta);
    QVERIFY(q.exec("SELECT CODIGO, NOME FROM PRODUTOS"));
    QStringList codigos;
    while (q.next()) {
        codigos << q.value(0).toString();
        QVERIFY2(!temControle(q.value(0).toString()) && !temControle(q.value(1).toString()),
                 qPrintable(q.value(0).toString().toHtmlEscaped()));
        QCOMPARE(q.value(1).toString(), QString("CANETAAZULEX"));
    }
    QCOMPARE(codigos, QStringList{"ABCD"});
}

void TestColagem::linha_impressa_nao_leva_controle_dos_dados()
{
    TTextoImpressao buffer;
    // The buffer drops ESC, tab, CR and LF but keeps the printable @ that followed the ESC, giving
    // ARROZ@5,00.
    buffer.Adiciona(QStringLiteral("ARROZ\x1b" "@\t5,00\r\n"));
    QCOMPARE(buffer.Linhas(), QStringList{"ARROZ@5,00"});
    // The program's own commands go around the buffer.
    const QStringList linhas = LinhasTextoImpressora(buffer, "1", PulsoGaveta::EscD);
    // Only the middle line comes from data. The first and last lines are added by
    // LinhasTextoImpressora itself, and these may hold control characters.
    QCOMPARE(linhas, (QStringList{QString(QChar(15)), "ARROZ@5,00", QStringLiteral("\x1b" "vd")}));
}

QTEST_MAIN(TestColagem)
#include "tst_colagem.moc"
