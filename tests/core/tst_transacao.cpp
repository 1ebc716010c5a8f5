/*
 * Tests nested Transacao guards on one connection: only the outermost guard's commit ends the
 * database transaction, while an inner rollback, or an inner guard left without commit, dooms the
 * outer commit. Nesting is counted per connection. Other tests cover ExecutaGravacao and
 * GravaColunas error texts and row counts, generator values, and how Mensagens::Erro splits a
 * database text into the box's line and its details. Each test builds a fresh Ambiente. Results
 * are read through Consulta, vistas, or a second connection from OutroTerminal, which sees only
 * what has been committed.
 */
#include "Ambiente.h"
#include "Apoio.h"
#include "core/Conexao.h"
#include "core/Gravacao.h"
#include "core/Leitura.h"
#include "core/Login.h"
#include "core/Transacao.h"

#include <QSqlQuery>
#include <QtTest>

// Qt Test runs each private slot as a test. A slot ending in _data supplies the rows for the slot
// of the same name without that suffix.
class TestTransacao : public QObject {
    Q_OBJECT
private slots:
    void guardas_aninhados_gravam_so_no_commit_de_fora();
    void desfazer_por_dentro_condena_o_commit_de_fora_data();
    void desfazer_por_dentro_condena_o_commit_de_fora();
    void desfazer_por_fora_leva_o_que_os_de_dentro_gravaram();
    void cada_conexao_aninha_por_si();
    void gravacao_informa_falha_e_gera_valores();
    void gravacao_sozinha_cujo_commit_falha_informa_a_falha();
    void mesma_gravacao_entra_em_cada_transacao_nova_data();
    void mesma_gravacao_entra_em_cada_transacao_nova();
    void mesma_gravacao_vale_na_conexao_aberta_de_novo();
    void caixa_mostra_a_linha_do_programa_e_o_texto_do_banco_nos_detalhes_data();
    void caixa_mostra_a_linha_do_programa_e_o_texto_do_banco_nos_detalhes();
    void valor_que_nao_cabe_na_coluna_e_mostrado_em_portugues();
    void gravar_colunas_escreve_so_as_dadas_na_linha_da_chave();
    void gravar_nenhuma_coluna_nao_escreve_nada();
    void gravar_colunas_recusado_traz_o_motivo_do_banco();
};

// One expense row with that text, in whatever transaction the connection holds.
static void grava(QSqlDatabase db, const QString &historico)
{
    // An empty return means the statement ran. QVERIFY2 inside a helper returns only from the
    // helper, so the test is marked failed but its caller carries on.
    const QString e = ExecutaGravacao(db, QStringLiteral("INSERT INTO DESPKESA (HISTORICO, VALOR) VALUES (?, ?)"),
                                      {historico, EmMilesimos(1.0005)});
    QVERIFY2(e.isEmpty(), qPrintable(e));
}

static int vistas(QSqlDatabase db)
{
    QSqlQuery q(db);
    // A failed query or a missing row gives -1, so a broken connection can never pass for an empty
    // table counted as 0.
    return q.exec(QStringLiteral("SELECT COUNT(*) FROM DESPKESA")) && q.next() ? q.value(0).toInt() : -1;
}

void TestTransacao::guardas_aninhados_gravam_so_no_commit_de_fora()
{
    Ambiente amb;
    // The second connection reads outside this connection's transactions, so its count shows only
    // what has been committed.
    OutroTerminal outro(Logon->Conecta);
    QSqlDatabase db = Logon->Conecta;
    // The first guard on a connection with nothing open is the outer one. Each guard made while it
    // is open joins it and reports interna().
    Transacao fora(db);
    QVERIFY(fora.ativa());
    QVERIFY(!fora.interna());
    grava(db, "fora");
    {
        Transacao dentro(db);
        QVERIFY(dentro.ativa());
        QVERIFY(dentro.interna());
        grava(db, "dentro");
        {
            Transacao maisDentro(db);
            grava(db, "mais dentro");
            QVERIFY(maisDentro.commit());
        }
        QVERIFY(dentro.commit());
    }
    QVERIFY(Transacao::Aberta(db));
    QCOMPARE(vistas(outro.db()), 0);
    // Only this commit ends the database transaction, and then all three rows appear to the other
    // connection at once.
    QVERIFY2(fora.commit(), qPrintable(fora.erro()));
    QVERIFY(!Transacao::Aberta(db));
    QCOMPARE(vistas(outro.db()), 3);
    // All three rows bound EmMilesimos(1.0005), so their MIN is that one stored value, which reads
    // back as 1.001.
    QCOMPARE(Consulta("SELECT MIN(VALOR) FROM DESPKESA").toDouble(), 1.001);
}

