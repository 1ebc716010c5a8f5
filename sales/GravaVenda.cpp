#include "sales/GravaVenda.h"
#include "sales/PedidoVenda.h"

#include "core/DataSet.h"
#include "core/Transacao.h"
#include "platform/Formato.h"
#include "platform/Relogio.h"

#include <QSqlError>
#include <algorithm>
#include <QSqlQuery>
#include <QVariant>

QList<LinhaVenda> LinhasDaVenda(TDataSet &pedido)
{
    QList<LinhaVenda> linhas;
    for (const LinhaPedido &p : LinhasDoPedido(pedido))
        linhas.append(LinhaVenda{p.codigo, p.nome, p.quantidade, p.valor, p.linha});
    std::stable_sort(linhas.begin(), linhas.end(),
                     [](const LinhaVenda &a, const LinhaVenda &b) { return a.linha < b.linha; });
    return linhas;
}

static qint64 cents(const QString &texto) { return Centavos(LeValorOu(texto.trimmed(), 0)); }

ContaVista ContaDoFechamento(const FechamentoVista &f)
{
    ContaVista c;
    c.venda = cents(f.valorVenda);
    c.desconto = cents(f.desconto);
    c.acrescimo = cents(f.acrescimo);
    c.devido = c.venda - c.desconto + c.acrescimo;
    for (int i = 0; i < 4; ++i)
        c.pagos[i] = cents(f.valores[i]);
    if (c.devido > 0 && c.soma() == 0)
        c.pagos[0] = c.devido;
    return c;
}

qint64 NumeroVenda(int caixa, qint64 contador)
{
    return (FormataValor(QStringLiteral("#00"), caixa) + FormataValor(QStringLiteral("#0000"), double(contador)))
        .toLongLong();
}

QString RotuloVenda(int caixa, qint64 contador)
{
    return QStringLiteral("Cx:") + FormataValor(QStringLiteral("#00"), caixa) + QStringLiteral(" Num:")
           + FormataValor(QStringLiteral("#00000"), double(contador));
}

QString MarcaDesconto(double desconto, double venda)
{
    if (Centavos(desconto) == 0 || venda == 0)
        return QString();
    return QStringLiteral("DSC:") + FormataValor(QStringLiteral("0.000"), desconto / venda) + QStringLiteral("  ");
}

namespace {

QVariant nulo() { return QVariant(QMetaType(QMetaType::QString)); }

struct Gravador {
    QSqlDatabase db;
    QString erro;

    bool executa(const QString &sql, const QVariantList &valores)
    {
        erro = ExecutaGravacao(db, sql, valores);
        return erro.isEmpty();
    }

