// A date field of the forms: the digits go where they belong, the year's two digits are
// required, and a date that does not read is refused with its message.
#include "Ambiente.h"
#include "platform/Campos.h"
#include "platform/Formulario.h"
#include "platform/Relogio.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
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
    void todo_caminho_de_entrada_da_a_data_ou_recusa_data();
    void todo_caminho_de_entrada_da_a_data_ou_recusa();
    void digito_apos_a_data_mostrada_comeca_outra_data();
    void digito_apos_a_data_mostrada_comeca_outra();
    void fim_do_ano_apagado_e_digitado_de_novo_guarda_dia_e_mes_data();
    void fim_do_ano_apagado_e_digitado_de_novo_guarda_dia_e_mes();
};

namespace {

// A form with one date field and a button beside it.
struct FormaData {
    // The form owns the field and the button through its layout; campo and botao point into it.
    Formulario f;
    QLineEdit *campo;
    QPushButton *botao;
    explicit FormaData(bool livre = false)
    {
        // livre picks DataLivre, the field without a mask, instead of the masked Data.
        campo = Campos::Campo(&f, "MaskEdit1");
        if (livre)
            Campos::DataLivre(campo);
        else
            Campos::Data(campo);
        // The width leaves blank room right of the digits, so clicks at width() - 4 land past the
        // last character.
        campo->setMinimumWidth(160);
        // The button is where focus goes when a test leaves the field.
        botao = Campos::Botao(&f, "BitBtn1", QStringLiteral("OK"));
        auto *v = new QVBoxLayout(&f);
        v->addWidget(campo);
        v->addWidget(botao);
        f.show();
        // Clicks and keys only reach the widgets once the window is exposed.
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
    // A masked blank is part of the text, so the message quotes "01/04/2 " with a trailing space
    // and "01/04/  " with two.
    QTest::newRow("ano de um digito") << "01/04/2" << QDate() << "'01/04/2 ' não é uma data válida";
    QTest::newRow("sem o ano") << "0104" << QDate() << "'01/04/  ' não é uma data válida";
    // Well-formed digits still fail when the day does not exist: 31 February.
    QTest::newRow("dia que nao existe") << "310226" << QDate() << "'31/02/26' não é uma data válida";
    // An empty field reads as an invalid date yet raises no message, so ConfereData accepts it and
    // the held date becomes invalid.
    QTest::newRow("vazio") << "" << QDate() << QString();
}

// The field is entered by a click, typed into, and read as a form saving it does.
void TestCamposData::digitos_digitados_viram_o_dia_ou_sao_recusados()
{
    QFETCH(QString, digitado);
    QFETCH(QDate, data);
    QFETCH(QString, mensagem);
    Ambiente amb(false);
    // Today is fixed, so two-digit years resolve the same way on every run: "26" reads as 2026.
    amb.fixaData(QDate(2026, 6, 15));
    FormaData forma;
    QTest::mouseClick(forma.campo, Qt::LeftButton, {}, forma.campo->rect().center());
    QTest::keyClicks(forma.campo, digitado);
    QCOMPARE(Campos::LeData(forma.campo), data);
    const QDate guardada(2020, 5, 5);
    QDate dia = guardada;
    // ConfereData reports to the form the way a save does; amb.textos() collects the messages
    // shown.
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
        // A click near the left edge puts the cursor at the start before the first digits are
        // typed.
        QTest::mouseClick(forma.campo, Qt::LeftButton, {}, QPoint(4, forma.campo->height() / 2));
        QTest::keyClicks(forma.campo, antes);
    }
    // Clicking the button takes focus away, so the next click enters the field again.
    QTest::mouseClick(forma.botao, Qt::LeftButton);
    // The far right of the field, past its last blank.
    QTest::mouseClick(forma.campo, Qt::LeftButton, {}, QPoint(forma.campo->width() - 4, forma.campo->height() / 2));
    QTest::keyClicks(forma.campo, depois);
    // The later digits fill the first blank, wherever the click landed: "16" then "1226" gives
    // 16/12/26.
    QCOMPARE(forma.campo->text(), texto);
}

void TestCamposData::campo_sem_mascara_le_so_datas_inteiras_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QDate>("data");
    QTest::newRow("seis digitos") << "010481" << QDate(1981, 4, 1);
    QTest::newRow("oito digitos") << "01041981" << QDate(1981, 4, 1);
    // The plain field takes single-digit day and month between bars.
    QTest::newRow("barras sem zeros") << "1/4/26" << QDate(2026, 4, 1);
    QTest::newRow("ano de um digito") << "01/04/2" << QDate();
    QTest::newRow("sem ano") << "01/04" << QDate();
    // Four digits with no year are refused; a year is required here too.
    QTest::newRow("quatro digitos") << "0104" << QDate();
}

