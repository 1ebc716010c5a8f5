#pragma once
// The cheques of a credit sale on their way to the cheques database. They are written
// in the sale's transaction on the main database (CHEQUESPENDENTES); after its commit
// they are moved to CHEQUES. The rows are locked in the main database while they move and leave it after the cheques
// database committed them, so two terminals never move one row twice, and whatever a
// crash leaves is moved by the next start (TLogon) or the next credit sale: a row whose
// cheque the cheques database already holds (same bank, account, number, document, due
// date, amount, terminal and session) is only deleted. A recorded sale never stays without
// its cheques.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

struct ChequePendente {
    double banco = 0, conta = 0, cheque = 0;
    QString fatura;
    QVariant codCli;              // null when none
    QString nomeEmitente;
    QDate vencimento;
    double valor = 0;
    QDate emissao;
    int vendedor = 0;
    int terminal = 0;
    int caixa = 0;
    qint64 nfiscal = 0;           // the sale the cheque paid; 0 when unknown
};

// Writes the pending row, joining the transaction open on principal; empty on
// success, else the database's reason.
QString GravaChequePendente(QSqlDatabase principal, const ChequePendente &c);

// Moves every pending row (all or none); empty when none is left, else the reason.
QString MoveChequesPendentes(QSqlDatabase principal, QSqlDatabase cheques);
