#pragma once
// "Tabela de Venda": the sale price list of every group or one.
#include "core/DialogoRelatorio.h"

class QComboBox;
class QPushButton;

class TFormVenda : public DialogoRelatorio {
    Q_OBJECT
public:
    explicit TFormVenda(QWidget *parent = nullptr);

protected:
    void Imprime() override;      // "&Imprimir"

private:
    QComboBox *ComboBox1;         // "Centro de Custo"
    OpcoesRelatorio RadioGroup1;  // "| Ordem do Relatorio"
    OpcoesRelatorio RadioGroup3;  // "| Divisão p/C Custo |"
    QPushButton *BitBtn2;
    QPushButton *BitBtn3;
};
