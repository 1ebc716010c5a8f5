/*
 * Tests the session picker for a terminal. It lists each distinct session and day on which that
 * terminal sold, as a five-digit session number, " - " and the date, and hands back the chosen
 * line through Label9 or Retorno. Sales rows are inserted straight into ESTFIC on the main
 * connection. The last test compares ListaCaixas with a grouped query over the same table. Tests
 * that press keys show the form and wait for it to become active first.
 */
#include "Ambiente.h"
#include "core/Formularios.h"
#include "core/Login.h"
#include "core/Sessao.h"
#include "core/UnitTabela.h"
#include "platform/Formato.h"
#include "sales/UnitVerCaixa.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

class TestVerCaixa : public QObject {
    Q_OBJECT
private slots:
    void lista_caixas_do_terminal_com_cinco_digitos_mais_recentes_primeiro();
    void ao_sair_do_terminal_lista_do_mais_antigo();
    void enter_na_lista_devolve_a_linha_em_label9();
    void terminal_que_nao_vendeu_devolve_zero();
    void enter_sem_escolher_linha_devolve_zero_data();
    void enter_sem_escolher_linha_devolve_zero();
    void terminal_que_nao_e_numero_mostra_o_erro_e_guarda_a_lista();
    void lista_as_mesmas_linhas_que_a_leitura_agrupada_do_razao_data();
    void lista_as_mesmas_linhas_que_a_leitura_agrupada_do_razao();
};

// Binds caixa as a QVariant so a typed null can be stored for a sale with no session, and reports
// the database's error text on failure.
static void estfic(int id, const QDate &dia, const QVariant &caixa, int terminal)
{
    QSqlQuery q(Logon->Conecta);
    q.prepare("INSERT INTO ESTFIC (ID, DATA, CAIXA, TERMINAL) VALUES (?, ?, ?, ?)");
    q.addBindValue(id);
    q.addBindValue(dia);
    q.addBindValue(caixa);
    q.addBindValue(terminal);
    QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
}

// Session 12 sold on two days, 13 on one, 20 at another terminal; one row without a session.
static void vendas()
{
    estfic(1, QDate(2009, 5, 3), 12, 1);
    estfic(2, QDate(2009, 5, 3), 12, 1);
    estfic(3, QDate(2009, 5, 4), 12, 1);
    estfic(4, QDate(2009, 5, 5), 13, 1);
    // A null Int variant stores NULL in CAIXA.
    estfic(5, QDate(2009, 5, 6), QVariant(QMetaType(QMetaType::Int)), 1);
    estfic(6, QDate(2009, 5, 7), 20, 2);
}

static QStringList itens(QListWidget *l)
{
    QStringList r;
    for (int i = 0; i < l->count(); ++i)
        r << l->item(i)->text();
    return r;
}

void TestVerCaixa::lista_caixas_do_terminal_com_cinco_digitos_mais_recentes_primeiro()
{
    Ambiente amb;
    vendas();
    Sessao.NumTerminal = 1;
    TFormVerCaixa f;
    QCOMPARE(f.findChild<QLineEdit *>("Edit1")->text(), QString("1"));
    // Three lines for terminal 1: the row with no session and terminal 2's row are left out, and
    // session 12's two rows on 03/05 make one line; the newest date comes first, written as
    // dd/MM/yy.
    QCOMPARE(itens(f.findChild<QListWidget *>("ListBox1")),
             QStringList({"00013 - 05/05/09", "00012 - 04/05/09", "00012 - 03/05/09"}));
    // Label9 starts at "0" before anything is chosen.
    QCOMPARE(f.findChild<QLabel *>("Label9")->text(), QString("0"));
}

