#include "core/Transacao.h"

#include <QSet>
#include <QSqlError>

static QSet<QString> &abertas()
{
    static QSet<QString> s;
    return s;
}

Transacao::Transacao(QSqlDatabase db) : m_db(std::move(db))
{
    m_ativa = m_db.transaction();
    if (m_ativa)
        abertas().insert(m_db.connectionName());
    else
        m_erro = m_db.lastError().text();
}

Transacao::~Transacao()
{
    if (m_ativa)
        rollback();
}

bool Transacao::commit()
{
    if (!m_ativa)
        return false;
    const bool ok = m_db.commit();
    if (!ok) {
        m_erro = m_db.lastError().text();
        m_db.rollback();
    }
    m_ativa = false;
    abertas().remove(m_db.connectionName());
    return ok;
}

void Transacao::rollback()
{
    if (!m_ativa)
        return;
    m_db.rollback();
    m_ativa = false;
    abertas().remove(m_db.connectionName());
}

bool Transacao::Aberta(const QSqlDatabase &db)
{
    return abertas().contains(db.connectionName());
}
