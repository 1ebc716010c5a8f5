// Times recording a 10-line cash sale against the same inserts issued by bare
// prepared queries in one transaction, on a fresh copy of the template databases.
//
//   bench_fecven [--repeticoes N] [--limite R]
// With --limite, ends with status 1 when the recording takes more than R times the
// bare inserts.
#include "Ambiente.h"
#include "core/Login.h"
#include "platform/Relogio.h"
#include "sales/GravaVenda.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>
#include <algorithm>
#include <functional>

static QTextStream saida(stdout);

static double mede(int n, const std::function<bool()> &f)
{
    QVector<double> t;
    QElapsedTimer r;
    for (int i = 0; i < n; ++i) {
        r.start();
        if (!f())
            return -1;
        t << r.nsecsElapsed() / 1e6;
    }
    std::sort(t.begin(), t.end());
    return t.isEmpty() ? 0 : t[t.size() / 2];
}

static FechamentoVista dezLinhas()
{
    FechamentoVista f;
    f.valorVenda = QStringLiteral("55,00");
    f.desconto = f.acrescimo = QStringLiteral("0");
    f.formas[0] = QStringLiteral("01-DINHEIRO");
    f.valores[0] = QStringLiteral("55,00");
    f.valores[1] = f.valores[2] = f.valores[3] = QStringLiteral("0");
    f.codigoCliente = QStringLiteral("0");
    f.textoCliente = QStringLiteral("Consumidor");
    f.codigoRegistroCliente = 1;
    f.vendedor = QStringLiteral("1");
    f.caixa = 3;
    f.terminal = 1;
    for (int i = 1; i <= 10; ++i)
        f.linhas << LinhaVenda{QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')), QStringLiteral("PRODUTO"), 1, double(i), i};
    return f;
}

// The same rows through prepared statements, with no checks of our own.
static bool direto(QSqlDatabase db, const FechamentoVista &f)
{
    QSqlQuery g(db);
    if (!g.exec(QStringLiteral("SELECT first 1 GEN_ID(TIPBAIXA,1) FROM GeraID")) || !g.next())
        return false;
    const qint64 numero = 30000 + g.value(0).toLongLong();
    if (!db.transaction())
        return false;
    QSqlQuery q(db);
    bool ok = q.exec(QStringLiteral("SELECT GEN_ID(Recarq,1) FROM GeraID")) && q.next();
    const QDate hoje = Relogio::Hoje();
    ok = ok && q.prepare(QStringLiteral("INSERT INTO RECARQ (DUPLICATA, HORA, CODIGO, NOME, EMISSAO, VENCIMENTO, VENDEDOR, "
                                        "VALOR, TERMINAL, CAIXA, NFISCAL, BAIXA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    if (ok) {
        for (const QVariant &v : QVariantList{QStringLiteral("01.000000001"), QStringLiteral("10/03/26 10:00:00"), 1,
                                              f.textoCliente, hoje, hoje, 1, 55.0, 1, 3, numero, hoje})
            q.addBindValue(v);
        ok = q.exec();
    }
    ok = ok && q.prepare(QStringLiteral("INSERT INTO FATURA (NOTA, DATA, CLIENTE, VALOR, VENDEDOR, TERMINAL, HORA, CAIXA) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    if (ok) {
        for (const QVariant &v : QVariantList{numero, hoje, f.textoCliente, 55.0, 1, 1, QStringLiteral("10/03/26 10:00:00"), 3})
            q.addBindValue(v);
        ok = q.exec();
    }
    ok = ok && q.prepare(QStringLiteral("INSERT INTO ESTFIC (DATA, VENDEDOR, CLIENTE, CAIXA, TERMINAL, NFISCAL, HISTORICO, "
                                        "CODIGO, SAIDA, VALOR) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const LinhaVenda &l : f.linhas) {
        if (!ok)
            break;
        for (const QVariant &v : QVariantList{hoje, 1, 1, 3, 1, numero, QStringLiteral("Cli:1"), l.codigo, l.quantidade, l.valor})
            q.addBindValue(v);
        ok = q.exec();
    }
    if (!ok) {
        db.rollback();
        return false;
    }
    return db.commit();
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCommandLineParser p;
    p.addOption({QStringLiteral("repeticoes"), QStringLiteral("repetições"), QStringLiteral("n"), QStringLiteral("50")});
    p.addOption({QStringLiteral("limite"), QStringLiteral("razão máxima aceita"), QStringLiteral("r"), QStringLiteral("0")});
    p.process(app);
    const int n = std::max(1, p.value(QStringLiteral("repeticoes")).toInt());
    const double limite = p.value(QStringLiteral("limite")).toDouble();
    int status = 0;
    {
        Ambiente amb;
        QSqlDatabase db = Logon->Conecta;
        const FechamentoVista f = dezLinhas();
        QString erro;
        const double venda = mede(n, [&] {
            const ResultadoVenda r = GravaVenda(db, f);
            erro = r.erro;
            return r.gravou;
        });
        const double bruto = mede(n, [&] { return direto(db, f); });
        if (venda < 0 || bruto < 0) {
            saida << "falhou: " << (erro.isEmpty() ? db.lastError().text() : erro) << Qt::endl;
            status = 1;
        } else {
            const double razao = bruto > 0 ? venda / bruto : 0;
            saida << "venda de 10 linhas (GravaVenda): " << venda << " ms" << Qt::endl;
            saida << "mesmos inserts diretos:          " << bruto << " ms" << Qt::endl;
            saida << "razao:                           " << razao << Qt::endl;
            if (limite > 0 && razao > limite)
                status = 1;
        }
    }
    return status;
}
