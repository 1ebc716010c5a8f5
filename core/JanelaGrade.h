#pragma once
// The run of rows a read-only grid holds of a dataset, read a page at a time: the rows
// as read, the walk from the dataset's current row, the pages added above or below
// with the rows in view kept in view, and the grid's scroll bar and cursor reporting
// how near an edge they are. GradePaginada and GradeDataSet decide when to read on.
// Each row holds the values of campos(), then what the grid shows from the column
// primeiraVisivel on, under the headers of titulos.
#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <QVariant>

class QTableView;
class TDataSet;

class JanelaGrade : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit JanelaGrade(QObject *pai = nullptr) : QAbstractTableModel(pai) {}

    static constexpr int Pagina = 100;

    int quantidade() const { return int(m_linhas.size()); }
    QVariant valor(int linha, const QString &campo) const;
    // A held row shows what was written over it, until the rows are read again.
    void defineValor(int linha, const QString &campo, const QVariant &valor);

    int rowCount(const QModelIndex &pai = {}) const override;
    int columnCount(const QModelIndex &pai = {}) const override;
    QVariant data(const QModelIndex &indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;

protected:
    static constexpr int Margem = 3;   // rows from an edge at which the next page is read

    // The grid shows this model, one row a step; its scroll bar and its cursor report
    // to rolou and linhaVista.
    void ligaGrade(QTableView *grade);
    virtual void rolou(int valor, int maximo) = 0;
    virtual void linhaVista(int linha) = 0;

    // The current row of the dataset.
    virtual QVariantList leLinha() const;
    // The dataset back on the row with that ID (it may have moved since).
    bool posiciona(const QVariant &id);
    // Up to a page of rows going away from the current one (forward: Next), nearest
    // first, after what saida already holds; ponta is set when the dataset has no more
    // rows that way.
    bool percorre(bool adiante, QList<QVariantList> &saida, bool &ponta);
    // The page, nearest first, put above the first row or below the last.
    void insereAcima(const QList<QVariantList> &pagina);
    void insereAbaixo(const QList<QVariantList> &pagina);

    QStringList m_campos;
    QStringList m_titulos;
    int m_primeiraVisivel = 0;
    QList<QVariantList> m_linhas;  // top first
    TDataSet *m_ds = nullptr;
    bool m_lendo = false;
    QTableView *m_grade = nullptr;
};
