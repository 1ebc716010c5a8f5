/*
 * Tests the schema upgrade, AtualizaEsquema and AplicaAtualizacoes, against the databases an
 * Ambiente opens. Each test either rolls a fresh database back to an older layout with
 * deixaLayoutAntigo or builds base-layout files with the cria_bancos.sh script. It then runs the
 * upgrade and reads the system tables through helpers (colunas, tipo, catalogo,
 * catalogoNormalizado, indicesComuns) to compare the result with a fresh database. Running the
 * upgrade a second time and comparing snapshots checks that it is idempotent. The script-folder
 * tests write numbered SQL files into a temporary folder and check ESQUEMA.VERSAO and the
 * @quando-falta and @transacao blocks.
 */
#include "Ambiente.h"
#include "Caminhos.h"
#include "core/AtualizaBanco.h"
#include "core/Login.h"
#include "products/SaldoEstoque.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

// Each private slot is one test case, and QtTest runs them in declaration order. Every test builds
// its own Ambiente, so no database state carries from one slot to the next.
class TestAtualizaBanco : public QObject {
    Q_OBJECT
private slots:
    void banco_antigo_ganha_as_colunas_na_ordem_uma_so_vez();
    void banco_novo_ja_esta_em_dia();
    void vale_inserido_recebe_o_id_do_gerador();
    void saldo_do_banco_antigo_e_o_razao_somado_uma_so_vez();
    void comando_que_falha_para_com_o_erro_do_banco();
    void banco_do_layout_base_atualizado_fica_igual_a_um_novo();
    void comando_comum_roda_uma_vez_e_o_que_falta_volta();
    void bloco_em_transacao_que_falha_nao_deixa_nada();
    void banco_sem_os_indices_da_base_ganha_todos_os_de_um_novo();
};

// Search indexes that deixaLayoutAntigo drops and that the first test expects the upgrade to
// recreate. Every name must exist in a fresh main database, or the DROP INDEX inside executa
// fails.
static const QStringList IndicesBusca = {
    "PRODUTOS_CODIGO_DESC", "PRODUTOS_NOME", "PRODUTOS_REFERENCIA", "ESTFIC_CODIGO_DATA", "ESTFIC_TERMINAL_CAIXA",
    "ESTFIC_NFISCAL_TERMINAL", "ESTSALDO_CODIGO", "FATURA_TERMINAL_CAIXA", "FATURA_NOTA", "FATURA_CAIXA_DESC", "RECARQ_DUPLICATA",
    "RECARQ_CODIGO", "RECARQ_TERMINAL_CAIXA", "RECARQ_CAIXABAIXA", "DESPKESA_TERMINAL_CAIXA",
    "SANGRIA_TERMINAL_CAIXA", "CLIENTES_CODIGO_DESC", "CLIENTES_NOME", "CLIENTES_ENDERECO", "CLIENTES_FONE",
    "FORNECEDOR_CODIGO_DESC", "FORNECEDOR_CODIGO_ID", "FORNECEDOR_NOME_ID", "TIPOS_CODIGO_DESC", "TIPOS_CODIGO_ID"};

// Runs one statement and fails with the statement text plus the database error. The check returns
// only from this helper, so the calling test keeps running after a recorded failure.
static void executa(QSqlDatabase db, const QString &sql)
{
    QSqlQuery q(db);
    QVERIFY2(q.exec(sql), qPrintable(sql + ": " + q.lastError().text()));
}

// Turns the fresh databases into the layout of an older shop: no upgraded columns,
// no VALES, none of the search indexes.
static void deixaLayoutAntigo(Ambiente &amb)
{
    // Conecta is the main database and ConLocal the local one. The three CONTDATA columns are
    // dropped from the local one and everything else from the main one.
    QSqlDatabase principal = amb.logon()->Conecta, local = amb.logon()->ConLocal;
    for (const char *c : {"OPERADOR", "MENSAGEM1", "MENSAGEM2"})
        executa(local, QString("ALTER TABLE CONTDATA DROP %1").arg(c));
    for (const char *t : {"PRODUTOS DROP BALANCA", "PRODUTOS DROP CAIXA", "EMPRESA DROP SANGRIA", "FATURA DROP HORA",
                          "RECARQ DROP HORA", "ESTFIC DROP HORA", "RECARQ DROP TERMINALBAIXA"})
        executa(principal, QString("ALTER TABLE %1").arg(t));
    // The VALES table and the generator of the same name are both removed, so the upgrade has to
    // recreate both.
    executa(principal, "DROP TABLE VALES");
    executa(principal, "DROP GENERATOR VALES");
    for (const QString &i : IndicesBusca)
        executa(principal, "DROP INDEX " + i);
    // The ESTFIC_SALDO trigger is dropped before the ESTSALDO table, and both have to come back
    // with the upgrade.
    executa(principal, "DROP TRIGGER ESTFIC_SALDO");
    executa(principal, "DROP TABLE ESTSALDO");
}

