/*
 * Exercises the sale-cancel form TFormCancel and the sale-number function NumeroDaVenda against a
 * database seeded by prepara. Each test builds an Ambiente and seeds products, ledger rows
 * (ESTFIC), titles (RECARQ), headers (FATURA) and one expense (DESPKESA), and some tests then run
 * LimpaArquivos. The test then creates a TTabela, opens the form with Ativa and drives it through
 * Edit1 (session), Edit2 (counter) and Edit3 (terminal), clicking BitBtn3 to list a sale or
 * BitBtn1 to cancel it. Results are read back from the messages in amb.textos(), the text of
 * Memo1, PRODUTOS.ESTGERAL and row counts, so the seeding and the clean-up must come before the
 * form is used.
 */
#include "Apoio.h"
#include "Ambiente.h"
#include "Filho.h"
#include "core/Formularios.h"
#include "core/GradeDataSet.h"
#include "core/Login.h"
#include "products/SaldoEstoque.h"
#include "products/UnitLimpa.h"
#include "core/Sessao.h"
#include "core/UnitTabela.h"
#include "sales/UnitCancel.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QtTest>

// QtTest runs these private slots in declaration order. A slot whose name ends in _data only
// declares columns and rows, and the slot of the same name without that suffix runs once per row,
// reading each column with QFETCH.
class TestCancelaVenda : public QObject {
    Q_OBJECT
private slots:
    void numero_da_venda_junta_caixa_sem_zeros_e_contador_de_quatro_digitos_data();
    void numero_da_venda_junta_caixa_sem_zeros_e_contador_de_quatro_digitos();
    void cancelar_devolve_o_estoque_e_apaga_so_a_venda_do_caixa_certo();
    void segundo_cancelamento_mostra_venda_nao_localizada_e_nada_muda();
    void falha_no_ultimo_delete_deixa_tudo_como_estava();
    void venda_de_antes_da_limpeza_e_cancelada_inteira_data();
    void venda_de_antes_da_limpeza_e_cancelada_inteira();
    void venda_nova_com_o_numero_de_uma_de_antes_da_limpeza_cancela_so_a_nova();
    void venda_nova_depois_de_duas_limpezas_nao_leva_a_de_antes_data();
    void venda_nova_depois_de_duas_limpezas_nao_leva_a_de_antes();
    void venda_de_numero_repetido_em_outro_caixa_depois_da_limpeza_nao_leva_a_outra_data();
    void venda_de_numero_repetido_em_outro_caixa_depois_da_limpeza_nao_leva_a_outra();
    void sem_o_numero_do_caixa_duas_vendas_do_numero_depois_das_limpezas_sao_recusadas_data();
    void sem_o_numero_do_caixa_duas_vendas_do_numero_depois_das_limpezas_sao_recusadas();
    void numero_da_venda_fora_do_inteiro_e_recusado_sem_consultar_data();
    void numero_da_venda_fora_do_inteiro_e_recusado_sem_consultar();
    void localizar_lista_as_linhas_da_venda_com_o_nome_do_produto();
    void localiza_notas_abre_na_ultima_venda_e_enter_copia_os_campos();
};

// Two sales whose numbers meet across sessions: A (session 1, counter 12345) with two
// product lines, a kit line and a service row; B (session 11, counter 2345) with one line.
static void prepara(Ambiente &amb)
{
    // Fixes the clock at 15 Dec 2026 10:00. Every seeded sale row is dated that day, and the
    // form's date field is checked to open as 15/12/26.
    amb.fixaData(QDate(2026, 12, 15), QTime(10, 0));
    // Terminal 1 is the terminal every seeded sale row carries, and it matches the "1" that Edit3
    // is checked to open with.
    Sessao.NumTerminal = 1;
    Sessao.Terminal = "01";
    // Opening stock is ESTGERAL 10 for 000001 and 5 for 000002, matched by the 'Estoque Inicial'
    // entries in ESTFIC, so EstoqueProduto starts from the same totals.
    Executa("INSERT INTO PRODUTOS (ID, CODIGO, NOME, ESTGERAL) VALUES (1, '000001', 'ARROZ 5KG', 10)");
    Executa("INSERT INTO PRODUTOS (ID, CODIGO, NOME, ESTGERAL) VALUES (2, '000002', 'FEIJAO 1KG', 5)");
    Executa("INSERT INTO ESTFIC (ID, CODIGO, DATA, HISTORICO, ENTRADA) VALUES (1, '000001', '2026-12-01', 'Estoque Inicial', 10)");
    Executa("INSERT INTO ESTFIC (ID, CODIGO, DATA, HISTORICO, ENTRADA) VALUES (2, '000002', '2026-12-01', 'Estoque Inicial', 5)");
    // Template for a sale line: %1 is the ID, %2 the product code, %3 the quantity out, %4 the
    // sale number and %5 the session, with the terminal fixed at 1. Both sales use 112345, which
    // NumeroDaVenda gives for session 1 with counter 12345 and also for session 11 with counter
    // 2345.
    const char *a = "INSERT INTO ESTFIC (ID, CODIGO, DATA, HISTORICO, SAIDA, VALOR, NFISCAL, CAIXA, TERMINAL) "
                    "VALUES (%1, '%2', '2026-12-15', 'Cli:1', %3, 2, %4, %5, 1)";
    // Sale A takes 3 of 000001 and 1 of 000002. Once B's line is in, EstoqueProduto for 000001
    // reads 10 - 3 - 1 = 6.
    Executa(QString(a).arg(10).arg("000001").arg(3).arg(112345).arg(1));
    Executa(QString(a).arg(11).arg("000002").arg(1).arg(112345).arg(1));
    // The /K1 and SERVICO codes have no PRODUTOS row. They are still ledger rows of A that the
    // cancel is expected to delete, and the listing shows them with an empty name.
    Executa(QString(a).arg(12).arg("/K1").arg(1).arg(112345).arg(1));
    Executa(QString(a).arg(13).arg("SERVICO").arg(2).arg(112345).arg(1));
    // Sale B has the same number 112345 and the same terminal; only its session, 11, tells it
    // apart from A.
    Executa(QString(a).arg(20).arg("000001").arg(1).arg(112345).arg(11));
    // Titles of A: one open, one settled at another terminal; one of B.
    Executa("INSERT INTO RECARQ (ID, DUPLICATA, VALOR, TERMINAL, CAIXA, NFISCAL) VALUES (1, '01.000000001', 5, 1, 1, 112345)");
    // A title already settled at terminal 2 still belongs to A and is expected to go with it.
    Executa("INSERT INTO RECARQ (ID, DUPLICATA, VALOR, TERMINAL, CAIXA, NFISCAL, BAIXA, CAIXABAIXA, TERMINALBAIXA) "
            "VALUES (2, '01.000000002', 6, 1, 1, 112345, '2026-12-15', 7, 2)");
    Executa("INSERT INTO RECARQ (ID, DUPLICATA, VALOR, TERMINAL, CAIXA, NFISCAL) VALUES (3, '01.000000003', 2, 1, 11, 112345)");
    Executa("INSERT INTO FATURA (ID, NOTA, DATA, CLIENTE, VALOR, TERMINAL, CAIXA) VALUES (1, 112345, '2026-12-15', 'Consumidor', 11, 1, 1)");
    Executa("INSERT INTO FATURA (ID, NOTA, DATA, CLIENTE, VALOR, TERMINAL, CAIXA) VALUES (2, 112345, '2026-12-15', 'Consumidor', 2, 1, 11)");
    // An expense whose text names A's receipt. The DESPKESA count checks that it survives the
    // cancel.
    Executa("INSERT INTO DESPKESA (ID, DATA, HISTORICO, VALOR, CAIXA, TERMINAL) VALUES (1, '2026-12-15', 'Desconto CupomCx:01 Num:12345', 1, 1, 1)");
}

