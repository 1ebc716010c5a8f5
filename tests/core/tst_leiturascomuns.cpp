/*
 * Checks three shared readers against fixed table contents: the cash-desk state on the local
 * database (LeEstadoCaixa and CaixaAberto), a client summary (LeResumoCliente), and the
 * open-titles report built by LinhasDebitoCliente. The first two are data-driven and compare
 * fields. The report test compares every line, whose fixed-width columns are spelled out with
 * blank runs from e.
 */
#include "Ambiente.h"
#include "Apoio.h"
#include "core/DebitoCliente.h"
#include "core/EstadoCaixa.h"
#include "core/Login.h"
#include "core/ResumoCliente.h"

#include <QtTest>

class TestLeiturasComuns : public QObject {
    Q_OBJECT
private slots:
    void estado_do_caixa_traz_a_sessao_aberta_e_quem_a_abriu_data();
    void estado_do_caixa_traz_a_sessao_aberta_e_quem_a_abriu();
    void resumo_do_cliente_diz_se_existe_e_se_esta_bloqueado_data();
    void resumo_do_cliente_diz_se_existe_e_se_esta_bloqueado();
    void debito_do_cliente_em_130_colunas_lista_so_os_titulos_em_aberto();
};

// Returns n blanks; the expected report lines use it for column padding.
static QString e(int n) { return QString(n, ' '); }

void TestLeiturasComuns::estado_do_caixa_traz_a_sessao_aberta_e_quem_a_abriu_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("caixa");
    QTest::addColumn<int>("numedador");
    QTest::addColumn<QString>("operador");
    // CAIXA 3 selects the CONTDATA row with CAIXA 3, operator ANA. CAIXA 0 means closed, with no
    // operator. With no CONTCAIXA row every field reads zero or empty.
    QTest::newRow("aberto") << "UPDATE CONTCAIXA SET CAIXA = 3, NUMEDADOR = 5" << 3 << 5 << "ANA";
    QTest::newRow("fechado: ninguem o abriu") << "UPDATE CONTCAIXA SET CAIXA = 0, NUMEDADOR = 5" << 0 << 5 << "";
    QTest::newRow("sem a linha do terminal") << "DELETE FROM CONTCAIXA" << 0 << 0 << "";
}

void TestLeiturasComuns::estado_do_caixa_traz_a_sessao_aberta_e_quem_a_abriu()
{
    QFETCH(QString, sql); QFETCH(int, caixa); QFETCH(int, numedador); QFETCH(QString, operador);
    Ambiente amb;
    QSqlDatabase local = amb.logon()->ConLocal;
    Executa(local, "INSERT INTO CONTDATA (ID, CAIXA, OPERADOR) VALUES (1, 2, 'BETO')");
    Executa(local, "INSERT INTO CONTDATA (ID, CAIXA, OPERADOR) VALUES (2, 3, 'ANA')");
    Executa(local, sql);
    QString erro;
    const EstadoCaixa lido = LeEstadoCaixa(local, &erro);
    // An empty erro means the read itself succeeded, including when the row is missing.
    QCOMPARE(erro, QString());
    QCOMPARE(lido.caixa, caixa);
    QCOMPARE(lido.numedador, numedador);
    QCOMPARE(lido.operador, operador);
    // CaixaAberto must agree with the caixa field read above.
    QCOMPARE(CaixaAberto(local), caixa);
}

void TestLeiturasComuns::resumo_do_cliente_diz_se_existe_e_se_esta_bloqueado_data()
{
    QTest::addColumn<int>("codigo");
    QTest::addColumn<bool>("existe");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<bool>("bloqueado");
    QTest::newRow("liberado") << 5 << true << "MARIA" << false;
    QTest::newRow("bloqueado") << 6 << true << "JOSE" << true;
    QTest::newRow("sem cadastro") << 99 << false << "" << false;
}

