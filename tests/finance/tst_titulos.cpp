/*
 * Tests for the title functions RegistraTitulo, BuscaTitulos and RelatorioDebito, each run against
 * the database opened by Ambiente's logon. init resets the session and fixes the clock at
 * 2026-03-20 before every test, and cleanup releases the clock. Each test writes its rows straight
 * into RECARQ with SQL, calls one function, then reads the tables or the returned lines back and
 * compares them with fixed values.
 */
#include "Ambiente.h"
#include "core/Login.h"
#include "core/Sessao.h"
#include "finance/Titulos.h"
#include "platform/Relogio.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

class TestTitulos : public QObject {
    Q_OBJECT
private slots:
    void init() { ReiniciaSessao(); Relogio::Fixa(QDate(2026, 3, 20)); }
    void cleanup() { Relogio::Libera(); }
    void titulo_digitado_grava_titulo_e_linha_de_debito();
    void titulo_que_nao_grava_nao_deixa_linha_de_debito();
    void busca_por_tipo_e_situacao_data();
    void busca_por_tipo_e_situacao();
    void numero_que_enche_a_coluna_e_achado_data();
    void numero_que_enche_a_coluna_e_achado();
    void debito_do_cliente_lista_so_titulos_em_aberto();
};

// If exec fails, next() returns false, so both a failed query and an empty result give -1.
static int conta(QSqlDatabase db, const QString &sql)
{
    QSqlQuery q(db);
    q.exec(sql);
    return q.next() ? q.value(0).toInt() : -1;
}

void TestTitulos::titulo_digitado_grava_titulo_e_linha_de_debito()
{
    Ambiente amb;
    QSqlDatabase db = amb.logon()->Conecta;
    TituloNovo t;
    t.duplicata = "NP-77";
    t.temCodigo = true;
    t.codigo = 1;
    t.nome = "CONSUMIDOR";
    t.emissao = QDate(2026, 3, 1);
    t.valor = 150.5;
    t.juros = 2;
    t.tipo = 3;
    t.vendedor = 1;
    t.banco = "ITAU";
    t.terminal = 4;
    // An empty string means the title was stored, and any text is the failure message.
    QCOMPARE(RegistraTitulo(db, t), QString());
    QSqlQuery q(db);
    QVERIFY(q.exec("SELECT VALOR, VALOR1, TERMINAL, VENCIMENTO, CAIXA, BANCO FROM RECARQ WHERE DUPLICATA = 'NP-77'"));
    QVERIFY(q.next());
    // VALOR and VALOR1 both receive the typed value, while VENCIMENTO and CAIXA stay null because
    // the title never sets them.
    QCOMPARE(q.value(0).toDouble(), 150.5);
    QCOMPARE(q.value(1).toDouble(), 150.5);
    QCOMPARE(q.value(2).toInt(), 4);
    QVERIFY(q.value(3).isNull());
    QVERIFY(q.value(4).isNull());
    QCOMPARE(q.value(5).toString(), QString("ITAU"));
    // One debit line "D" goes to RECFIC with the title's value, interest, emission date as DATA
    // and client code.
    QVERIFY(q.exec("SELECT DC, VALOR, JUROS, DATA, CODIGO FROM RECFIC WHERE DUPLICATA = 'NP-77'"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QString("D"));
    QCOMPARE(q.value(1).toDouble(), 150.5);
    QCOMPARE(q.value(2).toDouble(), 2.0);
    QCOMPARE(q.value(3).toDate(), QDate(2026, 3, 1));
    QCOMPARE(q.value(4).toInt(), 1);
}

void TestTitulos::titulo_que_nao_grava_nao_deixa_linha_de_debito()
{
    Ambiente amb;
    QSqlDatabase db = amb.logon()->Conecta;
    QSqlQuery q(db);
    // This constraint makes the RECARQ insert fail, and the test then requires RECFIC to be empty
    // too, so no debit line may survive without its title.
    QVERIFY(q.exec("ALTER TABLE RECARQ ADD CONSTRAINT RECARQ_TESTE CHECK (DUPLICATA <> 'RECUSADO')"));
    TituloNovo t;
    t.duplicata = "RECUSADO";
    t.valor = 10;
    QVERIFY(!RegistraTitulo(db, t).isEmpty());
    QCOMPARE(conta(db, "SELECT COUNT(*) FROM RECARQ"), 0);
    QCOMPARE(conta(db, "SELECT COUNT(*) FROM RECFIC"), 0);
}

void TestTitulos::busca_por_tipo_e_situacao_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("achados");
    // tipo 0 searches by number, 1 by client code and 2 by name; status 0 means no BAIXA, 1 paid
    // and 2 all. Results come by EMISSAO: 03-01 (002), 03-02 (003), 03-05 (001), 03-09 (A_1).
    QTest::newRow("numero em aberto") << 0 << 0 << "0000" << QStringList{"01.000000002", "01.000000001"};
    QTest::newRow("numero pagas") << 0 << 1 << "01." << QStringList{"01.000000003"};
    QTest::newRow("numero todas") << 0 << 2 << "" << QStringList{"01.000000002", "01.000000003", "01.000000001", "A_1"};
    // Only A_1 matches "_", so the underscore is searched literally and not as a LIKE wildcard.
    QTest::newRow("curinga digitado e literal") << 0 << 2 << "_" << QStringList{"A_1"};
    // The spaces around 8 are ignored, and both rows with code 8 are found.
    QTest::newRow("codigo do cliente") << 1 << 2 << " 8 " << QStringList{"01.000000003", "A_1"};
    QTest::newRow("nome contem") << 2 << 0 << "SILVA" << QStringList{"01.000000002", "01.000000001"};
    QTest::newRow("nome com ponto vira virgula no campo") << 2 << 2 << "LTDA, ME" << QStringList{"A_1"};
}

