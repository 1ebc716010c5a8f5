#pragma once
// "Relatorio de venda por nota": the sales of one session number, every terminal.
#include "core/DialogoRelatorio.h"

class QLineEdit;
class QPushButton;
class QToolButton;

class TFormVenDia : public DialogoRelatorio {
    Q_OBJECT
public:
    explicit TFormVenDia(QWidget *parent = nullptr);

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override;
    void Imprime() override;      // "Imprimir"

private slots:
    void SpeedButton1Click();

private:
    QLineEdit *Edit1;             // "Caixa Numero"
    QToolButton *SpeedButton1;
    QPushButton *BitBtn2;
    QPushButton *BitBtn3;         // "Retornar"
};
