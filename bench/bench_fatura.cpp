// Times the sale screen's work on a generated shop: a scanned code becoming a sale
// line (code read, product and price, stock from the ledger, line stored, total), over
// a mix of codes and for the best-seller, and the search list for a name prefix; each
// beside the bare indexed query it rests on.
//
//   bench_fatura --pasta DIR [--repeticoes N]
#include "Bancada.h"
#include "core/Leitura.h"
#include "core/Login.h"
#include "core/UnitTabela.h"
#include "sales/CodigoVenda.h"
#include "sales/PedidoVenda.h"

#include <QCoreApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTextStream>
#include <algorithm>
#include <functional>

using namespace Bancada;

static QString razao(double a, double b)
{
    return b > 0 ? QString::number(a / b, 'f', 1) + QStringLiteral("x") : QStringLiteral("-");
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.addOption({QStringLiteral("pasta"), QStringLiteral("pasta dos bancos gerados"), QStringLiteral("pasta")});
    p.addOption({QStringLiteral("repeticoes"), QStringLiteral("repetições"), QStringLiteral("n"), QStringLiteral("200")});
    p.process(app);
    const QString pasta = p.value(QStringLiteral("pasta"));
    const int n = std::max(1, p.value(QStringLiteral("repeticoes")).toInt());
    int status = 0;
    {
        TLogon logon;
        if (!Bancada::abreLoja(logon, pasta))
            return 1;
        const QSqlDatabase db = logon.Conecta;
        TTabela tabela(&logon);
        QStringList codigos, prefixos;
        QString campeao;
        {
            QSqlQuery q(db);
            q.exec(QStringLiteral("SELECT FIRST 500 NOME FROM PRODUTOS ORDER BY CODIGO"));
            while (q.next()) {
                const QString prefixo = q.value(0).toString().left(3);
                if (!prefixo.isEmpty() && !prefixos.contains(prefixo))
                    prefixos << prefixo;
            }
            // The scan mix: the codes of the shop's first sold lines that are in the register,
            // best-sellers as often as they sell; the same on every run of a kept shop, whose
            // later lines the other benchmarks write.
            q.exec(QStringLiteral("SELECT FIRST 500 E.CODIGO FROM ESTFIC E WHERE E.SAIDA > 0 AND EXISTS "
                                  "(SELECT 1 FROM PRODUTOS P WHERE P.CODIGO = E.CODIGO) ORDER BY E.ID"));
            while (q.next())
                codigos << q.value(0).toString();
            q.exec(QStringLiteral("SELECT FIRST 1 CODIGO FROM ESTFIC GROUP BY CODIGO ORDER BY COUNT(*) DESC"));
            if (q.next())
                campeao = q.value(0).toString();
        }
        if (codigos.isEmpty() || campeao.isEmpty()) {
            saida() << "falhou: loja sem produtos ou sem fichas" << Qt::endl;
            status = 1;
        } else {
            const LayoutEtiqueta layout;
            int linha = 0;
            tabela.TabPedido.CreateDataSet();
            const auto bipa = [&](const QString &codigo) {
                if (tabela.TabPedido.RecordCount() >= 50) {
                    tabela.EsvaziaPedido();
                    linha = 0;
                }
                const CodigoLido lido = ClassificaCodigo(codigo, QStringLiteral("1"));
                const EntradaCodigo e = ResolveCodigo(db, lido, 0, layout);
                const ResultadoLinha r = AdicionaLinha(db, tabela.TabPedido,
                                                       {e.codigo, e.quantidade, e.preco.isEmpty() ? QStringLiteral("1") : e.preco,
                                                        e.legenda, QStringLiteral("1"), &e.produto},
                                                       QStringLiteral("S"), linha);
                Q_UNUSED(r);
                TextoTotal(TotalPedido(tabela.TabPedido));
            };
            const double mistura = mede(n, [&](int i) { bipa(codigos.at((i * 7919) % codigos.size())); });
            const double campeaoMs = mede(std::max(1, n / 4), [&](int) { bipa(campeao); });
            const double bruta = mede(n, [&](int i) {
                QSqlQuery q(db);
                q.setForwardOnly(true);
                q.prepare(QStringLiteral("SELECT CODIGO, NOME, VALOR FROM PRODUTOS WHERE CODIGO = ?"));
                q.addBindValue(codigos.at((i * 7919) % codigos.size()));
                q.exec();
                while (q.next()) {}
            });
            // The same lookup in a read-only transaction, prepared once: what a read can cost at least.
            const double brutaLeitura = mede(n, [&](int i) {
                Leitura q(db, QStringLiteral("SELECT CODIGO, NOME, VALOR FROM PRODUTOS WHERE CODIGO = ?"), Leitura::Preparada);
                q.addBindValue(codigos.at((i * 7919) % codigos.size()));
                q.exec();
                while (q.next()) {}
            });
            // The grid and its floor one after the other for each prefix, taking turns at going
            // first (the first meets the prefix's pages cold), so both meet the same load.
            QVector<double> tGrade, tGradeBruta;
            QElapsedTimer r;
            const auto programa = [&](int i) {
                r.start();
                ProdutosPorNome(db, prefixos.at(i % prefixos.size()));
                tGrade << r.nsecsElapsed() / 1e6;
            };
            const auto piso = [&](int i) {
                r.start();
                Leitura q(db, QStringLiteral("SELECT FIRST 100 CODIGO, NOME FROM PRODUTOS WHERE NOME STARTING WITH ? ORDER BY NOME"),
                          Leitura::Preparada);
                q.addBindValue(prefixos.at(i % prefixos.size()));
                q.exec();
                while (q.next()) {}
                tGradeBruta << r.nsecsElapsed() / 1e6;
            };
            for (int i = 0; i < n; ++i) {
                if (i % 2 == 0) {
                    programa(i);
                    piso(i);
                } else {
                    piso(i);
                    programa(i);
                }
            }
            const double grade = mediana(tGrade), gradeBruta = mediana(tGradeBruta);
            saida() << "codigo lido ate a linha: mediana " << mistura << " ms (" << razao(mistura, brutaLeitura)
                  << " da consulta por codigo so de leitura, " << brutaLeitura << " ms; a mesma por QSqlQuery " << bruta
                  << " ms); mais vendido (" << campeao << ") " << campeaoMs
                  << " ms; grade por prefixo " << grade << " ms (" << razao(grade, gradeBruta) << " da consulta crua, "
                  << gradeBruta << " ms)" << Qt::endl;
            if (mistura > 2 || campeaoMs > 30 || grade > 10)
                saida() << "acima da meta: linha 2 ms, mais vendido 30 ms, grade 10 ms" << Qt::endl;
        }
        tabela.TabPedido.Close();
        logon.FechaBancos();
    }
    return status;
}