void TestCamposData::campo_sem_mascara_le_so_datas_inteiras()
{
    QFETCH(QString, texto);
    QFETCH(QDate, data);
    Ambiente amb(false);
    amb.fixaData(QDate(2026, 6, 15));
    Formulario f;
    // This field gets neither Data nor DataLivre, yet LeData still reads it.
    auto *campo = Campos::Campo(&f, "Edit1");
    (new QVBoxLayout(&f))->addWidget(campo);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f, EsperaMaxima));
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
    // With today in 2026, a two-digit year falls in 1976..2075: "75" is 2075 and "76" is 1976.
    // Four-digit years outside that span stay as typed, and three- or seven-digit input is
    // refused.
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
    // Every row runs on both fields, so the masked and unmasked parsers must agree.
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
    // The held date is far from every row, so a refused entry that changed it would show.
    const QDate guardada(1950, 1, 20);
    QDate dia = guardada;
    const bool aceita = Campos::ConfereData(forma.campo, dia, &forma.f);
    QCOMPARE(aceita, data.isValid());
    QCOMPARE(dia, aceita ? data : guardada);   // refused: the date held stays
    if (aceita) {
        QVERIFY(amb.textos().isEmpty());
    } else {
        QCOMPARE(amb.textos().size(), 1);
        // The message begins with the field's text, which differs between the two fields, so only
        // its ending is checked.
        QVERIFY2(amb.textos().first().endsWith(QStringLiteral("' não é uma data válida")), qPrintable(amb.textos().first()));
    }
}

