#pragma once
// ".: Etiquetas Simples": a range of product codes and the paper; "Confirmar" previews
// the simple labels, five across. Opens the layout editor of etiqueta2.INI.
#include "products/FormularioEtiquetas.h"

class TFormEtiqsimples : public FormularioEtiquetas {
    Q_OBJECT
public:
    explicit TFormEtiqsimples(QWidget *parent = nullptr);

    QLabel *Label3;

private slots:
    void BitBtn2Click();
    void BitBtn3Click();
};