void TestVerCaixa::ao_sair_do_terminal_lista_do_mais_antigo()
{
    Ambiente amb;
    vendas();
    Sessao.NumTerminal = 1;
    TFormVerCaixa f;
    f.show();
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f, EsperaMaxima));
    auto *edit = f.findChild<QLineEdit *>("Edit1");
    auto *lista = f.findChild<QListWidget *>("ListBox1");
    edit->setFocus();
    // Return in the terminal field reloads the list, now oldest first.
    Tecla(edit, Qt::Key_Return);
    QCOMPARE(itens(lista), QStringList({"00012 - 03/05/09", "00012 - 04/05/09", "00013 - 05/05/09"}));

    edit->setFocus();
    edit->setText("2");
    // Moving focus out of the field after changing it to 2 reloads the list for terminal 2.
    lista->setFocus();
    QCOMPARE(itens(lista), QStringList({"00020 - 07/05/09"}));
}

void TestVerCaixa::enter_na_lista_devolve_a_linha_em_label9()
{
    Ambiente amb;
    vendas();
    Sessao.NumTerminal = 1;
    AoAbrir("TFormVerCaixa", [](QWidget *w) {
        auto *lista = w->findChild<QListWidget *>("ListBox1");
        lista->setFocus();
        Tecla(lista, Qt::Key_Down);   // the first line: none is chosen when the picker opens
        Tecla(lista, Qt::Key_Down);
        // Return accepts the second line: its full text goes to Label9, and its first five
        // characters give the session number 00012.
        Tecla(lista, Qt::Key_Return);
    });
    const int r = Formularios::Executa("TFormVerCaixa", nullptr, {}, [](QDialog *d) {
        QCOMPARE(d->findChild<QLabel *>("Label9")->text(), QString("00012 - 04/05/09"));
        QCOMPARE(d->findChild<QLabel *>("Label9")->text().left(5), QString("00012"));
    });
    QCOMPARE(r, int(QDialog::Accepted));
}

void TestVerCaixa::terminal_que_nao_vendeu_devolve_zero()
{
    Ambiente amb;
    vendas();
    Sessao.NumTerminal = 5;
    TFormVerCaixa f;
    f.show();
    auto *lista = f.findChild<QListWidget *>("ListBox1");
    QCOMPARE(lista->count(), 0);
    // Double-clicking an empty list closes the picker, and Retorno gives "0".
    ClicaDuplo(lista->viewport());
    QVERIFY(!f.isVisible());
    QCOMPARE(f.Retorno(), QString("0"));
}

void TestVerCaixa::enter_sem_escolher_linha_devolve_zero_data()
{
    // Both rows press Return with no line selected; the second reloads the list first, to show
    // that a reload leaves nothing selected.
    QTest::addColumn<bool>("trocaTerminal");
    QTest::newRow("ao abrir") << false;
    QTest::newRow("depois de trocar o terminal") << true;
}

void TestVerCaixa::enter_sem_escolher_linha_devolve_zero()
{
    QFETCH(bool, trocaTerminal);
    Ambiente amb;
    vendas();
    Sessao.NumTerminal = 1;
    TFormVerCaixa f;
    f.show();
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f, EsperaMaxima));
    auto *lista = f.findChild<QListWidget *>("ListBox1");
    QCOMPARE(lista->count(), 3);
    if (trocaTerminal) {
        auto *edit = f.findChild<QLineEdit *>("Edit1");
        edit->setFocus();
        Tecla(edit, Qt::Key_Return);   // the list again, oldest first
        QCOMPARE(lista->count(), 3);
    }
    lista->setFocus();
    // The list has items but none is selected, so Return must close the picker with "0".
    QVERIFY(lista->selectedItems().isEmpty());
    Tecla(lista, Qt::Key_Return);
    QVERIFY(!f.isVisible());
    QCOMPARE(f.Retorno(), QString("0"));
}

