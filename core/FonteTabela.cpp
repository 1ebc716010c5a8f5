#include "core/FonteTabela.h"

#include "core/DataSet.h"

bool FonteTabela::primeiro()
{
    m_fim = !m_tabela.Active() || !m_tabela.First() || m_tabela.IsEmpty();
    return !m_fim;
}

bool FonteTabela::proximo()
{
    if (m_fim)
        return false;
    // Next stays on the last row and raises Eof: that is past the end here.
    m_fim = !m_tabela.Next() || m_tabela.Eof();
    return !m_fim;
}

bool FonteTabela::fim() const { return m_fim; }

QVariant FonteTabela::valor(const QString &campo) const
{
    const TField *f = m_tabela.FindField(campo);
    return f ? f->Value() : QVariant();
}
