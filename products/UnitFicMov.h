#pragma once
// "Ficha de Movimento": one product's ledger rows of a period; stays open for another
// product or period.
#include "core/DialogoRelatorio.h"

class QLineEdit;
class QPushButton;

class TFormFicMov : public DialogoRelatorio {
    Q_OBJECT
public:
    explicit TFormFicMov(QWidget *parent = nullptr);

protected:
    void Imprime() override;      // "&Imprimir"

private slots:
    void Edit1Exit();
    void BitBtn1Click();          // "&Localizar"

private:
    QLineEdit *Edit1;             // "Codigo Produto"
    QPushButton *BitBtn1;
    QLineEdit *Edit2;             // "Nome"
    PeriodoRelatorio Periodo1;    // MaskEdit1, MaskEdit2
    QPushButton *BitBtn2;
    QPushButton *BitBtn3;
};
