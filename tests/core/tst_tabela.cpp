/*
 * Tests the table layer, in which TTabela owns named TDataSet members bound to the logged-on
 * connection and TDataSet also works as a set held in memory. Each test builds an Ambiente,
 * constructs TTabela on its logon, seeds rows with direct SQL through sql, and drives a dataset
 * through opening, editing, posting, deleting, navigation, filters, ordering and searches.
 * OutraEstacao opens a second named connection to the same main file. The tests use it to check
 * what another station sees after each step and to provoke conflicting writes. Several tests close
 * and reopen Logon->Conecta under open datasets to check how reads and pending inserts behave
 * while the connection is away and after it returns.
 */
#include "Ambiente.h"
#include "core/Conexao.h"
#include "core/Login.h"
#include "core/Transacao.h"
#include "core/UnitTabela.h"
#include "platform/Pastas.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

// A second station on the same main database.
class OutraEstacao {
public:
    // Opens a separate named connection, "outra", through the QIBASE driver to the same main
    // database file, so reads made here see only what the tested connection has committed. The
    // result of open is not checked; a failed connection shows up as invalid values from valor.
    OutraEstacao()
    {
        db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("outra"));
        db.setDatabaseName(Pastas::ArquivoDados(QStringLiteral("KESAQUINTOR16.FDB")));
        db.setUserName(QStringLiteral("SYSDBA"));
        db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
        db.open();
    }
    // The handle is reset before removeDatabase because Qt requires that no QSqlDatabase object
    // still refer to a connection when it is removed.
    ~OutraEstacao()
    {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("outra"));
    }
    // Binds v in order to the ? markers and returns the first column of the first row, or an
    // invalid QVariant when the statement fails or yields no row.
    QVariant valor(const QString &sql, const QVariantList &v = {})
    {
        QSqlQuery q(db);
        q.prepare(sql);
        for (const QVariant &x : v) q.addBindValue(x);
        if (!q.exec() || !q.next()) return QVariant();
        return q.value(0);
    }
    bool executa(const QString &sql)
    {
        QSqlQuery q(db);
        return q.exec(sql);
    }
    // Public so that a TDataSet and a Transacao can be bound to this station's connection.
    QSqlDatabase db;
};

static void sql(const QString &s)
{
    QSqlQuery q(Logon->Conecta);
    // The failure message carries the driver error followed by the statement text.
    QVERIFY2(q.exec(s), qPrintable(q.lastError().text() + " " + s));
}

static QStringList codigos(TDataSet &ds, const char *campo = "CODIGO")
{
    QStringList l;
    // Leaves the dataset at Eof, so callers that check the current row afterwards must move it
    // again.
    for (ds.First(); !ds.Eof(); ds.Next()) l << ds.FieldByName(QLatin1String(campo)).AsString();
    return l;
}

class TestTabela : public QObject {
    Q_OBJECT
private slots:
    void id_vem_do_gerador_ao_incluir_e_cancelar_deixa_lacuna();
    void gravacao_e_exclusao_aparecem_na_hora_em_outra_estacao();
    void depois_de_gravar_fica_no_registro_e_depois_de_excluir_no_seguinte();
    void navegacao_segue_a_ordem_por_todas_as_paginas();
    void filtro_deixa_passar_so_o_pedido_data();
    void filtro_deixa_passar_so_o_pedido();
    void texto_em_coluna_numerica_falha_no_filtro();
    void localiza_o_primeiro_na_ordem();
    void mudar_a_ordem_mantem_o_registro_atual();
    void gravacao_dentro_da_transacao_volta_com_ela();
    void conflito_de_atualizacao_e_informado_e_o_registro_fica_em_edicao();
    void so_colunas_mudadas_sao_gravadas_menos_em_recarq();
    void notanua_separa_o_contador_da_venda_data();
    void notanua_separa_o_contador_da_venda();
    void total_e_nome_do_produto_so_com_tabprod_aberta();
    void pedido_em_memoria_fica_em_ordem_de_linha();
    void linha_gravada_no_pedido_fica_no_seu_lugar_da_ordem_e_e_a_atual_data();
    void linha_gravada_no_pedido_fica_no_seu_lugar_da_ordem_e_e_a_atual();
    void tabela_da_conexao_aberta_de_novo_se_reabre_com_filtro_ordem_e_registro_data();
    void tabela_da_conexao_aberta_de_novo_se_reabre_com_filtro_ordem_e_registro();
    void sem_conexao_a_leitura_falha_e_a_inclusao_espera_com_o_que_foi_digitado();
    void localiza_e_consulta_distinguem_nao_existe_de_falha();
    void empresa_sem_id_e_alterada();
    void cheques_usam_o_gerador_do_banco_de_cheques();
};

void TestTabela::id_vem_do_gerador_ao_incluir_e_cancelar_deixa_lacuna()
{
    Ambiente amb;
    TTabela t(amb.logon());
    OutraEstacao outra;
    TDataSet &v = t.TabVendedor;
    QVERIFY(v.Open());
    QVERIFY(v.Insert());
    QCOMPARE(v.State(), dsInsert);
    QVERIFY(v.FieldByName("CODIGO").IsNull());
    // The ID is filled in as the insert starts. GEN_ID with a step of 0 reads the generator's
    // current value from the other connection without advancing it, which shows the value was
    // drawn from the VENDEDOR generator.
    const int id = v.FieldByName("ID").AsInteger();
    QCOMPARE(outra.valor("SELECT GEN_ID(VENDEDOR, 0) FROM GeraID").toInt(), id);
    v.Cancel();
    QVERIFY(v.Insert());
    const int id2 = v.FieldByName("ID").AsInteger();
    // Cancel does not give the value back, so the next insert draws id + 1 and id is never stored,
    // as the last check confirms.
    QCOMPARE(id2, id + 1);
    QVERIFY(v.FieldByName("CODIGO").SetValue(7));
    QVERIFY2(v.Post(), qPrintable(v.LastError()));
    QCOMPARE(outra.valor("SELECT ID FROM VENDEDOR WHERE CODIGO = 7").toInt(), id2);
    QCOMPARE(outra.valor("SELECT COUNT(*) FROM VENDEDOR WHERE ID = ?", {id}).toInt(), 0);
}

