#pragma once
// A query that only reads, for the paths a cashier waits on. A QSqlQuery run on its own
// starts and commits a read-write transaction per statement, and that commit writes to
// the disk; here the statement runs in a read-only, read-committed transaction of its own,
// which the engine starts and ends without writing. Inside a guarded transaction of the
// connection (Transacao) it runs as a plain QSqlQuery, so it sees that transaction's work.
// The rows are fetched at exec(); a blob comes as its bytes.
//
// Leitura::Preparada keeps the statement prepared on its attachment for the next
// Leitura of the same text: the paths run again and again (a scan, a page of a
// dataset) prepare once.
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVector>

class Leitura {
public:
    enum Modo { Avulsa, Preparada };
    Leitura(const QSqlDatabase &db, const QString &sql, Modo modo = Avulsa);

    void addBindValue(const QVariant &valor) { m_valores << valor; }
    bool exec();
    // For a connection opened by another thread: the statement prepared afresh in a
    // read-only transaction of its own, touching nothing the window's thread shares
    // (no guard, no kept statement, no note of a lost connection).
    bool execIsolada();
    bool next();
    QVariant value(int coluna) const;
    QVariantList linha() const;   // the current row's values
    QString erro() const { return m_erro; }

private:
    bool execNativo(unsigned handle, void *preparado);
    bool execQt();
    bool fim(bool ok);   // notes a lost connection

    QSqlDatabase m_db;
    QString m_sql;
    Modo m_modo = Avulsa;
    QVariantList m_valores;
    QVector<QVariantList> m_linhas;
    int m_atual = -1;
    QString m_erro;
    QString m_reabertura;
};