void TestCamposData::data_guardada_mostrada_e_lida_de_volta_e_a_mesma_data()
{
    QTest::addColumn<bool>("livre");
    QTest::addColumn<QDate>("data");
    QTest::addColumn<QString>("texto");     // what the field shows
    struct Linha { const char *nome; QDate data; const char *texto; };
    // TextoDaData writes the year with two digits only when those two digits read back as the same
    // year (1976..2075 for 2026), and with four otherwise: 1975 and 2076 are written whole.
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
    // Shown, the text matches TextoDaData, and reading it back gives the stored date again.
    Campos::MostraData(forma.campo, data);
    QCOMPARE(forma.campo->text(), texto);
    QCOMPARE(Campos::LeData(forma.campo), data);
    // Right after MostraData the field counts as unchanged.
    QVERIFY(!Campos::DataMudou(forma.campo, data));
    QTest::mouseClick(forma.campo, Qt::LeftButton, {}, forma.campo->rect().center());
    // End and Backspace remove the year's last digit, which counts as a change.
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
    // A year outside the window is shown with four digits even in the masked field.
    Campos::MostraData(forma.campo, QDate(1950, 1, 20));
    QCOMPARE(forma.campo->displayText(), QStringLiteral("20/01/1950"));
    QTest::mouseClick(forma.campo, Qt::LeftButton, {}, forma.campo->rect().center());
    // Select all and Delete empty the field; the mask must then go back to "__/__/__", the
    // two-digit form, so that six typed digits give 10/06/26.
    QTest::keyClick(forma.campo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(forma.campo, Qt::Key_Delete);
    QCOMPARE(forma.campo->displayText(), QStringLiteral("__/__/__"));
    QTest::keyClicks(forma.campo, QStringLiteral("100626"));
    QCOMPARE(forma.campo->text(), QStringLiteral("10/06/26"));
    QCOMPARE(Campos::LeData(forma.campo), QDate(2026, 6, 10));
}

namespace {

// The text comes into the field by caminho, as the operator's hand brings it.
void entra(FormaData &forma, const QString &caminho, const QString &texto)
{
    QLineEdit *c = forma.campo;
    // The paste paths put the text on the clipboard or the selection first, then use the
    // operator's gesture.
    QClipboard *area = QGuiApplication::clipboard();
    const int meio = c->height() / 2;
    if (caminho == "teclas") {
        QTest::mouseClick(c, Qt::LeftButton, {}, c->rect().center());
        QTest::keyClicks(c, texto);
    } else if (caminho == "teclas depois do clique no fim") {
        QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(c->width() - 4, meio));
        QTest::keyClicks(c, texto);
    } else if (caminho == "teclas depois do tab") {
        // entered from the button by Tab: the whole date selected, typed over
        QTest::mouseClick(forma.botao, Qt::LeftButton);
        // Tab from the button is meant to select the whole shown date, so the typed text replaces
        // it.
        QTest::keyClick(forma.botao, Qt::Key_Tab);
        // QTRY_VERIFY polls until focus arrives instead of assuming it is there after the key.
        QTRY_VERIFY(c->hasFocus());
        QTest::keyClicks(c, texto);
    } else if (caminho == "teclas depois do clique no comeco") {
        // Click and Home place the cursor before a shown date, so the typed text goes in front of
        // it; the data marks this path as not exact.
        QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(2, meio));
        QTest::keyClick(c, Qt::Key_Home);
        QTest::keyClicks(c, texto);
    } else if (caminho == "ctrl+v" || caminho == "shift+insert") {
        area->setText(texto);
        QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(c->width() - 4, meio));
        if (caminho == "ctrl+v")
            QTest::keyClick(c, Qt::Key_V, Qt::ControlModifier);
        else
            QTest::keyClick(c, Qt::Key_Insert, Qt::ShiftModifier);
    } else if (caminho == "menu") {
        area->setText(texto);
        const QPoint ponto(c->width() - 4, meio);
        QString motivo;
        // ColaPeloMenu is given the lambda that opens the field's context menu at its right end,
        // the longest wait, and a string to fill with the reason it failed.
        QVERIFY2(ColaPeloMenu([&] {
                     QContextMenuEvent pede(QContextMenuEvent::Mouse, ponto, c->mapToGlobal(ponto));
                     QApplication::sendEvent(c, &pede);
                 }, EsperaMaxima, &motivo),
                 qPrintable(motivo));
    } else if (caminho == "botao do meio") {
        // The middle button pastes from the selection, not the clipboard; the test skips this path
        // where there is no selection.
        area->setText(texto, QClipboard::Selection);
        QTest::mouseClick(c, Qt::MiddleButton, {}, QPoint(c->width() - 4, meio));
    } else if (caminho == "soltar") {
        QMimeData dados;
        dados.setText(texto);
        const QPoint ponto(c->width() - 4, meio);
        // The drag is delivered as enter, move and drop events sent straight to the field; both
        // enter and drop must be accepted, or the text never arrives.
        QDragEnterEvent chega(ponto, Qt::CopyAction, &dados, Qt::LeftButton, {});
        QApplication::sendEvent(c, &chega);
        QVERIFY(chega.isAccepted());
        QDragMoveEvent move(ponto, Qt::CopyAction, &dados, Qt::LeftButton, {});
        QApplication::sendEvent(c, &move);
        QDropEvent solta(ponto, Qt::CopyAction, &dados, Qt::LeftButton, {});
        QApplication::sendEvent(c, &solta);
        QVERIFY(solta.isAccepted());
    } else {
        // An unknown path fails the test, so a misspelt row cannot pass silently.
        QFAIL(qPrintable("caminho desconhecido: " + caminho));
    }
}

}

