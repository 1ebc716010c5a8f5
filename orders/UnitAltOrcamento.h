#pragma once
// "..:  Orçamento  :..": a stored quote picked by number or in the list, consulted,
// given new lines (product code, lookup, kit code or scale label, at the chosen price
// table), lines deleted, its discount changed, printed. Every change commits at once.
#include "platform/Formulario.h"
#include "core/UnitBiblioteca.h"

struct ProdutoOrcamento;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TFormAltOrcamento : public Formulario {
    Q_OBJECT
public:
    explicit TFormAltOrcamento(QWidget *parent = nullptr);

    int Numero() const { return m_numero; }

private slots:
    void Button1Click();          // "&A-Confirmar": opens the quote
    void BitBtn2Click();          // "Confirma"
    void BitBtn5Click();          // "[F3]Excluir" / "Item Orçamento"
    void BitBtn6Click();          // "[F5]Imprimir Compacto"
    void BitBtn7Click();          // "[F7]Imprimir Completo"
    void BitBtn8Click();          // "[F8]Retornar"
    void BitBtn3Click();          // "[F6] Pesq/Nome"
    void Edit1Exit();
    void Edit2Exit();
    void Edit7Exit();
    void CheckBox1Exit();

private:
    bool eventFilter(QObject *obj, QEvent *ev) override;
    bool Edit1Enter();
    bool kit();
    void lookup(bool comTabela);
    double precoTabela(const ProdutoOrcamento &p, bool &usa) const;
    void mostraProduto(const ProdutoOrcamento &p, bool comTabela, bool nome30);
    void recalcula();
    int percentual();
    void carregaItens();
    void imprime();
    void limpaEntrada();

    int m_numero = 0;
    QString m_cliente;            // the quote's customer as loaded: the one printed
    QString m_paga;
    QGroupBox *GroupBox1;
    QLabel *Label20;
    QLineEdit *Edit6;
    QTableWidget *DBGrid2;
    QPushButton *Button1;
    QLabel *Label4, *Label3, *Label18, *Label11, *Label16, *Label19;
    QLineEdit *Edit5, *MaskEdit1, *Edit4, *Edit8, *Edit1, *Edit2, *Edit3, *Edit7;
    QComboBox *ComboBox1;
    QPushButton *BitBtn2, *BitBtn5, *BitBtn6, *BitBtn7, *BitBtn8, *BitBtn3;
    QTableWidget *DBGrid1;
    QCheckBox *CheckBox1;
    TTextoImpressao impzorvi;
};