// Every call in this file passes a COUNT(*) query, so a single integer comes back.
static int conta(const QString &sql)
{
    return Consulta(sql).toInt();
}

// Reads the stored stock figure. EstoqueProduto, by contrast, follows the remaining ESTFIC rows: 6
// before cancelling A and 9 after it, while ESTGERAL goes to 13.
static double estgeral(const char *codigo)
{
    return Consulta(QString("SELECT ESTGERAL FROM PRODUTOS WHERE CODIGO = '%1'").arg(codigo)).toDouble();
}

// Fills the sale's parts and confirms; the message shown.
static QString confirma(TFormCancel &f, Ambiente &amb, const QString &caixa, const QString &cupom)
{
    // setText skips keystrokes, unlike digita. caixas is emptied before the click and the first
    // entry of textos() is returned. value(0) yields an empty QString when the click showed
    // nothing, which the counter-0 check relies on.
    f.Edit1->setText(caixa);
    f.Edit2->setText(cupom);
    amb.caixas.clear();
    Clica(f.BitBtn1);
    return amb.textos().value(0);
}

void TestCancelaVenda::numero_da_venda_junta_caixa_sem_zeros_e_contador_de_quatro_digitos_data()
{
    QTest::addColumn<QString>("caixa");
    QTest::addColumn<QString>("cupom");
    QTest::addColumn<qint64>("numero");
    // Leading zeros are dropped from the session, the counter is padded to four digits, and the
    // two are joined. So "12" and "34" give 12 + 0034 = 120034, and "05" gives 5 + 0034 = 50034.
    QTest::newRow("caixa 12 cupom 34") << "12" << "34" << qint64(120034);
    QTest::newRow("zero na frente do caixa") << "05" << "34" << qint64(50034);
    // A counter longer than four digits is joined as it is: 1 + 12345 = 112345, the number both
    // seeded sales share.
    QTest::newRow("contador acima de 9999") << "1" << "12345" << qint64(112345);
    // A session that is not a number adds no digits, which leaves only the counter, 3.
    QTest::newRow("caixa que nao e numero") << "x" << "3" << qint64(3);
    // No session digits remain once the zero is dropped, so only the counter 0 is left.
    QTest::newRow("tudo zero") << "0" << "0" << qint64(0);
}

void TestCancelaVenda::numero_da_venda_junta_caixa_sem_zeros_e_contador_de_quatro_digitos()
{
    QFETCH(QString, caixa);
    QFETCH(QString, cupom);
    QFETCH(qint64, numero);
    QCOMPARE(NumeroDaVenda(caixa, cupom), numero);
}

void TestCancelaVenda::cancelar_devolve_o_estoque_e_apaga_so_a_venda_do_caixa_certo()
{
    Ambiente amb;
    prepara(amb);
    // The TTabela is built from the logon before the form is created and lives for the whole test,
    // as in every test here that opens the form.
    TTabela tabela(amb.logon());
    QSqlDatabase db = amb.logon()->Conecta;
    // Before cancelling, 10 in minus 3 and 1 out on A and B gives 6.
    QCOMPARE(EstoqueProduto(db, "000001"), 6.0);
    TFormCancel f;
    Ativa(&f);
    // The form opens with terminal 1, counter 0 and the fixed date.
    QCOMPARE(f.Edit3->text(), QString("1"));
    QCOMPARE(f.Edit2->text(), QString("0"));
    QCOMPARE(f.MaskEdit1->text(), QString("15/12/26"));
    // Session 1 with counter 12345 makes 112345 under session 1, which picks A and not B.
    QCOMPARE(confirma(f, amb, "1", "12345"), QString("       venda Extornada          "));
    // Stock gets back A's quantities: 10 + 3 = 13 and 5 + 1 = 6. The kit and service lines have no
    // PRODUTOS row to add to.
    QCOMPARE(estgeral("000001"), 13.0);
    QCOMPARE(estgeral("000002"), 6.0);
    // A's ledger rows, kit and service rows included, its titles and its header are gone.
    QCOMPARE(conta("SELECT COUNT(*) FROM ESTFIC WHERE ID BETWEEN 10 AND 13"), 0);
    QCOMPARE(conta("SELECT COUNT(*) FROM RECARQ WHERE ID IN (1, 2)"), 0);
    QCOMPARE(conta("SELECT COUNT(*) FROM FATURA WHERE ID = 1"), 0);
    // B, whose number is the same, stays whole; so do the expense and the opening stock.
    QCOMPARE(conta("SELECT COUNT(*) FROM ESTFIC WHERE ID = 20"), 1);
    QCOMPARE(conta("SELECT COUNT(*) FROM RECARQ WHERE ID = 3"), 1);
    QCOMPARE(conta("SELECT COUNT(*) FROM FATURA WHERE ID = 2"), 1);
    QCOMPARE(conta("SELECT COUNT(*) FROM DESPKESA"), 1);
    // Worked out from the ledger that is left: 10 in minus B's 1 gives 9, and 000002 keeps only
    // its opening 5.
    QCOMPARE(EstoqueProduto(db, "000001"), 9.0);
    QCOMPARE(EstoqueProduto(db, "000002"), 5.0);
    // After a successful cancel the session field is emptied and holds the focus for the next
    // sale.
    QVERIFY(f.Edit1->text().isEmpty());
    QVERIFY(f.Edit1->hasFocus());
}

