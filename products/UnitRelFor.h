#pragma once
// "Relacao de Fornecedor": asks the order of the supplier list and previews it.
#include "core/DialogoRelatorio.h"
#include "core/GuardaDataSet.h"

class TFormRelFor : public DialogoRelatorio {
    Q_OBJECT
public:
    // Opens the shared suppliers.
    explicit TFormRelFor(QWidget *parent = nullptr);
    // The shared suppliers are put back as the dialog found them.
    void done(int r) override;

    QGroupBox *RadioGroup1;        // "| Ordem do Relatorio"
    QRadioButton *Alfabetica;
    QRadioButton *Codigo;
    QPushButton *BitBtn2;          // "&Imprimir"
    QPushButton *BitBtn1;          // "&Retornar"

protected:
    void Imprime() override;

private:
    GuardaDataSet m_fornecedores;
};
