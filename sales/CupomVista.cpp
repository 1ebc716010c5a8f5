/*
 * Composes the cash sale receipt as text lines in a TTextoImpressao buffer, in a 40- or 80-column
 * layout chosen by the settings. CompoeCupomVista empties the buffer, hands the sale to cupom40 or
 * cupom80 and appends the settings' blank lines. Both layouts share the formatting helpers, the
 * service-order block and the footer. Each layout keeps a running amount and item count while
 * writing the lines, then prints the totals, discount, surcharge, payment methods and change from
 * them. Operator and terminal come from the global session, date and time from Relogio.
 */
#include "sales/CupomVista.h"

#include "core/Sessao.h"
#include "platform/Configuracao.h"
#include "platform/Formato.h"
#include "platform/Pastas.h"
#include "platform/Relogio.h"
#include "sales/UnitMenComanda.h"

#include <QSqlQuery>
#include <QVariant>

QString TelefoneEmpresa()
{
    return LeTelefone();
}

namespace {

QString dir(const char *mascara, int largura, double v)
{
    return FormataNumeroDireita(QLatin1String(mascara), largura, v);
}
QString pad(const QString &t, int largura) { return CompletaTexto(t, largura); }
QString centro(const QString &t, int colunas) { return CentralizaTexto(t, colunas); }
QString brancos(int n) { return QString(n, QLatin1Char(' ')); }
QString regua(QChar c, int n) { return QString(n, c); }

QString momento()
{
    return TextoData(Relogio::Hoje()) + QStringLiteral(" - ") + TextoHora(Relogio::Hora());
}

QString terminal() { return QStringLiteral("Term:") + dir("##0", 3, Sessao.NumTerminal); }

// One "quantity x price = total" line of 11 + 2 + 11 + 2 + 12 = 38 columns, so it fits a 40-column
// line alone and follows a 38-column name at 80; the total is quant * valor, e.g. 2 x 3.50 gives
// 7.00.
QString linhaQuantidade(double quant, double valor)
{
    return dir("####0.0##", 11, quant) + QStringLiteral("x ") + dir("0.00#", 11, valor) + QStringLiteral("= ")
           + dir("##,##0.00", 12, quant * valor);
}

bool ordemServico(const LinhaVenda &l) { return EhLinhaOrdem(l.codigo); }

// A service-order line: its header, the "Produtos " and "Servicos " blocks and a line
// holding one blank. Every part and service adds into the amount; none into the items.
double ordem(const DadosCupomVista &d, const LinhaVenda &l, bool oitenta, TTextoImpressao &b)
{
    b.Adiciona(QLatin1Char(' ') + FormataValor(QStringLiteral("000"), l.linha) + QStringLiteral(" Ordem de Servico n. ")
               + l.codigo);
    // An order code missing from d.ordens gives empty lists, so only the header and the trailing
    // blank line are written.
    const ItensOrdem itens = d.ordens.value(l.codigo);
    if (!itens.partes.isEmpty())
        b.Adiciona(QStringLiteral("Produtos "));
    for (const ItemOrdem &p : itens.partes) {
        // At 80 columns a part is one line, its name cut to 38 and the quantity line right after;
        // at 40 the name and the quantity line take two lines.
        if (oitenta) {
            b.Adiciona(p.nome.left(38) + linhaQuantidade(p.quantidade, p.valor));
        } else {
            b.Adiciona(p.nome.left(38));
            b.Adiciona(linhaQuantidade(p.quantidade, p.valor));
        }
    }
    if (!itens.servicos.isEmpty())
        b.Adiciona(QStringLiteral("Servicos "));
    for (const ItemOrdem &sv : itens.servicos) {
        if (oitenta) {
            // A service without a positive quantity prints its name alone, with no quantity line,
            // in either layout.
            b.Adiciona(sv.quantidade > 0 ? sv.nome.left(38) + linhaQuantidade(sv.quantidade, sv.valor) : sv.nome.left(38));
        } else {
            b.Adiciona(sv.nome.left(38));
            if (sv.quantidade > 0)
                b.Adiciona(linhaQuantidade(sv.quantidade, sv.valor));
        }
    }
    b.Adiciona(QStringLiteral(" "));
    return itens.total();
}

struct Somas {
    double quantidade = 0;
    double valor = 0;
};

// Used in item-by-item mode: every line, service-order lines included, adds its own quantity and
// quantity × value; the parts in d.ordens are not consulted.
Somas somaTudo(const QList<LinhaVenda> &linhas)
{
    Somas s;
    for (const LinhaVenda &l : linhas) {
        s.quantidade += l.quantidade;
        s.valor += l.quantidade * l.valor;
    }
    return s;
}

void rodape(const DadosCupomVista &d, TTextoImpressao &b)
{
    for (const QString &l : LinhasRodape(d.comanda))
        b.Adiciona(l);
}

void cupom40(const DadosCupomVista &d, const ConfigCupom &cfg, TTextoImpressao &b)
{
    // With ImprimeItemAItem "S" no heading, customer or item line is written; only the sums from
    // somaTudo reach the totals below.
    const bool itemAItem = cfg.ImprimeItemAItem == QLatin1String("S");
    b.DefineTamanho(cfg.Fonte());
    Somas s;
    if (itemAItem) {
        s = somaTudo(d.linhas);
    } else {
        b.Adiciona(centro(d.empresa.empresa.trimmed(), 40));
        b.Adiciona(centro(d.empresa.endereco.trimmed(), 40));
        b.Adiciona(centro((d.empresa.cidade.trimmed() + QStringLiteral("  ") + d.empresa.estado).trimmed(), 40));
        b.Adiciona(centro(QStringLiteral("CNPJ ") + d.empresa.cnpj + QStringLiteral(" Fone:") + d.telefone, 40));
        // With ImprimeCliente "S" the customer's recorded details are printed; otherwise only
        // codigoCliente and textoCliente, the latter cut to 36 columns.
        if (cfg.ImprimeCliente == QLatin1String("S")) {
            const ClienteCupom &c = d.cliente;
            b.Adiciona(QStringLiteral("Codigo :") + FormataValor(QStringLiteral("0000"), c.codigo));
            b.Adiciona(QStringLiteral("Cliente:") + c.nome);
            b.Adiciona(QStringLiteral("Enderec:") + c.endereco);
            b.Adiciona(QStringLiteral("Bairro :") + c.bairro);
            b.Adiciona(QStringLiteral("Cidade :") + c.cidade + QStringLiteral(" - ") + c.estado);
            b.Adiciona(QStringLiteral("Fone   :") + c.fone);
        } else {
            b.Adiciona(QStringLiteral("Codigo :") + d.codigoCliente);
            b.Adiciona(d.textoCliente.left(36));
        }
        b.Adiciona(terminal() + QLatin1Char(' ') + d.rotulo);
        b.Adiciona(momento());
        b.Adiciona(regua(QLatin1Char('='), 39));
        b.Adiciona(QStringLiteral("Descricao"));
        b.Adiciona(QStringLiteral(" Qtdes         Valor           Total"));
        b.Adiciona(regua(QLatin1Char('='), 39));
        for (const LinhaVenda &l : d.linhas) {
            // A service-order line adds its parts' and services' amount but nothing to the item
            // count.
            if (ordemServico(l)) {
                s.valor += ordem(d, l, false, b);
                continue;
            }
            s.quantidade += l.quantidade;
            // A line whose code begins with "DEV#" gets a returned-goods banner; its quantity ×
            // price still adds into the total.
            if (l.codigo.startsWith(QLatin1String("DEV#")))
                b.Adiciona(QStringLiteral("*** Devolução de Mercadoria ***"));
            b.Adiciona((l.codigo.trimmed() + QLatin1Char(' ') + l.nome).left(38));
            b.Adiciona(linhaQuantidade(l.quantidade, l.valor));
            s.valor += l.valor * l.quantidade;
        }
    }
    b.Adiciona(regua(QLatin1Char('-'), 39));
    // A label padded to 26 plus a 12-wide amount gives 38 columns; discount, surcharge, methods
    // and change use the same layout.
    b.Adiciona(pad(QStringLiteral("Total"), 26) + dir("#,##0.00", 12, s.valor));
    b.Adiciona(QStringLiteral("Itens.:") + FormataValor(QStringLiteral("###0"), s.quantidade).trimmed());
    if (d.desconto != 0)
        b.Adiciona(pad(QStringLiteral("DESCONTO"), 26) + dir("#,##0.00", 12, d.desconto));
    if (d.acrescimo != 0)
        b.Adiciona(pad(QStringLiteral("ACRESCIMO"), 26) + dir("#,##0.00", 12, d.acrescimo));
    // The net line appears when discount plus surcharge is not zero: total 100.00 with discount
    // 10.00 prints 90.00.
    if (d.desconto + d.acrescimo != 0) {
        b.Adiciona(brancos(21) + QStringLiteral("------------"));
        b.Adiciona(pad(QStringLiteral("Total c/desco/Acres"), 26)
                   + dir("#,##0.00", 12, s.valor - d.desconto + d.acrescimo));
    }
    // Of the four payment slots, only those with a positive amount are printed.
    for (int i = 0; i < 4; ++i)
        if (d.valores[i] > 0)
            b.Adiciona(pad(d.formas[i], 26) + dir("#,##0.00", 12, d.valores[i]));
    if (d.recebido > 0)
        b.Adiciona(pad(QStringLiteral("Troco "), 26) + dir("#,##0.00", 12, d.troco));
    b.Adiciona(QStringLiteral("Op.: ") + Sessao.NomeOperador);
    b.Adiciona(regua(QLatin1Char('-'), 39));
    rodape(d, b);
    b.Adiciona(regua(QLatin1Char('-'), 39));
}

void cupom80(const DadosCupomVista &d, const ConfigCupom &cfg, TTextoImpressao &b)
{
    const bool itemAItem = cfg.ImprimeItemAItem == QLatin1String("S");
    Somas s;
    if (itemAItem) {
        s = somaTudo(d.linhas);
    } else {
        b.Adiciona(QString());
        b.Adiciona(centro(d.empresa.empresa.trimmed(), 80));
        b.Adiciona(centro((d.empresa.endereco + QStringLiteral("  ") + d.empresa.cidade.trimmed()
                           + QStringLiteral("  ") + d.empresa.estado)
                              .trimmed(),
                          80));
        // Unlike the 40-column layout, the customer field text is always printed, and the full
        // customer block follows the terminal line when ImprimeCliente is "S".
        b.Adiciona(d.textoCliente.left(36));
        b.Adiciona(terminal() + QStringLiteral("   ") + d.rotulo);
        if (cfg.ImprimeCliente == QLatin1String("S")) {
            const ClienteCupom &c = d.cliente;
            b.Adiciona(QStringLiteral("Cliente:") + c.nome);
            b.Adiciona(QStringLiteral("Enderec:") + c.endereco + QStringLiteral("  Bairro:") + c.bairro);
            b.Adiciona(QStringLiteral("Cidade :") + c.cidade + QStringLiteral(" - ") + c.estado);
            b.Adiciona(QStringLiteral("Fone   :") + c.fone);
        }
        b.Adiciona(momento());
        b.Adiciona(regua(QLatin1Char('='), 78));
        b.Adiciona(QStringLiteral("Descricao                                       Valor      Qtdes     Total"));
        b.Adiciona(regua(QLatin1Char('='), 78));
        for (const LinhaVenda &l : d.linhas) {
            if (ordemServico(l)) {
                s.valor += ordem(d, l, true, b);
                continue;
            }
            s.quantidade += l.quantidade;
            // Name padded to 38, then price, quantity with three decimals and total, each 12 wide
            // with a space between: 76 columns.
            b.Adiciona(pad(l.nome.left(38), 38) + dir("####0.00", 12, l.valor) + QLatin1Char(' ')
                       + dir("0.000", 12, l.quantidade) + QLatin1Char(' ') + dir("####0.00", 12, l.quantidade * l.valor));
            s.valor += l.valor * l.quantidade;
        }
    }
    b.Adiciona(regua(QLatin1Char('-'), 78));
    // Totals start at column 46 with an 18-wide label, so their amounts fall under the item lines'
    // total column.
    b.Adiciona(brancos(46) + pad(QStringLiteral("Total"), 18) + dir("###0.00", 12, s.valor));
    b.Adiciona(QStringLiteral("Itens.:") + FormataValor(QStringLiteral("###0"), s.quantidade).trimmed());
    if (d.desconto != 0)
        b.Adiciona(brancos(46) + pad(QStringLiteral("DESCONTO"), 18) + dir("###0.00", 12, d.desconto));
    if (d.acrescimo != 0)
        b.Adiciona(brancos(46) + pad(QStringLiteral("ACRESCIMO"), 18) + dir("###0.00", 12, d.acrescimo));
    if (d.desconto + d.acrescimo != 0) {
        b.Adiciona(brancos(64) + QStringLiteral("------------"));
        b.Adiciona(pad(QStringLiteral("Total c/desconto"), 46) + brancos(18)
                   + dir("###0.00", 12, s.valor - d.desconto + d.acrescimo));
    }
    for (int i = 0; i < 4; ++i)
        if (d.valores[i] > 0)
            b.Adiciona(pad(d.formas[i], 26) + dir("#,##0.00", 12, d.valores[i]));
    if (d.recebido > 0) {
        b.Adiciona(brancos(46) + pad(QStringLiteral("Recebido"), 18) + dir("###0.00", 12, d.recebido));
        b.Adiciona(brancos(46) + pad(QStringLiteral("Troco "), 18) + dir("###0.00", 12, d.troco));
    }
    b.Adiciona(QStringLiteral("Op.: ") + Sessao.NomeOperador);
    b.Adiciona(regua(QLatin1Char('-'), 78));
    b.Adiciona(QString());
    rodape(d, b);
    b.Adiciona(QString());
    b.Adiciona(regua(QLatin1Char('-'), 78));
}

} // namespace

void CompoeCupomVista(const DadosCupomVista &d, const ConfigCupom &config, TTextoImpressao &buffer)
{
    // Emptying first means composing twice does not repeat the receipt.
    buffer.Limpa();
    if (config.Colunas() == 80)
        cupom80(d, config, buffer);
    else
        cupom40(d, config, buffer);
    // Avanco() blank lines follow the receipt; zero or a negative value adds none.
    for (int i = 0; i < config.Avanco(); ++i)
        buffer.Adiciona(QString());
}
