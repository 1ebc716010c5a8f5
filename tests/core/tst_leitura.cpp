/*
 * Checks Leitura, the read wrapper, against a fresh database from Ambiente in each slot. Most
 * slots fill tables with Executa and then compare what Leitura returns with a plain QSqlQuery or
 * with rows it stored itself. The row-by-row path goes through exec, next and value; the callback
 * path goes through cadaLinha and the LinhaLida accessors, in Avulsa or Preparada mode and with or
 * without an open Transacao. Other slots cover visibility between two connections, the database's
 * error text, CHAR padding and oversized parameters. Two slots route the connection through
 * ServidorTeste, kill the server during a read, and check that the error reads as a lost server
 * and that reads work again after a restart.
 */
#include "Ambiente.h"
#include "Apoio.h"
#include "ServidorTeste.h"
#include "core/Conexao.h"
#include "core/Leitura.h"
#include "core/Login.h"
#include "core/Transacao.h"
#include "platform/Pastas.h"

#include <QFile>

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

#include <optional>

class TestLeitura : public QObject {
    Q_OBJECT
private slots:
    void leitura_de_um_momento_nao_e_refeita_fora_dele_quando_o_servidor_volta();
    void leitura_que_o_servidor_morre_no_meio_diz_servidor_perdido_data();
    void leitura_que_o_servidor_morre_no_meio_diz_servidor_perdido();
    void le_os_mesmos_valores_que_a_consulta_comum_data();
    void le_os_mesmos_valores_que_a_consulta_comum();
    void ve_o_que_outro_terminal_gravou_e_o_que_a_transacao_aberta_fez();
    void comando_errado_da_o_texto_do_banco();
    void entrega_cada_linha_com_os_valores_da_leitura_guardada_data();
    void entrega_cada_linha_com_os_valores_da_leitura_guardada();
    void texto_de_tamanho_fixo_vem_sem_o_enchimento_do_utf8();
    void texto_maior_que_a_coluna_e_cortado_nela_data();
    void texto_maior_que_a_coluna_e_cortado_nela();
};

// Gives a full product row and one whose VALOR is NULL, with UNIDADE, CAIXA and VALIDADE left
// unset, so reads meet nulls beside filled values. Slots that use prefix "0000" rely on exactly
// these two products.
static void preenche(QSqlDatabase db)
{
    Executa(db, "INSERT INTO PRODUTOS (CODIGO, NOME, UNIDADE, VALOR, CAIXA, VALIDADE) "
                "VALUES ('000001', 'AÇÚCAR CRISTAL 1KG', 'UN', 4.99, 0.3, '2027-03-01')");
    Executa(db, "INSERT INTO PRODUTOS (CODIGO, NOME, VALOR) VALUES ('000002', 'ARROZ', NULL)");
    Executa(db, "INSERT INTO VALES (CODIGO, DATA, HISTORICO, DEBITO) VALUES (7, '2026-12-01', 'X', 12.35)");
}

