// Times the product and stock work on a generated shop: the stock of one product
// from the ledger (the best-seller's included), the lookup's "contains" search, a
// page of the product register and the next-code proposal.
//
//   bench_produtos --pasta DIR [--repeticoes N]
#include "bench/Bancada.h"
#include "products/SaldoEstoque.h"
#include "products/Produtos.h"

#include <QApplication>
#include <QSqlQuery>

using namespace Bancada;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCommandLineParser p;
    const Opcoes o = leOpcoes(app, p);
    const int n = o.repeticoes;
    int status = 0;
    // naLoja's result becomes main's exit code; the lambda's status is passed through it.
    return naLoja(o, [&](TLogon &logon) {
        const QSqlDatabase db = logon.Conecta;
        QStringList codigos;
        QString campeao;
        {
            QSqlQuery q(db);
            // Up to 200 product codes, in code order. Each timed round cycles through them with i
            // % size; for example, round 205 over 200 codes uses the sixth code (index 5).
            q.exec(QStringLiteral("SELECT FIRST 200 CODIGO FROM PRODUTOS ORDER BY CODIGO"));
            while (q.next())
                codigos << q.value(0).toString();
            // The best-seller is the code with the most ledger rows. If ESTFIC is empty, it stays
            // empty, and its stock is still timed with an empty code.
            q.exec(QStringLiteral("SELECT FIRST 1 CODIGO FROM ESTFIC GROUP BY CODIGO ORDER BY COUNT(*) DESC"));
            if (q.next())
                campeao = q.value(0).toString();
        }
        // With no products, nothing is timed and the exit status is 1.
        if (codigos.isEmpty()) {
            saida() << "falhou: nenhum produto" << Qt::endl;
            status = 1;
        } else {
            const double estoque = mede(n, [&](int i) { EstoqueProduto(db, codigos.at(i % codigos.size())); });
            const double estoqueCampeao = mede(n, [&](int) { EstoqueProduto(db, campeao); });
            const double contem = mede(n, [&](int) {
                QSqlQuery q(db);
                q.prepare(QStringLiteral("SELECT FIRST 100 CODIGO, NOME FROM PRODUTOS WHERE NOME LIKE ? ORDER BY NOME"));
                // The '%A%' pattern makes this a "contains" search over the whole name, capped at
                // 100 rows.
                q.addBindValue(QStringLiteral("%A%"));
                q.exec();
                while (q.next()) {}
            });
            const double pagina = mede(n, [&](int i) {
                QSqlQuery q(db);
                // Each page starts at one of the collected codes and reads the next 50 codes from
                // there.
                q.prepare(QStringLiteral("SELECT FIRST 50 CODIGO, NOME FROM PRODUTOS WHERE CODIGO >= ? ORDER BY CODIGO"));
                q.addBindValue(codigos.at(i % codigos.size()));
                q.exec();
                while (q.next()) {}
            });
            const double proximo = mede(n, [&](int) { ProximoCodigoProduto(db); });
            saida() << "estoque de um produto " << estoque << " ms; do mais vendido (" << campeao << ") " << estoqueCampeao
                  << " ms; busca 'contem' " << contem << " ms; pagina do cadastro " << pagina << " ms; proximo codigo "
                  << proximo << " ms" << Qt::endl;
        }
        return status;
    });
}
