#pragma once
// Recording a cash sale: the sale number, the discount expense, one receivable title
// per payment line, the sale header and the stock-ledger rows, written together or
// not at all; then the customer's last-purchase date on its own.
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include "core/Gravacao.h"   // ExecutaGravacao, GeraValor

class TDataSet;

// One line of the open sale, as TabPedido holds it.
struct LinhaVenda {
    QString codigo;
    QString nome;
    double quantidade = 0;
    double valor = 0;              // unit price
    int linha = 0;
};

// The lines of the open sale in Linha order.
QList<LinhaVenda> LinhasDaVenda(TDataSet &pedido);

// What the closing form holds when the operator confirms, as typed.
struct FechamentoVista {
    QString valorVenda;            // sale value (Label28)
    QString desconto;              // discount value (Edit8)
    QString acrescimo;             // surcharge value (Edit5)
    QString formas[4];             // method texts of the four payment lines ("01-DINHEIRO")
    QString valores[4];            // their amounts
    QString codigoCliente;         // customer field (Edit24)
    QString textoCliente;          // "Consumidor" or "Cliente: " + name (Label32)
    int codigoRegistroCliente = 0; // the current customer record's CODIGO
    QString vendedor;              // seller field (Edit4)
    int caixa = 0;
    int terminal = 0;
    int orcamento = 0;             // the quote billed into the sale, deleted with it; 0 none
    QList<LinhaVenda> linhas;
};

// The figures of a closing, in cents where sums and comparisons decide.
struct ContaVista {
    qint64 venda = 0;
    qint64 desconto = 0;
    qint64 acrescimo = 0;
    qint64 devido = 0;             // venda - desconto + acrescimo
    qint64 pagos[4] = {0, 0, 0, 0};
    qint64 soma() const { return pagos[0] + pagos[1] + pagos[2] + pagos[3]; }
    qint64 troco() const { return soma() - devido; }   // negative: still missing
    bool cobre() const { return soma() >= devido; }
};

// Reads the figures; an amount that is not a number counts 0. With every payment 0
// and something due, line 1 pays the whole amount due.
ContaVista ContaDoFechamento(const FechamentoVista &f);

// The sale identifiers of a session and a drawn counter.
qint64 NumeroVenda(int caixa, qint64 contador);
QString RotuloVenda(int caixa, qint64 contador);
// "DSC:" + discount / sale value with three decimals + two blanks; empty without discount.
QString MarcaDesconto(double desconto, double venda);

struct ResultadoVenda {
    bool gravou = false;
    qint64 contador = 0;
    qint64 numero = 0;             // NumeroVenda
    QString rotulo;                // RotuloVenda
    QString marca;                 // MarcaDesconto
    QString erro;                  // the database's message when nothing was recorded
    bool orcamentoPerdido = false; // another sale took the billed quote first: nothing recorded
    ContaVista conta;
    int codigoCliente = 0;         // the customer code the rows carry
    QDate dia;
};

// Draws the sale counter (the counter generator goes back to 0 above 100000, on its
// own), then writes every row of the sale in one transaction on db. On any failure
// the transaction is rolled back and nothing of the sale stays; drawn numbers are
// never reused. Inside a caller's guard on db the rows join that transaction and
// stand or fall with it (a failure here dooms it). The billed quote (orcamento) is
// deleted last in the same transaction; when it is gone already the sale is not
// recorded (orcamentoPerdido). Asks nothing of the operator.
ResultadoVenda GravaVenda(QSqlDatabase db, const FechamentoVista &f);

// The sale header (FATURA) and the stock-ledger rows (ESTFIC) of the sale lines, the
// last rows of both closings. What a credit sale writes otherwise is in aPrazo.
struct FaturaVenda {
    qint64 nota = 0;                // NumeroVenda, the rows' NFISCAL
    QDate dia;
    QString hora;                   // the header's "dd/mm/yy hh:mm:ss"
    QString cliente;                // the header's customer text, already cut to size
    double valor = 0;               // the header's amount
    int vendedor = 1;
    int terminal = 0;
    int caixa = 0;
    int clienteFicha = 0;           // the ledger rows' CLIENTE
    int clienteHistorico = 0;       // the customer code the histories name ("Cli:")
    QString marca;                  // MarcaDesconto, heading the histories
    double acrescimo = 0;           // above 0: an ACRESCIMO row before the first line's
    // A service-order line ("\\") brings its parts and services first (the credit sale
    // writes a part's VALOR, the cash sale does not).
    // Credit sale: codes are trimmed, a sold line's history names its value and its ENTRADA is 0
    // (not empty), a return's history keeps 39 characters (not 30) and its product
    // is read from the whole rest of the code (not 14 characters of it).
    bool aPrazo = false;
};

// Writes the header, then one ledger row per line through InsereLancamento; false
// and erro on the first failure (the caller's transaction undoes the rest).
bool GravaFaturaEFichas(QSqlDatabase db, const FaturaVenda &f, const QList<LinhaVenda> &linhas, QString &erro);

// One receivable title of a sale (RECARQ), the one writer of both closings' titles.
struct TituloVenda {
    QString forma;                  // the payment method's code, heading the number ("01")
    QString hora;                   // "dd/mm/yy hh:mm:ss"
    int cliente = 0;                // CODIGO
    QString nome;                   // cut to 50
    QDate emissao;
    QDate vencimento;
    bool baixado = false;           // settled when issued: BAIXA is the issue date
    int vendedor = 1;
    qint64 valor = 0;               // cents
    int terminal = 0;               // the creating terminal
    int caixa = 0;
    qint64 nota = 0;                // NumeroVenda, the title's NFISCAL
};

// Writes the title numbered forma + "." + the next RECARQ generator value in nine
// digits; empty on success, else the database's reason. Joins the caller's transaction.
QString GravaTituloVenda(QSqlDatabase db, const TituloVenda &t);

// The customer's last purchase, written on its own after the sale's commit and only
// when it changes. Two terminals' first sale of the day to one customer meet on the
// row: an update conflict is tried once more, then dropped (conflitos counts them).
// Empty when written or dropped, else the database's message; either way the sale
// stands, so the forms show nothing of it.
QString AtualizaUltimaCompra(QSqlDatabase db, int codigoCliente, const QDate &dia, int *conflitos = nullptr);
