#pragma once
// ".: Mala Direta - Etiquetas Endereços :.": the label layout of etiqueta3.INI, the
// filter, then the labels.
#include "platform/Formulario.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

class TFormMalaDir : public Formulario {
    Q_OBJECT
public:
    explicit TFormMalaDir(QWidget *parent = nullptr);

private slots:
    void BitBtn1Click();          // "Confirmar"
    void BitBtn3Click();          // "Restaurar Padrão"

private:
    void ComboBox1Exit();

    QLineEdit *Edit1;             // height of a row of labels
    QLineEdit *Edit6;             // top alignment
    QLineEdit *Edit3;             // distance between label columns
    QComboBox *ComboBox1;         // "Filtro para impressão"
    QLabel *Label5;
    QLineEdit *Edit2;             // the filter value
    QProgressBar *ProgressBar1;
    QPushButton *BitBtn1;
    QPushButton *BitBtn3;
    QPushButton *BitBtn2;         // "Retornar"
};
