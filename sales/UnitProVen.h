#pragma once
// "Produtos Vendidos Caixa": a range of session numbers and a product group, then the
// report of the items sold.
#include "core/DialogoRelatorio.h"

class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;

class TFormProVen : public DialogoRelatorio {
    Q_OBJECT
public:
    explicit TFormProVen(QWidget *parent = nullptr);

protected:
    void Imprime() override;      // "&Imprimir"

private:
    QComboBox *ComboBox1;         // "Grupo / Família"
    QLineEdit *Edit1;             // "Caixa Numero"
    QLineEdit *Edit2;             // "ao"
    QToolButton *SpeedButton1;
    QToolButton *SpeedButton2;
    QProgressBar *ProgressBar1;
    QPushButton *BitBtn2;
    QPushButton *BitBtn3;         // "&Retornar"
};
