#include "Ambiente.h"
#include "Apoio.h"
#include "TerminalVendendo.h"
#include "core/Leitura.h"
#include "core/Login.h"
#include "platform/FonteDados.h"
#include "products/SaldoEstoque.h"
#include "products/UnitBal.h"
#include "products/UnitInvQui.h"
#include "products/UnitMenGera.h"
#include "products/UnitMinQui.h"
#include "products/UnitRapQui.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <cmath>

// The stock reports read the totals kept beside the ledger and correct them with the
// ledger rows outside their dates. Another terminal selling and folding meanwhile must
// never show through: each figure is the one a single moment of the ledger gives.
class TestUmMomento : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void relatorio_mostra_um_so_momento_do_razao_com_outro_terminal_vendendo_data();
    void relatorio_mostra_um_so_momento_do_razao_com_outro_terminal_vendendo();
    void leituras_de_um_escopo_nao_veem_o_que_outro_terminal_grava_entre_elas();

private:
    std::unique_ptr<Ambiente> amb;
};

namespace {

// The report's day; the other terminal sells "today", the day after it.
const QDate Dia(2026, 12, 14);
const QDate Hoje = Dia.addDays(1);
const QDate Antes = Dia.addDays(-3);     // inside the period, up to the day
const QDate Inicio = Dia.addDays(-10);   // the period's first day

void ficha(QSqlDatabase db, const QString &codigo, const QDate &dia, double entrada, double saida)
{
    QSqlQuery q(db);
    q.prepare("INSERT INTO ESTFIC (CODIGO, DATA, HISTORICO, ENTRADA, SAIDA) VALUES (?, ?, 'T', ?, ?)");
    for (const QVariant &v : {QVariant(codigo), QVariant(dia), QVariant(entrada), QVariant(saida)})
        q.addBindValue(v);
    if (!q.exec())
        qWarning("%s", qPrintable(q.lastError().text()));
}

// Product 000001 opens with 500, 000002 with 300, both long before the period, in
// many rows so that the folds have work, and each enters and leaves once inside it; a
// hundred other products fill the tables.
void loja()
{
    const QSqlDatabase db = Logon->Conecta;
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME, MINIMO) VALUES ('000001', 'ARROZ', 1000)");
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME, MINIMO) VALUES ('000002', 'FEIJAO', 1000)");
    QSqlDatabase d = db;
    d.transaction();
    for (int i = 0; i < 50; ++i) {
        ficha(d, "000001", QDate(2026, 1, 10), 10, 0);
        ficha(d, "000002", QDate(2026, 1, 10), 6, 0);
    }
    for (const char *c : {"000001", "000002"}) {   // both moved inside the period
        ficha(d, c, Antes, 1, 0);
        ficha(d, c, Antes, 0, 1);
    }
    for (int p = 3; p < 103; ++p) {
        const QString c = QString("%1").arg(p, 6, 10, QChar('0'));
        QSqlQuery q(d);
        q.prepare("INSERT INTO PRODUTOS (CODIGO, NOME) VALUES (?, 'OUTRO')");
        q.addBindValue(c);
        q.exec();
        for (int i = 0; i < 5; ++i)
            ficha(d, c, QDate(2026, 11, 1 + i * 7), 3, 1);
    }
    d.commit();
}

// Another terminal's sale: sells one 000001 today (no figure up to the day moves),
// enters and sells one of each product inside the period (no stock moves) and enters
// and sells one 000002 today (the stock of today stays).
bool vendaSemMudarEstoque(QSqlDatabase &c, int, QString &)
{
    ficha(c, "000001", Hoje, 0, 1);
    for (const char *codigo : {"000001", "000002"}) {
        ficha(c, codigo, Antes, 1, 0);
        ficha(c, codigo, Antes, 0, 1);
    }
    ficha(c, "000002", Hoje, 1, 0);
    ficha(c, "000002", Hoje, 0, 1);
    return true;
}

// After every fourth sale the terminal folds both codes.
void dobraACadaQuatro(QSqlDatabase &c, int vez)
{
    if (vez % 4 == 3) {
        DobraSaldo(c, "000001");
        DobraSaldo(c, "000002");
    }
}

// The rows of a report by product code.
QHash<QString, QVariantList> porCodigo(FonteDados &f, const QString &campoCodigo, const QStringList &campos)
{
    QHash<QString, QVariantList> r;
    for (bool ok = f.primeiro(); ok && !f.fim(); ok = f.proximo()) {
        QVariantList v;
        for (const QString &c : campos)
            v << f.valor(c);
        r.insert(f.valor(campoCodigo).toString(), v);
    }
    return r;
}

// What one run of the report shows of 000001 and 000002, as "codigo:figures" where
// every moment of the ledger gives the same text.
using Execucao = std::function<QString()>;

QString doisProdutos(FonteDados &f, const QString &codigo, const QStringList &campos,
                     const std::function<QString(const QVariantList &)> &figura)
{
    const auto linhas = porCodigo(f, codigo, campos);
    QStringList r;
    for (const char *c : {"000001", "000002"})
        r << QString(c) + ":" + (linhas.contains(c) ? figura(linhas.value(c)) : QString("fora"));
    return r.join(' ');
}

QString numero(const QVariant &v)
{
    return QString::number(std::round(v.toDouble() * 1000) / 1000 + 0.0);
}

}

void TestUmMomento::init()
{
    amb = std::make_unique<Ambiente>();
    amb->fixaData(Hoje);
    loja();
}

void TestUmMomento::cleanup()
{
    amb.reset();
}

