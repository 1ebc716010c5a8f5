/*
 * Holds a grid's rows as QSqlRecords and its columns as a separate list: each Coluna names a
 * field, so data() finds a row's value by field name rather than by position. Rows arrive whole,
 * from a QSqlQuery, from a Leitura, or as values read elsewhere. Each load swaps the complete list
 * inside one model reset, so a view never sees a half-filled list. After loading, valor, procura
 * and defineValor work only on the kept records.
 */
#include "core/ListaRegistros.h"

#include "core/Leitura.h"
#include "platform/Campos.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>

void ListaRegistros::defineColunas(const QList<Coluna> &colunas)
{
    beginResetModel();
    m_colunas = colunas;
    endResetModel();
}

void ListaRegistros::defineTitulo(int coluna, const QString &titulo)
{
    if (coluna < 0 || coluna >= m_colunas.size())
        return;
    m_colunas[coluna].titulo = titulo;
    emit headerDataChanged(Qt::Horizontal, coluna, coluna);
}

// Rows gather in a local list and are moved in only after the whole fetch succeeded, so a failure
// at any point leaves m_linhas and the view as they were.
bool ListaRegistros::carrega(QSqlQuery &q, QString *erro)
{
    if (!q.exec()) {
        if (erro)
            *erro = q.lastError().text();
        return false;
    }
    QList<QSqlRecord> linhas;
    while (q.next())
        linhas.append(q.record());
    // A row that fails to read (a text cut short, a lost connection) ends the fetch
    // with an error: the list is not taken short.
    if (q.lastError().isValid()) {
        if (erro)
            *erro = q.lastError().text();
        q.finish();
        return false;
    }
    q.finish();
    beginResetModel();
    m_linhas = std::move(linhas);
    endResetModel();
    return true;
}

bool ListaRegistros::carrega(const QSqlDatabase &db, const QString &sql, const QStringList &campos,
                             const QVariantList &valores, QString *erro)
{
    Leitura q(db, sql);
    for (const QVariant &v : valores)
        q.addBindValue(v);
    if (!q.exec()) {
        if (erro)
            *erro = q.erro();
        return false;
    }
    QVector<QVariantList> linhas;
    while (q.next())
        linhas << q.linha();
    defineLinhas(campos, linhas);
    return true;
}

// Every record is a copy of one template built from campos, so all rows share the same field names
// in the same order. A row shorter than campos leaves its later fields unset, and values beyond
// campos.size() are dropped: campos {"A","B"} with a row {1} gives A=1 and B empty.
void ListaRegistros::defineLinhas(const QStringList &campos, const QVector<QVariantList> &linhas)
{
    QSqlRecord modelo;
    for (const QString &c : campos)
        modelo.append(QSqlField(c));
    QList<QSqlRecord> novas;
    novas.reserve(linhas.size());
    for (const QVariantList &l : linhas) {
        QSqlRecord r = modelo;
        for (int i = 0; i < campos.size() && i < l.size(); ++i)
            r.setValue(i, l.at(i));
        novas.append(r);
    }
    beginResetModel();
    m_linhas = std::move(novas);
    endResetModel();
}

void ListaRegistros::limpa()
{
    beginResetModel();
    m_linhas.clear();
    endResetModel();
}

QVariant ListaRegistros::valor(int linha, const QString &campo) const
{
    if (linha < 0 || linha >= m_linhas.size())
        return {};
    return m_linhas.at(linha).value(campo);
}

// A linear scan that compares with QVariant equality, so a value of another type may not match
// even when it shows the same.
int ListaRegistros::procura(const QString &campo, const QVariant &valor) const
{
    for (int i = 0; i < m_linhas.size(); ++i)
        if (m_linhas.at(i).value(campo) == valor)
            return i;
    return -1;
}

// A field the rows do not have is ignored. Every column showing that field is refreshed, so two
// columns on one field both update.
void ListaRegistros::defineValor(int linha, const QString &campo, const QVariant &valor)
{
    if (linha < 0 || linha >= m_linhas.size() || !m_linhas.at(linha).contains(campo))
        return;
    m_linhas[linha].setValue(campo, valor);
    for (int c = 0; c < m_colunas.size(); ++c)
        if (m_colunas.at(c).campo.compare(campo, Qt::CaseInsensitive) == 0)
            emit dataChanged(index(linha, c), index(linha, c));
}

int ListaRegistros::rowCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : int(m_linhas.size());
}

int ListaRegistros::columnCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : int(m_colunas.size());
}

// A formato function is called only for non-null values; a null value shows an empty string.
QVariant ListaRegistros::data(const QModelIndex &indice, int papel) const
{
    if (papel != Qt::DisplayRole || !indice.isValid())
        return {};
    const Coluna &c = m_colunas.at(indice.column());
    const QVariant v = m_linhas.at(indice.row()).value(c.campo);
    if (c.formato)
        return v.isNull() ? QString() : c.formato(v);
    return Campos::TextoDaGrade(v);
}

// Other roles, vertical headers and out-of-range sections fall back to the base class.
QVariant ListaRegistros::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (papel != Qt::DisplayRole || orientacao != Qt::Horizontal || secao < 0 || secao >= m_colunas.size())
        return QAbstractTableModel::headerData(secao, orientacao, papel);
    return m_colunas.at(secao).titulo;
}
