/*
 * Records a cash sale and holds the pieces the credit sale shares with it. GravaVenda reads the
 * typed figures into cents through ContaDoFechamento and draws the sale counter before any
 * transaction. Inside one Transacao it writes the discount expense, one RECARQ title per paid line
 * through GravaTituloVenda, and the FATURA header with its ESTFIC rows through GravaFaturaEFichas
 * and Fichas. It deletes the billed quote last and then commits. Gravador carries the connection
 * and the last step's error, so each failing step returns that message. AtualizaUltimaCompra runs
 * on its own after the commit.
 */
#include "sales/GravaVenda.h"

#include "core/Conexao.h"
#include "sales/PedidoVenda.h"
#include "sales/OrdemVenda.h"

#include "core/DataSet.h"
#include "core/Gravacao.h"
#include "core/Leitura.h"
#include "core/OrcamentoFaturado.h"
#include "core/Transacao.h"
#include "products/Estoque.h"
#include "platform/Formato.h"
#include "platform/Relogio.h"

#include <QSqlError>
#include <algorithm>
#include <QSqlQuery>
#include <QVariant>

// Copies each order line, then sorts by linha. stable_sort keeps lines that share a number in the
// order LinhasDoPedido gave them.
QList<LinhaVenda> LinhasDaVenda(TDataSet &pedido)
{
    QList<LinhaVenda> linhas;
    for (const LinhaPedido &p : LinhasDoPedido(pedido))
        linhas.append(LinhaVenda{p.codigo, p.nome, p.quantidade, p.valor, p.linha});
    std::stable_sort(linhas.begin(), linhas.end(),
                     [](const LinhaVenda &a, const LinhaVenda &b) { return a.linha < b.linha; });
    return linhas;
}

// Trimmed text read as a value, or 0 when it is not one, then turned into cents by Centavos.
static qint64 cents(const QString &texto) { return Centavos(LeValorOu(texto.trimmed(), 0)); }

ContaVista ContaDoFechamento(const FechamentoVista &f)
{
    ContaVista c;
    c.venda = cents(f.valorVenda);
    c.desconto = cents(f.desconto);
    c.acrescimo = cents(f.acrescimo);
    // Example: venda 10000, desconto 500 and acrescimo 200 give 9700 cents due.
    c.devido = c.venda - c.desconto + c.acrescimo;
    for (int i = 0; i < 4; ++i)
        c.pagos[i] = cents(f.valores[i]);
    if (c.devido > 0 && c.soma() == 0)
        c.pagos[0] = c.devido;
    return c;
}

// The session takes at least two digits and the counter at least four, read as one number: caixa 3
// and contador 57 give "03" + "0057", that is 30057.
qint64 NumeroVenda(int caixa, qint64 contador)
{
    return (FormataValor(QStringLiteral("#00"), caixa) + FormataValor(QStringLiteral("#0000"), double(contador)))
        .toLongLong();
}

// The label pads the counter to five digits, one more than NumeroVenda: caixa 3 and contador 57
// give "Cx:03 Num:00057".
QString RotuloVenda(int caixa, qint64 contador)
{
    return QStringLiteral("Cx:") + FormataValor(QStringLiteral("#00"), caixa) + QStringLiteral(" Num:")
           + FormataValor(QStringLiteral("#00000"), double(contador));
}

QString MarcaDesconto(double desconto, double venda)
{
    // A discount under one cent, or a zero sale value (which would be a division by zero), gives
    // no mark. Otherwise 5 off 100 gives the ratio 0.05 with three decimals.
    if (Centavos(desconto) == 0 || venda == 0)
        return QString();
    return QStringLiteral("DSC:") + FormataValor(QStringLiteral("0.000"), desconto / venda) + QStringLiteral("  ");
}

namespace {

// Each step stores its message in erro, so a failure path reads it from one place.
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

// A code that is not a whole number, or that has no FORMAPAGA row, leaves achou and baixa false,
// and the title is then not settled. A trimmed BX of "S" settles that method's titles when issued.
Forma formaPaga(QSqlDatabase db, const QString &cd)
{
    Forma f;
    int codigo = 0;
    if (!LeInteiro(cd, codigo))
        return f;
    Leitura q(db, QStringLiteral("SELECT FIRST 1 BX FROM FORMAPAGA WHERE CD = ?"), Leitura::Preparada);
    q.addBindValue(codigo);
    if (q.exec() && q.next()) {
        f.achou = true;
        f.baixa = q.value(0).toString().trimmed() == QLatin1String("S");
    }
    return f;
}

} // namespace

