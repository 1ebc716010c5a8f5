/*
 * Tests the cash session rules against the local database. Opening numbers a session as the stored
 * counter plus one and records an opening row. Closing stores both messages and zeroes the open
 * session while keeping the counter. Reopening accepts only numbers from zero up to the counter.
 * Each test builds a fresh Ambiente first, so it starts from newly copied database files. The form
 * tests arm an AoAbrir action before Formularios::Executa, keep a global Tabela in place while the
 * form runs, and read the results from the database afterward.
 */
#include "Ambiente.h"
#include "Filho.h"
#include "core/Formularios.h"
#include "core/Login.h"
#include "core/Sessao.h"
#include "core/UnitTabela.h"
#include "sales/SessaoCaixa.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QtTest>

class TestSessaoCaixa : public QObject {
    Q_OBJECT
private slots:
    void abrir_numera_com_numedador_mais_um_e_grava_a_abertura();
    void abrir_com_caixa_aberto_nao_grava_nada();
    void fechar_grava_as_mensagens_inteiras_e_zera_o_caixa();
    void tela_de_fechamento_grava_os_quarenta_caracteres_de_cada_mensagem();
    void reabrir_aceita_ate_numedador_e_zero_fica_fechado_data();
    void reabrir_aceita_ate_numedador_e_zero_fica_fechado();
    void tela_abre_caixa_com_a_data_do_relogio_e_o_operador();
    void fechamento_que_falha_mostra_o_erro_e_nao_diz_fechado();
};

// Returns the first column of the first row, or an invalid QVariant when the query fails or finds
// no row, so a count or number read through toInt comes back as 0 in those cases.
static QVariant local(const QString &sql)
{
    QSqlQuery q(Logon->ConLocal);
    if (!q.exec(sql) || !q.next())
        return QVariant();
    return q.value(0);
}

// Has no WHERE clause, so it sets the open session and the counter on every row of CONTCAIXA; for
// example (0, 12) means no session is open and the next opening is expected to get 13.
static void defineCaixa(int caixa, int numedador)
{
    QSqlQuery q(Logon->ConLocal);
    q.prepare("UPDATE CONTCAIXA SET CAIXA = ?, NUMEDADOR = ?");
    q.addBindValue(caixa);
    q.addBindValue(numedador);
    QVERIFY(q.exec());
}

void TestSessaoCaixa::abrir_numera_com_numedador_mais_um_e_grava_a_abertura()
{
    Ambiente amb;
    TTabela tab;
    // With the counter at 12 and no session open, the opening must be numbered 12 + 1 = 13, and
    // both CAIXA and NUMEDADOR must then read 13.
    defineCaixa(0, 12);
    const ResultadoCaixa r = AbreCaixa(tab, QDate(2026, 3, 9), 150.25, "MARIA");
    QCOMPARE(int(r.desfecho), int(DesfechoCaixa::Feito));
    QCOMPARE(r.caixa, 13);
    QCOMPARE(local("SELECT CAIXA FROM CONTCAIXA").toInt(), 13);
    QCOMPARE(local("SELECT NUMEDADOR FROM CONTCAIXA").toInt(), 13);
    QCOMPARE(local("SELECT COUNT(*) FROM CONTDATA WHERE CAIXA = 13 AND ABERTURA = 150.25 AND OPERADOR = 'MARIA' "
                   "AND DATA = '2026-03-09'").toInt(), 1);
    QVERIFY(local("SELECT NUMERADOR FROM CONTDATA").isNull());
    // LeEstadoCaixa must read back the same session number and operator that the opening stored.
    const EstadoCaixa e = LeEstadoCaixa(tab);
    QCOMPARE(e.caixa, 13);
    QCOMPARE(e.operador, QString("MARIA"));
}

void TestSessaoCaixa::abrir_com_caixa_aberto_nao_grava_nada()
{
    Ambiente amb;
    TTabela tab;
    // In a fresh environment the first opening gets session 1; a second opening while it is still
    // open must be refused with JaAberto, leaving one CONTDATA row and the counter at 1.
    QCOMPARE(int(AbreCaixa(tab, QDate(2026, 3, 9), 0, "A").desfecho), int(DesfechoCaixa::Feito));
    QCOMPARE(int(AbreCaixa(tab, QDate(2026, 3, 9), 0, "A").desfecho), int(DesfechoCaixa::JaAberto));
    QCOMPARE(local("SELECT COUNT(*) FROM CONTDATA").toInt(), 1);
    QCOMPARE(local("SELECT NUMEDADOR FROM CONTCAIXA").toInt(), 1);
}