void TestCancelaVenda::segundo_cancelamento_mostra_venda_nao_localizada_e_nada_muda()
{
    Ambiente amb;
    prepara(amb);
    TTabela tabela(amb.logon());
    TFormCancel f;
    Ativa(&f);
    // This time B is cancelled, so 000001 gets back B's single unit: 10 + 1 = 11.
    QCOMPARE(confirma(f, amb, "11", "2345"), QString("       venda Extornada          "));
    QCOMPARE(estgeral("000001"), 11.0);
    // The same sale a second time is no longer found. Stock, ESTFIC (7 - 1 = 6) and RECARQ (3 - 1
    // = 2) stay where the first cancel left them.
    QCOMPARE(confirma(f, amb, "11", "2345"), QString("        Venda Não Localizada         "));
    QCOMPARE(estgeral("000001"), 11.0);
    QCOMPARE(conta("SELECT COUNT(*) FROM ESTFIC"), 6);
    QCOMPARE(conta("SELECT COUNT(*) FROM RECARQ"), 2);
    // Counter 0 with an empty session changes nothing and shows nothing.
    QVERIFY(confirma(f, amb, "", "0").isEmpty());
}

void TestCancelaVenda::falha_no_ultimo_delete_deixa_tudo_como_estava()
{
    Ambiente amb;
    prepara(amb);
    // The trigger makes every delete on FATURA raise VENDA_PRESA, so the cancel fails when it
    // reaches A's header.
    Executa("CREATE EXCEPTION VENDA_PRESA 'venda presa'");
    Executa("CREATE TRIGGER FATURA_PRESA FOR FATURA ACTIVE BEFORE DELETE POSITION 0 AS "
            "BEGIN EXCEPTION VENDA_PRESA; END");
    TTabela tabela(amb.logon());
    TFormCancel f;
    Ativa(&f);
    const QString texto = confirma(f, amb, "1", "12345");
    // The message shown carries the database error text.
    QVERIFY2(texto.contains("venda presa"), qPrintable(texto));
    // Stock, all seven ledger rows, all three titles and both headers still match prepara, so none
    // of the cancel's earlier steps outlived the failure.
    QCOMPARE(estgeral("000001"), 10.0);
    QCOMPARE(estgeral("000002"), 5.0);
    QCOMPARE(conta("SELECT COUNT(*) FROM ESTFIC"), 7);
    QCOMPARE(conta("SELECT COUNT(*) FROM RECARQ"), 3);
    QCOMPARE(conta("SELECT COUNT(*) FROM FATURA"), 2);
    QCOMPARE(EstoqueProduto(amb.logon()->Conecta, "000001"), 6.0);
}

void TestCancelaVenda::venda_de_antes_da_limpeza_e_cancelada_inteira_data()
{
    QTest::addColumn<bool>("excluiMovimento");
    QTest::addColumn<QString>("caixa");
    QTest::addColumn<QString>("cupom");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<int>("faturas");
    // With the ledger kept, the number alone reaches A whatever session is typed. An empty session
    // or "0" with counter 112345 gives 112345, and so does 1 with 12345.
    QTest::newRow("nenhuma caixa marcada") << false << "1" << "12345" << "       venda Extornada          " << 0;
    QTest::newRow("nenhuma caixa marcada, caixa vazio") << false << "" << "112345" << "       venda Extornada          " << 0;
    QTest::newRow("nenhuma caixa marcada, caixa 0") << false << "0" << "112345" << "       venda Extornada          " << 0;
    // With the ledger deleted nothing is found, and A's header remains, leaving one FATURA row.
    QTest::newRow("movimento excluido") << true << "1" << "12345" << "        Venda Não Localizada         " << 1;
    QTest::newRow("movimento excluido, caixa 0") << true << "0" << "112345" << "        Venda Não Localizada         " << 1;
}

