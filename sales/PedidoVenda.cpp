/*
 * Builds and shows the open sale held in a TDataSet. AdicionaLinha checks a typed line against the
 * product and, when asked, its stock, then appends it under the next line number; ExcluiLinha and
 * JuntaLinhasIguais remove or merge lines. TotalPedido and ListaPedido walk the rows through
 * LinhasDoPedido, reading a service order's items when a database is given, and the Texto
 * functions build the lines printed item by item. Every function that walks the rows leaves the
 * dataset's cursor moved, so a caller cannot count on the current row afterwards.
 */
#include "sales/PedidoVenda.h"

#include "core/DataSet.h"
#include "core/Leitura.h"
#include "products/SaldoEstoque.h"
#include "core/UnitBiblioteca.h"
#include "platform/Formato.h"
#include "products/Produtos.h"
#include "sales/CodigoVenda.h"
#include "sales/OrdemVenda.h"

#include <QSqlQuery>
#include <QVariant>

ResultadoLinha AdicionaLinha(const QSqlDatabase &db, TDataSet &pedido, const EntradaLinha &e,
                             const QString &verificaEstoque, int &linhaPedido)
{
    ResultadoLinha r;
    const QString qtd = e.quantidade.trimmed();
    // Only the exact text "0" counts as nothing typed; "0.0" parses to 0 and is refused below as
    // SemQuantidade, unless it is an order line.
    if (e.codigo.trimmed().isEmpty() || qtd.isEmpty() || e.quantidade == QLatin1String("0"))
        return r;
    double quantidade = 0;
    if (!LeValor(qtd, quantidade) || quantidade > 10000) {
        r.desfecho = DesfechoLinha::ErroQuantidade;
        return r;
    }
    const QString codigo = NormalizaCodigo(e.codigo);
    double preco = 0;
    // "000000" or an unreadable price counts as no price, which a product line then refuses as
    // SemValor; an order line may go in at 0.
    if (e.preco.trimmed() == QLatin1String("000000") || !LeValor(e.preco.trimmed(), preco))
        preco = 0;
    const bool ordem = codigo.startsWith(QLatin1Char('\\'));

    const bool verifica = verificaEstoque.trimmed() == QLatin1String("S");
    // The screen's earlier read is reused only when stock is not checked, the product was found
    // without error, and the normalized code is the same; otherwise the product is read again.
    const bool jaLido = !verifica && e.produto && e.produto->achado && e.produto->erro.isEmpty()
                        && NormalizaCodigo(e.produto->codigo) == codigo;
    ProdutoVenda p;
    double estoque = 0;
    QString erroEstoque;
    if (verifica) {
        // Checked against the stock as it is now, whatever other counters sold or
        // received since the code was read: the product and its stock in one moment.
        Instantaneo momento(db);
        // Both reads run while momento lives, to the end of this block.
        p = LeProdutoVenda(db, codigo, 0);
        if (p.erro.isEmpty() && p.achado)
            estoque = EstoqueProduto(db, codigo, &erroEstoque);
    } else {
        p = jaLido ? *e.produto : LeProdutoVenda(db, codigo, 0);
    }
    // A product or a stock that could not be read is no answer: the line waits.
    if (!p.erro.isEmpty() || !erroEstoque.isEmpty()) {
        r.desfecho = DesfechoLinha::NaoLido;
        r.erro = p.erro.isEmpty() ? erroEstoque : p.erro;
        return r;
    }
    // Box products are rounded before the stock check, so the stock is compared with the quantity
    // that will be stored.
    if (p.achado && p.unidade.trimmed() == QLatin1String("CX") && p.caixa != 0)
        quantidade = ArredondaParaCaixas(quantidade, p.caixa).quantidade;
    // An unregistered code is never checked against stock; it goes in with an empty unit.
    if (p.achado && verifica && quantidade > estoque) {
        r.desfecho = DesfechoLinha::EstoqueInsuficiente;
        return r;
    }
    // Order lines may carry price 0 and quantity 0; their value comes from the order's items,
    // which TotalPedido and ListaPedido add.
    if (!ordem && preco == 0) {
        r.desfecho = DesfechoLinha::SemValor;
        return r;
    }
    if (!ordem && quantidade == 0) {
        r.desfecho = DesfechoLinha::SemQuantidade;
        return r;
    }
    int vendedor = 1;
    if (!LeInteiro(e.vendedor.trimmed(), vendedor))
        vendedor = 1;

    const int numero = qMax(linhaPedido, MaiorLinha(pedido)) + 1;
    // "DEV#" codes store a negative price, so a return's subtotal subtracts from the sale.
    const double valor = codigo.startsWith(QLatin1String("DEV#")) ? -preco : preco;
    const QString unidade = p.achado ? p.unidade : QString();
    // Nome is the caption cut to 35, a blank and the unit, each passed through CompletaTexto; the
    // result reports its first 40 characters.
    const QString nome = CompletaTexto(e.legenda.left(35), 35) + QLatin1Char(' ') + CompletaTexto(unidade.trimmed(), 2);
    if (!pedido.Append()) {
        r.desfecho = DesfechoLinha::Falha;
        r.erro = pedido.LastError();
        return r;
    }
    // The && chain stops at the first field that fails; the row is then cancelled below, so
    // nothing is added and linhaPedido stays as it was.
    bool ok = pedido.FieldByName(QStringLiteral("Linha")).SetValue(numero)
        && pedido.FieldByName(QStringLiteral("Codigo")).SetValue(codigo)
        && pedido.FieldByName(QStringLiteral("Zorvi")).SetValue(unidade)
        && pedido.FieldByName(QStringLiteral("Unidade")).SetValue(unidade)
        && pedido.FieldByName(QStringLiteral("Nome")).SetValue(nome)
        && pedido.FieldByName(QStringLiteral("Quantidade")).SetValue(quantidade)
        && pedido.FieldByName(QStringLiteral("Valor")).SetValue(valor)
        && pedido.FieldByName(QStringLiteral("Vendedor")).SetValue(vendedor);
    if (!ok || !pedido.Post()) {
        r.erro = pedido.LastError();
        pedido.Cancel();
        r.desfecho = DesfechoLinha::Falha;
        return r;
    }
    linhaPedido = numero;
    r.desfecho = DesfechoLinha::Adicionada;
    r.linha = numero;
    r.codigo = codigo.left(14);
    r.nome = nome.left(40);
    r.quantidade = quantidade;
    r.valor = valor;
    return r;
}

