// Times the sale line as the cashier makes it: a code keyed into the sale screen
// (TFormFatura, offscreen), Enter, the quantity, Enter; stock check on. The mix is the
// same on every run: products of the shop with a price and stock, every tenth by code. Beside each
// line, interleaved in the same run, its floor: the same reads (product with its price,
// stock) through statements prepared once, each in a read-only transaction. Prints the
// median and the spread (10th to 90th percentile) of both, and the pages the lines wrote.
//
//   bench_tela_fatura --pasta DIR [--repeticoes LINHAS]
#include "Bancada.h"

#include <QPushButton>   // before the screen: its form holds pointers to buttons

#include "core/Leitura.h"
#include "core/Login.h"
#include "core/Sessao.h"
#include "core/UnitTabela.h"
#include "platform/Configuracao.h"
#include "platform/Mensagens.h"
#include "platform/Pastas.h"
#include "sales/SessaoCaixa.h"
#include "sales/UnitFatura.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

using namespace Bancada;

namespace {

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

            const auto pisoDaLinha = [&](const QString &codigo) {
                Leitura pr(db, QStringLiteral("SELECT CODIGO, NOME, UNIDADE, BALANCA, CAIXA, VALOR, VALOR FROM PRODUTOS "
                                              "WHERE CODIGO = ?"),
                           Leitura::Preparada);
                pr.addBindValue(codigo);
                pr.exec();
                Leitura es(db, QStringLiteral("SELECT COALESCE(SUM(QTD), 0), COUNT(*) FROM ESTSALDO WHERE CODIGO = ?"),
                           Leitura::Preparada);
                es.addBindValue(codigo);
                es.exec();
            };
            const qint64 antes = paginasEscritas(db);
            QElapsedTimer r;
            for (int i = 0; i < o.repeticoes; ++i) {
                const QString codigo = codigos.at((i * 7) % codigos.size());
                r.start();
                QTest::keyClicks(e1, codigo);
                const qint64 t1 = r.nsecsElapsed();
                QTest::keyClick(e1, Qt::Key_Return);
                const qint64 t2 = r.nsecsElapsed();
                QTest::keyClick(e2, Qt::Key_Return);
                const qint64 t3 = r.nsecsElapsed();
                tela << t3 / 1e6;
                digitacao << t1 / 1e6;
                leitura << (t2 - t1) / 1e6;
                adicao << (t3 - t2) / 1e6;
                r.start();
                pisoDaLinha(codigo);
                piso << r.nsecsElapsed() / 1e6;
            }
            paginas = paginasEscritas(db) - antes;
            if (tabela.TabPedido.RecordCount() != o.repeticoes) {
                saida() << "falhou: " << tabela.TabPedido.RecordCount() << " linhas de " << o.repeticoes << ", " << avisos
                        << " avisos" << Qt::endl;
                status = 1;
            }
            tabela.EsvaziaPedido();
        }
        const double m = percentil(tela, 0.5), mp = percentil(piso, 0.5);
        saida() << "linha pela tela (" << o.repeticoes << " linhas, " << codigos.size() << " produtos): mediana "
                << figura(tela) << "; piso " << figura(piso) << "; razao " << QString::number(mp > 0 ? m / mp : 0, 'f', 2)
                << "; paginas escritas " << paginas << Qt::endl;
        saida() << "  partes da linha (medianas): codigo digitado " << QString::number(percentil(digitacao, 0.5), 'f', 3)
                << " ms; Enter no codigo (leitura do produto) " << QString::number(percentil(leitura, 0.5), 'f', 3)
                << " ms; Enter na quantidade (estoque e linha) " << QString::number(percentil(adicao, 0.5), 'f', 3) << " ms"
                << Qt::endl;
        Tabela = nullptr;
        logon.FechaBancos();
    }
    Mensagens::DefineRespondedor({});
    return status;
}