// The columns of a table in stored order.
static QStringList colunas(QSqlDatabase db, const QString &tabela)
{
    // The result is ordered by RDB$FIELD_POSITION so tests can check that new columns were
    // appended at the end and in the right order.
    QSqlQuery q(db);
    q.prepare("SELECT RDB$FIELD_NAME FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = ? ORDER BY RDB$FIELD_POSITION");
    q.addBindValue(tabela);
    // The exec result is not checked, so a missing table gives an empty list. The failing-command
    // test relies on this to show that VALES was never created.
    q.exec();
    QStringList l;
    while (q.next())
        l << q.value(0).toString().trimmed();
    return l;
}

// Type code and character length of a column (10 FLOAT, 37 VARCHAR, 8 INTEGER).
static QString tipo(QSqlDatabase db, const QString &tabela, const QString &coluna)
{
    // Returns "type/length", for example "37/25" for a VARCHAR(25) column. It returns "ausente"
    // when the query fails or finds no such column.
    QSqlQuery q(db);
    q.prepare("SELECT f.RDB$FIELD_TYPE, f.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS r "
              "JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = r.RDB$FIELD_SOURCE "
              "WHERE r.RDB$RELATION_NAME = ? AND r.RDB$FIELD_NAME = ?");
    q.addBindValue(tabela);
    q.addBindValue(coluna);
    if (!q.exec() || !q.next())
        return "ausente";
    return q.value(0).toString() + "/" + q.value(1).toString();
}

// Everything the upgrade could change, as text: columns with types and positions,
// table format versions, indexes with their segments, generators and triggers.
static QString catalogo(QSqlDatabase db)
{
    // The snapshot includes RDB$FORMAT, which changes when a table is altered. An ALTER that ends
    // with the same columns still shows up in a before/after comparison.
    QStringList partes;
    const char *consultas[] = {
        "SELECT r.RDB$RELATION_NAME, r.RDB$FIELD_NAME, r.RDB$FIELD_POSITION, f.RDB$FIELD_TYPE, f.RDB$CHARACTER_LENGTH "
        "FROM RDB$RELATION_FIELDS r JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = r.RDB$FIELD_SOURCE "
        "WHERE r.RDB$SYSTEM_FLAG = 0 ORDER BY 1, 3",
        "SELECT RDB$RELATION_NAME, RDB$FORMAT FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0 ORDER BY 1",
        "SELECT i.RDB$INDEX_NAME, i.RDB$RELATION_NAME, i.RDB$INDEX_TYPE, i.RDB$UNIQUE_FLAG, s.RDB$FIELD_NAME "
        "FROM RDB$INDICES i JOIN RDB$INDEX_SEGMENTS s ON s.RDB$INDEX_NAME = i.RDB$INDEX_NAME "
        "WHERE i.RDB$SYSTEM_FLAG = 0 ORDER BY 1, s.RDB$FIELD_POSITION",
        "SELECT RDB$GENERATOR_NAME FROM RDB$GENERATORS WHERE RDB$SYSTEM_FLAG = 0 ORDER BY 1",
        "SELECT RDB$TRIGGER_NAME, RDB$RELATION_NAME FROM RDB$TRIGGERS WHERE RDB$SYSTEM_FLAG = 0 ORDER BY 1",
    };
    for (const char *sql : consultas) {
        QSqlQuery q(db);
        // On a failed query the error text becomes the whole snapshot, so it cannot match a real
        // catalogue.
        if (!q.exec(sql))
            return q.lastError().text();
        while (q.next()) {
            QStringList l;
            for (int i = 0; i < q.record().count(); ++i)
                l << q.value(i).toString().trimmed();
            // One line per catalogue row, with fields joined by '|'.
            partes << l.join('|');
        }
    }
    return partes.join('\n');
}