void TestUmMomento::relatorio_mostra_um_so_momento_do_razao_com_outro_terminal_vendendo_data()
{
    QTest::addColumn<QString>("relatorio");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("inventario ate ontem") << "inventario" << "000001:500 000002:300";
    QTest::newRow("estoque na data") << "data" << "000001:500 000002:300";
    // The opening, and entries that match the exits in the period.
    QTest::newRow("balanco do periodo") << "periodo" << "000001:500/= 000002:300/=";
    QTest::newRow("estoque minimo") << "minimo" << "000002:300";
    QTest::newRow("gerar memoria do mes") << "gerar" << "000001:500/= 000002:300/=";
}

void TestUmMomento::relatorio_mostra_um_so_momento_do_razao_com_outro_terminal_vendendo()
{
    QFETCH(QString, relatorio);
    QFETCH(QString, esperado);
    const QSqlDatabase db = Logon->Conecta;
    const auto balanco = [](const QVariantList &v) {
        return numero(v[0]) + (std::abs(v[1].toDouble()) == std::abs(v[2].toDouble()) ? "/=" : "/" + numero(v[1]) + "," + numero(v[2]));
    };
    Execucao roda;
    if (relatorio == "inventario") {
        roda = [&] {
            FonteLinhas f;
            if (!LeInventario(db, Dia, 0, true, f))
                return QString("erro");
            return doisProdutos(f, "Codigo", {"EstGeral"}, [](const QVariantList &v) { return numero(v[0]); });
        };
    } else if (relatorio == "data") {
        roda = [&] {
            LinhasEstoqueNaData f;
            PedidoEstoqueData p;
            p.data = Dia;
            if (!LeEstoqueNaData(db, p, f))
                return QString("erro");
            return doisProdutos(f, "CODIGO", {"ESTOQUE"}, [](const QVariantList &v) { return numero(v[0]); });
        };
    } else if (relatorio == "periodo") {
        roda = [&] {
            FonteLinhas f;
            if (!LeBalancete(db, Inicio, Dia, 0, f))
                return QString("erro");
            return doisProdutos(f, "Codigo", {"estoque", "Entrada", "Saida"}, balanco);
        };
    } else if (relatorio == "minimo") {
        roda = [&] {
            FonteLinhas f;
            if (!LeEstoqueMinimo(db, 0, true, f))
                return QString("erro");
            return doisProdutos(f, "CODIGO", {"ESTOQUE"}, [](const QVariantList &v) { return numero(v[0]); })
                .section(' ', 1);
        };
    } else {
        roda = [&] {
            if (!GeraMemoria(db, Inicio, Dia, MesDaMemoria(Dia)).isEmpty())
                return QString("erro");
            FonteLinhas f({"CODIGO", "ESTOQUE", "ENTRADA", "SAIDA"});
            Leitura q(db, "SELECT CODIGO, ESTOQUE, ENTRADA, SAIDA FROM MEMORIA WHERE MES = ?");
            q.addBindValue(MesDaMemoria(Dia));
            if (q.exec())
                while (q.next())
                    f.adiciona(q.linha());
            return doisProdutos(f, "CODIGO", {"ESTOQUE", "ENTRADA", "SAIDA"}, balanco);
        };
    }
    QCOMPARE(roda(), esperado);

    TerminalVendendo outro(db, vendaSemMudarEstoque, dobraACadaQuatro);
    QTRY_VERIFY2_WITH_TIMEOUT(outro.feitas() > 0 || !outro.erro().isEmpty(), qPrintable(outro.erro()), 60000);
    // Runs until the other terminal has committed a good many sales and folds meanwhile.
    const int inicio = outro.feitas();
    QStringList diferentes;
    int execucoes = 0;
    // Counted by the other terminal's commits, never by this thread's runs: on a busy
    // machine this thread may run thousands of times before the other is scheduled.
    for (; (execucoes < 40 || outro.feitas() - inicio < 200) && outro.erro().isEmpty(); ++execucoes) {
        const QString r = roda();
        if (r != esperado)
            diferentes << r;
    }
    outro.para();
    QVERIFY2(outro.erro().isEmpty(), qPrintable(outro.erro()));
    QVERIFY2(outro.feitas() - inicio >= 200, qPrintable(QString::number(outro.feitas() - inicio)));
    QVERIFY2(diferentes.isEmpty(), qPrintable(QString("%1 of %2 runs: %3")
                                                  .arg(diferentes.size()).arg(execucoes).arg(diferentes.value(0))));
    QCOMPARE(roda(), esperado);
}

void TestUmMomento::leituras_de_um_escopo_nao_veem_o_que_outro_terminal_grava_entre_elas()
{
    const QSqlDatabase db = Logon->Conecta;
    OutroTerminal outro(db);
    QVERIFY(outro.aberto());
    const auto estoque = [&] {
        Leitura q(db, "SELECT SUM(QTD) FROM ESTSALDO WHERE CODIGO = '000001'");
        return q.exec() && q.next() ? q.value(0).toDouble() : -1.0;
    };
    const qint64 antes = PaginasEscritas(db);
    {
        Instantaneo instante(db);
        QVERIFY(instante.ativo());
        QCOMPARE(estoque(), 500.0);
        ficha(outro.db(), "000001", Hoje, 0, 7);   // committed by the other terminal
        QVERIFY(DobraSaldo(outro.db(), "000001"));
        {
            Instantaneo dentro(db);   // joins the outer scope
            QCOMPARE(estoque(), 500.0);
        }
        QCOMPARE(estoque(), 500.0);
    }
    QCOMPARE(PaginasEscritas(db) - antes, 0);   // the snapshot is read-only
    QCOMPARE(estoque(), 493.0);
    // Without a scope each read sees what is committed by then.
    ficha(outro.db(), "000001", Hoje, 0, 3);
    QCOMPARE(estoque(), 490.0);
}

QTEST_MAIN(TestUmMomento)
#include "tst_ummomento.moc"
