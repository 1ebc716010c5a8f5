#pragma once
// A shared dataset (TTabela's) lent to a form: the guard notes how the form found it
// (open or closed, its order, its filter and whether the filter is on, the current
// row) and puts it back so when the form is done with it, or when the guard goes.
//
//   TFormX::TFormX(QWidget *pai) : Formulario(pai), m_clientes(Tabela->TabCliente) { ... }
//   void TFormX::done(int r) { m_clientes.Restaura(); Formulario::done(r); }
//
// A form whose rule is to leave the dataset otherwise (closed, so the next opening
// reads afresh; without its filter; in another order, on the row it hands back) says
// so through Final() before Restaura. Putting an open dataset back opens it again, so
// it shows what the form wrote meanwhile. A guard made while there is no TTabela, or
// whose dataset has gone, does nothing.
#include "core/DataSet.h"

#include <QPointer>
#include <memory>
#include <vector>
#include <QString>
#include <QVariant>

// How a dataset stands.
struct EstadoDataSet {
    bool ativo = false;
    QString ordem;                 // IndexFieldNames
    TFilter filtro;
    bool filtrado = false;
    QString campoLinha;            // the field that finds the current row again ("ID"); empty: the first row
    QVariant linha;

    static EstadoDataSet De(const TDataSet &ds);
};

class GuardaDataSet {
public:
    explicit GuardaDataSet(TDataSet *ds);
    explicit GuardaDataSet(TDataSet &ds) : GuardaDataSet(&ds) {}
    ~GuardaDataSet();
    GuardaDataSet(const GuardaDataSet &) = delete;
    GuardaDataSet &operator=(const GuardaDataSet &) = delete;

    // The state the dataset is put back in: as found, unless the form changes it.
    EstadoDataSet &Final() { return m_final; }
    const EstadoDataSet &Inicial() const { return m_inicial; }

    // Ends closed, keeping the order and filter found (the next opening reads afresh).
    void Fecha() { m_final.ativo = false; }
    // Ends without a filter.
    void SemFiltro() { m_final.filtro = TFilter(); m_final.filtrado = false; }

    // Puts the dataset in the final state now; may be called at every close of the
    // form. Without a call before the guard goes, the guard does it then. false with
    // the dataset's LastError() when it does not open again.
    bool Restaura();
    // Leaves the dataset as it now stands when the guard goes.
    void Solta() { m_pendente = false; }

private:
    QPointer<TDataSet> m_ds;
    EstadoDataSet m_inicial, m_final;
    bool m_pendente = true;
};

// The guards of the several shared datasets one form borrows.
//   m_tabelas.Guarda(&Tabela->TabEstFic).SemFiltro();   ...   m_tabelas.Restaura();
class GuardasDataSet {
public:
    GuardaDataSet &Guarda(TDataSet *ds)
    {
        m_guardas.push_back(std::make_unique<GuardaDataSet>(ds));
        return *m_guardas.back();
    }
    // Puts every one back, the last guarded first; false when one did not open again.
    bool Restaura()
    {
        bool ok = true;
        for (auto it = m_guardas.rbegin(); it != m_guardas.rend(); ++it)
            ok = (*it)->Restaura() && ok;
        return ok;
    }

private:
    std::vector<std::unique_ptr<GuardaDataSet>> m_guardas;
};
