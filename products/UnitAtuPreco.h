#pragma once
// "Atualiza Preços  (Custos/Vendas)": the cost and the three sale prices of many
// products at once, by a percent over a group (or every product) or by typed values
// over one reference.
#include "platform/Formulario.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

class TFormAtuPreco : public Formulario {
    Q_OBJECT
public:
    explicit TFormAtuPreco(QWidget *parent = nullptr);

    QTabWidget *PageControl1;
    QComboBox *ComboBox1;          // "| Selecione o Grupo |"
    QLineEdit *Edit2;              // cost percent
    QPushButton *BitBtn3;          // "C&onfirma"
    QLineEdit *Edit1;              // table A percent
    QPushButton *BitBtn1;          // "&Confirma"
    QLineEdit *Edit3;              // table B percent
    QLineEdit *Edit4;              // table C percent
    QPushButton *BitBtn4;          // "&Confirma"
    QLineEdit *Edit5;              // "Referencia"
    QLineEdit *Edit6;              // "Valor do Custo"
    QLineEdit *Edit7;              // "Valor do Venda"
    QLineEdit *Edit8;              // "Valor Atacado"
    QLineEdit *Edit9;              // "Valor Promoção"
    QPushButton *BitBtn5;          // "Confirmar"
    QPushButton *BitBtn2;          // "&Retorna"

private slots:
    void BitBtn3Click();
    void BitBtn1Click();
    void BitBtn4Click();
    void BitBtn5Click();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
};
