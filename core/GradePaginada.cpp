#include "core/GradePaginada.h"

#include "core/DataSet.h"

#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTableView>

namespace {
constexpr int Margem = 3;   // rows from an edge of the run at which the next page is read
}

void GradePaginada::defineCampos(const QStringList &campos)
{
    beginResetModel();
    m_campos = campos;
    m_id = -1;
    for (int i = 0; i < campos.size(); ++i)
        if (campos.at(i).compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0)
            m_id = i;
    m_linhas.clear();
    endResetModel();
}

void GradePaginada::limpa()
{
    beginResetModel();
    m_linhas.clear();
    m_ds = nullptr;
    m_temInicio = m_temFim = true;
    endResetModel();
}

QVariantList GradePaginada::leLinha() const
{
    QVariantList l;
    l.reserve(m_campos.size());
    for (const QString &c : m_campos)
        l << m_ds->FieldByName(c).Value();
    return l;
}

// The dataset back on the row with that ID (it may have moved since).
bool GradePaginada::posiciona(const QVariant &id)
{
    if (m_ds->FieldByName(QStringLiteral("ID")).Value() == id)
        return true;
    return m_ds->Locate(QStringLiteral("ID"), id);
}

// Up to a page of rows going away from the current one, nearest first; ponta is set
// when the dataset has no more rows that way.
bool GradePaginada::lePagina(bool abaixo, QList<QVariantList> &saida, bool &ponta)
{
    TDataSet &ds = *m_ds;
    ponta = false;
    while (saida.size() < Pagina) {
        const QVariant antes = ds.FieldByName(QStringLiteral("ID")).Value();
        if (!(abaixo ? ds.Next() : ds.Prior()))
            return false;
        if ((abaixo ? ds.Eof() : ds.Bof()) || ds.FieldByName(QStringLiteral("ID")).Value() == antes) {
            ponta = true;
            break;
        }
        saida << leLinha();
    }
    return true;
}

// The run starts again at one end of the dataset.
bool GradePaginada::abreNaPonta(bool fim)
{
    TDataSet &ds = *m_ds;
    QList<QVariantList> pagina;
    bool ok = fim ? ds.Last() : ds.First();
    bool ponta = true;
    if (ok && !ds.IsEmpty()) {
        pagina << leLinha();
        ok = lePagina(!fim, pagina, ponta);
    }
    beginResetModel();
    m_linhas.clear();
    if (fim) {
        for (const QVariantList &l : std::as_const(pagina))
            m_linhas.prepend(l);
        m_temFim = true;
        m_temInicio = ponta || !ok;
    } else {
        m_linhas = pagina;
        m_temInicio = true;
        m_temFim = ponta || !ok;
    }
    endResetModel();
    return ok;
}

bool GradePaginada::abre(TDataSet &ds, QString *erro)
{
    m_ds = &ds;
    bool ok = ds.Active() || ds.Open();
    if (ok)
        ok = abreNaPonta(false);
    if (!ok) {
        if (erro)
            *erro = ds.LastError();
        limpa();
        m_ds = &ds;
    }
    return ok;
}

bool GradePaginada::carregaAbaixo()
{
    if (!m_ds || m_temFim || m_lendo || m_linhas.isEmpty())
        return false;
    m_lendo = true;
    QList<QVariantList> pagina;
    bool ponta = true;
    bool ok = posiciona(m_linhas.last().at(m_id));
    if (ok)
        ok = lePagina(true, pagina, ponta);
    m_temFim = ponta || !ok;
    if (!pagina.isEmpty()) {
        const int n = int(m_linhas.size());
        beginInsertRows({}, n, n + int(pagina.size()) - 1);
        m_linhas << pagina;
        endInsertRows();
    }
    m_lendo = false;
    return ok && !pagina.isEmpty();
}

