#pragma once
// ".: Etiquetas Simples": a range of product codes and the paper; "Confirmar" previews
// the simple labels, five across. Opens the layout editor of etiqueta2.INI.
#include "platform/Formulario.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TFormEtiqsimples : public Formulario {
    Q_OBJECT
public:
    explicit TFormEtiqsimples(QWidget *parent = nullptr);

    QLineEdit *Edit1;              // first code
    QLineEdit *Edit2;              // last code
    QGroupBox *RadioGroup2;        // "| Tipo de Papel |"
    QButtonGroup *Papel;           // 0 "Folha Carta", 1 "Folha A4"
    QLabel *Label3;
    QPushButton *BitBtn2;          // "Confirmar"
    QPushButton *BitBtn3;          // "Ajustar Etiqueta na folha"
    QPushButton *BitBtn1;          // "Retornar"

private slots:
    void BitBtn2Click();
    void BitBtn3Click();
};
