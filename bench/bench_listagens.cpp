// Times the receivable listings, the interest listing and the collection list of the
// shop's last month on a generated shop: the rows read and the report laid out, as the
// dialogs do before the preview. Each floor is the listing's own statement, prepared
// once and read to the end by bare code in the transaction the program reads it in
// (read-only and read-committed, the collection list's company block in one of its
// own), in alternating rounds.
//
//   bench_listagens --pasta DIR [--repeticoes N] [--verifica]
#include "bench/Bancada.h"
#include "bench/CalendarioLoja.h"
#include "bench/PisoNativo.h"
#include "finance/Cobranca.h"
#include "finance/ListagensTitulos.h"
#include "platform/Formato.h"

#include <QApplication>

using namespace Bancada;

int main(int argc, char **argv)
{
    // An offscreen platform lets the reports lay out with no display; a platform already set in
    // the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser p;
    const Opcoes o = leOpcoes(app, p, 10);
    return naLoja(o, [&](TLogon &logon) {
        int status = 0;
        const QSqlDatabase db = logon.Conecta;
        // The shop's last month of trade.
        const QDate inicio = CalendarioLoja::inicioUltimoMes(), fim = CalendarioLoja::fim();
        saida() << "mes " << inicio.toString(QStringLiteral("MM/yyyy")) << Qt::endl;

        // One listing to time: which listing, its label in the output, and the situation its
        // filter asks for.
        struct Caso {
            Listagem l;
            QString nome;
            int situacao;
        };
        const QList<Caso> casos{
            {Listagem::RecBaixa, QStringLiteral("receber baixadas"), 2},
            {Listagem::RecPeriodo, QStringLiteral("receber por periodo, em aberto"), 0},
            {Listagem::RecEmi, QStringLiteral("receber emitidas"), 2},
            {Listagem::RecPorCli, QStringLiteral("receber por cliente"), 2},
            {Listagem::RecJuros, QStringLiteral("receber com juros"), 0},
        };
        // Statements are prepared on the shop's own connection once, before any round, so each
        // floor round only executes them; prepara gives a handle, negative on failure.
        PisoNativo nativo(db);
        for (const Caso &c : casos) {
            FiltroListagem f;
            f.inicio = inicio;
            f.fim = fim;
            f.situacao = c.situacao;
            f.taxa = 0.33;
            f.hoje = fim;
            QVariantList valores;
            // valores goes in empty and is later handed to executa, so the floor binds whatever
            // parameters ComandoListagem put there for this filter.
            const int comando = nativo.prepara(ComandoListagem(c.l, f, valores));
            if (comando < 0) {
                saida() << "falhou: preparar o piso de " << c.nome << ": " << nativo.erro() << Qt::endl;
                return 1;
            }
            int linhas = 0;
            qint64 lidas = 0;
            bool falhou = false;
            // The program's path and the floor run in alternating rounds through alterna, which
            // writes their times into t and piso; the pair is returned so confere can take the
            // measurement again.
            const auto mede = [&] {
                double t = 0, piso = 0;
                alterna(o.repeticoes, [&](int) {
                    FonteLinhas l;
                    // A failed read marks the case and skips the layout for that round, so its
                    // time no longer covers a whole listing.
                    if (!LeListagem(db, c.l, f, l)) {
                        falhou = true;
                        return;
                    }
                    linhas = l.quantidade();
                    RelatorioListagem r(c.l, l, QStringLiteral("LOJA"), TextoData(inicio), TextoData(fim));
                    r.QuickRep1.Prepara();
                }, [&](int) {
                    // lidas is -1 when the transaction does not start or the statement fails,
                    // which later marks the case failed.
                    lidas = nativo.comeca(true) ? nativo.executa(comando, valores) : -1;
                    // termina is called first so the transaction ends on every round, even after
                    // an earlier failure; falhou only ever turns true.
                    falhou = !nativo.termina() || lidas < 0 || falhou;
                }, t, piso);
                return std::pair{t, piso};
            };
            const auto [t, piso] = mede();
            relata(c.nome + QStringLiteral(", %1 titulos, %2 lidos pelo piso (alvo 1000 ms)").arg(linhas).arg(lidas), t,
                   piso);
            // confere gets the measuring lambda itself, so it can run the same rounds again.
            confere(c.nome, t, piso, mede);
            // The floor run here reads with the same statement and parameters as in the timed
            // rounds.
            confereSemEscrita(c.nome, {db}, {&nativo}, [&] {
                falhou = !nativo.comeca(true) || nativo.executa(comando, valores) < 0 || falhou;
                falhou = !nativo.termina() || falhou;
            });
            if (falhou) {
                saida() << "falhou: " << c.nome << ": " << nativo.erro() << Qt::endl;
                status = 1;
            }
        }
        // The NOT EXISTS keeps, for each client code, only the client row with the lowest ID, so a
        // code held by several clients still joins each title once.
        const int sCobranca = nativo.prepara(QStringLiteral(
            "SELECT R.DUPLICATA, R.CODIGO, R.VENCIMENTO, R.EMISSAO, R.BAIXA, R.VALOR, R.JUROS, C.NOME, C.ENDERECO, "
            "C.CIDADE, C.ESTADO, C.FAX FROM RECARQ R "
            "LEFT JOIN CLIENTES C ON C.CODIGO = R.CODIGO "
            "AND NOT EXISTS (SELECT 1 FROM CLIENTES K WHERE K.CODIGO = C.CODIGO AND K.ID < C.ID) "
            "WHERE R.VENCIMENTO BETWEEN ? AND ? AND R.BAIXA + 0 IS NULL ORDER BY R.CODIGO, R.VENCIMENTO, R.ID"));
        const int sEmpresa = nativo.prepara(QStringLiteral("SELECT EMPRESA, ENDERECO, CIDADE, ESTADO, CNPJ FROM EMPRESA"));
        if (sCobranca < 0 || sEmpresa < 0) {
            saida() << "falhou: preparar o piso da cobranca: " << nativo.erro() << Qt::endl;
            return 1;
        }
        int linhas = 0;
        bool pisoFalhou = false;
        // Each statement in a read-only transaction of its own, as the list reads them.
        const auto pisoCobranca = [&] {
            // Only the title statement takes the month's bounds; the company statement has no
            // parameters.
            for (const int c : {sCobranca, sEmpresa}) {
                const bool ok = nativo.comeca(true)
                                && nativo.executa(c, c == sCobranca ? QVariantList{inicio, fim} : QVariantList{}) >= 0;
                // termina runs once for each statement, and a failure in either one keeps
                // pisoFalhou set.
                pisoFalhou = !nativo.termina() || !ok || pisoFalhou;
            }
        };
        const auto medeCobranca = [&] {
            double cob = 0, pisoCob = 0;
            alterna(o.repeticoes, [&](int) {
                FonteLinhas l;
                LeCobranca(db, inicio, fim, QString(), l);
                linhas = l.quantidade();
                // The company texts are read from the database inside each timed round, as part of
                // the program's path.
                TFormRelCobQui r(l, TextosEmpresa::DoBanco(db));
                r.QuickRep1.Prepara();
            }, [&](int) { pisoCobranca(); }, cob, pisoCob);
            return std::pair{cob, pisoCob};
        };
        const auto [cob, pisoCob] = medeCobranca();
        // The floor's failure is checked only after both sides have been timed, and it marks the
        // run as failed without stopping it.
        if (pisoFalhou) {
            saida() << "falhou: o piso da cobranca: " << nativo.erro() << Qt::endl;
            status = 1;
        }
        relata(QStringLiteral("lista de cobranca, %1 titulos (alvo 1000 ms)").arg(linhas), cob, pisoCob);
        confere(QStringLiteral("lista de cobranca"), cob, pisoCob, medeCobranca);
        confereSemEscrita(QStringLiteral("lista de cobranca"), {db}, {&nativo}, pisoCobranca);
        return status;
    });
}
