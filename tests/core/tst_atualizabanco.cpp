#include "Ambiente.h"
#include "core/AtualizaBanco.h"
#include "core/Login.h"
#include "core/SaldoEstoque.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

class TestAtualizaBanco : public QObject {
    Q_OBJECT
private slots:
    void banco_antigo_ganha_as_colunas_na_ordem_uma_so_vez();
    void banco_novo_ja_esta_em_dia();
    void vale_inserido_recebe_o_id_do_gerador();
    void saldo_do_banco_antigo_e_o_razao_somado_uma_so_vez();
    void comando_que_falha_para_com_o_erro_do_banco();
};

static const QStringList IndicesBusca = {
    "PRODUTOS_CODIGO_DESC", "PRODUTOS_NOME", "PRODUTOS_REFERENCIA", "ESTFIC_CODIGO_DATA", "ESTFIC_TERMINAL_CAIXA",
    "ESTFIC_NFISCAL_TERMINAL", "ESTSALDO_CODIGO", "FATURA_TERMINAL_CAIXA", "FATURA_NOTA", "FATURA_CAIXA_DESC", "RECARQ_DUPLICATA",
    "RECARQ_CODIGO", "RECARQ_TERMINAL_CAIXA", "RECARQ_CAIXABAIXA", "DESPKESA_TERMINAL_CAIXA",
    "SANGRIA_TERMINAL_CAIXA", "CLIENTES_CODIGO_DESC", "CLIENTES_NOME", "CLIENTES_ENDERECO", "CLIENTES_FONE",
    "FORNECEDOR_CODIGO_DESC", "FORNECEDOR_CODIGO_ID", "FORNECEDOR_NOME_ID", "TIPOS_CODIGO_DESC", "TIPOS_CODIGO_ID"};

static void executa(QSqlDatabase db, const QString &sql)
{
    QSqlQuery q(db);
    QVERIFY2(q.exec(sql), qPrintable(sql + ": " + q.lastError().text()));
}

// Turns the fresh databases into the layout of an older shop: no upgraded columns,
// no VALES, none of the search indexes.
static void deixaLayoutAntigo(Ambiente &amb)
{
    QSqlDatabase principal = amb.logon()->Conecta, local = amb.logon()->ConLocal;
    for (const char *c : {"OPERADOR", "MENSAGEM1", "MENSAGEM2"})
        executa(local, QString("ALTER TABLE CONTDATA DROP %1").arg(c));
    for (const char *t : {"PRODUTOS DROP BALANCA", "PRODUTOS DROP CAIXA", "EMPRESA DROP SANGRIA", "FATURA DROP HORA",
                          "RECARQ DROP HORA", "ESTFIC DROP HORA", "RECARQ DROP TERMINALBAIXA"})
        executa(principal, QString("ALTER TABLE %1").arg(t));
    executa(principal, "DROP TABLE VALES");
    executa(principal, "DROP GENERATOR VALES");
    for (const QString &i : IndicesBusca)
        executa(principal, "DROP INDEX " + i);
    executa(principal, "DROP TRIGGER ESTFIC_SALDO");
    executa(principal, "DROP TABLE ESTSALDO");
}

// The columns of a table in stored order.
static QStringList colunas(QSqlDatabase db, const QString &tabela)
{
    QSqlQuery q(db);
    q.prepare("SELECT RDB$FIELD_NAME FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = ? ORDER BY RDB$FIELD_POSITION");
    q.addBindValue(tabela);
    q.exec();
    QStringList l;
    while (q.next())
        l << q.value(0).toString().trimmed();
    return l;
}

// Type code and character length of a column (10 FLOAT, 37 VARCHAR, 8 INTEGER).
static QString tipo(QSqlDatabase db, const QString &tabela, const QString &coluna)
{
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
        if (!q.exec(sql))
            return q.lastError().text();
        while (q.next()) {
            QStringList l;
            for (int i = 0; i < q.record().count(); ++i)
                l << q.value(i).toString().trimmed();
            partes << l.join('|');
        }
    }
    return partes.join('\n');
}