void TestTabela::gravacao_e_exclusao_aparecem_na_hora_em_outra_estacao()
{
    Ambiente amb;
    TTabela t(amb.logon());
    OutraEstacao outra;
    TDataSet &c = t.TabCliente;
    QVERIFY(c.Open());
    QVERIFY(c.Locate("CODIGO", 1));
    QVERIFY(c.Edit());
    QVERIFY(c.FieldByName("NOME").SetAsString("CONSUMIDOR FINAL"));
    QVERIFY(c.Post());
    // The other station sees the change right after Post, so each write is committed at once.
    QCOMPARE(outra.valor("SELECT NOME FROM CLIENTES WHERE CODIGO = 1").toString(), QString("CONSUMIDOR FINAL"));
    QVERIFY(c.Delete());
    // The count of 0 also shows that CODIGO 1 was the only client.
    QCOMPARE(outra.valor("SELECT COUNT(*) FROM CLIENTES").toInt(), 0);
    QVERIFY(c.IsEmpty());
    // and no read transaction is left open by the dataset
    QCOMPARE(outra.valor("SELECT COUNT(*) FROM MON$TRANSACTIONS T JOIN MON$ATTACHMENTS A ON A.MON$ATTACHMENT_ID = "
                         "T.MON$ATTACHMENT_ID WHERE A.MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND A.MON$SYSTEM_FLAG = 0")
                 .toInt(),
             0);
}

void TestTabela::depois_de_gravar_fica_no_registro_e_depois_de_excluir_no_seguinte()
{
    Ambiente amb;
    TTabela t(amb.logon());
    for (int i : {10, 20, 30, 40})
        sql(QStringLiteral("INSERT INTO TIPOS (CODIGO, NOME) VALUES (%1, 'G%1')").arg(i));
    TDataSet &g = t.TabTipos;
    QVERIFY(g.Open());
    QVERIFY(g.Append());
    g.FieldByName("CODIGO").SetValue(25);
    g.FieldByName("NOME").SetValue("NOVO");
    // After Post the new row takes its place in CODIGO order and stays current, so Next reaches
    // 30.
    QVERIFY(g.Post());
    QCOMPARE(g.FieldByName("CODIGO").AsInteger(), 25);
    g.Next();
    QCOMPARE(g.FieldByName("CODIGO").AsInteger(), 30);
    g.Prior();
    // Deleting 25 moves to the following row, 30.
    QVERIFY(g.Delete());
    QCOMPARE(g.FieldByName("CODIGO").AsInteger(), 30);
    QVERIFY(g.Locate("CODIGO", 40));
    // Deleting 40, the last row, leaves 30 current with Eof set, because there is no following
    // row.
    QVERIFY(g.Delete());
    QCOMPARE(g.FieldByName("CODIGO").AsInteger(), 30);
    QVERIFY(g.Eof());
    QCOMPARE(codigos(g), QStringList({"10", "20", "30"}));
    // editing an empty dataset inserts its first row
    sql("DELETE FROM TIPOS");
    // Refresh reads the table again after the direct delete.
    QVERIFY(g.Refresh());
    QVERIFY(g.IsEmpty());
    QVERIFY(g.Edit());
    QCOMPARE(g.State(), dsInsert);
}