// Whatever way a date comes in, into a field empty or showing a stored date, the field
// holds that date, or it does not read and the save refuses it with the field's message,
// the stored date kept. Digits never run into a shown date's year.
void TestCamposData::todo_caminho_de_entrada_da_a_data_ou_recusa_data()
{
    QTest::addColumn<QString>("caminho");
    QTest::addColumn<bool>("livre");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QDate>("data");      // invalid: refused
    QTest::addColumn<bool>("exata");      // false: refused is also sound
    struct Linha { const char *texto; QDate data; };
    // The accepted years run from 1800 through 2199: 1799 and 2200 are refused, and so are "2615"
    // and a three-digit year.
    const Linha linhas[] = {
        {"100626", QDate(2026, 6, 10)},
        {"10/06/26", QDate(2026, 6, 10)},
        {"10062026", QDate(2026, 6, 10)},
        {"10/06/2026", QDate(2026, 6, 10)},
        {"10/06/1975", QDate(1975, 6, 10)},
        {"150326", QDate(2026, 3, 15)},
        {"10/06/1799", QDate()},
        {"10/06/1800", QDate(1800, 6, 10)},
        {"10/06/2199", QDate(2199, 6, 10)},
        {"10/06/2200", QDate()},
        {"2615", QDate()},
        {"10/06/197", QDate()},
    };
    const char *caminhos[] = {"teclas", "teclas depois do tab", "teclas depois do clique no fim", "teclas depois do clique no comeco", "ctrl+v",
                              "shift+insert", "menu", "botao do meio", "soltar"};
    // Rows are every path times both fields times every text; only the click at the start is
    // marked not exact.
    for (const char *caminho : caminhos)
        for (bool livre : {false, true})
            for (const Linha &l : linhas)
                QTest::newRow(qPrintable(QStringLiteral("%1, %2: %3").arg(QLatin1String(caminho),
                                                                          livre ? QStringLiteral("sem mascara") : QStringLiteral("mascara"),
                                                                          QLatin1String(l.texto))))
                    << QString::fromLatin1(caminho) << livre << QString::fromLatin1(l.texto) << l.data
                    << (QLatin1String(caminho) != QLatin1String("teclas depois do clique no comeco"));
}

void TestCamposData::todo_caminho_de_entrada_da_a_data_ou_recusa()
{
    QFETCH(QString, caminho);
    QFETCH(bool, livre);
    QFETCH(QString, texto);
    QFETCH(QDate, data);
    QFETCH(bool, exata);
    // Platforms without a selection cannot test the middle button.
    if (caminho == "botao do meio" && !QGuiApplication::clipboard()->supportsSelection())
        QSKIP("sem selecao nesta tela");
    Ambiente amb(false);
    amb.fixaData(QDate(2026, 6, 15));
    FormaData forma(livre);
    const QDate guardada(2026, 3, 20);
    // Apart from plain "teclas", the field first shows the stored 2026-03-20, so every path also
    // enters over a shown date.
    if (caminho != "teclas")
        Campos::MostraData(forma.campo, guardada);
    // textEdited fires for edits made through the field, not for setText, so a count above zero
    // shows the form saw the change.
    QSignalSpy editado(forma.campo, &QLineEdit::textEdited);
    entra(forma, caminho, texto);
    // A QVERIFY failing inside entra only returns from entra, so this stops the test before it
    // reads a field in an unknown state.
    if (QTest::currentTestFailed())
        return;
    const QDate lida = Campos::LeData(forma.campo);
    // On the inexact path a refusal is also sound, so the read is compared only when it gave a
    // date.
    if (exata || lida.isValid())
        QCOMPARE(lida, data);
    QDate dia = guardada;
    const bool aceita = Campos::ConfereData(forma.campo, dia, &forma.f);
    QCOMPARE(aceita, lida.isValid());
    QCOMPARE(dia, aceita ? lida : guardada);   // refused: the date held stays
    if (aceita) {
        QCOMPARE(amb.textos(), QStringList());
        QVERIFY(editado.count() > 0);   // the form sees the field typed over
        // A date equal to the stored one may legitimately leave DataMudou false.
        QVERIFY(Campos::DataMudou(forma.campo, guardada) || lida == guardada);
    } else {
        QCOMPARE(amb.textos().size(), 1);
        QVERIFY2(amb.textos().first().endsWith(QStringLiteral("' não é uma data válida")), qPrintable(amb.textos().first()));
    }
}