int MaiorLinha(TDataSet &pedido)
{
    if (!pedido.Active() || pedido.IsEmpty())
        return 0;
    const TField &linha = pedido.FieldByName(QStringLiteral("Linha"));   // reads the current row
    // Kept in line order (as the sale is), the last row holds the highest number: a sale
    // of any length answers at once.
    if (pedido.IndexFieldNames() == QLatin1String("Linha") && pedido.Last())
        return linha.AsInteger();
    // Otherwise every row is scanned, leaving the cursor past the last one.
    int maior = 0;
    for (pedido.First(); !pedido.Eof(); pedido.Next())
        maior = qMax(maior, linha.AsInteger());
    return maior;
}

static LinhaPedido leLinha(TDataSet &p)
{
    LinhaPedido l;
    l.linha = p.FieldByName(QStringLiteral("Linha")).AsInteger();
    l.codigo = p.FieldByName(QStringLiteral("Codigo")).AsString();
    l.nome = p.FieldByName(QStringLiteral("Nome")).AsString();
    l.unidade = p.FieldByName(QStringLiteral("Unidade")).AsString();
    l.zorvi = p.FieldByName(QStringLiteral("Zorvi")).AsString();
    l.quantidade = p.FieldByName(QStringLiteral("Quantidade")).AsFloat();
    l.valor = p.FieldByName(QStringLiteral("Valor")).AsFloat();
    l.vendedor = p.FieldByName(QStringLiteral("Vendedor")).AsInteger();
    return l;
}

QList<LinhaPedido> LinhasDoPedido(TDataSet &pedido)
{
    QList<LinhaPedido> linhas;
    if (!pedido.Active())
        return linhas;
    // An inactive dataset gives an empty list; otherwise the walk leaves the cursor at Eof.
    for (pedido.First(); !pedido.Eof(); pedido.Next())
        linhas << leLinha(pedido);
    return linhas;
}

bool ExcluiLinha(TDataSet &pedido, int linha, LinhaPedido *apagada)
{
    if (!pedido.Active())
        return false;
    for (pedido.First(); !pedido.Eof(); pedido.Next()) {
        if (pedido.FieldByName(QStringLiteral("Linha")).AsInteger() != linha)
            continue;
        // The line is read while the cursor is still on it; apagada is filled even if Delete then
        // fails.
        if (apagada)
            *apagada = leLinha(pedido);
        return pedido.Delete();
    }
    return false;
}

