/*
 * Checks the reprint of one sale's receipt. CompoeReCupom writes the receipt into a
 * TTextoImpressao from a sale, a ConfigCupom, footer lines, the company and a date-time.
 * TFormReCupom lists the sales in a grid, and Enter shows a copy of the receipt in TFormVisao.
 * prepara fixes the clock and the company in Sessao and seeds one product, sale 10034 and its
 * ledger rows. esperado rebuilds the whole expected receipt for comparison.
 */
#include "Apoio.h"
#include "Ambiente.h"
#include "core/Formularios.h"
#include "core/GradeDataSet.h"
#include "core/Login.h"
#include "core/Sessao.h"
#include "core/UnitVisao.h"
#include "sales/UnitReCupom.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QtTest>

class TestReCupom : public QObject {
    Q_OBJECT
private slots:
    void reimpressao_compoe_o_cupom_linha_a_linha_data();
    void reimpressao_compoe_o_cupom_linha_a_linha();
    void venda_sem_linhas_e_produto_apagado_data();
    void venda_sem_linhas_e_produto_apagado();
    void lista_50_ultimas_e_depois_todas_na_mais_antiga();
    void enter_na_grade_mostra_a_copia_na_visualizacao();
};

// Separator lines of 33 characters, the width the receipt uses for its rules.
static const QString igual = QString("=").repeated(33);
static const QString traco = QString("-").repeated(33);

static void prepara(Ambiente &amb)
{
    amb.fixaData(QDate(2026, 12, 15), QTime(10, 20, 30));
    // The expected header has this name without its outer blanks and cut before "LTDA".
    Sessao.NomeEmpresa = "  LOJA MODELO DE MATERIAIS DE CONSTRUCAO LTDA  ";
    Sessao.EnderecoEmpresa = " RUA A, 1 ";
    Sessao.CidadeEmpresa = "CAMPINAS";
    Sessao.EstadoEmpresa = "SP";
    Sessao.CnpjEmpresa = "11.222.333/0001-81";
    Executa("INSERT INTO PRODUTOS (ID, CODIGO, NOME) VALUES (1, '000001', 'ARROZ 5KG')");
    // Sale 10034 of terminal 1, session 1: 2 x 20,00 sold for 35,00; the same number at
    // terminal 2 is another sale.
    Executa("INSERT INTO FATURA (ID, NOTA, DATA, CLIENTE, VALOR, TERMINAL, CAIXA) VALUES (1, 10034, '2026-12-14', 'Cliente: MARIA', 35, 1, 1)");
    Executa("INSERT INTO ESTFIC (ID, CODIGO, SAIDA, VALOR, NFISCAL, TERMINAL, CAIXA) VALUES (1, '000001', 2, 20, 10034, 1, 1)");
    // This row at terminal 2 carries the same NFISCAL but must stay out of the receipt. Only the 2
    // x 20,00 line counts, so the total is 40,00 and the discount is 40 - 35 = 5,00.
    Executa("INSERT INTO ESTFIC (ID, CODIGO, SAIDA, VALOR, NFISCAL, TERMINAL, CAIXA) VALUES (2, '000001', 9, 9, 10034, 2, 1)");
}

// A click on the option's round button.
static void clicaOpcao(QRadioButton *r)
{
    QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(6, r->height() / 2));
}

// The expected receipt begins with 11 header lines (indices 0 to 10), then one item line, the
// totals, the footer lines, an optional client block and eight blank lines at the end.
static QStringList esperado(const QStringList &rodape, bool cliente)
{
    QStringList l{"LOJA MODELO DE MATERIAIS DE CONSTRUCAO", "RUA A, 1", "CAMPINAS  -  SP", "CNPJ 11.222.333/0001-81",
                  "Cliente: MARIA", "Term:1 10034", "15/12/26 - 10:20:30", igual, "Descricao",
                  " Qtdes      Valor      Total", igual, "ARROZ 5KG", "   2,000x    20,00=        40,00", traco,
                  "Total                       40,00", "Descontos/Outros             5,00",
                  "Total                       35,00", traco, ""};
    l << rodape << "" << traco;
    if (cliente)
        l << "" << "" << traco << "Cliente:Cliente: MARIA";
    for (int i = 0; i < 8; ++i)
        l << "";
    return l;
}

void TestReCupom::reimpressao_compoe_o_cupom_linha_a_linha_data()
{
    QTest::addColumn<QStringList>("comanda");
    QTest::addColumn<QString>("imprimeCliente");
    QTest::addColumn<QStringList>("rodape");
    QTest::newRow("sem Comanda.INI") << QStringList() << "N" << QStringList();
    // The blank-only line and the fifth line "NUNCA" never reach the receipt, while "  OBRIGADO  "
    // keeps its spaces.
    QTest::newRow("com Comanda.INI") << QStringList({"  OBRIGADO  ", "   ", "VOLTE SEMPRE", "TROCAS EM 7 DIAS", "NUNCA"})
                                     << "N" << QStringList({"  OBRIGADO  ", "VOLTE SEMPRE", "TROCAS EM 7 DIAS"});
    QTest::newRow("com o cliente") << QStringList() << "S" << QStringList();
}