// The clean-up sets the session of the ledger rows and titles it keeps to 0: the sale
// is still found by its number, with its session or with none typed (its header the
// only one of the number), its stock comes back and its titles and header go. With the
// ledger deleted there is no sale left to cancel, and nothing is touched.
void TestCancelaVenda::venda_de_antes_da_limpeza_e_cancelada_inteira()
{
    QFETCH(bool, excluiMovimento);
    QFETCH(QString, caixa);
    QFETCH(QString, cupom);
    QFETCH(QString, mensagem);
    QFETCH(int, faturas);
    Ambiente amb;
    prepara(amb);
    // Only sale A of session 1: once the sessions are gone B's number would be the same.
    Executa("DELETE FROM ESTFIC WHERE ID = 20");
    Executa("DELETE FROM RECARQ WHERE ID = 3");
    Executa("DELETE FROM FATURA WHERE ID = 2");
    QSqlDatabase db = amb.logon()->Conecta;
    // Default options keep the ledger; ExcluiMovimento alone chooses the case for each row.
    OpcoesLimpeza limpa;
    limpa.ExcluiMovimento = excluiMovimento;
    QString erro;
    QVERIFY2(LimpaArquivos(db, amb.logon()->ConLocal, limpa, &erro), qPrintable(erro));
    // Stock is read after the clean-up, so the checks below compare against whatever the clean-up
    // left.
    const double arroz = estgeral("000001"), feijao = estgeral("000002");
    TTabela tabela(amb.logon());
    TFormCancel f;
    Ativa(&f);
    QCOMPARE(confirma(f, amb, caixa, cupom), mensagem);
    // A's 3 and 1 units come back, and every ledger row with its number and both of its titles are
    // gone.
    if (!excluiMovimento) {
        QCOMPARE(estgeral("000001"), arroz + 3);
        QCOMPARE(estgeral("000002"), feijao + 1);
        QCOMPARE(conta("SELECT COUNT(*) FROM ESTFIC WHERE NFISCAL = 112345"), 0);
        QCOMPARE(conta("SELECT COUNT(*) FROM RECARQ"), 0);
    } else {
        // Nothing moves: stock is unchanged and A's two titles stay.
        QCOMPARE(estgeral("000001"), arroz);
        QCOMPARE(estgeral("000002"), feijao);
        QCOMPARE(conta("SELECT COUNT(*) FROM RECARQ"), 2);
    }
    QCOMPARE(conta("SELECT COUNT(*) FROM FATURA"), faturas);
}

// Types into a field of the form as the operator does, over what it held.
static void digita(QLineEdit *e, const QString &texto)
{
    e->setFocus();
    // Select-all followed by Delete empties the field through the keyboard, so the typed text
    // replaces what the form put there instead of being added to it.
    e->selectAll();
    Tecla(e, Qt::Key_Delete);
    Digita(e, texto);
}

// After the clean-up with the ledger deleted, the sessions start again at 1: a new sale
// of session 1 takes the number and terminal of sale A, whose titles and header the
// clean-up kept with session 0. Listing and cancelling find the new sale only.
void TestCancelaVenda::venda_nova_com_o_numero_de_uma_de_antes_da_limpeza_cancela_so_a_nova()
{
    Ambiente amb;
    prepara(amb);
    Executa("DELETE FROM ESTFIC WHERE ID = 20");
    Executa("DELETE FROM RECARQ WHERE ID = 3");
    Executa("DELETE FROM FATURA WHERE ID = 2");
    OpcoesLimpeza limpa;
    limpa.ExcluiMovimento = true;
    QString erro;
    QVERIFY2(LimpaArquivos(amb.logon()->Conecta, amb.logon()->ConLocal, limpa, &erro), qPrintable(erro));
    // The clean-up that deletes the ledger kept A's two titles, now under session 0.
    QCOMPARE(conta("SELECT COUNT(*) FROM RECARQ WHERE CAIXA = 0 AND NFISCAL = 112345"), 2);
    // A new session-1 sale on the next day, 2 of 000002 with its own title and header, all under
    // 112345.
    Executa("INSERT INTO ESTFIC (ID, CODIGO, DATA, HISTORICO, SAIDA, VALOR, NFISCAL, CAIXA, TERMINAL) "
            "VALUES (30, '000002', '2026-12-16', 'Cli:1', 2, 3, 112345, 1, 1)");
    Executa("INSERT INTO RECARQ (ID, DUPLICATA, VALOR, TERMINAL, CAIXA, NFISCAL) VALUES (4, '01.000000004', 6, 1, 1, 112345)");
    Executa("INSERT INTO FATURA (ID, NOTA, DATA, CLIENTE, VALOR, TERMINAL, CAIXA) VALUES (3, 112345, '2026-12-16', 'Consumidor', 6, 1, 1)");
    const double feijao = estgeral("000002");
    TTabela tabela(amb.logon());
    TFormCancel f;
    Ativa(&f);
    digita(f.Edit1, "1");
    digita(f.Edit2, "12345");
    Clica(f.BitBtn3);
    QVERIFY2(amb.textos().isEmpty(), qPrintable(amb.textos().join('|')));
    // Exactly one line is listed, the new sale's, and nothing of A's.
    QCOMPARE(f.Memo1->toPlainText().count('\n'), 0);
    QVERIFY2(f.Memo1->toPlainText().contains("FEIJAO 1KG"), qPrintable(f.Memo1->toPlainText()));
    Clica(f.BitBtn1);
    QCOMPARE(amb.textos(), QStringList({"       venda Extornada          "}));
    // Only the new sale's 2 units come back.
    QCOMPARE(estgeral("000002"), feijao + 2);
    QCOMPARE(conta("SELECT COUNT(*) FROM ESTFIC WHERE NFISCAL = 112345"), 0);
    // The old sale's titles and header stay as the clean-up left them.
    QCOMPARE(conta("SELECT COUNT(*) FROM RECARQ WHERE ID IN (1, 2)"), 2);
    QCOMPARE(conta("SELECT COUNT(*) FROM RECARQ WHERE ID = 4"), 0);
    QCOMPARE(conta("SELECT COUNT(*) FROM FATURA WHERE ID = 1"), 1);
    QCOMPARE(conta("SELECT COUNT(*) FROM FATURA WHERE ID = 3"), 0);
}

void TestCancelaVenda::venda_nova_depois_de_duas_limpezas_nao_leva_a_de_antes_data()
{
    QTest::addColumn<QDate>("diaDaNova");
    QTest::addColumn<bool>("recusa");
    // A's titles and header carry 15 Dec. A new sale on the 16th can be told apart by its day; one
    // on the 15th cannot.
    QTest::newRow("em outro dia: cancela so a nova") << QDate(2026, 12, 16) << false;
    QTest::newRow("no mesmo dia: recusa e nada apaga") << QDate(2026, 12, 15) << true;
}