static ResultadoVenda gravaVenda(QSqlDatabase db, const FechamentoVista &f);

ResultadoVenda GravaVenda(QSqlDatabase db, const FechamentoVista &f)
{
    ResultadoVenda r = gravaVenda(db, f);
    // The sale is one transaction: refused, none of it stands.
    if (!r.gravou && !r.orcamentoPerdido)
        r.erro = RecusaDoBanco(r.erro, QStringLiteral("a venda não foi gravada"));
    return r;
}

static ResultadoVenda gravaVenda(QSqlDatabase db, const FechamentoVista &f)
{
    ResultadoVenda r;
    r.conta = ContaDoFechamento(f);
    const ContaVista &c = r.conta;
    // The date and time are read once, so every row of the sale carries the same day and the same
    // hora text.
    r.dia = Relogio::Hoje();
    const QString agora = TextoData(r.dia) + QLatin1Char(' ') + TextoHora(Relogio::Hora());

    QString cliente = f.codigoCliente.trimmed();
    if (cliente == QLatin1String("0"))
        cliente = QStringLiteral("1");   // an empty field is no number: its rows carry 0
    // Any other code that is not a whole number also leaves the rows with customer 0.
    if (!LeInteiro(cliente, r.codigoCliente))
        r.codigoCliente = 0;
    // A seller that is not a whole number is recorded as 1.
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
    // Only the generator goes back to 0. This sale keeps the value above 100000, so contador
    // 100001 on caixa 3 gives number 3100001.
    if (r.contador > 100000) {
        ExecutaGravacao(db, QStringLiteral("SET GENERATOR TIPBAIXA TO 0"), {});   // the sale goes on either way
    }
    r.numero = NumeroVenda(f.caixa, r.contador);
    r.rotulo = RotuloVenda(f.caixa, r.contador);

    // The counter was drawn before this point, so a sale that fails from here on has still used
    // its number. Every return before t.commit() records none of the sale.
    Transacao t(db);
    if (!t.ativa()) {
        r.erro = t.erro();
        return r;
    }
    // Used by the steps that fail through Gravador: copies g.erro into the result and returns the
    // result.
    const auto falha = [&r, &g]() {
        r.erro = g.erro;
        return r;
    };

    // The expense row is written only when the discount has cents. Its history is cut to 40
    // characters.
    if (c.desconto != 0
        && !g.executa(QStringLiteral("INSERT INTO DESPKESA (DATA, CAIXA, TERMINAL, HISTORICO, VALOR) VALUES (?, ?, ?, ?, ?)"),
                      {r.dia, f.caixa, f.terminal, (QStringLiteral("Desconto Cupom") + r.rotulo).left(40), EmMilesimos(desconto)}))
        return falha();

    // Line 1 carries the change, so the titles add up to the amount due.
    const qint64 primeiro = c.pagos[0] - c.troco();
    for (int i = 0; i < 4; ++i) {
        const qint64 valor = i == 0 ? primeiro : c.pagos[i];
        if (i == 0 ? (c.pagos[0] <= 0 && primeiro == 0) : c.pagos[i] <= 0)
            continue;
        TituloVenda tv;
        // The method code is the text's first two characters: "01-DINHEIRO" gives "01".
        tv.forma = f.formas[i].left(2);
        tv.hora = agora;
        tv.cliente = r.codigoCliente;
        tv.nome = f.textoCliente;
        tv.emissao = tv.vencimento = r.dia;
        tv.baixado = formaPaga(db, tv.forma).baixa;
        tv.vendedor = vendedor;
        tv.valor = valor;
        tv.terminal = f.terminal;
        tv.caixa = f.caixa;
        tv.nota = r.numero;
        // The error goes into g.erro so that falha returns it.
        g.erro = GravaTituloVenda(db, tv);
        if (!g.erro.isEmpty())
            return falha();
    }

    FaturaVenda fv;
    fv.nota = r.numero;
    fv.dia = r.dia;
    fv.hora = agora;
    fv.cliente = f.textoCliente.left(50);
    // The header holds the amount due, not the sum paid.
    fv.valor = DeCentavos(c.devido);
    fv.vendedor = vendedor;
    fv.terminal = f.terminal;
    fv.caixa = f.caixa;
    fv.clienteFicha = r.codigoCliente;
    fv.clienteHistorico = f.codigoRegistroCliente;
    fv.marca = r.marca;
    fv.acrescimo = acrescimo;
    // GravaFaturaEFichas fills r.erro itself, so r is returned as it stands.
    if (!GravaFaturaEFichas(db, fv, f.linhas, r.erro))
        return r;
    const DesfechoOrcamento orc = ExcluiOrcamentoFaturado(db, f.orcamento, &r.erro);
    // Every outcome but Excluido ends the sale before the commit. Only NaoLocalizado marks the
    // quote as taken by another sale.
    if (orc != DesfechoOrcamento::Excluido) {
        r.orcamentoPerdido = orc == DesfechoOrcamento::NaoLocalizado;
        return r;
    }

    if (!t.commit()) {
        r.erro = t.erro();
        return r;
    }
    // gravou turns true only after a successful commit.
    r.gravou = true;
    return r;
}

