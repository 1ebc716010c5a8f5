// Times the cash and staff reports on a generated shop, from the read to the prepared
// document, each beside its statements read to the end by bare code in the same run:
// sales by period over the last month, products sold and commission over the last ten
// sessions (target 1 s each); the customer list, the labels of every customer and one
// month's birthdays (target 5 s each).
//
//   bench_relatorios_loja --pasta DIR [--repeticoes N]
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
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace Bancada;

namespace {

int status = 0;

// The floor: the statement run once and read to the end, every column touched.
qint64 puro(const QSqlDatabase &db, const QString &sql, const QVariantList &valores)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(sql);
    for (const QVariant &v : valores)
        q.addBindValue(v);
    if (!q.exec()) {
        saida() << "falhou: " << q.lastError().text() << Qt::endl;
        status = 1;
        return 0;
    }
    qint64 n = 0;
    const int colunas = q.record().count();
    while (q.next()) {
        for (int i = 0; i < colunas; ++i)
            q.value(i);
        ++n;
    }
    return n;
}

QVariant valor(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    return q.exec(sql) && q.next() ? q.value(0) : QVariant();
}

// Times the report (read + prepared document) and its floor interleaved, n rounds each.
void compara(const QString &nome, int n, double alvo, const std::function<int()> &relatorio,
             const std::function<qint64()> &piso)
{
    QVector<double> tRel, tPiso;
    int paginas = 0;
    qint64 linhas = 0;
    QElapsedTimer r;
    for (int i = 0; i < n; ++i) {
        r.start();
        paginas = relatorio();
        tRel << r.nsecsElapsed() / 1e6;
        r.start();
        linhas = piso();
        tPiso << r.nsecsElapsed() / 1e6;
    }
    relata(nome + QStringLiteral(" (%1 linhas lidas, %2 paginas; alvo %3 ms)").arg(linhas).arg(paginas).arg(alvo),
           mediana(tRel), mediana(tPiso));
    if (paginas <= 0) {
        saida() << "falhou: " << nome << " sem paginas" << Qt::endl;
        status = 1;
    }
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

        compara(QStringLiteral("vendas por periodo, %1 a %2").arg(inicio.toString("dd/MM/yy"), fim.toString("dd/MM/yy")),
                o.repeticoes, 1000,
                [&] {
                    DadosFecMes d;
                    if (!LeFaturamentoPeriodo(db, local, inicio, fim, d))
                        status = 1;
                    TFormFecMesQui2 rel(d);
                    return paginas(rel);
                },
                [&] {
                    return puro(db, QStringLiteral("SELECT DUPLICATA, EMISSAO, VALOR, CAIXA FROM RECARQ "
                                                   "WHERE EMISSAO BETWEEN ? AND ? ORDER BY EMISSAO, ID"),
                                {inicio, fim});
                });

        // Products sold reads the rows of the sessions, the product of each code sold and
        // the groups' names; its floor is those three statements prepared once, in one
        // read-only transaction.
        const ComandosVendidos comandos = ComandosProdutosVendidos();
        PisoNativo pisoVendidos(db);
        const int fichas = pisoVendidos.prepara(comandos.fichas);
        const int produtos = pisoVendidos.prepara(comandos.produtos);
        const int tipos = pisoVendidos.prepara(comandos.tipos);
        if (fichas < 0 || produtos < 0 || tipos < 0) {
            saida() << "falhou: preparar o piso: " << pisoVendidos.erro() << Qt::endl;
            status = 1;
        }
        compara(QStringLiteral("produtos vendidos, caixas %1 a %2").arg(primeiro).arg(ultimo), o.repeticoes, 1000,
                [&] {
                    FonteLinhas linhas;
                    if (!LeProdutosVendidos(db, primeiro, ultimo, QStringLiteral("000000"), linhas))
                        status = 1;
                    TFormProQ rel(linhas, QString::number(primeiro), QString::number(ultimo));
                    return paginas(rel);
                },
                [&] {
                    qint64 n = -1;
                    if (pisoVendidos.comeca(true)) {
                        n = pisoVendidos.executa(fichas, {primeiro, ultimo});
                        if (pisoVendidos.executa(produtos, {primeiro, ultimo}) < 0 || pisoVendidos.executa(tipos) < 0)
                            n = -1;
                    }
                    if (!pisoVendidos.termina() || n < 0) {
                        saida() << "falhou: " << pisoVendidos.erro() << Qt::endl;
                        status = 1;
                    }
                    return n;
                });
        // Commission reads the ledger rows of the sessions joined to the product.
        const QString ligaProduto = JuncaoProdutoDaFicha();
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
                [&] {
                    return puro(db,
                                QStringLiteral("SELECT E.CAIXA, E.DATA, E.NFISCAL, E.CODIGO, E.HISTORICO, E.SAIDA, "
                                               "E.VALOR, P.ID, P.NOME, P.COMISSAO FROM ESTFIC E")
                                    + ligaProduto
                                    + QStringLiteral("WHERE E.CAIXA BETWEEN ? AND ? AND E.VENDEDOR = ? AND "
                                                     "E.NFISCAL > 0 ORDER BY E.CAIXA, E.ID"),
                                {primeiro, ultimo, vendedor});
                });

        compara(QStringLiteral("lista de clientes em ordem alfabetica"), o.repeticoes, 5000,
                [&] {
                    FonteLinhas linhas;
                    if (!LeListaClientes(db, true, linhas))
                        status = 1;
                    TFormListCliQui rel(linhas);
                    return paginas(rel);
                },
                [&] {
                    return puro(db, QStringLiteral("SELECT CODIGO, NOME, ENDERECO, CIDADE, ESTADO, CEP, CNPJ, "
                                                   "ESTADUAL, FONE, FAX FROM CLIENTES ORDER BY NOME, ID"),
                                {});
                });
        compara(QStringLiteral("etiquetas de todos os clientes"), o.repeticoes, 5000,
                [&] {
                    FonteLinhas linhas;
                    if (!LeEtiquetas(db, FiltroEtiqueta::Todos, 0, linhas))
                        status = 1;
                    TFormMalDirQui rel(linhas);
                    return paginas(rel);
                },
                [&] {
                    return puro(db, QStringLiteral("SELECT NOME, ENDERECO, CIDADE, ESTADO, CEP, BAIRRO FROM CLIENTES "
                                                   "WHERE TRIM(COALESCE(NOME, '')) <> '' ORDER BY NOME, ID"),
                                {});
                });
        compara(QStringLiteral("aniversariantes do mes %1").arg(mes), o.repeticoes, 5000,
                [&] {
                    FonteLinhas linhas;
                    if (!LeAniversariantes(db, mes, linhas))
                        status = 1;
                    TFormAnivQui rel(linhas);
                    return paginas(rel);
                },
                [&] {
                    return puro(db, QStringLiteral("SELECT CODIGO, NOME, FONE, NASC FROM CLIENTES WHERE "
                                                   "EXTRACT(MONTH FROM NASC) = ? ORDER BY CODIGO, ID"),
                                {mes});
                });
        return status;
    });
}
