#pragma once
// Customer cheques in the cheques database: the list by filter, a cheque's corrections
// and settlement, deleting one or every settled cheque, the sale a cheque paid, and
// the printed list with its totals.
#include "core/CabecalhoEmpresa.h"
#include "platform/Relatorio.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

class FonteLinhas;
class ListaRegistros;

enum class FiltroCheque { Cliente, Banco, Numero, Baixadas, Abertas, Todas };

// The columns of CHEQUES the list reads, in the statement's order.
extern const QStringList ColunasCheque;

// The cheques of the filter in customer-code order, the columns ColunasCheque, read as
// every read of the program (a lost connection opened again at the next try). The first
// three filters compare the text as a number; false when it is not one (nothing run)
// or the read fails (erro; the rows read before kept).
bool ListaCheques(const QSqlDatabase &db, ListaRegistros &lista, FiltroCheque filtro, const QString &texto,
                  QString *erro = nullptr);
// The same rows for the printed list.
bool LinhasCheques(const QSqlDatabase &db, FonteLinhas &linhas, FiltroCheque filtro, const QString &texto,
                   QString *erro = nullptr);

// The columns of a cheque a correction writes; the others keep what is stored.
enum ColunaCheque {
    ChequeBanco = 1 << 0,
    ChequeConta = 1 << 1,
    ChequeNumero = 1 << 2,
    ChequeEmitente = 1 << 3,
    ChequeVencimento = 1 << 4,
    ChequeBaixa = 1 << 5,
    ChequeValor = 1 << 6,
    ChequeJuros = 1 << 7,
};

// A cheque as the form corrects it.
struct Cheque {
    int id = 0;
    int colunas = 0;              // the ColunaCheque typed over
    double banco = 0, conta = 0, cheque = 0;
    QString nomeEmitente;         // empty: written as NULL
    QDate vencimento;             // invalid: empty
    QDate baixa;
    double valor = 0;
    QVariant juros;               // null: empty
};

// Writes the columns typed over (none: nothing written); the database's message when it
// fails, "Cheque não encontrado" when the cheque is gone, else empty.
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
