// Times processing one supplier invoice of --linhas lines on a generated shop, as the
// goods entry does it (titles, ledger rows, average cost, cost and stock of each
// product, in one transaction), against the bare inserts and updates of the same rows.
// Each run adds its entries to the shop's ledger.
//
//   bench_entradanf --pasta DIR [--repeticoes N] [--linhas N]
#include "bench/Bancada.h"
#include "core/Transacao.h"
#include "products/EntradaNF.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QSqlQuery>

using namespace Bancada;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.addOption({QStringLiteral("linhas"), QStringLiteral("linhas da nota"), QStringLiteral("n"), QStringLiteral("30")});
    const Opcoes o = leOpcoes(app, p, 10);
    const int linhas = std::max(1, p.value(QStringLiteral("linhas")).toInt());
    int status = 0;
    {
        TLogon logon;
        if (!abreLoja(logon, o.pasta))
            return 1;
        const QSqlDatabase db = logon.Conecta;
        QStringList codigos;
        {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("SELECT FIRST ? CODIGO FROM PRODUTOS ORDER BY ID"));
            q.addBindValue(linhas);
            q.exec();
            while (q.next())
                codigos << q.value(0).toString();
        }
        if (codigos.size() < linhas) {
            saida() << "falhou: a loja tem " << codigos.size() << " produtos, a nota precisa de " << linhas << Qt::endl;
            return 1;
        }
        int falhas = 0;
        const double entrada = mede(o.repeticoes, [&](int i) {
            // One title per invoice, numbered so that a kept shop never holds it already.
            PreparaTitulo(db, QStringLiteral("B%1-%2").arg(QDateTime::currentSecsSinceEpoch() % 10000000).arg(i),
                          QStringLiteral("10/07/25"), QStringLiteral("100"));
            NotaEntrada n;
            n.numero = QString::number(9000 + i);
            n.data = QDate(2025, 6, 30);
            n.obs = QStringLiteral("BANCADA");
            n.fornecedor = 1;
            for (int l = 0; l < linhas; ++l)
                n.linhas << LinhaEntrada{codigos.at(l), QString(), 2, 7.5 + l, 0};
            if (!ProcessaEntrada(db, n).isEmpty())
                ++falhas;
        });
        const double pura = mede(o.repeticoes, [&](int i) {
            Transacao t(db);
            QSqlQuery q(db);
            q.prepare(QStringLiteral("INSERT INTO PAGARQ (DUPLICATA, CODIGO, VALOR) VALUES (?, 1, 100)"));
            q.addBindValue(QStringLiteral("PURO%1").arg(i));
            q.exec();
            q.prepare(QStringLiteral("INSERT INTO PAGFIC (DUPLICATA, CODIGO, VALOR, DC) VALUES (?, 1, 100, 'D')"));
            q.addBindValue(QStringLiteral("PURO%1").arg(i));
            q.exec();
            for (int l = 0; l < linhas; ++l) {
                q.prepare(QStringLiteral("INSERT INTO ESTFIC (CODIGO, DATA, HISTORICO, ENTRADA) VALUES (?, ?, 'NF:PURO', 2)"));
                q.addBindValue(codigos.at(l));
                q.addBindValue(QDate(2025, 6, 30));
                q.exec();
                q.prepare(QStringLiteral("UPDATE PRODUTOS SET MEDIO = ?, CUSTO = ?, ESTGERAL = ESTGERAL + 2 WHERE CODIGO = ?"));
                q.addBindValue(7.5 + l);
                q.addBindValue(7.5 + l);
                q.addBindValue(codigos.at(l));
                q.exec();
            }
            t.commit();
        });
        relata(QStringLiteral("entrada de nota de %1 linhas").arg(linhas), entrada, pura);
        if (falhas) {
            saida() << "falhou: " << falhas << " entradas nao foram gravadas" << Qt::endl;
            status = 1;
        }
        logon.FechaBancos();
    }
    return status;
}
