#pragma once
// The instalment plan and the pre-dated cheque list of a credit sale, their document
// numbers and the balance shown beside them. Money is worked in whole cents.
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

// The stem of a sale's documents: the terminal and the session without leading zeros,
// then the session's NUMERADOR + 1 with four digits ("1" "5" "0001").
QString RaizDocumento(int terminal, int caixa, int numerador);

// One row of the plan (TabPrazo).
struct ParcelaPrazo {
    QString doc;                  // DOC
    QDate vencimento;
    qint64 valor = 0;             // cents
    QString extenso;              // wording of the promissory note
};

// One pre-dated cheque (TabCheCli); bank data typed by the operator.
struct ChequePrazo {
    double banco = 0, conta = 0, cheque = 0;
    QDate emissao, vencimento;
    qint64 valor = 0;             // cents
    QVariant codCli;              // null when the customer code is not a whole number
    QString nomeEmitente;         // up to 30 characters
    QString fatura;               // cheque document number
};

// What "Calcular Parcelas" reads from the form.
struct PedidoPlano {
    qint64 subtotal = 0;          // cents
    qint64 entrada = 0;           // cents
    QString intervalo;            // days between instalments, as typed
    QString tipoVenda;            // sale type item: code in the first two characters
    QString parcelas;             // "AV", "01".."12", or typed
    QString codigoCliente;
    QString linhaCliente;         // "Cliente: " + name
    QString raiz;                 // RaizDocumento
    QDate hoje;
};

struct Saldo {
    QString rotulo;               // "Sobra.." or "Faltando.."
    QString valor;                // absolute difference, "0.00"
};

struct PlanoPrazo {
    QList<ParcelaPrazo> parcelas; // in DOC order
    QList<ChequePrazo> cheques;   // in list order (cheque 1 last)
    bool cheques02 = false;       // the cheque group shows
    QString intervalo;            // what the interval field holds afterwards
    Saldo saldo;
};

// The amounts of n instalments of the rest: the regular one rounded to whole units,
// the remainder on the first; when that would make the first negative the regular
// ones are rounded down instead. A rest of 0 or less gives no amounts.
QList<qint64> DivideParcelas(qint64 resto, int n);

// "Sobra.." when down payment + plan exceed the sub-total, else "Faltando..".
Saldo SaldoPrazo(qint64 subtotal, qint64 entrada, qint64 soma);

PlanoPrazo CalculaParcelas(const PedidoPlano &pedido);

qint64 SomaParcelas(const QList<ParcelaPrazo> &parcelas);
qint64 SomaCheques(const QList<ChequePrazo> &cheques);

// The two-digit type code of a sale type or payment method item ("04-BOLETO" -> "04").
QString CodigoTipo(const QString &item);

// Whether down payment and plan (or cheques, for "02") close on the sale value less
// the discount. With no rows in the list that counts, they close when the down
// payment covers the sub-total.
bool ValoresFecham(const QString &codigoTipo, const QList<ParcelaPrazo> &parcelas,
                   const QList<ChequePrazo> &cheques, qint64 valorVenda, qint64 desconto, qint64 subtotal,
                   qint64 entrada);
