#pragma once
// Groups / families of products (TIPOS).
#include "platform/Formulario.h"

class ListaRegistros;
class Digitados;
class QLineEdit;
class QPushButton;
class QTableView;

class TFormTipos : public Formulario {
    Q_OBJECT
public:
    explicit TFormTipos(QWidget *parent = nullptr);

    // The ID of the group the fields show, which "Excluir" deletes: the grid's row while
    // the code field holds its code, else none.
    QVariant RegistroAtual() const override;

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
    bool abre();   // false when the list cannot be read (the box said why)
    void vaiPara(int linha, bool formatado);
    void mostra(int linha, bool formatado);
    // What a save under codigo writes as the group's name.
    QVariant nomeAGravar(int codigo) const;
    // Saves a code and name typed since the row was shown, as "Confirme" does; false
    // when the database refused them.
    bool gravaPendente();
    int linhaAtual() const;
    QVariant idDaGrade() const;   // the ID of the grid's row, whatever the code field holds

    Digitados *m_edicao = nullptr;   // the name typed in since the row was shown
    bool m_mostrando = false;
};