namespace {

// Builds the ESTFIC rows of one header. It shares the caller's Gravador, so every failure ends up
// in g.erro for GravaFaturaEFichas.
struct Fichas {
    Gravador &g;
    const FaturaVenda &f;

    // codigo: cut to 14 characters; a null text leaves CODIGO empty. A null valor or
    // no entrada leaves that column empty.
    bool ficha(const QString &codigo, const QString &historico, std::optional<double> entrada, double saida,
               const QVariant &valor)
    {
        LancamentoEstoque l;
        l.codigo = codigo.isNull() ? QString() : codigo.left(14);
        l.data = f.dia;
        l.historico = historico;
        l.entrada = entrada;
        l.saida = saida;
        l.nfiscal = f.nota;
        l.valor = valor;
        l.vendedor = f.vendedor;
        l.cliente = f.clienteFicha;
        l.caixa = f.caixa;
        l.terminal = f.terminal;
        g.erro = InsereLancamento(g.db, l);
        return g.erro.isEmpty();
    }

    // The parts and the services of a service order, each its own row, read by the
    // key the order's lines carry. The cash sale leaves a part's VALOR empty. A service
    // typed on several lines is named in its row by all of them.
    bool ordemServico(const QString &codigoLinha)
    {
        ItensOrdem itens;
        if (!LeItensOrdem(g.db, codigoLinha, itens, &g.erro))
            return false;
        // A credit sale writes ENTRADA 0 on order rows, and a cash sale leaves it empty.
        const std::optional<double> entrada = f.aPrazo ? std::optional<double>(0.0) : std::nullopt;
        for (const ItemOrdem &p : itens.partes)
            if (!ficha(p.codigo, (f.marca + QStringLiteral("OS: ") + codigoLinha).left(39), entrada, p.quantidade,
                       f.aPrazo ? QVariant(p.valor) : QVariant()))
                return false;
        // A service with no quantity gets no row. Parts are written whatever their quantity.
        for (const ItemOrdem &sv : itens.servicos)
            if (sv.quantidade > 0
                && !ficha(QStringLiteral("SERVICO"), (QStringLiteral("OS:") + codigoLinha + QLatin1Char(' ') + sv.nomeCompleto()).left(39),
                          entrada, sv.quantidade, sv.valor))
                return false;
        return true;
    }