void TestLeitura::le_os_mesmos_valores_que_a_consulta_comum_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("valores");
    // The data rows cover text, null, double and date columns and each kind of bound parameter;
    // "nenhuma linha" checks an empty result.
    QTest::newRow("texto, nulo, reais e data") << "SELECT CODIGO, NOME, UNIDADE, VALOR, CAIXA, VALIDADE FROM PRODUTOS "
                                                  "WHERE CODIGO STARTING WITH ? ORDER BY CODIGO"
                                               << QVariantList{"0000"};
    // After preenche the subquery yields 2. Both reads evaluate CURRENT_DATE - DATA in the same
    // slot, so they are compared on the same expression.
    QTest::newRow("inteiro, decimal e contagem") << "SELECT CODIGO, DEBITO, CREDITO, DATA, (SELECT COUNT(*) FROM PRODUTOS), "
                                                    "CAST(3 AS SMALLINT), CURRENT_DATE - DATA FROM VALES WHERE CODIGO = ?"
                                                 << QVariantList{7};
    QTest::newRow("parametro real") << "SELECT CODIGO FROM PRODUTOS WHERE VALOR > ?" << QVariantList{4.5};
    QTest::newRow("parametro data") << "SELECT CODIGO FROM PRODUTOS WHERE VALIDADE < ?" << QVariantList{QDate(2028, 1, 1)};
    QTest::newRow("parametro inteiro") << "SELECT CODIGO FROM PRODUTOS WHERE CODIGO <> ?" << QVariantList{2};
    // A null parameter makes COALESCE return 'x', so every product row matches.
    QTest::newRow("parametro nulo") << "SELECT CODIGO FROM PRODUTOS WHERE COALESCE(?, 'x') = 'x'" << QVariantList{QVariant()};
    QTest::newRow("nenhuma linha") << "SELECT NOME FROM PRODUTOS WHERE CODIGO = ?" << QVariantList{"999999"};
}

void TestLeitura::le_os_mesmos_valores_que_a_consulta_comum()
{
    QFETCH(QString, sql);
    QFETCH(QVariantList, valores);
    Ambiente amb;
    QSqlDatabase db = amb.logon()->Conecta;
    preenche(db);

    // Expected rows come from an ordinary QSqlQuery on the same connection and the same bound
    // values.
    QSqlQuery q(db);
    QVERIFY(q.prepare(sql));
    for (const QVariant &v : valores)
        q.addBindValue(v);
    QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    QList<QVariantList> esperadas;
    while (q.next()) {
        QVariantList l;
        for (int i = 0; i < q.record().count(); ++i)
            l << q.value(i);
        esperadas << l;
    }
    // finish releases the ordinary query's result before Leitura reads on the same connection.
    q.finish();

    Leitura r(db, sql);
    for (const QVariant &v : valores)
        r.addBindValue(v);
    QVERIFY2(r.exec(), qPrintable(r.erro()));
    for (const QVariantList &l : esperadas) {
        QVERIFY(r.next());
        for (int i = 0; i < l.size(); ++i) {
            // Values are matched by nullness and then by their text form, so a type that prints
            // the same still matches.
            QCOMPARE(r.value(i).isNull(), l.at(i).isNull());
            if (!l.at(i).isNull())
                QCOMPARE(r.value(i).toString(), l.at(i).toString());
        }
    }
    // After the expected rows Leitura must give no extra row.
    QVERIFY(!r.next());
}

void TestLeitura::ve_o_que_outro_terminal_gravou_e_o_que_a_transacao_aberta_fez()
{
    Ambiente amb;
    QSqlDatabase db = amb.logon()->Conecta;
    // OutroTerminal supplies a second, separate connection to the same database.
    OutroTerminal terminal(db);
    QVERIFY(terminal.aberto());
    QSqlDatabase outra = terminal.db();
    {
        // Each call opens a new Leitura, so every lookup is a fresh read. "-" stands for both a
        // failed read and a missing row.
        const auto nome = [&](const QSqlDatabase &c) {
            Leitura r(c, "SELECT NOME FROM PRODUTOS WHERE CODIGO = ?");
            r.addBindValue("000009");
            return r.exec() && r.next() ? r.value(0).toString() : QString("-");
        };
        QCOMPARE(nome(db), QString("-"));
        // A row inserted on the other connection outside any transaction is seen at once by db.
        Executa(outra, "INSERT INTO PRODUTOS (CODIGO, NOME) VALUES ('000009', 'FEIJAO')");
        QCOMPARE(nome(db), QString("FEIJAO"));

        // While the Transacao on outra is open, only outra sees its update. db keeps reading the
        // old name until commit.
        Transacao t(outra);
        Executa(outra, "UPDATE PRODUTOS SET NOME = 'FEIJAO PRETO' WHERE CODIGO = '000009'");
        QCOMPARE(nome(outra), QString("FEIJAO PRETO"));
        QCOMPARE(nome(db), QString("FEIJAO"));
        QVERIFY(t.commit());
        QCOMPARE(nome(db), QString("FEIJAO PRETO"));
    }
}