static QStringList indicesPresentes(QSqlDatabase db)
{
    QSqlQuery q(db);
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
    deixaLayoutAntigo(amb);
    QVERIFY(!colunas(principal, "PRODUTOS").contains("BALANCA"));
    QVERIFY(!indicesPresentes(principal).contains("FATURA_NOTA"));

    QCOMPARE(AtualizaEsquema(principal, local), QString());

    QCOMPARE(colunas(local, "CONTDATA").mid(5), QStringList({"OPERADOR", "MENSAGEM1", "MENSAGEM2"}));
    QCOMPARE(colunas(principal, "PRODUTOS").mid(38), QStringList({"BALANCA", "CAIXA"}));
    QCOMPARE(colunas(principal, "EMPRESA").last(), QString("SANGRIA"));
    QCOMPARE(colunas(principal, "FATURA").last(), QString("HORA"));
    QCOMPARE(colunas(principal, "ESTFIC").last(), QString("HORA"));
    QCOMPARE(colunas(principal, "RECARQ").mid(21), QStringList({"HORA", "TERMINALBAIXA"}));
    QCOMPARE(tipo(local, "CONTDATA", "OPERADOR"), QString("37/25"));
    QCOMPARE(tipo(local, "CONTDATA", "MENSAGEM2"), QString("37/20"));
    QCOMPARE(tipo(principal, "PRODUTOS", "BALANCA"), QString("37/1"));
    QCOMPARE(tipo(principal, "EMPRESA", "SANGRIA"), QString("10/0"));
    QCOMPARE(tipo(principal, "PRODUTOS", "CAIXA"), QString("10/0"));
    QCOMPARE(tipo(principal, "RECARQ", "HORA"), QString("37/20"));
    QCOMPARE(tipo(principal, "RECARQ", "TERMINALBAIXA"), QString("8/0"));
    QCOMPARE(colunas(principal, "VALES"), QStringList({"ID", "CODIGO", "DATA", "HISTORICO", "DEBITO", "CREDITO"}));
    const QStringList indices = indicesPresentes(principal);
    for (const QString &i : IndicesBusca)
        QVERIFY2(indices.contains(i), qPrintable(i));

    const QString antesPrincipal = catalogo(principal), antesLocal = catalogo(local);
    QCOMPARE(AtualizaEsquema(principal, local), QString());
    QCOMPARE(catalogo(principal), antesPrincipal);
    QCOMPARE(catalogo(local), antesLocal);
}

void TestAtualizaBanco::banco_novo_ja_esta_em_dia()
{
    Ambiente amb;
    QSqlDatabase principal = amb.logon()->Conecta, local = amb.logon()->ConLocal;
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
    QVERIFY(q.prepare("INSERT INTO VALES (ID, CODIGO, HISTORICO, DEBITO) VALUES (?, 1, 'VALE', 10.5)"));
    for (const QVariant &id : {QVariant(999), QVariant(999), QVariant(QMetaType::fromType<int>())}) {
        q.addBindValue(id);
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    }
    QVERIFY(q.exec("SELECT ID FROM VALES ORDER BY ID"));
    QList<int> ids;
    while (q.next())
        ids << q.value(0).toInt();
    QCOMPARE(ids, QList<int>({1, 2, 3}));
    QVERIFY(q.exec("SELECT GEN_ID(VALES, 0) FROM GeraID") && q.next());
    QCOMPARE(q.value(0).toInt(), 3);
}

void TestAtualizaBanco::comando_que_falha_para_com_o_erro_do_banco()
{
    Ambiente amb;
    QSqlDatabase principal = amb.logon()->Conecta;
    deixaLayoutAntigo(amb);
    executa(principal, "DROP TABLE FATURA");

    const QString erro = AtualizaEsquema(principal, amb.logon()->ConLocal);
    QVERIFY(erro.contains("FATURA"));
    // Entries before the failing one were added; the rest waits for the next start.
    QVERIFY(colunas(principal, "PRODUTOS").contains("CAIXA"));
    QVERIFY(!colunas(principal, "RECARQ").contains("HORA"));
    QVERIFY(colunas(principal, "VALES").isEmpty());

    amb.logon()->ConLocal.close();
    QVERIFY(!AtualizaEsquema(principal, amb.logon()->ConLocal).isEmpty());
}

void TestAtualizaBanco::saldo_do_banco_antigo_e_o_razao_somado_uma_so_vez()
{
    Ambiente amb;
    QSqlDatabase principal = amb.logon()->Conecta, local = amb.logon()->ConLocal;
    QSqlQuery q(principal);
    QVERIFY(q.exec("SELECT RDB$TRIGGER_SOURCE FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'ESTFIC_SALDO'") && q.next());
    const QString fonteNova = q.value(0).toString();
    q.finish();
    deixaLayoutAntigo(amb);
    executa(principal, "INSERT INTO ESTFIC (CODIGO, ENTRADA) VALUES ('000001', 10)");
    executa(principal, "INSERT INTO ESTFIC (CODIGO, SAIDA) VALUES ('000001', 4)");
    executa(principal, "INSERT INTO ESTFIC (CODIGO, ENTRADA, SAIDA) VALUES ('000002', 3, 1)");

    QCOMPARE(AtualizaEsquema(principal, local), QString());
    QCOMPARE(AtualizaEsquema(principal, local), QString());
    QCOMPARE(EstoqueProduto(principal, "000001"), 6.0);
    QCOMPARE(EstoqueProduto(principal, "000002"), 2.0);
    QVERIFY(q.exec("SELECT COUNT(*) FROM ESTSALDO") && q.next());
    QCOMPARE(q.value(0).toInt(), 2);
    QVERIFY(q.exec("SELECT RDB$TRIGGER_SOURCE FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'ESTFIC_SALDO'") && q.next());
    QCOMPARE(q.value(0).toString(), fonteNova);
    q.finish();

    // From now on the trigger keeps it.
    executa(principal, "INSERT INTO ESTFIC (CODIGO, SAIDA) VALUES ('000002', 2)");
    QCOMPARE(EstoqueProduto(principal, "000002"), 0.0);
}

QTEST_MAIN(TestAtualizaBanco)
#include "tst_atualizabanco.moc"
