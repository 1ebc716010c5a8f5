// Times the sale line as the cashier meets it: a code keyed into the sale screen
// (TFormFatura, shown and active), Enter, the quantity, Enter, and the window's paint of
// what the line changed; stock check on. The mix is the same on every run: products of
// the shop with a price and stock, every tenth by code. In each round, in turns at going
// first, the same line is keyed into a minimal window of two line fields and a list (the
// two reads, the line listed, the fields cleared, the focus moved, and its paint: the
// toolkit's own floor for a painted line), and the bare reads run: the same two reads
// (product with its price, stock) by bare code on the engine's API, each statement
// prepared once, both in one read-only transaction (PisoNativo). Prints the median and
// the spread (10th to 90th percentile) of the three, the parts of the screen's line, the
// area each window painted per line and the pages the lines wrote. Then the same lines
// on the screen at a cashier's pace, 30 ms apart, and that median beside the first.
//
// Then the stock check on a shop with history: 300 codes whose stock rows were never
// folded (more than 32 each) and 300 codes with the same ledger folded, keyed in turns;
// both medians and the pages each set wrote.
//
//   bench_tela_fatura --pasta DIR [--repeticoes LINHAS]
#include "Bancada.h"
#include "CalendarioLoja.h"
#include "PisoNativo.h"

#include <QPushButton>   // before the screen: its form holds pointers to buttons

#include "core/Leitura.h"
#include "core/Login.h"
#include "core/Sessao.h"
#include "core/UnitTabela.h"
#include "platform/Configuracao.h"
#include "platform/Mensagens.h"
#include "platform/Pastas.h"
#include "products/SaldoEstoque.h"
#include "sales/SessaoCaixa.h"
#include "sales/UnitFatura.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

using namespace Bancada;

namespace {

// The pause between two lines at a cashier's pace.
constexpr int PausaDoCaixaMs = 30;

// The two reads of a sale line, as the screen makes them; the floors prepare them once.
const QString kLeProduto =
    QStringLiteral("SELECT CODIGO, NOME, UNIDADE, BALANCA, CAIXA, VALOR, VALOR FROM PRODUTOS WHERE CODIGO = ?");
const QString kLeEstoque = QStringLiteral("SELECT COALESCE(SUM(QTD), 0) FROM ESTSALDO WHERE CODIGO = ?");

// An event filter made of a function.
class Filtro : public QObject {
public:
    explicit Filtro(std::function<bool(QObject *, QEvent *)> f) : m_f(std::move(f)) {}

protected:
    bool eventFilter(QObject *o, QEvent *e) override { return m_f(o, e); }

private:
    std::function<bool(QObject *, QEvent *)> m_f;
};

double percentil(QVector<double> t, double p)
{
    if (t.isEmpty())
        return 0;
    std::sort(t.begin(), t.end());
    return t[std::min<qsizetype>(t.size() - 1, qsizetype(p * double(t.size())))];
}

QString figura(const QVector<double> &t)
{
    return QString::number(percentil(t, 0.5), 'f', 3) + QStringLiteral(" ms (") + QString::number(percentil(t, 0.1), 'f', 3)
           + QStringLiteral(" a ") + QString::number(percentil(t, 0.9), 'f', 3) + QStringLiteral(")");
}

qint64 paginasDoBanco(const QSqlDatabase &db)
{
    Leitura q(db, QStringLiteral("SELECT MON$PAGE_WRITES FROM MON$IO_STATS WHERE MON$STAT_GROUP = 0"));
    return q.exec() && q.next() ? q.value(0).toLongLong() : -1;
}

// The paints of the application's widgets: how many, and the area each window's took
// (in the window's coordinates) since the last zera().
class Pinturas : public QObject {
public:
    Pinturas() { qApp->installEventFilter(this); }
    ~Pinturas() override { qApp->removeEventFilter(this); }
    int vezes() const { return m_vezes; }
    QRegion area(const QWidget *janela) const { return m_areas.value(janela); }
    void zera() { m_areas.clear(); }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Paint && o->isWidgetType()) {
            auto *w = static_cast<QWidget *>(o);
            ++m_vezes;
            m_areas[w->window()] += static_cast<QPaintEvent *>(e)->region().translated(w->mapTo(w->window(), QPoint()));
        }
        return false;
    }

