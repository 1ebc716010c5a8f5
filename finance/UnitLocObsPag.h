#pragma once
// ".: Localiza Titulo pelo campo Observação :.": the payable titles whose observation
// contains a typed word. Hands nothing back.
#include "platform/Formulario.h"

class ListaRegistros;
class QLineEdit;
class QPushButton;
class QTableView;

class TFormLocObsPag : public Formulario {
    Q_OBJECT
public:
    explicit TFormLocObsPag(QWidget *parent = nullptr);

private slots:
    void BitBtn1Click();          // "Filtrar"

private:
    QLineEdit *Edit1;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;         // "&Retorna"
    QTableView *DBGrid1;
    ListaRegistros *QPagar;
};