bool GradePaginada::carregaAcima()
{
    if (!m_ds || m_temInicio || m_lendo || m_linhas.isEmpty())
        return false;
    m_lendo = true;
    QList<QVariantList> pagina;
    bool ponta = true;
    bool ok = posiciona(m_linhas.first().at(m_id));
    if (ok)
        ok = lePagina(false, pagina, ponta);
    m_temInicio = ponta || !ok;
    if (!pagina.isEmpty()) {
        QScrollBar *barra = m_grade ? m_grade->verticalScrollBar() : nullptr;
        const int posicao = barra ? barra->value() : 0;
        beginInsertRows({}, 0, int(pagina.size()) - 1);
        for (const QVariantList &l : std::as_const(pagina))
            m_linhas.prepend(l);
        endInsertRows();
        // The rows in view stay in view.
        if (barra && m_grade->verticalScrollMode() == QAbstractItemView::ScrollPerItem)
            barra->setValue(posicao + int(pagina.size()));
    }
    m_lendo = false;
    return ok && !pagina.isEmpty();
}

bool GradePaginada::vaiAoFim()
{
    if (!m_ds || m_temFim || m_lendo)
        return true;
    return saltaPara(true);
}

bool GradePaginada::vaiAoInicio()
{
    if (!m_ds || m_temInicio || m_lendo)
        return true;
    return saltaPara(false);
}

// The run read again from one end; the grid's cursor stands on that end's row, in the
// column it was in, so the key that asked for it moves from there.
bool GradePaginada::saltaPara(bool fim)
{
    const int coluna = m_grade && m_grade->currentIndex().isValid() ? m_grade->currentIndex().column() : 0;
    m_lendo = true;
    const bool ok = abreNaPonta(fim);
    m_lendo = false;
    if (m_grade && !m_linhas.isEmpty())
        m_grade->setCurrentIndex(index(fim ? int(m_linhas.size()) - 1 : 0, coluna));
    return ok;
}

QVariant GradePaginada::valor(int linha, const QString &campo) const
{
    if (linha < 0 || linha >= m_linhas.size())
        return {};
    for (int j = 0; j < m_campos.size(); ++j)
        if (m_campos.at(j).compare(campo, Qt::CaseInsensitive) == 0)
            return m_linhas.at(linha).at(j);
    return {};
}

void GradePaginada::liga(QTableView *grade)
{
    m_grade = grade;
    grade->setModel(this);
    grade->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    grade->installEventFilter(this);
    QScrollBar *barra = grade->verticalScrollBar();
    connect(barra, &QScrollBar::valueChanged, this, [this, barra](int v) {
        if (v >= barra->maximum() - Margem)
            carregaAbaixo();
        else if (v <= Margem)
            carregaAcima();
    });
    connect(grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &atual) {
        if (!atual.isValid())
            return;
        if (atual.row() >= quantidade() - Margem)
            carregaAbaixo();
        else if (atual.row() < Margem)
            carregaAcima();
    });
}

bool GradePaginada::eventFilter(QObject *o, QEvent *e)
{
    if (o == m_grade && e->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(e);
        if (k->modifiers() & Qt::ControlModifier) {
            if (k->key() == Qt::Key_End)
                vaiAoFim();
            else if (k->key() == Qt::Key_Home)
                vaiAoInicio();
        }
    }
    return QAbstractTableModel::eventFilter(o, e);
}

int GradePaginada::rowCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : int(m_linhas.size());
}

int GradePaginada::columnCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : int(m_campos.size());
}

QVariant GradePaginada::data(const QModelIndex &indice, int papel) const
{
    if (!indice.isValid() || papel != Qt::DisplayRole || indice.row() >= m_linhas.size())
        return {};
    return m_linhas.at(indice.row()).at(indice.column());
}

QVariant GradePaginada::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao == Qt::Horizontal && papel == Qt::DisplayRole && secao >= 0 && secao < m_campos.size())
        return m_campos.at(secao);
    return QAbstractTableModel::headerData(secao, orientacao, papel);
}
