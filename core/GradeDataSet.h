#pragma once
// A read-only grid over a dataset that reads only the rows it shows. It starts at one
// end of the dataset, which stands at the bottom of the grid as its current row, and
// reads the rows above it a page at a time as the grid scrolls (or the cursor moves) up
// to them, so a list of a million sales costs one page to open. The rows read are kept
// as they were read; the dataset itself is left wherever the last page ended.
//
//   m_grade = new GradeDataSet(this);
//   m_grade->defineColunas({{"TERMINAL", "TERMINAL"}, {"NOTA", "NOTA"}});
//   m_grade->liga(DBGrid1);
//   m_grade->abre(Tabela->TabFatura, GradeDataSet::DoFim);   // the last sale at the bottom
#include "core/JanelaGrade.h"

#include <QString>
#include <functional>

class GradeDataSet : public JanelaGrade {
    Q_OBJECT
public:
    struct Coluna {
        QString campo;
        QString titulo;
        std::function<QString(const QVariant &)> formato;   // empty: the value as the datasets show it
    };
    // DoFim: the dataset's last row at the bottom, the rows before it above (the grid in
    // the dataset's order). DoInicio: its first row at the bottom, the rows after it
    // above (the grid in the reverse order: newest first for a list in ID order).
    enum Ponta { DoFim, DoInicio };

    explicit GradeDataSet(QObject *pai = nullptr) : JanelaGrade(pai) {}

    void defineColunas(const QList<Coluna> &colunas);
    // Fields kept beside the columns, for the caller to read through valor().
    void defineExtras(const QStringList &campos) { m_extras = campos; }

    // Reads the first page from the open dataset (opened when closed); false with the
    // dataset's text in erro when it fails. The grid, when linked, goes to the bottom row.
    bool abre(TDataSet &ds, Ponta ponta, QString *erro = nullptr);
    void limpa();
    // Reads one more page above the top row; false when there is none left (or on failure).
    bool carregaMais();
    bool temMais() const { return m_ds && !m_acabou; }

    // The grid shows this model; scrolling or moving near its top reads the next page.
    void liga(QTableView *grade);

protected:
    // A row: the values of m_campos, then the texts of the columns.
    QVariantList leLinha() const override;
    void rolou(int valor, int maximo) override;
    void linhaVista(int linha) override;

private:
    bool lePagina(bool primeira, QList<QVariantList> &saida);
    void vaiAoFim();

    QList<Coluna> m_colunas;
    QStringList m_extras;          // m_campos: the columns' fields, then the extras, then ID
    Ponta m_ponta = DoFim;
    QVariant m_borda;              // ID of the top row read
    bool m_acabou = true;
};
