/*
 * Runs a second selling terminal in its own thread with its own Firebird connection, copied from
 * the main connection's name, user and options. roda repeats transaction, venda and commit, then
 * depois, until para sets m_parar or a step fails, and it records the count and the error.
 */
#include "TerminalVendendo.h"

#include <QSqlError>
#include <QSqlQuery>

TerminalVendendo::TerminalVendendo(const QSqlDatabase &principal, Venda venda, Depois depois)
    : m_arquivo(principal.databaseName()), m_usuario(principal.userName()), m_opcoes(principal.connectOptions()),
      m_nome(QStringLiteral("TerminalVendendo%1").arg(quintptr(this))), m_venda(std::move(venda)),
      m_depois(std::move(depois))
{
    m_fio = std::thread([this] { roda(); });
}

TerminalVendendo::~TerminalVendendo()
{
    para();
}

void TerminalVendendo::para()
{
    m_parar = true;
    if (m_fio.joinable())
        m_fio.join();
}

bool TerminalVendendo::Grava(QSqlDatabase &c, const QString &sql, const QVariantList &valores, QString &erro)
{
    QSqlQuery q(c);
    q.prepare(sql);
    for (const QVariant &v : valores)
        q.addBindValue(v);
    if (q.exec())
        return true;
    erro = q.lastError().text();
    return false;
}

void TerminalVendendo::roda()
{
    {
        // The connection is created, used and closed in this thread only.
        QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), m_nome);
        c.setDatabaseName(m_arquivo);
        c.setUserName(m_usuario);
        c.setConnectOptions(m_opcoes);
        QString erro;
        bool ok = c.open();
        // m_parar is checked only between turns, so para waits for the current turn to finish.
        for (int vez = 0; ok && !m_parar; ++vez) {
            ok = c.transaction() && m_venda(c, vez, erro) && c.commit();
            if (ok) {
                if (m_depois)
                    m_depois(c, vez);
                ++m_feitas;
            }
        }
        if (!ok) {
            m_erro = erro.isEmpty() ? c.lastError().text() : erro;
            m_falhou = true;
        }
        c.close();
    }
    // removeDatabase comes after the block, once every QSqlDatabase copy of the connection has
    // been destroyed.
    QSqlDatabase::removeDatabase(m_nome);
}
