#pragma once
// Quotes: a header in ORCAPED (ID the number, drawn from generator ORCAPED) and its
// lines in ORCAITEM (ORCA the number), always walked in ascending product code. Every
// statement here commits at once, except where a caller holds a Transacao; billing
// writes only the open sale in memory, and the quote goes with the sale's recording.
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

class TDataSet;

struct ItemOrcamento {
    int id = 0;
    QString codigo;            // product code, or "/" and the kit code
    QString nome;
    double quantidade = 0;
    double valor = 0;          // unit price
};

struct CabecalhoOrcamento {
    bool existe = false;
    int id = 0;
    QVariant codigo;           // the older stations' discount: CODIGO equal to ID is none
    QVariant codCliente;       // null until the header is confirmed
    int vendedor = 0;
    QDate data;
    QString paga;
    QVariant desconto;         // the percentage, preferred when not empty
    QString cliente;           // NOME of the customer, empty when there is none
    bool temCliente() const { return !codCliente.isNull(); }
};

// The whole percentage a header carries: DESCONTO when not empty, otherwise CODIGO
// unless it equals ID.
int PercentualOrcamento(const QVariant &id, const QVariant &codigo, const QVariant &desconto);
int PercentualOrcamento(const CabecalhoOrcamento &c);

// A whole percentage as typed; anything else is 0 (ok false).
int LePercentual(const QString &texto, bool *ok = nullptr);

// Every read here is the program's shared read (Leitura); erro, when given, holds the
// reason of a read that failed (never a "not found": existe or achado is then false and
// erro is not empty).
CabecalhoOrcamento LeCabecalhoOrcamento(QSqlDatabase db, int numero, QString *erro = nullptr);
QList<ItemOrcamento> ItensOrcamento(QSqlDatabase db, int numero, QString *erro = nullptr);

// The quotes with a customer (the ones offered for billing and alteration), or all of
// them, in ascending number.
QList<CabecalhoOrcamento> ListaOrcamentos(QSqlDatabase db, bool soComCliente, QString *erro = nullptr);

// Derived, never stored; not cut to cents.
struct TotaisOrcamento {
    double subtotal = 0, desconto = 0, total = 0;
};
TotaisOrcamento TotaisDoOrcamento(const QList<ItemOrcamento> &itens, int percentual);

// A new header: ID and CODIGO the next value of ORCAPED, nothing else. Empty on success.
QString CriaOrcamento(QSqlDatabase db, int &numero);

// Confirms the header from the fields as typed (inserted again when it is gone), the
// date as the date field read it (an invalid one refused); empty on success, else why.
// The discount is saved apart (GravaDescontoOrcamento).
QString GravaCabecalhoOrcamento(QSqlDatabase db, int numero, const QString &cliente, const QDate &dia,
                                const QString &vendedor);

// The percentage into DESCONTO and, for older stations, CODIGO.
QString GravaDescontoOrcamento(QSqlDatabase db, int numero, int percentual);

// One line (ID from generator ORCAITEM). Empty on success.
QString AdicionaItemOrcamento(QSqlDatabase db, int numero, const ItemOrcamento &item);
QString ExcluiItemOrcamento(QSqlDatabase db, int idItem);

// Header and lines, each by one statement.
QString ExcluiOrcamento(QSqlDatabase db, int numero);

// Leaving the new-quote form: a header without lines is deleted; true when it was. A
// read that failed deletes nothing.
bool DescartaOrcamentoVazio(QSqlDatabase db, int numero);

// What a line is entered from: a product by its whole code (already normalised), or a
// kit by the code after "/".
struct ProdutoOrcamento {
    bool achado = false;
    QString codigo, nome;
    double valores[3] = {0, 0, 0};   // VALOR, VALOR1, VALOR2
};
ProdutoOrcamento LeProdutoOrcamento(QSqlDatabase db, const QString &codigo, QString *erro = nullptr);

struct KitOrcamento {
    bool achado = false;
    QString codigo, nome;
    double valor = 0;                // VALOT
};
KitOrcamento LeKitOrcamento(QSqlDatabase db, const QString &codigo, QString *erro = nullptr);

// The NOME of the customer with that code; false when there is none or the read fails.
bool LeClienteOrcamento(QSqlDatabase db, const QString &codigo, QString &nome, QString *erro = nullptr);

// A scale label read with the alteration form's fixed layout: 13 characters beginning
// with "2", characters 2 to 7 the product code, 8 to 12 the grams.
bool LeEtiquetaOrcamento(const QString &texto, QString &codigo, double &quantidade);

// Billing into the open sale.
struct ResultadoFaturamento {
    bool faturou = false;
    QString erro;              // "  Pedido não Localizado...   " or the database's reason (a failed
                               // read of the quote leaves the open sale as it is)
    int linhas = 0;
    int vendedor = 0;
    QString paga;
};

// Replaces the open sale's lines (pedido) with the listed quote's lines, numbered from
// 1 in ascending code, each price less the percentage; then hands the screen the
// quote's number (TelaVenda.OrcamentoFaturado), salesperson and payment terms. The
// quote stays stored until the sale that holds it is recorded.
ResultadoFaturamento FaturaOrcamento(QSqlDatabase db, TDataSet &pedido, int numero);
