/*
 * Checks the ledger sums behind the stock reports against the same sums taken straight from the
 * ESTFIC rows. razao builds a ledger with rows before 2001, undated, dated ahead, without
 * quantities, with inexact fractions, and rows updated, deleted and folded. texto turns sums into
 * one text line per code and referencia runs a reference query into the same form, so each check
 * compares two string lists. Data-driven tests vary the dates for SomaRazaoAte, SomaRazaoPeriodo,
 * LeInventario and LeEstoqueMinimo. The rest check that ESTTOTAL keeps totals through folds, is
 * filled once by AtualizaEsquema while another connection writes, that LeCatalogo keeps the lowest
 * ID per duplicated code, and that a missing ESTTOTAL surfaces as an error.
 */
#include "Ambiente.h"
#include "Apoio.h"
#include "core/AtualizaBanco.h"
#include "core/Login.h"
#include "platform/Formato.h"
#include "platform/Relatorio.h"
#include "products/RelatoriosEstoque.h"
#include "products/SaldoEstoque.h"
#include "products/Produtos.h"
#include "products/UnitInvQui.h"
#include "products/UnitMinQui.h"
#include "products/UnitRapQui.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <atomic>
#include <thread>

// The ledger sums of the stock reports come from the totals kept per code beside the
// ledger less the rows outside the dates asked for; they must be the sums of the
// ledger rows inside them, whatever the rows went through.
class TestTotaisDoRazao : public QObject {
    Q_OBJECT
private slots:
    void estoque_ate_um_dia_e_o_do_razao_somado_ate_ele_data();
    void estoque_ate_um_dia_e_o_do_razao_somado_ate_ele();
    void periodo_e_abertura_sao_os_do_razao_somado_data();
    void periodo_e_abertura_sao_os_do_razao_somado();
    void estoque_na_data_lista_o_produto_cujas_linhas_se_anulam_e_nao_o_que_so_tem_linhas_depois();
    void dobra_guarda_os_totais_do_codigo_cujo_estoque_se_anula();
    void banco_sem_os_totais_os_ganha_do_razao_uma_so_vez();
    void totais_preenchidos_com_outra_estacao_lancando_sao_os_do_razao();
    void codigo_cadastrado_duas_vezes_fica_com_o_produto_de_menor_id();
    void inventario_e_minimo_sao_os_do_razao_somado_data();
    void inventario_e_minimo_sao_os_do_razao_somado();
    void minimo_mostra_a_falha_da_leitura_dos_codigos_que_se_anulam();
};

