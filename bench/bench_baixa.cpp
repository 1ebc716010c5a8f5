// Times settling one open receivable title in full on a generated shop, as the
// settlement form does it (read by its number, then the guarded update), against the
// bare read and update by minimal code. Each run settles titles of its own: the shop
// has some fewer open titles afterwards. Only titles whose number no other title holds
// are taken, since the form reads a title by its number: on a kept shop a number may
// repeat, and the form would meet the other title first.
//
//   bench_baixa --pasta DIR [--repeticoes N]
#include "bench/Bancada.h"
#include "finance/Baixa.h"

#include <QCoreApplication>
#include <QDate>
#include <QSqlQuery>

using namespace Bancada;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    const Opcoes o = leOpcoes(app, p);
    int status = 0;
    return naLoja(o, [&](TLogon &logon) {
        const QSqlDatabase db = logon.Conecta;
        QStringList abertos;
        {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("SELECT FIRST ? R.DUPLICATA FROM RECARQ R WHERE R.BAIXA IS NULL AND NOT EXISTS "
                                     "(SELECT 1 FROM RECARQ O WHERE O.DUPLICATA = R.DUPLICATA AND O.ID <> R.ID) "
                                     "ORDER BY R.ID DESC"));
            q.addBindValue(2 * o.repeticoes);
            q.exec();
            while (q.next())
                abertos << q.value(0).toString();
        }
        if (abertos.size() < 2 * o.repeticoes) {
            saida() << "falhou: a loja tem " << abertos.size() << " titulos em aberto, precisa de " << 2 * o.repeticoes
                    << Qt::endl;
            status = 1;
        } else {
            const QDate hoje(2025, 6, 30);
            int falhas = 0;
            const double baixa = mede(o.repeticoes, [&](int i) {
                Titulo t;
                if (!LeTitulo(db, abertos.at(2 * i), t)) {
                    ++falhas;
                    return;
                }
                Pagamento pg;
                pg.data = hoje;
                pg.pago = t.valor;
                pg.caixa = 1;
                pg.terminal = 1;
                if (BaixaTitulo(db, t, pg).estado != EstadoBaixa::Quitado)
                    ++falhas;
            });
            const double pura = mede(o.repeticoes, [&](int i) {
                QSqlQuery q(db);
                q.prepare(QStringLiteral("SELECT FIRST 1 ID, VALOR FROM RECARQ WHERE DUPLICATA = ? ORDER BY ID"));
                q.addBindValue(abertos.at(2 * i + 1));
                if (!q.exec() || !q.next())
                    return;
                const QVariant id = q.value(0), valor = q.value(1);
                q.finish();
                QSqlQuery u(db);
                u.prepare(QStringLiteral("UPDATE RECARQ SET BAIXA = ?, VALOR2 = ?, VALOR3 = ?, CAIXABAIXA = 1, "
                                         "TERMINALBAIXA = 1 WHERE ID = ? AND BAIXA IS NULL"));
                u.addBindValue(hoje);
                u.addBindValue(valor);
                u.addBindValue(valor);
                u.addBindValue(id);
                u.exec();
            });
            relata(QStringLiteral("baixa de um titulo"), baixa, pura);
            if (falhas) {
                saida() << "falhou: " << falhas << " baixas nao quitaram o titulo" << Qt::endl;
                status = 1;
            }
        }
        return status;
    });
}
