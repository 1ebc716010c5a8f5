// Times the receivable listings, the interest listing and the collection list of one
// month on a generated shop: the rows read and the report laid out, as the dialogs do
// before the preview. The floor of each is the same indexed statement read to the end
// by bare code.
//
//   bench_listagens --pasta DIR [--repeticoes N]
#include "bench/Bancada.h"
#include "bench/CalendarioLoja.h"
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
        int linhas = 0;
        const double cob = mede(o.repeticoes, [&](int) {
            FonteLinhas l;
            LeCobranca(db, inicio, fim, QString(), l);
            linhas = l.quantidade();
            TFormRelCobQui r(l, TextosEmpresa::DoBanco(db));
            r.QuickRep1.Prepara();
        });
        const double pisoCob = mede(o.repeticoes, [&](int) {
            QSqlQuery q(db);
            q.setForwardOnly(true);
            q.prepare(QStringLiteral("SELECT R.DUPLICATA, R.VALOR, C.NOME FROM RECARQ R LEFT JOIN CLIENTES C ON "
                                     "C.CODIGO = R.CODIGO WHERE R.VENCIMENTO BETWEEN ? AND ? AND R.BAIXA IS NULL "
                                     "ORDER BY R.CODIGO, R.VENCIMENTO"));
            q.addBindValue(inicio);
            q.addBindValue(fim);
            q.exec();
            while (q.next()) {}
        });
        relata(QStringLiteral("lista de cobranca, %1 titulos (alvo 1000 ms)").arg(linhas), cob, pisoCob);
        logon.FechaBancos();
    }
    return status;
}
