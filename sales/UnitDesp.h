#pragma once
// "Despesas Diarias": the expenses (DESPKESA) of this terminal's open cash session,
// and the receipt of one of them.
#include "core/GuardaDataSet.h"
#include "platform/Formulario.h"

class QLineEdit;
class QPushButton;
class QTableWidget;
class TDataSet;

// Deletes the listed rows whose VALOR is 0 or empty (after posting a row being entered).
// false with the dataset's error when a write failed.
bool LimpaDespesasVazias(TDataSet &despesas, QString *erro = nullptr);

class TFormDesp : public Formulario {
    Q_OBJECT
public:
    explicit TFormDesp(QWidget *parent = nullptr);

private slots:
    void BitBtn1Click();          // "&Novo"
    void BitBtn2Click();          // "&Alterar"
    void BitBtn3Click();          // "Confirme"
    void BitBtn4Click();          // "&Excluir"
    void BitBtn5Click();          // "Imprimir" / "Recibo"
    void BitBtn6Click();          // "&Retornar"

private:
    bool Posta();
    void Habilita(bool sim);
    void MostraGrade();
    void MostraAtual();

    QTableWidget *DBGrid1;
    QLineEdit *DBEdit1;           // HISTORICO
    QLineEdit *DBEdit2;           // VALOR
    QLineEdit *Edit1;             // today, hidden
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn4, *BitBtn5, *BitBtn6;
    TDataSet *m_ds = nullptr;
    GuardaDataSet m_despesas;      // the shared TabDespesas, as found, once the form goes
    int m_caixa = 0;
    bool m_mostrando = false;
};