void TestSessaoCaixa::fechar_grava_as_mensagens_inteiras_e_zera_o_caixa()
{
    Ambiente amb;
    TTabela tab;
    // Closing before anything is opened is reported as JaFechado.
    QCOMPARE(int(FechaCaixa(tab, Logon->ConLocal, "X", "Y").desfecho), int(DesfechoCaixa::JaFechado));
    AbreCaixa(tab, QDate(2026, 3, 9), 10, "A");
    // A message of exactly 40 characters checks that closing keeps the full length.
    const QString m1 = QString(40, 'A'), m2 = "CONFERIDO";
    const ResultadoCaixa r = FechaCaixa(tab, Logon->ConLocal, m1, m2);
    QCOMPARE(int(r.desfecho), int(DesfechoCaixa::Feito));
    QCOMPARE(local("SELECT MENSAGEM1 FROM CONTDATA WHERE CAIXA = 1").toString(), m1);
    QCOMPARE(local("SELECT MENSAGEM2 FROM CONTDATA WHERE CAIXA = 1").toString(), m2);
    // Closing sets CAIXA to 0 but leaves NUMEDADOR at 1, which is why the next opening below gets
    // 2.
    QCOMPARE(local("SELECT CAIXA FROM CONTCAIXA").toInt(), 0);
    QCOMPARE(local("SELECT NUMEDADOR FROM CONTCAIXA").toInt(), 1);
    // The numbering goes on.
    QCOMPARE(AbreCaixa(tab, QDate(2026, 3, 10), 0, "A").caixa, 2);
}

void TestSessaoCaixa::reabrir_aceita_ate_numedador_e_zero_fica_fechado_data()
{
    // Each row sets the open session (aberto) with the counter at 12, types numero, and gives the
    // expected outcome and the CAIXA value afterward.
    QTest::addColumn<int>("aberto");
    QTest::addColumn<QString>("numero");
    QTest::addColumn<int>("desfecho");
    QTest::addColumn<int>("caixa");
    QTest::newRow("anterior") << 0 << "7" << int(DesfechoCaixa::Feito) << 7;
    QTest::newRow("o ultimo") << 0 << "12" << int(DesfechoCaixa::Feito) << 12;
    // 13 is one above the counter of 12, so it is the first number refused; 12 itself is accepted.
    QTest::newRow("acima do numedador") << 0 << "13" << int(DesfechoCaixa::NumeroInvalido) << 0;
    QTest::newRow("zero fica fechado") << 0 << "0" << int(DesfechoCaixa::Feito) << 0;
    // Text that is not a number is taken as 0: the reopening succeeds but CAIXA stays 0, the same
    // as typing "0".
    QTest::newRow("nao numero e zero") << 0 << "AB" << int(DesfechoCaixa::Feito) << 0;
    QTest::newRow("negativo") << 0 << "-3" << int(DesfechoCaixa::NumeroInvalido) << 0;
    // With session 5 already open nothing changes, and CAIXA stays 5.
    QTest::newRow("com caixa aberto") << 5 << "7" << int(DesfechoCaixa::JaAberto) << 5;
}

void TestSessaoCaixa::reabrir_aceita_ate_numedador_e_zero_fica_fechado()
{
    QFETCH(int, aberto); QFETCH(QString, numero); QFETCH(int, desfecho); QFETCH(int, caixa);
    Ambiente amb;
    TTabela tab;
    defineCaixa(aberto, 12);
    QCOMPARE(int(ReabreCaixa(tab, numero).desfecho), desfecho);
    QCOMPARE(local("SELECT CAIXA FROM CONTCAIXA").toInt(), caixa);
    // No row moves the counter, whatever the outcome.
    QCOMPARE(local("SELECT NUMEDADOR FROM CONTCAIXA").toInt(), 12);
    // After session 7 is reopened and closed, the next new session is 13, so numbering continues
    // from the counter and not from the reopened number.
    if (caixa == 7) {
        FechaCaixa(tab, Logon->ConLocal, "", "");
        QCOMPARE(AbreCaixa(tab, QDate(2026, 3, 9), 0, "A").caixa, 13);
    }
}