namespace {

// A null of type double, so a quantity column is bound as SQL NULL.
const QVariant Nulo = QVariant(QMetaType(QMetaType::Double));

// Takes day, month, year, the reverse of QDate's constructor.
QDate d(int dia, int mes, int ano) { return QDate(ano, mes, dia); }

// Inserts one ledger row through Logon's connection; the date and either quantity may be null
// QVariants.
void ficha(const QString &codigo, const QVariant &dia, const QVariant &entrada, const QVariant &saida)
{
    QSqlQuery q(Logon->Conecta);
    QVERIFY(q.prepare("INSERT INTO ESTFIC (CODIGO, DATA, HISTORICO, ENTRADA, SAIDA) VALUES (?, ?, 'T', ?, ?)"));
    for (const QVariant &v : {QVariant(codigo), dia, entrada, saida})
        q.addBindValue(v);
    QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
}

// A ledger that went through what a shop's does: rows before 2001, not dated, dated
// ahead, with empty quantities, fractions that do not add up exactly in doubles, rows
// changed (quantity, code, date) and deleted, and codes folded on the way.
void razao()
{
    ficha("000001", d(10, 1, 2024), 10.0, Nulo);
    ficha("000001", d(5, 2, 2024), Nulo, 2.5);
    ficha("000001", d(1, 3, 2024), Nulo, 1.0);
    ficha("000001", d(1, 1, 1999), 100.0, Nulo);         // before every stock figure
    ficha("000001", QVariant(QMetaType(QMetaType::QDate)), 7.0, Nulo);   // not dated
    ficha("000002", d(1, 1, 2001), 5.0, Nulo);           // the first day that counts
    ficha("000002", d(15, 3, 2024), Nulo, 5.0);          // cancels it
    ficha("000003", d(20, 3, 2024), Nulo, Nulo);         // a row without quantities
    // Three entries of 0.1 less an exit of 0.3 do not cancel exactly in doubles.
    for (int i = 0; i < 3; ++i)
        ficha("000004", d(2 + i, 3, 2024), 0.1, Nulo);
    ficha("000004", d(31, 3, 2024), Nulo, 0.3);
    ficha("123", d(3, 2, 2024), 7.0, Nulo);              // a short numeric code
    ficha("000005", d(1, 1, 2030), 9.0, Nulo);           // dated ahead only
    ficha("000006", d(28, 2, 2024), 4.0, 1.0);
    ficha("000006", d(29, 2, 2024), Nulo, 3.0);
    ficha("000007", d(1, 12, 2000), 2.0, Nulo);          // before 2001 only
    ficha("000008", d(10, 3, 2024), 1.0, Nulo);
    ficha("000008", d(11, 3, 2024), 1.0, Nulo);
    // The updates change a quantity (000001's dated rows then net 10 - 2 - 1 = 7), move 000008's
    // 11/3 row to 000009 and move 000006's 29/2 row into April; the delete then empties 000008.
    Executa("UPDATE ESTFIC SET SAIDA = 2 WHERE CODIGO = '000001' AND SAIDA = 2.5");
    Executa("UPDATE ESTFIC SET CODIGO = '000009' WHERE CODIGO = '000008' AND DATA = '2024-03-11'");
    Executa("UPDATE ESTFIC SET DATA = '2024-04-02' WHERE CODIGO = '000006' AND DATA = '2024-02-29'");
    Executa("DELETE FROM ESTFIC WHERE CODIGO = '000008'");
    // Folding 000002 and 000004 before the later row makes the sums mix folded totals with rows
    // added afterwards.
    QVERIFY(DobraSaldo(Logon->Conecta, "000002"));
    QVERIFY(DobraSaldo(Logon->Conecta, "000004"));
    ficha("000002", d(16, 3, 2024), 1.0, Nulo);          // a row after the fold
}

// "codigo e=entrada s=saida" per code, from the sums as read.
QStringList texto(const QVector<SomaRazao> &somas, bool periodo)
{
    QStringList r;
    for (const SomaRazao &s : somas) {
        // Three decimals in the form of the expected strings, such as 10,000, so a residue like
        // that of 0.1 + 0.1 + 0.1 - 0.3 prints as 0,000 on both sides.
        QString l = s.codigo.trimmed() + " e=" + FormataValor("0.000", s.entrada) + " s=" + FormataValor("0.000", s.saida);
        if (periodo)
            l += " a=" + FormataValor("0.000", s.abertura) + " n=" + QString::number(s.linhasPeriodo);
        r << l;
    }
    return r;
}

// The same figures summed straight from the ledger rows.
QStringList referencia(const QString &sql, const QVariantList &valores, bool periodo)
{
    // Result columns fill SomaRazao's fields by position, so a reference query must list them in
    // declaration order; qFatal stops the whole run on a bad query.
    QSqlQuery q(Logon->Conecta);
    q.prepare(sql);
    for (const QVariant &v : valores)
        q.addBindValue(v);
    if (!q.exec())
        qFatal("%s", qPrintable(q.lastError().text()));
    QVector<SomaRazao> somas;
    while (q.next())
        somas.append({q.value(0).toString(), q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toDouble(),
                      q.value(4).toInt()});
    return texto(somas, periodo);
}

}

void TestTotaisDoRazao::estoque_ate_um_dia_e_o_do_razao_somado_ate_ele_data()
{
    QTest::addColumn<QDate>("ate");
    // Cut-offs: today, a leap day, the first day that counts, a day before it where nothing is
    // summed, and a day after every row including those dated ahead.
    QTest::newRow("hoje") << QDate::currentDate();
    QTest::newRow("o ultimo dia de fevereiro de 2024") << d(29, 2, 2024);
    QTest::newRow("01/01/2001, o primeiro dia que conta") << d(1, 1, 2001);
    QTest::newRow("antes de 2001: nada") << d(31, 12, 2000);
    QTest::newRow("depois de todas as linhas") << d(1, 1, 2031);
}

void TestTotaisDoRazao::estoque_ate_um_dia_e_o_do_razao_somado_ate_ele()
{
    QFETCH(QDate, ate);
    Ambiente amb;
    razao();
    QVector<SomaRazao> somas;
    QString erro;
    // The reference runs the kSomaAte SQL directly, bound with the start of stock and the cut-off.
    QVERIFY2(SomaRazaoAte(Logon->Conecta, ate, somas, &erro), qPrintable(erro));
    QCOMPARE(texto(somas, false), referencia(QString::fromLatin1(kSomaAte), {InicioDoEstoque(), ate}, false));
}

