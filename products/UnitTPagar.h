#pragma once
// "FormTPagar": the payable titles of the invoice being entered, staged in TPAGAR
// until the goods entry is processed.
#include "platform/Formulario.h"

class ListaRegistros;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

class TFormTPagar : public Formulario {
    Q_OBJECT
public:
    explicit TFormTPagar(QWidget *parent = nullptr);
    QVariant RegistroAtual() const override;   // the ID of the highlighted row

    QLineEdit *Edit1;         // "Titulo"
    QLineEdit *MaskEdit1;     // "Vencimento"
    QLineEdit *Edit2;         // "Valor"
    QPushButton *BitBtn1;     // "Confirmar"
    QTableView *DBGrid1;
    QPushButton *BitBtn2;     // "Excluir"
    QLabel *Label4;           // "Total"
    QPushButton *BitBtn3;     // "Retornar"
    ListaRegistros *Titulos;

private slots:
    void BitBtn1Click();
    void BitBtn2Click();

private:
    void leTitulos();
};
