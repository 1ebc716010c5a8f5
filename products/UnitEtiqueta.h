#pragma once
// "Etiquetas Codigo de Barra": a range of product codes, copies, labels per row, the
// company line and the paper; "Confirmar" builds the label table and previews the
// barcode sheet. Opens the layout editor and the page form.
#include "products/FormularioEtiquetas.h"

class QCheckBox;
class QComboBox;

class TFormEtiqueta : public FormularioEtiquetas {
    Q_OBJECT
public:
    explicit TFormEtiqueta(QWidget *parent = nullptr);

    QCheckBox *CheckBox1;          // "Não imprimir com o preço de venda /Marca"
    QComboBox *ComboBox1;          // copies: "01 de cada" .. "60 de cada"
    QGroupBox *RadioGroup1;        // "| Etiqueta por linha |"
    QButtonGroup *PorLinha;        // 0 .. 3
    QLineEdit *Edit3;              // "| Empresa |"
    QLabel *Label7;
    QPushButton *BitBtn6;          // "Formatar Pagina"

private slots:
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn6Click();

private:
    QGroupBox *m_empresa;          // "| Empresa |"
    void CriaOpcoes();
};
