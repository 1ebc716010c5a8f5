#pragma once
// "Estoque por Fornecedor": the balance of a period by supplier, of every supplier or one.
#include "core/DialogoRelatorio.h"

class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;

class TFormEstFor : public DialogoRelatorio {
    Q_OBJECT
public:
    explicit TFormEstFor(QWidget *parent = nullptr);

protected:
    void Imprime() override;      // "&Imprimir"

private:
    PeriodoRelatorio Periodo1;    // MaskEdit1, MaskEdit2
    QComboBox *ComboBox1;         // "Fornecedores"
    QProgressBar *ProgressBar1;
    QPushButton *BitBtn2;
    QPushButton *BitBtn3;
};
