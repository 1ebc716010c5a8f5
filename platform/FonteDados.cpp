/*
 * Report row sources. FonteConsulta walks a QSqlQuery owned by the caller and caches field
 * positions by name, while FonteLinhas holds rows in memory with an upper-case name index and a
 * cursor. A report calls primeiro, then reads valor and calls proximo until fim.
 */
#include "platform/FonteDados.h"

#include <QSqlQuery>
#include <QSqlRecord>

FonteConsulta::FonteConsulta(QSqlQuery &consulta) : m_consulta(consulta) {}

bool FonteConsulta::primeiro()
{
    // Cached positions are dropped on each rewind, since the query's columns may have changed
    // since the last run.
    m_indices.clear();
    if (!m_consulta.isActive())
        return false;
    if (m_consulta.at() == QSql::BeforeFirstRow)
        return m_consulta.next();
    if (!m_consulta.isForwardOnly())
        return m_consulta.first();
    // A forward-only query cannot go back: run it again with the same values.
    if (!m_consulta.exec() && !m_consulta.exec(m_consulta.lastQuery()))
        return false;
    return m_consulta.next();
}

bool FonteConsulta::proximo() { return m_consulta.next(); }

bool FonteConsulta::fim() const { return !m_consulta.isValid(); }

QVariant FonteConsulta::valor(const QString &campo) const
{
    auto it = m_indices.constFind(campo);
    if (it == m_indices.constEnd())
        it = m_indices.insert(campo, m_consulta.record().indexOf(campo));
    if (*it < 0 || !m_consulta.isValid())
        return {};
    return m_consulta.value(*it);
}

FonteLinhas::FonteLinhas(const QStringList &campos) { defineCampos(campos); }

void FonteLinhas::defineCampos(const QStringList &campos)
{
    m_campos = campos;
    m_indices.clear();
    for (int i = 0; i < campos.size(); ++i)
        m_indices.insert(campos.at(i).toUpper(), i);
    limpa();
}

void FonteLinhas::adiciona(const QVariantList &linha)
{
    QVariantList l = linha;
    while (l.size() < m_campos.size())
        l.append(QVariant());
    m_linhas.append(l);
}

void FonteLinhas::limpa()
{
    m_linhas.clear();
    m_atual = 0;
}

bool FonteLinhas::primeiro()
{
    m_atual = 0;
    return !m_linhas.isEmpty();
}

bool FonteLinhas::proximo()
{
    // The cursor stops at the row count, so calls past the end stay at fim.
    if (m_atual < m_linhas.size())
        ++m_atual;
    return m_atual < m_linhas.size();
}

bool FonteLinhas::fim() const { return m_atual >= m_linhas.size(); }

QVariant FonteLinhas::valor(const QString &campo) const
{
    if (m_atual >= m_linhas.size())
        return {};
    auto it = m_indices.constFind(campo);
    if (it == m_indices.constEnd()) {
        it = m_indices.constFind(campo.toUpper());
        if (it == m_indices.constEnd())
            return {};
    }
    return m_linhas.at(m_atual).value(*it);
}
