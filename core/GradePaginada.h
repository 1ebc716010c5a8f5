#pragma once
// A read-only grid over a dataset, in the dataset's order from its first row, that
// reads only the rows it shows: it holds a run of consecutive rows and reads a page
// more below (or above) as the grid scrolls or its cursor comes near the run's edge,
// so a search that finds two hundred thousand titles costs one page to open.
// Ctrl+End reads the last page (and Ctrl+Home the first) before the grid moves, so
// either end is one key away; PgDn and the arrows read on as they go.
// The values are the dataset's own (a date as a date, a number as a number) and the
// headers are the field names (or defineTitulos). The fields must include ID, which
// the grid does not show.
//
//   m_modelo = new GradePaginada(this);
//   m_modelo->defineCampos({"ID", "DUPLICATA", "NOME"});
//   m_modelo->liga(DBGrid1);
//   m_modelo->abre(m_titulos);
#include "core/JanelaGrade.h"

class GradePaginada : public JanelaGrade {
    Q_OBJECT
public:
    explicit GradePaginada(QObject *pai = nullptr) : JanelaGrade(pai) {}

    void defineCampos(const QStringList &campos);
    // The headers, one per field (by default the field names).
    void defineTitulos(const QStringList &titulos);
    // The first page of the dataset (opened when closed); false with the dataset's
    // text in erro when it fails, and then the grid is empty.
    bool abre(TDataSet &ds, QString *erro = nullptr);
    // The page around the first row whose campo equals valor (the first page when none
    // has it): a page above it and a page below, the rest read as the grid moves; the
    // grid's cursor, when linked, stands on that row. false as abre.
    bool abreEm(TDataSet &ds, const QString &campo, const QVariant &valor, QString *erro = nullptr);
    void limpa();
    void liga(QTableView *grade);
    // The row held whose campo equals valor; -1 when none.
    int procura(const QString &campo, const QVariant &valor) const;

    bool carregaAbaixo();    // one page below the last row held; false when none is left
    bool carregaAcima();     // one page above the first row held
    bool vaiAoFim();         // the last rows held (read from the end when they are not)
    bool vaiAoInicio();
    bool temInicio() const { return m_temInicio; }
    bool temFim() const { return m_temFim; }

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void rolou(int valor, int maximo) override;
    void linhaVista(int linha) override;

private:
    bool carrega(bool abaixo);
    bool abreNaPonta(bool fim);
    bool saltaPara(bool fim);

    int m_id = -1;                 // column of ID
    bool m_temInicio = true;
    bool m_temFim = true;
};
