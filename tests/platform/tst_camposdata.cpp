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
    void ano_de_dois_ou_quatro_digitos_e_lido_inteiro_data();
    void ano_de_dois_ou_quatro_digitos_e_lido_inteiro();
    void data_guardada_mostrada_e_lida_de_volta_e_a_mesma_data();
    void data_guardada_mostrada_e_lida_de_volta_e_a_mesma();
    void campo_esvaziado_volta_ao_ano_de_dois_digitos();
};

namespace {

// A form with one date field and a button beside it.
struct FormaData {
    Formulario f;
    QLineEdit *campo;
    QPushButton *botao;
    explicit FormaData(bool livre = false)
    {
        campo = Campos::Campo(&f, "MaskEdit1");
        if (livre)
            Campos::DataLivre(campo);
        else
            Campos::Data(campo);
        campo->setMinimumWidth(160);
        botao = Campos::Botao(&f, "BitBtn1", QStringLiteral("OK"));
        auto *v = new QVBoxLayout(&f);
        v->addWidget(campo);
        v->addWidget(botao);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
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
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QTest::mouseClick(campo, Qt::LeftButton);
    QTest::keyClicks(campo, texto);
    QCOMPARE(Campos::LeData(campo), data);
}

// Both date fields, the masked one and the plain one, take the year with two digits or
// four; a four-digit year is never cut to another year.
void TestCamposData::ano_de_dois_ou_quatro_digitos_e_lido_inteiro_data()
{
    QTest::addColumn<bool>("livre");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QDate>("data");        // invalid: refused
    struct Linha { const char *nome; const char *digitado; QDate data; };
    const Linha linhas[] = {
        {"seis digitos", "100626", QDate(2026, 6, 10)},
        {"barras e ano curto", "10/06/26", QDate(2026, 6, 10)},
        {"oito digitos", "10062026", QDate(2026, 6, 10)},
        {"barras e ano inteiro", "10/06/2026", QDate(2026, 6, 10)},
        {"ano inteiro antes da janela", "10/06/1975", QDate(1975, 6, 10)},
        {"oito digitos antes da janela", "10061975", QDate(1975, 6, 10)},
        {"ano inteiro depois da janela", "10/06/2076", QDate(2076, 6, 10)},
        {"ano curto no fim da janela", "10/06/75", QDate(2075, 6, 10)},
        {"ano curto no comeco da janela", "10/06/76", QDate(1976, 6, 10)},
        {"ano de tres digitos", "10/06/197", QDate()},
        {"sete digitos", "1006197", QDate()},
        {"dia que nao existe com ano inteiro", "31/02/2026", QDate()},
    };
    for (bool livre : {false, true})
        for (const Linha &l : linhas)
            QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(livre ? QStringLiteral("sem mascara") : QStringLiteral("mascara"),
                                                                  QString::fromLatin1(l.nome))))
                << livre << QString::fromLatin1(l.digitado) << l.data;
}

void TestCamposData::ano_de_dois_ou_quatro_digitos_e_lido_inteiro()
{
    QFETCH(bool, livre);
    QFETCH(QString, digitado);
    QFETCH(QDate, data);
    Ambiente amb(false);
    amb.fixaData(QDate(2026, 6, 15));
    FormaData forma(livre);
    QTest::mouseClick(forma.campo, Qt::LeftButton, {}, forma.campo->rect().center());
    QTest::keyClicks(forma.campo, digitado);
    QCOMPARE(Campos::LeData(forma.campo), data);
    const QDate guardada(1950, 1, 20);
    QDate dia = guardada;
    const bool aceita = Campos::ConfereData(forma.campo, dia, &forma.f);
    QCOMPARE(aceita, data.isValid());
    QCOMPARE(dia, aceita ? data : guardada);   // refused: the date held stays
    if (aceita) {
        QVERIFY(amb.textos().isEmpty());
    } else {
        QCOMPARE(amb.textos().size(), 1);
        QVERIFY2(amb.textos().first().endsWith(QStringLiteral("' não é uma data válida")), qPrintable(amb.textos().first()));
    }
}

void TestCamposData::data_guardada_mostrada_e_lida_de_volta_e_a_mesma_data()
{
    QTest::addColumn<bool>("livre");
    QTest::addColumn<QDate>("data");
    QTest::addColumn<QString>("texto");     // what the field shows
    struct Linha { const char *nome; QDate data; const char *texto; };
    const Linha linhas[] = {
        {"1950", QDate(1950, 1, 20), "20/01/1950"},
        {"1975", QDate(1975, 6, 10), "10/06/1975"},
        {"1976", QDate(1976, 1, 1), "01/01/76"},
        {"2026", QDate(2026, 6, 10), "10/06/26"},
        {"2049", QDate(2049, 12, 31), "31/12/49"},
        {"2075", QDate(2075, 6, 10), "10/06/75"},
        {"2076", QDate(2076, 6, 10), "10/06/2076"},
    };
    for (bool livre : {false, true})
        for (const Linha &l : linhas)
            QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(livre ? QStringLiteral("sem mascara") : QStringLiteral("mascara"),
                                                                  QString::fromLatin1(l.nome))))
                << livre << l.data << QString::fromLatin1(l.texto);
}

// A stored date shown in a field reads back as itself, and the field knows it was not
// typed over until a key changes it.
void TestCamposData::data_guardada_mostrada_e_lida_de_volta_e_a_mesma()
{
    QFETCH(bool, livre);
    QFETCH(QDate, data);
    QFETCH(QString, texto);
    Ambiente amb(false);
    amb.fixaData(QDate(2026, 6, 15));
    FormaData forma(livre);
    QCOMPARE(Campos::TextoDaData(data), texto);
    Campos::MostraData(forma.campo, data);
    QCOMPARE(forma.campo->text(), texto);
    QCOMPARE(Campos::LeData(forma.campo), data);
    QVERIFY(!Campos::DataMudou(forma.campo, data));
    QTest::mouseClick(forma.campo, Qt::LeftButton, {}, forma.campo->rect().center());
    QTest::keyClick(forma.campo, Qt::Key_End);
    QTest::keyClick(forma.campo, Qt::Key_Backspace);
    QVERIFY(Campos::DataMudou(forma.campo, data));
}

// Emptied after showing a date of another century, the masked field takes two-digit
// years again.
void TestCamposData::campo_esvaziado_volta_ao_ano_de_dois_digitos()
{
    Ambiente amb(false);
    amb.fixaData(QDate(2026, 6, 15));
    FormaData forma;
    Campos::MostraData(forma.campo, QDate(1950, 1, 20));
    QCOMPARE(forma.campo->displayText(), QStringLiteral("20/01/1950"));
    QTest::mouseClick(forma.campo, Qt::LeftButton, {}, forma.campo->rect().center());
    QTest::keyClick(forma.campo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(forma.campo, Qt::Key_Delete);
    QCOMPARE(forma.campo->displayText(), QStringLiteral("__/__/__"));
    QTest::keyClicks(forma.campo, QStringLiteral("100626"));
    QCOMPARE(forma.campo->text(), QStringLiteral("10/06/26"));
    QCOMPARE(Campos::LeData(forma.campo), QDate(2026, 6, 10));
}

QTEST_MAIN(TestCamposData)
#include "tst_camposdata.moc"
