// Widths on a real X display under the window manager: a window shows its whole title,
// and the sale screen's entry column stays in place whatever its caption says.
#include "Ambiente.h"
#include "Filho.h"
#include "Apoio.h"
#include "FechaOutras.h"
#include "TelaVirtual.h"
#include "core/Formularios.h"
#include "core/Sessao.h"
#include "core/UnitTabela.h"
#include "OperadorMaster.h"
#include "platform/Campos.h"
#include "sales/SessaoCaixa.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTableView>
#include <QtTest>

#include <algorithm>

#include <memory>

namespace {

TelaVirtual *tela = nullptr;

// Whether the field shows its text whole inside its frame and inner margins.
bool mostraInteiro(const QLineEdit *campo)
{
    const QMargins m = campo->textMargins();
    const int sala = campo->contentsRect().width() - m.left() - m.right() - 2 * 2;
    return campo->fontMetrics().horizontalAdvance(campo->displayText()) <= sala;
}

// Where a widget stands in its window.
int xNaJanela(QWidget *w) { return w->mapTo(w->window(), QPoint(0, 0)).x(); }

} // namespace

class TestLarguras : public QObject {
    Q_OBJECT
private slots:
    void janela_mostra_o_titulo_inteiro_data();
    void janela_mostra_o_titulo_inteiro();
    void coluna_da_venda_fica_no_lugar_com_qualquer_legenda();
    void grade_mostra_codigo_de_barras_e_nome_inteiros_data();
    void grade_mostra_codigo_de_barras_e_nome_inteiros();
    void movimento_de_estoque_mantem_os_campos_e_a_janela_com_o_nome_do_produto();
    void campo_de_data_mostra_o_ano_de_quatro_digitos_inteiro_data();
    void campo_de_data_mostra_o_ano_de_quatro_digitos_inteiro();
};

void TestLarguras::janela_mostra_o_titulo_inteiro_data()
{
    QTest::addColumn<QString>("classe");
    QTest::newRow("sangria") << QStringLiteral("TFormSangria");
    QTest::newRow("abertura e fechamento") << QStringLiteral("TFormAbrFec");
    QTest::newRow("estoque inicial") << QStringLiteral("TFormEstIni");
    QTest::newRow("controle de pedido") << QStringLiteral("TFormContped");
}

void TestLarguras::janela_mostra_o_titulo_inteiro()
{
    QFETCH(QString, classe);
    if (!tela)
        QSKIP("sem tela real");
    Ambiente amb;
    TTabela tabela(amb.logon());
    Sessao.NumTerminal = 1;
    std::unique_ptr<QDialog> f(Formularios::Cria(classe));
    QVERIFY(f);
    f->show();
    // Active: the window manager has it.
    QVERIFY(QTest::qWaitForWindowActive(f.get(), EsperaMaxima));
    // The title in the title bar's bold face, and beside it the icon and three buttons
    // about as wide as the bar is high.
    QFont negrito = QApplication::font();
    negrito.setBold(true);
    const int titulo = QFontMetrics(negrito).horizontalAdvance(f->windowTitle());
    // The bar's height as the window manager framed it; where its frame has not reached
    // the toolkit yet (a loaded machine), the bold line with the bar's padding.
    const int barra = std::max(f->frameGeometry().height() - f->height(), QFontMetrics(negrito).height() + 8);
    // The window's own width, which the bar spans: the toolkit can keep frame margins
    // it read while the window manager was still framing the window (a frame of 1x1).
    QVERIFY2(f->width() >= titulo + 4 * barra,
             qPrintable(QStringLiteral("%1 < %2 + 4 x %3").arg(f->width()).arg(titulo).arg(barra)));
    f->close();
}