void TestReCupom::reimpressao_compoe_o_cupom_linha_a_linha()
{
    QFETCH(QStringList, comanda);
    QFETCH(QString, imprimeCliente);
    QFETCH(QStringList, rodape);
    Ambiente amb;
    prepara(amb);
    QStringList cupom(16);
    // Entry 7 of the configuration carries the data row's "S" or "N", which decides whether the
    // client block is printed.
    cupom[7] = imprimeCliente;
    cupom[10] = "9";
    TTextoImpressao b;
    const VendaReimpressa v{1, 1, 10034, 35, "Cliente: MARIA"};
    QString erro;
    QVERIFY2(CompoeReCupom(amb.logon()->Conecta, v, ConfigCupom::De(cupom), comanda, EmpresaDaSessao(),
                           QDateTime(QDate(2026, 12, 15), QTime(10, 20, 30)), b, &erro),
             qPrintable(erro));
    QCOMPARE(b.Linhas(), esperado(rodape, imprimeCliente == "S"));
    // Tamanho reads 9 here, where entry 10 is "9", and 7 in the next test, where every entry is
    // empty.
    QCOMPARE(b.Tamanho(), 9);
}

void TestReCupom::venda_sem_linhas_e_produto_apagado_data()
{
    QTest::addColumn<qint64>("nota");
    QTest::addColumn<QStringList>("itens");
    QTest::addColumn<QString>("descontos");
    // Sale 777 has no ledger rows, so there are no item lines and the discount is 0 - 35 = -35,00.
    // In sale 888, code 000999 has no product, so its name line is empty, and 1,5 x 2,00 = 3,00
    // gives 3 - 35 = -32,00.
    QTest::newRow("sem linhas") << qint64(777) << QStringList() << "Descontos/Outros           -35,00";
    QTest::newRow("produto apagado") << qint64(888) << QStringList({"", "   1,500x     2,00=         3,00"})
                                     << "Descontos/Outros           -32,00";
}

void TestReCupom::venda_sem_linhas_e_produto_apagado()
{
    QFETCH(qint64, nota);
    QFETCH(QStringList, itens);
    QFETCH(QString, descontos);
    Ambiente amb;
    prepara(amb);
    Executa("INSERT INTO ESTFIC (ID, CODIGO, SAIDA, VALOR, NFISCAL, TERMINAL, CAIXA) VALUES (3, '000999', 1.5, 2, 888, 1, 1)");
    TTextoImpressao b;
    QVERIFY(CompoeReCupom(amb.logon()->Conecta, {1, 1, nota, 35, "X"}, ConfigCupom::De(QStringList(16)), {},
                          EmpresaDaSessao(), QDateTime(QDate(2026, 12, 15), QTime(10, 0)), b));
    QCOMPARE(b.Linhas().mid(11, itens.size()), itens);
    // After the item lines come the dash rule, then Total, then Descontos, which is two lines past
    // the items.
    QCOMPARE(b.Linhas().value(11 + itens.size() + 2), descontos);
    QCOMPARE(b.Tamanho(), 7);
}

void TestReCupom::lista_50_ultimas_e_depois_todas_na_mais_antiga()
{
    Ambiente amb;
    prepara(amb);
    // 59 more sales, numbered 20002 to 20060, in session 2. With 10034 that makes 60 sales across
    // two sessions.
    for (int i = 2; i <= 60; ++i)
        Executa(QString("INSERT INTO FATURA (ID, NOTA, VALOR, TERMINAL, CAIXA) VALUES (%1, %2, 1, 1, 2)").arg(i).arg(20000 + i));
    QVERIFY(Formularios::Registrado("TFormReCupom"));
    TFormReCupom f;
    Ativa(&f);
    QCOMPARE(f.windowTitle(), QString("..:: Reimprimir Cupom ::.."));
    QVERIFY(f.Ultimas->isChecked());
    auto *m = f.DBGrid1->model();
    QCOMPARE(m->rowCount(), 50);
    QCOMPARE(m->headerData(3, Qt::Horizontal).toString(), QString("CODCLIENTE"));
    // The newest number comes first. The 50th row is 20060 - 49 = 20011, and the cursor sits on
    // that last, oldest row.
    QCOMPARE(m->index(0, 2).data().toString(), QString("20060"));
    QCOMPARE(m->index(49, 2).data().toString(), QString("20011"));
    QCOMPARE(f.DBGrid1->currentIndex().row(), 49);
    clicaOpcao(f.Todas);
    QVERIFY(f.Todas->isChecked());
    QCOMPARE(m->rowCount(), 60);
    QCOMPARE(m->index(0, 2).data().toString(), QString("20060"));
    // With every sale listed, 10034 is the oldest and shows its value 35 in column 5 as "35,00".
    QCOMPARE(m->index(59, 2).data().toString(), QString("10034"));
    QCOMPARE(m->index(59, 5).data().toString(), QString("35,00"));
    QCOMPARE(f.DBGrid1->currentIndex().row(), 59);
    clicaOpcao(f.Ultimas);
    QCOMPARE(m->rowCount(), 50);
    QCOMPARE(f.DBGrid1->currentIndex().row(), 49);
}

void TestReCupom::enter_na_grade_mostra_a_copia_na_visualizacao()
{
    Ambiente amb;
    prepara(amb);
    QStringList cupom(16);
    // With "Nao Imprimir" as entry 9 and entry 7 left empty, Enter only previews, and no client
    // block is expected.
    cupom[9] = "Nao Imprimir";
    amb.gravaDados("Cupom.INI", cupom);
    amb.gravaDados("Comanda.INI", {"OBRIGADO"});
    TFormReCupom f;
    Ativa(&f);
    f.DBGrid1->setFocus();
    QString texto;
    AoAbrir("TFormVisao", [&texto](QWidget *w) {
        auto *v = qobject_cast<TFormVisao *>(w);
        QVERIFY(v);
        texto = v->Texto();
        v->reject();
    });
    Tecla(f.DBGrid1, Qt::Key_Return);
    // The preview text uses CRLF line ends, and its lines must equal a receipt whose footer is the
    // single Comanda.INI line.
    QCOMPARE(texto.split("\r\n"), esperado({"OBRIGADO"}, false));
}

QTEST_MAIN(TestReCupom)
#include "tst_recupom.moc"
