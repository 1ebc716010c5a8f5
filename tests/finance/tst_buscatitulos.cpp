// The title searches read a page at a time: the first page on opening, the rest as the
// keys or the scroll bar reach them, the same rows in the same order as the search.
#include "Ambiente.h"
#include "Apoio.h"
#include "core/GradePaginada.h"
#include "core/Login.h"
#include "core/Sessao.h"
#include "core/UnitTabela.h"
#include "finance/Titulos.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSqlQuery>
#include <QTableView>
#include <QtTest>

class TestBuscaTitulos : public QObject {
    Q_OBJECT
private slots:
    void busca_abre_mostrando_os_titulos_por_emissao_e_fechar_devolve_o_primeiro_data();
    void busca_abre_mostrando_os_titulos_por_emissao_e_fechar_devolve_o_primeiro();
    void busca_abre_numa_pagina_e_o_teclado_e_a_barra_alcancam_as_mesmas_linhas_data();
    void busca_abre_numa_pagina_e_o_teclado_e_a_barra_alcancam_as_mesmas_linhas();
};

namespace {

// 260 titles: issue dates repeated (the ID settles their order), some empty (they come
// first), every fifth of another customer, every third settled.
void titulos(const QString &tabela)
{
    Executa(QStringLiteral(
                "EXECUTE BLOCK AS DECLARE i INTEGER = 0; BEGIN WHILE (i < 260) DO BEGIN "
                "INSERT INTO %1 (ID, DUPLICATA, CODIGO, NOME, EMISSAO, VALOR, BAIXA) VALUES ("
                "1000 - :i, 'D' || LPAD(:i, 3, '0'), IIF(MOD(:i, 5) = 0, 7, 1), "
                "IIF(MOD(:i, 5) = 0, 'JOAO PEREIRA', 'CONSUMIDOR'), "
                "IIF(MOD(:i, 37) = 0, NULL, DATEADD(MOD(:i * 7, 20) DAY TO DATE '2026-01-01')), :i, "
                "IIF(MOD(:i, 3) = 0, DATE '2026-02-01', NULL)); i = i + 1; END END")
                .arg(tabela));
}

QRadioButton *opcao(QWidget *f, const QString &grupo, int i)
{
    for (QGroupBox *g : f->findChildren<QGroupBox *>())
        if (g->title() == grupo)
            return g->findChildren<QRadioButton *>().value(i);
    return nullptr;
}

QStringList duplicatas(QAbstractItemModel *m)
{
    QStringList l;
    for (int i = 0; i < m->rowCount(); ++i)
        l << m->index(i, 1).data().toString();
    return l;
}

QString atual(QTableView *g)
{
    return g->model()->index(g->currentIndex().row(), 1).data().toString();
}

// Presses the key until the current row stops moving.
void ateParar(QTableView *g, Qt::Key tecla)
{
    for (int i = 0; i < 1000; ++i) {
        const int antes = g->currentIndex().row();
        const int linhasAntes = g->model()->rowCount();
        QTest::keyClick(g, tecla);
        if (g->currentIndex().row() == antes && g->model()->rowCount() == linhasAntes)
            return;
    }
}

}

void TestBuscaTitulos::busca_abre_numa_pagina_e_o_teclado_e_a_barra_alcancam_as_mesmas_linhas_data()
{
    QTest::addColumn<QString>("forma");
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("texto");
    QTest::newRow("a receber, nome, todas") << "TFormBusDup" << "RECARQ" << 2 << 2 << "consumidor";
    QTest::newRow("a receber, nome, em aberto") << "TFormBusDup" << "RECARQ" << 2 << 0 << "CONSUMIDOR";
    QTest::newRow("a receber, codigo, todas") << "TFormBusDup" << "RECARQ" << 1 << 2 << "1";
    QTest::newRow("a receber, duplicata, pagas") << "TFormBusDup" << "RECARQ" << 0 << 1 << "D";
    QTest::newRow("a receber, poucas") << "TFormBusDup" << "RECARQ" << 2 << 1 << "JOAO";
    QTest::newRow("a receber, nenhuma") << "TFormBusDup" << "RECARQ" << 2 << 2 << "NINGUEM";
    QTest::newRow("a pagar, nome, todas") << "TFormBusDupX" << "PAGARQ" << 2 << 2 << "CONSUMIDOR";
    QTest::newRow("a pagar, codigo, em aberto") << "TFormBusDupX" << "PAGARQ" << 1 << 0 << "1";
}

// Before any filter a search shows the titles, by issue date, the first current: closed
// at once it hands that one back.
void TestBuscaTitulos::busca_abre_mostrando_os_titulos_por_emissao_e_fechar_devolve_o_primeiro_data()
{
    QTest::addColumn<QString>("forma");
    QTest::addColumn<QString>("tabela");
    QTest::newRow("a pagar") << "TFormBusDupX" << "PAGARQ";
    QTest::newRow("a receber") << "TFormBusDup" << "RECARQ";
}