void JuntaLinhasIguais(TDataSet &pedido)
{
    QList<LinhaPedido> juntas;
    for (const LinhaPedido &l : LinhasDoPedido(pedido)) {
        bool achou = false;
        for (LinhaPedido &j : juntas) {
            if (j.codigo + j.nome == l.codigo + l.nome && Milesimos(j.valor) == Milesimos(l.valor)) {
                j.quantidade = DeMilesimos(Milesimos(j.quantidade + l.quantidade));
                achou = true;
                break;
            }
        }
        if (!achou)
            juntas << l;
    }
    // The merged lines are written back in the order they first appeared; one whose Append or Post
    // fails is left out.
    pedido.EmptyDataSet();
    for (const LinhaPedido &l : juntas) {
        if (!pedido.Append())
            continue;
        pedido.FieldByName(QStringLiteral("Codigo")).SetValue(l.codigo);
        pedido.FieldByName(QStringLiteral("Nome")).SetValue(l.nome);
        pedido.FieldByName(QStringLiteral("Quantidade")).SetValue(l.quantidade);
        pedido.FieldByName(QStringLiteral("Valor")).SetValue(l.valor);
        pedido.FieldByName(QStringLiteral("Vendedor")).SetValue(l.vendedor);
        pedido.FieldByName(QStringLiteral("Unidade")).SetValue(l.unidade);
        pedido.FieldByName(QStringLiteral("Zorvi")).SetValue(l.zorvi);
        pedido.FieldByName(QStringLiteral("Linha")).SetValue(l.linha);
        if (!pedido.Post())
            pedido.Cancel();
    }
}

double TotalPedido(TDataSet &pedido, const QSqlDatabase &db)
{
    double total = 0;
    for (const LinhaPedido &l : LinhasDoPedido(pedido)) {
        total += l.quantidade * l.valor;
        ItensOrdem itens;
        // An order line adds its items only when its read succeeds; after a failed read only its
        // own Quantidade x Valor counts.
        if (db.isValid() && EhLinhaOrdem(l.codigo) && LeItensOrdem(db, l.codigo, itens))
            total += itens.total();
    }
    return total;
}

QStringList CabecalhoLista()
{
    const QString traco(74, QLatin1Char('-'));
    return {QString(28, QLatin1Char(' ')) + QStringLiteral("CUPOM DE VENDA"), traco,
            QStringLiteral(" Seq Codigo         Descrição                  Qtd     Vr.Un     Subtotal "), traco};
}

QStringList LinhaLista(const LinhaPedido &l, ColunaQuantidade coluna, const ItensOrdem *ordem)
{
    const QString duas = QStringLiteral("0.00");
    // A blank, then the line number in the "000" pattern.
    const QString seq = QLatin1Char(' ') + FormataValor(QStringLiteral("000"), l.linha);
    if (l.codigo.startsWith(QLatin1Char('\\'))) {
        QStringList s{seq + QStringLiteral(" Ordem de Servico n. ") + l.codigo};
        if (ordem) {
            if (!ordem->partes.isEmpty())
                s << QStringLiteral("Produtos ");
            for (const ItemOrdem &p : ordem->partes) {
                const QString qtd = coluna == ColunaQuantidade::Adicao
                    ? AlinhaTextoDireita(FormataValor(QStringLiteral("0.###"), p.quantidade), 5)
                    : FormataNumeroDireita(QStringLiteral("0.0"), 5, p.quantidade);
                // Part rows: 5 blanks, the code in 14, the name in 25, the quantity in 5, then
                // unit price and subtotal right-aligned in 10 each.
                s << QString(5, QLatin1Char(' ')) + CompletaTexto(p.codigo, 14) + QLatin1Char(' ')
                         + CompletaTexto(p.nome, 25) + QLatin1Char(' ') + qtd + QLatin1Char(' ')
                         + FormataNumeroDireita(duas, 10, p.valor) + QLatin1Char(' ')
                         + FormataNumeroDireita(duas, 10, p.quantidade * p.valor);
            }
            if (!ordem->servicos.isEmpty())
                s << QStringLiteral("Servicos ");
            for (const ItemOrdem &v : ordem->servicos) {
                // 20 blanks are 5 + 14 + 1, so a service name starts in the part names' column;
                // description lines have no quantity and print the name only.
                QString t = QString(20, QLatin1Char(' ')) + CompletaTexto(v.nome, 25);
                if (v.quantidade > 0)
                    t += QLatin1Char(' ') + FormataNumeroDireita(QStringLiteral("0.0"), 5, v.quantidade) + QLatin1Char(' ')
                         + FormataNumeroDireita(duas, 10, v.valor) + QLatin1Char(' ')
                         + FormataNumeroDireita(duas, 10, v.quantidade * v.valor);
                s << t;
            }
        }
        s << QString();
        return s;
    }
    const QString qtd = coluna == ColunaQuantidade::Adicao
        ? AlinhaTextoDireita(FormataValor(QStringLiteral("0.###"), l.quantidade), 5)
        : CompletaTexto(TextoNumero(l.quantidade), 5);
    return {seq + QLatin1Char(' ') + CompletaTexto(l.codigo, 14) + QLatin1Char(' ') + CompletaTexto(l.nome, 25)
            + QLatin1Char(' ') + qtd + QLatin1Char(' ') + FormataNumeroDireita(duas, 10, l.valor) + QLatin1Char(' ')
            + FormataNumeroDireita(duas, 10, l.quantidade * l.valor)};
}

