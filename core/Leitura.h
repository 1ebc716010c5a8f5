#pragma once
// A query that only reads, for the paths a cashier waits on. A QSqlQuery run on its own
// starts and commits a read-write transaction per statement, and that commit writes to
// the disk; here the statement runs in a read-only, read-committed transaction of its own,
// which the engine starts and ends without writing. Inside a guarded transaction of the
// connection (Transacao) it runs as a plain QSqlQuery, so it sees that transaction's work.
// The rows are fetched at exec(); a blob comes as its bytes. cadaLinha() instead hands
// each row over as it is fetched and keeps none, for a read of many rows that the
// caller turns into its own.
//
// Leitura::Preparada keeps the statement prepared on its attachment for the next
// Leitura of the same text: the paths run again and again (a scan, a page of a
// dataset) prepare once.
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVector>

#include <functional>

class QSqlQuery;

// The row being fetched by Leitura::cadaLinha, read straight from the fetch; valid only
// during the call. valor() gives what Leitura::value() would; texto(), real() and
// inteiro() read a column of their own kind without going through a QVariant (another
// kind of column comes converted from its value).
class LinhaLida {
public:
    int colunas() const;
    bool nula(int coluna) const;
    QVariant valor(int coluna) const;
    QString texto(int coluna) const;
    // The column's text added at the end of destino, without a string of its own between.
    void acrescentaTexto(int coluna, QString &destino) const;
    double real(int coluna) const;      // 0 when null
    qint64 inteiro(int coluna) const;   // 0 when null

    struct Origem;   // how a read makes one (core/Leitura.cpp)

private:
    const void *campo(int coluna) const;   // the column's XSQLVAR; null on the Qt path
    const void *m_saida = nullptr;         // the fetch's descriptor
    unsigned m_banco = 0;
    void *m_transacao = nullptr;           // for blobs
    const QSqlQuery *m_consulta = nullptr; // or the query on its current row
    QString *m_erro = nullptr;             // a blob that could not be read says why here
};

class Leitura {
public:
    enum Modo { Avulsa, Preparada };
    Leitura(const QSqlDatabase &db, const QString &sql, Modo modo = Avulsa);

    void addBindValue(const QVariant &valor) { m_valores << valor; }
    bool exec();
    // Runs the statement as exec() does and hands each row to cada as it is fetched;
    // next() and value() then have nothing. False with erro() set when the statement
    // fails, cada perhaps called for some rows before.
    bool cadaLinha(const std::function<void(const LinhaLida &)> &cada);
    // For a connection opened by another thread: the statement prepared afresh in a
    // read-only transaction of its own, touching nothing the window's thread shares
    // (no guard, no kept statement, no note of a lost connection).
    bool execIsolada();
    bool next();
    QVariant value(int coluna) const;
    QVariantList linha() const;   // the current row's values
    QString erro() const { return m_erro; }

private:
    using Entrega = std::function<void(const LinhaLida &)>;
    bool roda(const Entrega *cada);
    bool tenta(const Entrega *cada);
    bool execNativo(unsigned handle, void *preparado, void *transacao = nullptr, const Entrega *cada = nullptr);
    bool execQt(const Entrega *cada);
    bool fim(bool ok);   // notes a lost connection

    QSqlDatabase m_db;
    QString m_sql;
    Modo m_modo = Avulsa;
    QVariantList m_valores;
    QVector<QVariantList> m_linhas;
    int m_atual = -1;
    qint64 m_entregues = 0;   // rows fetched by the last run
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
