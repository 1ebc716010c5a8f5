#pragma once
// "Pre-Venda": a new quote. The header is drawn when the form opens; "Criar Orcamento"
// gives it its customer, date and salesperson; lines are added by product code and
// committed one by one; the two printouts go to the preview.
#include "orders/FormularioOrcamento.h"

class QFrame;
class QGridLayout;

class TFormOrcamento : public FormularioOrcamento {
    Q_OBJECT
public:
    explicit TFormOrcamento(QWidget *parent = nullptr);
    ~TFormOrcamento() override;

private slots:
    void BitBtn1Click();          // customer search
    void BitBtn4Click();          // "Criar Orcamento"
    void BitBtn9Click();          // "[F4] Pesq.Cod Prod"
    void BitBtn11Click();         // "[F5] Imp Mini Impressora"
    void BitBtn7Click();          // "[F6]Imprimir Completo"
    void BitBtn6Click();          // the hidden print button: the format chosen last
    void SpeedButton1Click();     // "Sair"
    void Edit1Exit();
    void Edit5Exit();
    void mostraCodigoCliente();
    void Panel2Busca();
    void Panel2Escolhe();

private:
    void BitBtn2Click() override;  // "Confirmar"
    double precoTabela(const ProdutoOrcamento &p, bool &usa) const override;
    bool eventFilter(QObject *obj, QEvent *ev) override;

    void criaCampos();
    void montaTela();
    void criaPainelBusca();
    void ligaCampos();
    void iniciaOrcamento();
    void ligaTeclas();
    void imprime();

    QPushButton *BitBtn1, *BitBtn4, *BitBtn9, *BitBtn11, *BitBtn7, *SpeedButton1, *BitBtn6;
    QFrame *Panel2;
    QLineEdit *Panel2Edit;
    QTableWidget *Panel2Grid;
    QPushButton *Panel2Botao;
};
