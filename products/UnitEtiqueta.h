#pragma once
// "Etiquetas Codigo de Barra": a range of product codes, copies, labels per row, the
// company line and the paper; "Confirmar" builds the label table and previews the
// barcode sheet. Opens the layout editor and the page form.
#include "platform/Formulario.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TFormEtiqueta : public Formulario {
    Q_OBJECT
public:
    explicit TFormEtiqueta(QWidget *parent = nullptr);

    QLineEdit *Edit1;              // first code
    QLineEdit *Edit2;              // last code
    QCheckBox *CheckBox1;          // "Não imprimir com o preço de venda /Marca"
    QComboBox *ComboBox1;          // copies: "01 de cada" .. "60 de cada"
    QGroupBox *RadioGroup1;        // "| Etiqueta por linha |"
    QButtonGroup *PorLinha;        // 0 .. 3
    QLineEdit *Edit3;              // "| Empresa |"
    QGroupBox *RadioGroup2;        // "| Tipo de Papel |"
    QButtonGroup *Papel;           // 0 "Folha Carta", 1 "Folha A4"
    QLabel *Label7;
    QPushButton *BitBtn2;          // "Confirmar"
    QPushButton *BitBtn3;          // "Ajustar Etiqueta na folha"
    QPushButton *BitBtn6;          // "Formatar Pagina"
    QPushButton *BitBtn1;          // "Retornar"

private slots:
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn6Click();
};