void TestCamposData::digito_apos_a_data_mostrada_comeca_outra_data()
{
    QTest::addColumn<bool>("livre");
    QTest::addColumn<QDate>("mostrada");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QDate>("data");   // invalid: refused
    for (bool livre : {false, true}) {
        const QString m = livre ? QStringLiteral("sem mascara: ") : QStringLiteral("mascara: ");
        QTest::newRow(qPrintable(m + "ano curto e seis digitos")) << livre << QDate(2026, 3, 20) << "150326" << QDate(2026, 3, 15);
        QTest::newRow(qPrintable(m + "ano curto e oito digitos")) << livre << QDate(2026, 3, 20) << "15032027" << QDate(2027, 3, 15);
        QTest::newRow(qPrintable(m + "ano longo e seis digitos")) << livre << QDate(1950, 1, 20) << "150326" << QDate(2026, 3, 15);
        QTest::newRow(qPrintable(m + "ano curto e dois digitos")) << livre << QDate(2026, 3, 20) << "15" << QDate();
        // Shown 20/03/20, digits appended to its year could make 2015; the new date must be
        // 2026-03-15 instead.
        QTest::newRow(qPrintable(m + "ano que viraria 2015")) << livre << QDate(2020, 3, 20) << "150326" << QDate(2026, 3, 15);
    }
}