void TestTransacao::desfazer_por_dentro_condena_o_commit_de_fora_data()
{
    QTest::addColumn<bool>("explicito");
    QTest::newRow("rollback de dentro") << true;
    QTest::newRow("guarda de dentro sai sem commit") << false;
}

void TestTransacao::desfazer_por_dentro_condena_o_commit_de_fora()
{
    // true calls rollback() on the inner guard, and false lets it leave scope uncommitted. Both
    // rows must end the same way.
    QFETCH(bool, explicito);
    Ambiente amb;
    QSqlDatabase db = Logon->Conecta;
    {
        Transacao fora(db);
        grava(db, "antes");
        {
            Transacao dentro(db);
            grava(db, "dentro");
            if (explicito)
                dentro.rollback();
        }
        // A later inner step runs, but cannot make the whole stand again.
        {
            Transacao depois(db);
            grava(db, "depois");
            // Although its own statement ran, the later guard's commit fails and carries an error
            // text, because the whole transaction is already condemned.
            QVERIFY(!depois.commit());
            QVERIFY(!depois.erro().isEmpty());
        }
        QVERIFY(!fora.commit());
        QVERIFY(!fora.erro().isEmpty());
    }
    QVERIFY(!Transacao::Aberta(db));
    QCOMPARE(vistas(db), 0);

    // The next transaction on the connection starts clean.
    Transacao nova(db);
    // The condemned state ends with the outermost guard, so a new guard is outer again and commits
    // normally.
    QVERIFY(nova.ativa());
    QVERIFY(!nova.interna());
    grava(db, "nova");
    QVERIFY2(nova.commit(), qPrintable(nova.erro()));
    QCOMPARE(vistas(db), 1);
}

void TestTransacao::desfazer_por_fora_leva_o_que_os_de_dentro_gravaram()
{
    Ambiente amb;
    QSqlDatabase db = Logon->Conecta;
    {
        Transacao fora(db);
        {
            Transacao dentro(db);
            grava(db, "dentro");
            // The inner commit does not make the row lasting: it stands or falls with the outer
            // guard.
            QVERIFY(dentro.commit());
        }
        // The guard goes without a commit.
    }
    QVERIFY(!Transacao::Aberta(db));
    QCOMPARE(vistas(db), 0);
}

void TestTransacao::cada_conexao_aninha_por_si()
{
    Ambiente amb;
    OutroTerminal outro(Logon->Conecta);
    QSqlDatabase db = Logon->Conecta;
    Transacao aqui(db);
    // A transaction is already open on db, yet la is not interna: each connection counts its own
    // nesting.
    Transacao la(outro.db());
    QVERIFY(aqui.ativa() && la.ativa());
    QVERIFY(!la.interna());
    grava(outro.db(), "la");
    {
        Transacao dentro(db);
        grava(db, "aqui");
        // This rollback condemns only aqui. la on the other connection is unaffected.
        dentro.rollback();
    }
    QVERIFY2(la.commit(), qPrintable(la.erro()));
    QVERIFY(!aqui.commit());
    // LIST over the whole table gives just "la", so the row written through aqui was undone.
    QCOMPARE(Consulta("SELECT LIST(HISTORICO) FROM DESPKESA").toString(), QString("la"));
}