static QStringList indicesPresentes(QSqlDatabase db)
{
    QSqlQuery q(db);
    // Names of user indexes, including those the engine creates for keys, trimmed of catalogue
    // padding.
    q.exec("SELECT RDB$INDEX_NAME FROM RDB$INDICES WHERE RDB$SYSTEM_FLAG = 0");
    QStringList l;
    while (q.next())
        l << q.value(0).toString().trimmed();
    return l;
}

void TestAtualizaBanco::banco_antigo_ganha_as_colunas_na_ordem_uma_so_vez()
{
    Ambiente amb;
    QSqlDatabase principal = amb.logon()->Conecta, local = amb.logon()->ConLocal;
    // The asserts after the rollback confirm that the old layout really lacks a column and an
    // index before the upgrade runs.
    deixaLayoutAntigo(amb);
    QVERIFY(!colunas(principal, "PRODUTOS").contains("BALANCA"));
    QVERIFY(!indicesPresentes(principal).contains("FATURA_NOTA"));

    QCOMPARE(AtualizaEsquema(principal, local), QString());

    // The first five columns of CONTDATA are the original ones. The three upgraded columns must
    // follow them in this order.
    QCOMPARE(colunas(local, "CONTDATA").mid(5), QStringList({"OPERADOR", "MENSAGEM1", "MENSAGEM2"}));
    // PRODUTOS keeps 38 columns ahead of the new ones, so BALANCA and CAIXA must be the 39th and
    // 40th.
    QCOMPARE(colunas(principal, "PRODUTOS").mid(38), QStringList({"BALANCA", "CAIXA"}));
    QCOMPARE(colunas(principal, "EMPRESA").last(), QString("SANGRIA"));
    QCOMPARE(colunas(principal, "FATURA").last(), QString("HORA"));
    QCOMPARE(colunas(principal, "ESTFIC").last(), QString("HORA"));
    // RECARQ has 21 earlier columns, and HORA then TERMINALBAIXA are appended after them.
    QCOMPARE(colunas(principal, "RECARQ").mid(21), QStringList({"HORA", "TERMINALBAIXA"}));
    QCOMPARE(tipo(local, "CONTDATA", "OPERADOR"), QString("37/25"));
    QCOMPARE(tipo(local, "CONTDATA", "MENSAGEM1"), QString("37/40"));
    QCOMPARE(tipo(local, "CONTDATA", "MENSAGEM2"), QString("37/40"));
    QCOMPARE(tipo(principal, "PRODUTOS", "BALANCA"), QString("37/1"));
    QCOMPARE(tipo(principal, "EMPRESA", "SANGRIA"), QString("10/0"));
    QCOMPARE(tipo(principal, "PRODUTOS", "CAIXA"), QString("10/0"));
    QCOMPARE(tipo(principal, "RECARQ", "HORA"), QString("37/20"));
    QCOMPARE(tipo(principal, "RECARQ", "TERMINALBAIXA"), QString("8/0"));
    // VALES is recreated with this exact column order.
    QCOMPARE(colunas(principal, "VALES"), QStringList({"ID", "CODIGO", "DATA", "HISTORICO", "DEBITO", "CREDITO"}));
    const QStringList indices = indicesPresentes(principal);
    for (const QString &i : IndicesBusca)
        QVERIFY2(indices.contains(i), qPrintable(i));

    // The second run must leave both catalogues unchanged, table formats included. No entry may be
    // reapplied once its object exists.
    const QString antesPrincipal = catalogo(principal), antesLocal = catalogo(local);
    QCOMPARE(AtualizaEsquema(principal, local), QString());
    QCOMPARE(catalogo(principal), antesPrincipal);
    QCOMPARE(catalogo(local), antesLocal);
}

void TestAtualizaBanco::banco_novo_ja_esta_em_dia()
{
    Ambiente amb;
    QSqlDatabase principal = amb.logon()->Conecta, local = amb.logon()->ConLocal;
    // A fresh database already has everything, so the upgrade must change nothing in either
    // catalogue.
    const QString antesPrincipal = catalogo(principal), antesLocal = catalogo(local);
    QCOMPARE(AtualizaEsquema(principal, local), QString());
    QCOMPARE(catalogo(principal), antesPrincipal);
    QCOMPARE(catalogo(local), antesLocal);
}