void TestLeitura::comando_errado_da_o_texto_do_banco()
{
    Ambiente amb;
    // The column NADA does not exist, so exec fails. erro carries the database's message, which
    // names the column.
    Leitura r(amb.logon()->Conecta, "SELECT NADA FROM PRODUTOS");
    QVERIFY(!r.exec());
    QVERIFY2(r.erro().contains("NADA"), qPrintable(r.erro()));
    // After a failed exec, next is false and value gives an invalid QVariant rather than stale
    // data.
    QVERIFY(!r.next());
    QVERIFY(!r.value(0).isValid());
}

void TestLeitura::entrega_cada_linha_com_os_valores_da_leitura_guardada_data()
{
    QTest::addColumn<int>("guarda");   // 0 none, 1 a guarded transaction, 2 one condemned (read through the driver)
    QTest::addColumn<int>("modo");
    // "preparada, uma vez e outra" gets its meaning from the loop below, which reads twice with
    // the same mode.
    QTest::newRow("avulsa") << 0 << int(Leitura::Avulsa);
    QTest::newRow("preparada, uma vez e outra") << 0 << int(Leitura::Preparada);
    QTest::newRow("dentro da transacao") << 1 << int(Leitura::Avulsa);
    QTest::newRow("dentro da transacao condenada") << 2 << int(Leitura::Avulsa);
}

void TestLeitura::entrega_cada_linha_com_os_valores_da_leitura_guardada()
{
    QFETCH(int, guarda);
    QFETCH(int, modo);
    Ambiente amb;
    QSqlDatabase db = amb.logon()->Conecta;
    preenche(db);
    Executa(db, "INSERT INTO CLIENTES (ID, CODIGO, NOME, MEMO) VALUES (90001, 90001, 'ANA', 'primeira linha\nsegunda')");
    // The columns span many types: CHAR, NULL, double, date, NUMERIC, a negative SMALLINT, and a
    // BIGINT of 90001 * 1000000000 = 90001000000000, well past 32 bits. There is also a memo with
    // a newline fetched by subquery and a padded CHAR(3).
    const QString sql = "SELECT CODIGO, NOME, UNIDADE, VALOR, CAIXA, VALIDADE, CAST(2.5 AS NUMERIC(9, 2)), "
                        "CAST(-3 AS SMALLINT), CAST(ID AS BIGINT) * 1000000000, (SELECT MEMO FROM CLIENTES WHERE ID = 90001), "
                        "CAST('ÇA' AS CHAR(3)) FROM PRODUTOS WHERE CODIGO STARTING WITH ? ORDER BY CODIGO";
    // optional lets the outer Transacao exist only when guarda > 0 and last until the slot ends.
    std::optional<Transacao> t;
    if (guarda > 0)
        t.emplace(db);
    // For guarda 2 a second Transacao on the same connection is opened and rolled back at once
    // while the outer one is still held. This gives the condemned case.
    if (guarda == 2)
        Transacao(db).rollback();
    Leitura guardada(db, sql);
    guardada.addBindValue("0000");
    QVERIFY2(guardada.exec(), qPrintable(guardada.erro()));
    QList<QVariantList> esperadas;
    while (guardada.next())
        esperadas << guardada.linha();
    // Prefix "0000" matches '000001' and '000002' from preenche.
    QCOMPARE(esperadas.size(), 2);

    // Reading twice with the same mode exercises a Preparada read a second time.
    for (int vez = 0; vez < 2; ++vez) {
        Leitura r(db, sql, Leitura::Modo(modo));
        r.addBindValue("0000");
        int linhas = 0;
        QStringList diferencas;
        const bool ok = r.cadaLinha([&](const LinhaLida &l) {
            // If the callback runs more than twice, value gives an empty list. Then e.size() is 0
            // and the column count mismatch is reported instead of indexing past the end.
            const QVariantList &e = esperadas.value(linhas++);
            if (l.colunas() != e.size())
                diferencas << QString("colunas %1").arg(l.colunas());
            for (int c = 0; c < e.size(); ++c) {
                const QVariant v = e.at(c);
                // Every column is checked through all five accessors against the matching
                // conversion of the stored QVariant.
                if (l.nula(c) != v.isNull() || l.valor(c) != v || l.texto(c) != v.toString()
                    || l.real(c) != v.toDouble() || l.inteiro(c) != v.toLongLong())
                    diferencas << QString("linha %1 coluna %2: %3 / %4").arg(linhas).arg(c).arg(l.texto(c), v.toString());
            }
        });
        QVERIFY2(ok, qPrintable(r.erro()));
        QCOMPARE(linhas, 2);
        QVERIFY2(diferencas.isEmpty(), qPrintable(diferencas.join('\n')));
        QVERIFY(!r.next());   // nothing kept
    }
}

