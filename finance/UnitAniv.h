#pragma once
// ".: Listagem dos Aniversariantes :.": the month, then the birthday list.
#include "core/DialogoRelatorio.h"

class QLineEdit;

class TFormAniv : public DialogoRelatorio {
    Q_OBJECT
public:
    explicit TFormAniv(QWidget *parent = nullptr);

protected:
    void Imprime() override;      // "&Imprimir"

private:
    QLineEdit *Edit1;             // "Informe o mês"
};
