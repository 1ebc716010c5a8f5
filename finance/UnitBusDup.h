#pragma once
// The title search "Localiza Duplicatas": filters the receivable titles by number,
// customer code or name and by status; closing hands the current title's number
// back in Sessao.DuplicataRetorno, and the shared titles stand on it: in number order
// when it was chosen (Enter, double click), otherwise in the order and filter the
// search found them in.
#include "core/GuardaDataSet.h"
#include "finance/FormularioBuscaTitulos.h"

class TFormBusDup : public FormularioBuscaTitulos {
    Q_OBJECT
public:
    explicit TFormBusDup(QWidget *parent = nullptr);
    ~TFormBusDup() override;

    void done(int r) override;

private:
    GuardaDataSet m_titulos;
};
