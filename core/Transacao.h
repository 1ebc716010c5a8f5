#pragma once
// One transaction on a connection, rolled back unless committed. Statements and
// dataset posts made on the connection meanwhile join it.
//
// Guards nest per connection: a guard made while another is open on the same
// connection joins that transaction. Only the outermost one commits; an inner
// commit() only hands its work to the outer guard. An inner rollback (or an inner
// guard left without commit) dooms the whole transaction: the outer commit() then
// rolls everything back and returns false. So a recorder that holds its own guard
// can run inside a caller's, and stands or falls with it.
#include <QSqlDatabase>
#include <QString>

#include <optional>

class Transacao {
public:
    explicit Transacao(QSqlDatabase db);
    ~Transacao();
    Transacao(const Transacao &) = delete;
    Transacao &operator=(const Transacao &) = delete;

    bool ativa() const { return m_ativa; }
    // Outermost: commits; false (and erro()) when the commit fails or an inner guard
    // rolled back, and then everything is rolled back. Inner: false when the
    // transaction is already doomed, else true (the outer guard decides).
    bool commit();
    void rollback();          // inner: dooms the transaction; outermost: rolls it back
    QString erro() const { return m_erro; }
    bool interna() const { return m_interna; }

    // True while a guard is open on this connection.
    static bool Aberta(const QSqlDatabase &db);
    // The engine's handle of the transaction the open guard holds on this connection,
    // for statements run on the engine's API that must join it; 0 with no guard, or
    // when the handle could not be learnt (such statements then go through the driver).
    static unsigned Nativa(const QSqlDatabase &db);

private:
    QSqlDatabase m_db;
    bool m_ativa = false;
    bool m_interna = false;
    QString m_erro;
};

// A recording of one statement: inside an open guard it joins it; alone it holds a
// transaction of its own, so that the commit's failure is seen (the driver's own
// commit after a statement drops it).
class GravacaoSozinha {
public:
    explicit GravacaoSozinha(const QSqlDatabase &db);
    bool ativa() const { return !m_propria || m_propria->ativa(); }
    bool commit() { return !m_propria || m_propria->commit(); }
    QString erro() const { return m_propria ? m_propria->erro() : QString(); }
    bool propria() const { return bool(m_propria); }

private:
    std::optional<Transacao> m_propria;
};
