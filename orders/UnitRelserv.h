#pragma once
// "Relatório de Serviços": the service report's options (status, technician, and for
// concluded orders the period of conclusion and the commission rate).
#include "core/DialogoRelatorio.h"

class QComboBox;
class QLineEdit;

class TFormRelServ : public DialogoRelatorio {
    Q_OBJECT
public:
    explicit TFormRelServ(QWidget *parent = nullptr);

protected:
    void Imprime() override;

private:
    void habilitaPeriodo(bool taxaTambem);
    bool concluidos() const;

    QComboBox *ComboBox1;         // "Status da Ordem de Servico"
    QComboBox *ComboBox2;         // "Tecnico Responsável"
    PeriodoRelatorio m_periodo;   // MaskEdit1, MaskEdit2
    QLineEdit *Edit1;             // "Comissão serviço"
};