// A digit typed after a whole date the program showed (the cursor put after it by a
// click, by End, or by the focus coming back) starts a new date: it never becomes part
// of the year.
void TestCamposData::digito_apos_a_data_mostrada_comeca_outra()
{
    QFETCH(bool, livre);
    QFETCH(QDate, mostrada);
    QFETCH(QString, texto);
    QFETCH(QDate, data);
    Ambiente amb(false);
    amb.fixaData(QDate(2026, 6, 15));
    // Each of the three ways builds a fresh form, so none inherits the cursor or state of the one
    // before.
    for (int jeito = 0; jeito < 3; ++jeito) {
        FormaData forma(livre);
        Campos::MostraData(forma.campo, mostrada);
        // Way 0 clicks at the end, way 1 clicks at the start then presses End, and way 2 retypes
        // the date, leaves and clicks back at the end.
        if (jeito == 0) {
            QTest::mouseClick(forma.campo, Qt::LeftButton, {}, QPoint(forma.campo->width() - 4, forma.campo->height() / 2));
        } else if (jeito == 1) {
            QTest::mouseClick(forma.campo, Qt::LeftButton, {}, QPoint(2, forma.campo->height() / 2));
            QTest::keyClick(forma.campo, Qt::Key_End);
        } else {
            // typed whole before, the field left and entered again
            QTest::mouseClick(forma.campo, Qt::LeftButton, {}, forma.campo->rect().center());
            // Ctrl+A selects the shown date so the typed copy replaces it instead of adding to it.
            QTest::keyClick(forma.campo, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(forma.campo, Campos::TextoDaData(mostrada));
            QTest::mouseClick(forma.botao, Qt::LeftButton);
            QTest::mouseClick(forma.campo, Qt::LeftButton, {}, QPoint(forma.campo->width() - 4, forma.campo->height() / 2));
        }
        // Before typing, the field still reads the shown date whichever way the cursor got there.
        QCOMPARE(Campos::LeData(forma.campo), mostrada);
        QTest::keyClicks(forma.campo, texto);
        // The typed digits alone decide the date: "15" by itself is refused rather than joined to
        // the old year.
        QCOMPARE(Campos::LeData(forma.campo), data);
    }
}

void TestCamposData::fim_do_ano_apagado_e_digitado_de_novo_guarda_dia_e_mes_data()
{
    QTest::addColumn<bool>("livre");
    QTest::addColumn<QDate>("mostrada");
    QTest::addColumn<int>("apagados");   // Backspaces after a click at the end
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QDate>("data");
    for (bool livre : {false, true}) {
        const QString m = livre ? QStringLiteral("sem mascara: ") : QStringLiteral("mascara: ");
        QTest::newRow(qPrintable(m + "1950 vira 1960")) << livre << QDate(1950, 1, 20) << 2 << "60" << QDate(1960, 1, 20);
        QTest::newRow(qPrintable(m + "1950 vira 1951")) << livre << QDate(1950, 1, 20) << 1 << "1" << QDate(1951, 1, 20);
        QTest::newRow(qPrintable(m + "26 vira 27")) << livre << QDate(2026, 3, 27) << 1 << "7" << QDate(2027, 3, 27);
        QTest::newRow(qPrintable(m + "26 vira 30")) << livre << QDate(2026, 3, 27) << 2 << "30" << QDate(2030, 3, 27);
        // Two Backspaces leave "27/03/" and "1999" becomes the whole year, so the masked field
        // must widen to four digits.
        QTest::newRow(qPrintable(m + "ano curto vira inteiro")) << livre << QDate(2026, 3, 27) << 2 << "1999" << QDate(1999, 3, 27);
        QTest::newRow(qPrintable(m + "ano curto vira 2027")) << livre << QDate(2026, 3, 27) << 2 << "2027" << QDate(2027, 3, 27);
        // a mask's Backspace steps over the bars; without one the bars are typed again
        QTest::newRow(qPrintable(m + "mes e ano de novo"))
            << livre << QDate(2026, 3, 27) << (livre ? 5 : 4) << (livre ? "04/28" : "0428") << QDate(2028, 4, 27);
    }
}

// A shown date, a click at its end, the year's last digits taken back with Backspace and
// typed again: the day and month stay, the year is the one typed.
void TestCamposData::fim_do_ano_apagado_e_digitado_de_novo_guarda_dia_e_mes()
{
    QFETCH(bool, livre);
    QFETCH(QDate, mostrada);
    QFETCH(int, apagados);
    QFETCH(QString, texto);
    QFETCH(QDate, data);
    Ambiente amb(false);
    amb.fixaData(QDate(2026, 6, 15));
    FormaData forma(livre);
    Campos::MostraData(forma.campo, mostrada);
    QTest::mouseClick(forma.campo, Qt::LeftButton, {}, QPoint(forma.campo->width() - 4, forma.campo->height() / 2));
    // Each Backspace takes one character left of the cursor; in the masked field the bars are
    // stepped over.
    for (int i = 0; i < apagados; ++i)
        QTest::keyClick(forma.campo, Qt::Key_Backspace);
    QTest::keyClicks(forma.campo, texto);
    QCOMPARE(Campos::LeData(forma.campo), data);
    // dia starts invalid, so only an accepted entry can give it the expected date.
    QDate dia;
    QVERIFY(Campos::ConfereData(forma.campo, dia, &forma.f));
    QCOMPARE(dia, data);
    // An accepted date raises no message.
    QCOMPARE(amb.textos(), QStringList());
}

QTEST_MAIN(TestCamposData)
#include "tst_camposdata.moc"
