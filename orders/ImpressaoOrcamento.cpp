/*
 * Composes the two quote printouts as lists of fixed-width text lines. Both open with the same
 * block of number, company and customer, then list each item with its price, quantity and line
 * total. The compact layout gives each item two lines: the description, then the figures indented
 * 16 columns. The full layout gives each item one line, with the description padded to 47 columns.
 * totais works the amounts out again from the items through TotaisDoOrcamento, and both layouts
 * end with blank lines; the full layout without alteracao adds signature lines before them.
 */
#include "orders/ImpressaoOrcamento.h"

#include "core/UnitBiblioteca.h"
#include "platform/Formato.h"

QString TextoErroRelatorio()
{
    return QStringLiteral(" Erro ao gerar relatorio ");
}

static QString cidadeEstado(const DadosEmpresa &e)
{
    return (e.cidade + QStringLiteral("  -  ") + e.estado).trimmed();
}

// Price takes 7 columns, quantity 6 with one decimal, and line total (quantidade × valor) 8, each
// separated by one blank: 23 columns in all. After the 16-blank indent of the compact layout that
// makes 39 columns, inside its 40.
static QString valores(const ItemOrcamento &i)
{
    return FormataNumeroDireita(QStringLiteral("####0.00"), 7, i.valor) + QLatin1Char(' ')
           + FormataNumeroDireita(QStringLiteral("####0.0"), 6, i.quantidade) + QLatin1Char(' ')
           + FormataNumeroDireita(QStringLiteral("####0.00"), 8, i.quantidade * i.valor);
}

static QString descricao(const ItemOrcamento &i)
{
    return (i.codigo + QLatin1Char(' ') + i.nome).trimmed();
}

// The lines after the items' rule: total, and with a discount its amount and the total.
static void totais(QStringList &l, const DadosImpressaoOrcamento &d, int larguraTotal)
{
    // larguraTotal pads only the first "Total" label. With a discount, the labels are padded to 10
    // and 20 whatever the layout. Example: percentual 10 and items summing 50.00 print Total
    // 50.00, Desconto 5.00, Total 45.00.
    const TotaisOrcamento t = TotaisDoOrcamento(d.itens, d.percentual);
    l << CompletaTexto(QStringLiteral("Total"), larguraTotal) + FormataNumeroDireita(QStringLiteral("#0.00"), 12, t.subtotal);
    if (d.percentual != 0) {
        l << CompletaTexto(QStringLiteral("Desconto"), 10) + FormataNumeroDireita(QStringLiteral("#0.00"), 12, t.desconto);
        l << CompletaTexto(QStringLiteral("Total"), 20) + FormataNumeroDireita(QStringLiteral("#0.00"), 12, t.total);
    }
}

static void cliente(QStringList &l, const DadosImpressaoOrcamento &d)
{
    l << d.cliente.left(38);
    l << TextoData(d.momento.date()) + QStringLiteral("  -  ") + TextoHora(d.momento.time());
    l << QStringLiteral("Pagamento :") + d.paga;
}

QStringList LinhasOrcamentoCompacto(const DadosImpressaoOrcamento &d)
{
    QStringList l;
    l << QStringLiteral("O R C A M E N T O   - N.") + d.numero;
    l << d.empresa.empresa.trimmed().left(38);
    l << d.empresa.endereco.trimmed();
    l << cidadeEstado(d.empresa);
    l << QStringLiteral("CNPJ ") + d.empresa.cnpj;
    cliente(l, d);
    l << QString(40, QLatin1Char('='));
    l << QStringLiteral("Descricao       Valor    Qtdes     Total");
    l << QString(40, QLatin1Char('='));
    for (const ItemOrcamento &i : d.itens) {
        // The cut at 38 or 35 keeps the description inside the 40-column rule.
        l << descricao(i).left(d.alteracao ? 38 : 35);
        l << QString(16, QLatin1Char(' ')) + valores(i);
    }
    l << QString(40, QLatin1Char('-'));
    totais(l, d, 20);
    for (int i = 0; i < 9; ++i)
        l << QString();
    return l;
}

QStringList LinhasOrcamentoCompleto(const DadosImpressaoOrcamento &d)
{
    QStringList l;
    l << QStringLiteral("O R C A M E N T O   - N.") + d.numero;
    l << d.empresa.empresa.trimmed().left(38);
    l << d.empresa.endereco.trimmed();
    if (d.alteracao) {
        l << cidadeEstado(d.empresa);
        l << QStringLiteral("CNPJ ") + d.empresa.cnpj;
    } else {
        l << cidadeEstado(d.empresa) + QStringLiteral("  ") + d.empresa.cnpj;
    }
    cliente(l, d);
    l << QString(77, QLatin1Char('='));
    l << QStringLiteral("Descricao                                         Valor    Qtdes     Total");
    l << QString(77, QLatin1Char('='));
    for (const ItemOrcamento &i : d.itens)
        l << CompletaTexto(descricao(i).left(46), 47) + QString(d.alteracao ? 6 : 5, QLatin1Char(' ')) + valores(i);
    l << QString(77, QLatin1Char('-'));
    totais(l, d, 64);
    if (d.alteracao) {
        for (int i = 0; i < 9; ++i)
            l << QString();
    } else {
        l << QString() << QString();
        l << QStringLiteral("----------------------------          ----------------------------");
        l << QStringLiteral("Cliente                               Entregador");
        for (int i = 0; i < 5; ++i)
            l << QString();
    }
    return l;
}