private:
    int m_vezes = 0;
    QHash<const QWidget *, QRegion> m_areas;
};

// Lets the windows paint what changed: the posted events (the update requests among
// them, and what the line left for the next turn) handled until a turn paints nothing.
void pintaAteOFim(const Pinturas &p)
{
    for (int volta = 0; volta < 20; ++volta) {
        const int antes = p.vezes();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
        if (p.vezes() == antes && volta > 0)
            return;
    }
}

// The pixels of a region.
qint64 pixels(const QRegion &r)
{
    qint64 n = 0;
    for (const QRect &q : r)
        n += qint64(q.width()) * q.height();
    return n;
}

QString areaPintada(const QVector<qint64> &areas, const QVector<QRect> &limites)
{
    if (areas.isEmpty())
        return QStringLiteral("nada");
    QVector<qint64> a = areas;
    std::sort(a.begin(), a.end());
    QRect maior;
    for (const QRect &r : limites)
        maior = maior.united(r);
    return QStringLiteral("%1 px por linha (mediana), caixa de %2x%3")
        .arg(a[a.size() / 2])
        .arg(maior.width())
        .arg(maior.height());
}

}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCommandLineParser p;
    const Opcoes o = leOpcoes(app, p, 300);
    QTemporaryDir raiz;
    qputenv("MERCAVO_RAIZ", raiz.path().toLocal8Bit());
    QDir().mkpath(Pastas::Dados());
    QStringList cupom(16);
    cupom[3] = QStringLiteral("V");   // set up: the screen does not ask for the receipt settings
    cupom[4] = QStringLiteral("S");   // stock checked
    Configuracao::GravaLinhas(Pastas::ArquivoDados(QStringLiteral("Cupom.INI")), cupom);
    int avisos = 0;
    Mensagens::DefineRespondedor([&avisos](const Mensagens::Caixa &, QString &) {
        ++avisos;
        return 0;
    });

    int status = 0;
    {
        TLogon logon;
        if (!abreLoja(logon, o.pasta))
            return 1;
        const QSqlDatabase db = logon.Conecta;
        TTabela tabela(&logon);
        Tabela = &tabela;
        Sessao.NomeOperador = QStringLiteral("BANCADA");
        Sessao.NumTerminal = 1;
        Sessao.OperadorMaster = QStringLiteral("N");

        // Every tenth product by code among those with stock for a whole run.
        QStringList codigos;
        {
            Leitura q(db, QStringLiteral("SELECT S.CODIGO FROM ESTSALDO S JOIN PRODUTOS P ON P.CODIGO = S.CODIGO "
                                         "WHERE P.VALOR > 0 AND COALESCE(P.BALANCA, 'N') <> 'S' "
                                         "GROUP BY S.CODIGO HAVING SUM(S.QTD) >= ? ORDER BY S.CODIGO"));
            q.addBindValue(o.repeticoes + 1);
            if (q.exec())
                for (int i = 0; q.next(); ++i)
                    if (i % 10 == 0)
                        codigos << q.value(0).toString().trimmed();
        }
        if (codigos.isEmpty()) {
            saida() << "falhou: loja sem produtos com estoque" << Qt::endl;
            return 1;
        }
        const ResultadoCaixa caixa = AbreCaixa(tabela, QDate::currentDate(), 0, Sessao.NomeOperador);
        tabela.TabContCaixa.Close();
        tabela.TabContData.Close();
        if (caixa.caixa == 0) {
            saida() << "falhou: abrir o caixa" << Qt::endl;
            return 1;
        }

        QVector<double> tela, minima, piso, digitacao, leitura, adicao, pintura, ritmo;
        QVector<qint64> areaTela, areaMinima;
        QVector<QRect> caixaTela, caixaMinima;
        QString textoDobra;   // the line of the second part, printed after the first
        QTextStream dobra(&textoDobra);
        qint64 paginas = 0;
        Pinturas pinturas;
        {
            TFormFatura f;
            f.show();
            if (!QTest::qWaitForWindowExposed(&f)) {
                saida() << "falhou: a tela de vendas nao se mostrou" << Qt::endl;
                return 1;
            }
            auto *e1 = f.findChild<QLineEdit *>(QStringLiteral("Edit1"));
            auto *e2 = f.findChild<QLineEdit *>(QStringLiteral("Edit2"));

            // The minimal window, of the screen's size: two line fields and a list, with
            // only what any window of these widgets does for a line.
            QWidget janela;
            auto *codigo = new QLineEdit(&janela), *quantidade = new QLineEdit(&janela);
            auto *lista = new QPlainTextEdit(&janela);
            auto *g = new QGridLayout(&janela);
            g->addWidget(codigo, 0, 0);
            g->addWidget(quantidade, 1, 0);
            g->addWidget(lista, 0, 1, 3, 1);
            g->setRowStretch(2, 1);
            quantidade->setText(QStringLiteral("1"));
            PisoNativo nativo(db);
            const int leProduto = nativo.prepara(kLeProduto);
            const int leEstoque = nativo.prepara(kLeEstoque);
            if (leProduto < 0 || leEstoque < 0) {
                saida() << "falhou: preparar o piso: " << nativo.erro() << Qt::endl;
                return 1;
            }
            const auto leituras = [&](const QString &c) {
                nativo.comeca(true);
                nativo.executa(leProduto, {c});
                nativo.executa(leEstoque, {c});
                nativo.termina();
            };
            int linhasMinima = 0;
            Filtro enter([&](QObject *obj, QEvent *e) {
                if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(e)->key() != Qt::Key_Return)
                    return false;
                if (obj == codigo) {
                    leituras(codigo->text());
                    quantidade->setFocus(Qt::TabFocusReason);
                } else {
                    ++linhasMinima;
                    lista->appendPlainText(QString::number(linhasMinima) + QLatin1Char(' ') + codigo->text()
                                           + QLatin1Char(' ') + quantidade->text());
                    codigo->clear();
                    quantidade->setText(QStringLiteral("1"));
                    codigo->setFocus(Qt::OtherFocusReason);
                }
                return true;
            });
            codigo->installEventFilter(&enter);
            quantidade->installEventFilter(&enter);
            janela.setGeometry(f.geometry());
            janela.show();
            if (!QTest::qWaitForWindowExposed(&janela)) {
                saida() << "falhou: a janela minima nao se mostrou" << Qt::endl;
                return 1;
            }
            // A window made active with its focus in the code field and everything
            // painted, before its line is timed.
            const auto ativa = [&](QWidget *w, QLineEdit *campo) {
                if (!w->isActiveWindow()) {
                    w->activateWindow();
                    if (!QTest::qWaitForWindowActive(w))
                        return false;
                }
                if (!campo->hasFocus())
                    campo->setFocus(Qt::OtherFocusReason);
                pintaAteOFim(pinturas);
                return campo->hasFocus();
            };
            if (!ativa(&f, e1)) {
                saida() << "falhou: a tela de vendas nao ficou ativa" << Qt::endl;
                return 1;
            }
            QTest::qWait(100);   // the screen's own first focus
            QElapsedTimer r;
            // One line keyed as the cashier does, to the end of its paint; its time, and
            // its parts and its painted area when asked.
            const auto linha = [&](const QString &c, bool partes) {
                pinturas.zera();
                r.start();
                QTest::keyClicks(e1, c);
                const qint64 t1 = r.nsecsElapsed();
                QTest::keyClick(e1, Qt::Key_Return);
                const qint64 t2 = r.nsecsElapsed();
                QTest::keyClick(e2, Qt::Key_Return);
                const qint64 t3 = r.nsecsElapsed();
                pintaAteOFim(pinturas);
                const qint64 t4 = r.nsecsElapsed();
                if (partes) {
                    digitacao << t1 / 1e6;
                    leitura << (t2 - t1) / 1e6;
                    adicao << (t3 - t2) / 1e6;
                    pintura << (t4 - t3) / 1e6;
                    areaTela << pixels(pinturas.area(&f));
                    caixaTela << pinturas.area(&f).boundingRect();
                }
                return t4 / 1e6;
            };
            const auto linhaMinima = [&](const QString &c) {
                pinturas.zera();
                r.start();
                QTest::keyClicks(codigo, c);
                QTest::keyClick(codigo, Qt::Key_Return);
                QTest::keyClick(quantidade, Qt::Key_Return);
                pintaAteOFim(pinturas);
                const double t = r.nsecsElapsed() / 1e6;
                areaMinima << pixels(pinturas.area(&janela));
                caixaMinima << pinturas.area(&janela).boundingRect();
                return t;
            };
            qint64 antes = paginasDoBanco(db);
            // The three take turns at going first: whichever reads a code later finds its
            // pages warm in the processor's caches.
            for (int i = 0; i < o.repeticoes; ++i) {
                const QString c = codigos.at((i * 7) % codigos.size());
                for (int lado = 0; lado < 3; ++lado) {
                    switch ((lado + i) % 3) {
                    case 0: {
                        const qint64 p0 = paginasDoBanco(db);
                        if (!ativa(&f, e1)) {
                            saida() << "falhou: a tela de vendas nao ficou ativa" << Qt::endl;
                            return 1;
                        }
                        antes += paginasDoBanco(db) - p0;   // what the activation wrote is not the line's
                        tela << linha(c, true);
                        break;
                    }
                    case 1:
                        if (!ativa(&janela, codigo)) {
                            saida() << "falhou: a janela minima nao ficou ativa" << Qt::endl;
                            return 1;
                        }
                        minima << linhaMinima(c);
                        break;
                    default:
                        r.start();
                        leituras(c);
                        piso << r.nsecsElapsed() / 1e6;
                        break;
                    }
                }
            }
            paginas = paginasDoBanco(db) - antes;
            if (tabela.TabPedido.RecordCount() != o.repeticoes || linhasMinima != o.repeticoes) {
                saida() << "falhou: " << tabela.TabPedido.RecordCount() << " linhas na tela e " << linhasMinima
                        << " na janela minima de " << o.repeticoes << ", " << avisos << " avisos" << Qt::endl;
                status = 1;
            }
            tabela.EsvaziaPedido();
            TelaVenda.LinhaPedido = 0;
            janela.hide();
            if (!ativa(&f, e1)) {
                saida() << "falhou: a tela de vendas nao ficou ativa" << Qt::endl;
                return 1;
            }
            // The same lines at a cashier's pace: a pause between two lines in which the
            // screen's event loop runs idle, as at a till, the caches cooling meanwhile.
            for (int i = 0; i < o.repeticoes; ++i) {
                if (tabela.TabPedido.RecordCount() >= 100) {
                    tabela.EsvaziaPedido();
                    TelaVenda.LinhaPedido = 0;
                }
                QTest::qWait(PausaDoCaixaMs);
                if (!ativa(&f, e1)) {
                    saida() << "falhou: a tela de vendas nao ficou ativa" << Qt::endl;
                    return 1;
                }
                ritmo << linha(codigos.at((i * 7) % codigos.size()), false);
            }
            tabela.EsvaziaPedido();
            TelaVenda.LinhaPedido = 0;
            // Two sets of codes with the same ledger added after the calendar, 40 rows
            // each by bare statements (no writer folds them); the second set folded.
            const int porConjunto = 300, linhasNovas = 40;
            QStringList soltos, dobrados;
            for (int i = 0; i < codigos.size() && dobrados.size() < porConjunto; ++i)
                (i % 2 ? dobrados : soltos) << codigos.at(i);
            {
                QSqlDatabase escrita = db;
                QSqlQuery q(escrita);
                escrita.transaction();
                q.prepare(QStringLiteral("INSERT INTO ESTFIC (CODIGO, DATA, HISTORICO, ENTRADA, SAIDA) VALUES (?, ?, ?, ?, 0)"));
                for (const QStringList *c : {&soltos, &dobrados})
                    for (const QString &codigo : *c)
                        for (int k = 0; k < linhasNovas; ++k) {
                            q.addBindValue(codigo);
                            q.addBindValue(CalendarioLoja::depois());
                            q.addBindValue(QStringLiteral("BANCADA"));
                            q.addBindValue(1.0);
                            q.exec();
                        }
                escrita.commit();
            }
            for (const QString &codigo : dobrados)
                DobraSaldo(db, codigo);
            const auto linhasDeSaldo = [&](const QStringList &c) {
                qint64 menor = -1;
                for (const QString &codigo : c) {
                    Leitura n(db, QStringLiteral("SELECT COUNT(*) FROM ESTSALDO WHERE CODIGO = ?"), Leitura::Preparada);
                    n.addBindValue(codigo);
                    if (n.exec() && n.next())
                        menor = menor < 0 ? n.value(0).toLongLong() : std::min(menor, n.value(0).toLongLong());
                }
                return menor;
            };
            const qint64 minimoSoltos = linhasDeSaldo(soltos);
            QVector<double> tSoltos, tDobrados;
            qint64 pSoltos = 0, pDobrados = 0;
            // a small shop has fewer codes than a set
            const int pares = int(std::min(soltos.size(), dobrados.size()));
            for (int i = 0; i < pares; ++i) {
                if (tabela.TabPedido.RecordCount() >= 100) {
                    tabela.EsvaziaPedido();
                    TelaVenda.LinhaPedido = 0;
                }
                const bool soltoPrimeiro = i % 2 == 0;   // the two take turns at going first
                for (int lado = 0; lado < 2; ++lado) {
                    const bool solto = (lado == 0) == soltoPrimeiro;
                    const qint64 p0 = paginasDoBanco(db);
                    const double t = linha((solto ? soltos : dobrados).at(i), false);
                    (solto ? tSoltos : tDobrados) << t;
                    (solto ? pSoltos : pDobrados) += paginasDoBanco(db) - p0;
                }
            }
            const double ms = percentil(tSoltos, 0.5), md = percentil(tDobrados, 0.5);
            dobra << "linha pela tela com saldos por dobrar (" << soltos.size() << " codigos, cada um com ao menos "
                    << minimoSoltos << " linhas de saldo): mediana " << figura(tSoltos) << "; paginas escritas " << pSoltos
                    << "; os mesmos razoes dobrados (" << dobrados.size() << " codigos): mediana " << figura(tDobrados)
                    << "; paginas escritas " << pDobrados << "; razao " << QString::number(md > 0 ? ms / md : 0, 'f', 2)
                    << " (alvo 1.2)\n";
            tabela.EsvaziaPedido();
        }

        const double m = percentil(tela, 0.5), mp = percentil(piso, 0.5), mm = percentil(minima, 0.5);
        saida() << "linha pela tela com a pintura (" << o.repeticoes << " linhas, " << codigos.size()
                << " produtos, em turnos com as outras duas): mediana " << figura(tela) << "; paginas escritas " << paginas
                << Qt::endl;
        const double mr = percentil(ritmo, 0.5);
        saida() << "  a mesma linha no ritmo do caixa (" << PausaDoCaixaMs << " ms entre as linhas, " << ritmo.size()
                << " linhas): mediana " << figura(ritmo) << "; sobre as linhas seguidas "
                << QString::number(m > 0 ? mr / m : 0, 'f', 2) << Qt::endl;
        saida() << "  a mesma linha na janela minima (dois campos e uma lista, as duas leituras) com a pintura: mediana "
                << figura(minima) << "; a tela sobre ela " << QString::number(mm > 0 ? m / mm : 0, 'f', 2)
                << " (alvo 1.2)" << Qt::endl;
        saida() << "  as duas leituras nuas: mediana " << figura(piso) << "; a tela sobre elas "
                << QString::number(mp > 0 ? m / mp : 0, 'f', 2) << "; a janela minima sobre elas "
                << QString::number(mp > 0 ? mm / mp : 0, 'f', 2) << Qt::endl;
        saida() << "  partes da linha (medianas): codigo digitado " << QString::number(percentil(digitacao, 0.5), 'f', 3)
                << " ms; Enter no codigo (leitura do produto) " << QString::number(percentil(leitura, 0.5), 'f', 3)
                << " ms; Enter na quantidade (estoque e linha) " << QString::number(percentil(adicao, 0.5), 'f', 3)
                << " ms; pintura " << QString::number(percentil(pintura, 0.5), 'f', 3) << " ms" << Qt::endl;
        saida() << "  area pintada: tela " << areaPintada(areaTela, caixaTela) << "; janela minima "
                << areaPintada(areaMinima, caixaMinima) << Qt::endl;
        dobra.flush();
        saida() << textoDobra;
        Tabela = nullptr;
        logon.FechaBancos();
    }
    Mensagens::DefineRespondedor({});
    return status;
}
