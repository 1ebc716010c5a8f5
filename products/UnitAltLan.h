#pragma once
// "Altera Lançamento": a product and a period chosen, and a master user's name and
// password checked, before the ledger rows of that product are corrected.
#include "core/DataSet.h"
#include "platform/Formulario.h"

class QLabel;
class QLineEdit;
class QPushButton;

class TFormAltLan : public Formulario {
    Q_OBJECT
public:
    explicit TFormAltLan(QWidget *parent = nullptr);
    ~TFormAltLan() override;

    QLineEdit *Edit1;         // "Codigo Produto"
    QLineEdit *Edit2;         // "Nome"
    QLineEdit *MaskEdit1;     // "Periodo"
    QLineEdit *MaskEdit2;     // "a"
    QLineEdit *Edit3;         // the master's name
    QLineEdit *Edit4;         // the master's password
    QPushButton *BitBtn1;     // "&Localizar"
    QPushButton *BitBtn2;     // "&Confirma"
    QPushButton *BitBtn3;     // "&Sair"

private slots:
    void Edit1Exit();
    void BitBtn1Click();
    void BitBtn2Click();

private:
    TDataSet m_usuarios;      // the form's own dataset on QUINTOR
};