void TestTitulos::busca_por_tipo_e_situacao()
{
    QFETCH(int, tipo);
    QFETCH(int, status);
    QFETCH(QString, texto);
    QFETCH(QStringList, achados);
    Ambiente amb;
    QSqlDatabase db = amb.logon()->Conecta;
    QSqlQuery q(db);
    const char *linhas[] = {
        "INSERT INTO RECARQ (ID, DUPLICATA, CODIGO, NOME, EMISSAO, VALOR) VALUES (1, '01.000000001', 7, 'MARIA SILVA', '2026-03-05', 10)",
        "INSERT INTO RECARQ (ID, DUPLICATA, CODIGO, NOME, EMISSAO, VALOR) VALUES (2, '01.000000002', 7, 'MARIA SILVA', '2026-03-01', 20)",
        "INSERT INTO RECARQ (ID, DUPLICATA, CODIGO, NOME, EMISSAO, VALOR, BAIXA) VALUES (3, '01.000000003', 8, 'JOAO', '2026-03-02', 30, '2026-03-03')",
        "INSERT INTO RECARQ (ID, DUPLICATA, CODIGO, NOME, EMISSAO, VALOR, BAIXA) VALUES (4, 'A_1', 8, 'BAR LTDA, ME', '2026-03-09', 40, '2026-03-10')"};
    for (const char *l : linhas)
        QVERIFY2(q.exec(l), l);
    QSqlQuery b(db);
    QVERIFY(BuscaTitulos(b, tipo, status, texto));
    QStringList l;
    while (b.next())
        l << b.value("DUPLICATA").toString();
    QCOMPARE(l, achados);

    QSqlQuery c(db);
    // A non-numeric text in a code search makes BuscaTitulos return false.
    QVERIFY(!BuscaTitulos(c, 1, 0, "MARIA"));
}