void TestTabela::navegacao_segue_a_ordem_por_todas_as_paginas()
{
    Ambiente amb;
    TTabela t(amb.logon());
    // 250 products in shuffled order, so every page boundary is crossed.
    QStringList esperado;
    {
        QSqlQuery q(Logon->Conecta);
        q.prepare("INSERT INTO PRODUTOS (CODIGO, NOME, REFERENCIA) VALUES (?, ?, 'R')");
        for (int i = 0; i < 250; ++i) {
            // 97 and 250 share no factor, so i*97 mod 250 visits each of 0..249 exactly once; for
            // example, i = 1, 2, 3 give 97, 194, 41.
            const int n = (i * 97) % 250;
            // Codes are zero-padded to six digits so that text order equals numeric order.
            q.addBindValue(QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0')));
            q.addBindValue(QStringLiteral("PRODUTO %1").arg(n));
            QVERIFY(q.exec());
        }
        for (int i = 0; i < 250; ++i) esperado << QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'));
    }
    TDataSet &p = t.TabProd;
    QVERIFY(p.Open());
    QCOMPARE(p.RecordCount(), 250);
    QCOMPARE(codigos(p), esperado);
    QStringList volta;
    // Walks back from Last to Bof and then reverses the list, so the backward path must give the
    // same sequence as the forward one.
    for (p.Last(); !p.Bof(); p.Prior()) volta << p.FieldByName("CODIGO").AsString();
    std::reverse(volta.begin(), volta.end());
    QCOMPARE(volta, esperado);
    QVERIFY(p.Locate("CODIGO", "000180"));
    // RecNo counts from 1 and 000000 is the first row, so 000180 is row 181.
    QCOMPARE(p.RecNo(), 181);
    // 150 steps back from row 181 reach row 31, code 000030, well away from Bof.
    for (int i = 0; i < 150; ++i) p.Prior();
    QCOMPARE(p.FieldByName("CODIGO").AsString(), QString("000030"));
    QVERIFY(!p.Bof());
    // picked through another index, the rows are sorted rather than walked: same order
    p.SetFilter(TFilter().Add("REFERENCIA", TFilterOp::Equal, "R"));
    p.SetFiltered(true);
    QCOMPARE(codigos(p), esperado);
    volta.clear();
    for (p.Last(); !p.Bof(); p.Prior()) volta << p.FieldByName("CODIGO").AsString();
    std::reverse(volta.begin(), volta.end());
    QCOMPARE(volta, esperado);
}

void TestTabela::filtro_deixa_passar_so_o_pedido_data()
{
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<int>("op");
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<bool>("semCaixa");
    QTest::addColumn<QStringList>("passam");
    using O = TFilterOp;
    // Four products are seeded in the test itself; CLASSE 2 matches rows 2 and 4 even though the
    // value is given as text.
    QTest::newRow("igual a texto numa coluna numerica") << "CLASSE" << int(O::Equal) << QVariant("2") << false << QStringList{"000002", "000004"};
    QTest::newRow("igual numa coluna com indice") << "REFERENCIA" << int(O::Equal) << QVariant("R2") << false << QStringList{"000002", "000004"};
    // Greater is strict, so 2.5 itself is left out, leaving 3.5 and 4.5.
    QTest::newRow("maior") << "VALOR" << int(O::Greater) << QVariant(2.5) << false << QStringList{"000003", "000004"};
    // Matching is case-sensitive by default, so 'cacau' fails "CA" until semCaixa is set in the
    // next row.
    QTest::newRow("comeca com") << "NOME" << int(O::StartsWith) << QVariant("CA") << false << QStringList{"000001", "000003"};
    QTest::newRow("comeca com sem caixa") << "NOME" << int(O::StartsWith) << QVariant("ca") << true << QStringList{"000001", "000003", "000004"};
    // The % is matched as a literal character, not a wildcard, so only 'ACUCAR 10% OFF' contains
    // "10%".
    QTest::newRow("contem com % literal") << "NOME" << int(O::Contains) << QVariant("10%") << false << QStringList{"000002"};
    QTest::newRow("vazio") << "VALIDADE" << int(O::IsNull) << QVariant() << false << QStringList{"000001", "000002", "000004"};
    QTest::newRow("data preenchida") << "VALIDADE" << int(O::NotNull) << QVariant() << false << QStringList{"000003"};
    // "31/12/30" is read as day/month/two-digit year, giving 2030-12-31, so 2030-01-02 passes and
    // the null dates do not.
    QTest::newRow("data em texto dd/mm/yy") << "VALIDADE" << int(O::LessEqual) << QVariant("31/12/30") << false << QStringList{"000003"};
}

void TestTabela::filtro_deixa_passar_so_o_pedido()
{
    QFETCH(QString, coluna);
    QFETCH(int, op);
    QFETCH(QVariant, valor);
    QFETCH(bool, semCaixa);
    QFETCH(QStringList, passam);
    Ambiente amb;
    TTabela t(amb.logon());
    sql("INSERT INTO PRODUTOS (CODIGO, NOME, CLASSE, VALOR) VALUES ('000001', 'CAFE', 1, 1.5)");
    sql("INSERT INTO PRODUTOS (CODIGO, NOME, CLASSE, VALOR, REFERENCIA) VALUES ('000002', 'ACUCAR 10% OFF', 2, 2.5, 'R2')");
    sql("INSERT INTO PRODUTOS (CODIGO, NOME, CLASSE, VALOR, VALIDADE) VALUES ('000003', 'CAJU', 3, 3.5, '2030-01-02')");
    sql("INSERT INTO PRODUTOS (CODIGO, NOME, CLASSE, VALOR, REFERENCIA) VALUES ('000004', 'cacau', 2, 4.5, 'R2')");
    TDataSet &p = t.TabProd;
    QVERIFY(p.Open());
    // Moves to the last row first, so the check below shows that a new filter moves to the first
    // row that passes; value(0) gives an empty string for an empty list.
    p.Last();
    QVERIFY(p.SetFilter(TFilter().Add(coluna, TFilterOp(op), valor, semCaixa)));
    QVERIFY2(p.SetFiltered(true), qPrintable(p.LastError()));
    QCOMPARE(p.FieldByName("CODIGO").AsString(), passam.value(0));   // a new filter goes to the first row
    QCOMPARE(codigos(p), passam);
    QCOMPARE(p.RecordCount(), passam.size());
    // the memory dataset lets the same rows through
    TDataSet m;
    m.AddField("CODIGO", TFieldType::String, 14);
    m.AddField("NOME", TFieldType::String, 40);
    m.AddField("CLASSE", TFieldType::Integer);
    m.AddField("VALOR", TFieldType::Float);
    m.AddField("VALIDADE", TFieldType::Date);
    m.AddField("REFERENCIA", TFieldType::String, 12);
    m.SetIndexFieldNames("CODIGO");
    QVERIFY(m.CreateDataSet());
    // The filter is turned off so all four rows are copied; the memory set then applies the same
    // filter itself.
    p.SetFiltered(false);
    for (p.First(); !p.Eof(); p.Next()) {
        m.Append();
        for (const char *c : {"CODIGO", "NOME", "CLASSE", "VALOR", "VALIDADE", "REFERENCIA"})
            m.FieldByName(c).SetValue(p.FieldByName(c).Value());
        QVERIFY(m.Post());
    }
    m.SetFilter(TFilter().Add(coluna, TFilterOp(op), valor, semCaixa));
    m.SetFiltered(true);
    QCOMPARE(codigos(m), passam);
}

void TestTabela::texto_em_coluna_numerica_falha_no_filtro()
{
    Ambiente amb;
    TTabela t(amb.logon());
    TDataSet &r = t.TabRecArq;
    QVERIFY(r.Open());
    // "12a" is not a number, and RECARQ's CODIGO is compared as a number.
    r.SetFilter(TFilter().Add("CODIGO", TFilterOp::Equal, "12a"));
    // Enabling the filter fails, names the bad value and leaves the set empty; disabling it then
    // succeeds.
    QVERIFY(!r.SetFiltered(true));
    QVERIFY(r.LastError().contains("12a"));
    QVERIFY(r.IsEmpty());
    QVERIFY(r.SetFiltered(false));
    r.Close();
    // The flag is kept while the set is closed, so Open applies the same bad filter and fails.
    r.SetFiltered(true);
    QVERIFY(!r.Open());
}

void TestTabela::localiza_o_primeiro_na_ordem()
{
    Ambiente amb;
    TTabela t(amb.logon());
    sql("INSERT INTO ESTFIC (CODIGO, HISTORICO, ENTRADA) VALUES ('000002', 'Estoque Inicial', 5)");
    sql("INSERT INTO ESTFIC (CODIGO, HISTORICO, SAIDA) VALUES ('000001', 'Venda', 1)");
    sql("INSERT INTO ESTFIC (CODIGO, HISTORICO, SAIDA) VALUES ('000002', 'venda', 2)");
    sql("INSERT INTO ESTFIC (CODIGO, HISTORICO, SAIDA) VALUES ('000003', 'VENDA', 3)");
    TDataSet &e = t.TabEstFic;
    QVERIFY(e.Open());
    // Two rows have CODIGO 000002, and the first in order, 'Estoque Inicial', is the one taken.
    QVERIFY(e.Locate("CODIGO", "000002"));
    QCOMPARE(e.FieldByName("HISTORICO").AsString(), QString("Estoque Inicial"));
    // An exact-case search matches only 'VENDA' on 000003; when case is ignored, 'Venda' on 000001
    // comes first.
    QVERIFY(e.Locate("HISTORICO", "VENDA"));
    QCOMPARE(e.FieldByName("CODIGO").AsString(), QString("000003"));
    QVERIFY(e.Locate("HISTORICO", "VENDA", loCaseInsensitive));
    QCOMPARE(e.FieldByName("CODIGO").AsString(), QString("000001"));
    // Keys are given in field order. With a partial key, 'venda' starts with "ve" while 'Estoque
    // Inicial' does not, so SAIDA is 2.
    QVERIFY(e.Locate("CODIGO;HISTORICO", QVariantList{"000002", "ve"}, loPartialKey));
    QCOMPARE(e.FieldByName("SAIDA").AsFloat(), 2.0);
    // not found: the current row stays
    QVERIFY(!e.Locate("CODIGO", "000009"));
    QVERIFY(e.LastError().isEmpty());
    QCOMPARE(e.FieldByName("SAIDA").AsFloat(), 2.0);
    // Lookup reads another row's value without moving the current row.
    QCOMPARE(e.Lookup("CODIGO", {"000003"}, "SAIDA").toDouble(), 3.0);
    QCOMPARE(e.FieldByName("SAIDA").AsFloat(), 2.0);
    // the filter limits the search
    e.SetFilter(TFilter().AddSQL("HISTORICO STARTING WITH ?", {"Est"}));
    e.SetFiltered(true);
    QVERIFY(!e.Locate("HISTORICO", "VENDA", loCaseInsensitive));
}

void TestTabela::mudar_a_ordem_mantem_o_registro_atual()
{
    Ambiente amb;
    TTabela t(amb.logon());
    sql("INSERT INTO PRODUTOS (CODIGO, NOME, CLASSE) VALUES ('000001', 'PERA', 2)");
    sql("INSERT INTO PRODUTOS (CODIGO, NOME, CLASSE) VALUES ('000002', 'BANANA', 1)");
    sql("INSERT INTO PRODUTOS (CODIGO, NOME, CLASSE) VALUES ('000003', 'ABACATE', 2)");
    TDataSet &p = t.TabProd;
    QVERIFY(p.Open());
    QVERIFY(p.Locate("CODIGO", "000002"));
    // Under CLASSE;NOME the order is (1, BANANA), (2, ABACATE), (2, PERA), and BANANA stays
    // current.
    p.SetIndexFieldNames("CLASSE;NOME");
    QCOMPARE(p.FieldByName("NOME").AsString(), QString("BANANA"));
    p.Next();
    QCOMPARE(p.FieldByName("NOME").AsString(), QString("ABACATE"));
    QCOMPARE(codigos(p, "NOME"), QStringList({"BANANA", "ABACATE", "PERA"}));
    p.SetIndexFieldNames("CODIGO");
    QCOMPARE(codigos(p, "NOME"), QStringList({"PERA", "BANANA", "ABACATE"}));
}

void TestTabela::gravacao_dentro_da_transacao_volta_com_ela()
{
    Ambiente amb;
    TTabela t(amb.logon());
    OutraEstacao outra;
    TDataSet &g = t.TabTipos;
    QVERIFY(g.Open());
    {
        // A Post made inside this guard stays in the open transaction: the other station cannot
        // see it, yet the dataset shows it.
        Transacao tr(Logon->Conecta);
        QVERIFY(Transacao::Aberta(Logon->Conecta));
        QVERIFY(g.Insert());
        g.FieldByName("CODIGO").SetValue(5);
        QVERIFY(g.Post());
        QCOMPARE(outra.valor("SELECT COUNT(*) FROM TIPOS").toInt(), 0);
        QCOMPARE(g.FieldByName("CODIGO").AsInteger(), 5);
    }
    // The guard went out of scope without a commit, and the other station still sees no row with
    // 5.
    QCOMPARE(outra.valor("SELECT COUNT(*) FROM TIPOS").toInt(), 0);
    {
        Transacao tr(Logon->Conecta);
        QVERIFY(g.Insert());
        g.FieldByName("CODIGO").SetValue(6);
        QVERIFY(g.Post());
        // Committed here, so 6 becomes visible to the other station.
        QVERIFY(tr.commit());
    }
    QCOMPARE(outra.valor("SELECT CODIGO FROM TIPOS").toInt(), 6);
}

void TestTabela::conflito_de_atualizacao_e_informado_e_o_registro_fica_em_edicao()
{
    Ambiente amb;
    TTabela t(amb.logon());
    OutraEstacao outra;
    // The other station's dataset works inside its own transaction.
    TDataSet dela;
    // Bound directly to the other station's connection and to the table name, not through TTabela.
    dela.SetConnection(outra.db);
    dela.SetTableName("VENDEDOR");
    QVERIFY(dela.Open());
    Transacao tr(outra.db);
    QVERIFY(tr.ativa());
    // Each dataset edits its current row after Open; the conflict below shows that both are on the
    // same row.
    QVERIFY(dela.Edit());
    // meanwhile this station changes the same row and commits
    QVERIFY(t.TabVendedor.Open());
    QVERIFY(t.TabVendedor.Edit());
    t.TabVendedor.FieldByName("NOME").SetValue("AQUI");
    QVERIFY(t.TabVendedor.Post());
    dela.FieldByName("NOME").SetValue("LA");
    // The row was changed and committed after the other transaction began, so the update is
    // rejected with an update-conflicts error. The dataset stays in dsEdit and keeps the typed
    // value.
    QVERIFY(!dela.Post());
    QVERIFY2(dela.LastError().contains("update conflicts", Qt::CaseInsensitive), qPrintable(dela.LastError()));
    QCOMPARE(dela.State(), dsEdit);
    // After the rollback, the committed value AQUI remains.
    tr.rollback();
    QCOMPARE(outra.valor("SELECT NOME FROM VENDEDOR").toString(), QString("AQUI"));
}

void TestTabela::so_colunas_mudadas_sao_gravadas_menos_em_recarq()
{
    Ambiente amb;
    TTabela t(amb.logon());
    OutraEstacao outra;
    sql("INSERT INTO RECARQ (DUPLICATA, NOME, VALOR) VALUES ('01.1', 'ANA', 10)");
    sql("INSERT INTO VENDEDOR (CODIGO, NOME, FONE) VALUES (2, 'JOAO', '111')");
    TDataSet &r = t.TabRecArq;
    TDataSet &v = t.TabVendedor;
    QVERIFY(r.Open());
    QVERIFY(v.Open());
    QVERIFY(v.Locate("CODIGO", 2));
    QVERIFY(r.Edit());
    QVERIFY(v.Edit());
    // The other station changes a column that neither dataset is editing.
    QVERIFY(outra.executa("UPDATE RECARQ SET NOME = 'BIA'"));
    QVERIFY(outra.executa("UPDATE VENDEDOR SET FONE = '222' WHERE CODIGO = 2"));
    r.FieldByName("VALOR").SetValue(8.0);
    v.FieldByName("NOME").SetValue("JOAO P");
    QVERIFY(r.Post());
    QVERIFY(v.Post());
    // RECARQ writes back its whole row, restoring ANA over BIA, while VENDEDOR writes only NOME
    // and keeps FONE as 222.
    QCOMPARE(outra.valor("SELECT NOME FROM RECARQ").toString(), QString("ANA"));
    QCOMPARE(outra.valor("SELECT FONE FROM VENDEDOR WHERE CODIGO = 2").toString(), QString("222"));
    // The value is shown with two decimals and a decimal comma.
    QCOMPARE(r.FieldByName("VALOR").DisplayText(), QString("8,00"));
}

void TestTabela::notanua_separa_o_contador_da_venda_data()
{
    QTest::addColumn<int>("nota");
    QTest::addColumn<int>("caixa");
    QTest::addColumn<QVariant>("notanua");
    // NOTANUA keeps the digits of NOTA that follow the leading caixa number. For example, 50012
    // with caixa 5 gives 12, 1234 with caixa 12 gives 34, and 5 with caixa 12 gives null.
    QTest::newRow("caixa 5") << 50012 << 5 << QVariant(12);
    QTest::newRow("caixa 12") << 1234 << 12 << QVariant(34);
    QTest::newRow("nota menor que o caixa") << 5 << 12 << QVariant();
}

void TestTabela::notanua_separa_o_contador_da_venda()
{
    QFETCH(int, nota);
    QFETCH(int, caixa);
    QFETCH(QVariant, notanua);
    Ambiente amb;
    TTabela t(amb.logon());
    TDataSet &f = t.TabFatura;
    QVERIFY(f.Open());
    QVERIFY(f.Insert());
    f.FieldByName("NOTA").SetValue(nota);
    f.FieldByName("CAIXA").SetValue(caixa);
    f.FieldByName("VALOR").SetValue(12.5);
    // NOTANUA is already derived from the typed NOTA and CAIXA before Post, and Post does not
    // change it.
    QCOMPARE(f.FieldByName("NOTANUA").Value(), notanua);
    QVERIFY(f.Post());
    QCOMPARE(f.FieldByName("NOTANUA").Value(), notanua);
    QCOMPARE(f.FieldByName("VALOR").DisplayText(), QString("12,50"));
}

void TestTabela::total_e_nome_do_produto_so_com_tabprod_aberta()
{
    Ambiente amb;
    TTabela t(amb.logon());
    sql("INSERT INTO PRODUTOS (CODIGO, NOME, CUSTO) VALUES ('000123', 'ARROZ TIPO 1 PACOTE DE CINCO QUILOS', 4.25)");
    sql("INSERT INTO COMPPED (CODPED, CODIGO, QUANT, CUSTO) VALUES (1, '000123', 3, 2.5)");
    sql("INSERT INTO KITPROD (CODIGO, CODPROD, QUANT) VALUES ('K1', '000123', 2)");
    sql("INSERT INTO FORNECEDOR (CODIGO, NOME) VALUES (4, 'DISTRIBUIDORA')");
    sql("INSERT INTO COMPRAS (CODIGO, FORNE) VALUES (1, 4)");
    TDataSet &c = t.TabPedComp;
    QVERIFY(c.Open());
    // Total is the line's QUANT times CUSTO, 3 × 2.5 = 7.5, and needs no TabProd; Nome stays null
    // until TabProd opens.
    QCOMPARE(c.FieldByName("Total").AsFloat(), 7.5);
    QVERIFY(c.FieldByName("Nome").IsNull());
    QVERIFY(t.TabProd.Open());
    QCOMPARE(c.FieldByName("Nome").AsString(), QString("ARROZ TIPO 1 PACOTE DE CI"));   // 25 characters
    QVERIFY(t.TabKitProd.Open());
    // Valor shows the product's CUSTO of 4.25, not multiplied by the kit's QUANT of 2.
    QCOMPARE(t.TabKitProd.FieldByName("Valor").AsFloat(), 4.25);
    QCOMPARE(t.TabKitProd.FieldByName("Valor").DisplayText(), QString("4,25"));
    t.TabProd.Close();
    // With TabProd closed, Nome reads as empty again.
    QVERIFY(c.FieldByName("Nome").AsString().isEmpty());
    QVERIFY(t.TabCompras.Open());
    // NomeForne likewise needs TabForne to be open.
    QVERIFY(t.TabCompras.FieldByName("NomeForne").IsNull());
    QVERIFY(t.TabForne.Open());
    QCOMPARE(t.TabCompras.FieldByName("NomeForne").AsString(), QString("DISTRIBUIDORA"));
    // a looked-up row changed through its own dataset shows at once
    QVERIFY(t.TabForne.Edit());
    t.TabForne.FieldByName("NOME").SetValue("ATACADO");
    QVERIFY(t.TabForne.Post());
    QCOMPARE(t.TabCompras.FieldByName("NomeForne").AsString(), QString("ATACADO"));
}

void TestTabela::pedido_em_memoria_fica_em_ordem_de_linha()
{
    Ambiente amb;
    TTabela t(amb.logon());
    TDataSet &p = t.TabPedido;
    t.EsvaziaPedido();
    QVERIFY(p.IsEmpty());
    const QList<QPair<int, QString>> linhas = {{3, "000003"}, {1, "000001"}, {2, "000002"}, {1, "DEV#000009"}};
    // Rows are posted out of line order; sorting is by Linha, with ties kept in the order posted.
    for (const auto &[linha, codigo] : linhas) {
        QVERIFY(p.Append());
        p.FieldByName("Linha").SetValue(linha);
        p.FieldByName("Codigo").SetValue(codigo);
        p.FieldByName("Quantidade").SetValue(1.5);
        p.FieldByName("Valor").SetValue(linha == 1 && codigo.startsWith("DEV") ? -2.0 : 2.675);
        QVERIFY(p.Post());
        // The posted row is current after each Post.
        QCOMPARE(p.FieldByName("Codigo").AsString(), codigo);
    }
    QCOMPARE(codigos(p, "Codigo"), QStringList({"000001", "DEV#000009", "000002", "000003"}));
    QVERIFY(p.Locate("Codigo", "000002"));
    // Tot = 1.5 × 2.675 = 4.0125, which is shown rounded to two decimals as "4,01".
    QCOMPARE(p.FieldByName("Tot").AsFloat(), 1.5 * 2.675);
    QCOMPARE(p.FieldByName("Tot").DisplayText(), QString("4,01"));
    QCOMPARE(p.FieldByName("Nome").DisplayWidth(), 40);
    QVERIFY(p.Delete());
    // Deleting 000002 moves to the following row, 000003, and leaves three rows.
    QCOMPARE(p.FieldByName("Codigo").AsString(), QString("000003"));
    QCOMPARE(p.RecordCount(), 3);
    // Emptying the order keeps the in-memory set open.
    t.EsvaziaPedido();
    QVERIFY(p.Active());
    QVERIFY(p.IsEmpty());
}

void TestTabela::linha_gravada_no_pedido_fica_no_seu_lugar_da_ordem_e_e_a_atual_data()
{
    // Line numbers in the order they are posted (-1: none); the rows are named
    // "<number>-<turn>", ties in the order they came.
    QTest::addColumn<QList<int>>("linhas");
    QTest::addColumn<QStringList>("ordem");
    QTest::newRow("em ordem") << QList<int>{1, 2, 3} << QStringList{"1-0", "2-1", "3-2"};
    QTest::newRow("empate com a ultima vem depois") << QList<int>{2, 2, 1, 2}
                                                    << QStringList{"1-2", "2-0", "2-1", "2-3"};
    QTest::newRow("abaixo da ultima") << QList<int>{5, 3, 4, 6} << QStringList{"3-1", "4-2", "5-0", "6-3"};
    // A value of -1 leaves Linha unset, and such a row sorts before the numbered ones; its code is
    // "-1-1".
    QTest::newRow("sem numero vem antes") << QList<int>{1, -1, 2} << QStringList{"-1-1", "1-0", "2-2"};
}

void TestTabela::linha_gravada_no_pedido_fica_no_seu_lugar_da_ordem_e_e_a_atual()
{
    QFETCH(QList<int>, linhas);
    QFETCH(QStringList, ordem);
    Ambiente amb;
    TTabela t(amb.logon());
    TDataSet &p = t.TabPedido;
    t.EsvaziaPedido();
    for (int i = 0; i < linhas.size(); ++i) {
        const QString codigo = QString("%1-%2").arg(linhas[i]).arg(i);
        QVERIFY(p.Append());
        // For -1, Linha is never set.
        if (linhas[i] >= 0)
            p.FieldByName("Linha").SetValue(linhas[i]);
        p.FieldByName("Codigo").SetValue(codigo);
        QVERIFY(p.Post());
        QCOMPARE(p.FieldByName("Codigo").AsString(), codigo);
        // Each Post leaves the posted row current and raises the count by one.
        QCOMPARE(p.RecordCount(), i + 1);
    }
    QCOMPARE(codigos(p, "Codigo"), ordem);
    QVERIFY(p.Last());
    QCOMPARE(p.FieldByName("Codigo").AsString(), ordem.last());
}

void TestTabela::tabela_da_conexao_aberta_de_novo_se_reabre_com_filtro_ordem_e_registro_data()
{
    QTest::addColumn<bool>("inteira");
    QTest::newRow("lida por paginas") << false;
    QTest::newRow("comando lido inteiro") << true;
}

// The connection closed and opened again under open datasets (as after the server came
// back): each reads again on the new attachment, on the same row, in its order and
// through its filter, without anyone opening it; local ones keep working.
void TestTabela::tabela_da_conexao_aberta_de_novo_se_reabre_com_filtro_ordem_e_registro()
{
    QFETCH(bool, inteira);
    Ambiente amb;
    TTabela t(amb.logon());
    sql("INSERT INTO PRODUTOS (CODIGO, NOME, CLASSE) VALUES ('000001', 'PERA', 2)");
    sql("INSERT INTO PRODUTOS (CODIGO, NOME, CLASSE) VALUES ('000002', 'BANANA', 1)");
    sql("INSERT INTO PRODUTOS (CODIGO, NOME, CLASSE) VALUES ('000003', 'ABACATE', 2)");
    sql("INSERT INTO PRODUTOS (CODIGO, NOME, CLASSE) VALUES ('000004', 'UVA', 2)");
    // A dataset driven by SQL text and read whole, used in place of TabProd, which reads by pages.
    TDataSet comando;
    TDataSet &p = inteira ? comando : t.TabProd;
    if (inteira) {
        comando.SetConnection(Logon->Conecta);
        comando.SetSQL("SELECT CODIGO, NOME, CLASSE FROM PRODUTOS");
    }
    p.SetIndexFieldNames("NOME");
    // CLASSE 2 lets PERA, ABACATE and UVA through; in NOME order the set is ABACATE, PERA, UVA,
    // and PERA is made current next.
    p.SetFilter(TFilter().Add("CLASSE", TFilterOp::Equal, 2));
    p.SetFiltered(true);
    QVERIFY2(p.Open(), qPrintable(p.LastError()));
    QCOMPARE(p.Localiza("CODIGO", "000001"), Lido::Achou);
    QVERIFY(t.TabContCaixa.Open());

    // The connection is closed and reopened under the open datasets, with no call made on them in
    // between.
    Logon->Conecta.close();
    QVERIFY(Logon->Conecta.open());
    QVERIFY(p.Active());
    QCOMPARE(p.State(), dsBrowse);
    QCOMPARE(p.FieldByName("NOME").AsString(), QString("PERA"));
    // The dataset is still on PERA and in its order, so Next reaches UVA; BANANA stays filtered
    // out.
    QVERIFY(p.Next());
    QCOMPARE(p.FieldByName("NOME").AsString(), QString("UVA"));
    QCOMPARE(p.RecordCount(), 3);
    QCOMPARE(codigos(p, "NOME"), QStringList({"ABACATE", "PERA", "UVA"}));
    QVERIFY(t.TabContCaixa.Active());
    // local rows still take their IDs from the main database
    QVERIFY(t.TabContCaixa.Insert());
    QVERIFY(t.TabContCaixa.FieldByName("ID").AsInteger() >= 1);
    QVERIFY(t.TabContCaixa.Post());
    QCOMPARE(t.TabContCaixa.RecordCount(), 2);
}

// With the connection away and not to be opened again, a shared dataset says so at
// every try, keeps the insert the operator was making and its typed values, and once
// the connection is back stores it at the first try; a dataset whose Open met the
// lost connection opens at its first use after.
void TestTabela::sem_conexao_a_leitura_falha_e_a_inclusao_espera_com_o_que_foi_digitado()
{
    Ambiente amb;
    TTabela t(amb.logon());
    TDataSet &d = t.TabDespesas;
    QVERIFY(d.Open());
    QVERIFY(t.TabCliente.Open());
    QVERIFY(d.Append());
    // The ID drawn at Append must be the one finally stored.
    const qint64 id = d.FieldByName("ID").AsLargeInt();
    QVERIFY(d.FieldByName("HISTORICO").SetValue("LUZ"));

    Logon->Conecta.close();
    QCOMPARE(d.State(), dsInsert);
    // The dataset reports itself inactive yet stays in dsInsert and keeps the typed HISTORICO, and
    // another value can still be typed.
    QVERIFY(!d.Active());
    QCOMPARE(d.FieldByName("HISTORICO").AsString(), QString("LUZ"));
    QVERIFY(d.FieldByName("VALOR").SetValue(12.5));
    // Two tries, each of which fails with a lost-connection error, without the message asking to
    // close the form, and keeps the insert.
    for (int tentativa = 0; tentativa < 2; ++tentativa) {
        QVERIFY(!d.Post());
        QVERIFY2(ConexaoPerdida(d.LastError()), qPrintable(d.LastError()));
        QVERIFY2(!d.LastError().contains("Feche o formulário"), qPrintable(d.LastError()));
        QCOMPARE(d.State(), dsInsert);
    }
    // Reads on another shared dataset fail with the same kind of error, and so does a new Open.
    QCOMPARE(t.TabCliente.Localiza("CODIGO", 1), Lido::Falhou);
    QVERIFY2(ConexaoPerdida(t.TabCliente.LastError()), qPrintable(t.TabCliente.LastError()));
    QVERIFY(!t.TabTipos.Open());
    QVERIFY2(ConexaoPerdida(t.TabTipos.LastError()), qPrintable(t.TabTipos.LastError()));

    QVERIFY(Logon->Conecta.open());
    // The first Post after the connection returns stores the row with its original ID.
    QVERIFY2(d.Post(), qPrintable(d.LastError()));
    QCOMPARE(d.State(), dsBrowse);
    QCOMPARE(d.FieldByName("ID").AsLargeInt(), id);
    QSqlQuery q(Logon->Conecta);
    // Exactly one row, with the typed values, reaches the table.
    QVERIFY(q.exec("SELECT ID, HISTORICO, VALOR FROM DESPKESA"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toLongLong(), id);
    QCOMPARE(q.value(1).toString(), QString("LUZ"));
    QCOMPARE(q.value(2).toDouble(), 12.5);
    QVERIFY(!q.next());
    // The other datasets read again without anyone reopening them.
    QCOMPARE(t.TabCliente.Localiza("CODIGO", 1), Lido::Achou);
    QCOMPARE(t.TabCliente.FieldByName("NOME").AsString(), QString("CONSUMIDOR"));
    QVERIFY(t.TabTipos.Active());
}

void TestTabela::localiza_e_consulta_distinguem_nao_existe_de_falha()
{
    Ambiente amb;
    TTabela t(amb.logon());
    TDataSet &c = t.TabCliente;
    QVERIFY(c.Open());
    QCOMPARE(c.Localiza("CODIGO", 1), Lido::Achou);
    // A missing key returns NaoExiste with no error and leaves the current row on CODIGO 1.
    QCOMPARE(c.Localiza("CODIGO", 999), Lido::NaoExiste);
    QVERIFY(c.LastError().isEmpty());
    QCOMPARE(c.FieldByName("CODIGO").AsInteger(), 1);
    // Here, text on a numeric key counts as not found, whereas a filter with such text fails.
    QCOMPARE(c.Localiza("CODIGO", "abc"), Lido::NaoExiste);   // no number: no row has it
    QVERIFY(c.LastError().isEmpty());
    // Only a real error, such as an unknown column, gives Falhou with a message.
    QCOMPARE(c.Localiza("SEMCOLUNA", 1), Lido::Falhou);
    QVERIFY(!c.LastError().isEmpty());
    QVariant v;
    QCOMPARE(c.Consulta("CODIGO", {1}, "NOME", v), Lido::Achou);
    QCOMPARE(v.toString(), QString("CONSUMIDOR"));
    // Consulta clears v when no row matches.
    QCOMPARE(c.Consulta("CODIGO", {999}, "NOME", v), Lido::NaoExiste);
    QVERIFY(v.isNull());
    QVERIFY(c.LastError().isEmpty());

    Logon->Conecta.close();
    // With the connection closed, every read reports failure: Localiza and Consulta return Falhou,
    // Locate returns false, and Lookup returns a null value, each with an error set.
    QCOMPARE(c.Localiza("CODIGO", 1), Lido::Falhou);
    QVERIFY2(ConexaoPerdida(c.LastError()), qPrintable(c.LastError()));
    QVERIFY(!c.Locate("CODIGO", 1));
    QVERIFY(!c.LastError().isEmpty());
    QCOMPARE(c.Consulta("CODIGO", {1}, "NOME", v), Lido::Falhou);
    QVERIFY(v.isNull());
    QVERIFY(c.Lookup("CODIGO", {1}, "NOME").isNull());
    QVERIFY2(ConexaoPerdida(c.LastError()), qPrintable(c.LastError()));
    QVERIFY(Logon->Conecta.open());
    // Consulta works again once the connection is open, without the dataset being reopened.
    QCOMPARE(c.Consulta("CODIGO", {1}, "NOME", v), Lido::Achou);
    QCOMPARE(v.toString(), QString("CONSUMIDOR"));
}

void TestTabela::empresa_sem_id_e_alterada()
{
    Ambiente amb;
    TTabela t(amb.logon());
    OutraEstacao outra;
    TDataSet &e = t.TabEmpresa;
    QVERIFY(e.Open());
    // EMPRESA has no ID column, yet Edit and Post update its single row.
    QVERIFY(e.Edit());
    e.FieldByName("EMPRESA").SetValue("MERCADINHO");
    // Date text is read as day/month/two-digit year, so "02/01/25" is stored as 2025-01-02 and
    // shown back in the same form.
    QVERIFY(e.FieldByName("DATAFATURA").SetAsString("02/01/25"));
    // The field refuses text that is not a number, and this does not stop the Post.
    QVERIFY(!e.FieldByName("VENDA").SetAsString("trinta"));
    QVERIFY(e.Post());
    QCOMPARE(outra.valor("SELECT EMPRESA FROM EMPRESA").toString(), QString("MERCADINHO"));
    QCOMPARE(outra.valor("SELECT DATAFATURA FROM EMPRESA").toDate(), QDate(2025, 1, 2));
    QCOMPARE(e.FieldByName("DATAFATURA").AsString(), QString("02/01/25"));
    QCOMPARE(e.RecordCount(), 1);
}

void TestTabela::cheques_usam_o_gerador_do_banco_de_cheques()
{
    Ambiente amb;
    TTabela t(amb.logon());
    TDataSet &c = t.TabCheques;
    QVERIFY(c.Open());
    QVERIFY(c.Insert());
    // The first cheque draws ID 1 and the next insert draws 2; Cancel then leaves that value
    // unused.
    QCOMPARE(c.FieldByName("ID").AsInteger(), 1);
    c.FieldByName("VALOR").SetValue(50.0);
    QVERIFY(c.Post());
    QVERIFY(c.Insert());
    QCOMPARE(c.FieldByName("ID").AsInteger(), 2);
    c.Cancel();
    // the statement queries run one statement and commit it
    t.Atualiza.SetSQL("UPDATE FORMAPAGA SET VALOR = ? WHERE CD = ?", {3.5, 1});
    QVERIFY(t.Atualiza.ExecSQL());
    QCOMPARE(t.Atualiza.RowsAffected(), 1);
    // The same object then runs a SELECT through Open and reads back the committed value.
    t.Atualiza.SetSQL("SELECT VALOR FROM FORMAPAGA WHERE CD = ?", {1});
    QVERIFY(t.Atualiza.Open());
    QCOMPARE(t.Atualiza.FieldByName("VALOR").AsFloat(), 3.5);
}

QTEST_MAIN(TestTabela)
#include "tst_tabela.moc"
