#pragma once
// The payable title search "Localiza Duplicatas": filters the titles by number,
// supplier code or name and by status; Enter in the grid closes it, and closing in
// any way hands the current title's number back in Sessao.DuplicataRetorno.
#include "finance/FormularioBuscaTitulos.h"

class TFormBusDupX : public FormularioBuscaTitulos {
    Q_OBJECT
public:
    explicit TFormBusDupX(QWidget *parent = nullptr);
    void done(int r) override;
};
