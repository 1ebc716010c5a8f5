#pragma once
// "Fechamento do Caixa": the cash-closing report of one session and terminal, in 40
// columns (summary or complete, sent like a receipt or shown in the text preview) or
// in 80 columns (the page report, in the report preview).
#include "core/DialogoRelatorio.h"
#include "core/UnitBiblioteca.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

class TFormFecha : public DialogoRelatorio {
    Q_OBJECT
public:
    explicit TFormFecha(QWidget *parent = nullptr);

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override;
    void Imprime() override;      // "Imprimir"

private slots:
    void SpeedButton1Click();     // the session picker

private:
    void imprime(int caixa, int terminal);

    QLineEdit *Edit1;             // "Numero do caixa"
    QToolButton *SpeedButton1;
    QLineEdit *Edit2;             // "Numero do terminal"
    QRadioButton *RadioGroup1[3]; // "| Tipo de relatório |"
    QCheckBox *CheckBox1;         // "    Visualizar Relatório"
    QPushButton *BitBtn2;
    QPushButton *BitBtn3;         // "Retornar"
    TTextoImpressao ImpZorvi;
};