// Sale A's header and titles set to session 0 by the clean-up that deletes the ledger;
// a new sale of session 1 takes A's number; a clean-up that keeps the ledger sets the
// new sale's rows and titles to 0 and leaves its header at 1. Cancelling the new sale
// leaves A's header and titles; when the day does not tell them apart nothing moves.
void TestCancelaVenda::venda_nova_depois_de_duas_limpezas_nao_leva_a_de_antes()
{
    QFETCH(QDate, diaDaNova);
    QFETCH(bool, recusa);
    Ambiente amb;
    prepara(amb);
    Executa("DELETE FROM ESTFIC WHERE ID = 20");
    Executa("DELETE FROM RECARQ WHERE ID = 3");
    Executa("DELETE FROM FATURA WHERE ID = 2");
    // Gives A's titles an issue date, the day that later separates the two sales.
    Executa("UPDATE RECARQ SET EMISSAO = '2026-12-15'");
    OpcoesLimpeza limpa;
    limpa.ExcluiMovimento = true;
    QString erro;
    QVERIFY2(LimpaArquivos(amb.logon()->Conecta, amb.logon()->ConLocal, limpa, &erro), qPrintable(erro));
    QCOMPARE(conta("SELECT COUNT(*) FROM FATURA WHERE ID = 1 AND CAIXA = 0"), 1);
    const QString dia = diaDaNova.toString("yyyy-MM-dd");
    Executa(QString("INSERT INTO ESTFIC (ID, CODIGO, DATA, HISTORICO, SAIDA, VALOR, NFISCAL, CAIXA, TERMINAL) "
                    "VALUES (30, '000002', '%1', 'Cli:1', 2, 3, 112345, 1, 1)").arg(dia));
    Executa(QString("INSERT INTO RECARQ (ID, DUPLICATA, VALOR, TERMINAL, CAIXA, NFISCAL, EMISSAO) "
                    "VALUES (4, '01.000000004', 6, 1, 1, 112345, '%1')").arg(dia));
    Executa(QString("INSERT INTO FATURA (ID, NOTA, DATA, CLIENTE, VALOR, TERMINAL, CAIXA) "
                    "VALUES (3, 112345, '%1', 'Consumidor', 6, 1, 1)").arg(dia));
    // The second clean-up keeps the ledger. The new sale's row goes to session 0 while its header
    // stays at 1, as the next two checks show.
    QVERIFY2(LimpaArquivos(amb.logon()->Conecta, amb.logon()->ConLocal, OpcoesLimpeza(), &erro), qPrintable(erro));
    QCOMPARE(conta("SELECT COUNT(*) FROM ESTFIC WHERE ID = 30 AND CAIXA = 0"), 1);
    QCOMPARE(conta("SELECT COUNT(*) FROM FATURA WHERE ID = 3 AND CAIXA = 1"), 1);
    const double feijao = estgeral("000002");
    TTabela tabela(amb.logon());
    TFormCancel f;
    Ativa(&f);
    digita(f.Edit1, "1");
    digita(f.Edit2, "12345");
    // Emptied before each click so each check sees only the messages of that click.
    amb.caixas.clear();
    Clica(f.BitBtn3);
    // A refused listing shows VendaAmbigua and leaves Memo1 empty.
    if (recusa) {
        QCOMPARE(amb.textos(), QStringList({VendaAmbigua}));
        QVERIFY(f.Memo1->toPlainText().isEmpty());
    } else {
        QVERIFY2(amb.textos().isEmpty(), qPrintable(amb.textos().join('|')));
        QVERIFY2(f.Memo1->toPlainText().contains("FEIJAO 1KG"), qPrintable(f.Memo1->toPlainText()));
    }
    amb.caixas.clear();
    Clica(f.BitBtn1);
    // Confirm gives the same refusal when refused; otherwise it shows the cancel message.
    QCOMPARE(amb.textos(), QStringList({recusa ? VendaAmbigua : QString("       venda Extornada          ")}));
    // The old sale's header and titles stay as the clean-up left them.
    QCOMPARE(conta("SELECT COUNT(*) FROM FATURA WHERE ID = 1"), 1);
    QCOMPARE(conta("SELECT COUNT(*) FROM RECARQ WHERE ID IN (1, 2)"), 2);
    // The new sale goes whole, or, refused, nothing at all moves.
    QCOMPARE(conta("SELECT COUNT(*) FROM ESTFIC WHERE ID = 30"), recusa ? 1 : 0);
    QCOMPARE(conta("SELECT COUNT(*) FROM RECARQ WHERE ID = 4"), recusa ? 1 : 0);
    QCOMPARE(conta("SELECT COUNT(*) FROM FATURA WHERE ID = 3"), recusa ? 1 : 0);
    // The new sale's 2 units come back only when it was cancelled.
    QCOMPARE(estgeral("000002"), recusa ? feijao : feijao + 2);
}

void TestCancelaVenda::venda_de_numero_repetido_em_outro_caixa_depois_da_limpeza_nao_leva_a_outra_data()
{
    QTest::addColumn<QDate>("diaDaOutra");
    QTest::addColumn<bool>("semCabecalhoDaOutra");
    QTest::addColumn<QString>("caixa");
    QTest::addColumn<QString>("cupom");
    QTest::addColumn<bool>("recusa");
    // The other sale is on the 14th and this one on the 10th, so the day tells them apart.
    QTest::newRow("em dias diferentes: cancela so a sua") << QDate(2026, 12, 14) << false << "12" << "30034" << false;
    // Both sales are on the 10th with the same number and session 0 everywhere, so both buttons
    // refuse.
    QTest::newRow("no mesmo dia: recusa e nada apaga") << QDate(2026, 12, 10) << false << "12" << "30034" << true;
    QTest::newRow("cabecalho da outra excluido, em dias diferentes")
        << QDate(2026, 12, 14) << true << "12" << "30034" << false;
    // With no session typed, counter 1230034 alone gives 1230034.
    QTest::newRow("cabecalho da outra excluido, sem o caixa") << QDate(2026, 12, 14) << true << "" << "1230034" << false;
}