void TestAtualizaBanco::vale_inserido_recebe_o_id_do_gerador()
{
    Ambiente amb;
    QSqlDatabase principal = amb.logon()->Conecta;
    deixaLayoutAntigo(amb);
    QCOMPARE(AtualizaEsquema(principal, amb.logon()->ConLocal), QString());

    QSqlQuery q(principal);
    // One prepared insert runs three times: twice with ID 999 and once with a null int.
    QVERIFY(q.prepare("INSERT INTO VALES (ID, CODIGO, HISTORICO, DEBITO) VALUES (?, 1, 'VALE', 10.5)"));
    for (const QVariant &id : {QVariant(999), QVariant(999), QVariant(QMetaType::fromType<int>())}) {
        q.addBindValue(id);
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    }
    QVERIFY(q.exec("SELECT ID FROM VALES ORDER BY ID"));
    QList<int> ids;
    while (q.next())
        ids << q.value(0).toInt();
    // The stored IDs are 1, 2 and 3 rather than 999. Every insert takes its ID from the VALES
    // generator, whatever value it was given.
    QCOMPARE(ids, QList<int>({1, 2, 3}));
    // GEN_ID with a step of 0 reads the generator without advancing it. After three inserts it
    // reads 3.
    QVERIFY(q.exec("SELECT GEN_ID(VALES, 0) FROM GeraID") && q.next());
    QCOMPARE(q.value(0).toInt(), 3);
}

void TestAtualizaBanco::comando_que_falha_para_com_o_erro_do_banco()
{
    Ambiente amb;
    QSqlDatabase principal = amb.logon()->Conecta;
    deixaLayoutAntigo(amb);
    // Without FATURA, the entry that adds FATURA.HORA fails and the upgrade stops there.
    executa(principal, "DROP TABLE FATURA");

    const QString erro = AtualizaEsquema(principal, amb.logon()->ConLocal);
    // The returned text is the database error, which names the missing table.
    QVERIFY(erro.contains("FATURA"));
    // Entries before the failing one were added; the rest waits for the next start.
    QVERIFY(colunas(principal, "PRODUTOS").contains("CAIXA"));
    QVERIFY(!colunas(principal, "RECARQ").contains("HORA"));
    QVERIFY(colunas(principal, "VALES").isEmpty());

    amb.logon()->ConLocal.close();
    // With the local connection closed, the upgrade must return a non-empty error instead of
    // succeeding.
    QVERIFY(!AtualizaEsquema(principal, amb.logon()->ConLocal).isEmpty());
}

void TestAtualizaBanco::saldo_do_banco_antigo_e_o_razao_somado_uma_so_vez()
{
    Ambiente amb;
    QSqlDatabase principal = amb.logon()->Conecta, local = amb.logon()->ConLocal;
    QSqlQuery q(principal);
    // The trigger source from the fresh database is kept so that it can be compared with the one
    // the upgrade recreates.
    QVERIFY(q.exec("SELECT RDB$TRIGGER_SOURCE FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'ESTFIC_SALDO'") && q.next());
    const QString fonteNova = q.value(0).toString();
    // Releases the open result set on this connection before the layout is changed through it.
    q.finish();
    deixaLayoutAntigo(amb);
    // Ledger rows in the old layout: product 000001 has 10 in and 4 out, which gives 6. Product
    // 000002 has 3 in and 1 out, which gives 2.
    executa(principal, "INSERT INTO ESTFIC (CODIGO, ENTRADA) VALUES ('000001', 10)");
    executa(principal, "INSERT INTO ESTFIC (CODIGO, SAIDA) VALUES ('000001', 4)");
    executa(principal, "INSERT INTO ESTFIC (CODIGO, ENTRADA, SAIDA) VALUES ('000002', 3, 1)");

    QCOMPARE(AtualizaEsquema(principal, local), QString());
    // Two runs must still give 6 and 2, so the balance is built from the ledger only when ESTSALDO
    // is created.
    QCOMPARE(AtualizaEsquema(principal, local), QString());
    QCOMPARE(EstoqueProduto(principal, "000001"), 6.0);
    QCOMPARE(EstoqueProduto(principal, "000002"), 2.0);
    QVERIFY(q.exec("SELECT COUNT(*) FROM ESTSALDO") && q.next());
    // One balance row per product, so 2 rows for the two products.
    QCOMPARE(q.value(0).toInt(), 2);
    QVERIFY(q.exec("SELECT RDB$TRIGGER_SOURCE FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'ESTFIC_SALDO'") && q.next());
    QCOMPARE(q.value(0).toString(), fonteNova);
    q.finish();

    // From now on the trigger keeps it.
    executa(principal, "INSERT INTO ESTFIC (CODIGO, SAIDA) VALUES ('000002', 2)");
    // The new SAIDA of 2 takes 000002 from 2 to 0 through the recreated trigger alone.
    QCOMPARE(EstoqueProduto(principal, "000002"), 0.0);
}

