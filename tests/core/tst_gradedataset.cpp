// The grid that starts at one end of a dataset and reads the rows above its bottom row
// a page at a time, as the cursor goes up.
#include "Ambiente.h"
#include "Apoio.h"
#include "core/DataSet.h"
#include "core/GradeDataSet.h"
#include "core/Login.h"

#include <QTableView>
#include <QtTest>

class TestGradeDataSet : public QObject {
    Q_OBJECT
private slots:
    void subir_le_uma_pagina_por_vez_ate_a_outra_ponta_data();
    void subir_le_uma_pagina_por_vez_ate_a_outra_ponta();
};

namespace {

// The codes of the grid's rows, top first.
QList<int> codigos(const GradeDataSet &m)
{
    // Reads CODIGO for each row the grid holds, in display order.
    QList<int> l;
    for (int i = 0; i < m.quantidade(); ++i)
        l << m.valor(i, QStringLiteral("CODIGO")).toInt();
    return l;
}

// Up until neither the cursor nor the rows held change any more.
void sobeAteParar(QTableView *g)
{
    // Each PageUp may move the cursor or read a page of rows above; when neither changes, the top
    // has been reached. After 1000 presses the test fails.
    for (int i = 0; i < 1000; ++i) {
        const int antes = g->currentIndex().row();
        const int linhasAntes = g->model()->rowCount();
        QTest::keyClick(g, Qt::Key_PageUp);
        if (g->currentIndex().row() == antes && g->model()->rowCount() == linhasAntes)
            return;
    }
    QFAIL("PgUp nunca parou");
}

} // namespace

void TestGradeDataSet::subir_le_uma_pagina_por_vez_ate_a_outra_ponta_data()
{
    QTest::addColumn<int>("linhas");
    QTest::addColumn<bool>("doFim");
    // An exact page fits entirely in the first read, while 2 * Pagina + 50 rows need two more
    // reads while climbing.
    QTest::newRow("vazia") << 0 << true;
    QTest::newRow("uma linha") << 1 << true;
    QTest::newRow("uma pagina exata do fim") << GradeDataSet::Pagina << true;
    QTest::newRow("varias paginas do fim") << 2 * GradeDataSet::Pagina + 50 << true;
    QTest::newRow("varias paginas do inicio") << 2 * GradeDataSet::Pagina + 50 << false;
}

void TestGradeDataSet::subir_le_uma_pagina_por_vez_ate_a_outra_ponta()
{
    QFETCH(int, linhas);
    QFETCH(bool, doFim);
    Ambiente amb;
    if (linhas > 0)
        Executa(QStringLiteral("EXECUTE BLOCK AS DECLARE i INTEGER = 1; BEGIN WHILE (i <= %1) DO BEGIN "
                               "INSERT INTO TIPOS (ID, CODIGO, NOME, VALOR) VALUES (:i, :i, 'TIPO ' || :i, :i * 2); "
                               "i = i + 1; END END")
                    .arg(linhas));
    TDataSet ds(QStringLiteral("TabTipos"));
    ds.SetConnection(Logon->Conecta);
    ds.SetTableName(QStringLiteral("TIPOS"));

    QTableView grade;
    grade.resize(400, 300);
    GradeDataSet m;
    // NOME is shown lowercased by its formatter; VALOR is kept as an extra field, not a column,
    // and is read back below as "valor".
    m.defineColunas({{QStringLiteral("CODIGO"), QStringLiteral("Código"), {}},
                     {QStringLiteral("NOME"), QStringLiteral("Nome"), [](const QVariant &v) { return v.toString().toLower(); }}});
    m.defineExtras({QStringLiteral("VALOR")});
    m.liga(&grade);
    Ativa(&grade);
    QString erro;
    QVERIFY2(m.abre(ds, doFim ? GradeDataSet::DoFim : GradeDataSet::DoInicio, &erro), qPrintable(erro));

    QCOMPARE(m.columnCount(), 2);
    QCOMPARE(m.headerData(0, Qt::Horizontal).toString(), QString("Código"));
    QCOMPARE(m.headerData(1, Qt::Horizontal).toString(), QString("Nome"));
    // The first read holds at most one page.
    QCOMPARE(m.rowCount(), std::min(linhas, int(GradeDataSet::Pagina)));
    if (linhas < GradeDataSet::Pagina)
        QVERIFY(!m.temMais());   // a short first page is the whole dataset
    if (linhas == 0)
        return;
    // The starting end stands at the bottom, as the current row.
    const int ponta = doFim ? linhas : 1;
    QCOMPARE(grade.currentIndex().row(), m.rowCount() - 1);
    QCOMPARE(m.valor(m.rowCount() - 1, QStringLiteral("CODIGO")).toInt(), ponta);
    QCOMPARE(m.index(m.rowCount() - 1, 1).data().toString(), QStringLiteral("tipo %1").arg(ponta));
    QCOMPARE(m.valor(m.rowCount() - 1, QStringLiteral("valor")).toDouble(), 2.0 * ponta);

    sobeAteParar(&grade);
    QList<int> esperados;
    // After the full climb, from the end the codes rise from top to bottom; from the start they
    // fall, for example 3 rows give 3, 2, 1.
    for (int i = 1; i <= linhas; ++i)
        esperados << (doFim ? i : linhas + 1 - i);
    QCOMPARE(codigos(m), esperados);
    QCOMPARE(grade.currentIndex().row(), 0);
    QVERIFY(!m.temMais());
}

QTEST_MAIN(TestGradeDataSet)
#include "tst_gradedataset.moc"
