#pragma once
// ".: Relatorio para Empresa de Cobrança :.": the period and the title type, then the
// collection list.
#include "core/DialogoRelatorio.h"

class QComboBox;
class QProgressBar;

class TFormRelCob : public DialogoRelatorio {
    Q_OBJECT
public:
    explicit TFormRelCob(QWidget *parent = nullptr);

protected:
    void Imprime() override;      // "&Imprimir"

private:
    PeriodoRelatorio m_periodo;
    QComboBox *ComboBox1;         // "Tipo"
    OpcoesRelatorio RadioGroup1;  // "Impressora", "Video/Impressora"
    OpcoesRelatorio RadioGroup2;  // open titles only
    QProgressBar *ProgressBar1;
};