void TestTransacao::gravacao_informa_falha_e_gera_valores()
{
    Ambiente amb;
    QSqlDatabase db = Logon->Conecta;
    // Starting at -1 shows that ExecutaGravacao wrote 0 for an UPDATE that matched no row, instead
    // of leaving the value untouched.
    int linhas = -1;
    QCOMPARE(ExecutaGravacao(db, "UPDATE DESPKESA SET VALOR = ? WHERE HISTORICO = ?", {1, "nenhum"}, &linhas), QString());
    QCOMPARE(linhas, 0);
    QVERIFY(!ExecutaGravacao(db, "INSERT INTO NAOEXISTE (A) VALUES (?)", {1}).isEmpty());
    qint64 a = 0, b = 0;
    QString erro;
    // GeraId then GeraValor with GEN_ID(RECARQ,1) advance the same generator one step each, so b
    // is a + 1.
    QVERIFY(GeraId(db, "RECARQ", a, erro));
    QVERIFY(GeraValor(db, "SELECT GEN_ID(RECARQ,1) AS teste FROM GeraID", b, erro));
    QCOMPARE(b, a + 1);
    // An unknown generator returns false and fills erro.
    QVERIFY(!GeraId(db, "NAOEXISTE", a, erro));
    QVERIFY(!erro.isEmpty());
}

// A statement alone commits in a transaction of its own; a commit the database refuses
// (here a commit trigger; in a shop a server lost after the statement) is a failure,
// never a recording.
void TestTransacao::gravacao_sozinha_cujo_commit_falha_informa_a_falha()
{
    Ambiente amb;
    QSqlDatabase db = Logon->Conecta;
    Executa("CREATE EXCEPTION RECUSA_COMMIT 'commit recusado'");
    // The trigger runs at commit and raises the exception while a 'recusa' row exists.
    // ExecutaGravacao outside a guard commits its own transaction, so the refusal must come back
    // in its return text.
    Executa("CREATE TRIGGER RECUSA_COMMIT ON TRANSACTION COMMIT AS BEGIN "
            "IF (EXISTS (SELECT 1 FROM DESPKESA WHERE HISTORICO = 'recusa')) THEN EXCEPTION RECUSA_COMMIT; END");
    const QString erro = ExecutaGravacao(db, "INSERT INTO DESPKESA (HISTORICO, VALOR) VALUES (?, ?)", {"recusa", 1});
    QVERIFY2(erro.contains("commit recusado"), qPrintable(erro));
    // The refused commit leaves no 'recusa' row behind.
    QCOMPARE(Consulta("SELECT COUNT(*) FROM DESPKESA WHERE HISTORICO = 'recusa'").toInt(), 0);
    // The same connection still takes the next statement alone and commits it.
    QCOMPARE(ExecutaGravacao(db, "INSERT INTO DESPKESA (HISTORICO, VALOR) VALUES (?, ?)", {"aceita", 1}), QString());
    QCOMPARE(Consulta("SELECT COUNT(*) FROM DESPKESA WHERE HISTORICO = 'aceita'").toInt(), 1);
}

// The same statement run in guard after guard (kept prepared on the attachment) joins
// each new guard's transaction, beside the driver's own statements, and stands or falls
// with it.
void TestTransacao::mesma_gravacao_entra_em_cada_transacao_nova_data()
{
    QTest::addColumn<bool>("confirma");
    QTest::addColumn<int>("vistasPorFora");
    QTest::newRow("confirmadas") << true << 9;
    QTest::newRow("desfeitas") << false << 0;
}

void TestTransacao::mesma_gravacao_entra_em_cada_transacao_nova()
{
    QFETCH(bool, confirma);
    QFETCH(int, vistasPorFora);
    Ambiente amb;
    OutroTerminal outro(Logon->Conecta);
    QSqlDatabase db = Logon->Conecta;
    // Each round adds three rows: two through grava and one through a plain QSqlQuery. With
    // confirma, round 2 counts 3 committed plus 3 pending = 6 on db, while the other connection
    // sees 3. Without confirma, every round sees only its own 3 and the other connection sees 0.
    for (int vez = 1; vez <= 3; ++vez) {
        Transacao t(db);
        QVERIFY(t.ativa());
        QVERIFY(Transacao::Nativa(db) != 0);
        grava(db, "guardada");
        grava(db, "guardada");
        QSqlQuery q(db);
        QVERIFY(q.exec("INSERT INTO DESPKESA (HISTORICO, VALOR) VALUES ('pelo driver', 1)"));
        // A prepared Leitura on db counts inside the open transaction, so its total includes the
        // rows not yet committed.
        Leitura l(db, "SELECT COUNT(*) FROM DESPKESA", Leitura::Preparada);
        QVERIFY2(l.exec() && l.next(), qPrintable(l.erro()));
        QCOMPARE(l.value(0).toInt(), confirma ? 3 * vez : 3);
        QCOMPARE(vistas(outro.db()), confirma ? 3 * (vez - 1) : 0);
        if (confirma)
            QVERIFY2(t.commit(), qPrintable(t.erro()));
        else
            t.rollback();
    }
    QVERIFY(!Transacao::Aberta(db));
    // Three committed rounds of three give 9 rows; three rolled-back rounds give 0.
    QCOMPARE(vistas(outro.db()), vistasPorFora);
}

