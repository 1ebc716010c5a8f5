/*
 * Builds the text lines of a credit-sale receipt, in 40 columns or, when modoImpressao is "2", in
 * 80. LinhasCupomPrazo only formats the CupomPrazo it gets. LeDadosCupomPrazo fills each
 * service-order line's parts and services, the customer block and baixaNaHora from the payment
 * form, and returns the first database error or an empty string. Both layouts share the
 * service-order block and the Totais sums. With imprimeItemAItem "S" they skip the header and
 * items and print totals from somaSimples only.
 */
#include "sales/CupomPrazo.h"

#include "core/Leitura.h"
#include "core/Sessao.h"
#include "core/UnitBiblioteca.h"
#include "platform/Formato.h"
#include "sales/OrdemVenda.h"


namespace {

QString centro(const QString &t, int colunas) { return CentralizaTexto(t, colunas); }
// Money with thousands separators, right-aligned in 12 characters; curto is the same without
// separators.
QString dinheiro(double v) { return FormataNumeroDireita(QStringLiteral("#,##0.00"), 12, v); }
QString curto(double v) { return FormataNumeroDireita(QStringLiteral("###0.00"), 12, v); }
// One priced line: quantity and unit value right-aligned in 11 characters each, then their
// product, so 2 x 3.5 prints a total of 7.00.
QString linhaParte(const ParteCupom &p)
{
    return FormataNumeroDireita(QStringLiteral("####0.0##"), 11, p.quantidade) + QStringLiteral("x ") +
           FormataNumeroDireita(QStringLiteral("0.00#"), 11, p.valor) + QStringLiteral("= ") +
           dinheiro(p.quantidade * p.valor);
}

bool ordem(const ItemCupom &i) { return i.codigo.trimmed().startsWith(QLatin1Char('\\')); }

// Running sums shared by both layouts: the money total and the count of units printed as "Itens".
struct Totais {
    double total = 0;
    double itens = 0;
};

// The sums of the lines, as the item-by-item receipt counts them.
Totais somaSimples(const QList<ItemCupom> &itens)
{
    // Unlike the detailed layouts, order lines count here with their own quantity and value, and
    // their parts and services are not added.
    Totais t;
    for (const auto &i : itens) {
        t.itens += i.quantidade;
        t.total += i.quantidade * i.valor;
    }
    return t;
}

void ordemServico(QStringList &l, const ItemCupom &i, bool oitenta, Totais &t)
{
    l << QStringLiteral(" ") + FormataValor(QStringLiteral("000"), i.linha) + QStringLiteral(" Ordem de Servico n. ") +
             i.codigo.trimmed();
    if (!i.partes.isEmpty())
        l << QStringLiteral("Produtos ");
    for (const auto &p : i.partes) {
        // At 80 columns the name is padded to 38 and the calculation follows on the same line; at
        // 40 the calculation takes its own line.
        if (oitenta)
            l << CompletaTexto(p.nome.left(38), 38) + linhaParte(p);
        else
            l << p.nome.left(38) << linhaParte(p);
        t.total += p.quantidade * p.valor;
    }
    if (!i.servicos.isEmpty())
        l << QStringLiteral("Servicos ");
    for (const auto &s : i.servicos) {
        // A service with zero or negative quantity prints its name alone, yet its quantity x value
        // still goes into the total.
        if (oitenta)
            l << (s.quantidade > 0 ? CompletaTexto(s.nome.left(38), 38) + linhaParte(s) : s.nome.left(38));
        else {
            l << s.nome.left(38);
            if (s.quantidade > 0)
                l << linhaParte(s);
        }
        t.total += s.quantidade * s.valor;
    }
    // A blank line closes each order.
    l << QStringLiteral(" ");
}

QStringList quarenta(const CupomPrazo &c)
{
    QStringList l;
    Totais t;
    // Any value but "S" prints the full receipt; "S" prints the totals block only.
    if (c.imprimeItemAItem != QLatin1String("S")) {
        l << centro(c.empresa.empresa.trimmed(), 40) << centro(c.empresa.endereco.trimmed(), 40)
          << centro((c.empresa.cidade.trimmed() + QStringLiteral("  ") + c.empresa.estado).trimmed(), 40)
          << centro(QStringLiteral("CNPJ ") + c.empresa.cnpj + QStringLiteral(" Fone:") + c.telefone, 40);
        // Any value but "S" prints the code field text and the typed customer line cut to 36
        // characters; "S" prints the stored customer.
        if (c.imprimeCliente != QLatin1String("S"))
            l << QStringLiteral("Codigo :") + c.codigoCampo << c.linhaCliente.left(36);
        else
            l << QStringLiteral("Codigo :") + FormataValor(QStringLiteral("0000"), c.cliente.codigo)
              << QStringLiteral("Cliente:") + c.cliente.nome << QStringLiteral("Enderec:") + c.cliente.endereco
              << QStringLiteral("Bairro :") + c.cliente.bairro
              << QStringLiteral("Cidade :") + c.cliente.cidade + QStringLiteral(" - ") + c.cliente.estado
              << QStringLiteral("Fone   :") + c.cliente.fone;
        l << QStringLiteral("Term:") + FormataNumeroDireita(QStringLiteral("##0"), 3, c.terminal) + QLatin1Char(' ') +
                 c.rotulo;
        l << TextoData(c.agora.date()) + QLatin1Char('-') + TextoHora(c.agora.time());
        l << RepeteTexto(QStringLiteral("="), 39) << QStringLiteral("Descricao")
          << QStringLiteral(" Qtdes         Valor           Total") << RepeteTexto(QStringLiteral("="), 39);
        for (const auto &i : c.itens) {
            if (ordem(i)) {
                ordemServico(l, i, false, t);
                continue;
            }
            t.itens += i.quantidade;
            // Returns get a banner line before their description.
            if (i.codigo.startsWith(QLatin1String("DEV#")))
                l << QStringLiteral("*** Devolução de Mercadoria ***");
            l << (i.codigo.trimmed() + QLatin1Char(' ') + i.nome).left(38);
            l << FormataNumeroDireita(QStringLiteral("####0.000"), 11, i.quantidade) + QStringLiteral("x ") +
                     FormataNumeroDireita(QStringLiteral("0.00"), 11, i.valor) + QStringLiteral("= ") +
                     dinheiro(i.quantidade * i.valor);
            t.total += i.quantidade * i.valor;
        }
    } else {
        t = somaSimples(c.itens);
    }
    l << RepeteTexto(QStringLiteral("-"), 39);
    l << CompletaTexto(QStringLiteral("Total"), 26) + dinheiro(t.total);
    l << QStringLiteral("Itens.:") + FormataValor(QStringLiteral("###0"), t.itens);
    // The discount lines appear only when the discount is not zero in cents. A total of 100 with a
    // discount of 10 prints "Total c/desconto" 90.
    if (Centavos(c.desconto) != 0)
        l << CompletaTexto(QStringLiteral("DESCONTO"), 26) + dinheiro(c.desconto)
          << CompletaTexto(QStringLiteral("  "), 26) + QStringLiteral("------------")
          << CompletaTexto(QStringLiteral("Total c/desconto"), 26) + dinheiro(t.total - c.desconto);
    if (Centavos(c.entrada) > 0)
        l << CompletaTexto(QStringLiteral("Entrada"), 26) + dinheiro(c.entrada);
    // The payment line shows pago less entrada, and the change is the saldo text read as a number.
    if (Centavos(c.pago) > 0)
        l << CompletaTexto(c.tipoVenda, 26) + dinheiro(c.pago - c.entrada)
          << CompletaTexto(QStringLiteral("Troco "), 21) + dinheiro(LeValor(c.saldo.trimmed()));
    l << QStringLiteral("Op.: ") + c.operador << RepeteTexto(QStringLiteral("-"), 39);
    // cheques02 chooses between the instalments and the cheques; both amounts are cents turned
    // into money.
    if (c.imprimeParcelas) {
        if (!c.cheques02)
            for (const auto &p : c.parcelas)
                l << p.doc + QLatin1Char(' ') + TextoData(p.vencimento) + QLatin1Char(' ') + curto(DeCentavos(p.valor));
        else
            for (const auto &q : c.cheques)
                l << TextoNumero(q.cheque) + QLatin1Char(' ') + TextoData(q.vencimento) + QLatin1Char(' ') +
                         curto(DeCentavos(q.valor));
    }
    // Blank lines of comanda are dropped and the others printed trimmed.
    for (const QString &m : c.comanda)
        if (!m.trimmed().isEmpty())
            l << m.trimmed();
    l << RepeteTexto(QStringLiteral("-"), 39);
    // avanco blank lines end the receipt.
    for (int i = 0; i < c.avanco; ++i)
        l << QString();
    return l;
}

QStringList oitenta(const CupomPrazo &c)
{
    QStringList l;
    Totais t;
    // 46 spaces push the totals to the right-hand columns.
    const QString margem = RepeteTexto(QStringLiteral(" "), 46);
    if (c.imprimeItemAItem != QLatin1String("S")) {
        // Two blank lines open the 80-column receipt, and address, city and state share one
        // centred line.
        l << QString() << QString() << centro(c.empresa.empresa.trimmed(), 80)
          << centro((c.empresa.endereco + QStringLiteral("  ") + c.empresa.cidade.trimmed() +
                     QStringLiteral("  ") + c.empresa.estado)
                        .trimmed(),
                    80)
          << QStringLiteral("CNPJ ") + c.empresa.cnpj + QStringLiteral(" Fone:") + c.telefone;
        // Any value but "S" prints only the customer's name.
        if (c.imprimeCliente != QLatin1String("S"))
            l << c.cliente.nome.left(38);
        else
            l << QStringLiteral("Cliente:") + c.cliente.nome
              << QStringLiteral("Enderec:") + c.cliente.endereco + QStringLiteral("  Bairro:") + c.cliente.bairro
              << QStringLiteral("Cidade :") + c.cliente.cidade + QStringLiteral(" - ") + c.cliente.estado
              << QStringLiteral("Fone   :") + c.cliente.fone;
        l << QStringLiteral("Term:") + FormataNumeroDireita(QStringLiteral("##0"), 3, c.terminal) +
                 QStringLiteral("   ") + c.rotulo;
        l << TextoData(c.agora.date()) + QStringLiteral(" - ") + TextoHora(c.agora.time());
        l << RepeteTexto(QStringLiteral("="), 78)
          << QStringLiteral("Descricao                                   Valor      Qtdes        Total")
          << RepeteTexto(QStringLiteral("="), 78);
        for (const auto &i : c.itens) {
            if (ordem(i)) {
                ordemServico(l, i, true, t);
                continue;
            }
            t.itens += i.quantidade;
            l << CompletaTexto(i.nome.left(38), 38) + FormataNumeroDireita(QStringLiteral("####0.00"), 12, i.valor) +
                     QLatin1Char(' ') + FormataNumeroDireita(QStringLiteral("0.000"), 12, i.quantidade) +
                     QLatin1Char(' ') + FormataNumeroDireita(QStringLiteral("####0.00"), 12, i.quantidade * i.valor);
            t.total += i.quantidade * i.valor;
        }
    } else {
        t = somaSimples(c.itens);
    }
    l << RepeteTexto(QStringLiteral("-"), 78);
    l << margem + CompletaTexto(QStringLiteral("Total"), 18) + curto(t.total);
    if (Centavos(c.desconto) != 0)
        l << margem + CompletaTexto(QStringLiteral("DESCONTO"), 18) + curto(c.desconto)
          << margem + CompletaTexto(QStringLiteral("  "), 18) + QStringLiteral("------------")
          << margem + CompletaTexto(QStringLiteral("Total c/desconto"), 18) + curto(t.total - c.desconto);
    // "Recebido" shows only when the payment form settles at once (baixaNaHora).
    if (Centavos(c.pago) > 0 && c.baixaNaHora)
        l << margem + CompletaTexto(QStringLiteral("Recebido"), 18) + curto(c.pago);
    l << QStringLiteral("Itens.:") + FormataValor(QStringLiteral("###0"), t.itens);
    // Unlike the 40-column receipt, this layout always prints the payment line, and prints the
    // change only when saldo is above 0 in cents.
    l << CompletaTexto(c.tipoVenda, 26) + dinheiro(c.pago - c.entrada);
    const double saldo = LeValor(c.saldo.trimmed());
    if (Centavos(saldo) > 0)
        l << CompletaTexto(QStringLiteral("Troco "), 21) + dinheiro(saldo);
    l << QStringLiteral("Op.: ") + c.operador << RepeteTexto(QStringLiteral("-"), 33);
    if (c.imprimeParcelas) {
        if (!c.cheques02)
            for (const auto &p : c.parcelas)
                l << CompletaTexto(p.doc, 14) + QLatin1Char(' ') + CompletaTexto(TextoData(p.vencimento), 12) +
                         curto(DeCentavos(p.valor));
        else
            for (const auto &q : c.cheques)
                l << CompletaTexto(TextoNumero(q.cheque), 14) + QLatin1Char(' ') +
                         CompletaTexto(TextoData(q.vencimento), 12) + QStringLiteral("  ") + curto(DeCentavos(q.valor));
    }
    l << RepeteTexto(QStringLiteral("-"), 78) << QString();
    for (const QString &m : c.comanda)
        if (!m.trimmed().isEmpty())
            l << m.trimmed();
    l << QString() << RepeteTexto(QStringLiteral("-"), 78);
    for (int i = 0; i < c.avanco; ++i)
        l << QString();
    return l;
}

} // namespace