void TestTitulos::numero_que_enche_a_coluna_e_achado_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("achados");
    // DUPLICATA holds exactly 15 characters, and the full text, its last 14 and its first 14
    // characters must each find it. Fifteen '%' characters find nothing, so they are not treated
    // as wildcards.
    QTest::newRow("15 caracteres") << 0 << "123456789012345" << 1;
    QTest::newRow("14 caracteres") << 0 << "23456789012345" << 1;
    QTest::newRow("14 do comeco") << 0 << "12345678901234" << 1;
    QTest::newRow("curingas que enchem a coluna") << 0 << QString(15, '%') << 0;
    // The name fills 50 characters with a non-ASCII letter, and both the full 50 and 49 of them
    // must match.
    QTest::newRow("nome de 50") << 2 << QString(50, QChar(0xC9)) << 1;
    QTest::newRow("nome de 49 do fim") << 2 << QString(49, QChar(0xC9)) << 1;
}

void TestTitulos::numero_que_enche_a_coluna_e_achado()
{
    QFETCH(int, tipo);
    QFETCH(QString, texto);
    QFETCH(int, achados);
    Ambiente amb;
    QSqlDatabase db = amb.logon()->Conecta;
    QSqlQuery q(db);
    QVERIFY(q.prepare("INSERT INTO RECARQ (ID, DUPLICATA, CODIGO, NOME, EMISSAO, VALOR) "
                      "VALUES (1, '123456789012345', 7, ?, '2026-03-05', 10)"));
    q.addBindValue(QString(50, QChar(0xC9)));
    QVERIFY(q.exec());
    QSqlQuery b(db);
    // On failure, the driver's error text is printed with the check.
    QVERIFY2(BuscaTitulos(b, tipo, 2, texto), qPrintable(b.lastError().text()));
    int n = 0;
    while (b.next())
        ++n;
    QCOMPARE(n, achados);
}

void TestTitulos::debito_do_cliente_lista_so_titulos_em_aberto()
{
    Ambiente amb;
    QSqlDatabase db = amb.logon()->Conecta;
    // These session fields become the company header lines through EmpresaDaSessao.
    Sessao.NomeEmpresa = "LOJA";
    Sessao.EnderecoEmpresa = "RUA A";
    Sessao.CidadeEmpresa = "SANTOS";
    Sessao.EstadoEmpresa = "SP";
    QSqlQuery q(db);
    // A is open and listed at 10,50 with its due date. B is open and listed at VALOR 60 with a
    // blank due date. C has BAIXA and is left out, so the total is 10,50 + 60,00 = 70,50.
    QVERIFY(q.exec("INSERT INTO RECARQ (ID, DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, VALOR) VALUES (1, 'A', 7, 'MARIA', '2026-03-05', '2026-04-05', 10.5)"));
    QVERIFY(q.exec("INSERT INTO RECARQ (ID, DUPLICATA, CODIGO, NOME, EMISSAO, VALOR, VALOR1, VALOR2) VALUES (2, 'B', 7, 'MARIA', '2026-03-06', 60, 100, 40)"));
    QVERIFY(q.exec("INSERT INTO RECARQ (ID, DUPLICATA, CODIGO, NOME, EMISSAO, VALOR, BAIXA) VALUES (3, 'C', 7, 'MARIA', '2026-03-06', 99, '2026-03-07')"));
    const QStringList l = RelatorioDebito(db, 7, EmpresaDaSessao());
    const QStringList esperado = {
        "    Relatorio de Titulos por Cliente", "                  LOJA", "                 RUA A",
        "               SANTOS  SP", "MARIA", "=======================================",
        " Emissao    Vencimento       Valor     ", "=======================================",
        "05/03/26  05/04/26           10,50", "06/03/26    /  /             60,00",
        "=======================================", "                             70,50"};
    QCOMPARE(l, esperado);
    // Every detail line has a fixed width of 34 characters.
    QCOMPARE(l.at(8).size(), 34);
    // For a client with no titles, the name line is empty and the total is 0,00.
    QCOMPARE(RelatorioDebito(db, 99, EmpresaDaSessao()).at(4), QString());
    QCOMPARE(RelatorioDebito(db, 99, EmpresaDaSessao()).last(), QString("                              0,00"));
}

QTEST_MAIN(TestTitulos)
#include "tst_titulos.moc"
