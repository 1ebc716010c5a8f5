#pragma once
#include "sales/GravaVenda.h"   // MarcaDesconto, NumeroVenda, LinhaVenda, GravaFaturaEFichas
// Recording a credit sale: the sale number, the discount expense, the settled title of
// the down payment, one title per plan row, the sale header and the stock-ledger rows
// in one transaction on the main database, the pre-dated cheques in one on the cheques
// database and, as pending rows, in the main one (core/ChequesPendentes.h). The main
// one commits first; a failure before it leaves nothing in either, a crash after it
// leaves the cheques pending for the next start.
// Inside a caller's guards on the two connections both join them (see Transacao).
#include "sales/PlanoPrazo.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

// One line of the open sale (TabPedido).
using ItemPrazo = LinhaVenda;

struct VendaPrazo {
    QDate data;                   // sale date
    int terminal = 0;
    int caixa = 0;
    double valorVenda = 0;        // Label20
    double desconto = 0;          // Edit7, two decimals
    double subtotal = 0;          // Label16
    double entrada = 0;           // Edit6
    QString formaEntrada;         // down-payment method item (code first)
    QString tipoVenda;            // sale type item (code first)
    QString vendedor;             // salesperson code; "1" when not a whole number
    QString codigoCliente;        // the customer field as typed
    QList<ParcelaPrazo> parcelas;
    QList<ChequePrazo> cheques;   // only for type "02"
    QList<ItemPrazo> itens;       // in line order
    int orcamento = 0;            // the quote billed into the sale, deleted with it; 0 none
};

// The customer the recording names: the row of the code, or code 0 "CONSUMIDOR".
struct ClientePrazo {
    bool existe = false;
    int codigo = 0;
    QString nome = QStringLiteral("CONSUMIDOR");
    QString bloqueado;
    QString erro;   // the read failed: the sale is not recorded under a customer unread
};
ClientePrazo LocalizaClientePrazo(QSqlDatabase db, const QString &codigoTexto);

struct ResultadoPrazo {
    bool gravou = false;          // the sale (main database) stands
    bool chequesGravados = false; // the cheques stand (true when there were none)
    qint64 numeroVenda = 0;
    int contador = 0;
    QString rotulo;               // RotuloVenda
    ClientePrazo cliente;
    QString erro;                 // why the sale or the cheques were not recorded
    bool orcamentoPerdido = false;// another sale took the billed quote first: nothing recorded
    QString erroUltCompra;        // the last-purchase date could not be written (never shown)
};

// "Cx:" + session "#00" + " Num:" + counter "#0000".
QString RotuloVendaPrazo(int caixa, int contador);

// Records the sale. When the cheques' commit fails after the sale's, gravou is true,
// chequesGravados false and erro holds the reason: the cheques wait in the main
// database; GravaChequesPrazo (or the next start) records them.
ResultadoPrazo GravaVendaPrazo(QSqlDatabase principal, QSqlDatabase cheques, const VendaPrazo &venda);

// Moves the pending cheques to the cheques database, all or none; empty when they
// stand, else the reason.
QString GravaChequesPrazo(QSqlDatabase principal, QSqlDatabase cheques);