// Each closing field takes 40 characters, and the session keeps all of them.
void TestSessaoCaixa::tela_de_fechamento_grava_os_quarenta_caracteres_de_cada_mensagem()
{
    Ambiente amb;
    {
        TTabela tab;
        // The inner block ends this TTabela before the form runs with the global one.
        AbreCaixa(tab, QDate(2026, 3, 9), 0, "A");
    }
    const QString m1 = "OBRIGADO PELA PREFERENCIA VOLTE SEMPRE 1";
    const QString m2 = "CAIXA CONFERIDO PELA GERENCIA AS 18H 302";
    QCOMPARE(m1.size(), 40);
    // The global Tabela exists only while the form runs, and is deleted and reset to null after
    // it.
    Tabela = new TTabela;
    AoAbrir("TFormAbrFec", [&](QWidget *w) {
        Clica(filho<QPushButton>(w, "BitBtn1"));
        // Forty-five characters are typed into the field, and the database must end up with
        // exactly the first 40.
        Digita(filho<QLineEdit>(w, "Edit2"), m1 + "EXTRA");
        Digita(filho<QLineEdit>(w, "Edit5"), m2);
        Clica(filho<QPushButton>(w, "BitBtn7"));
        Clica(filho<QPushButton>(w, "BitBtn3"));
    });
    Formularios::Executa("TFormAbrFec");
    delete Tabela;
    Tabela = nullptr;
    QCOMPARE(local("SELECT CAIXA FROM CONTCAIXA").toInt(), 0);
    QCOMPARE(local("SELECT MENSAGEM1 FROM CONTDATA WHERE CAIXA = 1").toString(), m1);
    QCOMPARE(local("SELECT MENSAGEM2 FROM CONTDATA WHERE CAIXA = 1").toString(), m2);
}

void TestSessaoCaixa::tela_abre_caixa_com_a_data_do_relogio_e_o_operador()
{
    Ambiente amb;
    // The stored opening DATA must be the fixed clock date.
    amb.fixaData(QDate(2026, 5, 4));
    // The operator is given in lower case; the check below expects it stored as 'JOAO'.
    Sessao.NomeOperador = "joao";
    Tabela = new TTabela;
    QString estado;
    AoAbrir("TFormAbrFec", [&](QWidget *w) {
        // Label4 is read before any button is pressed, so it shows the state the form opened with:
        // no session open.
        estado = filho<QLabel>(w, "Label4")->text();
        filho<QPushButton>(w, "BitBtn2")->click();
        auto *valor = filho<QLineEdit>(w, "Edit3");
        valor->setFocus();
        // Selecting all first makes the typed 25.5 replace whatever the field held instead of
        // being added to it.
        valor->selectAll();
        Digita(valor, "25.5");
        filho<QPushButton>(w, "BitBtn4")->click();
    });
    Formularios::Executa("TFormAbrFec");
    delete Tabela;
    Tabela = nullptr;
    QCOMPARE(estado, QString("Caixa Fechado"));
    // Exactly one message box is expected: the one announcing the new session.
    QCOMPARE(amb.textos(), QStringList({"|             Foi Aberto Novo Caixa             |"}));
    QCOMPARE(local("SELECT COUNT(*) FROM CONTDATA WHERE CAIXA = 1 AND ABERTURA = 25.5 AND OPERADOR = 'JOAO' "
                   "AND DATA = '2026-05-04'").toInt(), 1);
    QCOMPARE(local("SELECT CAIXA FROM CONTCAIXA").toInt(), 1);
}

void TestSessaoCaixa::fechamento_que_falha_mostra_o_erro_e_nao_diz_fechado()
{
    Ambiente amb;
    {
        TTabela tab;
        AbreCaixa(tab, QDate(2026, 3, 9), 0, "A");
    }
    QSqlQuery q(Logon->ConLocal);
    // A database exception, and a trigger that raises it on any CONTCAIXA update setting CAIXA to
    // 0, make the closing fail at the database.
    QVERIFY(q.exec("CREATE EXCEPTION SEM_FECHAR 'fechamento recusado'"));
    QVERIFY(q.exec("CREATE TRIGGER CONTCAIXA_NAO FOR CONTCAIXA BEFORE UPDATE AS "
                   "BEGIN IF (NEW.CAIXA = 0) THEN EXCEPTION SEM_FECHAR; END"));
    Tabela = new TTabela;
    QString numero;
    AoAbrir("TFormAbrFec", [&](QWidget *w) {
        // Label6 shows the open session as seven zero-padded digits: "0000001" for session 1.
        numero = filho<QLabel>(w, "Label6")->text();
        filho<QPushButton>(w, "BitBtn1")->click();
        Digita(filho<QLineEdit>(w, "Edit2"), "FIM");
        filho<QPushButton>(w, "BitBtn7")->click();
        filho<QPushButton>(w, "BitBtn3")->click();
    });
    Formularios::Executa("TFormAbrFec");
    delete Tabela;
    Tabela = nullptr;
    QCOMPARE(numero, QString("0000001"));
    // The failure must produce only one box, of type Erro, carrying the exception's text and no
    // closing notice, and CAIXA must stay 1.
    QCOMPARE(amb.caixas.size(), 1);
    QCOMPARE(int(amb.caixas.at(0).tipo), int(Mensagens::Tipo::Erro));
    QVERIFY(amb.textos().at(0).contains("fechamento recusado"));
    QCOMPARE(local("SELECT CAIXA FROM CONTCAIXA").toInt(), 1);
}

QTEST_MAIN(TestSessaoCaixa)
#include "tst_sessaocaixa.moc"