void TestTotaisDoRazao::periodo_e_abertura_sao_os_do_razao_somado_data()
{
    QTest::addColumn<QDate>("inicio");
    QTest::addColumn<QDate>("fim");
    QTest::newRow("um mes perto do fim do razao") << d(1, 3, 2024) << d(31, 3, 2024);
    QTest::newRow("o razao inteiro") << d(1, 1, 2001) << QDate::currentDate();
    QTest::newRow("um dia so") << d(29, 2, 2024) << d(29, 2, 2024);
    QTest::newRow("comecando antes de 2001") << d(1, 1, 1990) << d(31, 3, 2024);
    QTest::newRow("comecando no meio do razao, ate bem depois") << d(1, 2, 2024) << d(31, 12, 2040);
    QTest::newRow("fim antes do inicio") << d(1, 3, 2024) << d(1, 2, 2024);
    QTest::newRow("depois de todas as linhas") << d(1, 1, 2035) << d(31, 1, 2035);
}

void TestTotaisDoRazao::periodo_e_abertura_sao_os_do_razao_somado()
{
    QFETCH(QDate, inicio);
    QFETCH(QDate, fim);
    Ambiente amb;
    razao();
    QVector<SomaRazao> somas;
    QString erro;
    // For 1/3 to 31/3/2024, 000006 must read a=3,000 e=0,000 s=0,000 n=0: its 28/2 row (4 in, 1
    // out) is opening and its other row was moved to April. Undated rows fail every date
    // comparison and never count. When fim comes before inicio the period part is empty, yet codes
    // with opening rows are still listed; from 1/1/1990 the 1999 and 2000 rows fall in the period.
    QVERIFY2(SomaRazaoPeriodo(Logon->Conecta, inicio, fim, somas, &erro), qPrintable(erro));
    // Opening: 01/01/2001 to the day before the period, whatever its end; the period: its
    // own rows, those before 2001 too; only codes with rows in either.
    QCOMPARE(texto(somas, true),
             referencia("SELECT CODIGO, "
                        "SUM(CASE WHEN DATA < ? THEN COALESCE(ENTRADA, 0) - COALESCE(SAIDA, 0) ELSE 0 END), "
                        "SUM(CASE WHEN DATA >= ? THEN COALESCE(ENTRADA, 0) ELSE 0 END), "
                        "SUM(CASE WHEN DATA >= ? THEN COALESCE(SAIDA, 0) ELSE 0 END), "
                        "SUM(CASE WHEN DATA >= ? THEN 1 ELSE 0 END) "
                        "FROM ESTFIC WHERE (DATA >= ? AND DATA < ?) OR (DATA >= ? AND DATA <= ?) "
                        "GROUP BY CODIGO ORDER BY CODIGO",
                        {inicio, inicio, inicio, inicio, InicioDoEstoque(), inicio, inicio, fim}, true));
}

void TestTotaisDoRazao::estoque_na_data_lista_o_produto_cujas_linhas_se_anulam_e_nao_o_que_so_tem_linhas_depois()
{
    Ambiente amb;
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME, CLASSE, CUSTO, VALOR) VALUES ('000001', 'ARROZ', 1, 2, 3)");
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME, CLASSE, CUSTO, VALOR) VALUES ('000002', 'FEIJAO', 1, 2, 3)");
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME, CLASSE, CUSTO, VALOR) VALUES ('000003', 'CAFE', 1, 2, 3)");
    // 000001 cancels exactly, 000003 nets 0.1 + 0.2 - 0.3, not exactly zero in doubles, and 000002
    // has rows only after the report date.
    ficha("000001", d(1, 3, 2024), 5.0, Nulo);
    ficha("000001", d(2, 3, 2024), Nulo, 5.0);
    ficha("000002", d(1, 4, 2024), 3.0, Nulo);
    ficha("000003", d(1, 3, 2024), 0.1, Nulo);
    ficha("000003", d(1, 3, 2024), 0.2, Nulo);
    ficha("000003", d(2, 3, 2024), Nulo, 0.3);
    for (const char *c : {"000001", "000002", "000003"})
        QVERIFY(DobraSaldo(Logon->Conecta, c));

    for (const auto filtro : {PedidoEstoqueData::Todos, PedidoEstoqueData::Positivo, PedidoEstoqueData::Negativo}) {
        PedidoEstoqueData pe;
        pe.data = d(31, 3, 2024);
        pe.filtro = filtro;
        pe.venda = false;
        LinhasEstoqueNaData l;
        QVERIFY(LeEstoqueNaData(Logon->Conecta, pe, l));
        TFormRapQui r(l, "31/03/24", false, NomesGrupos(Logon->Conecta));
        // simplified collapses runs of whitespace, so the matches do not depend on column layout.
        const QString t = r.QuickRep1.Prepara().texto().simplified();
        const bool todos = filtro == PedidoEstoqueData::Todos;
        QCOMPARE(t.contains("000001 ARROZ 0,000 2,00 0,00"), todos);
        QCOMPARE(t.contains("000003 CAFE 0,000 2,00 0,00"), todos);
        QVERIFY(!t.contains("FEIJAO"));
    }
}