// The catalogue of a database as the program sees it, without what differs between two
// copies of one layout (table formats, the names the engine gives to keys, domains and
// constraints): columns with their types, indexes with their segments, key
// constraints, generators, triggers with their source, and the version reached.
static QStringList catalogoNormalizado(QSqlDatabase db)
{
    // Engine-generated index names starting with RDB$ collapse to 'RDB$', and constraint names are
    // left out. Two copies of one layout then compare equal. The last query needs ESQUEMA, so a
    // database without it yields only its error line.
    const char *consultas[] = {
        "SELECT r.RDB$RELATION_NAME, r.RDB$FIELD_NAME, r.RDB$FIELD_POSITION, f.RDB$FIELD_TYPE, f.RDB$FIELD_SUB_TYPE, "
        "f.RDB$FIELD_LENGTH, f.RDB$FIELD_SCALE, f.RDB$FIELD_PRECISION, f.RDB$CHARACTER_LENGTH, r.RDB$NULL_FLAG "
        "FROM RDB$RELATION_FIELDS r JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = r.RDB$FIELD_SOURCE "
        "WHERE r.RDB$SYSTEM_FLAG = 0 ORDER BY 1, 3",
        "SELECT CASE WHEN i.RDB$INDEX_NAME STARTING WITH 'RDB$' THEN 'RDB$' ELSE i.RDB$INDEX_NAME END, i.RDB$RELATION_NAME, "
        "i.RDB$INDEX_TYPE, i.RDB$UNIQUE_FLAG, i.RDB$INDEX_INACTIVE, s.RDB$FIELD_POSITION, s.RDB$FIELD_NAME "
        "FROM RDB$INDICES i JOIN RDB$INDEX_SEGMENTS s ON s.RDB$INDEX_NAME = i.RDB$INDEX_NAME "
        "WHERE i.RDB$SYSTEM_FLAG = 0 ORDER BY 2, 1, 7, 6",
        "SELECT c.RDB$RELATION_NAME, c.RDB$CONSTRAINT_TYPE, s.RDB$FIELD_NAME FROM RDB$RELATION_CONSTRAINTS c "
        "LEFT JOIN RDB$INDEX_SEGMENTS s ON s.RDB$INDEX_NAME = c.RDB$INDEX_NAME "
        "WHERE c.RDB$RELATION_NAME NOT STARTING WITH 'RDB$' AND c.RDB$RELATION_NAME NOT STARTING WITH 'MON$' ORDER BY 1, 2, 3",
        "SELECT RDB$GENERATOR_NAME FROM RDB$GENERATORS WHERE RDB$SYSTEM_FLAG = 0 ORDER BY 1",
        "SELECT RDB$TRIGGER_NAME, RDB$RELATION_NAME, RDB$TRIGGER_TYPE, RDB$TRIGGER_SEQUENCE, RDB$TRIGGER_INACTIVE, "
        "RDB$TRIGGER_SOURCE FROM RDB$TRIGGERS WHERE RDB$SYSTEM_FLAG = 0 ORDER BY 1",
        "SELECT 'versao', VERSAO FROM ESQUEMA",
    };
    QStringList linhas;
    for (const char *sql : consultas) {
        QSqlQuery q(db);
        // A failed query returns just the error, as a one-line list.
        if (!q.exec(sql))
            return {q.lastError().text()};
        while (q.next()) {
            QStringList l;
            for (int i = 0; i < q.record().count(); ++i)
                l << q.value(i).toString().trimmed();
            linhas << l.join('|');
        }
    }
    return linhas;
}

static QSqlDatabase abre(const QString &nome, const QString &arquivo)
{
    // Each call registers a named connection that the caller must remove once every handle to it
    // is gone. Open failure is not reported here, and callers check isOpen().
    QSqlDatabase db = QSqlDatabase::addDatabase("QIBASE", nome);
    db.setDatabaseName(arquivo);
    db.setConnectOptions("ISC_DPB_LC_CTYPE=UTF8");
    db.setUserName("SYSDBA");
    db.open();
    return db;
}