void TestLeitura::texto_de_tamanho_fixo_vem_sem_o_enchimento_do_utf8()
{
    Ambiente amb;
    // 'ÇA' is two characters, so CHAR(3) must come back with exactly one trailing blank, "ÇA ",
    // and no further padding.
    Leitura r(amb.logon()->Conecta, "SELECT 'S', CAST('ÇA' AS CHAR(3)) FROM RDB$DATABASE");
    QVERIFY2(r.exec() && r.next(), qPrintable(r.erro()));
    QCOMPARE(r.value(0).toString(), QString("S"));
    QCOMPARE(r.value(1).toString(), QString("ÇA "));
}

void TestLeitura::texto_maior_que_a_coluna_e_cortado_nela_data()
{
    // A pasted text of any length meets NOME (40) and CODIGO (14) cut to them.
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("codigos");
    // With NOME cut to 40 characters, a long run of one letter acts as its first 40. For example,
    // 16400 × Ç matches only '000002', whose name is 40 Ç.
    const QString nome = "SELECT CODIGO FROM PRODUTOS WHERE NOME STARTING WITH ? ORDER BY CODIGO";
    QTest::newRow("16 400 C cedilha") << nome << QString(16400, QChar(0xC7)) << QStringList{"000002"};
    QTest::newRow("32 767 E agudo") << nome << QString(32767, QChar(0xC9)) << QStringList{"000001"};
    QTest::newRow("40 000 E agudo") << nome << QString(40000, QChar(0xC9)) << QStringList{"000001"};
    QTest::newRow("100 000 letras") << nome << QString(100000, QLatin1Char('A')) << QStringList{"00000300000000"};
    // No stored name contains this four-byte character, so nothing matches.
    QTest::newRow("quatro bytes por caractere") << nome << QString::fromUtf8("\xf0\x9f\x98\x80").repeated(20000) << QStringList();
    // 39 Ç is a proper prefix of the 40-Ç name, so no cut is needed to match.
    QTest::newRow("cabe na coluna") << nome << QString(39, QChar(0xC7)) << QStringList{"000002"};
    // Cut to CODIGO's 14 characters, the parameter becomes '00000300000000', which equals the
    // third row's code exactly.
    QTest::newRow("codigo longo") << "SELECT CODIGO FROM PRODUTOS WHERE CODIGO = ?" << ("00000300000000" + QString(30000, 'X'))
                                  << QStringList{"00000300000000"};
}

