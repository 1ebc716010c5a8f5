#pragma once
// The employee register ".:  Cadastro de Funcionario / Vendedores :.".
#include "core/GuardaDataSet.h"
#include "platform/Formulario.h"

#include "finance/Vendedores.h"

class Digitados;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TFormVendedor : public Formulario {
    Q_OBJECT
public:
    explicit TFormVendedor(QWidget *parent = nullptr);

    // Closing closes the shared datasets the form used; callers open them again.
    void done(int r) override;
    // The ID of the employee "&Excluir" deletes and "&Confirmar" posts.
    QVariant RegistroAtual() const override;

private slots:
    void SpeedButton1Click();     // "&Novo"
    void SpeedButton2Click();     // "&Alterar"
    void SpeedButton3Click();     // "&Excluir"
    void SpeedButton8Click();     // "&Confirmar"
    void Edit1Exit();

private:
    void CriaCampos();
    void MontaLayout();
    void LigaEventos();
    GuardasDataSet m_tabelas;     // the shared datasets, closed again when the form closes
    void FormCreate();
    void Recarrega(int id);       // reads the table again, current on the row with this ID
    void Posiciona(int linha);    // makes a row current (pending edits are posted first)
    void MostraAtual();
    bool PostaEdicao();           // saves typed changes of the current row; false on an error
    bool m_sumiu = false;         // the last PostaEdicao found the row deleted by another terminal
    int LinhaMostrada() const;    // the row the fields show, -1 for none (a new code)

    QLineEdit *Edit1;             // "Codigo"
    QLineEdit *DBEdit3;           // NOME
    QLineEdit *DBEdit4;           // ENDERECO
    QLineEdit *DBEdit5;           // CIDADE
    QLineEdit *DBEdit6;           // ESTADO
    QLineEdit *DBEdit7;           // CEP
    QLineEdit *DBEdit8;           // CNPJ ("CPF")
    QLineEdit *DBEdit9;           // ESTADUAL ("RG")
    QLineEdit *DBEdit1;           // FONE
    QPushButton *SpeedButton1;
    QPushButton *SpeedButton2;
    QPushButton *SpeedButton3;
    QPushButton *SpeedButton7;    // "&Retornar"
    QPushButton *SpeedButton11;   // first
    QPushButton *SpeedButton10;   // previous
    QPushButton *SpeedButton9;    // next
    QPushButton *SpeedButton4;    // last
    QPushButton *SpeedButton8;
    QTableWidget *DBGrid1;

    QList<Vendedor> TabVendedor;
    int m_atual = -1;
    bool m_mostrando = false;
    QList<QLineEdit *> m_campos;  // the data fields
    Digitados *m_digitados = nullptr;   // those typed over since the row was shown
};
