/*
 * Gathers a cash session's closing report from the database, writes the report's figures into the
 * work columns of payment methods and salespeople, and lays out the 40-column report. LeFechamento
 * fills a DadosFechamento from one snapshot: withdrawals and reinforcements, the workstation's
 * opening row, method totals from the titles, sales per salesperson, expenses and discounts,
 * settled titles and the ledger's sale lines; which of these it reads and how it groups them
 * depends on the report kind. GravaColunasTrabalho and LinhasFechamento40 work only from that
 * filled structure, so LeFechamento must succeed first.
 */
#include "sales/Fechamento.h"

#include "core/Leitura.h"
#include "core/Transacao.h"
#include "core/UnitBiblioteca.h"
#include "platform/Formato.h"
#include "sales/OrdemVenda.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <memory>

namespace {

const QString MarcaDesconto = QStringLiteral("Desconto Cupo");   // the sale closings' discounts

// The report's reads, each in a read-only transaction of its own: printing a report
// writes nothing but its work columns.
struct Consulta {
    // The Leitura of the latest statement; each consulta call replaces it, so a query's rows must
    // be read before the next call. next and value tolerate a Consulta that has run nothing yet.
    QSqlDatabase db;
    std::unique_ptr<Leitura> l;
    bool next() { return l && l->next(); }
    QVariant value(int i) const { return l ? l->value(i) : QVariant(); }
};

// Runs a statement of the session: the session number and the terminal bound in
// the order the text asks for them.
bool consulta(Consulta &q, const QString &sql, const QVariantList &valores, QString *erro)
{
    // Prepared, the values bound in list order; on failure the reading's error goes into erro when
    // one is given, and every caller passes the false straight out.
    q.l = std::make_unique<Leitura>(q.db, sql, Leitura::Preparada);
    for (const QVariant &v : valores)
        q.l->addBindValue(v);
    if (!q.l->exec()) {
        if (erro)
            *erro = q.l->erro();
        return false;
    }
    return true;
}

double num(const QVariant &v)
{
    // A NULL column counts as 0, so a missing amount adds nothing to the sums.
    return v.isNull() ? 0.0 : v.toDouble();
}

// Rows read without ORDER BY (an order on ID would walk the whole primary key) are
// put in the table's order here.
template <class T> QList<T> naOrdem(QList<QPair<qint64, T>> &linhas)
{
    // Sorts by the row ID carried in first, then drops it.
    std::sort(linhas.begin(), linhas.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<T> r;
    r.reserve(linhas.size());
    for (const auto &l : std::as_const(linhas))
        r << l.second;
    return r;
}

}

bool LeFechamento(QSqlDatabase &db, QSqlDatabase &local, int caixa, int terminal, const QString &terminalTexto,
                  TipoFechamento tipo, int terminalLocal, DadosFechamento &d, QString *erro)
{
    // Resets every field, so an earlier report's figures never carry over, even when a read fails
    // midway.
    d = DadosFechamento();
    d.caixa = caixa;
    d.terminal = terminal;
    d.terminalTexto = terminalTexto;
    d.tipo = tipo;
    // The 80-column complete kind takes method totals differently and reads no salesperson counts.
    const bool oitenta = tipo == TipoFechamento::Completo80;
    const QVariantList sessao = {caixa, terminal};
    // Every part of the report is read in one moment: a sale another terminal commits
    // meanwhile shows in all of its figures or in none.
    Instantaneo momento(db);
    Consulta q{db, {}};

    // Withdrawals and reinforcements, in the table's order.
    if (!consulta(q, QStringLiteral("SELECT DC, HISTORICO, VALOR, ID FROM SANGRIA WHERE CAIXA = ? AND TERMINAL = ?"), sessao, erro))
        return false;
    QList<QPair<qint64, MovimentoFechamento>> movimentos;
    while (q.next()) {
        MovimentoFechamento m{q.value(0).toString(), q.value(1).toString(), num(q.value(2))};
        (m.dc == QLatin1String("1") ? d.sangrias : d.reforcos) += m.valor;
        movimentos.append({q.value(3).toLongLong(), m});
    }
    d.movimentos = naOrdem(movimentos);

    // This workstation's row of the session; another terminal's session has none here.
    if (terminal == terminalLocal) {
        Consulta l{local, {}};
        if (!consulta(l, QStringLiteral("SELECT ABERTURA, OPERADOR, MENSAGEM1, MENSAGEM2 FROM CONTDATA WHERE CAIXA = ? "
                                        "ORDER BY ID"), {caixa}, erro))
            return false;
        if (l.next()) {
            d.abertura = num(l.value(0));
            d.operador = l.value(1).toString();
            d.mensagem1 = l.value(2).toString();
            d.mensagem2 = l.value(3).toString();
        }
    }

    // Payment methods and the session's titles on them.
    if (!consulta(q, QStringLiteral("SELECT ID, CD, NOME FROM FORMAPAGA ORDER BY CD, ID"), {}, erro))
        return false;
    QHash<int, qsizetype> porCd;
    while (q.next()) {
        MetodoFechamento m{q.value(0).toLongLong(), q.value(1).toInt(), q.value(2).toString(), 0};
        // porCd points each CD at its first method in CD, ID order; a later method with the same
        // CD, or one with a NULL CD, receives no titles.
        if (!q.value(1).isNull() && !porCd.contains(m.cd))
            porCd.insert(m.cd, d.metodos.size());
        d.metodos << m;
    }
    if (!consulta(q, QStringLiteral("SELECT DUPLICATA, VALOR, VALOR1, JUROS FROM RECARQ WHERE CAIXA = ? AND TERMINAL = ?"),
                  sessao, erro))
        return false;
    while (q.next()) {
        int cd = 0;
        // The method is the number in the title's first two characters after trimming, e.g. a
        // title beginning "01" counts under the method with CD 1.
        if (!LeInteiro(q.value(0).toString().trimmed().left(2), cd) || !porCd.contains(cd))
            continue;   // a prefix that names no method counts nowhere
        const double valor = num(q.value(1)), valor1 = num(q.value(2)), juros = num(q.value(3));
        // Outside the 80-column kind VALOR1 replaces VALOR when positive; JUROS adds in either
        // case. VALOR 100, VALOR1 95, JUROS 2 gives 97, or 102 in the 80-column kind.
        d.metodos[porCd.value(cd)].valor += (!oitenta && valor1 > 0 ? valor1 : valor) + juros;
    }
    // The 80-column kind sums only positive method totals; the other kinds sum every method,
    // negatives included.
    for (const MetodoFechamento &m : d.metodos) {
        if (!oitenta || m.valor > 0)
            d.totalVenda += m.valor;
    }
    // The cash figure is the total of the method with CD 1, 0 when no method has it.
    if (porCd.contains(1))
        d.aVista = d.metodos[porCd.value(1)].valor;

    // Sales per salesperson.
    if (!oitenta) {
        if (!consulta(q, QStringLiteral("SELECT VENDEDOR, COUNT(*) FROM FATURA WHERE CAIXA = ? AND TERMINAL = ? "
                                        "GROUP BY VENDEDOR"), sessao, erro))
            return false;
        // Counts keyed by FATURA's VENDEDOR are matched to each salesperson's CODIGO; a
        // salesperson without sales is listed with 0, and sales with a NULL VENDEDOR are not
        // counted.
        QHash<int, int> vendas;
        while (q.next())
            if (!q.value(0).isNull())
                vendas.insert(q.value(0).toInt(), q.value(1).toInt());
        if (!consulta(q, QStringLiteral("SELECT ID, CODIGO, NOME FROM VENDEDOR ORDER BY CODIGO"), {}, erro))
            return false;
        while (q.next())
            d.vendedores << VendedorFechamento{q.value(0).toLongLong(), q.value(1).toInt(), q.value(2).toString(),
                                               vendas.value(q.value(1).toInt())};
    }

    // Expenses and sale discounts.
    if (!consulta(q, QStringLiteral("SELECT DATA, HISTORICO, VALOR, ID FROM DESPKESA WHERE CAIXA = ? AND TERMINAL = ?"), sessao, erro))
        return false;
    QList<QPair<qint64, DespesaFechamento>> despesas;
    while (q.next()) {
        DespesaFechamento x{q.value(0).toDate(), q.value(1).toString(), num(q.value(2)), false};
        // An expense whose history begins with MarcaDesconto counts as a sale discount; every
        // other one as an expense.
        x.desconto = x.historico.startsWith(MarcaDesconto);
        (x.desconto ? d.totalDescontos : d.totalDespesas) += x.valor;
        despesas.append({q.value(3).toLongLong(), x});
    }
    d.despesas = naOrdem(despesas);

    // Titles settled in the session: the settling terminal, or the title's own where
    // none was stamped.
    if (!consulta(q, QStringLiteral("SELECT DUPLICATA, VENCIMENTO, NOME, VALOR, VALOR3, JUROS, ID FROM RECARQ "
                                    "WHERE CAIXABAIXA = ? AND COALESCE(NULLIF(TERMINALBAIXA, 0), TERMINAL) = ?"), sessao, erro))
        return false;
    QList<QPair<qint64, TituloFechamento>> baixados;
    while (q.next()) {
        // The settled value is VALOR3 when not zero, else VALOR, plus JUROS: VALOR3 0, VALOR 50,
        // JUROS 1 gives 51.
        const double valor3 = num(q.value(4));
        TituloFechamento t{q.value(0).toString(), q.value(1).toDate(), q.value(2).toString(),
                           (valor3 != 0 ? valor3 : num(q.value(3))) + num(q.value(5))};
        d.totalBaixados += t.valor;
        baixados.append({q.value(6).toLongLong(), t});
    }
    d.baixados = naOrdem(baixados);

    // The session's ledger rows, by the session index alone and put in the table's
    // order here: the session date, the returned goods and the sale lines.
    const bool comProduto = tipo != TipoFechamento::Resumido40;
    // Both complete kinds read the product join; the summarised 40-column kind reads the ledger
    // only for returned goods and the session date.
    if (!consulta(q, comProduto ? QStringLiteral("SELECT E.ID, E.NFISCAL, E.DATA, E.HISTORICO, E.ENTRADA, E.SAIDA, E.VALOR, "
                                                 "E.CODIGO, E.VENDEDOR, P.ID, P.NOME, P.VALOR FROM ESTFIC E "
                                                 "LEFT JOIN PRODUTOS P ON P.CODIGO = E.CODIGO "
                                                 "WHERE E.CAIXA = ? AND E.TERMINAL = ?")
                                : QStringLiteral("SELECT ID, NFISCAL, DATA, HISTORICO, ENTRADA, SAIDA, VALOR FROM ESTFIC "
                                                 "WHERE CAIXA = ? AND TERMINAL = ?"),
                  sessao, erro))
        return false;
    // semValor marks a row whose VALOR is NULL, for the service order to supply below; temProduto
    // marks a code that matched a product.
    struct Ficha {
        qint64 id, nfiscal;
        QDate data;
        QString historico, codigo, nome;
        double entrada, saida, valor, preco;
        int vendedor;
        bool temProduto, semValor;
    };
    QList<Ficha> fichas;
    double devolvido = 0;
    while (q.next()) {
        Ficha f{q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toDate(), q.value(3).toString(), {}, {},
                num(q.value(4)), num(q.value(5)), num(q.value(6)), 0, 0, false, q.value(6).isNull()};
        // Returned goods are summed before the invoice check, so a "DEV#" row counts even without
        // an invoice number; the absolute value of the sum is kept.
        if (f.historico.startsWith(QLatin1String("DEV#")))
            devolvido += f.entrada * f.valor;
        // Rows without a positive invoice number are not sale lines and are dropped.
        if (f.nfiscal <= 0)
            continue;
        if (comProduto) {
            f.codigo = q.value(7).toString();
            f.vendedor = q.value(8).toInt();
            f.temProduto = !q.value(9).isNull();
            f.nome = q.value(10).toString();
            f.preco = num(q.value(11));
        }
        fichas << f;
    }
    d.devolucoes = std::abs(devolvido);
    // The session date is that of the kept row with the lowest ID; it stays empty when no row has
    // an invoice.
    std::sort(fichas.begin(), fichas.end(), [](const Ficha &a, const Ficha &b) { return a.id < b.id; });
    if (!fichas.isEmpty())
        d.dataSessao = TextoData(fichas.first().data);

    // A billed service order's rows lack a part's price and a service's name: the
    // order's own lines give them, as the sale's receipt showed them. In the product
    // summary the row of the order's sale line itself, which holds none of its amount,
    // lists no product.
    if (comProduto) {
        // In the 40-column complete kind, a row whose code is an order line and whose VALOR is 0
        // or NULL is removed before any lookup.
        const bool resumido = tipo == TipoFechamento::Completo40;
        LinhasDeOrdem ordens(db);
        if (resumido)
            fichas.removeIf([](const Ficha &f) { return EhLinhaOrdem(f.codigo) && f.valor == 0; });
        for (Ficha &f : fichas) {
            // In the 80-column kind only rows with a NULL VALOR are looked up; in the 40-column
            // complete kind also rows whose code matched no product.
            if (!f.semValor && (f.temProduto || !resumido))
                continue;
            const ItemOrdem *item = ordens.DaFicha(f.codigo, f.historico);
            if (!item)
                continue;
            if (f.semValor)
                f.valor = item->valor;
            // A row without a product takes the order item's full name when it is not empty, and
            // is then summarised under that name.
            if (resumido && !f.temProduto && !item->nomeCompleto().isEmpty()) {
                f.nome = item->nomeCompleto();
                f.temProduto = true;
            }
        }
    }

    // Sale lines: the listing (kind 2) or the product summary (kind 3).
    QHash<QPair<QString, qint64>, qsizetype> resumo;
    for (const Ficha &f : std::as_const(fichas)) {
        if (oitenta) {
            // The 80-column kind lists every kept row: the product name when the code matched,
            // else the history, cut to 30 columns.
            d.linhas << LinhaVendaFechamento{f.nfiscal, f.codigo, (f.temProduto ? f.nome : f.historico).left(30),
                                             f.vendedor, f.saida, f.valor, f.preco};
            continue;
        }
        // The summarised kind builds no product lines.
        if (tipo != TipoFechamento::Completo40)
            break;
        const bool semCodigo = f.codigo.trimmed().isEmpty();
        // Services share one code: each is its own line by its name.
        const QString chave = semCodigo ? f.historico.left(30)
                              : f.temProduto && f.codigo.trimmed() == QLatin1String("SERVICO")
                                  ? f.codigo + QLatin1Char(' ') + f.nome
                                  : f.codigo;
        // Rows group by key and by the price through Milesimos, so one product at two prices makes
        // two lines; two rows of code "123" at 2.50 with SAIDA 1 and 3 become one line of quantity
        // 4 and amount 10.00.
        const auto k = qMakePair(chave, Milesimos(f.valor));
        const auto it = resumo.constFind(k);
        if (it != resumo.constEnd()) {
            d.produtos[*it].quant += f.saida;
            d.produtos[*it].valor += f.saida * f.valor;
            continue;
        }
        resumo.insert(k, d.produtos.size());
        // The name is limited to 25 columns; the amount starts as saida × valor and later rows of
        // the same key add to it.
        d.produtos << ProdutoFechamento{chave, (semCodigo ? f.historico.left(30) : f.nome.left(30)).left(25), f.saida,
                                        0.0 + f.saida * f.valor};
    }
    // Stable, so lines with the same key at different prices keep the order in which they were
    // first met.
    std::stable_sort(d.produtos.begin(), d.produtos.end(),
                     [](const ProdutoFechamento &a, const ProdutoFechamento &b) { return a.codigo < b.codigo; });
    return true;
}

void GravaColunasTrabalho(QSqlDatabase &db, const DadosFechamento &d)
{
    // Every method and salesperson gets its figure of this report (0 for the others);
    // only the rows whose figure changes are written, all in one transaction, so a
    // report printed again writes nothing.
    struct Coluna {
        QString tabela;
        QHash<qint64, double> valores;
    };
    Coluna formas{QStringLiteral("FORMAPAGA"), {}};
    // Only nonzero figures are kept; every row missing from the map is set to 0 below.
    for (const MetodoFechamento &m : d.metodos)
        if (m.valor != 0)
            formas.valores.insert(m.id, m.valor);
    Coluna vendedores{QStringLiteral("VENDEDOR"), {}};
    for (const VendedorFechamento &v : d.vendedores)
        if (v.vendas != 0)
            vendedores.valores.insert(v.id, v.vendas);
    QList<QPair<QString, QPair<qint64, double>>> mudancas;
    for (const Coluna *c : {&formas, &vendedores}) {
        // On a read failure the function returns before anything is written.
        Leitura q(db, QStringLiteral("SELECT ID, VALOR FROM %1").arg(c->tabela));
        if (!q.exec())
            return;
        while (q.next()) {
            const qint64 id = q.value(0).toLongLong();
            const double novo = c->valores.value(id, 0.0);
            // A NULL column is written even when the new figure is 0, so afterwards every row
            // holds a number.
            if (q.value(1).isNull() || q.value(1).toDouble() != novo)
                mudancas.append({c->tabela, {id, novo}});
        }
    }
    if (mudancas.isEmpty())
        return;
    Transacao t(db);
    QSqlQuery q(db);
    for (const auto &m : std::as_const(mudancas)) {
        q.prepare(QStringLiteral("UPDATE %1 SET VALOR = ? WHERE ID = ?").arg(m.first));
        q.addBindValue(m.second.second);
        q.addBindValue(m.second.first);
        q.exec();
    }
    t.commit();
}

QStringList LinhasFechamento40(const DadosFechamento &d, const QString &nomeEmpresa, const QString &endereco,
                               const QString &cidade, const QString &estado, const QDateTime &emissao)
{
    // Labels padded to 25 with 12-wide amounts give 37 columns, inside the 38-dash rule.
    const QString igual32(32, QLatin1Char('='));
    const QString traco(38, QLatin1Char('-'));
    const QString brancos25(25, QLatin1Char(' '));
    const QString milhar = QStringLiteral("#,##0.00");
    const QString milharDespesa = QStringLiteral("##,##0.00");
    auto em = [](const QString &t, int n) { return CompletaTexto(t, n); };
    auto dir = [](const QString &mascara, int n, double v) { return FormataNumeroDireita(mascara, n, v); };

    QStringList l;
    l << QStringLiteral("MOVIMENTO DO CAIXA - NAO FISCAL") << igual32
      << QStringLiteral("Emp: ") + nomeEmpresa
      << QStringLiteral("End: ") + endereco
      << QStringLiteral("Cid: ") + cidade + QStringLiteral(" Estado.:") + estado
      << QStringLiteral("Cx.:") + FormataValor(QStringLiteral("0000000"), d.caixa) + QStringLiteral(" Data..:")
             + d.dataSessao + QStringLiteral(" Ter.:") + d.terminalTexto
      << QStringLiteral("Operador: ") + d.operador
      << QStringLiteral("Emissão:") + TextoData(emissao.date()) + QLatin1Char(' ') + TextoHora(emissao.time())
      << QStringLiteral("Observacoes") << d.mensagem1 << d.mensagem2 << traco;

    // Only the 40-column complete kind prints the product summary; its total line appears only
    // when the sum has a nonzero amount in cents.
    if (d.tipo == TipoFechamento::Completo40) {
        double soma = 0;
        for (const ProdutoFechamento &p : d.produtos) {
            // Name in 20 columns, quantity with one decimal in 8, amount in 8.
            l << em(p.produto, 20) + dir(QStringLiteral("0.0"), 8, p.quant) + dir(QStringLiteral("0.00"), 8, p.valor);
            soma += p.valor;
        }
        l << traco;
        if (Centavos(soma) != 0)
            l << em(QStringLiteral("Total"), 28) + dir(QStringLiteral("0.00"), 8, soma);
    }
    l << QString();
    // Methods without a positive total are left out of the list, though the total below may
    // include them.
    for (const MetodoFechamento &m : d.metodos)
        if (m.valor > 0)
            l << em(m.nome, 26) + dir(milhar, 11, m.valor);
    l << brancos25 + QString(12, QLatin1Char('-'))
      << em(QStringLiteral("Total da Venda"), 25) + dir(milhar, 12, d.totalVenda)
      << QString() << QString()
      << QStringLiteral("Despesas Gerais") << traco
      << QStringLiteral("Historico              Valor") << traco;
    // Expenses and discounts come from one list, split by the flag set when they were read.
    for (const DespesaFechamento &x : d.despesas)
        if (!x.desconto)
            l << x.historico.left(25) + dir(milharDespesa, 12, x.valor);
    l << traco << em(QStringLiteral("Total das Despesas"), 25) + dir(milharDespesa, 12, d.totalDespesas)
      << QString() << QStringLiteral("Descontos") << traco;
    for (const DespesaFechamento &x : d.despesas)
        if (x.desconto)
            l << x.historico.left(25) + dir(milharDespesa, 12, x.valor);
    l << traco << em(QStringLiteral("Total Descontos"), 25) + dir(milharDespesa, 12, d.totalDescontos)
      << QString() << QStringLiteral("Duplicata Vencimento    Valor") << traco;
    for (const TituloFechamento &t : d.baixados)
        l << t.duplicata + QStringLiteral("    ") + TextoData(t.vencimento) + dir(QStringLiteral("0.00"), 14, t.valor);
    l << traco << brancos25 + dir(milhar, 12, d.totalBaixados) << QString()
      << em(QStringLiteral("Total (AV-Des-Desp+CReceber)"), 25) + dir(milhar, 12, d.totalVenda - d.totalDespesas)
      << QString();
    // Each movement is prefixed "S-" for a withdrawal (DC "1") or "R-" otherwise.
    for (const MovimentoFechamento &m : d.movimentos)
        l << em((m.dc == QLatin1String("1") ? QStringLiteral("S-") : QStringLiteral("R-")) + m.historico, 25)
                 + dir(milhar, 12, m.valor);
    l << traco << em(QStringLiteral("Sangria"), 25) + dir(milhar, 12, d.sangrias)
      << em(QStringLiteral("Reforço"), 25) + dir(milhar, 12, d.reforcos) << QString()
      << QStringLiteral("P/Dep(Av.+Cobr-Desp.-Carnet)")
      << em(QStringLiteral(" Total"), 25) + dir(milhar, 12, d.paraDeposito())
      << em(QStringLiteral("Reserva do Caixa"), 25) + dir(milhar, 12, d.abertura)
      << em(QStringLiteral(" Total c/reserva"), 25) + dir(milhar, 12, d.abertura + d.paraDeposito())
      << QString();
    // Returned goods appear only when their total has a nonzero amount in cents.
    if (Centavos(d.devolucoes) != 0)
        l << QStringLiteral("Devolucao Mercadoria (R$)")
          << QStringLiteral("Total Devolucao:      ") + FormataValor(QStringLiteral("0.00"), d.devolucoes);
    l << QString() << QStringLiteral("Atendimentos                    Quant") << traco;
    // Salespeople without sales in the session are left out.
    for (const VendedorFechamento &v : d.vendedores)
        if (v.vendas != 0)
            l << em(v.nome.trimmed(), 25) + QStringLiteral("  ") + dir(QStringLiteral("#,##0"), 12, v.vendas);
    return l;
}
