#pragma once
// ":: Listagem de Sangrias / Reforços ::": a range of session numbers, then the listing.
#include "core/DialogoRelatorio.h"

class QLineEdit;
class QPushButton;
class QToolButton;

class TFormListSang : public DialogoRelatorio {
    Q_OBJECT
public:
    explicit TFormListSang(QWidget *parent = nullptr);

protected:
    void Imprime() override;      // "&Imprimir"

private:
    QLineEdit *Edit1;             // "Caixa de numeros "
    QLineEdit *Edit2;
    QToolButton *SpeedButton1;
    QToolButton *SpeedButton2;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;         // "&Retornar"
};