void TestTotaisDoRazao::dobra_guarda_os_totais_do_codigo_cujo_estoque_se_anula()
{
    Ambiente amb;
    ficha("000001", d(1, 3, 2024), 5.0, Nulo);
    ficha("000001", d(2, 3, 2024), Nulo, 5.0);
    ficha("000001", d(3, 3, 2024), Nulo, Nulo);
    // Three rows, one without quantities, cancel: no balance row is kept, yet ESTTOTAL keeps
    // entries 5, exits 5 and 3 rows, the empty row counted too.
    QVERIFY(DobraSaldo(Logon->Conecta, "000001"));
    QCOMPARE(Consulta("SELECT COUNT(*) FROM ESTSALDO WHERE CODIGO = '000001'").toInt(), 0);
    QCOMPARE(Consulta("SELECT COUNT(*) FROM ESTTOTAL WHERE CODIGO = '000001'").toInt(), 1);
    QCOMPARE(Consulta("SELECT ENTRADA FROM ESTTOTAL WHERE CODIGO = '000001'").toDouble(), 5.0);
    QCOMPARE(Consulta("SELECT SAIDA FROM ESTTOTAL WHERE CODIGO = '000001'").toDouble(), 5.0);
    QCOMPARE(Consulta("SELECT LINHAS FROM ESTTOTAL WHERE CODIGO = '000001'").toInt(), 3);

    // Every row gone: nothing is left of the code.
    Executa("DELETE FROM ESTFIC WHERE CODIGO = '000001'");
    // With no ledger rows left the fold also removes the code's totals row.
    QVERIFY(DobraSaldo(Logon->Conecta, "000001"));
    QCOMPARE(Consulta("SELECT COUNT(*) FROM ESTTOTAL WHERE CODIGO = '000001'").toInt(), 0);
}

void TestTotaisDoRazao::banco_sem_os_totais_os_ganha_do_razao_uma_so_vez()
{
    Ambiente amb;
    QSqlDatabase principal = amb.logon()->Conecta;
    Executa("DROP TRIGGER ESTFIC_TOTAL");
    Executa("DROP TABLE ESTTOTAL");
    // With the trigger and table dropped, these rows reach the ledger with no totals kept for
    // them.
    ficha("000001", d(1, 3, 2024), 10.0, Nulo);
    ficha("000001", d(2, 3, 2024), Nulo, 4.0);
    ficha("000002", d(2, 3, 2024), 3.0, 3.0);

    // Run twice: the second run must add nothing, so the sums stay 10 + 3 in, 4 + 3 out and 3 rows
    // over 2 codes.
    QCOMPARE(AtualizaEsquema(principal, amb.logon()->ConLocal), QString());
    QCOMPARE(AtualizaEsquema(principal, amb.logon()->ConLocal), QString());
    QCOMPARE(Consulta("SELECT COUNT(*) FROM ESTTOTAL").toInt(), 2);
    QCOMPARE(Consulta("SELECT SUM(ENTRADA) FROM ESTTOTAL").toDouble(), 13.0);
    QCOMPARE(Consulta("SELECT SUM(SAIDA) FROM ESTTOTAL").toDouble(), 7.0);
    QCOMPARE(Consulta("SELECT SUM(LINHAS) FROM ESTTOTAL").toInt(), 3);
    // From now on the trigger keeps them.
    ficha("000002", d(3, 3, 2024), Nulo, 1.0);
    QVector<SomaRazao> somas;
    QVERIFY(SomaRazaoAte(principal, d(31, 3, 2024), somas));
    QCOMPARE(texto(somas, false), QStringList({"000001 e=10,000 s=4,000", "000002 e=3,000 s=4,000"}));
}

