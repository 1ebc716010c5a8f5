// Times the stock reports on a generated shop: the stock listing of every group up to
// today as the user meets it, "&Imprimir" clicked on its dialog to the preview's first
// page painted, beside its floor (the listing's own statements - the stock up to the
// date, the catalogue, the groups and the company - prepared once and read to the end
// in one read-only transaction, in alternating rounds), and the peak of the process's
// memory in one round of each side after the timed ones; then, from the print button's
// work to the prepared document, the balances, inventory and minimum stock over the
// whole ledger, the listings, sales result and best sellers over the shop's last month,
// the exits of its last month of sessions, and the monthly snapshot beside its floor
// (the grouped statement and the same inserts, committed, in alternating rounds). Each
// member should take at most 5 s; the snapshot at most 1.5 times its floor.
//
//   bench_estoque --pasta DIR [--repeticoes N]
#include "bench/Bancada.h"
#include "bench/CalendarioLoja.h"
#include "bench/PisoNativo.h"
#include "core/Transacao.h"
#include "platform/Formato.h"
#include "products/RelatoriosEstoque.h"
#include "products/UnitApuQui.h"
#include "products/UnitBal.h"
#include "products/UnitBalCenQui.h"
#include "products/UnitBalFor.h"
#include "products/UnitEntQui.h"
#include "products/UnitImpRap.h"
#include "products/UnitInvQui.h"
#include "products/UnitMenGera.h"
#include "products/UnitMinQui.h"
#include "products/UnitRapQui.h"
#include "products/UnitSaiQui.h"
#include "products/UnitSaiQuiABC.h"

#include "platform/RelatorioPrevia.h"

#include <QApplication>
#include <QPushButton>
#include <QScrollArea>
#include <QSqlQuery>
#include <QTimer>
#include <QtTest>

using namespace Bancada;

namespace {

// The stock listing's statements as the program runs them: the stock up to a day from
// the totals kept beside the ledger less the rows outside the span, the catalogue, the
// groups' names and the company block of the header.
const char *const kEstoqueAte =
    "SELECT CODIGO, 0, SUM(E), SUM(S), 0, SUM(N) FROM ("
    "  SELECT CODIGO, ENTRADA AS E, SAIDA AS S, LINHAS AS N FROM ESTTOTAL "
    "  UNION ALL "
    "  SELECT CODIGO, -COALESCE(ENTRADA, 0), -COALESCE(SAIDA, 0), -1 FROM ESTFIC "
    "  WHERE DATA > ? OR DATA < ? OR DATA IS NULL"
    ") GROUP BY CODIGO ORDER BY CODIGO";
const char *const kGrupos = "SELECT CODIGO, NOME FROM TIPOS ORDER BY ID";
const char *const kEmpresa = "SELECT EMPRESA, ENDERECO, CIDADE, ESTADO, CNPJ FROM EMPRESA";

// Closes the preview once its page has been painted, noting when and the memory's peak.
class FimDaPintura : public QObject {
public:
    explicit FimDaPintura(const QElapsedTimer &relogio) : m_relogio(relogio) {}
    double ms = 0, picoMb = 0;
    bool pintou = false;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::Paint || pintou)
            return false;
        auto *w = qobject_cast<QWidget *>(o);
        auto *tela = w ? qobject_cast<TelaPrevia *>(w->window()) : nullptr;
        if (!tela || !w->parentWidget() || !qobject_cast<QScrollArea *>(w->parentWidget()->parentWidget()))
            return false;
        pintou = true;
        // Right after this paint event has been handled.
        QTimer::singleShot(0, tela, [this, tela] {
            ms = m_relogio.nsecsElapsed() / 1e6;
            picoMb = picoMemoriaMb();
            tela->accept();
        });
        return false;
    }

