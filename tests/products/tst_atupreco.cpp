/*
 * Drives the price-update form TFormAtuPreco and the AtualizaPrecos functions against the database
 * on Logon->Conecta, each test opening with an Ambiente whose caixas list holds the message boxes
 * shown. Helpers insert products with a chosen group and prices, read one column back, and
 * snapshot every price as CODIGO;CUSTO;VALOR;VALOR1;VALOR2 strings so a test can compare before
 * and after. The form cases type into its edits, click its buttons, then check the boxes and the
 * stored prices for changes by group or by reference, bad input, and a trigger that fails one row
 * partway. The later cases call the update functions directly on thousands of rows and read the
 * engine's monitoring tables, checking that a read after an update writes no more pages than a
 * read at rest, also while a TerminalVendendo keeps writing sales.
 */
#include "Apoio.h"
#include "Ambiente.h"
#include "TerminalVendendo.h"
#include "core/Formularios.h"
#include "core/Leitura.h"
#include "core/Login.h"
#include "products/AtualizaPrecos.h"
#include "products/UnitAtuPreco.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QScopeGuard>
#include <QTabWidget>
#include <QtTest>


class TestAtuPreco : public QObject {
    Q_OBJECT
private slots:
    void grupos_listam_todos_e_cada_grupo_em_quatro_digitos();
    void percentual_muda_so_os_produtos_do_grupo_escolhido_data();
    void percentual_muda_so_os_produtos_do_grupo_escolhido();
    void percentual_que_nao_e_numero_nao_muda_nada();
    void grupo_editado_em_texto_avisa_e_nao_muda_nada();
    void falha_no_meio_deixa_todos_os_precos_como_estavam_data();
    void falha_no_meio_deixa_todos_os_precos_como_estavam();
    void referencia_grava_os_valores_digitados_data();
    void referencia_grava_os_valores_digitados();
    void referencia_minuscula_so_acha_referencias_maiusculas();
    void caixas_de_valor_trocam_ponto_por_virgula_e_ignoram_r_cifrao_s();
    void leitura_seguinte_a_atualizacao_nao_recolhe_versoes_nem_escreve_pagina_data();
    void leitura_seguinte_a_atualizacao_nao_recolhe_versoes_nem_escreve_pagina();
    void leitura_seguinte_de_tabela_maior_que_o_cache_escreve_o_mesmo_que_em_repouso();
    void com_outro_caixa_vendendo_a_atualizacao_espera_so_as_proprias_versoes_data();
    void com_outro_caixa_vendendo_a_atualizacao_espera_so_as_proprias_versoes();
};

