#pragma once
// ".: Relatório de despesas :.": the session range, then the expenses report.
#include "core/DialogoRelatorio.h"

class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;

class TFormRelDesp : public DialogoRelatorio {
    Q_OBJECT
public:
    explicit TFormRelDesp(QWidget *parent = nullptr);

protected:
    void Imprime() override;      // "&Imprimir"

private:
    QLineEdit *Edit1;             // "Caixa Numero de "
    QLineEdit *Edit2;             // "a"
    QToolButton *SpeedButton2;    // picker for Edit1
    QToolButton *SpeedButton1;    // picker for Edit2
    QProgressBar *ProgressBar1;
    QPushButton *BitBtn2;
    QPushButton *BitBtn3;         // "&Retornar"
};
