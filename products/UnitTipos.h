#pragma once
// Groups / families of products (TIPOS).
#include "platform/Formulario.h"

class ListaRegistros;
class QLineEdit;
class QPushButton;
class QTableView;

class TFormTipos : public Formulario {
    Q_OBJECT
public:
    explicit TFormTipos(QWidget *parent = nullptr);

    QPushButton *SpeedButton1;   // "Novo"
    QPushButton *SpeedButton3;   // "Excluir"
    QPushButton *SpeedButton7;   // "Retornar"
    QPushButton *SpeedButton9, *SpeedButton8, *SpeedButton2, *SpeedButton4;   // first, prior, next, last
    QLineEdit *Edit1;            // "Codigo"
    QLineEdit *Edit2;            // "SubIten"
    QPushButton *BitBtn1;        // "Confirme"
    QTableView *DBGrid1;
    ListaRegistros *TabTipos;

private slots:
    void SpeedButton1Click();
    void SpeedButton3Click();
    void BitBtn1Click();

private:
    void abre();
    void vaiPara(int linha, bool formatado);
    int linhaAtual() const;
};
