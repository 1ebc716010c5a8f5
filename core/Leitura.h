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
    bool execNativo(unsigned handle, void *preparado, void *transacao = nullptr);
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

// One moment of the database for a read made of several statements (a report, a check
// of a kept table against its corrections): while a scope lives on a connection, every
// Leitura on it outside a guarded transaction runs in one read-only snapshot
// transaction, started here and ended by the outermost scope. Each statement of the
// read then sees the same committed rows, whatever other stations commit meanwhile,
// and the engine still writes nothing for it. Scopes nest per connection; inside a
// Transacao the reads see that transaction (itself a snapshot) and the scope adds
// nothing.
class Instantaneo {
public:
    explicit Instantaneo(const QSqlDatabase &db);
    ~Instantaneo();
    Instantaneo(const Instantaneo &) = delete;
    Instantaneo &operator=(const Instantaneo &) = delete;
    // False when no snapshot could be started (the reads then run one by one as before).
    bool ativo() const { return m_ativo; }

private:
    QString m_nome;
    bool m_ativo = false;
};