void TestTotaisDoRazao::totais_preenchidos_com_outra_estacao_lancando_sao_os_do_razao()
{
    Ambiente amb;
    QSqlDatabase principal = amb.logon()->Conecta;
    Executa("DROP TRIGGER ESTFIC_TOTAL");
    Executa("DROP TABLE ESTTOTAL");
    Executa("DROP TRIGGER ESTFIC_SALDO");
    Executa("DROP TABLE ESTSALDO");
    // 300 rows over codes 000001 to 000007, each 2 in and 1 out, netting 300 in all.
    for (int i = 0; i < 300; ++i)
        ficha(QString("%1").arg(i % 7 + 1, 6, 10, QChar('0')), d(1 + i % 28, 3, 2024), 2.0, 1.0);

    // Another station commits ledger rows, one at a time, before, during and after the fill.
    std::atomic<bool> parar = false;
    std::atomic<int> feitas = 0;
    QString erro;
    const QString arquivo = principal.databaseName(), usuario = principal.userName(), opcoes = principal.connectOptions();
    // The other station has its own thread and its own named QIBASE connection, since a Qt
    // connection is used only from the thread that made it; the inner scope ends the handle before
    // removeDatabase. Each of its rows is 1 in, 0 out, dated in April 2024.
    std::thread outra([&] {
        {
            QSqlDatabase c = QSqlDatabase::addDatabase("QIBASE", "OutraEstacao");
            c.setDatabaseName(arquivo);
            c.setUserName(usuario);
            c.setConnectOptions(opcoes);
            if (!c.open())
                erro = c.lastError().text();
            for (int i = 0; c.isOpen() && !parar; ++i) {
                QSqlQuery q(c);
                q.prepare("INSERT INTO ESTFIC (CODIGO, DATA, HISTORICO, ENTRADA, SAIDA) VALUES (?, ?, 'O', 1, 0)");
                q.addBindValue(QString("%1").arg(i % 7 + 1, 6, 10, QChar('0')));
                q.addBindValue(d(1 + i % 28, 4, 2024));
                if (!q.exec()) {
                    erro = q.lastError().text();
                    break;
                }
                ++feitas;
            }
            c.close();
        }
        QSqlDatabase::removeDatabase("OutraEstacao");
    });
    // Waits up to 60 seconds for 20 rows from the other station, or an error, before the fill
    // starts.
    QTRY_VERIFY_WITH_TIMEOUT(feitas > 20 || !erro.isEmpty(), 60000);
    const int antes = feitas;
    // Each block that reserves the ledger starts once the other station has written
    // since the last one, so that it writes during the fill however the threads run.
    int vistas = feitas;
    // AtualizaEsquema calls this with each step's name and script; only scripts containing
    // "reservada" wait, for at most EsperaMaxima, until the other station has written a new row.
    const auto aCadaPasso = [&](const QString &, const QString &script) {
        if (!script.contains("reservada"))
            return;
        QTest::qWaitFor([&] { return feitas > vistas || !erro.isEmpty(); }, EsperaMaxima);
        vistas = feitas;
    };
    QCOMPARE(AtualizaEsquema(principal, amb.logon()->ConLocal, QSqlDatabase(), aCadaPasso), QString());
    // Counted after the fill; 20 more rows are awaited before stopping, and durante > antes shows
    // rows landed during the fill.
    const int durante = feitas;
    QTRY_VERIFY_WITH_TIMEOUT(feitas > durante + 20 || !erro.isEmpty(), 60000);
    parar = true;
    outra.join();
    QVERIFY2(erro.isEmpty(), qPrintable(erro));
    QVERIFY(durante > antes);

    // Counts codes whose ledger net, entry sum or row count differs from ESTSALDO or ESTTOTAL; IS
    // DISTINCT FROM treats the NULL of a code missing from the totals as a difference, so a code
    // the fill skipped is caught.
    QCOMPARE(Consulta("SELECT COUNT(*) FROM (SELECT F.CODIGO FROM ESTFIC F GROUP BY F.CODIGO HAVING "
                      "SUM(F.ENTRADA - F.SAIDA) IS DISTINCT FROM (SELECT SUM(S.QTD) FROM ESTSALDO S WHERE S.CODIGO = F.CODIGO) "
                      "OR SUM(F.ENTRADA) IS DISTINCT FROM (SELECT SUM(T.ENTRADA) FROM ESTTOTAL T WHERE T.CODIGO = F.CODIGO) "
                      "OR COUNT(*) IS DISTINCT FROM (SELECT SUM(T.LINHAS) FROM ESTTOTAL T WHERE T.CODIGO = F.CODIGO))")
                 .toInt(),
             0);
    // Every main row nets 1 and every other-station row nets 1, so the balance is 300 plus feitas.
    QCOMPARE(Consulta("SELECT SUM(QTD) FROM ESTSALDO").toDouble(), 300.0 + feitas);
}

