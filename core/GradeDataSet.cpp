#include "core/GradeDataSet.h"

#include "core/DataSet.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <QTableView>

namespace {
constexpr int Margem = 3;   // rows from the top at which the next page is read
}

void GradeDataSet::defineColunas(const QList<Coluna> &colunas)
{
    beginResetModel();
    m_colunas = colunas;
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

// A row: the values of m_campos, then the texts of the columns.
QVariantList GradeDataSet::leLinha() const
{
    QVariantList l;
    l.reserve(m_campos.size() + m_colunas.size());
    for (const QString &c : m_campos)
        l << m_ds->FieldByName(c).Value();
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
        if (!(m_ponta == DoFim ? ds.Last() : ds.First()))
            return false;
        if (ds.IsEmpty()) {
            m_acabou = true;
            return true;
        }
        saida << leLinha();
    } else {
        // The dataset may have moved since: back to the top row read.
        if (ds.FieldByName(QStringLiteral("ID")).Value() != m_borda && !ds.Locate(QStringLiteral("ID"), m_borda)) {
            m_acabou = true;
            return ds.LastError().isEmpty();
        }
    }
    while (saida.size() < Pagina) {
        const QVariant antes = ds.FieldByName(QStringLiteral("ID")).Value();
        if (!(m_ponta == DoFim ? ds.Prior() : ds.Next()))
            return false;
        if ((m_ponta == DoFim ? ds.Bof() : ds.Eof()) || ds.FieldByName(QStringLiteral("ID")).Value() == antes) {
            m_acabou = true;
            break;
        }
        saida << leLinha();
    }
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
    bool ok = ds.Active() || ds.Open();
    QList<QVariantList> pagina;
    if (ok)
        ok = lePagina(true, pagina);
    if (!ok) {
        if (erro)
            *erro = ds.LastError();
        m_acabou = true;
    }
    for (const QVariantList &l : pagina)
        m_linhas.prepend(l);
    endResetModel();
    vaiAoFim();
    return ok;
}

bool GradeDataSet::carregaMais()
{
    if (!temMais() || m_lendo)
        return false;
    m_lendo = true;
    QList<QVariantList> pagina;
    const bool ok = lePagina(false, pagina);
    if (!ok)
        m_acabou = true;
    if (!pagina.isEmpty()) {
        QScrollBar *barra = m_grade ? m_grade->verticalScrollBar() : nullptr;
        const int posicao = barra ? barra->value() : 0;
        beginInsertRows({}, 0, int(pagina.size()) - 1);
        for (const QVariantList &l : pagina)
            m_linhas.prepend(l);
        endInsertRows();
        // The rows in view stay in view.
        if (barra && m_grade->verticalScrollMode() == QAbstractItemView::ScrollPerItem)
            barra->setValue(posicao + int(pagina.size()));
    }
    m_lendo = false;
    return ok && !pagina.isEmpty();
}

QVariant GradeDataSet::valor(int linha, const QString &campo) const
{
    if (linha < 0 || linha >= m_linhas.size())
        return {};
    const int i = int(m_campos.indexOf(campo));
    if (i >= 0)
        return m_linhas.at(linha).at(i);
    for (int j = 0; j < m_campos.size(); ++j)
        if (m_campos.at(j).compare(campo, Qt::CaseInsensitive) == 0)
            return m_linhas.at(linha).at(j);
    return {};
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
    m_grade = grade;
    grade->setModel(this);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    grade->verticalHeader()->hide();
    connect(grade->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
        if (v <= Margem && temMais())
            carregaMais();
    });
    connect(grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &atual) {
                if (atual.isValid() && atual.row() < Margem && temMais())
                    carregaMais();
            });
}

int GradeDataSet::rowCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : int(m_linhas.size());
}

int GradeDataSet::columnCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : int(m_colunas.size());
}

QVariant GradeDataSet::data(const QModelIndex &indice, int papel) const
{
    if (!indice.isValid() || papel != Qt::DisplayRole || indice.row() >= m_linhas.size())
        return {};
    return m_linhas.at(indice.row()).at(m_campos.size() + indice.column());
}

QVariant GradeDataSet::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao == Qt::Horizontal && papel == Qt::DisplayRole && secao >= 0 && secao < m_colunas.size())
        return m_colunas.at(secao).titulo;
    return QAbstractTableModel::headerData(secao, orientacao, papel);
}
