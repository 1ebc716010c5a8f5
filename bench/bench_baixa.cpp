// Times settling one open receivable title in full on a generated shop, as the
// settlement form does it (read by its number, then the guarded update), against the
// bare read and update by minimal code, in alternating rounds. Each run settles titles
// of its own, added first with no customer and dated after the shop's calendar, so no
// month-based member or customer's debt reads them. Only titles whose number no other
// title holds are taken, since the form reads a title by its number.
//
//   bench_baixa --pasta DIR [--repeticoes N]
#include "bench/Bancada.h"
#include "bench/CalendarioLoja.h"
#include "finance/Baixa.h"

#include <QCoreApplication>
#include <QDate>
#include <QSqlError>
#include <QSqlQuery>

using namespace Bancada;

namespace {

// 2n open titles of 10,00 dated dia, numbered from the titles' counter; their numbers.
QStringList titulosProprios(const QSqlDatabase &db, const QDate &dia, int n)
{
    QStringList numeros;
    QSqlQuery g(db), i(db), u(db);
    g.prepare(QStringLiteral("SELECT GEN_ID(Recarq, 1) FROM GeraID"));
    i.prepare(QStringLiteral("INSERT INTO RECARQ (DUPLICATA, NOME, EMISSAO, VENCIMENTO, VALOR, TERMINAL, CAIXA) "
                             "VALUES (?, 'BANCADA', ?, ?, 10, 1, 1)"));
    u.prepare(QStringLiteral("SELECT FIRST 1 1 FROM RECARQ WHERE DUPLICATA = ?"));
    while (numeros.size() < 2 * n) {
        if (!g.exec() || !g.next())
            return {};
        const QString numero = QStringLiteral("98.%1").arg(g.value(0).toLongLong(), 9, 10, QLatin1Char('0'));
        u.addBindValue(numero);
        if (!u.exec())
            return {};
        if (u.next())
            continue;   // the number is held already
        for (const QVariant &v : {QVariant(numero), QVariant(dia), QVariant(dia)})
            i.addBindValue(v);
        if (!i.exec())
            return {};
        numeros << numero;
    }
    return numeros;
}

}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    const Opcoes o = leOpcoes(app, p);
    return naLoja(o, [&](TLogon &logon) {
        const QSqlDatabase db = logon.Conecta;
        const QDate dia = CalendarioLoja::depois();
        const QStringList abertos = titulosProprios(db, dia, o.repeticoes);
        if (abertos.size() < 2 * o.repeticoes) {
            saida() << "falhou: gravar os titulos a baixar: " << db.lastError().text() << Qt::endl;
            return 1;
        }
        int falhas = 0;
        double baixa = 0, pura = 0;
        alterna(o.repeticoes, [&](int i) {
            Titulo t;
            if (!LeTitulo(db, abertos.at(2 * i), t)) {
                ++falhas;
                return;
            }
            Pagamento pg;
            pg.data = dia;
            pg.pago = t.valor;
            pg.caixa = 1;
            pg.terminal = 1;
            if (BaixaTitulo(db, t, pg).estado != EstadoBaixa::Quitado)
                ++falhas;
        }, [&](int i) {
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
            u.addBindValue(dia);
            u.addBindValue(valor);
            u.addBindValue(valor);
            u.addBindValue(id);
            u.exec();
        }, baixa, pura);
        relata(QStringLiteral("baixa de um titulo"), baixa, pura);
        if (falhas) {
            saida() << "falhou: " << falhas << " baixas nao quitaram o titulo" << Qt::endl;
            return 1;
        }
        return 0;
    });
}