void TestTotaisDoRazao::codigo_cadastrado_duas_vezes_fica_com_o_produto_de_menor_id()
{
    Ambiente amb;
    // An older shop's table, without the unique code; the later ID stored first, so
    // that storage order and ID order differ.
    Executa("DROP INDEX PRODUTOS_CODIGO_UQ");
    // 000001 gets IDs 900, 800 and 950: LeCatalogo must keep 800, PRIMEIRO, and list two products.
    Executa("INSERT INTO PRODUTOS (ID, CODIGO, NOME) VALUES (900, '000001', 'SEGUNDO')");
    Executa("INSERT INTO PRODUTOS (ID, CODIGO, NOME) VALUES (800, '000001', 'PRIMEIRO')");
    Executa("INSERT INTO PRODUTOS (ID, CODIGO, NOME) VALUES (950, '000001', 'TERCEIRO')");
    Executa("INSERT INTO PRODUTOS (ID, CODIGO, NOME) VALUES (850, '000002', 'OUTRO')");
    Catalogo c;
    QVERIFY(LeCatalogo(Logon->Conecta, c));
    QCOMPARE(c.produtos.size(), 2);
    QVERIFY(c.busca("000001"));
    QCOMPARE(c.busca("000001")->nome, QString("PRIMEIRO"));
    QCOMPARE(c.busca("000002")->nome, QString("OUTRO"));
    // An unknown code must yield something that tests false.
    QVERIFY(!c.busca("000003"));
    // The stock listing reads its own catalogue by the same rule.
    ficha("000001", d(1, 3, 2024), 2.0, Nulo);
    ficha("000002", d(1, 3, 2024), 3.0, Nulo);
    PedidoEstoqueData pe;
    pe.data = d(31, 3, 2024);
    LinhasEstoqueNaData rela;
    QVERIFY(LeEstoqueNaData(Logon->Conecta, pe, rela));
    QStringList nomes;
    // Names in the listing's row order; the expected list puts 000001's product before 000002's.
    for (bool ok = rela.primeiro(); ok; ok = rela.proximo())
        nomes << rela.valor("NOME").toString();
    QCOMPARE(nomes, (QStringList{"PRIMEIRO", "OUTRO"}));
}

void TestTotaisDoRazao::inventario_e_minimo_sao_os_do_razao_somado_data()
{
    QTest::addColumn<QDate>("data");   // the inventory date
    QTest::newRow("fim de marco de 2024") << d(31, 3, 2024);
    QTest::newRow("hoje") << QDate::currentDate();
    QTest::newRow("01/01/2001, o primeiro dia que conta") << d(1, 1, 2001);
    QTest::newRow("antes de 2001: nada") << d(31, 12, 2000);
}

