/*
 * Holds the rows read in m_linhas, with the starting end at the bottom. abre reads the first page
 * from that end. Each later page walks on from the ID of the top row held (m_borda) and goes
 * above, until the walk hits the other end and m_acabou is set.
 */
#include "core/GradeDataSet.h"

#include "core/DataSet.h"

#include <QHeaderView>
#include <QTableView>

void GradeDataSet::defineColunas(const QList<Coluna> &colunas)
{
    beginResetModel();
    m_colunas = colunas;
    m_titulos.clear();
    for (const Coluna &c : colunas)
        m_titulos << c.titulo;
    m_linhas.clear();
    endResetModel();
}

void GradeDataSet::limpa()
{
    beginResetModel();
    m_linhas.clear();
    m_ds = nullptr;
    m_acabou = true;
    m_borda = QVariant();
    endResetModel();
}

QVariantList GradeDataSet::leLinha() const
{
    // The base row comes first, then one text per column, so the visible texts start at
    // m_primeiraVisivel, which abre sets to m_campos.size().
    QVariantList l = JanelaGrade::leLinha();
    l.reserve(m_campos.size() + m_colunas.size());
    for (int i = 0; i < m_colunas.size(); ++i) {
        const TField &f = m_ds->FieldByName(m_colunas.at(i).campo);
        l << (m_colunas.at(i).formato ? m_colunas.at(i).formato(f.Value()) : f.DisplayText());
    }
    return l;
}

// One page of rows going away from the starting end, in reading order (the first read
// is the lowest in the grid).
bool GradeDataSet::lePagina(bool primeira, QList<QVariantList> &saida)
{
    TDataSet &ds = *m_ds;
    if (primeira) {
        // A failed move to the starting end is a failure. An empty dataset simply has no pages.
        if (!(m_ponta == DoFim ? ds.Last() : ds.First()))
            return false;
        if (ds.IsEmpty()) {
            m_acabou = true;
            return true;
        }
        saida << leLinha();
    } else if (!posiciona(m_borda)) {
        m_acabou = true;
        return ds.LastError().isEmpty();
    }
    bool ponta = false;
    // Walks forward only from the first row (DoInicio), backward from the last. ponta reports that
    // the far end was reached.
    if (!percorre(m_ponta == DoInicio, saida, ponta))
        return false;
    if (ponta)
        m_acabou = true;
    if (!saida.isEmpty())
        m_borda = saida.last().at(m_campos.size() - 1);
    return true;
}

bool GradeDataSet::abre(TDataSet &ds, Ponta ponta, QString *erro)
{
    beginResetModel();
    m_linhas.clear();
    m_ds = &ds;
    m_ponta = ponta;
    m_acabou = false;
    m_borda = QVariant();
    m_campos.clear();
    for (const Coluna &c : m_colunas)
        m_campos << c.campo;
    m_campos << m_extras << QStringLiteral("ID");
    m_primeiraVisivel = int(m_campos.size());
    bool ok = ds.Active() || ds.Open();
    QList<QVariantList> pagina;
    if (ok)
        ok = lePagina(true, pagina);
    if (!ok) {
        if (erro)
            *erro = ds.LastError();
        m_acabou = true;
    }
    // Rows arrive going away from the bottom, so prepending each one puts the first row read last
    // in the grid.
    for (const QVariantList &l : pagina)
        m_linhas.prepend(l);
    endResetModel();
    vaiAoFim();
    return ok;
}

bool GradeDataSet::carregaMais()
{
    // m_lendo stops scrolling caused by a page being inserted from asking for another page.
    if (!temMais() || m_lendo)
        return false;
    m_lendo = true;
    QList<QVariantList> pagina;
    const bool ok = lePagina(false, pagina);
    if (!ok)
        m_acabou = true;
    insereAcima(pagina);
    m_lendo = false;
    return ok && !pagina.isEmpty();
}

void GradeDataSet::vaiAoFim()
{
    if (!m_grade || m_linhas.isEmpty())
        return;
    const QModelIndex ultima = index(int(m_linhas.size()) - 1, 0);
    m_grade->setCurrentIndex(ultima);
    m_grade->scrollTo(ultima);
}

void GradeDataSet::liga(QTableView *grade)
{
    ligaGrade(grade);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->verticalHeader()->hide();
}

void GradeDataSet::rolou(int valor, int)
{
    if (valor <= Margem && temMais())
        carregaMais();
}

void GradeDataSet::linhaVista(int linha)
{
    if (linha < Margem && temMais())
        carregaMais();
}
