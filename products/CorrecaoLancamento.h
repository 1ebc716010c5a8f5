#pragma once
// Corrections of stock-ledger rows by a master user: the rows of one code in a period,
// a row changed with its product's ESTGERAL kept in step, or deleted.
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <optional>

class TDataSet;

// The name and password match a user (as the login compares them) whose MASTER is "S".
bool MasterConfere(TDataSet &usuarios, const QString &nome, const QString &senha, QString *erro = nullptr);

struct LancamentoCorrigido {
    int id = 0;
    QString codigo;
    QDate data;
    QVariant ccusto;
    QString historico;
    std::optional<double> entrada, saida;   // none: empty
};
// The rows of the code dated from inicio to fim, both included, in ID order.
QList<LancamentoCorrigido> LancamentosDoPeriodo(const QSqlDatabase &db, const QString &codigo, const QDate &inicio,
                                                const QDate &fim, QString *erro = nullptr);

// The quantities a row had when its alteration began.
struct QuantidadesLembradas {
    double entrada = 0;
    double saida = 0;
};

// Writes the row's date, text and quantities (its code stays) and, when an alteration
// was begun (lembradas), sets the product's ESTGERAL = ESTGERAL - the remembered entry
// + the remembered exit + the new entry - the new exit (an empty ESTGERAL stays empty),
// all in one transaction. Empty on success, else the database's text.
QString ConfirmaCorrecao(const QSqlDatabase &db, const LancamentoCorrigido &l,
                         const std::optional<QuantidadesLembradas> &lembradas);

// Deletes the row; ESTGERAL stays.
QString ExcluiLancamentoEstoque(const QSqlDatabase &db, int id);