// "codigo=estoque" per row, sorted: the inventory's code as stored against the product's
// code, the minimum stock's normalised; every product listed once here.
void TestTotaisDoRazao::inventario_e_minimo_sao_os_do_razao_somado()
{
    QFETCH(QDate, data);
    Ambiente amb;
    razao();
    // A short code whose rows cancel: the kept stock drops it, the ledger still has it.
    ficha("123", d(4, 2, 2024), Nulo, 7.0);
    QVERIFY(DobraSaldo(Logon->Conecta, "123"));
    // Products carry the normalised code, so 000123 stands for the ledger's 123.
    for (const char *c : {"000001", "000002", "000003", "000004", "000005", "000006", "000007", "000009", "000123"})
        Executa(QString("INSERT INTO PRODUTOS (CODIGO, NOME, CLASSE, CUSTO) VALUES ('%1', 'P%1', 1, 1)").arg(c));
    const auto produto = [](const QString &c) {
        return Consulta("SELECT COUNT(*) FROM PRODUTOS WHERE CODIGO = '" + c + "'").toInt() > 0;
    };
    // Sums each code's entries less exits; normaliza applies NormalizaCodigo, otherwise the
    // trimmed code is kept; codes with no product are dropped, and with semZero so are those whose
    // stock prints as 0,000.
    const auto soma = [](const QString &sql, const QVariantList &valores, bool normaliza, bool semZero,
                         const std::function<bool(const QString &)> &existe) {
        QSqlQuery q(Logon->Conecta);
        q.prepare(sql);
        for (const QVariant &v : valores)
            q.addBindValue(v);
        if (!q.exec())
            qFatal("%s", qPrintable(q.lastError().text()));
        QStringList r;
        while (q.next()) {
            const QString codigo = normaliza ? NormalizaCodigo(q.value(0).toString()) : q.value(0).toString().trimmed();
            const double estoque = q.value(1).toDouble() - q.value(2).toDouble();
            if (existe(codigo) && !(semZero && FormataValor("0.000", estoque) == "0,000"))
                r << codigo + "=" + FormataValor("0.000", estoque);
        }
        r.sort();
        return r;
    };
    // Iterates a copy because l is const, formatting each row the way soma does.
    const auto lidos = [](const FonteLinhas &l, const char *codigo, const char *estoque) {
        QStringList r;
        FonteLinhas c = l;
        for (bool ok = c.primeiro(); ok; ok = c.proximo())
            r << c.valor(codigo).toString() + "=" + FormataValor("0.000", c.valor(estoque).toDouble());
        r.sort();
        return r;
    };
    FonteLinhas inventario, minimo;
    QString erro;
    // Inventory reference: only rows from the start of stock to the date, with codes as stored, so
    // 123 never matches product 000123 and zero stocks drop out. At 31/3/2024 000001 is 10 - 2 - 1
    // = 7, its 1999 and undated rows left out.
    QVERIFY2(LeInventario(Logon->Conecta, data, 0, true, inventario, &erro), qPrintable(erro));
    QCOMPARE(lidos(inventario, "Codigo", "EstGeral"),
             soma("SELECT CODIGO, SUM(COALESCE(ENTRADA, 0)), SUM(COALESCE(SAIDA, 0)) FROM ESTFIC "
                  "WHERE DATA >= ? AND DATA <= ? GROUP BY CODIGO ORDER BY CODIGO",
                  {InicioDoEstoque(), data}, false, true, produto));
    QVERIFY2(LeEstoqueMinimo(Logon->Conecta, 0, false, minimo, &erro), qPrintable(erro));
    // Minimum reference: the whole ledger, undated, early and future rows too, so 000001 is 10 +
    // 100 + 7 - 2 - 1 = 114; SUM without COALESCE gives NULL for a code with no exits, read as 0,
    // so 000005 is 9.
    const QStringList razaoTodo =
        soma("SELECT CODIGO, SUM(ENTRADA), SUM(SAIDA) FROM ESTFIC GROUP BY CODIGO ORDER BY CODIGO", {}, true, false,
             produto);
    // Zero stocks stay listed here: 000123 appears only if NormalizaCodigo turns 123 into it, and
    // 000004 nets the inexact 0.3.
    QVERIFY2(razaoTodo.contains("000123=0,000") && razaoTodo.contains("000004=0,000"), qPrintable(razaoTodo.join(' ')));
    QCOMPARE(lidos(minimo, "CODIGO", "ESTOQUE"), razaoTodo);
}

void TestTotaisDoRazao::minimo_mostra_a_falha_da_leitura_dos_codigos_que_se_anulam()
{
    Ambiente amb;
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME, CLASSE) VALUES ('000001', 'ARROZ', 1)");
    ficha("000001", d(1, 3, 2024), 2.0, Nulo);
    Executa("DROP TRIGGER ESTFIC_TOTAL");
    Executa("DROP TABLE ESTTOTAL");
    FonteLinhas l;
    QString erro;
    // With ESTTOTAL gone the minimum-stock read must fail, and its error must name the table.
    QVERIFY(!LeEstoqueMinimo(Logon->Conecta, 0, false, l, &erro));
    QVERIFY2(erro.contains("ESTTOTAL"), qPrintable(erro));
}

QTEST_MAIN(TestTotaisDoRazao)
#include "tst_totaisdorazao.moc"
