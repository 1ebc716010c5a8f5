/*
 * Exercises the cash-session deletion screen TFormExcMovCai and the helpers ArredondaCampo and
 * TerminaExclusoesCaixa. prepara gives terminals 1 and 2 a session 13 and a session 0 in five
 * main-database tables, a cheque in the ComCheque database and a session-13 row in the station's
 * ConLocal database. linhas counts a terminal/session pair across the five tables, so 5 means
 * untouched and 0 means deleted. Confirming deletes the pair from the main database; the local row
 * goes only when the terminal is this station's (terminal 1). Failures are forced with database
 * triggers that raise an exception before a delete.
 */
#include "Apoio.h"
#include "Ambiente.h"
#include "core/ExclusaoCaixa.h"
#include "core/Login.h"
#include "core/Sessao.h"
#include "sales/UnitExcMovCai.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QtTest>

class TestExcMovCai : public QObject {
    Q_OBJECT
private slots:
    void campo_arredonda_para_inteiro_data();
    void campo_arredonda_para_inteiro();
    void exclui_o_caixa_do_terminal_e_deixa_o_de_outro_terminal_e_os_cheques();
    void excluir_caixa_de_outro_terminal_mantem_a_linha_local_da_estacao();
    void caixa_digitado_com_fracao_vira_o_inteiro_mais_proximo();
    void caixa_zero_e_recusado_e_nada_e_apagado();
    void falha_num_delete_nao_apaga_nada_e_mostra_o_erro();
    void exclusao_que_chegou_ao_principal_e_dita_feita_e_o_inicio_seguinte_a_termina();
};

// Each prepara inserts one row per table for each terminal/session pair, so a full pair counts 5
// in linhas.
static const char *tabelas[] = {"ESTFIC", "FATURA", "RECARQ", "SANGRIA", "DESPKESA"};

// Terminals 1 and 2 both have a session 13 (and terminal 1 older rows of session 0); a
// cheque of terminal 1 session 13; this station's local row of session 13.
static void prepara(Ambiente &amb)
{
    Sessao.NumTerminal = 1;
    Sessao.Terminal = "01";
    // One counter feeds the IDs across all tables, giving each inserted row its own ID from 1 to
    // 20.
    int id = 1;
    for (int terminal : {1, 2})
        for (int caixa : {13, 0})
            for (const char *t : tabelas)
                Executa(QString("INSERT INTO %1 (ID, TERMINAL, CAIXA) VALUES (%2, %3, %4)").arg(t).arg(id++).arg(terminal).arg(caixa));
    Executa(amb.logon()->ComCheque, "INSERT INTO CHEQUES (ID, TERMINAL, CAIXA, VALOR) VALUES (1, 1, 13, 50)");
    Executa(amb.logon()->ConLocal, "INSERT INTO CONTDATA (ID, CAIXA, DATA) VALUES (5, 13, '2026-12-15')");
}

static int linhas(int terminal, int caixa)
{
    int n = 0;
    for (const char *t : tabelas)
        n += Consulta(QString("SELECT COUNT(*) FROM %1 WHERE TERMINAL = %2 AND CAIXA = %3").arg(t).arg(terminal).arg(caixa)).toInt();
    return n;
}

// Counts on a connection other than the main one. It uses qFatal because QVERIFY returns from a
// void function and cannot be used in one returning int.
static int conta(QSqlDatabase db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql) || !q.next())
        qFatal("count failed");
    return q.value(0).toInt();
}

static void confirma(TFormExcMovCai &f, const QString &caixa, const QString &terminal)
{
    f.Edit1->setText(caixa);
    f.Edit2->setText(terminal);
    Clica(f.Button1);
}

// Decimal comma, round half up: "12,7" and "12,5" give 13, while "12,2" gives 12. Blanks are
// trimmed, and text that is not a number, or is empty, gives "0".
void TestExcMovCai::campo_arredonda_para_inteiro_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("campo");
    QTest::newRow("fracao acima do meio") << "12,7" << "13";
    QTest::newRow("fracao abaixo do meio") << "12,2" << "12";
    QTest::newRow("meio sobe") << "12,5" << "13";
    QTest::newRow("com brancos") << " 7 " << "7";
    QTest::newRow("nao e numero") << "abc" << "0";
    QTest::newRow("vazio") << "" << "0";
}

void TestExcMovCai::campo_arredonda_para_inteiro()
{
    QFETCH(QString, texto);
    QFETCH(QString, campo);
    QCOMPARE(ArredondaCampo(texto), campo);
}

// Both fields open at "0". Deleting session 13 of terminal 1 leaves terminal 2's session 13 and
// terminal 1's session 0 at 5 rows each. The cheque, kept in its own database, stays, and the
// station's local row for session 13 goes. The form stays open for the next deletion.
void TestExcMovCai::exclui_o_caixa_do_terminal_e_deixa_o_de_outro_terminal_e_os_cheques()
{
    Ambiente amb;
    prepara(amb);
    TFormExcMovCai f;
    Ativa(&f);
    QCOMPARE(f.Edit1->text(), QString("0"));
    QCOMPARE(f.Edit2->text(), QString("0"));
    confirma(f, "13", "1");
    QVERIFY(amb.textos().isEmpty());
    QCOMPARE(linhas(1, 13), 0);
    QCOMPARE(linhas(2, 13), 5);
    QCOMPARE(linhas(1, 0), 5);
    QCOMPARE(conta(amb.logon()->ComCheque, "SELECT COUNT(*) FROM CHEQUES"), 1);
    QCOMPARE(conta(amb.logon()->ConLocal, "SELECT COUNT(*) FROM CONTDATA WHERE CAIXA = 13"), 0);
    QVERIFY(f.isVisible());
    // The same numbers again: nothing left to delete, nothing shown.
    confirma(f, "13", "1");
    QVERIFY(amb.textos().isEmpty());
    QCOMPARE(linhas(2, 13), 5);
}

