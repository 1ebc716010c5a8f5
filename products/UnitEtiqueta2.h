#pragma once
// "Etiquetas Codigo de Barra / Impressora ARGOX": a range of product codes and the
// copies of each; "Confirmar" previews the roll labels, three across.
#include "platform/Formulario.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

class TFormEtiqueta2 : public Formulario {
    Q_OBJECT
public:
    explicit TFormEtiqueta2(QWidget *parent = nullptr);

    QLineEdit *Edit1;              // first code
    QLineEdit *Edit2;              // last code
    QToolButton *SpeedButton1;     // product lookup for Edit1
    QToolButton *SpeedButton2;     // product lookup for Edit2
    QLineEdit *Edit3;              // "Quatidade de Etiqueta de cada": digits only
    QLabel *Image2;                // a sample EAN-13 symbol
    QPushButton *BitBtn2;          // "Confirmar"
    QPushButton *BitBtn1;          // "Retornar"

protected:
    void showEvent(QShowEvent *e) override;

private slots:
    void SpeedButton1Click();
    void SpeedButton2Click();
    void BitBtn2Click();

private:
    // The code the box takes after a lookup: the chosen product's, or the first
    // product's when none was chosen.
    QString codigoEscolhido(const QString &escolhido) const;

    QString m_falha;   // the read of the range that failed, told at the first show
};
