#pragma once
// "Relação de Clientes": the order, then the customer list.
#include "core/DialogoRelatorio.h"

class QPushButton;

class TFormRelCli : public DialogoRelatorio {
    Q_OBJECT
public:
    explicit TFormRelCli(QWidget *parent = nullptr);

protected:
    void Imprime() override;      // "&Imprimir"

private:
    OpcoesRelatorio RadioGroup1;  // "| Ordem do Relatorio"
    QPushButton *BitBtn2;
};