// Session 12 with counter 30034 and session 123 with counter 0034 both make 1230034.
// The clean-up that keeps the ledger sets both sales' rows and titles to session 0;
// cancelling the one of session 12 leaves every row, title and header of the other,
// also once the other's header is gone (its session deleted after the clean-up).
void TestCancelaVenda::venda_de_numero_repetido_em_outro_caixa_depois_da_limpeza_nao_leva_a_outra()
{
    QFETCH(QDate, diaDaOutra);
    QFETCH(bool, semCabecalhoDaOutra);
    QFETCH(QString, caixa);
    QFETCH(QString, cupom);
    QFETCH(bool, recusa);
    Ambiente amb;
    prepara(amb);
    // Two ways to reach 1230034: 12 + 30034 and 123 + 0034.
    QCOMPARE(NumeroDaVenda("12", "30034"), qint64(1230034));
    QCOMPARE(NumeroDaVenda("123", "34"), qint64(1230034));
    const QString outra = diaDaOutra.toString("yyyy-MM-dd");
    const char *ficha = "INSERT INTO ESTFIC (ID, CODIGO, DATA, HISTORICO, SAIDA, VALOR, NFISCAL, CAIXA, TERMINAL) "
                        "VALUES (%1, '%2', '%3', 'Cli:1', %4, 2, 1230034, %5, 1)";
    // This sale, session 12 on the 10th, has 2 of 000001 and 1 of 000002. The other, session 123,
    // has 4 and 3.
    Executa(QString(ficha).arg(40).arg("000001").arg("2026-12-10").arg(2).arg(12));
    Executa(QString(ficha).arg(41).arg("000002").arg("2026-12-10").arg(1).arg(12));
    Executa(QString(ficha).arg(50).arg("000001").arg(outra).arg(4).arg(123));
    Executa(QString(ficha).arg(51).arg("000002").arg(outra).arg(3).arg(123));
    const char *titulo = "INSERT INTO RECARQ (ID, DUPLICATA, VALOR, TERMINAL, CAIXA, NFISCAL, EMISSAO) "
                         "VALUES (%1, '%2', 6, 1, %3, 1230034, '%4')";
    Executa(QString(titulo).arg(40).arg("01.000000040").arg(12).arg("2026-12-10"));
    Executa(QString(titulo).arg(50).arg("01.000000050").arg(123).arg(outra));
    Executa(QString(titulo).arg(51).arg("02.000000051").arg(123).arg(outra));
    Executa("INSERT INTO FATURA (ID, NOTA, DATA, CLIENTE, VALOR, TERMINAL, CAIXA) "
            "VALUES (40, 1230034, '2026-12-10', 'Consumidor', 6, 1, 12)");
    Executa(QString("INSERT INTO FATURA (ID, NOTA, DATA, CLIENTE, VALOR, TERMINAL, CAIXA) "
                    "VALUES (50, 1230034, '%1', 'Consumidor', 14, 1, 123)").arg(outra));
    OpcoesLimpeza limpa;
    QString erro;
    QVERIFY2(LimpaArquivos(amb.logon()->Conecta, amb.logon()->ConLocal, limpa, &erro), qPrintable(erro));
    // The default clean-up keeps the ledger and moves all four rows and all three titles of the
    // number to session 0.
    QCOMPARE(conta("SELECT COUNT(*) FROM ESTFIC WHERE NFISCAL = 1230034 AND CAIXA = 0"), 4);
    QCOMPARE(conta("SELECT COUNT(*) FROM RECARQ WHERE NFISCAL = 1230034 AND CAIXA = 0"), 3);
    // Once deleted, header 40 is the only FATURA row left with this number.
    if (semCabecalhoDaOutra)
        Executa("DELETE FROM FATURA WHERE ID = 50");
    const double arroz = estgeral("000001"), feijao = estgeral("000002");
    TTabela tabela(amb.logon());
    TFormCancel f;
    Ativa(&f);
    digita(f.Edit1, caixa);
    digita(f.Edit2, cupom);
    amb.caixas.clear();
    Clica(f.BitBtn3);
    if (recusa) {
        QCOMPARE(amb.textos(), QStringList({VendaAmbigua}));
        QVERIFY(f.Memo1->toPlainText().isEmpty());
    } else {
        QVERIFY2(amb.textos().isEmpty(), qPrintable(amb.textos().join('|')));
        // Two lines are listed: this sale's 000001 and 000002, and none of the other's.
        QCOMPARE(f.Memo1->toPlainText().count('\n'), 1);
    }
    amb.caixas.clear();
    Clica(f.BitBtn1);
    QCOMPARE(amb.textos(), QStringList({recusa ? VendaAmbigua : QString("       venda Extornada          ")}));
    // The other sale keeps all its rows, titles and header.
    QCOMPARE(conta("SELECT COUNT(*) FROM ESTFIC WHERE ID IN (50, 51)"), 2);
    QCOMPARE(conta("SELECT COUNT(*) FROM RECARQ WHERE ID IN (50, 51)"), 2);
    QCOMPARE(conta("SELECT COUNT(*) FROM FATURA WHERE ID = 50"), semCabecalhoDaOutra ? 0 : 1);
    // Its own go, or, refused, nothing at all moves.
    QCOMPARE(conta("SELECT COUNT(*) FROM ESTFIC WHERE ID IN (40, 41)"), recusa ? 2 : 0);
    QCOMPARE(conta("SELECT COUNT(*) FROM RECARQ WHERE ID = 40"), recusa ? 1 : 0);
    QCOMPARE(conta("SELECT COUNT(*) FROM FATURA WHERE ID = 40"), recusa ? 1 : 0);
    // This sale's 2 and 1 units come back, while the other's 4 and 3 stay out.
    QCOMPARE(estgeral("000001"), recusa ? arroz : arroz + 2);
    QCOMPARE(estgeral("000002"), recusa ? feijao : feijao + 1);
}