// A connection opened again (as after a lost server) has a new attachment: the
// statements kept on the old one are not used on it.
void TestTransacao::mesma_gravacao_vale_na_conexao_aberta_de_novo()
{
    Ambiente amb;
    QSqlDatabase db = Logon->Conecta;
    grava(db, "antes");
    // Closing and opening db again gives it a new attachment, and the writes before and after must
    // both work.
    db.close();
    QVERIFY(db.open());
    grava(db, "depois");
    {
        Transacao t(db);
        grava(db, "na guarda");
        QVERIFY2(t.commit(), qPrintable(t.erro()));
    }
    // ORDER BY in the subquery fixes the order that LIST joins, so the comparison is independent
    // of insertion order.
    QCOMPARE(Consulta("SELECT LIST(HISTORICO, ',') FROM (SELECT HISTORICO FROM DESPKESA ORDER BY HISTORICO)").toString(),
             QString("antes,depois,na guarda"));
}

void TestTransacao::caixa_mostra_a_linha_do_programa_e_o_texto_do_banco_nos_detalhes_data()
{
    QTest::addColumn<QString>("erro");
    // An empty linha means the box must show the error text unchanged, with no details.
    QTest::addColumn<QString>("linha");     // the line the box shows; empty: the text as given
    // "-" rows expect the program's line, a newline, then the raw erro in the text itself, with no
    // details.
    QTest::addColumn<QString>("detalhes");  // shown on request; empty: erro itself; "-": none, erro after the line
    const QString semServidor = "Sem comunicação com o servidor do banco de dados: a operação não foi concluída. "
                                "Confira a rede e o servidor e tente de novo.";
    const QString semEspaco = "Não há espaço em disco para o banco de dados: a operação não foi concluída. Libere "
                              "espaço e tente de novo.";
    const QString arquivo = "/var/lib/mercavo/Quintor/Fkesa/KESAQUINTOR16.FDB";
    QTest::newRow("servidor fora") << "Unable to complete network request to host \"127.0.0.1\". - Failed to establish "
                                      "a connection. Error opening database" << semServidor << "";
    QTest::newRow("escrita na conexao") << "Error writing data to the connection. Could not start transaction"
                                        << semServidor << "";
    QTest::newRow("leitura na conexao") << "Error reading data from the connection." << semServidor << "";
    QTest::newRow("busca cortada pelo servidor") << "request synchronization error Could not fetch next item"
                                                 << semServidor << "";
    QTest::newRow("servidor desligando") << "connection shutdown\nEngine is shutdown." << semServidor << "";
    // A conflict, an overflow and another refusal keep the database's reason visible after the
    // line, so these three rows use "-".
    QTest::newRow("conflito") << "deadlock update conflicts with concurrent update concurrent transaction number is 12 "
                                 "Unable to execute query"
                              << "Outra estação alterou os mesmos dados ao mesmo tempo: a operação não foi concluída. "
                                 "Tente de novo." << "-";
    QTest::newRow("fora do limite") << "Dynamic SQL Error SQL error code = -303 arithmetic exception, numeric overflow, or "
                                       "string truncation numeric value is out of range Unable to execute query"
                                    << "Um valor informado não cabe no banco de dados: a operação não foi concluída." << "-";
    QTest::newRow("outra recusa") << "violation of FOREIGN KEY constraint \"FK_X\" on table \"ESTFIC\" Unable to execute query"
                                  << "O banco de dados recusou a operação: a operação não foi concluída." << "-";
    QTest::newRow("instrucao da conexao perdida") << "invalid statement handle Não foi possível fechar a instrução"
                                                  << semServidor << "";
    QTest::newRow("somente leitura") << "no permission for read-write access to database " + arquivo + "\nIO error"
                                     << "O arquivo do banco de dados não aceita gravação: a operação não foi concluída." << "";
    QTest::newRow("disco cheio") << "I/O error during \"write\" operation for file \"" + arquivo
                                        + "\"\nError while writing to file\nNo space left on device"
                                 << semEspaco << "";
    // A text with no database wording, padding included, must reach the box exactly as given.
    QTest::newRow("texto do programa") << "        Venda Não Localizada         " << "" << "";
    // Texts of other layers that use the same generic words keep their own.
    QTest::newRow("servico de impressao") << "Unable to connect to host." << "" << "";
    QTest::newRow("arquivo") << "Could not open the file: database.txt" << "" << "";
    // When the text already begins with the program's line, the part after the newline becomes the
    // details as it stands.
    QTest::newRow("ja com a linha do programa")
        << "Não há espaço em disco para o banco de dados: nada foi gravado. Libere espaço e tente de novo.\n"
           "I/O error during \"write\" operation No space left on device"
        << "Não há espaço em disco para o banco de dados: nada foi gravado. Libere espaço e tente de novo."
        << "I/O error during \"write\" operation No space left on device";
}