    // comAcrescimo: the sale's surcharge row goes after the line's service-order rows
    // and before its own row.
    bool linha(const LinhaVenda &l, bool comAcrescimo = false)
    {
        // A credit sale trims the code, and a cash sale keeps it as typed.
        const QString codigo = f.aPrazo ? l.codigo.trimmed() : l.codigo;
        const QString cli = QStringLiteral("Cli:") + QString::number(f.clienteHistorico);
        if (EhLinhaOrdem(codigo) && !ordemServico(codigo.trimmed()))
            return false;
        // The surcharge row has an empty code, a saida of 1 and the surcharge as its value.
        if (comAcrescimo && !ficha(QString(), QStringLiteral("ACRESCIMO"), std::nullopt, 1, f.acrescimo))
            return false;
        // A return brings stock in: ENTRADA is the quantity and SAIDA is 0.
        if (codigo.startsWith(QLatin1String("DEV#"))) {
            // A product code that reads as a whole number keeps six digits.
            const QString parte = f.aPrazo ? codigo.mid(4).trimmed() : codigo.mid(4, 14);
            int n = 0;
            // "DEV#123" gives product "000123". "DEV#AB1" stays "AB1".
            const QString produto = LeInteiro(parte, n) ? FormataValor(QStringLiteral("000000"), n) : parte.trimmed();
            return ficha(produto,
                         (QStringLiteral("DEV#") + f.marca + cli + QStringLiteral(" Devolucao de Mercadorio "))
                             .left(f.aPrazo ? 39 : 30),
                         l.quantidade, 0, l.valor);
        }
        if (f.aPrazo)
            return ficha(codigo,
                         (f.marca + QStringLiteral("Cli: ") + QString::number(f.clienteHistorico) +
                          QStringLiteral("   Valor: ") + TextoNumero(l.valor))
                             .left(39),
                         0.0, l.quantidade, l.valor);
        // Cash sale: ENTRADA stays empty, and the history is the mark and the customer only.
        return ficha(codigo, (f.marca + cli).left(39), std::nullopt, l.quantidade, l.valor);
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
    // The header goes first. A failing line stops the loop, and the caller's transaction undoes
    // the header.
    if (!g.executa(QStringLiteral("INSERT INTO FATURA (NOTA, DATA, CLIENTE, VALOR, VENDEDOR, TERMINAL, HORA, CAIXA) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                   {f.nota, f.dia, f.cliente, EmMilesimos(f.valor), f.vendedor, f.terminal, f.hora, f.caixa}))
        return falha();
    Fichas fichas{g, f};
    bool primeira = true;
    for (const LinhaVenda &l : linhas) {
        // Only the first line can bring the surcharge row, and only for a surcharge of at least
        // one cent. With no lines, only the header is written.
        if (!fichas.linha(l, primeira && Centavos(f.acrescimo) > 0))
            return falha();
        primeira = false;
    }
    return true;
}

QString GravaTituloVenda(QSqlDatabase db, const TituloVenda &t)
{
    qint64 n = 0;
    QString erro;
    if (!GeraValor(db, QStringLiteral("SELECT GEN_ID(Recarq,1) AS teste FROM GeraID"), n, erro))
        return erro;
    // Number example: forma "01" and generator value 42 give "01.000000042". An unsettled title
    // gets a null date in BAIXA. The cents are turned back into a value.
    return ExecutaGravacao(db,
                           QStringLiteral("INSERT INTO RECARQ (DUPLICATA, HORA, CODIGO, NOME, EMISSAO, VENCIMENTO, VENDEDOR, "
                                          "VALOR, TERMINAL, CAIXA, NFISCAL, BAIXA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                           {t.forma + QLatin1Char('.') + FormataValor(QStringLiteral("000000000"), double(n)), t.hora,
                            t.cliente, t.nome.left(50), t.emissao, t.vencimento, t.vendedor, DeCentavos(t.valor), t.terminal,
                            t.caixa, t.nota, t.baixado ? QVariant(t.emissao) : QVariant(QMetaType(QMetaType::QDate))});
}

static bool conflitoDeGravacao(const QString &erro)
{
    // Conflicts are recognised by the text of the database message, in lower case.
    const QString t = erro.toLower();
    return t.contains(QLatin1String("update conflict")) || t.contains(QLatin1String("deadlock"))
        || t.contains(QLatin1String("lock conflict"));
}

QString AtualizaUltimaCompra(QSqlDatabase db, int codigoCliente, const QDate &dia, int *conflitos)
{
    // A message that is not a conflict is returned at once. Two conflicts in a row fall through to
    // the empty return. The IS DISTINCT FROM test writes nothing when the date is already there.
    for (int vez = 0; vez < 2; ++vez) {
        const QString e = ExecutaGravacao(
            db, QStringLiteral("UPDATE CLIENTES SET ULTCOMPRA = ? WHERE CODIGO = ? AND ULTCOMPRA IS DISTINCT FROM ?"),
            {dia, codigoCliente, dia});
        if (e.isEmpty() || !conflitoDeGravacao(e))
            return e;
        if (conflitos)
            ++*conflitos;
    }
    return {};   // the other terminal's date stands
}
