// Times the bulk price update over every product ("0000 - Todos") for table A and for
// tables B and C, each beside the bare UPDATE of the same rows in one transaction.
// Then the update of table A with the next full read of PRODUTOS, against the same bare
// UPDATE and the same read, in alternating rounds: the pages that read writes (the
// clean-up left behind), beside what the same read writes on the table at rest, and the
// time of both together. Every timed side starts on the database at rest: the clean-up
// a bare UPDATE leaves behind is not paid by the update timed after it. The percent is
// 0, so the shop's prices stay as they are from run to run.
//
//   bench_atupreco --pasta DIR [--repeticoes N]
#include "bench/Bancada.h"
#include "core/Leitura.h"
#include "products/AtualizaPrecos.h"

#include <QApplication>
#include <QSqlQuery>

using namespace Bancada;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCommandLineParser p;
    const Opcoes o = leOpcoes(app, p, 5);
    const int n = o.repeticoes;
    int status = 0;
    {
        TLogon logon;
        if (!abreLoja(logon, o.pasta))
            return 1;
        QSqlDatabase db = logon.Conecta;
        auto puro = [&db](const QString &sql) {
            db.transaction();
            QSqlQuery q(db);
            q.prepare(sql);
            q.addBindValue(1.0);
            if (sql.count(QLatin1Char('?')) > 1)
                q.addBindValue(1.0);
            q.exec();
            db.commit();
        };
        const auto paginas = [&db] {
            Leitura q(db, QStringLiteral("SELECT MON$PAGE_WRITES FROM MON$IO_STATS WHERE MON$STAT_GROUP = 0"));
            return q.exec() && q.next() ? q.value(0).toLongLong() : -1;
        };
        const auto leTudo = [&](qint64 &escritas) {
            const qint64 antes = paginas();
            Leitura q(db, QStringLiteral("SELECT CODIGO, CUSTO, VALOR, VALOR1, VALOR2 FROM PRODUTOS"));
            q.exec();
            escritas += paginas() - antes;
        };
        // Untimed: reads of the table until one writes no more than a read at rest does (its
        // own header and inventory pages), the old versions collected and the cache written.
        const auto repousa = [&] {
            for (int i = 0; i < 20; ++i) {
                qint64 escritas = 0;
                leTudo(escritas);
                if (i > 0 && escritas <= 2)
                    return;
            }
        };
        // The two sides alternate, each from the database at rest.
        int linhas = 0;
        QVector<double> a, aPuro, bc, bcPuro;
        QElapsedTimer r;
        for (int i = 0; i < n; ++i) {
            repousa();
            r.start();
            const ResultadoPrecos x = AtualizaPercentual(db, QStringLiteral("0000 - Todos"), ColunaPercentual::TabelaA, 0);
            a << r.nsecsElapsed() / 1e6;
            if (!x.ok)
                status = 1;
            linhas = x.produtos;
            repousa();
            r.start();
            puro(QStringLiteral("UPDATE PRODUTOS SET VALOR = COALESCE(VALOR, 0) * ?"));
            aPuro << r.nsecsElapsed() / 1e6;
        }
        for (int i = 0; i < n; ++i) {
            repousa();
            r.start();
            if (!AtualizaTabelasBC(db, QStringLiteral("0000 - Todos"), 0, 0.0).ok)
                status = 1;
            bc << r.nsecsElapsed() / 1e6;
            repousa();
            r.start();
            puro(QStringLiteral("UPDATE PRODUTOS SET VALOR1 = COALESCE(VALOR, 0) * ?, VALOR2 = COALESCE(VALOR, 0) * ?"));
            bcPuro << r.nsecsElapsed() / 1e6;
        }
        // The update followed by the next reader of the whole table.
        QVector<double> comLeitura, puroComLeitura;
        qint64 escritasPrograma = 0, escritasPuro = 0;
        for (int i = 0; i < n; ++i) {
            repousa();
            r.start();
            if (!AtualizaPercentual(db, QStringLiteral("0000 - Todos"), ColunaPercentual::TabelaA, 0).ok)
                status = 1;
            leTudo(escritasPrograma);
            comLeitura << r.nsecsElapsed() / 1e6;
            repousa();
            r.start();
            puro(QStringLiteral("UPDATE PRODUTOS SET VALOR = COALESCE(VALOR, 0) * ?"));
            leTudo(escritasPuro);
            puroComLeitura << r.nsecsElapsed() / 1e6;
        }
        // The same read on the table at rest: what any full read writes (the transactions' own
        // header and inventory pages, pushed out of the cache by a table larger than it).
        repousa();
        qint64 emRepouso = 0;
        leTudo(emRepouso);
        saida() << "produtos atualizados: " << linhas << Qt::endl;
        relata(QStringLiteral("tabela A, 0000 - Todos"), mediana(a), mediana(aPuro));
        relata(QStringLiteral("tabelas B e C, 0000 - Todos"), mediana(bc), mediana(bcPuro));
        relata(QStringLiteral("tabela A e a leitura seguinte de PRODUTOS (alvo 1.3)"), mediana(comLeitura),
               mediana(puroComLeitura));
        saida() << "paginas escritas pela leitura seguinte, em " << n << " rodadas: depois da atualizacao "
                << escritasPrograma << "; depois do UPDATE puro " << escritasPuro
                << "; uma leitura da tabela em repouso: " << emRepouso << Qt::endl;
        if (status)
            saida() << "falhou: a atualizacao devolveu erro" << Qt::endl;
        logon.FechaBancos();
    }
    return status;
}
