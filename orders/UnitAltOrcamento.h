#pragma once
// "..:  Orçamento  :..": a stored quote picked by number or in the list, consulted,
// given new lines (product code, lookup, kit code or scale label, at the chosen price
// table), lines deleted, its discount changed, printed. Every change commits at once.
#include "orders/FormularioOrcamento.h"

class QComboBox;
class QGroupBox;

class TFormAltOrcamento : public FormularioOrcamento {
    Q_OBJECT
public:
    explicit TFormAltOrcamento(QWidget *parent = nullptr);

private slots:
    void Button1Click();          // "&A-Confirmar": opens the quote
    void BitBtn6Click();          // "[F5]Imprimir Compacto"
    void BitBtn7Click();          // "[F7]Imprimir Completo"
    void BitBtn8Click();          // "[F8]Retornar"
    void BitBtn3Click();          // "[F6] Pesq/Nome"
    void Edit1Exit();

private:
    void BitBtn2Click() override;  // "Confirma"
    double precoTabela(const ProdutoOrcamento &p, bool &usa) const override;
    bool eventFilter(QObject *obj, QEvent *ev) override;

    void criaSeletor();
    void criaCampos();
    void montaTela();
    void ligaCampos();
    void preencheInicio();
    void ligaTeclas();
    bool Edit1Enter();
    bool kit();
    void imprime();

    QString m_cliente;            // the quote's customer as loaded: the one printed
    QString m_paga;
    QGroupBox *GroupBox1;
    QLabel *Label20;
    QLineEdit *Edit6;
    QTableWidget *DBGrid2;
    QPushButton *Button1;
    QLineEdit *Edit8;
    QComboBox *ComboBox1;
    QPushButton *BitBtn6, *BitBtn7, *BitBtn8, *BitBtn3;
};
