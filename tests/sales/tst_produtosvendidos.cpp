// Products sold over a range of sessions: the range fields as the dialog rewrites them,
// and the kit lines' names.
#include "Ambiente.h"
#include "Apoio.h"
#include "core/Login.h"
#include "core/UnitTabela.h"
#include "platform/FonteDados.h"
#include "sales/UnitProQ.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

// Each slot creates its own Ambiente first and files its ledger rows under CAIXA 5 and TERMINAL 1,
// which is the range 5 to 5 that the LeProdutosVendidos calls read.
class TestProdutosVendidos : public QObject {
    Q_OBJECT
private slots:
    void faixa_de_caixas_e_reescrita_em_numeros_inteiros_data();
    void faixa_de_caixas_e_reescrita_em_numeros_inteiros();
    void linha_de_kit_leva_o_historico_cortado_em_35();
    void andamento_segue_as_linhas_lidas();
    void linha_leva_nome_e_categoria_do_produto_do_codigo_data();
    void linha_leva_nome_e_categoria_do_produto_do_codigo();
};

// Each row types the range fields as text and gives what they must read after Imprimir is clicked.
// "5,0" and "7,0" become "5" and "7". A last field "x" that is no number takes the first's 5, and
// a last 3 below a first "8,0" is raised to 8.
void TestProdutosVendidos::faixa_de_caixas_e_reescrita_em_numeros_inteiros_data()
{
    QTest::addColumn<QString>("primeiro");
    QTest::addColumn<QString>("ultimo");
    QTest::addColumn<QString>("primeiroFica");
    QTest::addColumn<QString>("ultimoFica");
    QTest::newRow("5,0 ao 7,0") << "5,0" << "7,0" << "5" << "7";
    QTest::newRow("ultimo que nao e numero") << "5" << "x" << "5" << "5";
    QTest::newRow("ultimo abaixo do primeiro") << "8,0" << "3" << "8" << "8";
}

void TestProdutosVendidos::faixa_de_caixas_e_reescrita_em_numeros_inteiros()
{
    QFETCH(QString, primeiro);
    QFETCH(QString, ultimo);
    QFETCH(QString, primeiroFica);
    QFETCH(QString, ultimoFica);
    Ambiente amb;
    TTabela tabela(amb.logon());
    auto f = Abre("TFormProVen");
    auto *e1 = f->findChild<QLineEdit *>("Edit1");
    auto *e2 = f->findChild<QLineEdit *>("Edit2");
    QVERIFY(e1 && e2);
    e1->setText(primeiro);
    e2->setText(ultimo);
    bool viu = false;
    // The preview is caught as it opens and rejected, so the click does not wait for an operator.
    // viu proves the print path reached the preview, and QTRY_VERIFY polls because the preview may
    // open after Clica returns.
    AoAbrir("TelaPrevia", [&](QWidget *w) {
        viu = true;
        static_cast<QDialog *>(w)->reject();
    });
    Clica(BotaoComTexto(f.get(), "&Imprimir"));
    QTRY_VERIFY(viu);
    QCOMPARE(e1->text(), primeiroFica);
    QCOMPARE(e2->text(), ultimoFica);
}

void TestProdutosVendidos::linha_de_kit_leva_o_historico_cortado_em_35()
{
    Ambiente amb;
    const QString historico = "KIT CAFE DA MANHA COMPLETO COM PAES DOCE";   // 40
    // No PRODUTOS row exists for '/K1', so the line's name can only come from HISTORICO.
    Executa(QString("INSERT INTO ESTFIC (CODIGO, DATA, HISTORICO, SAIDA, VALOR, NFISCAL, CAIXA, TERMINAL) "
                    "VALUES ('/K1', '2026-03-10', '%1', 1, 20, 50001, 5, 1)").arg(historico));
    FonteLinhas linhas;
    QVERIFY(LeProdutosVendidos(Logon->Conecta, 5, 5, "000000", linhas));
    QVERIFY(linhas.primeiro());
    // The 40-character history cut to 35 gives "KIT CAFE DA MANHA COMPLETO COM PAES", which loses
    // " DOCE".
    QCOMPARE(linhas.valor("Nome").toString(), historico.left(35));
}

