/*
 * Plans the payment of a credit sale in whole cents. CalculaParcelas splits what the down payment
 * leaves into dated rows through DivideParcelas, or for type "02" into one row plus a set of
 * cheques, and reports the balance with SaldoPrazo. ValoresFecham then checks that the payments
 * add up exactly to the sale less its discount.
 */
#include "sales/PlanoPrazo.h"

#include "platform/Formato.h"

QString RaizDocumento(int terminal, int caixa, int numerador)
{
    // Terminal, box and one past numerador, written back to back; installments put the type in
    // front and their number after.
    return QString::number(terminal) + QString::number(caixa) + FormataValor(QStringLiteral("#0000"), numerador + 1);
}

QList<qint64> DivideParcelas(qint64 resto, int n)
{
    if (resto <= 0 || n < 1)
        return {};
    // Whole units of resto / n, halves away from zero (resto is positive here).
    qint64 regular = (2 * resto + 100 * n) / (200 * n) * 100;
    // Rounding up can leave the first share negative, so it falls back to rounding down. resto
    // 1000, n 3: regular 300, first 400. resto 160, n 3: regular 100 would leave -40, so regular
    // is 0 and the first is 160.
    if (resto - (n - 1) * regular < 0)
        regular = resto / (100 * n) * 100;
    QList<qint64> valores;
    // The first installment carries whatever the others' whole units leave.
    valores << resto - (n - 1) * regular;
    for (int i = 1; i < n; ++i)
        valores << regular;
    return valores;
}

Saldo SaldoPrazo(qint64 subtotal, qint64 entrada, qint64 soma)
{
    const qint64 dif = entrada + soma - subtotal;
    // A zero difference reads "Faltando.." with 0.00.
    return {dif > 0 ? QStringLiteral("Sobra..") : QStringLiteral("Faltando.."),
            FormataValor(QStringLiteral("0.00"), DeCentavos(dif < 0 ? -dif : dif))};
}

QString CodigoTipo(const QString &item) { return item.left(2); }

qint64 SomaParcelas(const QList<ParcelaPrazo> &parcelas)
{
    qint64 s = 0;
    for (const auto &p : parcelas)
        s += p.valor;
    return s;
}

qint64 SomaCheques(const QList<ChequePrazo> &cheques)
{
    qint64 s = 0;
    for (const auto &c : cheques)
        s += c.valor;
    return s;
}

PlanoPrazo CalculaParcelas(const PedidoPlano &pedido)
{
    PlanoPrazo plano;
    const qint64 resto = pedido.subtotal - pedido.entrada;
    int intervalo = 0;
    plano.intervalo = pedido.intervalo;
    if (!LeInteiro(pedido.intervalo, intervalo)) {
        intervalo = 30;
        plano.intervalo = QStringLiteral("30");
    }
    const QString tipo = CodigoTipo(pedido.tipoVenda);
    // "AV", or anything that is not a whole number, is one row due today.
    int t = 0;
    if (!LeInteiro(pedido.parcelas.trimmed(), t)) {
        t = 0;
        intervalo = 0;
        plano.intervalo = QStringLiteral("0");
    }
    // A negative count also gives one row due today, but keeps the interval read.
    if (t < 0)
        t = 0;
    const QList<qint64> valores = DivideParcelas(resto, t > 0 ? t : 1);

    if (tipo != QLatin1String("02")) {
        if (resto > 0) {
            // With no count, one row for the whole rest is due today; otherwise row i is due i
            // intervals after today, numbered "01", "02" and on, and the first carries the
            // remainder.
            if (t == 0)
                plano.parcelas << ParcelaPrazo{tipo + pedido.raiz, pedido.hoje, resto, {}};
            else
                for (int i = 1; i <= t; ++i)
                    plano.parcelas << ParcelaPrazo{tipo + pedido.raiz + FormataValor(QStringLiteral("00"), i),
                                                   pedido.hoje.addDays(qint64(intervalo) * i), valores[i - 1], {}};
        }
    } else {
        plano.cheques02 = true;
        if (resto > 0) {
            // Type "02" records the whole rest as one row due today, and the cheques carry the
            // split, so the balance below does not depend on them.
            plano.parcelas << ParcelaPrazo{QStringLiteral("02") + pedido.raiz, pedido.hoje, resto, {}};
            int codigo = 0;
            const QVariant codCli = LeInteiro(pedido.codigoCliente.trimmed(), codigo) ? QVariant(codigo) : QVariant();
            const QString emitente = pedido.linhaCliente.mid(9, 30);
            if (t == 0) {
                plano.cheques << ChequePrazo{0, 0, 0, pedido.hoje, pedido.hoje, valores[0], codCli, emitente, pedido.raiz};
            } else {
                // Each cheque goes in before the previous one: cheque 1 ends last.
                for (int i = 1; i <= t; ++i)
                    plano.cheques.prepend(ChequePrazo{0, 0, 0, pedido.hoje, pedido.hoje.addDays(qint64(intervalo) * i),
                                                      valores[i - 1], codCli, emitente,
                                                      pedido.raiz + FormataValor(QStringLiteral("00"), i)});
            }
        }
    }
    plano.saldo = SaldoPrazo(pedido.subtotal, pedido.entrada, SomaParcelas(plano.parcelas));
    return plano;
}

bool ValoresFecham(const QString &codigoTipo, const QList<ParcelaPrazo> &parcelas,
                   const QList<ChequePrazo> &cheques, qint64 valorVenda, qint64 desconto, qint64 subtotal,
                   qint64 entrada)
{
    const bool de02 = codigoTipo == QLatin1String("02");
    const bool vazia = de02 ? cheques.isEmpty() : parcelas.isEmpty();
    // With nothing planned, the sale closes only when the down payment covers the subtotal.
    if (vazia)
        return subtotal <= entrada;
    const qint64 pago = entrada + (de02 ? SomaCheques(cheques) : SomaParcelas(parcelas));
    // Exact to the cent: sale 100.00, discount 5.00, down payment 20.00 and installments 75.00
    // leave 0, so this is true.
    return valorVenda - desconto - pago == 0;
}
