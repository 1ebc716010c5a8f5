#pragma once
// A read-only grid over a dataset, in the dataset's order from its first row, that
// reads only the rows it shows: it holds a run of consecutive rows and reads a page
// more below (or above) as the grid scrolls or its cursor comes near the run's edge,
// so a search that finds two hundred thousand titles costs one page to open.
// Ctrl+End reads the last page (and Ctrl+Home the first) before the grid moves, so
// either end is one key away; PgDn and the arrows read on as they go.
// The values are the dataset's own (a date as a date, a number as a number) and the
// headers are the field names. The fields must include ID.
//
//   m_modelo = new GradePaginada(this);
//   m_modelo->defineCampos({"ID", "DUPLICATA", "NOME"});
//   m_modelo->liga(DBGrid1);
//   m_modelo->abre(m_titulos);
#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <QVariant>

class QTableView;
class TDataSet;

class GradePaginada : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GradePaginada(QObject *pai = nullptr) : QAbstractTableModel(pai) {}

    void defineCampos(const QStringList &campos);
    // The first page of the dataset (opened when closed); false with the dataset's
    // text in erro when it fails, and then the grid is empty.
    bool abre(TDataSet &ds, QString *erro = nullptr);
    void limpa();
    void liga(QTableView *grade);

    bool carregaAbaixo();    // one page below the last row held; false when none is left
    bool carregaAcima();     // one page above the first row held
    bool vaiAoFim();         // the last rows held (read from the end when they are not)
    bool vaiAoInicio();
    bool temInicio() const { return m_temInicio; }
    bool temFim() const { return m_temFim; }

    int quantidade() const { return int(m_linhas.size()); }
    QVariant valor(int linha, const QString &campo) const;

    static constexpr int Pagina = 100;

    int rowCount(const QModelIndex &pai = {}) const override;
    int columnCount(const QModelIndex &pai = {}) const override;
    QVariant data(const QModelIndex &indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QVariantList leLinha() const;
    bool posiciona(const QVariant &id);
    bool lePagina(bool abaixo, QList<QVariantList> &saida, bool &ponta);
    bool abreNaPonta(bool fim);
    bool saltaPara(bool fim);

    QStringList m_campos;
    int m_id = -1;                 // column of ID
    QList<QVariantList> m_linhas;  // in the dataset's order
    TDataSet *m_ds = nullptr;
    bool m_temInicio = true;
    bool m_temFim = true;
    bool m_lendo = false;
    QTableView *m_grade = nullptr;
};