// Products: code, group (0 none), reference, cost, A, B, C.
static void produto(const QString &codigo, int grupo, const QString &referencia, const QVariant &custo,
                    const QVariant &valor, const QVariant &valor1 = 0.0, const QVariant &valor2 = 0.0)
{
    QSqlQuery q(Logon->Conecta);
    // Positional binds follow the column list: code, a name built from the code, group, reference,
    // then cost and the three sale prices.
    q.prepare("INSERT INTO PRODUTOS (CODIGO, NOME, CLASSE, REFERENCIA, CUSTO, VALOR, VALOR1, VALOR2) "
              "VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    q.addBindValue(codigo);
    q.addBindValue(QStringLiteral("PRODUTO ") + codigo);
    // Group 0 binds a null of type Int, so CLASSE is stored as NULL, meaning no group, rather than
    // 0.
    q.addBindValue(grupo ? QVariant(grupo) : QVariant(QMetaType(QMetaType::Int)));
    q.addBindValue(referencia);
    q.addBindValue(custo);
    q.addBindValue(valor);
    q.addBindValue(valor1);
    q.addBindValue(valor2);
    QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
}

static QVariant coluna(const QString &codigo, const QString &nome)
{
    QSqlQuery q(Logon->Conecta);
    // The column name is pasted into the SQL text because a column cannot be bound; only the fixed
    // names used in these tests are passed.
    q.prepare(QStringLiteral("SELECT %1 FROM PRODUTOS WHERE CODIGO = ?").arg(nome));
    q.addBindValue(codigo);
    if (q.exec() && q.next())
        return q.value(0);
    return {};
}

// Every price of every product, for comparing before and after.
static QStringList precos()
{
    QStringList r;
    QSqlQuery q(Logon->Conecta);
    // ORDER BY CODIGO keeps the list in a stable order, so two snapshots compare item by item.
    q.exec("SELECT CODIGO, CUSTO, VALOR, VALOR1, VALOR2 FROM PRODUTOS ORDER BY CODIGO");
    while (q.next())
    {
        QStringList c;
        for (int i = 0; i < 5; ++i)
            c << (q.value(i).isNull() ? QString() : q.value(i).toString());
        r << c.join(';');
    }
    return r;
}

static void grupos()
{
    // IDs 1 and 2 but codes 7 and 12; products name their group by the code in CLASSE, and the
    // combo shows that code padded to four digits.
    Executa("INSERT INTO TIPOS (ID, CODIGO, NOME) VALUES (1, 7, 'TINTAS')");
    Executa("INSERT INTO TIPOS (ID, CODIGO, NOME) VALUES (2, 12, 'FERRAGENS')");
}

static void digita(QLineEdit *e, const QString &texto)
{
    // Focus and select all first, so Digita replaces the box's starting text, such as "0", instead
    // of appending to it.
    e->setFocus();
    e->selectAll();
    Digita(e, texto);
}

void TestAtuPreco::grupos_listam_todos_e_cada_grupo_em_quatro_digitos()
{
    Ambiente amb;
    grupos();
    TFormAtuPreco f;
    QStringList itens;
    for (int i = 0; i < f.ComboBox1->count(); ++i)
        itens << f.ComboBox1->itemText(i);
    // Index 0 stands for all groups and is the one selected when the form opens.
    QCOMPARE(itens, QStringList({"0000 - Todos", "0007 - TINTAS", "0012 - FERRAGENS"}));
    QCOMPARE(f.ComboBox1->currentText(), QString("0000 - Todos"));
    // All eight value boxes start at 0, while the reference box starts empty.
    for (QLineEdit *e : {f.Edit1, f.Edit2, f.Edit3, f.Edit4, f.Edit6, f.Edit7, f.Edit8, f.Edit9})
        QCOMPARE(e->text(), QString("0"));
    QCOMPARE(f.Edit5->text(), QString());
}

void TestAtuPreco::percentual_muda_so_os_produtos_do_grupo_escolhido_data()
{
    // custo types into Edit2 and clicks BitBtn3, A uses Edit1 and BitBtn1, BC uses Edit3 and Edit4
    // with BitBtn4; grupo is the combo index reached by that many Down presses.
    QTest::addColumn<QString>("botao");       // custo, A, BC
    QTest::addColumn<int>("grupo");           // combo item
    QTest::addColumn<QStringList>("percentuais");
    QTest::addColumn<QStringList>("esperado");   // CODIGO;CUSTO;VALOR;VALOR1;VALOR2
    QTest::addColumn<QString>("mensagem");
    // The messages are compared whole, padding spaces included.
    const QString venda = "|      Preços de Vendas Atualizados         |";
    const QString custo = "|      Preços de Custos Atualizados         |";
    QTest::newRow("10% na tabela A de todos: 2 vira 2,2, 0 fica 0, vazio vira 0, sem grupo entra")
        << "A" << 0 << QStringList{"10"}
        << QStringList{"000001;1;2,2;0;0", "000002;1;0;0;0", "000003;1;0;0;0", "000004;1;2,189;0;0"} << venda;
    // Index 1 is group 7, so only 000001 and 000002 change, cost 1 becoming 0,9; 000003 keeps its
    // NULL VALOR, shown as an empty field.
    QTest::newRow("-10% no custo do grupo 7")
        << "custo" << 1 << QStringList{"-10"}
        << QStringList{"000001;0,9;2;0;0", "000002;0,9;0;0;0", "000003;1;;0;0", "000004;1;1,99;0;0"} << custo;
    // At 0 % B and C become A times 1, so VALOR1 and VALOR2 copy VALOR; the NULL VALOR of 000003
    // leaves its B and C at 0.
    QTest::newRow("B e C a 0 ficam iguais a A")
        << "BC" << 0 << QStringList{"0", "0"}
        << QStringList{"000001;1;2;2;2", "000002;1;0;0;0", "000003;1;;0;0", "000004;1;1,99;1,99;1,99"} << venda;
    // Index 2 is group 12, product 000004 alone: B becomes 1,99 × 1,1 = 2,189, while the
    // non-numeric entry leaves VALOR2 at 0.
    QTest::newRow("B a 10 e C que nao e numero: C fica")
        << "BC" << 2 << QStringList{"10", "x"}
        << QStringList{"000001;1;2;0;0", "000002;1;0;0;0", "000003;1;;0;0", "000004;1;1,99;2,189;0"} << venda;
}

void TestAtuPreco::percentual_muda_so_os_produtos_do_grupo_escolhido()
{
    QFETCH(QString, botao);
    QFETCH(int, grupo);
    QFETCH(QStringList, percentuais);
    QFETCH(QStringList, esperado);
    QFETCH(QString, mensagem);
    Ambiente amb;
    grupos();
    // Two products in group 7, one without a group and with a NULL sale price, one in group 12;
    // every cost is 1, so a cost change reads at once.
    produto("000001", 7, "", 1.0, 2.0);
    produto("000002", 7, "", 1.0, 0.0);
    produto("000003", 0, "", 1.0, QVariant(QMetaType(QMetaType::Double)));
    produto("000004", 12, "", 1.0, 1.99);
    TFormAtuPreco f;
    Ativa(&f);
    f.ComboBox1->setFocus();
    // Down presses walk the combo from item 0 to the row's index, which the next line checks.
    for (int i = 0; i < grupo; ++i)
        Tecla(f.ComboBox1, Qt::Key_Down);
    QCOMPARE(f.ComboBox1->currentIndex(), grupo);
    if (botao == "custo") {
        digita(f.Edit2, percentuais[0]);
        Clica(f.BitBtn3);
    } else if (botao == "A") {
        digita(f.Edit1, percentuais[0]);
        Clica(f.BitBtn1);
    } else {
        digita(f.Edit3, percentuais[0]);
        digita(f.Edit4, percentuais[1]);
        Clica(f.BitBtn4);
    }
    // Exactly one box, with the expected text, and informational rather than an error.
    QCOMPARE(amb.textos(), QStringList{mensagem});
    QCOMPARE(amb.caixas.first().tipo, Mensagens::Tipo::Informacao);
    QStringList obtido;
    for (const QString &linha : precos()) {
        QStringList c = linha.split(';');
        for (int i = 1; i < c.size(); ++i)
            if (!c[i].isEmpty())
                c[i] = QString::number(c[i].toDouble(), 'g', 12).replace('.', ',');
        obtido << c.join(';');
    }
    QCOMPARE(obtido, esperado);
    // Unrounded: 1,99 raised by 10 % is the product, not 2,19.
    if (botao == "A")
        QCOMPARE(coluna("000004", "VALOR").toDouble(), 1.99 * (1 + 10.0 / 100));
}

void TestAtuPreco::percentual_que_nao_e_numero_nao_muda_nada()
{
    Ambiente amb;
    produto("000001", 0, "", 1.0, 2.0);
    const QStringList antes = precos();
    TFormAtuPreco f;
    Ativa(&f);
    // A word in the percent box for table A, then an empty box for B and C: neither click may show
    // a box or change any price.
    digita(f.Edit1, "dez");
    Clica(f.BitBtn1);
    f.Edit3->clear();
    Clica(f.BitBtn4);
    QVERIFY(amb.textos().isEmpty());
    QCOMPARE(precos(), antes);
}

void TestAtuPreco::grupo_editado_em_texto_avisa_e_nao_muda_nada()
{
    Ambiente amb;
    produto("000001", 7, "", 1.0, 2.0);
    produto("000002", 0, "", 1.0, 3.0);
    const QStringList antes = precos();
    TFormAtuPreco f;
    Ativa(&f);
    // The group text is replaced through the combo's line edit by one whose code part is not a
    // number; the click must then show one error box and change no price.
    f.ComboBox1->lineEdit()->setFocus();
    f.ComboBox1->lineEdit()->selectAll();
    Digita(f.ComboBox1->lineEdit(), "ab - Todos");
    digita(f.Edit1, "10");
    Clica(f.BitBtn1);
    QCOMPARE(amb.caixas.size(), 1);
    QCOMPARE(amb.caixas.first().tipo, Mensagens::Tipo::Erro);
    QCOMPARE(precos(), antes);
}

void TestAtuPreco::falha_no_meio_deixa_todos_os_precos_como_estavam_data()
{
    QTest::addColumn<QString>("botao");
    QTest::newRow("custo") << "custo";
    QTest::newRow("tabela A") << "A";
    QTest::newRow("tabelas B e C") << "BC";
    QTest::newRow("referencia, custo gravado antes da venda falhar") << "referencia";
}

void TestAtuPreco::falha_no_meio_deixa_todos_os_precos_como_estavam()
{
    QFETCH(QString, botao);
    Ambiente amb;
    // Five products, 000001 to 000005, with cost i, VALOR 2i, VALOR1 3 and VALOR2 4, all with
    // reference REF so the reference page reaches every one.
    for (int i = 1; i <= 5; ++i)
        produto(QString::number(i).rightJustified(6, '0'), 0, "REF", 1.0 * i, 2.0 * i, 3.0, 4.0);
    // The third product refuses any change of its sale prices A and B, and of its cost
    // but to 9 (so the reference page writes the cost and fails on the price).
    Executa("CREATE EXCEPTION PRECO_RECUSADO 'preco recusado'");
    // The trigger makes the update fail on product 000003 while others may already have been
    // written; the test requires all of them to read as before afterwards.
    Executa("CREATE TRIGGER RECUSA_PRECO FOR PRODUTOS BEFORE UPDATE AS BEGIN "
            "IF (NEW.CODIGO = '000003' AND (NEW.VALOR IS DISTINCT FROM OLD.VALOR "
            "OR NEW.VALOR1 IS DISTINCT FROM OLD.VALOR1 OR (NEW.CUSTO IS DISTINCT FROM OLD.CUSTO AND NEW.CUSTO <> 9))) "
            "THEN EXCEPTION PRECO_RECUSADO; END");
    const QStringList antes = precos();
    TFormAtuPreco f;
    Ativa(&f);
    if (botao == "custo") {
        digita(f.Edit2, "10");
        Clica(f.BitBtn3);
    } else if (botao == "A") {
        digita(f.Edit1, "10");
        Clica(f.BitBtn1);
    } else if (botao == "BC") {
        digita(f.Edit3, "10");
        Clica(f.BitBtn4);
    } else {
        // Page 1 is the reference page: Edit5 takes the reference, Edit6 the cost and Edit7 the
        // sale price; cost 9 passes the trigger and sale 8 does not.
        f.PageControl1->setCurrentIndex(1);
        digita(f.Edit5, "REF");
        digita(f.Edit6, "9");
        digita(f.Edit7, "8");
        Clica(f.BitBtn5);
    }
    QCOMPARE(amb.caixas.size(), 1);
    QCOMPARE(amb.caixas.first().tipo, Mensagens::Tipo::Erro);
    // The error box must carry the exception's own text, and the snapshot must equal the one taken
    // before the click.
    QVERIFY2(amb.caixas.first().texto.contains("preco recusado"), qPrintable(amb.caixas.first().texto));
    QCOMPARE(precos(), antes);
    // The connection is usable afterwards.
    Executa("DROP TRIGGER RECUSA_PRECO");
    amb.caixas.clear();
    // With the trigger gone, 100 % on table A doubles the VALOR of 000003 from 6 to 12, showing
    // that the connection still commits.
    f.PageControl1->setCurrentIndex(0);
    digita(f.Edit1, "100");
    Clica(f.BitBtn1);
    QCOMPARE(coluna("000003", "VALOR").toDouble(), 12.0);
}

void TestAtuPreco::referencia_grava_os_valores_digitados_data()
{
    QTest::addColumn<QStringList>("valores");     // cost, sale, wholesale, promotion as typed
    QTest::addColumn<QStringList>("esperado");    // CUSTO;VALOR;VALOR1;VALOR2 of the matching product
    QTest::addColumn<QStringList>("caixas");      // the boxes afterwards
    // Here cost 0 and B 0 leave CUSTO 1 and VALOR1 3 as stored, sale "0,00" writes VALOR 0 and C
    // writes 5; the boxes keep what was typed.
    QTest::newRow("0 deixa a coluna, 0,00 zera") << QStringList{"0", "0,00", "0", "5"}
                                                 << QStringList{"1", "0", "3", "5"}
                                                 << QStringList{"0", "0,00", "0", "5"};
    // Cost 1,23456 is stored to three places as 1,235; "abc" and the empty box leave VALOR 2 and
    // VALOR1 3, and both boxes then show 0.
    QTest::newRow("tres casas e texto que nao e numero vira 0")
        << QStringList{"1,23456", "abc", "", "7,5"} << QStringList{"1,235", "2", "3", "7,5"}
        << QStringList{"1,23456", "0", "0", "7,5"};
}

void TestAtuPreco::referencia_grava_os_valores_digitados()
{
    QFETCH(QStringList, valores);
    QFETCH(QStringList, esperado);
    QFETCH(QStringList, caixas);
    Ambiente amb;
    produto("000001", 0, "CAN-01", 1.0, 2.0, 3.0, 4.0);
    produto("000002", 0, "CAN-02", 1.0, 2.0, 3.0, 4.0);
    TFormAtuPreco f;
    Ativa(&f);
    f.PageControl1->setCurrentIndex(1);
    digita(f.Edit5, "CAN-01");
    QLineEdit *const e[4] = {f.Edit6, f.Edit7, f.Edit8, f.Edit9};
    for (int i = 0; i < 4; ++i) {
        digita(e[i], valores[i]);
        // digita with an empty text types nothing and leaves the selected starting text, so the
        // box is cleared explicitly.
        if (valores[i].isEmpty())
            e[i]->clear();
    }
    Clica(f.BitBtn5);
    QCOMPARE(amb.textos(), QStringList{"  Tabela Atualizada...   "});
    QStringList obtido, nasCaixas;
    for (const char *c : {"CUSTO", "VALOR", "VALOR1", "VALOR2"})
        obtido << QString::number(coluna("000001", c).toDouble(), 'g', 12).replace('.', ',');
    for (QLineEdit *x : e)
        nasCaixas << x->text();
    QCOMPARE(obtido, esperado);
    QCOMPARE(nasCaixas, caixas);
    // The product with reference CAN-02 keeps all its prices; value(1) gives an empty string if
    // that row is missing.
    QCOMPARE(precos().value(1), QString("000002;1;2;3;4"));
}

void TestAtuPreco::referencia_minuscula_so_acha_referencias_maiusculas()
{
    Ambiente amb;
    produto("000001", 0, "ABC", 1.0, 2.0);
    produto("000002", 0, "abc", 1.0, 2.0);
    TFormAtuPreco f;
    Ativa(&f);
    f.PageControl1->setCurrentIndex(1);
    // The box shows typed letters as capitals, so "abc" searches for ABC, and product 000002,
    // whose reference is lowercase, keeps VALOR 2.
    digita(f.Edit5, "abc");
    QCOMPARE(f.Edit5->text(), QString("ABC"));
    digita(f.Edit7, "9,5");
    Clica(f.BitBtn5);
    QCOMPARE(coluna("000001", "VALOR").toDouble(), 9.5);
    QCOMPARE(coluna("000002", "VALOR").toDouble(), 2.0);
    // An empty reference does nothing and says nothing.
    amb.caixas.clear();
    f.Edit5->clear();
    Clica(f.BitBtn5);
    QVERIFY(amb.textos().isEmpty());
}

void TestAtuPreco::caixas_de_valor_trocam_ponto_por_virgula_e_ignoram_r_cifrao_s()
{
    Ambiente amb;
    TFormAtuPreco f;
    Ativa(&f);
    // A typed point shows as a comma; in the reference sale box R, $ and S are dropped while the
    // space stays, giving " 1,99".
    digita(f.Edit1, "2.5");
    QCOMPARE(f.Edit1->text(), QString("2,5"));
    f.PageControl1->setCurrentIndex(1);
    digita(f.Edit7, "R$ 1.99S");
    QCOMPARE(f.Edit7->text(), QString(" 1,99"));
}

void TestAtuPreco::leitura_seguinte_a_atualizacao_nao_recolhe_versoes_nem_escreve_pagina_data()
{
    QTest::addColumn<int>("pagina");   // 0 percent on all, 1 tables B and C, 2 by reference
    QTest::newRow("percentual") << 0;
    QTest::newRow("tabelas B e C") << 1;
    QTest::newRow("referencia") << 2;
}

void TestAtuPreco::leitura_seguinte_a_atualizacao_nao_recolhe_versoes_nem_escreve_pagina()
{
    QFETCH(int, pagina);
    Ambiente amb;
    const QSqlDatabase db = Logon->Conecta;
    // 5000 products in one server-side loop, all with reference REF so each of the three pages
    // reaches every row; LPAD gives codes 000000 to 004999.
    Executa("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 5000) DO BEGIN "
            "INSERT INTO PRODUTOS (CODIGO, NOME, REFERENCIA, VALOR, CUSTO) VALUES "
            "(LPAD(:I, 6, '0'), 'PRODUTO DE TESTE COM NOME LONGO', 'REF', 10, 7); I = I + 1; END END");
    ResultadoPrecos r;
    // The update functions are called directly on the connection; each returns a ResultadoPrecos
    // holding ok, erro and the number of products changed.
    if (pagina == 0)
        r = AtualizaPercentual(db, "0000 - Todos", ColunaPercentual::TabelaA, 10);
    else if (pagina == 1)
        r = AtualizaTabelasBC(db, "0000 - Todos", 5, 8);
    else
        r = AtualizaReferencia(db, "REF", ValoresReferencia{8.0, 12.0, std::nullopt, std::nullopt});
    QVERIFY2(r.ok, qPrintable(r.erro));
    QCOMPARE(r.produtos, 5000);
    // Old versions this connection has removed so far.
    const auto recolhidas = [&] {
        // Purges plus expunges in this attachment's record statistics; -1 when the query fails,
        // which the check below rejects.
        Leitura m(db, "SELECT R.MON$RECORD_PURGES + R.MON$RECORD_EXPUNGES FROM MON$RECORD_STATS R "
                      "JOIN MON$ATTACHMENTS A ON A.MON$STAT_ID = R.MON$STAT_ID WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION");
        return m.exec() && m.next() ? m.value(0).toLongLong() : -1;
    };
    const qint64 antes = PaginasEscritas(db), recolhidasAntes = recolhidas();
    QVERIFY(antes >= 0 && recolhidasAntes >= 0);
    Leitura q(db, "SELECT CODIGO, VALOR, VALOR1, VALOR2, CUSTO FROM PRODUTOS");
    QVERIFY2(q.exec(), qPrintable(q.erro()));
    int n = 0;
    // Fetching every row visits each record, where old versions would be collected if the update
    // had left any behind.
    while (q.next())
        ++n;
    QCOMPARE(n, 5000);
    // No page written and no version removed: the update had already cleaned up before it
    // returned.
    QCOMPARE(PaginasEscritas(db) - antes, 0);
    QCOMPARE(recolhidas() - recolhidasAntes, 0);
}

// The pages written and read in the whole database, so that the engine's own threads
// (its collector, its cache writer) count too.
static std::pair<qint64, qint64> paginasDoBanco(const QSqlDatabase &db)
{
    Leitura q(db, "SELECT MON$PAGE_WRITES, MON$PAGE_READS FROM MON$IO_STATS WHERE MON$STAT_GROUP = 0");
    // The pair -1, -1 when the query fails; callers test the first value.
    if (!q.exec() || !q.next())
        return {-1, -1};
    return {q.value(0).toLongLong(), q.value(1).toLongLong()};
}

// Rows of varied names and prices, so that the table outgrows the page cache.
static void produtosMaisQueOCache()
{
    // Over twenty columns per row are filled from the loop counter I; whether the table really
    // exceeds the cache is checked against MON$PAGE_BUFFERS in the test, not assumed.
    Executa("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 60000) DO BEGIN "
            "INSERT INTO PRODUTOS (CODIGO, NOME, MARCA, GARANTIA, COR, REFERENCIA, LOCACAO, VALOR, CUSTO, MEDIO, "
            "VALOR1, VALOR2, VALOR3, VALOR4, VALOR5, VALOR6, VALOR7, VALOR8, PESO, CUBAGEM, IPI, COMISSAO, MINIMO) "
            "VALUES (LPAD(:I, 6, '0'), 'PRODUTO ' || :I || ' ' || (:I * 7919) || ' ' || (:I * 31), "
            "'MARCA ' || (:I * 13) || ' ' || (:I * 17), 'MESES ' || (:I * 3), 'COR ' || (:I * 11), 'REF' || (:I * 5), "
            "'L' || MOD(:I * 19, 9999), :I / 7.0, :I / 11.0, :I / 13.0, :I / 17.0, :I / 19.0, :I / 23.0, :I / 29.0, :I / 31.0, "
            ":I / 37.0, :I / 41.0, :I / 43.0, :I / 47.0, :I / 53.0, :I / 59.0, :I / 61.0, :I / 67.0); I = I + 1; END END");
}

void TestAtuPreco::leitura_seguinte_de_tabela_maior_que_o_cache_escreve_o_mesmo_que_em_repouso()
{
    Ambiente amb;
    const QSqlDatabase db = Logon->Conecta;
    produtosMaisQueOCache();
    // The pages one full read writes and reads.
    const auto leTudo = [&db] {
        const auto antes = paginasDoBanco(db);
        Leitura q(db, "SELECT CODIGO, CUSTO, VALOR, VALOR1, VALOR2 FROM PRODUTOS");
        const bool ok = q.exec();
        const auto depois = paginasDoBanco(db);
        return ok && antes.first >= 0 && depois.first >= 0
                   ? std::pair{depois.first - antes.first, depois.second - antes.second}
                   : std::pair<qint64, qint64>{-1, -1};
    };
    const ResultadoPrecos r = AtualizaPercentual(db, "0000 - Todos", ColunaPercentual::TabelaA, 10);
    QVERIFY2(r.ok, qPrintable(r.erro));
    QCOMPARE(r.produtos, 60000);
    // The first read straight after the update returns.
    const auto seguinte = leTudo();
    // The same read again, on the table at rest: what any read of it writes (the header
    // and inventory pages its own transaction changed, pushed out of the cache by the
    // table).
    const auto emRepouso = leTudo();
    QVERIFY(seguinte.first >= 0 && emRepouso.first >= 0);
    Leitura cache(db, "SELECT MON$PAGE_BUFFERS FROM MON$DATABASE");
    QVERIFY(cache.exec() && cache.next());
    // Pages read at rest must exceed the cache size in buffers, or the comparison would not cover
    // pages being pushed out; the message says the table fit in the cache.
    QVERIFY2(emRepouso.second > cache.value(0).toLongLong(), "a tabela coube no cache");
    // The read right after the update must write exactly as many pages as the read at rest.
    QCOMPARE(seguinte.first, emRepouso.first);
}

namespace {

// Another terminal selling: each transaction records a sale header and its title.
bool vendaComTitulo(QSqlDatabase &c, int vez, QString &erro)
{
    // The sale number is 1 for the first call, vez 0, and grows by one on each call.
    const int nota = 1 + vez;
    // The FATURA header first, then the RECARQ title whose DUPLICATA pads the number to nine
    // digits, e.g. "01.000000001" for nota 1; && skips the title once the header fails, and erro
    // carries the message.
    return TerminalVendendo::Grava(c, "INSERT INTO FATURA (NOTA, DATA, CLIENTE, VALOR, TERMINAL, CAIXA) "
                                      "VALUES (?, CURRENT_DATE, 'Consumidor', 12.5, 2, 1)", {nota}, erro)
        && TerminalVendendo::Grava(c, "INSERT INTO RECARQ (DUPLICATA, VALOR, TERMINAL, CAIXA, NFISCAL) VALUES (?, 12.5, 2, 1, ?)",
                                   {QString("01.%1").arg(nota, 9, 10, QChar('0')), nota}, erro);
}

// The rows of PRODUTOS this connection has read in table order so far.
qint64 lidasDeProdutos(const QSqlDatabase &db)
{
    Leitura q(db, "SELECT R.MON$RECORD_SEQ_READS FROM MON$TABLE_STATS T "
                  "JOIN MON$RECORD_STATS R ON R.MON$STAT_ID = T.MON$RECORD_STAT_ID "
                  "JOIN MON$ATTACHMENTS A ON A.MON$STAT_ID = T.MON$STAT_ID "
                  "WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION AND T.MON$TABLE_NAME = 'PRODUTOS'");
    // 0 when the query fails or this connection has no statistics row for PRODUTOS yet.
    return q.exec() && q.next() ? q.value(0).toLongLong() : 0;
}

// The pages one full read of the products writes from this connection.
qint64 escritasDeUmaLeitura(const QSqlDatabase &db)
{
    const qint64 antes = PaginasEscritas(db);
    Leitura q(db, "SELECT CODIGO, CUSTO, VALOR, VALOR1, VALOR2 FROM PRODUTOS");
    // -1 when the read fails or the starting count could not be taken.
    if (!q.exec() || antes < 0)
        return -1;
    return PaginasEscritas(db) - antes;
}

}

void TestAtuPreco::com_outro_caixa_vendendo_a_atualizacao_espera_so_as_proprias_versoes_data()
{
    QTest::addColumn<int>("pagina");   // 0 percent on all, 2 by reference
    QTest::newRow("percentual") << 0;
    QTest::newRow("referencia") << 2;
}

// Another terminal writes all the time: the clean-up after the update waits for this
// update's own old versions, not for the whole database to rest, and leaves the next
// read writing what a read at rest writes.
void TestAtuPreco::com_outro_caixa_vendendo_a_atualizacao_espera_so_as_proprias_versoes()
{
    QFETCH(int, pagina);
    Ambiente amb;
    const QSqlDatabase db = Logon->Conecta;
    produtosMaisQueOCache();
    // One row in a thousand by ID gets reference POUCOS, giving the reference page a small set
    // within the large table.
    Executa("UPDATE PRODUTOS SET REFERENCIA = 'POUCOS' WHERE MOD(ID, 1000) = 0");
    // Both at rest before the other terminal starts.
    escritasDeUmaLeitura(db);
    escritasDeUmaLeitura(db);
    const int todos = Consulta("SELECT COUNT(*) FROM PRODUTOS").toInt();
    const int poucos = Consulta("SELECT COUNT(*) FROM PRODUTOS WHERE REFERENCIA = 'POUCOS'").toInt();
    QVERIFY(poucos > 0);
    // The other terminal starts on db with vendaComTitulo; the wait of up to 60 seconds ensures it
    // has committed a sale, or failed, before the update begins.
    TerminalVendendo caixa(db, vendaComTitulo);
    QVERIFY(QTest::qWaitFor([&] { return caixa.feitas() > 0 || caixa.falhou(); }, 60000));
    QVERIFY2(!caixa.falhou(), qPrintable(caixa.erro()));
    const qint64 lidasAntes = lidasDeProdutos(db);
    const int vendasAntes = caixa.feitas();
    // The other terminal commits a sale between the update's commit and its clean-up.
    AntesDaRecolha([&] { QTest::qWaitFor([&] { return caixa.feitas() > vendasAntes || caixa.falhou(); }, EsperaMaxima); });
    // The guard clears the AntesDaRecolha hook on every exit from the test, including the early
    // return of a failed check, so it reaches no later test.
    const auto semGancho = qScopeGuard([] { AntesDaRecolha({}); });
    // pagina 0 raises table A of every product by 10 %; otherwise only the POUCOS rows are set by
    // reference.
    const ResultadoPrecos r = pagina == 0 ? AtualizaPercentual(db, "0000 - Todos", ColunaPercentual::TabelaA, 10)
                                          : AtualizaReferencia(db, "POUCOS", ValoresReferencia{8.0, 12.0, {}, {}});
    QVERIFY2(r.ok, qPrintable(r.erro));
    QCOMPARE(r.produtos, pagina == 0 ? todos : poucos);
    const qint64 lidas = lidasDeProdutos(db) - lidasAntes;
    // The hook must have seen a new sale, proving the other terminal committed between the
    // update's commit and its clean-up.
    QVERIFY2(caixa.feitas() > vendasAntes, "o outro caixa nao vendeu durante a atualizacao");
    // The update reads the table once; each clean-up read reads it once more.
    const qint64 leiturasDaTabela = lidas / todos;
    // Integer division counts whole passes over the table, e.g. 180000 rows read gives 3; at most
    // four are accepted.
    QVERIFY2(leiturasDaTabela <= 4, qPrintable(QString("a tabela foi lida %1 vezes").arg(leiturasDaTabela)));
    // The same comparison as at rest, but with the other terminal still selling.
    const qint64 seguinte = escritasDeUmaLeitura(db);
    const qint64 emRepouso = escritasDeUmaLeitura(db);
    QVERIFY(seguinte >= 0 && emRepouso >= 0);
    QCOMPARE(seguinte, emRepouso);
    // The terminal is stopped only after both reads, so it keeps writing throughout them, and is
    // checked once more for an error.
    caixa.para();
    QVERIFY2(!caixa.falhou(), qPrintable(caixa.erro()));
}

QTEST_MAIN(TestAtuPreco)
#include "tst_atupreco.moc"