void TestLeiturasComuns::resumo_do_cliente_diz_se_existe_e_se_esta_bloqueado()
{
    QFETCH(int, codigo); QFETCH(bool, existe); QFETCH(QString, nome); QFETCH(bool, bloqueado);
    Ambiente amb;
    Executa("INSERT INTO CLIENTES (CODIGO, NOME, BLOQUEADO, ENDERECO, CIDADE, ESTADO, FONE) "
            "VALUES (5, 'MARIA', 'N', 'RUA A, 1', 'SANTOS', 'SP', '3232')");
    Executa("INSERT INTO CLIENTES (CODIGO, NOME, BLOQUEADO) VALUES (6, 'JOSE', 'S')");
    const ResumoCliente c = LeResumoCliente(amb.logon()->Conecta, codigo);
    QCOMPARE(c.existe, existe);
    // When the client does not exist, codigo reads 0 rather than the code asked for.
    QCOMPARE(c.codigo, existe ? codigo : 0);
    QCOMPARE(c.nome, nome);
    QCOMPARE(c.Bloqueado(), bloqueado);
    // Only client 5 has address, city, state and phone filled in, so only it checks those fields.
    if (codigo == 5)
        QCOMPARE(QStringList({c.endereco, c.cidade, c.estado, c.fone}), QStringList({"RUA A, 1", "SANTOS", "SP", "3232"}));
}

void TestLeiturasComuns::debito_do_cliente_em_130_colunas_lista_so_os_titulos_em_aberto()
{
    Ambiente amb;
    // Of the four titles, A1 and A2 are open for client 7. A3 has a BAIXA date, so it is paid and
    // excluded, and B1 belongs to client 8.
    Executa("INSERT INTO RECARQ (ID, DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, VALOR, JUROS, TIPO, BANCO) "
            "VALUES (1, 'A1', 7, 'MARIA', '2026-03-05', '2026-04-05', 10.5, 1.25, 4, 'CX')");
    Executa("INSERT INTO RECARQ (ID, DUPLICATA, CODIGO, NOME, VALOR) VALUES (2, 'A2', 7, 'MARIA', 60)");
    Executa("INSERT INTO RECARQ (ID, DUPLICATA, CODIGO, NOME, VALOR, BAIXA) VALUES (3, 'A3', 7, 'MARIA', 99, '2026-03-07')");
    Executa("INSERT INTO RECARQ (ID, DUPLICATA, CODIGO, NOME, VALOR) VALUES (4, 'B1', 8, 'JOSE', 5)");
    DadosEmpresa loja;
    loja.empresa = "LOJA";
    const QStringList l = LinhasDebitoCliente(amb.logon()->Conecta, 7, QDate(2026, 3, 10), loja);
    const QString regua(130, '-');
    // Widths traced from the A1 line: duplicata 12, code 8 (zero-filled to six digits), client 40,
    // three dates of 11 as dd/MM/yy or blank, value and interest each right-aligned in 13 plus a
    // blank, then type as three digits and the bank. 12+8+40+11+11+11+14+14+6 gives the 127
    // checked below. The total line starts after 93 blanks and sums 10,50 + 60,00 = 70,50 and 1,25
    // + 0,00 = 1,25.
    const QStringList esperado{
        "Contas a Receber - Relatorio de Titulos por Cliente", "Data.:10/03/26", "Empresa:LOJA", regua,
        "Duplicata" + e(3) + "Codigo" + e(2) + "Cliente" + e(33) + "Emissao" + e(4) + "Vencimento" + e(1) + "Baixa" + e(6)
            + "Valor" + e(9) + "Juros" + e(9) + "Tipo" + e(6),
        regua,
        "A1" + e(10) + "000007" + e(2) + "MARIA" + e(35) + "05/03/26" + e(3) + "05/04/26" + e(3) + e(11) + e(8) + "10,50"
            + e(1) + e(9) + "1,25" + e(1) + "004 CX",
        "A2" + e(10) + "000007" + e(2) + "MARIA" + e(35) + e(11) + e(11) + e(11) + e(8) + "60,00" + e(1) + e(9) + "0,00"
            + e(1) + "000 ",
        regua,
        e(93) + e(8) + "70,50" + e(1) + e(9) + "1,25" + e(1)};
    QCOMPARE(l, esperado);
    // Index 6 is the A1 line, after the title, date, company, rule, header and rule lines.
    QCOMPARE(l.at(6).size(), 127);
}

QTEST_MAIN(TestLeiturasComuns)
#include "tst_leiturascomuns.moc"
