// Times the shared datasets on a generated shop against the bare indexed query:
// opening TabProd positioned on a code, locating codes, the ledger of a best-seller.
//
//   mercavo-bench-tabela --pasta DIR [--repeticoes N] [--limite R]
// With --limite, ends with status 1 when opening or locating takes more than R times
// the bare indexed query.
#include "core/Login.h"
#include "core/UnitTabela.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>
#include <algorithm>
#include <functional>
#include <random>

namespace {

QTextStream saida(stdout);

// A failure unwinds to main, which closes the databases before the program ends:
// leaving the engine with attachments open at exit can wedge it for other processes.
struct Falha {};

double mediana(QVector<double> v)
{
    if (v.isEmpty()) return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// Median in milliseconds of n runs of f(i).
double mede(int n, const std::function<void(int)> &f)
{
    QVector<double> t;
    QElapsedTimer r;
    for (int i = 0; i < n; ++i) {
        r.start();
        f(i);
        t << r.nsecsElapsed() / 1e6;
    }
    return mediana(t);
}

void falha(const QString &o_que)
{
    saida << "falhou: " << o_que << Qt::endl;
    throw Falha{};
}

} // namespace

static int executa(QCoreApplication &app)
{
    QCommandLineParser p;
    p.addHelpOption();
    p.addOption({QStringLiteral("pasta"), QStringLiteral("pasta dos bancos gerados"), QStringLiteral("pasta")});
    p.addOption({QStringLiteral("repeticoes"), QStringLiteral("repetições de cada medida"), QStringLiteral("n"), QStringLiteral("50")});
    p.addOption({QStringLiteral("limite"), QStringLiteral("razão máxima aceita"), QStringLiteral("r"), QStringLiteral("0")});
    p.process(app);
    const QString pasta = p.value(QStringLiteral("pasta"));
    const int n = std::max(1, p.value(QStringLiteral("repeticoes")).toInt());
    const double limite = p.value(QStringLiteral("limite")).toDouble();

    TLogon logon;
    if (!logon.AbreBancos(pasta + QStringLiteral("/KESAQUINTOR16.FDB"), pasta + QStringLiteral("/QINTCHEQUES16.FDB"),
                          pasta + QStringLiteral("/KesaLocal16.FDB")))
        falha(QStringLiteral("abrir os bancos em ") + pasta);
    TTabela tabela(&logon);
    QSqlDatabase db = logon.Conecta;

    // Codes to look for, drawn from the products; the best-seller by its ledger rows.
    QStringList codigos;
    int produtos = 0, fichas = 0;
    QString campeao;
    int fichasCampeao = 0;
    {
        QSqlQuery q(db);
        q.exec(QStringLiteral("SELECT CODIGO FROM PRODUTOS"));
        while (q.next()) codigos << q.value(0).toString();
        produtos = int(codigos.size());
        q.exec(QStringLiteral("SELECT COUNT(*) FROM ESTFIC"));
        q.next();
        fichas = q.value(0).toInt();
        q.exec(QStringLiteral("SELECT FIRST 1 CODIGO, COUNT(*) FROM ESTFIC GROUP BY CODIGO ORDER BY 2 DESC"));
        if (q.next()) {
            campeao = q.value(0).toString();
            fichasCampeao = q.value(1).toInt();
        }
    }
    if (codigos.isEmpty()) falha(QStringLiteral("nenhum produto"));
    std::mt19937 g(7);
    std::shuffle(codigos.begin(), codigos.end(), g);
    auto codigo = [&](int i) { return codigos.at(i % codigos.size()); };
    saida << "produtos " << produtos << ", fichas " << fichas << ", mais vendido " << campeao << " com " << fichasCampeao
          << " fichas; mediana de " << n << " repetições" << Qt::endl;

    // The bare indexed query: one product by its code.
    const double pura = mede(n, [&](int i) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(QStringLiteral("SELECT * FROM PRODUTOS WHERE CODIGO = ?"));
        q.addBindValue(codigo(i));
        if (!q.exec() || !q.next()) falha(QStringLiteral("consulta pura"));
        q.value(2);
    });

    TDataSet &prod = tabela.TabProd;
    const double abrir = mede(n, [&](int i) {
        prod.Close();
        if (!prod.Open() || !prod.Locate(QStringLiteral("CODIGO"), codigo(n + i))) falha(QStringLiteral("abrir TabProd: ") + prod.LastError());
        prod.FieldByName(QStringLiteral("NOME")).AsString();
    });
    if (!prod.Open()) falha(prod.LastError());
    const double localizar = mede(n, [&](int i) {
        if (!prod.Locate(QStringLiteral("CODIGO"), codigo(2 * n + i))) falha(QStringLiteral("localizar em TabProd"));
        prod.FieldByName(QStringLiteral("NOME")).AsString();
    });
    const double vizinhos = mede(n, [&](int i) {
        prod.Locate(QStringLiteral("CODIGO"), codigo(3 * n + i));
        for (int k = 0; k < 5; ++k) prod.Prior();
        for (int k = 0; k < 10; ++k) prod.Next();
    });
    const double ultimo = mede(std::min(n, 10), [&](int) {
        prod.First();
        prod.Last();
        prod.Prior();
    });

