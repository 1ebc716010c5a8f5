#pragma once
// The payables form "Arquivo de Duplicatas": registers a supplier's title, changes it,
// settles it with the date, value and interest typed, clears a settlement date and
// deletes a title after a master's answer.
#include "platform/Formulario.h"

#include "finance/TitulosPagar.h"

class QComboBox;
class QLineEdit;
class QPushButton;

class TFormCadDupX : public Formulario {
    Q_OBJECT
public:
    explicit TFormCadDupX(QWidget *parent = nullptr);

private slots:
    void BitBtn1Click();          // "Limpar Baixa"
    void BitBtn2Click();          // "F6/&Baixar"
    void BitBtn3Click();          // "F7/Con&firmar"
    void BitBtn5Click();          // "&Excluir"
    void SpeedButton1Click();     // "F9/": title search
    void SpeedButton2Click();     // supplier picker
    void Edit1Enter();
    void Edit1Exit();
    void Edit2Exit();
    void ComboBox1Exit();
    void DBEdit1Exit();

private:
    bool Teclas(QKeyEvent *e);    // F2, F3, F6 to F9
    void LimpaCampos();           // every field but Edit6
    void MostraTitulo(const TituloPagar &t);

    QLineEdit *Edit1;             // "Duplicata"
    QLineEdit *Edit2;             // "Codigo"
    QLineEdit *Edit3;             // "Fornecedor"
    QLineEdit *MaskEdit1;         // "Emissao"
    QLineEdit *MaskEdit2;         // "Vencimento"
    QLineEdit *MaskEdit3;         // "Baixa"
    QLineEdit *Edit7;             // "Tipo"
    QLineEdit *Edit8;             // bank
    QLineEdit *Edit4;             // "Valor"
    QLineEdit *Edit5;             // "Juros"
    QLineEdit *Edit6;             // "Observações/outras informações"
    QLineEdit *DBEdit1;           // the located title's settlement date, shown by "Limpar Baixa"
    QComboBox *ComboBox1;         // "Banco de Tipos"
    QPushButton *SpeedButton1;
    QPushButton *SpeedButton2;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;
    QPushButton *BitBtn3;
    QPushButton *BitBtn4;         // "F8/&Retornar"
    QPushButton *BitBtn5;

    bool m_novo = false;          // the number typed is to be registered
    bool m_baixa = false;         // F6 was pressed
    int m_localizado = 0;         // ID of the title found by number or search; 0: none
    bool m_calendario = false;    // the calendar is open (a second F3 does nothing)
};
