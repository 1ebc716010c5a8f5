// Times the product and stock work on a generated shop: the stock of one product
// from the ledger (the best-seller's included), the lookup's "contains" search, a
// page of the product register and the next-code proposal.
//
//   bench_produtos --pasta DIR [--repeticoes N]
#include "core/Login.h"
#include "core/SaldoEstoque.h"
#include "products/Produtos.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTextStream>
#include <algorithm>
#include <functional>

static QTextStream saida(stdout);

static double mede(int n, const std::function<void(int)> &f)
{
    QVector<double> t;
    QElapsedTimer r;
    for (int i = 0; i < n; ++i) {
        r.start();
        f(i);
        t << r.nsecsElapsed() / 1e6;
    }
    std::sort(t.begin(), t.end());
    return t.isEmpty() ? 0 : t[t.size() / 2];
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCommandLineParser p;
    p.addOption({QStringLiteral("pasta"), QStringLiteral("pasta dos bancos gerados"), QStringLiteral("pasta")});
    p.addOption({QStringLiteral("repeticoes"), QStringLiteral("repetições"), QStringLiteral("n"), QStringLiteral("20")});
    p.process(app);
    const QString pasta = p.value(QStringLiteral("pasta"));
    const int n = std::max(1, p.value(QStringLiteral("repeticoes")).toInt());
    int status = 0;
    {
        TLogon logon;
        if (!logon.AbreBancos(pasta + QStringLiteral("/KESAQUINTOR16.FDB"), pasta + QStringLiteral("/QINTCHEQUES16.FDB"),
                              pasta + QStringLiteral("/KesaLocal16.FDB"))) {
            saida << "falhou: abrir os bancos em " << pasta << Qt::endl;
            return 1;
        }
        const QSqlDatabase db = logon.Conecta;
        QStringList codigos;
        QString campeao;
        {
            QSqlQuery q(db);
            q.exec(QStringLiteral("SELECT FIRST 200 CODIGO FROM PRODUTOS ORDER BY CODIGO"));
            while (q.next())
                codigos << q.value(0).toString();
            q.exec(QStringLiteral("SELECT FIRST 1 CODIGO FROM ESTFIC GROUP BY CODIGO ORDER BY COUNT(*) DESC"));
            if (q.next())
                campeao = q.value(0).toString();
        }
        if (codigos.isEmpty()) {
            saida << "falhou: nenhum produto" << Qt::endl;
            status = 1;
        } else {
            const double estoque = mede(n, [&](int i) { EstoqueProduto(db, codigos.at(i % codigos.size())); });
            const double estoqueCampeao = mede(n, [&](int) { EstoqueProduto(db, campeao); });
            const double contem = mede(n, [&](int) {
                QSqlQuery q(db);
                q.prepare(QStringLiteral("SELECT FIRST 100 CODIGO, NOME FROM PRODUTOS WHERE NOME LIKE ? ORDER BY NOME"));
                q.addBindValue(QStringLiteral("%A%"));
                q.exec();
                while (q.next()) {}
            });
            const double pagina = mede(n, [&](int i) {
                QSqlQuery q(db);
                q.prepare(QStringLiteral("SELECT FIRST 50 CODIGO, NOME FROM PRODUTOS WHERE CODIGO >= ? ORDER BY CODIGO"));
                q.addBindValue(codigos.at(i % codigos.size()));
                q.exec();
                while (q.next()) {}
            });
            const double proximo = mede(n, [&](int) { ProximoCodigoProduto(db); });
            saida << "estoque de um produto " << estoque << " ms; do mais vendido (" << campeao << ") " << estoqueCampeao
                  << " ms; busca 'contem' " << contem << " ms; pagina do cadastro " << pagina << " ms; proximo codigo "
                  << proximo << " ms" << Qt::endl;
        }
        logon.FechaBancos();
    }
    return status;
}