private:
    const QElapsedTimer &m_relogio;
};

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
    return naLoja(o, [&](TLogon &logon) {
        const QSqlDatabase db = logon.Conecta;
        // The shop's own calendar, never the dates of rows the benchmarks wrote.
        const QDate primeiro = CalendarioLoja::inicio(), ultimo = CalendarioLoja::fim();
        const int caixaFinal = CalendarioLoja::ultimaSessao();
        const QDate mes = ultimo.addDays(-30);
        const QDate hoje = QDate::currentDate();
        const auto prepara = [](Relatorio &r) { r.Prepara(); };

        PedidoEstoqueData pe;
        pe.data = hoje;
        PisoNativo piso(db);
        const int sEstoque = piso.prepara(QLatin1String(kEstoqueAte)),
                  sCatalogo = piso.prepara(QLatin1String(kCatalogoEstoque)),
                  sGrupos = piso.prepara(QLatin1String(kGrupos)), sEmpresa = piso.prepara(QLatin1String(kEmpresa));
        if (sEstoque < 0 || sCatalogo < 0 || sGrupos < 0 || sEmpresa < 0) {
            saida() << "falhou: preparar o piso: " << piso.erro() << Qt::endl;
            return 1;
        }
        qint64 lidas = 0;
        double rap = 0, pisoRap = 0, pico = 0, picoPiso = 0;
        QVector<double> tempos;
        bool pintou = true;
        TFormImpRap form;
        form.show();
        QPushButton *imprimir = form.findChild<QPushButton *>(QStringLiteral("BitBtn1"));
        // The memory's peak is taken in one more round of each side, not timed: emptying
        // the heap before a round would have the timed ones fault in again pages that a
        // listing run before in the same program finds mapped.
        bool memoria = false;
        const auto listagem = [&](int) {
            QElapsedTimer relogio;
            FimDaPintura fim(relogio);
            app.installEventFilter(&fim);
            if (memoria)
                zeraPicoMemoria();
            relogio.start();
            QTest::mouseClick(imprimir, Qt::LeftButton);
            app.removeEventFilter(&fim);
            pintou = pintou && fim.pintou;
            if (memoria)
                pico = fim.picoMb;
            else
                tempos << fim.ms;   // to the page painted, without closing the preview
        };
        const auto doPiso = [&](int) {
            if (memoria)
                zeraPicoMemoria();
            piso.comecaInstantaneo();   // one moment, as the listing reads
            lidas = 0;
            for (const qint64 k : {piso.executa(sEstoque, {hoje, InicioDoEstoque()}), piso.executa(sCatalogo),
                                   piso.executa(sGrupos), piso.executa(sEmpresa)})
                lidas = lidas < 0 || k < 0 ? -1 : lidas + k;
            piso.termina();
            if (memoria)
                picoPiso = picoMemoriaMb();
        };
        alterna(n, listagem, doPiso, rap, pisoRap);
        memoria = true;
        listagem(0);
        doPiso(0);
        rap = mediana(tempos);
        if (lidas < 0 || !pintou) {
            saida() << "falhou: " << (pintou ? piso.erro() : QStringLiteral("a previa nao se pintou")) << Qt::endl;
            return 1;
        }
        relata(QStringLiteral("estoque na data pela tela ate a previa pintada (todos os grupos, hoje; %1 lidas pelo "
                              "piso; pico de memoria %2 MB, o do piso %3 MB, alvo 150 MB; alvo 1,5 x o piso)")
                   .arg(lidas).arg(pico, 0, 'f', 0).arg(picoPiso, 0, 'f', 0), rap, pisoRap);
        limite(QStringLiteral("estoque na data"), rap);
        confere(QStringLiteral("estoque na data"), rap, pisoRap, [&] {
            memoria = false;
            tempos.clear();
            double a = 0, b = 0;
            alterna(n, listagem, doPiso, a, b);
            return std::pair{mediana(tempos), b};
        });
        confereSemEscrita(QStringLiteral("estoque na data"), {db}, {&piso}, [&] { doPiso(0); });

        const struct { const char *nome; std::function<int()> f; } membros[] = {
            {"balancete mensal (razao inteiro)", [&] {
                 FonteLinhas l;
                 LeBalancete(db, primeiro, ultimo, 0, l);
                 TFormBal r(l);
                 prepara(r.QuickRep1);
                 return l.quantidade();
             }},
            {"balanco por fornecedor (razao inteiro)", [&] {
                 FonteLinhas l;
                 LeBalancoFornecedor(db, primeiro, ultimo, 0, l);
                 TFormBalFor r(l);
                 prepara(r.QuickRep1);
                 return l.quantidade();
             }},
            {"inventario (razao inteiro)", [&] {
                 FonteLinhas l;
                 LeInventario(db, hoje, 0, false, l);
                 TFormInvQui r(l, TextoData(hoje), NomesGrupos(db));
                 prepara(r.QuickRep1);
                 return l.quantidade();
             }},
            {"estoque minimo (razao inteiro)", [&] {
                 FonteLinhas l;
                 LeEstoqueMinimo(db, 0, false, l);
                 TFormMinQui r(l, NomesGrupos(db));
                 prepara(r.QuickRep1);
                 return l.quantidade();
             }},
            {"entradas (ultimo mes)", [&] {
                 FonteLinhas l;
                 LeEntradas(db, mes, ultimo, 0, l);
                 TFormEntQui r(l, QString());
                 prepara(r.QuickRep1);
                 return l.quantidade();
             }},
            {"saidas (ultimo mes)", [&] {
                 FonteLinhas l;
                 LeSaidas(db, mes, ultimo, 0, QString(), l);
                 TFormSaiQui r(l, QString());
                 prepara(r.QuickRep1);
                 return l.quantidade();
             }},
            {"apuracao de resultado (ultimo mes)", [&] {
                 FonteLinhas l;
                 LeApuracao(db, mes, ultimo, l);
                 TFormApuQui r(l, QString());
                 prepara(r.QuickRep1);
                 return l.quantidade();
             }},
            {"mais vendidos (ultimo mes)", [&] {
                 FonteLinhas l;
                 LeMaisVendidos(db, mes, ultimo, true, l);
                 TFormSaiQuiABC r(l, QString());
                 prepara(r.QuickRep1);
                 return l.quantidade();
             }},
            {"saidas por caixa (um mes de sessoes)", [&] {
                 FonteLinhas l;
                 LeSaidasPorCaixa(db, std::max(1, caixaFinal - 26), caixaFinal, 0, l);
                 TFormBalCenQui r(l, QStringLiteral("0000 - Todos"));
                 prepara(r.QuickRep1);
                 return l.quantidade();
             }},
        };
        for (const auto &m : membros) {
            int linhas = 0;
            const double t = mede(n, [&](int) { linhas = m.f(); });
            limite(QStringLiteral("%1, %2 linhas").arg(QString::fromLatin1(m.nome)).arg(linhas), t);
        }

        const QDate inicioMes(ultimo.year(), ultimo.month(), 1);
        const QString chave = MesDaMemoria(ultimo);
        double gera = 0, pisoGera = 0;
        alterna(n, [&](int) { GeraMemoria(db, inicioMes, ultimo, chave); }, [&](int) {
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
            t.commit();
        }, gera, pisoGera);
        {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("DELETE FROM MEMORIA WHERE MES = ?"));
            q.addBindValue(QStringLiteral("999999"));
            q.exec();
        }
        relata(QStringLiteral("memoria do estoque: gerar"), gera, pisoGera);
        limite(QStringLiteral("memoria do estoque: gerar (1,5 x o piso)"), gera, 1.5 * pisoGera);
        return 0;
    }, true);
}