void TestCancelaVenda::sem_o_numero_do_caixa_duas_vendas_do_numero_depois_das_limpezas_sao_recusadas_data()
{
    QTest::addColumn<QString>("caixa");
    // An empty session and "0" both leave the number as the counter alone, 1230034.
    QTest::newRow("caixa vazio") << "";
    QTest::newRow("caixa 0") << "0";
}

// An old sale (session 12, counter 30034, so 1230034) cleaned with the ledger deleted:
// its header and title stay at session 0. A new sale of session 12 takes the same
// number and is cleaned keeping the ledger: its rows and title at 0, its header at 12.
// Without a session the number names two sales: listing and cancelling are refused and
// nothing moves; typed with its session the new sale goes whole, the old one stays.
void TestCancelaVenda::sem_o_numero_do_caixa_duas_vendas_do_numero_depois_das_limpezas_sao_recusadas()
{
    QFETCH(QString, caixa);
    Ambiente amb;
    prepara(amb);
    const char *ficha = "INSERT INTO ESTFIC (ID, CODIGO, DATA, HISTORICO, SAIDA, VALOR, NFISCAL, CAIXA, TERMINAL) "
                        "VALUES (%1, '%2', '%3', 'Cli:1', %4, 2, 1230034, 12, 1)";
    const char *titulo = "INSERT INTO RECARQ (ID, DUPLICATA, VALOR, TERMINAL, CAIXA, NFISCAL, EMISSAO) "
                         "VALUES (%1, '%2', 6, 1, 12, 1230034, '%3')";
    const char *cabecalho = "INSERT INTO FATURA (ID, NOTA, DATA, CLIENTE, VALOR, TERMINAL, CAIXA) "
                            "VALUES (%1, 1230034, '%2', 'Consumidor', 6, 1, 12)";
    // The old sale, on 1 Jun 2025: 2 of 000001, one title and one header, all under session 12.
    Executa(QString(ficha).arg(40).arg("000001").arg("2025-06-01").arg(2));
    Executa(QString(titulo).arg(40).arg("01.000000040").arg("2025-06-01"));
    Executa(QString(cabecalho).arg(40).arg("2025-06-01"));
    OpcoesLimpeza limpa;
    limpa.ExcluiMovimento = true;
    QString erro;
    // A clean-up that deletes the ledger leaves header 40 and title 40 under session 0.
    QVERIFY2(LimpaArquivos(amb.logon()->Conecta, amb.logon()->ConLocal, limpa, &erro), qPrintable(erro));
    QCOMPARE(conta("SELECT COUNT(*) FROM FATURA WHERE ID = 40 AND CAIXA = 0"), 1);
    QCOMPARE(conta("SELECT COUNT(*) FROM RECARQ WHERE ID = 40 AND CAIXA = 0"), 1);
    // The new sale on the fixed day takes 3 of 000002 and is cleaned below with the ledger kept.
    Executa(QString(ficha).arg(50).arg("000002").arg("2026-12-15").arg(3));
    Executa(QString(titulo).arg(50).arg("01.000000050").arg("2026-12-15"));
    Executa(QString(cabecalho).arg(50).arg("2026-12-15"));
    QVERIFY2(LimpaArquivos(amb.logon()->Conecta, amb.logon()->ConLocal, OpcoesLimpeza(), &erro), qPrintable(erro));
    QCOMPARE(conta("SELECT COUNT(*) FROM ESTFIC WHERE ID = 50 AND CAIXA = 0"), 1);
    QCOMPARE(conta("SELECT COUNT(*) FROM FATURA WHERE ID = 50 AND CAIXA = 12"), 1);
    const double feijao = estgeral("000002");
    // nova is 1 while the new sale is still whole and 0 once it has been cancelled. The old header
    // and title must stay either way, and stock for 000002 rises by 3 only after the cancel.
    const auto ficaram = [&](int nova) {
        QCOMPARE(conta("SELECT COUNT(*) FROM FATURA WHERE ID = 40"), 1);
        QCOMPARE(conta("SELECT COUNT(*) FROM RECARQ WHERE ID = 40"), 1);
        QCOMPARE(conta("SELECT COUNT(*) FROM ESTFIC WHERE ID = 50"), nova);
        QCOMPARE(conta("SELECT COUNT(*) FROM RECARQ WHERE ID = 50"), nova);
        QCOMPARE(conta("SELECT COUNT(*) FROM FATURA WHERE ID = 50"), nova);
        QCOMPARE(estgeral("000002"), nova ? feijao : feijao + 3);
    };
    TTabela tabela(amb.logon());
    TFormCancel f;
    Ativa(&f);
    digita(f.Edit1, caixa);
    digita(f.Edit2, "1230034");
    amb.caixas.clear();
    Clica(f.BitBtn3);
    // Both listing and confirm answer VendaPedeCaixa, and nothing changes.
    QCOMPARE(amb.textos(), QStringList({VendaPedeCaixa}));
    QVERIFY(f.Memo1->toPlainText().isEmpty());
    amb.caixas.clear();
    Clica(f.BitBtn1);
    QCOMPARE(amb.textos(), QStringList({VendaPedeCaixa}));
    ficaram(1);
    // With session 12 typed, 12 + 30034 picks the new sale. It goes, and the old one stays.
    QCOMPARE(confirma(f, amb, "12", "30034"), QString("       venda Extornada          "));
    ficaram(0);
}

void TestCancelaVenda::numero_da_venda_fora_do_inteiro_e_recusado_sem_consultar_data()
{
    QTest::addColumn<QString>("botao");
    // Each row names the button to click: BitBtn3 lists and BitBtn1 confirms.
    QTest::newRow("localizar") << "BitBtn3";
    QTest::newRow("confirma") << "BitBtn1";
}

