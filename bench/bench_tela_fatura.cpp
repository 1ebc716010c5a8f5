// Times the sale line as the cashier makes it: a code keyed into the sale screen
// (TFormFatura, offscreen), Enter, the quantity, Enter; stock check on. The mix is the
// same on every run: products of the shop with a price and stock, every tenth by code.
// Beside each line, in alternating rounds in the same run, its floor: the same two reads
// (product with its price, stock) by bare code on the engine's API, each statement
// prepared once, both in one read-only transaction (PisoNativo). Prints the median and
// the spread (10th to 90th percentile) of both, and the pages the lines wrote.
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
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

using namespace Bancada;

namespace {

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

qint64 paginasEscritas(const QSqlDatabase &db)
{
    Leitura q(db, QStringLiteral("SELECT MON$PAGE_WRITES FROM MON$IO_STATS WHERE MON$STAT_GROUP = 0"));
    return q.exec() && q.next() ? q.value(0).toLongLong() : -1;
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

        QVector<double> tela, piso, digitacao, leitura, adicao;
        QString textoDobra;   // the line of the second part, printed after the first
        QTextStream dobra(&textoDobra);
        qint64 paginas = 0;
        {
            TFormFatura f;
            f.show();
            QApplication::setActiveWindow(&f);
            if (!QTest::qWaitForWindowActive(&f)) {
                saida() << "falhou: a tela de vendas nao ficou ativa" << Qt::endl;
                return 1;
            }
            auto *e1 = f.findChild<QLineEdit *>(QStringLiteral("Edit1"));
            auto *e2 = f.findChild<QLineEdit *>(QStringLiteral("Edit2"));
            QTest::qWait(100);   // the screen's own first focus
            e1->setFocus();

            PisoNativo nativo(db);
            const int leProduto = nativo.prepara(kLeProduto);
            const int leEstoque = nativo.prepara(kLeEstoque);
            if (leProduto < 0 || leEstoque < 0) {
                saida() << "falhou: preparar o piso: " << nativo.erro() << Qt::endl;
                return 1;
            }
            const auto pisoDaLinha = [&](const QString &codigo) {
                nativo.comeca(true);
                nativo.executa(leProduto, {codigo});
                nativo.executa(leEstoque, {codigo});
                nativo.termina();
            };
            QElapsedTimer r;
            // One line keyed as the cashier does; its time, and its parts when asked.
            const auto linha = [&](const QString &codigo, bool partes) {
                r.start();
                QTest::keyClicks(e1, codigo);
                const qint64 t1 = r.nsecsElapsed();
                QTest::keyClick(e1, Qt::Key_Return);
                const qint64 t2 = r.nsecsElapsed();
                QTest::keyClick(e2, Qt::Key_Return);
                const qint64 t3 = r.nsecsElapsed();
                if (partes) {
                    digitacao << t1 / 1e6;
                    leitura << (t2 - t1) / 1e6;
                    adicao << (t3 - t2) / 1e6;
                }
                return t3 / 1e6;
            };
            const qint64 antes = paginasEscritas(db);
            // The two take turns at going first: whichever reads a code second finds its
            // pages warm in the processor's caches.
            const auto rodaPiso = [&](const QString &codigo) {
                r.start();
                pisoDaLinha(codigo);
                piso << r.nsecsElapsed() / 1e6;
            };
            for (int i = 0; i < o.repeticoes; ++i) {
                const QString codigo = codigos.at((i * 7) % codigos.size());
                if (i % 2)
                    rodaPiso(codigo);
                tela << linha(codigo, true);
                if (i % 2 == 0)
                    rodaPiso(codigo);
            }
            paginas = paginasEscritas(db) - antes;
            if (tabela.TabPedido.RecordCount() != o.repeticoes) {
                saida() << "falhou: " << tabela.TabPedido.RecordCount() << " linhas de " << o.repeticoes << ", " << avisos
                        << " avisos" << Qt::endl;
                status = 1;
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
                    const qint64 p0 = paginasEscritas(db);
                    const double t = linha((solto ? soltos : dobrados).at(i), false);
                    (solto ? tSoltos : tDobrados) << t;
                    (solto ? pSoltos : pDobrados) += paginasEscritas(db) - p0;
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

        // The toolkit's share: the same keys into plain fields of a window of their own,
        // with only what any screen of these widgets does for a line (the two reads on the
        // engine's API in one read-only transaction, the name and price shown, the line
        // and the total listed, the fields cleared, the focus moved) and no code of ours.
        QVector<double> nua;
        {
            QWidget janela;
            auto *codigo = new QLineEdit(&janela), *quantidade = new QLineEdit(&janela), *preco = new QLineEdit(&janela);
            auto *nome = new QLabel(&janela), *total = new QLabel(&janela);
            auto *lista = new QPlainTextEdit(&janela);
            auto *g = new QGridLayout(&janela);
            g->addWidget(codigo, 0, 0);
            g->addWidget(nome, 1, 0);
            g->addWidget(quantidade, 2, 0);
            g->addWidget(preco, 3, 0);
            g->addWidget(lista, 0, 1, 4, 1);
            g->addWidget(total, 4, 1);
            quantidade->setText(QStringLiteral("1"));
            PisoNativo nativo(db);
            const int leProduto = nativo.prepara(kLeProduto);
            const int leEstoque = nativo.prepara(kLeEstoque);
            int linhas = 0;
            Filtro enter([&](QObject *obj, QEvent *e) {
                if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(e)->key() != Qt::Key_Return)
                    return false;
                if (obj == codigo) {
                    nativo.comeca(true);
                    nativo.executa(leProduto, {codigo->text()});
                    nativo.executa(leEstoque, {codigo->text()});
                    nativo.termina();
                    nome->setText(QStringLiteral("PRODUTO ") + codigo->text());
                    preco->setText(QStringLiteral("1,00"));
                    quantidade->setFocus(Qt::TabFocusReason);
                } else {
                    ++linhas;
                    lista->appendPlainText(QString::number(linhas) + QLatin1Char(' ') + codigo->text() + QLatin1Char(' ')
                                           + quantidade->text() + QLatin1Char(' ') + preco->text());
                    total->setText(QString::number(linhas));
                    codigo->clear();
                    preco->clear();
                    quantidade->setText(QStringLiteral("1"));
                    codigo->setFocus(Qt::OtherFocusReason);
                }
                return true;
            });
            codigo->installEventFilter(&enter);
            quantidade->installEventFilter(&enter);
            janela.show();
            QApplication::setActiveWindow(&janela);
            if (!QTest::qWaitForWindowActive(&janela)) {
                saida() << "falhou: a janela nua nao ficou ativa" << Qt::endl;
                return 1;
            }
            codigo->setFocus();
            QElapsedTimer r;
            for (int i = 0; i < o.repeticoes; ++i) {
                const QString c = codigos.at((i * 7) % codigos.size());
                r.start();
                QTest::keyClicks(codigo, c);
                QTest::keyClick(codigo, Qt::Key_Return);
                QTest::keyClick(quantidade, Qt::Key_Return);
                nua << r.nsecsElapsed() / 1e6;
            }
        }

        const double m = percentil(tela, 0.5), mp = percentil(piso, 0.5), mn = percentil(nua, 0.5);
        saida() << "linha pela tela (" << o.repeticoes << " linhas, " << codigos.size() << " produtos): mediana "
                << figura(tela) << "; piso " << figura(piso) << "; razao " << QString::number(mp > 0 ? m / mp : 0, 'f', 2)
                << "; paginas escritas " << paginas << Qt::endl;
        saida() << "  a mesma linha em campos nus do toolkit, com as duas leituras (sem piso de mesmo trabalho): mediana "
                << figura(nua) << "; a tela sobre ela " << QString::number(mn > 0 ? m / mn : 0, 'f', 2) << Qt::endl;
        saida() << "  partes da linha (medianas): codigo digitado " << QString::number(percentil(digitacao, 0.5), 'f', 3)
                << " ms; Enter no codigo (leitura do produto) " << QString::number(percentil(leitura, 0.5), 'f', 3)
                << " ms; Enter na quantidade (estoque e linha) " << QString::number(percentil(adicao, 0.5), 'f', 3) << " ms"
                << Qt::endl;
        dobra.flush();
        saida() << textoDobra;
        Tabela = nullptr;
        logon.FechaBancos();
    }
    Mensagens::DefineRespondedor({});
    return status;
}