    bool gerador(const QString &sql, qint64 &valor) { return GeraValor(db, sql, valor, erro); }
};

struct Forma {
    bool achou = false;
    bool baixa = false;
};

Forma formaPaga(QSqlDatabase db, const QString &cd)
{
    Forma f;
    int codigo = 0;
    if (!LeInteiro(cd, codigo))
        return f;
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT FIRST 1 BX FROM FORMAPAGA WHERE CD = ?"));
    q.addBindValue(codigo);
    if (q.exec() && q.next()) {
        f.achou = true;
        f.baixa = q.value(0).toString().trimmed() == QLatin1String("S");
    }
    return f;
}

const QString kInsereFicha = QStringLiteral(
    "INSERT INTO ESTFIC (DATA, VENDEDOR, CLIENTE, CAIXA, TERMINAL, NFISCAL, HISTORICO, CODIGO, ENTRADA, SAIDA, VALOR) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

} // namespace

ResultadoVenda GravaVenda(QSqlDatabase db, const FechamentoVista &f)
{
    ResultadoVenda r;
    r.conta = ContaDoFechamento(f);
    const ContaVista &c = r.conta;
    r.dia = Relogio::Hoje();
    const QString agora = TextoData(r.dia) + QLatin1Char(' ') + TextoHora(Relogio::Hora());

    QString cliente = f.codigoCliente.trimmed();
    if (cliente == QLatin1String("0"))
        cliente = QStringLiteral("1");   // an empty field is no number: its rows carry 0
    if (!LeInteiro(cliente, r.codigoCliente))
        r.codigoCliente = 0;
    int vendedor = 1;
    if (!LeInteiro(f.vendedor.trimmed(), vendedor))
        vendedor = 1;
    const double venda = DeCentavos(c.venda);
    const double desconto = DeCentavos(c.desconto);
    const double acrescimo = DeCentavos(c.acrescimo);
    r.marca = MarcaDesconto(desconto, venda);

    Gravador g{db, {}};
    // The counter is one for every terminal and goes back to 0 above 100000; the
    // number drawn still numbers this sale.
    if (!g.gerador(QStringLiteral("SELECT first 1 GEN_ID(TIPBAIXA,1) AS teste FROM GeraID"), r.contador)) {
        r.erro = g.erro;
        return r;
    }
    if (r.contador > 100000) {
        QSqlQuery z(db);
        z.exec(QStringLiteral("SET GENERATOR TIPBAIXA TO 0"));
    }
    r.numero = NumeroVenda(f.caixa, r.contador);
    r.rotulo = RotuloVenda(f.caixa, r.contador);

    Transacao t(db);
    if (!t.ativa()) {
        r.erro = t.erro();
        return r;
    }
    const auto falha = [&r, &g]() {
        r.erro = g.erro;
        return r;
    };

    if (c.desconto != 0
        && !g.executa(QStringLiteral("INSERT INTO DESPKESA (DATA, CAIXA, TERMINAL, HISTORICO, VALOR) VALUES (?, ?, ?, ?, ?)"),
                      {r.dia, f.caixa, f.terminal, (QStringLiteral("Desconto Cupom") + r.rotulo).left(40), Milesimos(desconto)}))
        return falha();

    // Line 1 carries the change, so the titles add up to the amount due.
    const qint64 primeiro = c.pagos[0] - c.troco();
    for (int i = 0; i < 4; ++i) {
        const qint64 valor = i == 0 ? primeiro : c.pagos[i];
        if (i == 0 ? (c.pagos[0] <= 0 && primeiro == 0) : c.pagos[i] <= 0)
            continue;
        qint64 n = 0;
        if (!g.gerador(QStringLiteral("SELECT GEN_ID(Recarq,1) AS teste FROM GeraID"), n))
            return falha();
        const QString cd = f.formas[i].left(2);
        const Forma forma = formaPaga(db, cd);
        const QVariant baixa = forma.baixa ? QVariant(r.dia) : QVariant(QMetaType(QMetaType::QDate));
        if (!g.executa(QStringLiteral("INSERT INTO RECARQ (DUPLICATA, HORA, CODIGO, NOME, EMISSAO, VENCIMENTO, VENDEDOR, "
                                      "VALOR, TERMINAL, CAIXA, NFISCAL, BAIXA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       {cd + QLatin1Char('.') + FormataValor(QStringLiteral("000000000"), double(n)), agora,
                        r.codigoCliente, f.textoCliente.left(50), r.dia, r.dia, vendedor, Milesimos(DeCentavos(valor)),
                        f.terminal, f.caixa, r.numero, baixa}))
            return falha();
    }

    FaturaVenda fv;
    fv.nota = r.numero;
    fv.dia = r.dia;
    fv.hora = agora;
    fv.cliente = f.textoCliente.left(50);
    fv.valor = DeCentavos(c.devido);
    fv.vendedor = vendedor;
    fv.terminal = f.terminal;
    fv.caixa = f.caixa;
    fv.clienteFicha = r.codigoCliente;
    fv.clienteHistorico = f.codigoRegistroCliente;
    fv.marca = r.marca;
    fv.acrescimo = acrescimo;
    if (!GravaFaturaEFichas(db, fv, f.linhas, r.erro))
        return r;

    if (!t.commit()) {
        r.erro = t.erro();
        return r;
    }
    r.gravou = true;
    return r;
}

namespace {

struct Fichas {
    Gravador &g;
    const FaturaVenda &f;

    // codigo: a text cut to 14 characters, or a typed null.
    bool ficha(const QVariant &codigo, const QString &historico, const QVariant &entrada, double saida,
               const QVariant &valor)
    {
        return g.executa(kInsereFicha, {f.dia, f.vendedor, f.clienteFicha, f.caixa, f.terminal, f.nota, historico,
                                        codigo.isNull() ? codigo : QVariant(codigo.toString().left(14)), entrada,
                                        Milesimos(saida), valor.isNull() ? QVariant() : Milesimos(valor.toDouble())});
    }

    // The parts and the services of a service order, each its own row.
    bool ordemServico(const QString &codigoLinha)
    {
        const QString ordem = codigoLinha.mid(1, 14);
        QSqlQuery q(g.db);
        q.prepare(QStringLiteral("SELECT CODPROD, QUANT, VALOR FROM ORDARQPROD WHERE CODIGO = ? ORDER BY ID"));
        q.addBindValue(ordem);
        if (!q.exec()) {
            g.erro = q.lastError().text();
            return false;
        }
        QList<QVariantList> partes;
        while (q.next())
            partes << QVariantList{q.value(0), q.value(1), q.value(2)};
        for (const auto &p : partes)
            if (!ficha(p[0].toString(), (f.marca + QStringLiteral("OS: ") + codigoLinha).left(39), Milesimos(0),
                       p[1].toDouble(), p[2]))
                return false;
        q.prepare(QStringLiteral("SELECT NOME, QUANT, VALOR FROM ORDARQSERV WHERE CODIGO = ? ORDER BY ID"));
        q.addBindValue(ordem);
        if (!q.exec()) {
            g.erro = q.lastError().text();
            return false;
        }
        QList<QVariantList> servicos;
        while (q.next())
            if (q.value(1).toDouble() > 0)
                servicos << QVariantList{q.value(0), q.value(1), q.value(2)};
        for (const auto &sv : servicos)
            if (!ficha(QStringLiteral("SERVICO"),
                       (QStringLiteral("OS:") + codigoLinha + QLatin1Char(' ') + sv[0].toString()).left(39), Milesimos(0),
                       sv[1].toDouble(), sv[2]))
                return false;
        return true;
    }