// Session 13 of terminal 2 is deleted, but the local row stays, since the station is terminal 1.
void TestExcMovCai::excluir_caixa_de_outro_terminal_mantem_a_linha_local_da_estacao()
{
    Ambiente amb;
    prepara(amb);
    TFormExcMovCai f;
    Ativa(&f);
    confirma(f, "13", "2");
    QCOMPARE(linhas(2, 13), 0);
    QCOMPARE(linhas(1, 13), 5);
    QCOMPARE(conta(amb.logon()->ConLocal, "SELECT COUNT(*) FROM CONTDATA WHERE CAIXA = 13"), 1);
}

// The field shows the rounded value after the confirm, and that value (13) is the session deleted.
void TestExcMovCai::caixa_digitado_com_fracao_vira_o_inteiro_mais_proximo()
{
    Ambiente amb;
    prepara(amb);
    TFormExcMovCai f;
    Ativa(&f);
    confirma(f, "12,7", "1");
    QCOMPARE(f.Edit1->text(), QString("13"));
    QCOMPARE(linhas(1, 13), 0);
    QCOMPARE(linhas(2, 13), 5);
}

// Session 0 is refused with a message, and nothing is deleted. "abc" rounds to 0 and deletes
// nothing either.
void TestExcMovCai::caixa_zero_e_recusado_e_nada_e_apagado()
{
    Ambiente amb;
    prepara(amb);
    TFormExcMovCai f;
    Ativa(&f);
    confirma(f, "0", "1");
    QCOMPARE(amb.textos(), QStringList({"|    Mov. de Caixa 0 não pode ser excluido    |"}));
    QCOMPARE(linhas(1, 0), 5);
    QCOMPARE(linhas(1, 13), 5);
    confirma(f, "abc", "1");
    QCOMPARE(linhas(1, 0), 5);
}

// The trigger makes the DESPKESA delete fail. All five tables then keep their 5 rows, so the
// deletes stand or fall together, the local row stays, and the one message carries the exception's
// text.
void TestExcMovCai::falha_num_delete_nao_apaga_nada_e_mostra_o_erro()
{
    Ambiente amb;
    prepara(amb);
    Executa("CREATE EXCEPTION CAIXA_PRESO 'caixa preso'");
    Executa("CREATE TRIGGER DESPKESA_PRESA FOR DESPKESA ACTIVE BEFORE DELETE POSITION 0 AS BEGIN EXCEPTION CAIXA_PRESO; END");
    TFormExcMovCai f;
    Ativa(&f);
    confirma(f, "13", "1");
    QCOMPARE(amb.textos().size(), 1);
    QVERIFY2(amb.textos().value(0).contains("caixa preso"), qPrintable(amb.textos().value(0)));
    QCOMPARE(linhas(1, 13), 5);
    QCOMPARE(conta(amb.logon()->ConLocal, "SELECT COUNT(*) FROM CONTDATA WHERE CAIXA = 13"), 1);
}

// The main database's rows deleted and committed, then the station's database refuses
// the session row's delete: the delete is told as done, with the row left to the next
// start, which takes it and the note.
void TestExcMovCai::exclusao_que_chegou_ao_principal_e_dita_feita_e_o_inicio_seguinte_a_termina()
{
    Ambiente amb;
    prepara(amb);
    QSqlDatabase local = amb.logon()->ConLocal;
    Executa(local, "CREATE EXCEPTION ESTACAO_PRESA 'estacao presa'");
    Executa(local, "CREATE TRIGGER CONTDATA_PRESA FOR CONTDATA ACTIVE BEFORE DELETE POSITION 0 AS "
                   "BEGIN EXCEPTION ESTACAO_PRESA; END");
    TFormExcMovCai f;
    Ativa(&f);
    confirma(f, "13", "1");
    QCOMPARE(amb.textos(), QStringList({"|    O movimento do caixa 13 do terminal 1 foi excluído.    |\n"
                                        "|    O registro deste caixa nesta estação será excluído na próxima vez que o "
                                        "programa for aberto.    |"}));
    QCOMPARE(linhas(1, 13), 0);
    QCOMPARE(linhas(2, 13), 5);
    QCOMPARE(conta(local, "SELECT COUNT(*) FROM CONTDATA WHERE CAIXA = 13"), 1);
    QVERIFY(f.isVisible());

    // With the trigger gone, TerminaExclusoesCaixa returns an empty string on success. It removes
    // the pending local row and leaves EXCLUSAOCAIXA empty, without touching terminal 2's rows.
    Executa(local, "DROP TRIGGER CONTDATA_PRESA");
    QVERIFY(TerminaExclusoesCaixa(amb.logon()->Conecta, local).isEmpty());
    QCOMPARE(conta(local, "SELECT COUNT(*) FROM CONTDATA WHERE CAIXA = 13"), 0);
    QCOMPARE(conta(local, "SELECT COUNT(*) FROM EXCLUSAOCAIXA"), 0);
    QCOMPARE(linhas(2, 13), 5);
}

QTEST_MAIN(TestExcMovCai)
#include "tst_excmovcai.moc"
