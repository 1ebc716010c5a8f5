#pragma once
// Customer cheques in the cheques database: the list by filter, a cheque's corrections
// and settlement, deleting one or every settled cheque, the sale a cheque paid, and
// the printed list with its totals.
#include "core/CabecalhoEmpresa.h"
#include "platform/Relatorio.h"

#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

enum class FiltroCheque { Cliente, Banco, Numero, Baixadas, Abertas, Todas };

// The cheques of the filter in customer-code order, every column of CHEQUES. The first
// three filters compare the text as a number; false when it is not one (nothing run)
// or the query fails (erro).
bool ListaCheques(QSqlQuery &q, FiltroCheque filtro, const QString &texto, QString *erro = nullptr);

// A cheque as the form corrects it.
struct Cheque {
    int id = 0;
    double banco = 0, conta = 0, cheque = 0;
    QString nomeEmitente;
    bool emitenteNulo = false;   // written as NULL (an empty name that was stored so)
    QDate vencimento;             // invalid: empty
    QDate baixa;
    double valor = 0, juros = 0;
};

// Rewrites the cheque's fields; the database's message when it fails, else empty.
QString GravaCheque(QSqlDatabase db, const Cheque &c);
QString ExcluiCheque(QSqlDatabase db, int id);

// Deletes every settled cheque in one statement; the number deleted, or -1 and erro.
int ExcluiBaixados(QSqlDatabase db, QString *erro = nullptr);

// The sale behind a cheque: its terminal and session, and the sale number, from
// NFISCAL where the credit closing wrote it, else from the document text after the
// terminal's digits (20 characters at most, trimmed).
struct VendaCheque {
    int terminal = 0;
    int caixa = 0;
    QString nfiscal;
};
VendaCheque VendaDoCheque(const QVariant &terminal, const QVariant &caixa, const QVariant &nfiscal,
                          const QString &fatura);

// The printed list "CONTROLE DE CHEQUES / CLIENTES" over the rows of the form's filter.
class TFormImpCheque {
public:
    TFormImpCheque(FonteDados &linhas, const TextosEmpresa &empresa);
    Relatorio QuickRep1;
    void Preview(QWidget *pai = nullptr) { QuickRep1.Preview(pai); }
};