// Whatever the box is given, the operator reads the program's line first. For a lost
// server, a full disk or a file that takes no writes that line is all the box shows: the
// database's own text, in English and with its file paths, is in its details. Another
// refusal shows the database's reason after the line. A text already in the program's
// words is shown as given.
void TestTransacao::caixa_mostra_a_linha_do_programa_e_o_texto_do_banco_nos_detalhes()
{
    QFETCH(QString, erro);
    QFETCH(QString, linha);
    QFETCH(QString, detalhes);
    Ambiente amb;
    Mensagens::Erro(erro);
    QCOMPARE(amb.caixas.size(), 1);
    const Mensagens::Caixa &c = amb.caixas.first();
    if (linha.isEmpty()) {
        QCOMPARE(c.texto, erro);
        QCOMPARE(c.detalhes, QString());
        return;
    }
    // Passing the box's line through RecusaDoBanco again must leave it unchanged, so the line is
    // already in its final form.
    QCOMPARE(RecusaDoBanco(c.texto), c.texto);
    if (detalhes == "-") {
        QCOMPARE(c.texto, linha + "\n" + erro);
        QCOMPARE(c.detalhes, QString());
        return;
    }
    QCOMPARE(c.texto, linha);
    QCOMPARE(c.detalhes, detalhes.isEmpty() ? erro : detalhes);
    // With no '/' and no "error" in the line, file paths and the engine's English stay out of what
    // the operator reads first.
    QVERIFY2(!c.texto.contains('/') && !c.texto.contains("error", Qt::CaseInsensitive), qPrintable(c.texto));
}

// A number wider than its INTEGER column, bound as the program binds it: the engine's
// refusal reaches the box after the program's line.
void TestTransacao::valor_que_nao_cabe_na_coluna_e_mostrado_em_portugues()
{
    Ambiente amb;
    // 161226161226 is above 2147483647, the largest value an INTEGER column holds, so binding it
    // as qint64 makes the engine refuse the UPDATE.
    const QString e = ExecutaGravacao(Logon->Conecta, "UPDATE RECARQ SET TIPO = 1 WHERE NFISCAL = ?", {qint64(161226161226)});
    QVERIFY(!e.isEmpty());
    Mensagens::Erro(e);
    QCOMPARE(amb.textos().size(), 1);
    QVERIFY2(amb.textos().first().startsWith("Um valor informado não cabe no banco de dados: a operação não foi "
                                             "concluída.\n"),
             qPrintable(amb.textos().first()));
    // The engine's own words follow the program's line in the same text.
    QVERIFY(amb.textos().first().contains("out of range"));
}

// Two expenses: the first with its date and cash NULL, the second filled.
static void duasDespesas()
{
    // Explicit IDs 1 and 2 give GravaColunas a known key. Row 1 has DATA and CAIXA NULL, so a
    // stray write of those columns would show.
    Executa("INSERT INTO DESPKESA (ID, DATA, HISTORICO, VALOR, CAIXA) VALUES (1, NULL, 'primeira', 1.5, NULL)");
    Executa("INSERT INTO DESPKESA (ID, DATA, HISTORICO, VALOR, CAIXA) VALUES (2, '2026-03-15', 'segunda', 2.5, 7)");
}

