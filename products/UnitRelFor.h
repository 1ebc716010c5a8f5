#pragma once
// "Relacao de Fornecedor": asks the order of the supplier list and previews it.
#include "platform/Formulario.h"

class QPushButton;
class QRadioButton;
class QGroupBox;

class TFormRelFor : public Formulario {
    Q_OBJECT
public:
    // Opens the shared suppliers.
    explicit TFormRelFor(QWidget *parent = nullptr);
    // The shared suppliers lose their filter and are closed in code order.
    void done(int r) override;

    QGroupBox *RadioGroup1;        // "| Ordem do Relatorio"
    QRadioButton *Alfabetica;
    QRadioButton *Codigo;
    QPushButton *BitBtn2;          // "&Imprimir"
    QPushButton *BitBtn1;          // "&Retornar"

private slots:
    void BitBtn2Click();
};