void TestLarguras::coluna_da_venda_fica_no_lugar_com_qualquer_legenda()
{
    if (!tela)
        QSKIP("sem tela real");
    Ambiente amb;
    TTabela tabela(amb.logon());
    Sessao.NumTerminal = 1;
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME, VALOR, VALOR1, VALOR2, UNIDADE, BALANCA) "
            "VALUES ('000012', 'CAFE', 5, 0, 0, 'UN', 'N')");
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME, VALOR, VALOR1, VALOR2, UNIDADE, BALANCA) "
            "VALUES ('000013', 'PARAFUSO SEXTAVADO ZINCADO M8 X 40MM WWW', 5, 0, 0, 'UN', 'N')");
    AbreCaixa(tabela, QDate::currentDate(), 0, "CAIXA");
    tabela.TabContCaixa.Close();
    tabela.TabContData.Close();
    QStringList cupom(16);
    cupom[3] = "V";
    cupom[6] = "N";
    cupom[9] = "Nao Imprimir";
    amb.gravaDados("Cupom.INI", cupom);

    std::unique_ptr<QDialog> f(Formularios::Cria(QStringLiteral("TFormFatura")));
    QVERIFY(f);
    Ativa(f.get());
    auto *e1 = filho<QLineEdit>(f.get(), "Edit1");
    auto *e2 = filho<QLineEdit>(f.get(), "Edit2");
    auto *legenda = filho<QLabel>(f.get(), "Label18");
    auto *lista = filho<QWidget>(f.get(), "Memo6");
    QTRY_VERIFY_WITH_TIMEOUT(e1->hasFocus(), EsperaMaxima);
    QTest::qWait(0);
    const int campo = xNaJanela(e1), daLista = xNaJanela(lista), largura = e1->width();

    for (const char *codigo : {"12", "13", "12"}) {
        Digita(e1, QString::fromLatin1(codigo), true);
        QTRY_VERIFY_WITH_TIMEOUT(e2->hasFocus(), EsperaMaxima);
        QVERIFY(!legenda->text().isEmpty());
        QTest::qWait(0);   // the layout's pending pass
        QCOMPARE(xNaJanela(e1), campo);
        QCOMPARE(e1->width(), largura);
        QCOMPARE(xNaJanela(lista), daLista);
        Digita(e2, QStringLiteral("1"), true);
        QTRY_VERIFY_WITH_TIMEOUT(e1->hasFocus(), EsperaMaxima);
    }
    f->done(0);
}

void TestLarguras::grade_mostra_codigo_de_barras_e_nome_inteiros_data()
{
    QTest::addColumn<QString>("classe");
    QTest::addColumn<QString>("tituloCodigo");
    QTest::addColumn<QString>("tituloNome");
    QTest::newRow("cadastro de produtos") << QStringLiteral("TFormProd") << "CODIGO" << "NOME";
    QTest::newRow("localiza produto") << QStringLiteral("TFormLcPro") << "Codigo" << "Produto";
}

void TestLarguras::grade_mostra_codigo_de_barras_e_nome_inteiros()
{
    QFETCH(QString, classe);
    QFETCH(QString, tituloCodigo);
    QFETCH(QString, tituloNome);
    if (!tela)
        QSKIP("sem tela real");
    Ambiente amb;
    TTabela tabela(amb.logon());
    const QString codigo = QStringLiteral("7891000100010");
    const QString nome = QStringLiteral("PARAFUSO SEXTAVADO ZINCADO M8 X 40MM WWW");   // 40 letters
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME, VALOR) VALUES ('000001', 'ARROZ', 5)");
    Executa(QStringLiteral("INSERT INTO PRODUTOS (CODIGO, NOME, VALOR) VALUES ('%1', '%2', 5)").arg(codigo, nome));
    std::unique_ptr<QDialog> f(Formularios::Cria(classe));
    QVERIFY(f);
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.get(), EsperaMaxima));
    auto *grade = filho<QTableView>(f.get(), "DBGrid1");
    QAbstractItemModel *m = grade->model();
    const auto coluna = [m](const QString &titulo) {
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->headerData(c, Qt::Horizontal).toString() == titulo)
                return c;
        return -1;
    };
    const int cCodigo = coluna(tituloCodigo), cNome = coluna(tituloNome);
    QVERIFY(cCodigo >= 0 && cNome >= 0);
    int linha = -1;
    QTRY_VERIFY_WITH_TIMEOUT((linha = [&] {
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, cCodigo).data().toString() == codigo)
                return r;
        return -1;
    }()) >= 0, EsperaMaxima);
    QCOMPARE(m->index(linha, cNome).data().toString(), nome);

    // A cell shows its text whole when the text and the item's margins fit in it; the
    // grid line takes a pixel of the column.
    const QFontMetrics fm(grade->font());
    const int margens = 2 * (grade->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grade) + 1);
    const int linhaDaGrade = grade->showGrid() ? 1 : 0;
    QTest::qWait(0);   // the grid's pending pass over the rows that came
    for (const auto &[c, texto] : {std::pair{cCodigo, codigo}, std::pair{cNome, nome}}) {
        const int precisa = fm.horizontalAdvance(texto) + margens + linhaDaGrade;
        QVERIFY2(grade->columnWidth(c) >= precisa,
                 qPrintable(QStringLiteral("%1: %2 < %3").arg(texto).arg(grade->columnWidth(c)).arg(precisa)));
    }
    f->reject();
}

