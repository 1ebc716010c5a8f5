#pragma once
// A query that only reads, for the paths a cashier waits on. A QSqlQuery run on its own
// starts and commits a read-write transaction per statement, and that commit writes to
// the disk; here the statement runs in a read-only, read-committed transaction of its own,
// which the engine starts and ends without writing. Inside a guarded transaction of the
// connection (Transacao) it runs as a plain QSqlQuery, so it sees that transaction's work.
// The rows are fetched at exec(); blobs are not read.
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVector>

class Leitura {
public:
    Leitura(const QSqlDatabase &db, const QString &sql);

    void addBindValue(const QVariant &valor) { m_valores << valor; }
    bool exec();
    bool next();
    QVariant value(int coluna) const;
    QString erro() const { return m_erro; }

private:
    bool execNativo(unsigned handle);
    bool execQt();
    bool fim(bool ok);   // notes a lost connection

    QSqlDatabase m_db;
    QString m_sql;
    QVariantList m_valores;
    QVector<QVariantList> m_linhas;
    int m_atual = -1;
    QString m_erro;
};
