// Times the receivable listings, the interest listing and the collection list of one
// month on a generated shop: the rows read and the report laid out, as the dialogs do
// before the preview. The floor of each listing is the same indexed statement read to
// the end by bare code; the collection list's is its own statement, prepared once and
// read to the end in the read-write transaction a plain query takes, as the program
// reads it, with the company block, in alternating rounds.
//
//   bench_listagens --pasta DIR [--repeticoes N]
#include "bench/Bancada.h"
#include "bench/CalendarioLoja.h"
#include "bench/PisoNativo.h"
#include "finance/Cobranca.h"
#include "finance/ListagensTitulos.h"
#include "platform/Formato.h"

#include <QApplication>
#include <QSqlQuery>

using namespace Bancada;

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser p;
    const Opcoes o = leOpcoes(app, p, 10);
    int status = 0;
    {
        TLogon logon;
        if (!abreLoja(logon, o.pasta))
            return 1;
        const QSqlDatabase db = logon.Conecta;
        // The shop's last month of trade.
        const QDate inicio = CalendarioLoja::inicioUltimoMes(), fim = CalendarioLoja::fim();
        saida() << "mes " << inicio.toString(QStringLiteral("MM/yyyy")) << Qt::endl;

        const auto piso = [&](const QString &coluna, const QString &extra) {
            return mede(o.repeticoes, [&](int) {
                QSqlQuery q(db);
                q.setForwardOnly(true);
                q.prepare(QStringLiteral("SELECT DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, BAIXA, VALOR, JUROS, "
                                         "TIPO, HORA FROM RECARQ WHERE ")
                          + coluna + QStringLiteral(" BETWEEN ? AND ?") + extra + QStringLiteral(" ORDER BY ") + coluna);
                q.addBindValue(inicio);
                q.addBindValue(fim);
                q.exec();
                while (q.next()) {}
            });
        };
        struct Caso {
            Listagem l;
            QString nome;
            QString coluna;
            QString extra;
            int situacao;
        };
        const QList<Caso> casos{
            {Listagem::RecBaixa, QStringLiteral("receber baixadas"), QStringLiteral("BAIXA"), QString(), 2},
            {Listagem::RecPeriodo, QStringLiteral("receber por periodo, em aberto"), QStringLiteral("EMISSAO"),
             QStringLiteral(" AND BAIXA IS NULL"), 0},
            {Listagem::RecEmi, QStringLiteral("receber emitidas"), QStringLiteral("EMISSAO"), QString(), 2},
            {Listagem::RecPorCli, QStringLiteral("receber por cliente"), QStringLiteral("VENCIMENTO"),
             QStringLiteral(" AND CODIGO IS NOT NULL"), 2},
            {Listagem::RecJuros, QStringLiteral("receber com juros"), QStringLiteral("VENCIMENTO"),
             QStringLiteral(" AND BAIXA IS NULL"), 0},
        };
        for (const Caso &c : casos) {
            int linhas = 0;
            bool falhou = false;
            const double t = mede(o.repeticoes, [&](int) {
                FiltroListagem f;
                f.inicio = inicio;
                f.fim = fim;
                f.situacao = c.situacao;
                f.taxa = 0.33;
                f.hoje = fim;
                FonteLinhas l;
                if (!LeListagem(db, c.l, f, l)) {
                    falhou = true;
                    return;
                }
                linhas = l.quantidade();
                RelatorioListagem r(c.l, l, QStringLiteral("LOJA"), TextoData(inicio), TextoData(fim));
                r.QuickRep1.Prepara();
            });
            relata(c.nome + QStringLiteral(", %1 titulos (alvo 1000 ms)").arg(linhas), t, piso(c.coluna, c.extra));
            if (falhou) {
                saida() << "falhou: " << c.nome << Qt::endl;
                status = 1;
            }
        }
        PisoNativo nativo(db);
        const int sCobranca = nativo.prepara(QStringLiteral(
            "SELECT R.DUPLICATA, R.CODIGO, R.VENCIMENTO, R.EMISSAO, R.BAIXA, R.VALOR, R.JUROS, C.NOME, C.ENDERECO, "
            "C.CIDADE, C.ESTADO, C.FAX FROM RECARQ R "
            "LEFT JOIN CLIENTES C ON C.ID = (SELECT FIRST 1 K.ID FROM CLIENTES K WHERE K.CODIGO = R.CODIGO ORDER BY K.ID) "
            "WHERE R.VENCIMENTO BETWEEN ? AND ? AND R.BAIXA IS NULL ORDER BY R.CODIGO, R.VENCIMENTO, R.ID"));
        const int sEmpresa = nativo.prepara(QStringLiteral("SELECT EMPRESA, ENDERECO, CIDADE, ESTADO, CNPJ FROM EMPRESA"));
        if (sCobranca < 0 || sEmpresa < 0) {
            saida() << "falhou: preparar o piso da cobranca: " << nativo.erro() << Qt::endl;
            return 1;
        }
        int linhas = 0;
        double cob = 0, pisoCob = 0;
        bool pisoFalhou = false;
        alterna(o.repeticoes, [&](int) {
            FonteLinhas l;
            LeCobranca(db, inicio, fim, QString(), l);
            linhas = l.quantidade();
            TFormRelCobQui r(l, TextosEmpresa::DoBanco(db));
            r.QuickRep1.Prepara();
        }, [&](int) {
            // Each statement in a transaction of its own, as a plain query runs.
            for (const int c : {sCobranca, sEmpresa}) {
                const bool ok = nativo.comeca(false)
                                && nativo.executa(c, c == sCobranca ? QVariantList{inicio, fim} : QVariantList{}) >= 0;
                pisoFalhou = !nativo.termina() || !ok || pisoFalhou;
            }
        }, cob, pisoCob);
        if (pisoFalhou) {
            saida() << "falhou: o piso da cobranca: " << nativo.erro() << Qt::endl;
            status = 1;
        }
        relata(QStringLiteral("lista de cobranca, %1 titulos (alvo 1000 ms)").arg(linhas), cob, pisoCob);
        logon.FechaBancos();
    }
    return status;
}