void TestAtualizaBanco::banco_do_layout_base_atualizado_fica_igual_a_um_novo()
{
    Ambiente amb;
    QTemporaryDir antigo;
    QProcess cria;
    cria.setProcessChannelMode(QProcess::MergedChannels);
    // Builds base-layout database files in a temporary folder, waits up to 120 seconds and shows
    // the merged script output if the exit code is non-zero.
    cria.start("sh", {MERCAVO_DB_DIR "/cria_bancos.sh", "--base", antigo.path()});
    QVERIFY(cria.waitForFinished(120000));
    QVERIFY2(cria.exitCode() == 0, cria.readAll().constData());
    {
        QSqlDatabase principal = abre("antigo_principal", antigo.path() + "/KESAQUINTOR16.FDB");
        QSqlDatabase cheques = abre("antigo_cheques", antigo.path() + "/QINTCHEQUES16.FDB");
        QSqlDatabase local = abre("antigo_local", antigo.path() + "/KesaLocal16.FDB");
        QVERIFY2(principal.isOpen() && cheques.isOpen() && local.isOpen(), qPrintable(principal.lastError().text()));
        QVERIFY(!colunas(principal, "RECARQ").contains("TERMINALBAIXA"));
        // Confirms the base layout, where QUINTOR.SENHA is a VARCHAR of 10 characters.
        QCOMPARE(tipo(principal, "QUINTOR", "SENHA"), QString("37/10"));

        QCOMPARE(AtualizaEsquema(principal, local, cheques), QString());

        // Pairs each upgraded database with the fresh database of the same role.
        const struct { QSqlDatabase antigo, novo; } pares[] = {
            {principal, amb.logon()->Conecta}, {local, amb.logon()->ConLocal}, {cheques, amb.logon()->ComCheque}};
        for (const auto &p : pares) {
            const QStringList atualizado = catalogoNormalizado(p.antigo), novo = catalogoNormalizado(p.novo);
            // More than three lines rules out a snapshot that is only an error message.
            QVERIFY(novo.size() > 3);
            // The loop runs to the longer list. value() returns an empty string past the end, so
            // an extra or missing line fails at the first position where the lists differ.
            for (int i = 0; i < qMax(atualizado.size(), novo.size()); ++i)
                QCOMPARE(atualizado.value(i), novo.value(i));
        }
        principal.close();
        cheques.close();
        local.close();
    }
    for (const char *c : {"antigo_principal", "antigo_cheques", "antigo_local"})
        QSqlDatabase::removeDatabase(c);
}

// The indexes of a database that no constraint owns, as "TABLE|descending|COL,COL"
// with whether the index is unique.
static QMap<QString, bool> indicesComuns(QSqlDatabase db)
{
    QSqlQuery q(db);
    // Reads user indexes no constraint owns, one row per segment, ordered by index name then
    // segment position. Columns are therefore appended in index order.
    q.exec("SELECT TRIM(i.RDB$INDEX_NAME), TRIM(i.RDB$RELATION_NAME), COALESCE(i.RDB$INDEX_TYPE, 0), "
           "COALESCE(i.RDB$UNIQUE_FLAG, 0), TRIM(s.RDB$FIELD_NAME) "
           "FROM RDB$INDICES i JOIN RDB$INDEX_SEGMENTS s ON s.RDB$INDEX_NAME = i.RDB$INDEX_NAME "
           "WHERE COALESCE(i.RDB$SYSTEM_FLAG, 0) = 0 AND NOT EXISTS (SELECT 1 FROM RDB$RELATION_CONSTRAINTS c "
           "WHERE c.RDB$INDEX_NAME = i.RDB$INDEX_NAME) ORDER BY 1, s.RDB$FIELD_POSITION");
    QMap<QString, QPair<QString, bool>> porNome;
    while (q.next()) {
        // The first row of an index sets table, type and first column, and later rows append
        // columns. For example, a unique ascending index on PRODUTOS(CODIGO) gives
        // "PRODUTOS|0|CODIGO" with true.
        auto &[chave, unico] = porNome[q.value(0).toString()];
        if (chave.isEmpty()) {
            chave = q.value(1).toString() + "|" + q.value(2).toString() + "|" + q.value(4).toString();
            unico = q.value(3).toInt() == 1;
        } else {
            chave += "," + q.value(4).toString();
        }
    }
    QMap<QString, bool> r;
    // Indexes with the same table, direction and columns merge into one key, which counts as
    // unique if any of them is.
    for (const auto &[chave, unico] : std::as_const(porNome))
        r[chave] = r.value(chave) || unico;
    return r;
}

