#pragma once
// "Relatorio por Centro de Custo (Saida)": the exits of a range of cash sessions per
// product, of every group or one.
#include "core/DialogoRelatorio.h"

class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;

class TFormBalCen : public DialogoRelatorio {
    Q_OBJECT
public:
    explicit TFormBalCen(QWidget *parent = nullptr);

protected:
    void Imprime() override;      // "&Imprimir"

private:
    QLineEdit *Edit1;             // "Caixa Numero de"
    QLineEdit *Edit2;             // "a"
    QToolButton *SpeedButton1;
    QToolButton *SpeedButton2;
    QComboBox *ComboBox1;         // "Grupo/Familia"
    QProgressBar *ProgressBar1;
    QPushButton *BitBtn2;
    QPushButton *BitBtn3;
};
