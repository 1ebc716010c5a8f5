#pragma once
// The connection module: the three Firebird connections of this station.
#include <QObject>
#include <QSqlDatabase>
#include <QString>

// Fixed Windows paths of the three database files.
extern const QString ArquivoPrincipal;   // "C:\Quintor\Fkesa\KESAQUINTOR16.FDB"
extern const QString ArquivoCheques;     // "C:\Quintor\Fkesa\QINTCHEQUES16.FDB"
extern const QString ArquivoLocal;       // "C:\Quintor\Fkesa\KesaLocal16.FDB"

class TLogon : public QObject {
    Q_OBJECT
public:
    explicit TLogon(QObject *parent = nullptr);
    ~TLogon() override;

    QSqlDatabase Conecta;     // main database
    QSqlDatabase ComCheque;   // cheques database
    QSqlDatabase ConLocal;    // this station's local database

    // Points the three connections at their databases and opens them. Without a
    // server a failure is left for the first use to report.
    void DataModuleCreate();

    // Opens the three connections on the given names; true when all three open.
    bool AbreBancos(const QString &principal, const QString &cheques, const QString &local);
    void FechaBancos();
};

extern TLogon *Logon;
