#pragma once
// One transaction on a connection, rolled back unless committed. Statements and
// dataset posts made on the connection meanwhile join it.
#include <QSqlDatabase>
#include <QString>

class Transacao {
public:
    explicit Transacao(QSqlDatabase db);
    ~Transacao();
    Transacao(const Transacao &) = delete;
    Transacao &operator=(const Transacao &) = delete;

    bool ativa() const { return m_ativa; }
    bool commit();            // false (and erro()) when the commit fails; then rolled back
    void rollback();
    QString erro() const { return m_erro; }

    // True while a guard is open on this connection.
    static bool Aberta(const QSqlDatabase &db);

private:
    QSqlDatabase m_db;
    bool m_ativa = false;
    QString m_erro;
};
