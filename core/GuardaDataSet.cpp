/*
 * Notes a dataset's state when the guard is made, as both the initial state and the final state,
 * and brings the dataset to the final state on Restaura, or in the destructor when Restaura was
 * not called. Restaura reads afresh in place when the dataset already stands in the final order
 * and filter. Otherwise it closes the dataset, sets the order and filter, reopens it and finds the
 * noted row by its ID.
 */
#include "core/GuardaDataSet.h"

// Two filters match only when they hold the same conditions in the same order, each equal in every
// field; the same conditions listed in another order count as different.
static bool mesmoFiltro(const TFilter &a, const TFilter &b)
{
    const auto &x = a.Condicoes(), &y = b.Condicoes();
    if (x.size() != y.size())
        return false;
    for (qsizetype i = 0; i < x.size(); ++i)
        if (x[i].coluna != y[i].coluna || x[i].op != y[i].op || x[i].valor != y[i].valor
            || x[i].semCaixa != y[i].semCaixa || x[i].sql != y[i].sql || x[i].valores != y[i].valores)
            return false;
    return true;
}

EstadoDataSet EstadoDataSet::De(const TDataSet &ds)
{
    EstadoDataSet e;
    e.ativo = ds.Active();
    e.ordem = ds.IndexFieldNames();
    e.filtro = ds.Filter();
    e.filtrado = ds.Filtered();
    // A row is noted only on an open, non-empty dataset with an ID field; otherwise campoLinha
    // stays empty and reopening leaves the dataset on its first row.
    if (e.ativo && !ds.IsEmpty()) {
        if (TField *id = ds.FindField(QStringLiteral("ID"))) {
            e.campoLinha = QStringLiteral("ID");
            e.linha = id->Value();
        }
    }
    return e;
}

GuardaDataSet::GuardaDataSet(TDataSet *ds) : m_ds(ds)
{
    if (ds)
        m_inicial = m_final = EstadoDataSet::De(*ds);
}

GuardaDataSet::~GuardaDataSet()
{
    if (m_pendente)
        Restaura();
}

bool GuardaDataSet::Restaura()
{
    // Cleared first, so the destructor does not run this a second time, even when this call fails.
    m_pendente = false;
    TDataSet *ds = m_ds.data();
    if (!ds)
        return true;
    // Left as it should end: read afresh, staying where it was.
    if (m_final.ativo && ds->Active() && ds->State() == dsBrowse && ds->IndexFieldNames() == m_final.ordem
        && ds->Filtered() == m_final.filtrado && mesmoFiltro(ds->Filter(), m_final.filtro)) {
        if (!ds->Refresh())
            return false;
        // Locate runs only when the refresh left the cursor off the noted ID, and its result is
        // ignored, so a row gone meanwhile leaves the cursor where Refresh put it.
        if (!m_final.campoLinha.isEmpty() && !m_final.linha.isNull()
            && ds->FieldByName(m_final.campoLinha).Value() != m_final.linha)
            ds->Locate(m_final.campoLinha, m_final.linha);
        return true;
    }
    // Otherwise closed first: the order and filter are set on a closed dataset, and
    // an open one reads afresh when opened again.
    ds->Close();
    ds->SetIndexFieldNames(m_final.ordem);
    ds->SetFilter(m_final.filtro);
    ds->SetFiltered(m_final.filtrado);
    // A final state of closed ends here with the order and filter already set, so the next Open
    // uses them.
    if (!m_final.ativo)
        return true;
    if (!ds->Open())
        return false;
    if (!m_final.campoLinha.isEmpty() && !m_final.linha.isNull())
        ds->Locate(m_final.campoLinha, m_final.linha);
    return true;
}