// The product's name filled in beside the code takes no room from the fields and does
// not widen the window; the name shows whole.
void TestLarguras::movimento_de_estoque_mantem_os_campos_e_a_janela_com_o_nome_do_produto()
{
    if (!tela)
        QSKIP("sem tela real");
    Ambiente amb;
    TTabela tabela(amb.logon());
    const QString nome = QStringLiteral("PARAFUSO SEXTAVADO ZINCADO M8 X 40 INOXW");   // 40
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME, CUSTO, VALOR, FORNECEDOR) VALUES ('34567895', '" + nome
            + "', 1234.5, 1999.9, 1234567)");
    std::unique_ptr<QDialog> f(Formularios::Cria(QStringLiteral("TFormMovEst")));
    QVERIFY(f);
    Ativa(f.get());
    auto *e1 = filho<QLineEdit>(f.get(), "Edit1");
    auto *data = filho<QLineEdit>(f.get(), "MaskEdit1");
    auto *rotulo = filho<QLabel>(f.get(), "Label2");
    QTRY_VERIFY_WITH_TIMEOUT(e1->hasFocus(), EsperaMaxima);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QList<QLineEdit *> campos = f->findChildren<QLineEdit *>();
    QList<int> larguras;
    for (QLineEdit *c : campos)
        larguras << c->width();
    const int janela = f->width();

    Digita(e1, QStringLiteral("34567895"), true);
    QTRY_VERIFY_WITH_TIMEOUT(data->hasFocus(), EsperaMaxima);
    QCOMPARE(rotulo->text(), nome);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCOMPARE(amb.textos(), QStringList());
    for (int i = 0; i < campos.size(); ++i) {
        QLineEdit *c = campos.at(i);
        QVERIFY2(c->width() == larguras.at(i), qPrintable(c->objectName() + QStringLiteral(": %1 antes, %2 depois")
                                                                         .arg(larguras.at(i))
                                                                         .arg(c->width())));
        QVERIFY2(mostraInteiro(c), qPrintable(c->objectName() + ": \"" + c->displayText() + "\" em "
                                               + QString::number(c->width()) + " pontos"));
    }
    QCOMPARE(f->width(), janela);
    QVERIFY2(rotulo->width() >= rotulo->fontMetrics().horizontalAdvance(nome),
             qPrintable(QStringLiteral("%1 < %2").arg(rotulo->width()).arg(rotulo->fontMetrics().horizontalAdvance(nome))));
    f->done(0);
}

void TestLarguras::campo_de_data_mostra_o_ano_de_quatro_digitos_inteiro_data()
{
    QTest::addColumn<QString>("classe");
    Ambiente registra(false);
    for (const QString &c : Formularios::Classes())
        QTest::newRow(qPrintable(c)) << c;
}

// Every date field of every form, as the form lays it out, shows a stored date of
// another century (its four-digit year) whole.
void TestLarguras::campo_de_data_mostra_o_ano_de_quatro_digitos_inteiro()
{
    QFETCH(QString, classe);
    if (!tela)
        QSKIP("sem tela real");
    Ambiente amb;
    amb.fixaData(QDate(2026, 5, 4), QTime(9, 0));
    TTabela tab(amb.logon());
    EntraOperadorMaster();
    Sessao.NumTerminal = 1;
    QVERIFY(AbreCaixa(tab, QDate(2026, 5, 4), 0, "JOAO").erro.isEmpty());
    FechaOutras outras;
    std::unique_ptr<QDialog> f(Formularios::Cria(classe));
    QVERIFY(f);
    outras.principal = f.get();
    f->show();
    if (!QTest::qWaitForWindowExposed(f.get(), EsperaMaxima) && !f->isVisible())
        QSKIP("o formulario fecha ao abrir");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QStringList falhas;
    int datas = 0;
    for (QLineEdit *e : f->findChildren<QLineEdit *>()) {
        if (!Campos::EhData(e) || !e->isVisible() || e->window() != f.get())
            continue;
        ++datas;
        Campos::MostraData(e, QDate(1950, 12, 20));
        if (!mostraInteiro(e))
            falhas << QStringLiteral("%1: \"%2\" em %3 pontos").arg(e->objectName(), e->displayText()).arg(e->width());
    }
    if (f->isVisible())
        f->reject();
    QApplication::processEvents();
    QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join("; ")));
    if (!datas)
        qInfo("%s: nenhum campo de data", qPrintable(classe));
}

int main(int argc, char *argv[]) { return ExecutaNaTela<TestLarguras>(tela, argc, argv); }
#include "tst_larguras.moc"