void TestVerCaixa::terminal_que_nao_e_numero_mostra_o_erro_e_guarda_a_lista()
{
    Ambiente amb;
    vendas();
    Sessao.NumTerminal = 2;
    TFormVerCaixa f;
    f.show();
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f, EsperaMaxima));
    auto *edit = f.findChild<QLineEdit *>("Edit1");
    auto *lista = f.findChild<QListWidget *>("ListBox1");
    edit->setFocus();
    // Leaving the field with "x" must show one Erro box quoting the text, and the list keeps
    // terminal 2's line.
    edit->setText("x");
    lista->setFocus();
    QCOMPARE(amb.caixas.size(), 1);
    QCOMPARE(amb.caixas[0].tipo, Mensagens::Tipo::Erro);
    QVERIFY2(amb.caixas[0].texto.contains("'x' não é um número de terminal válido."), qPrintable(amb.caixas[0].texto));
    QCOMPARE(itens(lista), QStringList({"00020 - 07/05/09"}));
}


void TestVerCaixa::lista_as_mesmas_linhas_que_a_leitura_agrupada_do_razao_data()
{
    // recentesPrimeiro chooses DESC or ASC by date; terminal 9 has no rows, so both sides must be
    // empty.
    QTest::addColumn<bool>("recentesPrimeiro");
    QTest::addColumn<int>("terminal");
    QTest::newRow("mais antigos primeiro") << false << 1;
    QTest::newRow("mais recentes primeiro") << true << 1;
    QTest::newRow("outro terminal") << true << 2;
    QTest::newRow("terminal sem vendas") << false << 9;
}

// Sessions over several days, two sessions on one day, a row without a date, rows
// without a session and another terminal's rows, against the ledger read whole and
// grouped.
void TestVerCaixa::lista_as_mesmas_linhas_que_a_leitura_agrupada_do_razao()
{
    QFETCH(bool, recentesPrimeiro);
    QFETCH(int, terminal);
    Ambiente amb;
    const QVariant semCaixa(QMetaType(QMetaType::Int));
    int id = 1;
    // Session c sells on 1 + c % 3 days, starting 2010-01-01 plus 2c days, with three rows a day:
    // session 2 sells on 5, 6 and 7 January and session 3 on 7 January, so two sessions already
    // share a day before session 31 is added.
    for (int caixa = 1; caixa <= 30; ++caixa)
        for (int dia = 0; dia < 1 + caixa % 3; ++dia)
            for (int linha = 0; linha < 3; ++linha)
                estfic(id++, QDate(2010, 1, 1).addDays(caixa * 2 + dia), caixa, 1);
    estfic(id++, QDate(2010, 1, 5), 31, 1);   // session 31 on session 2's day
    estfic(id++, QDate(2010, 1, 9), semCaixa, 1);
    estfic(id++, QDate(2010, 2, 1), 7, 2);
    estfic(id++, QDate(2010, 2, 2), 8, 2);
    {
        QSqlQuery q(Logon->Conecta);
        // A row with no DATA, inserted directly because estfic always binds a date.
        QVERIFY(q.exec("INSERT INTO ESTFIC (ID, CAIXA, TERMINAL) VALUES (9000, 40, 1)"));   // no date
    }

    QSqlQuery q(Logon->Conecta);
    // The reference groups by date and session and orders sessions within a date ascending,
    // whatever the date order.
    q.prepare(QString("SELECT DATA, CAIXA, COUNT(*) FROM ESTFIC WHERE TERMINAL = ? GROUP BY DATA, CAIXA "
                      "ORDER BY DATA %1, CAIXA").arg(recentesPrimeiro ? "DESC" : "ASC"));
    q.addBindValue(terminal);
    QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    QStringList esperadas;
    while (q.next())
        if (!q.value(1).isNull())
            esperadas << FormataValor("00000", q.value(1).toDouble()) + " - " + TextoData(q.value(0).toDate());

    QStringList linhas;
    QString erro;
    // ListaCaixas takes the terminal as text and fills linhas; when it returns false, erro holds
    // the text shown on failure.
    QVERIFY2(ListaCaixas(Logon->Conecta, QString::number(terminal), recentesPrimeiro, linhas, &erro), qPrintable(erro));
    QCOMPARE(linhas, esperadas);
}

QTEST_MAIN(TestVerCaixa)
#include "tst_vercaixa.moc"
