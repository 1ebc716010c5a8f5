// Times the cash and staff reports on a generated shop, from the read to the prepared
// document, each beside its floor in alternating rounds: its statements prepared once and
// read to the end by bare code in the transactions the report reads them in:
// sales by period over the last month, products sold and commission over the last ten
// sessions (target 1 s each); the customer list, the labels of every customer and one
// month's birthdays (target 5 s each).
//
//   bench_relatorios_loja --pasta DIR [--repeticoes N] [--verifica]
#include "Bancada.h"
#include "CalendarioLoja.h"
#include "PisoNativo.h"
#include "finance/UnitAnivQui.h"
#include "finance/UnitListCliQui.h"
#include "finance/UnitMalDirQui.h"
#include "finance/UnitcomissaoQui.h"
#include "core/JuncaoProduto.h"
#include "sales/UnitFecMesQui2.h"
#include "sales/UnitProQ.h"

#include <QApplication>
#include <QDate>
#include <QSqlQuery>

using namespace Bancada;

namespace {

int status = 0;

// A part of a report's floor: statements prepared once on one attachment, run in one
// transaction of the kind the report reads them in (one moment's snapshot, or
// read-committed), every row fetched.
struct Grupo {
    PisoNativo *piso;
    bool momento;
    QList<QPair<QString, QVariantList>> comandos;
    QVector<int> preparados{};
};

bool prepara(QList<Grupo> &grupos)
{
    for (Grupo &g : grupos)
        for (const auto &c : g.comandos) {
            g.preparados << g.piso->prepara(c.first);
            if (g.preparados.last() < 0) {
                saida() << "falhou: preparar o piso: " << g.piso->erro() << Qt::endl;
                status = 1;
                return false;
            }
        }
    return true;
}

// The floor's round: the rows read, -1 after a message.
qint64 roda(QList<Grupo> &grupos)
{
    qint64 n = 0;
    for (Grupo &g : grupos) {
        bool ok = g.momento ? g.piso->comecaInstantaneo() : g.piso->comeca(true);
        for (int i = 0; ok && i < g.preparados.size(); ++i) {
            const qint64 k = g.piso->executa(g.preparados.at(i), g.comandos.at(i).second);
            ok = k >= 0;
            n += k;
        }
        if (!g.piso->termina() || !ok) {
            saida() << "falhou: " << g.piso->erro() << Qt::endl;
            status = 1;
            return -1;
        }
    }
    return n;
}

QVariant valor(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    return q.exec(sql) && q.next() ? q.value(0) : QVariant();
}

// Times the report (read + prepared document) and its floor in alternating rounds,
// n each, then checks the floor.
void compara(const QString &nome, int n, double alvo, const std::function<int()> &relatorio, QList<Grupo> grupos)
{
    if (!prepara(grupos))
        return;
    int paginas = 0;
    qint64 linhas = 0;
    const auto mede = [&] {
        double tRel = 0, tPiso = 0;
        alterna(n, [&](int) { paginas = relatorio(); }, [&](int) { linhas = roda(grupos); }, tRel, tPiso);
        return std::pair{tRel, tPiso};
    };
    const auto [tRel, tPiso] = mede();
    relata(nome + QStringLiteral(" (%1 linhas lidas, %2 paginas; alvo %3 ms)").arg(linhas).arg(paginas).arg(alvo),
           tRel, tPiso);
    if (paginas <= 0) {
        saida() << "falhou: " << nome << " sem paginas" << Qt::endl;
        status = 1;
    }
    confere(nome, tRel, tPiso, mede);
    QList<QSqlDatabase> bancos;
    QList<const PisoNativo *> pisos;
    for (const Grupo &g : grupos)
        if (!pisos.contains(g.piso)) {
            pisos << g.piso;
            bancos << g.piso->banco();
        }
    confereSemEscrita(nome, bancos, pisos, [&] { roda(grupos); });
}

template <typename F> int paginas(F &form) { return form.QuickRep1.Prepara().quantidadePaginas(); }

}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCommandLineParser p;
    const Opcoes o = leOpcoes(app, p, 5);
    return naLoja(o, [&](TLogon &logon) {
        const QSqlDatabase db = logon.Conecta, local = logon.ConLocal;
        // The shop's last month and its last ten sessions.
        const QDate fim = CalendarioLoja::fim();
        const QDate inicio = CalendarioLoja::inicioUltimoMes();
        const int ultimo = CalendarioLoja::ultimaSessao();
        const int primeiro = std::max(1, ultimo - 9);
        const int vendedor = valor(db, QStringLiteral("SELECT MIN(CODIGO) FROM VENDEDOR")).toInt();
        const int mes = fim.month();

        PisoNativo principal(db), daLoja(local);
        compara(QStringLiteral("vendas por periodo, %1 a %2").arg(inicio.toString("dd/MM/yy"), fim.toString("dd/MM/yy")),
                o.repeticoes, 1000,
                [&] {
                    DadosFecMes d;
                    if (!LeFaturamentoPeriodo(db, local, inicio, fim, d))
                        status = 1;
                    TFormFecMesQui2 rel(d);
                    return paginas(rel);
                },
                // The titles and the methods in one moment; the operators on the local
                // database, in a read of their own.
                {{&principal, true,
                  {{QStringLiteral("SELECT DUPLICATA, EMISSAO, VALOR, CAIXA FROM RECARQ "
                                   "WHERE EMISSAO BETWEEN ? AND ? ORDER BY EMISSAO, ID"),
                    {inicio, fim}},
                   {QStringLiteral("SELECT CD, NOME FROM FORMAPAGA WHERE CD BETWEEN 1 AND 7 ORDER BY CD DESC, ID DESC"),
                    {}}}},
                 {&daLoja, false, {{QStringLiteral("SELECT CAIXA, OPERADOR FROM CONTDATA ORDER BY ID"), {}}}}});

        // Products sold reads the rows of the sessions, the product of each code sold and
        // the groups' names, in one moment.
        const ComandosVendidos comandos = ComandosProdutosVendidos();
        compara(QStringLiteral("produtos vendidos, caixas %1 a %2").arg(primeiro).arg(ultimo), o.repeticoes, 1000,
                [&] {
                    FonteLinhas linhas;
                    if (!LeProdutosVendidos(db, primeiro, ultimo, QStringLiteral("000000"), linhas))
                        status = 1;
                    TFormProQ rel(linhas, QString::number(primeiro), QString::number(ultimo));
                    return paginas(rel);
                },
                {{&principal, true,
                  {{comandos.fichas, {primeiro, ultimo}}, {comandos.produtos, {primeiro, ultimo}}, {comandos.tipos, {}}}}});
        // Commission reads the ledger rows of the sessions joined to the product.
        compara(QStringLiteral("comissao do vendedor %1, caixas %2 a %3").arg(vendedor).arg(primeiro).arg(ultimo),
                o.repeticoes, 1000,
                [&] {
                    PedidoComissao c;
                    c.primeiro = primeiro;
                    c.ultimo = ultimo;
                    c.vendedor = vendedor;
                    c.vendedorItem = QString::number(vendedor);
                    c.doProduto = true;
                    FonteLinhas linhas;
                    if (!LeComissao(db, c, linhas))
                        status = 1;
                    TFormcomissaoQui rel(linhas, QStringLiteral("Caixa do periodo de:%1 a %2").arg(primeiro).arg(ultimo));
                    return paginas(rel);
                },
                {{&principal, false,
                  {{QStringLiteral("SELECT E.CAIXA, E.DATA, E.NFISCAL, E.CODIGO, E.HISTORICO, E.SAIDA, "
                                   "E.VALOR, P.ID, P.NOME, P.COMISSAO FROM ESTFIC E")
                        + JuncaoProdutoDaFicha()
                        + QStringLiteral("WHERE E.CAIXA BETWEEN ? AND ? AND E.VENDEDOR = ? AND "
                                         "E.NFISCAL > 0 ORDER BY E.CAIXA, E.ID"),
                    {primeiro, ultimo, vendedor}}}}});

        compara(QStringLiteral("lista de clientes em ordem alfabetica"), o.repeticoes, 5000,
                [&] {
                    FonteLinhas linhas;
                    if (!LeListaClientes(db, true, linhas))
                        status = 1;
                    TFormListCliQui rel(linhas);
                    return paginas(rel);
                },
                {{&principal, false,
                  {{QStringLiteral("SELECT CODIGO, NOME, ENDERECO, CIDADE, ESTADO, CEP, CNPJ, "
                                   "ESTADUAL, FONE, FAX FROM CLIENTES ORDER BY NOME, ID"),
                    {}}}}});
        compara(QStringLiteral("etiquetas de todos os clientes"), o.repeticoes, 5000,
                [&] {
                    FonteLinhas linhas;
                    if (!LeEtiquetas(db, FiltroEtiqueta::Todos, 0, linhas))
                        status = 1;
                    TFormMalDirQui rel(linhas);
                    return paginas(rel);
                },
                {{&principal, true,
                  {{QStringLiteral("SELECT NOME, ENDERECO, CIDADE, ESTADO, CEP, BAIRRO FROM CLIENTES "
                                   "WHERE TRIM(COALESCE(NOME, '')) <> '' ORDER BY NOME, ID"),
                    {}}}}});
        compara(QStringLiteral("aniversariantes do mes %1").arg(mes), o.repeticoes, 5000,
                [&] {
                    FonteLinhas linhas;
                    if (!LeAniversariantes(db, mes, linhas))
                        status = 1;
                    TFormAnivQui rel(linhas);
                    return paginas(rel);
                },
                {{&principal, false,
                  {{QStringLiteral("SELECT CODIGO, NOME, FONE, NASC FROM CLIENTES WHERE "
                                   "EXTRACT(MONTH FROM NASC) = ? ORDER BY CODIGO, ID"),
                    {mes}}}}});
        return status;
    });
}