void TestBuscaTitulos::busca_abre_mostrando_os_titulos_por_emissao_e_fechar_devolve_o_primeiro()
{
    QFETCH(QString, forma);
    QFETCH(QString, tabela);
    Ambiente amb;
    TTabela tabelas(amb.logon());
    titulos(tabela);
    QStringList esperadas;
    {
        QSqlQuery q(Logon->Conecta);
        QVERIFY(BuscaTitulosEm(q, tabela, 0, 2, QString()));
        while (q.next() && esperadas.size() < 5)
            esperadas << q.value(1).toString();
    }
    auto f = Abre(qPrintable(forma));
    QTableView *grade = f->findChild<QTableView *>("DBGrid1");
    QVERIFY(grade);
    QVERIFY(grade->isColumnHidden(0));
    QCOMPARE(grade->model()->rowCount(), GradePaginada::Pagina);
    QCOMPARE(duplicatas(grade->model()).mid(0, 5), esperadas);
    Tecla(f.get(), Qt::Key_Escape);
    QVERIFY(!f->isVisible());
    QCOMPARE(Sessao.DuplicataRetorno, esperadas.first());
}

void TestBuscaTitulos::busca_abre_numa_pagina_e_o_teclado_e_a_barra_alcancam_as_mesmas_linhas()
{
    QFETCH(QString, forma);
    QFETCH(QString, tabela);
    QFETCH(int, tipo);
    QFETCH(int, status);
    QFETCH(QString, texto);
    Ambiente amb;
    titulos(tabela);
    QStringList esperadas;
    {
        QSqlQuery q(Logon->Conecta);
        QVERIFY(BuscaTitulosEm(q, tabela, tipo, status, texto.toUpper()));
        while (q.next())
            esperadas << q.value(1).toString();
    }

    auto f = Abre(forma.toLatin1().constData());
    QTableView *grade = f->findChild<QTableView *>("DBGrid1");
    auto *campo = f->findChild<QLineEdit *>("Edit1");
    QVERIFY(grade && campo);
    auto filtra = [&] {
        campo->setFocus();
        QTest::keyClicks(campo, texto);
        opcao(f.get(), "| Tipo de Filtro |", tipo)->click();
        opcao(f.get(), "| Duplicata Status |", status)->click();
        BotaoComTexto(f.get(), "Filtrar")->click();
        campo->clear();
    };

    // Opening reads one page; the arrows and PgDn read on to the last row.
    filtra();
    QVERIFY(grade->isColumnHidden(0));
    QCOMPARE(grade->model()->headerData(3, Qt::Horizontal).toString(), QString("NOME"));
    QCOMPARE(grade->model()->rowCount(), std::min<int>(esperadas.size(), GradePaginada::Pagina));
    if (esperadas.isEmpty()) {
        QTest::keyClick(grade, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(grade->model()->rowCount(), 0);
        return;
    }
    QCOMPARE(atual(grade), esperadas.first());
    ateParar(grade, Qt::Key_PageDown);
    QCOMPARE(atual(grade), esperadas.last());
    QCOMPARE(duplicatas(grade->model()), esperadas);

    // Ctrl+End reads the last page at once; going up reads the rest back to the first.
    filtra();
    QTest::keyClick(grade, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(atual(grade), esperadas.last());
    QVERIFY(grade->model()->rowCount() <= GradePaginada::Pagina);
    ateParar(grade, Qt::Key_PageUp);
    QCOMPARE(atual(grade), esperadas.first());
    QCOMPARE(duplicatas(grade->model()), esperadas);

    // From the end, Ctrl+Home goes back to the first row.
    filtra();
    QTest::keyClick(grade, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(grade, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(atual(grade), esperadas.first());

    // The scroll bar dragged to its end, again and again, reads the same rows.
    filtra();
    QScrollBar *barra = grade->verticalScrollBar();
    for (int i = 0; i < 100 && grade->model()->rowCount() < esperadas.size(); ++i) {
        QCoreApplication::processEvents();   // the grid lays the new rows out
        barra->setValue(barra->maximum());
    }
    QCOMPARE(duplicatas(grade->model()), esperadas);

    // Enter hands back the highlighted title.
    QTest::keyClick(grade, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(grade, Qt::Key_Up);
    QTest::keyClick(grade, Qt::Key_Return);
    QVERIFY(!f->isVisible());
    QCOMPARE(Sessao.DuplicataRetorno, esperadas.value(esperadas.size() - 2, esperadas.first()));
}

QTEST_MAIN(TestBuscaTitulos)
#include "tst_buscatitulos.moc"
