/*
 * Drives the expense form TFormDesp through its buttons and line edits, and checks the DESPKESA
 * rows it writes. prepara sets the local CONTCAIXA to caixa 8, adds one expense for caixa 7 and
 * one for caixa 8, sets terminal 2 and fixes the date. Rows written by the form can then be told
 * from the seeded ones by an ID below 900. BitBtn1 starts an expense, BitBtn3 saves it and BitBtn6
 * leaves the form. The last test repeats the flow across a restart of the database server.
 */
#include "Ambiente.h"
#include "Apoio.h"
#include "Filho.h"
#include "ServidorTeste.h"
#include "core/Login.h"
#include "core/Sessao.h"
#include "core/UnitTabela.h"
#include "sales/UnitDesp.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableWidget>
#include <QtTest>

class TestDesp : public QObject {
    Q_OBJECT
private slots:
    void despesa_nova_grava_data_caixa_e_terminal_e_lista_so_as_do_caixa();
    void valor_vazio_e_recusado_e_a_despesa_fica_na_tela();
    void retornar_apaga_as_despesas_de_valor_zero();
    void aberta_grava_na_primeira_tentativa_depois_que_o_servidor_volta();
};

static void prepara(Ambiente &amb)
{
    // CONTCAIXA is changed on the local connection while the expenses live on Logon->Conecta. The
    // caixa 8 the form writes therefore comes from the local table.
    QSqlQuery q(Logon->ConLocal);
    QVERIFY2(q.exec("UPDATE CONTCAIXA SET CAIXA = 8"), qPrintable(q.lastError().text()));
    QSqlQuery p(Logon->Conecta);
    QVERIFY(p.exec("INSERT INTO DESPKESA (ID, DATA, HISTORICO, VALOR, CAIXA, TERMINAL) "
                   "VALUES (900, '2026-12-14', 'OUTRO CAIXA', 5, 7, 2)"));
    QVERIFY(p.exec("INSERT INTO DESPKESA (ID, DATA, HISTORICO, VALOR, CAIXA, TERMINAL) "
                   "VALUES (901, '2026-12-15', 'CAFE', 3, 8, 2)"));
    Sessao.NumTerminal = 2;
    amb.fixaData(QDate(2026, 12, 15));
}

// Returns only the rows the form created, in ID order, as date, historico, valor, caixa and
// terminal.
static QList<QVariantList> despesas()
{
    QList<QVariantList> r;
    QSqlQuery q(Logon->Conecta);
    q.exec("SELECT DATA, HISTORICO, VALOR, CAIXA, TERMINAL FROM DESPKESA WHERE ID < 900 ORDER BY ID");
    while (q.next())
        r.append({q.value(0).toDate(), q.value(1).toString(), q.value(2).toDouble(), q.value(3).toInt(),
                  q.value(4).toInt()});
    return r;
}

void TestDesp::despesa_nova_grava_data_caixa_e_terminal_e_lista_so_as_do_caixa()
{
    Ambiente amb;
    TTabela tabela(amb.logon());
    prepara(amb);
    TFormDesp f;
    f.show();
    auto *grade = filho<QTableWidget>(&f, "DBGrid1");
    // Only the caixa 8 expense is listed; the caixa 7 row is left out.
    QCOMPARE(grade->rowCount(), 1);
    QCOMPARE(grade->item(0, 1)->text(), QString("CAFE"));
    // The edits stay disabled until BitBtn1 is clicked.
    QVERIFY(!filho<QLineEdit>(&f, "DBEdit1")->isEnabled());

    filho<QPushButton>(&f, "BitBtn1")->click();
    Digita(filho<QLineEdit>(&f, "DBEdit1"), "gas de cozinha", true);
    Digita(filho<QLineEdit>(&f, "DBEdit2"), "45.9", true);
    QVERIFY(amb.caixas.isEmpty());
    // The description is stored in upper case, with the fixed date, caixa 8 and terminal 2. After
    // saving, the value edit is disabled again.
    QCOMPARE(despesas(), QList<QVariantList>({{QDate(2026, 12, 15), "GAS DE COZINHA", 45.9, 8, 2}}));
    QCOMPARE(grade->rowCount(), 2);
    QVERIFY(!filho<QLineEdit>(&f, "DBEdit2")->isEnabled());
}

