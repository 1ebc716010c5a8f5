// Times the stock reports on a generated shop, from the print button's work to the
// prepared document: the stock listing of every group up to today beside its floor
// (the bare grouped ledger statement up to the date, read to the end), the balances,
// inventory and minimum stock over the whole ledger, the listings, sales result and
// best sellers over the last month, the exits of a month of sessions, and the monthly
// snapshot beside its floor (the grouped statement and the same inserts in one
// transaction). Each member should take at most 5 s; the snapshot at most twice its floor.
//
//   bench_estoque --pasta DIR [--repeticoes N]
#include "bench/Bancada.h"
#include "core/Transacao.h"
#include "platform/Formato.h"
#include "products/RelatoriosEstoque.h"
#include "products/UnitApuQui.h"
#include "products/UnitBal.h"
#include "products/UnitBalCenQui.h"
#include "products/UnitBalFor.h"
#include "products/UnitEntQui.h"
#include "products/UnitInvQui.h"
#include "products/UnitMenGera.h"
#include "products/UnitMinQui.h"
#include "products/UnitRapQui.h"
#include "products/UnitSaiQui.h"
#include "products/UnitSaiQuiABC.h"

#include <QApplication>
#include <QSqlQuery>

using namespace Bancada;

namespace {

void limite(const QString &nome, double ms, double maximo = 5000)
{
    saida() << nome << ": mediana " << QString::number(ms, 'f', 2) << " ms (limite " << maximo << " ms: "
            << (ms <= maximo ? "ok" : "EXCEDIDO") << ")" << Qt::endl;
}

}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCommandLineParser p;
    const Opcoes o = leOpcoes(app, p, 3);
    const int n = o.repeticoes;
    {
        TLogon logon;
        if (!abreLojaAtualizada(logon, o.pasta))
            return 1;
        const QSqlDatabase db = logon.Conecta;
        QDate primeiro, ultimo;
        int caixaFinal = 0;
        {
            QSqlQuery q(db);
            q.exec(QStringLiteral("SELECT MIN(DATA), MAX(DATA), MAX(CAIXA) FROM ESTFIC"));
            if (q.next()) {
                primeiro = q.value(0).toDate();
                ultimo = q.value(1).toDate();
                caixaFinal = q.value(2).toInt();
            }
        }
        if (!ultimo.isValid()) {
            saida() << "falhou: razao vazio" << Qt::endl;
            return 1;
        }
        const QDate mes = ultimo.addDays(-30);
        const QDate hoje = QDate::currentDate();
        const auto prepara = [](Relatorio &r) { r.Prepara(); };

        PedidoEstoqueData pe;
        pe.data = hoje;
        const double rap = mede(n, [&](int) {
            FonteLinhas l;
            LeEstoqueNaData(db, pe, l);
            TFormRapQui r(l, TextoData(hoje), true, NomesGrupos(db));
            prepara(r.QuickRep1);
        });
        const double pisoRap = mede(n, [&](int) {
            QSqlQuery q(db);
            q.setForwardOnly(true);
            q.prepare(QLatin1String(kSomaAte));
            q.addBindValue(InicioDoEstoque());
            q.addBindValue(hoje);
            q.exec();
            while (q.next()) {}
        });
        relata(QStringLiteral("estoque na data (todos os grupos, hoje)"), rap, pisoRap);
        limite(QStringLiteral("estoque na data"), rap);

        const struct { const char *nome; std::function<void()> f; } membros[] = {
            {"balancete mensal (razao inteiro)", [&] {
                 FonteLinhas l;
                 LeBalancete(db, primeiro, ultimo, 0, l);
                 TFormBal r(l);
                 prepara(r.QuickRep1);
             }},
            {"balanco por fornecedor (razao inteiro)", [&] {
                 FonteLinhas l;
                 LeBalancoFornecedor(db, primeiro, ultimo, 0, l);
                 TFormBalFor r(l);
                 prepara(r.QuickRep1);
             }},
            {"inventario (razao inteiro)", [&] {
                 FonteLinhas l;
                 LeInventario(db, hoje, 0, false, l);
                 TFormInvQui r(l, TextoData(hoje), NomesGrupos(db));
                 prepara(r.QuickRep1);
             }},
            {"estoque minimo (razao inteiro)", [&] {
                 FonteLinhas l;
                 LeEstoqueMinimo(db, 0, false, l);
                 TFormMinQui r(l, NomesGrupos(db));
                 prepara(r.QuickRep1);
             }},
            {"entradas (ultimo mes)", [&] {
                 FonteLinhas l;
                 LeEntradas(db, mes, ultimo, 0, l);
                 TFormEntQui r(l, QString());
                 prepara(r.QuickRep1);
             }},
            {"saidas (ultimo mes)", [&] {
                 FonteLinhas l;
                 LeSaidas(db, mes, ultimo, 0, QString(), l);
                 TFormSaiQui r(l, QString());
                 prepara(r.QuickRep1);
             }},
            {"apuracao de resultado (ultimo mes)", [&] {
                 FonteLinhas l;
                 LeApuracao(db, mes, ultimo, l);
                 TFormApuQui r(l, QString());
                 prepara(r.QuickRep1);
             }},
            {"mais vendidos (ultimo mes)", [&] {
                 FonteLinhas l;
                 LeMaisVendidos(db, mes, ultimo, true, l);
                 TFormSaiQuiABC r(l, QString());
                 prepara(r.QuickRep1);
             }},
            {"saidas por caixa (um mes de sessoes)", [&] {
                 FonteLinhas l;
                 LeSaidasPorCaixa(db, std::max(1, caixaFinal - 26), caixaFinal, 0, l);
                 TFormBalCenQui r(l, QStringLiteral("0000 - Todos"));
                 prepara(r.QuickRep1);
             }},
        };
        for (const auto &m : membros)
            limite(QString::fromLatin1(m.nome), mede(n, [&](int) { m.f(); }));

        const QDate inicioMes(ultimo.year(), ultimo.month(), 1);
        const QString chave = MesDaMemoria(ultimo);
        const double gera = mede(n, [&](int) { GeraMemoria(db, inicioMes, ultimo, chave); });
        const double pisoGera = mede(n, [&](int) {
            QVector<SomaRazao> somas;
            SomaRazaoPeriodo(db, inicioMes, ultimo, somas);
            Transacao t(db);
            QSqlQuery q(db);
            q.prepare(QStringLiteral("DELETE FROM MEMORIA WHERE MES = ?"));
            q.addBindValue(QStringLiteral("999999"));
            q.exec();
            q.prepare(QStringLiteral("INSERT INTO MEMORIA (MES, CODIGO, SAIDA, ENTRADA, ESTOQUE, VALOR, CUSTO, MEDIO) "
                                     "VALUES (?, ?, ?, ?, ?, 0, 0, 0)"));
            for (const SomaRazao &s : somas) {
                if (s.abertura + s.entrada + s.saida == 0)
                    continue;
                q.addBindValue(QStringLiteral("999999"));
                q.addBindValue(s.codigo);
                q.addBindValue(s.saida);
                q.addBindValue(s.entrada);
                q.addBindValue(s.abertura);
                q.exec();
            }
            t.rollback();
        });
        relata(QStringLiteral("memoria do estoque: gerar"), gera, pisoGera);
        limite(QStringLiteral("memoria do estoque: gerar (2 x o piso)"), gera, 2 * pisoGera);
    }
    return 0;
}