void TestLeitura::texto_maior_que_a_coluna_e_cortado_nela()
{
    QFETCH(QString, sql);
    QFETCH(QString, texto);
    QFETCH(QStringList, codigos);
    Ambiente amb;
    QSqlDatabase db = amb.logon()->Conecta;
    // Each name fills all 40 characters of NOME, so a prefix longer than that can only match after
    // the cut.
    Executa(db, "INSERT INTO PRODUTOS (CODIGO, NOME, VALOR) VALUES ('000001', '" + QString(40, QChar(0xC9)) + "', 0)");
    Executa(db, "INSERT INTO PRODUTOS (CODIGO, NOME, VALOR) VALUES ('000002', '" + QString(40, QChar(0xC7)) + "', 0)");
    Executa(db, "INSERT INTO PRODUTOS (CODIGO, NOME, VALOR) VALUES ('00000300000000', '" + QString(40, 'A') + "', 0)");
    Leitura r(db, sql);
    r.addBindValue(texto);
    QVERIFY2(r.exec(), qPrintable(r.erro()));
    QStringList lidos;
    while (r.next())
        lidos << r.value(0).toString();
    QCOMPARE(lidos, codigos);
}

// A report's count inside one moment: the server killed and started again between two of
// its reads (another station added a row meanwhile). The second read is refused as a lost
// server rather than read in another moment; once the moment ends, reads work again.
void TestLeitura::leitura_de_um_momento_nao_e_refeita_fora_dele_quando_o_servidor_volta()
{
    Ambiente amb(false);
    ServidorTeste servidor;
    CONECTA_PELO_SERVIDOR(amb, servidor);
    const QSqlDatabase db = amb.logon()->Conecta;
    Executa(db, "INSERT INTO TIPOS (CODIGO, NOME) VALUES (1, 'BEBIDAS')");
    Executa(db, "INSERT INTO TIPOS (CODIGO, NOME) VALUES (2, 'LIMPEZA')");
    const QString contagem = QStringLiteral("SELECT COUNT(*) FROM TIPOS");
    {
        // The Instantaneo must stay alive for the whole block, because the second read has to fall
        // inside the same moment as the first.
        Instantaneo momento(db);
        QVERIFY(momento.ativo());
        Leitura a(db, contagem);
        QVERIFY2(a.exec() && a.next(), qPrintable(a.erro()));
        QCOMPARE(a.value(0).toInt(), 2);
        {
            // The clone under its own name plays another station. It is closed and goes out of
            // scope before removeDatabase, so no handle to that connection remains.
            QSqlDatabase outra = QSqlDatabase::cloneDatabase(db, QStringLiteral("outra estacao"));
            QVERIFY(outra.open());
            Executa(outra, "INSERT INTO TIPOS (CODIGO, NOME) VALUES (3, 'FRIOS')");
            outra.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("outra estacao"));
        // The server dies and comes back between read a, which counted 2, and read b.
        servidor.mata();
        QVERIFY2(servidor.reinicia(), qPrintable(servidor.falha));
        Leitura b(db, contagem);
        const bool leu = b.exec() && b.next();
        // Reading 3 here would mean the read escaped the moment, so any successful read fails the
        // check and prints the value.
        QVERIFY2(!leu, qPrintable(QString("lido fora do momento: %1").arg(b.value(0).toInt())));
        QVERIFY2(RecusaDoBanco(b.erro()).startsWith("Sem comunicação com o servidor do banco de dados"),
                 qPrintable(b.erro()));
    }
    // Once the moment has ended, a new read succeeds and sees the other station's row: 2 + 1 = 3.
    Leitura c(db, contagem);
    QVERIFY2(c.exec() && c.next(), qPrintable(c.erro()));
    QCOMPARE(c.value(0).toInt(), 3);
    amb.logon()->FechaBancos();
}

void TestLeitura::leitura_que_o_servidor_morre_no_meio_diz_servidor_perdido_data()
{
    QTest::addColumn<QString>("quando");
    QTest::addColumn<bool>("momento");   // inside one moment, as a report reads
    // Three failure points, each with and without a moment, give six data rows.
    for (const char *q : {"na busca", "no preparo", "na conexao"}) {
        QTest::newRow(qPrintable(QString("%1, leitura avulsa").arg(q))) << QString(q) << false;
        QTest::newRow(qPrintable(QString("%1, leitura de um momento").arg(q))) << QString(q) << true;
    }
}