void TestAtualizaBanco::banco_sem_os_indices_da_base_ganha_todos_os_de_um_novo()
{
    Ambiente amb;
    QTemporaryDir antigo;
    QProcess cria;
    cria.setProcessChannelMode(QProcess::MergedChannels);
    cria.start("sh", {MERCAVO_DB_DIR "/cria_bancos.sh", "--base", antigo.path()});
    QVERIFY(cria.waitForFinished(120000));
    QVERIFY2(cria.exitCode() == 0, cria.readAll().constData());
    {
        QSqlDatabase principal = abre("sem_indices_principal", antigo.path() + "/KESAQUINTOR16.FDB");
        QSqlDatabase cheques = abre("sem_indices_cheques", antigo.path() + "/QINTCHEQUES16.FDB");
        QSqlDatabase local = abre("sem_indices_local", antigo.path() + "/KesaLocal16.FDB");
        QVERIFY2(principal.isOpen() && cheques.isOpen() && local.isOpen(), qPrintable(principal.lastError().text()));
        // An older shop: none of the indexes of the base layout but the keys'.
        QStringList nomes;
        {
            QSqlQuery q(principal);
            // Collects every user index no constraint owns, keeping the indexes behind keys.
            QVERIFY(q.exec("SELECT TRIM(i.RDB$INDEX_NAME) FROM RDB$INDICES i WHERE COALESCE(i.RDB$SYSTEM_FLAG, 0) = 0 "
                           "AND NOT EXISTS (SELECT 1 FROM RDB$RELATION_CONSTRAINTS c WHERE c.RDB$INDEX_NAME = i.RDB$INDEX_NAME)"));
            while (q.next())
                nomes << q.value(0).toString();
        }
        QVERIFY(nomes.contains("PRODUTOS_CODIGO_UQ") && nomes.contains("ESTFIC_CODIGO_ID"));
        for (const QString &n : nomes)
            executa(principal, "DROP INDEX " + n);
        // Old data may repeat a key the new layout holds unique.
        executa(principal, "INSERT INTO PRODUTOS (CODIGO, NOME) VALUES ('000001', 'A')");
        executa(principal, "INSERT INTO PRODUTOS (CODIGO, NOME) VALUES ('000001', 'B')");

        QStringList passos;
        // The callback records each script the upgrade runs. The upgrade must succeed and must
        // report running principal.sql.
        QCOMPARE(AtualizaEsquema(principal, local, cheques,
                                 [&](const QString &, const QString &script) { passos << script; }),
                 QString());
        QVERIFY(passos.contains("principal.sql"));

        const QMap<QString, bool> atualizado = indicesComuns(principal), novo = indicesComuns(amb.logon()->Conecta);
        QVERIFY(novo.size() > 20);
        // The upgraded and fresh main databases must have the same index shapes.
        QCOMPARE(atualizado.keys(), novo.keys());
        // Only one direction is checked: an index plain in the fresh database must be plain in the
        // upgraded one. A unique fresh index may stay plain where old data repeats keys.
        for (auto it = novo.cbegin(); it != novo.cend(); ++it)
            if (!it.value())
                QVERIFY2(!atualizado.value(it.key()), qPrintable(it.key()));
        QVERIFY(!atualizado.value("PRODUTOS|0|CODIGO"));   // plain where the new one is unique

        // Nothing left to do: the next start runs no statement.
        passos.clear();
        // A second run over the upgraded databases must report no script.
        QCOMPARE(AtualizaEsquema(principal, local, cheques,
                                 [&](const QString &, const QString &script) { passos << script; }),
                 QString());
        QCOMPARE(passos, QStringList());
        principal.close();
        cheques.close();
        local.close();
    }
    for (const char *c : {"sem_indices_principal", "sem_indices_cheques", "sem_indices_local"})
        QSqlDatabase::removeDatabase(c);
}

static void escreve(const QString &arquivo, const QString &texto)
{
    // Writes the text as UTF-8 and fails the test if the file cannot be opened.
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(texto.toUtf8());
}

static int conta(QSqlDatabase db, const QString &sql)
{
    QSqlQuery q(db);
    // Returns -1 when the query fails or returns no row, keeping that apart from a real count of
    // 0.
    return q.exec(sql) && q.next() ? q.value(0).toInt() : -1;
}