void TestProdutosVendidos::andamento_segue_as_linhas_lidas()
{
    Ambiente amb;
    for (int i = 1; i <= 4; ++i)
        Executa(QString("INSERT INTO ESTFIC (CODIGO, DATA, HISTORICO, SAIDA, VALOR, NFISCAL, CAIXA, TERMINAL) "
                        "VALUES ('00000%1', '2026-03-10', 'Cli:1', 1, 2, 5000%1, 5, 1)").arg(i));
    FonteLinhas linhas;
    QList<int> andamento;
    // No error string is asked for, and the last argument receives each progress value. With four
    // rows, each row read adds 100 / 4 = 25, so the list runs 0, 25, 50, 75, 100.
    QVERIFY(LeProdutosVendidos(Logon->Conecta, 5, 5, "000000", linhas, nullptr, [&](int p) { andamento << p; }));
    QCOMPARE(andamento, (QList<int>{0, 25, 50, 75, 100}));
}

// The product of a ledger row is the one whose code the database finds equal (trailing
// blanks do not count), and its category the first of its group's names, cut to 15.
void TestProdutosVendidos::linha_leva_nome_e_categoria_do_produto_do_codigo_data()
{
    // CAFE has CLASSE 3, and its first TIPOS name "MERCEARIA SECA FINA" cut to 15 gives "MERCEARIA
    // SECA " with the blank. ACUCAR's CLASSE 4 has no TIPOS row. Group "000000" keeps every row,
    // even one with no product, while "000003" keeps CAFE and "000004" drops it.
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("grupo");
    QTest::addColumn<bool>("listada");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("categoria");
    QTest::newRow("codigo do produto") << "000010" << "000000" << true << "CAFE" << "MERCEARIA SECA ";
    QTest::newRow("codigo com branco no fim") << "000010  " << "000000" << true << "CAFE" << "MERCEARIA SECA ";
    QTest::newRow("codigo com branco no inicio") << " 000010" << "000000" << true << "" << "";
    QTest::newRow("produto de grupo sem nome") << "000020" << "000000" << true << "ACUCAR" << "";
    QTest::newRow("codigo sem produto") << "999999" << "000000" << true << "" << "";
    QTest::newRow("codigo sem produto num grupo") << "999999" << "000003" << false << "" << "";
    QTest::newRow("produto do grupo pedido") << "000010" << "000003" << true << "CAFE" << "MERCEARIA SECA ";
    QTest::newRow("produto de outro grupo") << "000010" << "000004" << false << "" << "";
}

void TestProdutosVendidos::linha_leva_nome_e_categoria_do_produto_do_codigo()
{
    QFETCH(QString, codigo);
    QFETCH(QString, grupo);
    QFETCH(bool, listada);
    QFETCH(QString, nome);
    QFETCH(QString, categoria);
    Ambiente amb;
    Executa("INSERT INTO PRODUTOS (ID, CODIGO, NOME, CLASSE) VALUES (1, '000010', 'CAFE', 3)");
    Executa("INSERT INTO PRODUTOS (ID, CODIGO, NOME, CLASSE) VALUES (2, '000020', 'ACUCAR', 4)");
    Executa("INSERT INTO TIPOS (ID, CODIGO, NOME) VALUES (7, 3, 'MERCEARIA SECA FINA')");
    Executa("INSERT INTO TIPOS (ID, CODIGO, NOME) VALUES (9, 3, 'OUTRO NOME')");
    QSqlQuery q(Logon->Conecta);
    QVERIFY(q.prepare("INSERT INTO ESTFIC (CODIGO, DATA, HISTORICO, SAIDA, VALOR, NFISCAL, CAIXA, TERMINAL) "
                      "VALUES (?, '2026-03-10', 'Cli:1', 1, 2, 50001, 5, 1)"));
    // The code is bound as a parameter, so its blanks reach ESTFIC unchanged.
    q.addBindValue(codigo);
    QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    FonteLinhas linhas;
    QString erro;
    QVERIFY2(LeProdutosVendidos(Logon->Conecta, 5, 5, grupo, linhas, &erro), qPrintable(erro));
    QCOMPARE(linhas.quantidade(), listada ? 1 : 0);
    if (!listada)
        return;
    QVERIFY(linhas.primeiro());
    // Codigo comes back as inserted, blanks included, even where the product match ignored the
    // trailing ones.
    QCOMPARE(linhas.valor("Codigo").toString(), codigo);
    QCOMPARE(linhas.valor("Nome").toString(), nome);
    QCOMPARE(linhas.valor("Classe").toString(), categoria);
}

QTEST_MAIN(TestProdutosVendidos)
#include "tst_produtosvendidos.moc"
