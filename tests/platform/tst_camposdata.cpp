// A date field of the forms: the digits go where they belong, the year's two digits are
// required, and a date that does not read is refused with its message.
#include "Ambiente.h"
#include "platform/Campos.h"
#include "platform/Formulario.h"
#include "platform/Relogio.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

class TestCamposData : public QObject {
    Q_OBJECT
private slots:
    void digitos_digitados_viram_o_dia_ou_sao_recusados_data();
    void digitos_digitados_viram_o_dia_ou_sao_recusados();
    void clique_a_direita_dos_digitos_poe_o_cursor_no_primeiro_branco_data();
    void clique_a_direita_dos_digitos_poe_o_cursor_no_primeiro_branco();
    void campo_sem_mascara_le_so_datas_inteiras_data();
    void campo_sem_mascara_le_so_datas_inteiras();
};

namespace {

// A form with one date field and a button beside it.
struct FormaData {
    Formulario f;
    QLineEdit *campo;
    QPushButton *botao;
    FormaData()
    {
        campo = Campos::Campo(&f, "MaskEdit1");
        Campos::Data(campo);
        campo->setMinimumWidth(160);
        botao = Campos::Botao(&f, "BitBtn1", QStringLiteral("OK"));
        auto *v = new QVBoxLayout(&f);
        v->addWidget(campo);
        v->addWidget(botao);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f, EsperaMaxima));
    }
};

}

void TestCamposData::digitos_digitados_viram_o_dia_ou_sao_recusados_data()
{
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QDate>("data");        // invalid: refused
    QTest::addColumn<QString>("mensagem");  // what the refusal says
    QTest::newRow("seis digitos") << "010426" << QDate(2026, 4, 1) << QString();
    QTest::newRow("com as barras") << "01/04/26" << QDate(2026, 4, 1) << QString();
    QTest::newRow("ano de um digito") << "01/04/2" << QDate() << "'01/04/2 ' não é uma data válida";
    QTest::newRow("sem o ano") << "0104" << QDate() << "'01/04/  ' não é uma data válida";
    QTest::newRow("dia que nao existe") << "310226" << QDate() << "'31/02/26' não é uma data válida";
    QTest::newRow("vazio") << "" << QDate() << QString();
}

// The field is entered by a click, typed into, and read as a form saving it does.
void TestCamposData::digitos_digitados_viram_o_dia_ou_sao_recusados()
{
    QFETCH(QString, digitado);
    QFETCH(QDate, data);
    QFETCH(QString, mensagem);
    Ambiente amb(false);
    amb.fixaData(QDate(2026, 6, 15));
    FormaData forma;
    QTest::mouseClick(forma.campo, Qt::LeftButton, {}, forma.campo->rect().center());
    QTest::keyClicks(forma.campo, digitado);
    QCOMPARE(Campos::LeData(forma.campo), data);
    const QDate guardada(2020, 5, 5);
    QDate dia = guardada;
    const bool aceita = Campos::ConfereData(forma.campo, dia, &forma.f);
    QCOMPARE(aceita, mensagem.isEmpty());
    QCOMPARE(amb.textos(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
    QCOMPARE(dia, aceita ? data : guardada);   // refused: the date held stays
}

void TestCamposData::clique_a_direita_dos_digitos_poe_o_cursor_no_primeiro_branco_data()
{
    QTest::addColumn<QString>("antes");     // typed before the click
    QTest::addColumn<QString>("depois");    // typed after it
    QTest::addColumn<QString>("texto");
    QTest::newRow("mascara vazia") << "" << "161226" << "16/12/26";
    QTest::newRow("dia digitado") << "16" << "1226" << "16/12/26";
    QTest::newRow("falta o ano") << "1612" << "26" << "16/12/26";
}

void TestCamposData::clique_a_direita_dos_digitos_poe_o_cursor_no_primeiro_branco()
{
    QFETCH(QString, antes);
    QFETCH(QString, depois);
    QFETCH(QString, texto);
    Ambiente amb(false);
    FormaData forma;
    if (!antes.isEmpty()) {
        QTest::mouseClick(forma.campo, Qt::LeftButton, {}, QPoint(4, forma.campo->height() / 2));
        QTest::keyClicks(forma.campo, antes);
    }
    QTest::mouseClick(forma.botao, Qt::LeftButton);
    // The far right of the field, past its last blank.
    QTest::mouseClick(forma.campo, Qt::LeftButton, {}, QPoint(forma.campo->width() - 4, forma.campo->height() / 2));
    QTest::keyClicks(forma.campo, depois);
    QCOMPARE(forma.campo->text(), texto);
}

void TestCamposData::campo_sem_mascara_le_so_datas_inteiras_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QDate>("data");
    QTest::newRow("seis digitos") << "010481" << QDate(1981, 4, 1);
    QTest::newRow("oito digitos") << "01041981" << QDate(1981, 4, 1);
    QTest::newRow("barras sem zeros") << "1/4/26" << QDate(2026, 4, 1);
    QTest::newRow("ano de um digito") << "01/04/2" << QDate();
    QTest::newRow("sem ano") << "01/04" << QDate();
    QTest::newRow("quatro digitos") << "0104" << QDate();
}

void TestCamposData::campo_sem_mascara_le_so_datas_inteiras()
{
    QFETCH(QString, texto);
    QFETCH(QDate, data);
    Ambiente amb(false);
    amb.fixaData(QDate(2026, 6, 15));
    Formulario f;
    auto *campo = Campos::Campo(&f, "Edit1");
    (new QVBoxLayout(&f))->addWidget(campo);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f, EsperaMaxima));
    QTest::mouseClick(campo, Qt::LeftButton);
    QTest::keyClicks(campo, texto);
    QCOMPARE(Campos::LeData(campo), data);
}

QTEST_MAIN(TestCamposData)
#include "tst_camposdata.moc"