QStringList LinhasCupomPrazo(const CupomPrazo &c)
{
    // Any mode but "2" prints 40 columns.
    return c.modoImpressao == QLatin1String("2") ? oitenta(c) : quarenta(c);
}

bool CarregaOrdensServico(QSqlDatabase db, QList<ItemCupom> &itens, QString *erro)
{
    // Only order lines are read; other lines keep their parts and services as given.
    for (ItemCupom &i : itens) {
        if (!ordem(i))
            continue;
        ItensOrdem lidos;
        // One failed order clears parts and services on every line, the ones already read
        // included, and erro holds the database's text.
        if (!LeItensOrdem(db, i.codigo, lidos, erro)) {
            for (ItemCupom &j : itens) {
                j.partes.clear();
                j.servicos.clear();
            }
            return false;
        }
        // Clearing before filling keeps a second call from duplicating the parts.
        i.partes.clear();
        i.servicos.clear();
        for (const ItemOrdem &p : std::as_const(lidos.partes))
            i.partes << ParteCupom{p.nome, p.quantidade, p.valor};
        for (const ItemOrdem &sv : std::as_const(lidos.servicos))
            i.servicos << ParteCupom{sv.nome, sv.quantidade, sv.valor};
    }
    return true;
}

ClienteCupom LeClienteCupom(QSqlDatabase db, int codigo)
{
    // An unknown customer prints as CONSUMIDOR and keeps the code asked for.
    ClienteCupom c = LeResumoCliente(db, codigo);
    c.codigo = codigo;
    if (!c.existe)
        c.nome = QStringLiteral("CONSUMIDOR");
    return c;
}

QString LeDadosCupomPrazo(QSqlDatabase db, int cliente, const QString &codigoTipo, CupomPrazo &c)
{
    QString erro;
    // The reads go orders, then customer, then payment form; the first failure stops the rest and
    // its text is returned.
    if (!CarregaOrdensServico(db, c.itens, &erro))
        return erro;
    c.cliente = LeClienteCupom(db, cliente);
    if (!c.cliente.erro.isEmpty())
        return c.cliente.erro;
    Leitura q(db, QStringLiteral("SELECT BX FROM FORMAPAGA WHERE CD = ?"));
    // A code that is not a number binds -1; with no row returned, baixaNaHora is false.
    q.addBindValue(LeInteiroOu(codigoTipo, -1));
    if (!q.exec())
        return q.erro();
    c.baixaNaHora = q.next() && q.value(0).toString().trimmed() == QLatin1String("S");
    // An empty string means every read succeeded.
    return {};
}