// Session and receipt 161226 make 161226161226, more than the sale number's column holds:
// the program's own line, and no statement reaches the database.
void TestCancelaVenda::numero_da_venda_fora_do_inteiro_e_recusado_sem_consultar()
{
    QFETCH(QString, botao);
    Ambiente amb;
    prepara(amb);
    TTabela tabela(amb.logon());
    TFormCancel f;
    Ativa(&f);
    // 161226 joined with 161226 makes 161226161226, which is above 2147483647, the largest 32-bit
    // signed integer.
    digita(f.Edit1, "161226");
    digita(f.Edit2, "161226");
    // The rows this connection has read from the sale's tables so far.
    const auto lidas = [] {
        // Sums indexed and sequential reads from the Firebird monitoring tables for the current
        // attachment, limited to the four sale tables. The query itself reads only MON$ tables, so
        // running it does not add to its own count.
        return Consulta("SELECT SUM(R.MON$RECORD_IDX_READS + R.MON$RECORD_SEQ_READS) FROM MON$TABLE_STATS T "
                        "JOIN MON$RECORD_STATS R ON R.MON$STAT_ID = T.MON$RECORD_STAT_ID "
                        "JOIN MON$ATTACHMENTS A ON A.MON$STAT_ID = T.MON$STAT_ID "
                        "WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION "
                        "AND T.MON$TABLE_NAME IN ('ESTFIC', 'RECARQ', 'FATURA', 'PRODUTOS')").toLongLong();
    };
    const qint64 antes = lidas();
    amb.caixas.clear();
    // After one click, a single message and an unchanged read count show that the limit check
    // comes before any query.
    Clica(filho<QPushButton>(&f, botao.toLatin1().constData()));
    QCOMPARE(amb.textos().size(), 1);
    QCOMPARE(amb.textos().first(), QString("    Número fora do limite em \"Entre com o Numero do Caixa / Entre com o "
                                           "Numero do Cupom\": nada foi consultado nem gravado.    "));
    QCOMPARE(lidas(), antes);
    // Stock and the ledger rows are still as prepara left them.
    QCOMPARE(estgeral("000001"), 10.0);
    QCOMPARE(conta("SELECT COUNT(*) FROM ESTFIC"), 7);
}

void TestCancelaVenda::localizar_lista_as_linhas_da_venda_com_o_nome_do_produto()
{
    Ambiente amb;
    prepara(amb);
    TTabela tabela(amb.logon());
    TFormCancel f;
    Ativa(&f);
    // setText is enough here: session 1 and counter 12345 pick A on terminal 1.
    f.Edit1->setText("1");
    f.Edit2->setText("12345");
    Clica(f.BitBtn3);
    QVERIFY(amb.textos().isEmpty());
    // Each line joins the date as dd/MM/yy, the code padded on the right to 14, the quantity
    // padded on the left to 10 and the product name, separated by "  -  ". For example, 000001 is
    // followed by 8 spaces, and 3 is preceded by 9.
    const auto linha = [](const QString &codigo, int saida, const QString &nome) {
        return QString("15/12/26  -  ") + codigo.leftJustified(14) + "  -  " + QString::number(saida).rightJustified(10)
               + "  -  " + nome;
    };
    // A's four lines come in the order /K1, 000001, 000002, SERVICO, which is not ID order. Codes
    // without a PRODUTOS row get an empty name, and B's line is absent.
    QCOMPARE(f.Memo1->toPlainText().split('\n'),
             QStringList({linha("/K1", 1, ""), linha("000001", 3, "ARROZ 5KG"), linha("000002", 1, "FEIJAO 1KG"),
                          linha("SERVICO", 2, "")}));
    // Another terminal's sale of the same number is not this one.
    f.Edit1->setText("1");
    // Terminal 2 has no sale 112345, even though the session and counter are unchanged.
    f.Edit3->setText("2");
    Clica(f.BitBtn3);
    QCOMPARE(amb.textos(), QStringList({"        Venda Não Localizada         "}));
}

void TestCancelaVenda::localiza_notas_abre_na_ultima_venda_e_enter_copia_os_campos()
{
    Ambiente amb;
    prepara(amb);
    // A third header: number 30007 from terminal 2 on the 14th, with no customer.
    Executa("INSERT INTO FATURA (ID, NOTA, DATA, VALOR, TERMINAL, CAIXA) VALUES (3, 30007, '2026-12-14', 4, 2, 3)");
    TTabela tabela(amb.logon());
    TFormCancel f;
    Ativa(&f);
    // The notes panel stays hidden until SpeedButton1 is clicked.
    QVERIFY(!f.GroupBox1->isVisible());
    Clica(f.SpeedButton1);
    QVERIFY(f.GroupBox1->isVisible());
    QCOMPARE(f.GroupBox1->title(), QString("| Visualiza Notas |"));
    auto *m = f.DBGrid1->model();
    // All three FATURA rows are listed.
    QCOMPARE(m->rowCount(), 3);
    QCOMPARE(m->headerData(2, Qt::Horizontal).toString(), QString("NOTA"));
    QCOMPARE(m->headerData(3, Qt::Horizontal).toString(), QString("CUPOM"));
    // The shared sales stand in session order; the last is session 11's.
    QCOMPARE(f.DBGrid1->currentIndex().row(), 2);
    // Column 1 shows the session and column 2 the counter part, so 112345 under session 11 shows
    // as 11 and 2345.
    QCOMPARE(m->index(2, 1).data().toString(), QString("11"));
    QCOMPARE(m->index(2, 2).data().toString(), QString("2345"));
    // Up moves to row 1, header 30007. Return then copies session 3 and counter 7 (30007 split as
    // 3 and 0007), terminal 2 and the date 14/12/26 into the form, hides the panel and focuses
    // Edit1.
    Tecla(f.DBGrid1, Qt::Key_Up);
    Tecla(f.DBGrid1, Qt::Key_Return);
    QVERIFY(!f.GroupBox1->isVisible());
    QCOMPARE(f.Edit1->text(), QString("3"));
    QCOMPARE(f.Edit2->text(), QString("7"));
    QCOMPARE(f.Edit3->text(), QString("2"));
    QCOMPARE(f.MaskEdit1->text(), QString("14/12/26"));
    QVERIFY(f.Edit1->hasFocus());
}

QTEST_MAIN(TestCancelaVenda)
#include "tst_cancelavenda.moc"
