#pragma once
// Another terminal selling, in a thread of its own with its own attachment to the main
// database, until stopped.
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

#include <atomic>
#include <functional>
#include <thread>

// Each turn opens a transaction, runs venda, commits and then runs depois (if given);
// feitas counts the turns done. A failure (the attachment, the transaction, venda or
// the commit) stops the terminal with falhou and the reason in erro.
class TerminalVendendo {
public:
    // One turn's writes, vez counting from 0; false stops it, the reason in erro (the
    // connection's last error when left empty).
    using Venda = std::function<bool(QSqlDatabase &c, int vez, QString &erro)>;
    // Runs after the turn's commit.
    using Depois = std::function<void(QSqlDatabase &c, int vez)>;

    TerminalVendendo(const QSqlDatabase &principal, Venda venda, Depois depois = {});
    ~TerminalVendendo();
    TerminalVendendo(const TerminalVendendo &) = delete;
    TerminalVendendo &operator=(const TerminalVendendo &) = delete;
    void para();
    int feitas() const { return m_feitas; }
    bool falhou() const { return m_falhou; }
    QString erro() const { return m_falhou ? m_erro : QString(); }

    // Runs sql with valores bound on c; the statement's error in erro otherwise.
    static bool Grava(QSqlDatabase &c, const QString &sql, const QVariantList &valores, QString &erro);

private:
    void roda();

    QString m_arquivo, m_usuario, m_opcoes, m_nome;
    Venda m_venda;
    Depois m_depois;
    std::atomic<bool> m_parar = false, m_falhou = false;
    std::atomic<int> m_feitas = 0;
    QString m_erro;   // written before m_falhou
    std::thread m_fio;
};