// The cheques database has taken its first script; a folder of our own goes on from it.
void TestAtualizaBanco::comando_comum_roda_uma_vez_e_o_que_falta_volta()
{
    Ambiente amb;
    QSqlDatabase db = amb.logon()->ComCheque;
    // A cheques database that has taken only the version script, as this folder holds.
    executa(db, "UPDATE ESQUEMA SET VERSAO = 1");
    QTemporaryDir pasta;
    // Copies the real version script from the Qt resources so the folder starts with it.
    QFile::copy(":/esquema/cheques/0001_versao_do_esquema.sql", pasta.path() + "/0001_versao_do_esquema.sql");
    escreve(pasta.path() + "/0002_teste.sql",
            "-- A table, a first row, a column and an index.\n"
            "CREATE TABLE TESTE (A INTEGER);\n"
            "INSERT INTO TESTE (A) VALUES (1);\n"
            "ALTER TABLE TESTE ADD B VARCHAR(5);\n"
            "CREATE INDEX TESTE_A ON TESTE (A);\n"
            "-- @quando-falta gerador TESTE\n"
            "CREATE GENERATOR TESTE;\n"
            "UPDATE TESTE SET B = 'x';\n"
            "-- @fim\n");

    QCOMPARE(AplicaAtualizacoes(db, pasta.path()), QString());
    QCOMPARE(conta(db, "SELECT COUNT(*) FROM TESTE WHERE B = 'x'"), 1);
    QCOMPARE(conta(db, "SELECT VERSAO FROM ESQUEMA"), 2);
    // A second run must not insert the row again, so the count stays 1.
    QCOMPARE(AplicaAtualizacoes(db, pasta.path()), QString());
    QCOMPARE(conta(db, "SELECT COUNT(*) FROM TESTE"), 1);

    // Lost index and generator come back; the row is not inserted again.
    executa(db, "DROP INDEX TESTE_A");
    executa(db, "DROP GENERATOR TESTE");
    // Clearing B shows whether the conditional block runs again once its generator is gone.
    executa(db, "UPDATE TESTE SET B = NULL");
    QCOMPARE(AplicaAtualizacoes(db, pasta.path()), QString());
    QCOMPARE(conta(db, "SELECT COUNT(*) FROM TESTE"), 1);
    // B is 'x' again, so the block ran because the generator was missing. The row count of 1 shows
    // the plain INSERT did not run again.
    QCOMPARE(conta(db, "SELECT COUNT(*) FROM TESTE WHERE B = 'x'"), 1);
    // The plain CREATE INDEX comes back once the index is missing.
    QCOMPARE(conta(db, "SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'TESTE_A'"), 1);
    QCOMPARE(conta(db, "SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = 'TESTE'"), 1);
}

void TestAtualizaBanco::bloco_em_transacao_que_falha_nao_deixa_nada()
{
    Ambiente amb;
    QSqlDatabase db = amb.logon()->ComCheque;
    // A cheques database that has taken only the version script, as this folder holds.
    executa(db, "UPDATE ESQUEMA SET VERSAO = 1");
    QTemporaryDir pasta;
    QFile::copy(":/esquema/cheques/0001_versao_do_esquema.sql", pasta.path() + "/0001_versao_do_esquema.sql");
    escreve(pasta.path() + "/0002_falha.sql",
            "-- @transacao\n"
            "INSERT INTO QGeraID (ID) VALUES (CHAR_LENGTH('a;b')); -- a comment; with a terminator\n"
            "SET TERM ^ ;\n"
            "CREATE TRIGGER QGERAID_X FOR QGeraID ACTIVE BEFORE INSERT POSITION 0 AS\n"
            "BEGIN\n"
            "  NEW.ID = 3;\n"
            "END^\n"
            "SET TERM ; ^\n"
            "INSERT INTO SEM_TABELA (ID) VALUES (1);\n"
            "-- @fim\n");

    const QString erro = AplicaAtualizacoes(db, pasta.path());
    QVERIFY(erro.contains("SEM_TABELA"));
    // After the failure QGeraID holds one row and QGERAID_X is absent. The earlier INSERT and the
    // trigger of the block were undone.
    QCOMPARE(conta(db, "SELECT COUNT(*) FROM QGeraID"), 1);
    QCOMPARE(conta(db, "SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'QGERAID_X'"), 0);
    // The version stays at 1, so the failed script is retried on the next run.
    QCOMPARE(conta(db, "SELECT VERSAO FROM ESQUEMA"), 1);
}

// Builds the test application and runs the slots. The .moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_MAIN(TestAtualizaBanco)
#include "tst_atualizabanco.moc"
