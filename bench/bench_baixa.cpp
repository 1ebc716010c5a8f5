// Times settling one open receivable title in full on a generated shop, as the
// settlement form does it (read by its number in a read-only read-committed transaction,
// then the update in a read-write transaction of its own), against the same read and
// update prepared once and run by bare code in the same two kinds of transaction, in
// alternating rounds. Each run settles titles
// of its own, added first with no customer and dated after the shop's calendar, so no
// month-based member or customer's debt reads them. Only titles whose number no other
// title holds are taken, since the form reads a title by its number.
//
//   bench_baixa --pasta DIR [--repeticoes N] [--verifica]
#include "bench/Bancada.h"
#include "bench/CalendarioLoja.h"
#include "finance/Baixa.h"
#include "finance/TitulosPagar.h"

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
        PisoNativo piso(db);
        const int le = piso.prepara(QStringLiteral(
            "SELECT FIRST 1 ID, DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, BAIXA, VALOR, JUROS, VALOR1, VALOR2, VALOR3, "
            "TIPO, BANCO, VENDEDOR, TERMINAL, CAIXA, NFISCAL, CAIXABAIXA, TERMINALBAIXA FROM RECARQ WHERE DUPLICATA = ? "
            "ORDER BY ID"));
        const int baixa1 = piso.prepara(QStringLiteral(
            "UPDATE RECARQ SET BAIXA = ?, VALOR1 = ?, VALOR2 = ?, VALOR3 = ?, CAIXABAIXA = ?, TERMINALBAIXA = ?, "
            "JUROS = ? WHERE ID = ? AND BAIXA IS NULL AND COALESCE(VALOR2, 0) = ?"));
        if (le < 0 || baixa1 < 0) {
            saida() << "falhou: preparar o piso: " << piso.erro() << Qt::endl;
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
            // The row's ID is the read's first column; the title's value the 10,00 every
            // title of the run holds.
            bool ok = piso.comeca(true) && piso.executa(le, {abertos.at(2 * i + 1)}) == 1;
            const qint64 id = piso.ultimo();
            ok = piso.termina() && ok;
            ok = ok && piso.comeca(false)
                 && piso.executa(baixa1, {dia, 10.0, 10.0, 10.0, 1, 1, 0.0, id, 0.0}) >= 0;
            if (!piso.termina(ok) || !ok)
                ++falhas;
        }, baixa, pura);
        relata(QStringLiteral("baixa de um titulo"), baixa, pura);
        confere(QStringLiteral("baixa de um titulo"), baixa, pura);
        if (falhas) {
            saida() << "falhou: " << falhas << " baixas nao quitaram o titulo: " << piso.erro() << Qt::endl;
            return 1;
        }

        // A payable title looked up by its number, as the payables form does at each
        // number left, against the same read prepared once in a read-only transaction;
        // the pages the program's reads wrote over the run.
        const QString pagar = QStringLiteral("BANCADA-PAG");
        {
            QSqlQuery ins(db);
            ins.prepare(QStringLiteral("INSERT INTO PAGARQ (DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, VALOR) "
                                       "VALUES (?, 1, 'BANCADA', ?, ?, 10)"));
            for (const QVariant &v : {QVariant(pagar), QVariant(dia), QVariant(dia)})
                ins.addBindValue(v);
            if (!ins.exec()) {
                saida() << "falhou: gravar o titulo a pagar: " << ins.lastError().text() << Qt::endl;
                return 1;
            }
        }
        const int lePagar = piso.prepara(QStringLiteral(
            "SELECT FIRST 1 ID, DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, BAIXA, VALOR, JUROS, TIPO, BANCO, OBS "
            "FROM PAGARQ WHERE DUPLICATA = CAST(? AS VARCHAR(15)) ORDER BY ID"));
        if (lePagar < 0) {
            saida() << "falhou: preparar o piso: " << piso.erro() << Qt::endl;
            return 1;
        }
        TituloPagar tp;
        LeTituloPagar(db, pagar, tp);   // prepared, the cache warm
        const qint64 antes = paginasEscritas(db);
        double leitura = 0, leituraPura = 0;
        alterna(o.repeticoes, [&](int) {
            if (!LeTituloPagar(db, pagar, tp))
                ++falhas;
        }, [&](int) {
            const bool ok = piso.comeca(true) && piso.executa(lePagar, {pagar}) == 1;
            if (!piso.termina() || !ok)
                ++falhas;
        }, leitura, leituraPura);
        const qint64 paginas = antes >= 0 ? paginasEscritas(db) - antes : -1;
        relata(QStringLiteral("leitura de um titulo a pagar pelo numero"), leitura, leituraPura);
        saida() << "leitura de um titulo a pagar pelo numero: paginas escritas " << paginas << " ("
                << o.repeticoes << " leituras do programa e " << o.repeticoes << " do piso; alvo 0)" << Qt::endl;
        if (falhas || paginas != 0) {
            saida() << "falhou: a leitura do titulo a pagar " << (falhas ? "nao leu o titulo" : "escreveu paginas")
                    << Qt::endl;
            return 1;
        }
        return 0;
    });
}
