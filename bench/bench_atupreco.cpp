// Times the bulk price update over every product ("0000 - Todos") for table A and for
// tables B and C, each beside the bare UPDATE of the same rows in one transaction.
// The percent is 0, so the shop's prices stay as they are from run to run.
//
//   bench_atupreco --pasta DIR [--repeticoes N]
#include "bench/Bancada.h"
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
        int linhas = 0;
        const double a = mede(n, [&](int) {
            const ResultadoPrecos r = AtualizaPercentual(db, QStringLiteral("0000 - Todos"), ColunaPercentual::TabelaA, 0);
            if (!r.ok)
                status = 1;
            linhas = r.produtos;
        });
        const double aPuro = mede(n, [&](int) { puro(QStringLiteral("UPDATE PRODUTOS SET VALOR = COALESCE(VALOR, 0) * ?")); });
        const double bc = mede(n, [&](int) {
            if (!AtualizaTabelasBC(db, QStringLiteral("0000 - Todos"), 0, 0.0).ok)
                status = 1;
        });
        const double bcPuro = mede(n, [&](int) {
            puro(QStringLiteral("UPDATE PRODUTOS SET VALOR1 = COALESCE(VALOR, 0) * ?, VALOR2 = COALESCE(VALOR, 0) * ?"));
        });
        saida() << "produtos atualizados: " << linhas << Qt::endl;
        relata(QStringLiteral("tabela A, 0000 - Todos"), a, aPuro);
        relata(QStringLiteral("tabelas B e C, 0000 - Todos"), bc, bcPuro);
        if (status)
            saida() << "falhou: a atualizacao devolveu erro" << Qt::endl;
        logon.FechaBancos();
    }
    return status;
}