void TestTransacao::gravar_colunas_escreve_so_as_dadas_na_linha_da_chave()
{
    Ambiente amb;
    duasDespesas();
    int linhas = -1;
    QCOMPARE(GravaColunas(Logon->Conecta, "DESPKESA", {{"HISTORICO", "outra"}, {"VALOR", 9.25}}, "ID", 1, &linhas),
             QString());
    QCOMPARE(linhas, 1);
    QCOMPARE(Consulta("SELECT HISTORICO FROM DESPKESA WHERE ID = 1").toString(), QString("outra"));
    QCOMPARE(Consulta("SELECT VALOR FROM DESPKESA WHERE ID = 1").toDouble(), 9.25);
    QVERIFY(Consulta("SELECT DATA FROM DESPKESA WHERE ID = 1").isNull());
    QVERIFY(Consulta("SELECT CAIXA FROM DESPKESA WHERE ID = 1").isNull());
    QCOMPARE(Consulta("SELECT HISTORICO || '/' || VALOR || '/' || DATA || '/' || CAIXA FROM DESPKESA WHERE ID = 2")
                 .toString(),
             QString("segunda/2.500000000000000/2026-03-15/7"));
    // a key no row holds touches none, and is no failure
    QCOMPARE(GravaColunas(Logon->Conecta, "DESPKESA", {{"HISTORICO", "nenhuma"}}, "ID", 3, &linhas), QString());
    // A key with no row gives an empty error and linhas 0: nothing matched, but nothing failed
    // either.
    QCOMPARE(linhas, 0);
    QCOMPARE(Consulta("SELECT COUNT(*) FROM DESPKESA WHERE HISTORICO = 'nenhuma'").toInt(), 0);
}

void TestTransacao::gravar_nenhuma_coluna_nao_escreve_nada()
{
    Ambiente amb;
    duasDespesas();
    // a statement would fire the trigger: none may run
    Executa("CREATE EXCEPTION NADA_A_GRAVAR 'nada a gravar'");
    // Any UPDATE on DESPKESA now raises. An empty column list still succeeding with linhas 0
    // proves that no statement was sent.
    Executa("CREATE TRIGGER NADA_A_GRAVAR FOR DESPKESA ACTIVE BEFORE UPDATE AS BEGIN EXCEPTION NADA_A_GRAVAR; END");
    int linhas = -1;
    QCOMPARE(GravaColunas(Logon->Conecta, "DESPKESA", {}, "ID", 1, &linhas), QString());
    QCOMPARE(linhas, 0);
    // The linhas pointer may be left out, and the call still does nothing.
    QCOMPARE(GravaColunas(Logon->Conecta, "DESPKESA", {}, "ID", 1), QString());
    QCOMPARE(Consulta("SELECT HISTORICO FROM DESPKESA WHERE ID = 1").toString(), QString("primeira"));
}

void TestTransacao::gravar_colunas_recusado_traz_o_motivo_do_banco()
{
    Ambiente amb;
    duasDespesas();
    Executa("CREATE EXCEPTION RECUSA_ALTERACAO 'alteracao recusada'");
    Executa("CREATE TRIGGER RECUSA_ALTERACAO FOR DESPKESA ACTIVE BEFORE UPDATE AS BEGIN "
            "IF (NEW.HISTORICO = 'recusa') THEN EXCEPTION RECUSA_ALTERACAO; END");
    int linhas = -1;
    const QString erro = GravaColunas(Logon->Conecta, "DESPKESA", {{"HISTORICO", "recusa"}, {"CAIXA", 3}}, "ID", 1, &linhas);
    QVERIFY2(erro.contains("alteracao recusada"), qPrintable(erro));
    QCOMPARE(Consulta("SELECT HISTORICO FROM DESPKESA WHERE ID = 1").toString(), QString("primeira"));
    QVERIFY(Consulta("SELECT CAIXA FROM DESPKESA WHERE ID = 1").isNull());
}

QTEST_MAIN(TestTransacao)
#include "tst_transacao.moc"