QStringList ListaPedido(TDataSet &pedido, ColunaQuantidade coluna, const QSqlDatabase &db, double *total)
{
    QStringList s = CabecalhoLista();
    double soma = 0;
    for (const LinhaPedido &l : LinhasDoPedido(pedido)) {
        ItensOrdem itens;
        // Each order is read once here, and its items serve both the printed blocks and the sum,
        // so the total matches what is listed.
        const bool comItens = db.isValid() && EhLinhaOrdem(l.codigo) && LeItensOrdem(db, l.codigo, itens);
        s << LinhaLista(l, coluna, comItens ? &itens : nullptr);
        soma += l.quantidade * l.valor + (comItens ? itens.total() : 0);
    }
    if (total)
        *total = soma;
    return s;
}

QString TextoTotal(double total)
{
    return FormataNumeroDireita(QStringLiteral("0.00"), 12, total);
}

QStringList TextoCabecalhoItem(const CabecalhoCupom &c)
{
    const QString igual(39, QLatin1Char('='));
    const DadosEmpresa &e = c.empresa;
    // The coupon number is the box followed by one past the open session's NUMERADOR, the sale
    // about to be written; T: is the terminal.
    return {e.empresa.trimmed().left(36),
            e.endereco.trimmed(),
            (e.cidade + QStringLiteral("  -  ") + e.estado).trimmed(),
            QStringLiteral("CNPJ ") + e.cnpj,
            c.cliente.left(38),
            QStringLiteral("Cupom N:") + FormataValor(QStringLiteral("#00"), c.caixa)
                + FormataValor(QStringLiteral("#000"), c.numerador + 1) + QStringLiteral(" T:")
                + FormataNumeroDireita(QStringLiteral("##0"), 3, c.terminal),
            c.dataHora,
            igual,
            QStringLiteral("Descricao"),
            QStringLiteral(" Qtdes         Valor           Total"),
            igual};
}

QStringList TextoItemAdicionado(const QString &legenda, bool devolucao, double preco, double quantidade)
{
    QStringList s;
    if (devolucao)
        s << QStringLiteral("*** Devolução de Mercadoria ***");
    s << legenda.left(38);
    // Price x quantity = total, right-aligned in 11, 11 and 12.
    s << FormataNumeroDireita(QStringLiteral("####0.00"), 11, preco) + QStringLiteral("x ")
            + FormataNumeroDireita(QStringLiteral("0.000"), 11, quantidade) + QStringLiteral("= ")
            + FormataNumeroDireita(QStringLiteral("####0.00"), 12, preco * quantidade);
    return s;
}

QStringList TextoItemCancelado(const LinhaPedido &l)
{
    // A banner, the name cut to 35, the unit price, quantity and subtotal after 16 blanks, and a
    // closing rule.
    return {QStringLiteral("  ----  Item Cancelado  ----"),
            l.nome.left(35),
            QString(16, QLatin1Char(' ')) + FormataNumeroDireita(QStringLiteral("####0.00"), 8, l.valor) + QLatin1Char(' ')
                + FormataNumeroDireita(QStringLiteral("####0.0"), 6, l.quantidade) + QLatin1Char(' ')
                + FormataNumeroDireita(QStringLiteral("####0.00"), 8, l.quantidade * l.valor),
            QStringLiteral("         -------   ")};
}