    bool linha(const LinhaVenda &l)
    {
        const QString codigo = f.aPrazo ? l.codigo.trimmed() : l.codigo;
        const QString cli = QStringLiteral("Cli:") + QString::number(f.clienteHistorico);
        if (f.aPrazo && codigo.startsWith(QLatin1Char('\\')) && !ordemServico(codigo))
            return false;
        if (codigo.startsWith(QLatin1String("DEV#"))) {
            // A product code that reads as a whole number keeps six digits.
            const QString parte = f.aPrazo ? codigo.mid(4).trimmed() : codigo.mid(4, 14);
            int n = 0;
            const QString produto = LeInteiro(parte, n) ? FormataValor(QStringLiteral("000000"), n) : parte.trimmed();
            return ficha(produto,
                         (QStringLiteral("DEV#") + f.marca + cli + QStringLiteral(" Devolucao de Mercadorio "))
                             .left(f.aPrazo ? 39 : 30),
                         Milesimos(l.quantidade), 0, l.valor);
        }
        if (f.aPrazo)
            return ficha(codigo,
                         (f.marca + QStringLiteral("Cli: ") + QString::number(f.clienteHistorico) +
                          QStringLiteral("   Valor: ") + TextoNumero(l.valor))
                             .left(39),
                         Milesimos(0), l.quantidade, l.valor);
        return ficha(codigo, (f.marca + cli).left(39), QVariant(QMetaType(QMetaType::Double)), l.quantidade,
                     l.valor);
    }
};

} // namespace

bool GravaFaturaEFichas(QSqlDatabase db, const FaturaVenda &f, const QList<LinhaVenda> &linhas, QString &erro)
{
    Gravador g{db, {}};
    const auto falha = [&]() {
        erro = g.erro;
        return false;
    };
    if (!g.executa(QStringLiteral("INSERT INTO FATURA (NOTA, DATA, CLIENTE, VALOR, VENDEDOR, TERMINAL, HORA, CAIXA) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                   {f.nota, f.dia, f.cliente, Milesimos(f.valor), f.vendedor, f.terminal, f.hora, f.caixa}))
        return falha();
    Fichas fichas{g, f};
    bool primeira = true;
    for (const LinhaVenda &l : linhas) {
        if (primeira && Centavos(f.acrescimo) > 0
            && !fichas.ficha(nulo(), QStringLiteral("ACRESCIMO"), QVariant(QMetaType(QMetaType::Double)), 1,
                             f.acrescimo))
            return falha();
        primeira = false;
        if (!fichas.linha(l))
            return falha();
    }
    return true;
}

QString ExecutaGravacao(QSqlDatabase db, const QString &sql, const QVariantList &valores)
{
    QSqlQuery q(db);
    bool ok = q.prepare(sql);
    if (ok) {
        for (const QVariant &v : valores)
            q.addBindValue(v);
        ok = q.exec();
    }
    if (ok)
        return {};
    const QString e = q.lastError().text();
    return e.trimmed().isEmpty() ? QStringLiteral("Falha ao gravar: ") + sql.section(QLatin1Char(' '), 0, 2) : e;
}

bool GeraValor(QSqlDatabase db, const QString &sql, qint64 &valor, QString &erro)
{
    QSqlQuery q(db);
    if (!q.exec(sql) || !q.next()) {
        erro = q.lastError().text();
        if (erro.trimmed().isEmpty())
            erro = QStringLiteral("Falha ao gerar: ") + sql;
        return false;
    }
    valor = q.value(0).toLongLong();
    return true;
}

QVariant Milesimos(double v) { return Arredonda(v, 3); }

QString AtualizaUltimaCompra(QSqlDatabase db, int codigoCliente, const QDate &dia)
{
    return ExecutaGravacao(db, QStringLiteral("UPDATE CLIENTES SET ULTCOMPRA = ? WHERE CODIGO = ? AND ULTCOMPRA IS DISTINCT FROM ?"),
                           {dia, codigoCliente, dia});
}
