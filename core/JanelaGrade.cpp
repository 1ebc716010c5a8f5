/*
 * Holds rows read from a dataset as a read-only table model, and grows them a page at a time above
 * or below. percorre walks the dataset's cursor from its current row and copies each row's campos
 * through leLinha, and insereAcima or insereAbaixo add the result to m_linhas. posiciona puts the
 * cursor back on a held row's ID before a walk. ligaGrade connects the view's scroll bar and
 * current row to the subclass's rolou and linhaVista.
 */
#include "core/JanelaGrade.h"

#include "core/DataSet.h"

#include <QItemSelectionModel>
#include <QScrollBar>
#include <QTableView>

QVariantList JanelaGrade::leLinha() const
{
    QVariantList l;
    l.reserve(m_campos.size());
    for (const QString &c : m_campos)
        l << m_ds->FieldByName(c).Value();
    return l;
}

bool JanelaGrade::posiciona(const QVariant &id)
{
    if (m_ds->FieldByName(QStringLiteral("ID")).Value() == id)
        return true;
    return m_ds->Locate(QStringLiteral("ID"), id);
}

bool JanelaGrade::percorre(bool adiante, QList<QVariantList> &saida, bool &ponta)
{
    TDataSet &ds = *m_ds;
    ponta = false;
    // The limit counts what saida already held, so a saida that already holds 100 rows gets none.
    while (saida.size() < Pagina) {
        const QVariant antes = ds.FieldByName(QStringLiteral("ID")).Value();
        if (!(adiante ? ds.Next() : ds.Prior()))
            return false;
        // The edge is either Eof or Bof, or a step that kept the same ID, which covers a dataset
        // that stays on its last row; a step that fails returns false instead.
        if ((adiante ? ds.Eof() : ds.Bof()) || ds.FieldByName(QStringLiteral("ID")).Value() == antes) {
            ponta = true;
            break;
        }
        saida << leLinha();
    }
    return true;
}

void JanelaGrade::insereAcima(const QList<QVariantList> &pagina)
{
    if (pagina.isEmpty())
        return;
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

void JanelaGrade::insereAbaixo(const QList<QVariantList> &pagina)
{
    if (pagina.isEmpty())
        return;
    const int n = int(m_linhas.size());
    beginInsertRows({}, n, n + int(pagina.size()) - 1);
    m_linhas << pagina;
    endInsertRows();
}

void JanelaGrade::ligaGrade(QTableView *grade)
{
    m_grade = grade;
    grade->setModel(this);
    grade->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    QScrollBar *barra = grade->verticalScrollBar();
    // The maximum is read at each change, so rolou measures the value against the current end.
    connect(barra, &QScrollBar::valueChanged, this, [this, barra](int v) { rolou(v, barra->maximum()); });
    connect(grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &atual) {
        if (atual.isValid())
            linhaVista(atual.row());
    });
}

QVariant JanelaGrade::valor(int linha, const QString &campo) const
{
    if (linha < 0 || linha >= m_linhas.size())
        return {};
    // An exact name is tried first, then a case-insensitive one; an unknown field gives a null
    // value.
    const int i = int(m_campos.indexOf(campo));
    if (i >= 0)
        return m_linhas.at(linha).at(i);
    for (int j = 0; j < m_campos.size(); ++j)
        if (m_campos.at(j).compare(campo, Qt::CaseInsensitive) == 0)
            return m_linhas.at(linha).at(j);
    return {};
}

void JanelaGrade::defineValor(int linha, const QString &campo, const QVariant &valor)
{
    if (linha < 0 || linha >= m_linhas.size())
        return;
    int i = int(m_campos.indexOf(campo));
    for (int j = 0; i < 0 && j < m_campos.size(); ++j)
        if (m_campos.at(j).compare(campo, Qt::CaseInsensitive) == 0)
            i = j;
    if (i < 0)
        return;
    m_linhas[linha][i] = valor;
    // The whole row is reported as changed, because the field written may show in any column or in
    // none.
    emit dataChanged(index(linha, 0), index(linha, qMax(0, columnCount() - 1)));
}

int JanelaGrade::rowCount(const QModelIndex &pai) const
{
    // A flat table: a valid parent has no rows.
    return pai.isValid() ? 0 : int(m_linhas.size());
}

int JanelaGrade::columnCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : int(m_titulos.size());
}

QVariant JanelaGrade::data(const QModelIndex &indice, int papel) const
{
    if (!indice.isValid() || papel != Qt::DisplayRole || indice.row() >= m_linhas.size())
        return {};
    // Columns are shifted by m_primeiraVisivel, so the leading fields of a held row serve lookups
    // and are not shown.
    return m_linhas.at(indice.row()).at(m_primeiraVisivel + indice.column());
}

QVariant JanelaGrade::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao == Qt::Horizontal && papel == Qt::DisplayRole && secao >= 0 && secao < m_titulos.size())
        return m_titulos.at(secao);
    return QAbstractTableModel::headerData(secao, orientacao, papel);
}