void TestDesp::valor_vazio_e_recusado_e_a_despesa_fica_na_tela()
{
    Ambiente amb;
    TTabela tabela(amb.logon());
    prepara(amb);
    TFormDesp f;
    f.show();
    filho<QPushButton>(&f, "BitBtn1")->click();
    Digita(filho<QLineEdit>(&f, "DBEdit1"), "papel", true);
    // Saving with no value shows one message and keeps both the typed description and the enabled
    // edit. Nothing is stored.
    filho<QPushButton>(&f, "BitBtn3")->click();
    QCOMPARE(amb.textos(), QStringList({"    erro no preenchimento...   "}));
    QVERIFY(filho<QLineEdit>(&f, "DBEdit2")->isEnabled());
    QCOMPARE(filho<QLineEdit>(&f, "DBEdit1")->text(), QString("PAPEL"));
    QVERIFY(despesas().isEmpty());

    // Typing a value and saving again stores that same expense.
    Digita(filho<QLineEdit>(&f, "DBEdit2"), "2");
    filho<QPushButton>(&f, "BitBtn3")->click();
    QCOMPARE(despesas().size(), 1);
}

void TestDesp::retornar_apaga_as_despesas_de_valor_zero()
{
    Ambiente amb;
    TTabela tabela(amb.logon());
    prepara(amb);
    TFormDesp f;
    f.show();
    filho<QPushButton>(&f, "BitBtn1")->click();
    Digita(filho<QLineEdit>(&f, "DBEdit1"), "nada", true);
    Digita(filho<QLineEdit>(&f, "DBEdit2"), "0", true);
    filho<QPushButton>(&f, "BitBtn1")->click();
    Digita(filho<QLineEdit>(&f, "DBEdit1"), "pao", true);
    Digita(filho<QLineEdit>(&f, "DBEdit2"), "7,5");
    // At this point the zero-value expense is stored, and the one for 7,5 is not yet.
    QCOMPARE(despesas().size(), 1);
    // Leaving the form stores the pending 7,5 expense and deletes the zero-value row. A count of 3
    // shows that both seeded rows survive.
    filho<QPushButton>(&f, "BitBtn6")->click();
    QVERIFY(!f.isVisible());
    QCOMPARE(despesas(), QList<QVariantList>({{QDate(2026, 12, 15), "PAO", 7.5, 8, 2}}));
    QSqlQuery q(Logon->Conecta);
    QVERIFY(q.exec("SELECT COUNT(*) FROM DESPKESA") && q.next());
    QCOMPARE(q.value(0).toInt(), 3);
}

// Left open while the shop's server is killed and started again: "&Novo" while it is
// away is told as the lost server, and the first expense after it is back is stored.
void TestDesp::aberta_grava_na_primeira_tentativa_depois_que_o_servidor_volta()
{
    Ambiente amb(false);
    ServidorTeste servidor;
    CONECTA_PELO_SERVIDOR(amb, servidor);
    {
        TTabela tabela(amb.logon());
        prepara(amb);
        TFormDesp f;
        f.show();
        auto *grade = filho<QTableWidget>(&f, "DBGrid1");
        QCOMPARE(grade->rowCount(), 1);
        servidor.mata();
        Clica(filho<QPushButton>(&f, "BitBtn1"));
        // The click while the server is down gives exactly one message, about the lost connection.
        QCOMPARE(amb.textos().size(), 1);
        QVERIFY2(amb.textos().first().startsWith("Sem comunicação com o servidor do banco de dados"),
                 qPrintable(amb.textos().first()));
        QVERIFY2(servidor.reinicia(), qPrintable(servidor.falha));

        Clica(filho<QPushButton>(&f, "BitBtn1"));
        Digita(filho<QLineEdit>(&f, "DBEdit1"), "gas de cozinha", true);
        Digita(filho<QLineEdit>(&f, "DBEdit2"), "45.9", true);
        Clica(filho<QPushButton>(&f, "BitBtn3"));
        // After the restart no further message may appear, and the first save is stored.
        QCOMPARE(amb.textos().mid(1), QStringList());
        QCOMPARE(despesas(), QList<QVariantList>({{QDate(2026, 12, 15), "GAS DE COZINHA", 45.9, 8, 2}}));
        QCOMPARE(grade->rowCount(), 2);
    }
    // The form and table are destroyed when the block ends, before the databases are closed.
    amb.logon()->FechaBancos();
}

QTEST_MAIN(TestDesp)
#include "tst_desp.moc"
