#pragma once
// "Pre-Venda": a new quote. The header is drawn when the form opens; "Criar Orcamento"
// gives it its customer, date and salesperson; lines are added by product code and
// committed one by one; the two printouts go to the preview.
#include "platform/Formulario.h"
#include "core/UnitBiblioteca.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TFormOrcamento : public Formulario {
    Q_OBJECT
public:
    explicit TFormOrcamento(QWidget *parent = nullptr);
    ~TFormOrcamento() override;

    int Numero() const { return m_numero; }

private slots:
    void BitBtn1Click();          // customer search
    void BitBtn4Click();          // "Criar Orcamento"
    void BitBtn9Click();          // "[F4] Pesq.Cod Prod"
    void BitBtn2Click();          // "Confirmar"
    void BitBtn5Click();          // "[F3]Excluir" / "Item Orçamento"
    void BitBtn11Click();         // "[F5] Imp Mini Impressora"
    void BitBtn7Click();          // "[F6]Imprimir Completo"
    void BitBtn6Click();          // the hidden print button: the format chosen last
    void SpeedButton1Click();     // "Sair"
    void Edit1Exit();
    void Edit2Exit();
    void Edit5Exit();
    void mostraCodigoCliente();
    void Edit7Exit();
    void CheckBox1Exit();
    void Panel2Busca();
    void Panel2Escolhe();

private:
    bool eventFilter(QObject *obj, QEvent *ev) override;
    void recalcula();
    int percentual();
    void produtoDoRetorno();
    void imprime();
    void carregaItens();

    int m_numero = 0;
    QLabel *Label4, *Label3, *Label18, *Label11, *Label16, *Label19;
    QLineEdit *Edit5, *MaskEdit1, *Edit4, *Edit1, *Edit2, *Edit3, *Edit7;
    QPushButton *BitBtn1, *BitBtn4, *BitBtn9, *BitBtn2, *BitBtn5, *BitBtn11, *BitBtn7, *SpeedButton1, *BitBtn6;
    QTableWidget *DBGrid1;
    QCheckBox *CheckBox1;
    QFrame *Panel2;
    QLineEdit *Panel2Edit;
    QTableWidget *Panel2Grid;
    QPushButton *Panel2Botao;
    TTextoImpressao impzorvi;
};
