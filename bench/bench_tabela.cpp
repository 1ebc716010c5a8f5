// Times the shared datasets on a generated shop against the bare indexed query:
// opening TabProd positioned on a code, locating codes, the ledger of a best-seller.
// The bare queries are prepared once and run in a read-only transaction, as the
// datasets read, and each is timed in alternating rounds with the dataset measured
// against it.
//
//   mercavo-bench-tabela --pasta DIR [--repeticoes N] [--limite R]
// With --limite, ends with status 1 when opening or locating takes more than R times
// the bare indexed query.
#include "core/Login.h"
#include "core/UnitTabela.h"
#include "bench/PisoNativo.h"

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

// Medians of f(i) and of its floor piso(i), run one after the other in each round.
struct Par {
    double ms = 0, piso = 0;
};
Par alterna(int n, const std::function<void(int)> &f, const std::function<void(int)> &piso)
{
    QVector<double> tf, tp;
    QElapsedTimer r;
    for (int i = 0; i < n; ++i) {
        r.start();
        f(i);
        tf << r.nsecsElapsed() / 1e6;
        r.start();
        piso(i);
        tp << r.nsecsElapsed() / 1e6;
    }
    return {mediana(tf), mediana(tp)};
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

    // The bare queries, prepared once, each run in a read-only transaction of its own.
    PisoNativo nativo(db);
    const int sProduto = nativo.prepara(QStringLiteral("SELECT * FROM PRODUTOS WHERE CODIGO = ?"));
    const int sFichas = nativo.prepara(QStringLiteral("SELECT FIRST 100 * FROM ESTFIC WHERE CODIGO = ? ORDER BY CODIGO, ID"));
    const int sVenda = nativo.prepara(QStringLiteral("SELECT * FROM ESTFIC WHERE NFISCAL = ? AND TERMINAL = ? AND CAIXA = ?"));
    if (sProduto < 0 || sFichas < 0 || sVenda < 0) falha(QStringLiteral("preparar as consultas puras: ") + nativo.erro());
    const auto le = [&](int s, const QVariantList &valores, bool umaLinha) {
        const bool ok = nativo.comeca(true);
        const qint64 linhas = ok ? nativo.executa(s, valores) : -1;
        nativo.termina();
        if (linhas < 0 || (umaLinha && linhas == 0)) falha(QStringLiteral("consulta pura: ") + nativo.erro());
    };
    // The bare indexed query: one product by its code.
    const auto pisoProduto = [&](int i) { le(sProduto, {codigo(i)}, true); };
    const double pura = mede(n, pisoProduto);

    TDataSet &prod = tabela.TabProd;
    const Par abrir = alterna(n, [&](int i) {
        prod.Close();
        if (!prod.Open() || !prod.Locate(QStringLiteral("CODIGO"), codigo(n + i))) falha(QStringLiteral("abrir TabProd: ") + prod.LastError());
        prod.FieldByName(QStringLiteral("NOME")).AsString();
    }, pisoProduto);
    if (!prod.Open()) falha(prod.LastError());
    const Par localizar = alterna(n, [&](int i) {
        if (!prod.Locate(QStringLiteral("CODIGO"), codigo(2 * n + i))) falha(QStringLiteral("localizar em TabProd"));
        prod.FieldByName(QStringLiteral("NOME")).AsString();
    }, pisoProduto);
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
    const auto pisoFicha = [&](int) { le(sFichas, {campeao}, false); };
    const double puraFicha = mede(n, pisoFicha);
    const Par fichaFiltrada = alterna(n, [&](int) {
        fic.Close();
        fic.SetFilter(TFilter().Add(QStringLiteral("CODIGO"), TFilterOp::Equal, campeao));
        fic.SetFiltered(true);
        if (!fic.Open()) falha(fic.LastError());
        for (int k = 0; k < 100 && !fic.Eof(); ++k) fic.Next();
    }, pisoFicha);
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
    const auto pisoVenda = [&](int i) {
        const QVariantList &v = vendas.at(i % vendas.size());
        le(sVenda, {v[0], v[1], v[2]}, false);
    };
    const double puraVenda = mede(n, pisoVenda);
    const Par vendaFiltrada = alterna(n, [&](int i) {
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
    }, pisoVenda);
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
    const auto par = [&](const char *o_que, const Par &m) {
        saida << QStringLiteral("%1 %2 ms  x%3 (piso na mesma rodada %4 ms)").arg(QString::fromUtf8(o_que), -58)
                     .arg(m.ms, 8, 'f', 3).arg(m.piso > 0 ? m.ms / m.piso : 0, 0, 'f', 1).arg(m.piso, 0, 'f', 3)
              << Qt::endl;
    };
    par("TabProd: abrir posicionada num código", abrir);
    par("TabProd: localizar um código", localizar);
    linha("TabProd: localizar, 5 anteriores e 10 seguintes", vizinhos, pura);
    linha("TabProd: primeiro, último e anterior", ultimo, pura);
    linha("consulta pura: 100 fichas do mais vendido", puraFicha, pura);
    par("TabEstFic: abrir filtrada no mais vendido e ler 100", fichaFiltrada);
    linha("TabEstFic: contar as fichas do mais vendido", contaFiltrada, pura);
    linha("TabEstFic: localizar um código (sem filtro)", localizaFicha, pura);
    linha("TabEstFic: localizar e voltar 3 (sem filtro)", fichaMeio, pura);
    linha("consulta pura: linhas de uma venda (terminal, caixa, nota)", puraVenda, pura);
    par("TabEstFic: filtrar nas linhas de uma venda e ler todas", vendaFiltrada);
    linha("varredura de PRODUTOS (comparação)", varredura, pura);

    if (limite > 0 && (abrir.ms / abrir.piso > limite || localizar.ms / localizar.piso > limite)) {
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