// The server killed while a read fetches its rows (a report's, in its moment, too), before
// a statement is prepared, or with the connection to be opened again: whatever the engine
// and its client say, the box says in the program's words only that the server is out of
// reach, and keeps the engine's text for its details.
void TestLeitura::leitura_que_o_servidor_morre_no_meio_diz_servidor_perdido()
{
    QFETCH(QString, quando);
    QFETCH(bool, momento);
    Ambiente amb(false);
    ServidorTeste servidor;
    CONECTA_PELO_SERVIDOR(amb, servidor);
    QSqlDatabase db = amb.logon()->Conecta;
    // Inserts 20000 TIPOS rows, so rows remain to be fetched when "na busca" kills the server
    // after the first one.
    Executa(db, "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 20000) DO BEGIN "
                "INSERT INTO TIPOS (CODIGO, NOME) VALUES (:I, 'GRUPO ' || :I); "
                "I = I + 1; END END");
    QString erro;
    {
        // optional holds the Instantaneo only for data rows marked momento, until the block ends.
        std::optional<Instantaneo> um;
        if (momento) {
            um.emplace(db);
            QVERIFY(um->ativo());
        }
        if (quando == "na conexao") {
            servidor.mata();
            // After the kill, a first read fails. The second read, made as the connection would be
            // opened again, is the one whose error is checked.
            Leitura a(db, QStringLiteral("SELECT COUNT(*) FROM TIPOS"));
            QVERIFY(!a.exec());
            Leitura b(db, QStringLiteral("SELECT COUNT(*) FROM TIPOS"));
            QVERIFY(!b.exec());
            erro = b.erro();
        } else if (quando == "no preparo") {
            servidor.mata();
            // Preparada with a bound value makes the failure happen while preparing.
            Leitura a(db, QStringLiteral("SELECT MAX(NOME) FROM TIPOS WHERE CODIGO > ?"), Leitura::Preparada);
            a.addBindValue(3);
            QVERIFY(!a.exec());
            erro = a.erro();
        } else {
            Leitura a(db, QStringLiteral("SELECT CODIGO, NOME FROM TIPOS ORDER BY CODIGO"));
            int linhas = 0;
            // The callback kills the server on the first row it receives. If the read still
            // succeeds, the row count is printed.
            const bool leu = a.cadaLinha([&](const LinhaLida &) {
                if (++linhas == 1)
                    servidor.mata();
            });
            QVERIFY2(!leu, qPrintable(QString::number(linhas)));
            erro = a.erro();
        }
    }
    // Whichever stage failed, ConexaoPerdida must recognise the text as a lost connection.
    QVERIFY2(ConexaoPerdida(erro), qPrintable(erro));
    // The box: the program's line only, the engine's English (and the host) in its details.
    Mensagens::Erro(RecusaDoBanco(erro, QStringLiteral("o relatório não foi lido")));
    QCOMPARE(amb.textos(), QStringList({"Sem comunicação com o servidor do banco de dados: o relatório não foi lido. "
                                        "Confira a rede e o servidor e tente de novo."}));
    // The box's details carry the raw engine text, trimmed.
    QCOMPARE(amb.caixas.first().detalhes, erro.trimmed());
    QVERIFY2(servidor.reinicia(), qPrintable(servidor.falha));
    Leitura c(db, QStringLiteral("SELECT COUNT(*) FROM TIPOS"));
    QVERIFY2(c.exec() && c.next(), qPrintable(c.erro()));
    // After the restart, all 20000 rows are still there and readable.
    QCOMPARE(c.value(0).toInt(), 20000);
    amb.logon()->FechaBancos();
}

QTEST_MAIN(TestLeitura)
#include "tst_leitura.moc"