    // The ledger: a best-seller's rows through the filter, and a code located in it.
    TDataSet &fic = tabela.TabEstFic;
    const double puraFicha = mede(n, [&](int) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(QStringLiteral("SELECT FIRST 100 * FROM ESTFIC WHERE CODIGO = ? ORDER BY CODIGO, ID"));
        q.addBindValue(campeao);
        if (!q.exec()) falha(QStringLiteral("fichas puras"));
        while (q.next()) q.value(0);
    });
    const double fichaFiltrada = mede(n, [&](int) {
        fic.Close();
        fic.SetFilter(TFilter().Add(QStringLiteral("CODIGO"), TFilterOp::Equal, campeao));
        fic.SetFiltered(true);
        if (!fic.Open()) falha(fic.LastError());
        for (int k = 0; k < 100 && !fic.Eof(); ++k) fic.Next();
    });
    const double contaFiltrada = mede(std::min(n, 10), [&](int) {
        fic.Refresh();
        if (fic.RecordCount() != fichasCampeao) falha(QStringLiteral("contagem das fichas"));
    });
    fic.Close();
    fic.SetFiltered(false);
    if (!fic.Open()) falha(fic.LastError());
    const double localizaFicha = mede(n, [&](int i) {
        if (!fic.Locate(QStringLiteral("CODIGO"), codigo(4 * n + i))) falha(QStringLiteral("localizar em TabEstFic"));
        fic.Next();
    });
    const double fichaMeio = mede(n, [&](int i) {
        fic.Locate(QStringLiteral("CODIGO"), codigo(5 * n + i));
        for (int k = 0; k < 3; ++k) fic.Prior();
    });

    // The ledger rows of one sale, as the receipt re-print filters them.
    QVector<QVariantList> vendas;
    {
        QSqlQuery q(db);
        q.exec(QStringLiteral("SELECT FIRST %1 NOTA, TERMINAL, CAIXA FROM FATURA WHERE MOD(ID, 97) = 0").arg(n));
        while (q.next()) vendas << QVariantList{q.value(0), q.value(1), q.value(2)};
    }
    if (vendas.isEmpty()) falha(QStringLiteral("nenhuma venda"));
    const double puraVenda = mede(n, [&](int i) {
        const QVariantList &v = vendas.at(i % vendas.size());
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(QStringLiteral("SELECT * FROM ESTFIC WHERE NFISCAL = ? AND TERMINAL = ? AND CAIXA = ?"));
        q.addBindValue(v[0]);
        q.addBindValue(v[1]);
        q.addBindValue(v[2]);
        if (!q.exec()) falha(QStringLiteral("linhas da venda"));
        while (q.next()) q.value(0);
    });
    const double vendaFiltrada = mede(n, [&](int i) {
        const QVariantList &v = vendas.at(i % vendas.size());
        fic.Close();
        fic.SetFilter(TFilter().Add(QStringLiteral("TERMINAL"), TFilterOp::Equal, v[1])
                          .Add(QStringLiteral("CAIXA"), TFilterOp::Equal, v[2])
                          .Add(QStringLiteral("NFISCAL"), TFilterOp::Equal, v[0]));
        fic.SetFiltered(true);
        if (!fic.Open()) falha(fic.LastError());
        int linhas = 0;
        for (fic.First(); !fic.Eof(); fic.Next()) ++linhas;
        if (linhas == 0) falha(QStringLiteral("venda sem linhas"));
    });
    fic.Close();
    fic.SetFiltered(false);

    // For contrast: reading the whole product table once.
    const double varredura = mede(3, [&](int) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.exec(QStringLiteral("SELECT COUNT(*) FROM PRODUTOS WHERE NOME CONTAINING 'xyz'"));
        q.next();
    });

    auto linha = [&](const char *o_que, double ms, double base) {
        saida << QStringLiteral("%1 %2 ms  x%3").arg(QString::fromUtf8(o_que), -58).arg(ms, 8, 'f', 3).arg(ms / base, 0, 'f', 1)
              << Qt::endl;
    };
    linha("consulta indexada pura (um produto pelo código)", pura, pura);
    linha("TabProd: abrir posicionada num código", abrir, pura);
    linha("TabProd: localizar um código", localizar, pura);
    linha("TabProd: localizar, 5 anteriores e 10 seguintes", vizinhos, pura);
    linha("TabProd: primeiro, último e anterior", ultimo, pura);
    linha("consulta pura: 100 fichas do mais vendido", puraFicha, pura);
    linha("TabEstFic: abrir filtrada no mais vendido e ler 100", fichaFiltrada, puraFicha);
    linha("TabEstFic: contar as fichas do mais vendido", contaFiltrada, pura);
    linha("TabEstFic: localizar um código (sem filtro)", localizaFicha, pura);
    linha("TabEstFic: localizar e voltar 3 (sem filtro)", fichaMeio, pura);
    linha("consulta pura: linhas de uma venda (terminal, caixa, nota)", puraVenda, pura);
    linha("TabEstFic: filtrar nas linhas de uma venda e ler todas", vendaFiltrada, puraVenda);
    linha("varredura de PRODUTOS (comparação)", varredura, pura);

    if (limite > 0 && (abrir / pura > limite || localizar / pura > limite)) {
        saida << "acima do limite x" << limite << Qt::endl;
        return 1;
    }
    return 0;
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int r = 1;
    try {
        r = executa(app);
    } catch (const Falha &) {
        r = 1;
    }
    return r;
}
