#pragma once
// "Listagem Geral dos Produtos": every product of every group or one, with cost, price
// and margin.
#include "core/DialogoRelatorio.h"

class QComboBox;
class QPushButton;

class TFormListGeral : public DialogoRelatorio {
    Q_OBJECT
public:
    explicit TFormListGeral(QWidget *parent = nullptr);

protected:
    void Imprime() override;      // "&Imprimir"

private:
    QComboBox *ComboBox1;         // "Grupo / Família"
    OpcoesRelatorio RadioGroup1;  // "| Ordem do Relatorio"
    QPushButton *BitBtn2;
    QPushButton *BitBtn3;
};
