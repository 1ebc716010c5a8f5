#pragma once
// What the new-quote and quote alteration forms share: the quote's number, customer,
// date and salesperson fields, the line entry (product code and name, quantity, price,
// the button that adds the line), the lines' grid, the discount with its three amounts,
// "Visualizar Orçamento" and the button that deletes a line. The totals, the discount
// field's keys and leaving it, deleting a line, the product lookup and a line added
// behave alike in both; each form builds its fields in its own focus order through the
// builders below and keeps only what it does differently.
#include "core/UnitBiblioteca.h"
#include "orders/ImpressaoOrcamento.h"
#include "platform/Formulario.h"

struct ProdutoOrcamento;
class QCheckBox;
class QGridLayout;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class FormularioOrcamento : public Formulario {
    Q_OBJECT
public:
    int Numero() const { return m_numero; }

protected:
    explicit FormularioOrcamento(QWidget *parent);

    // Label4, Edit5, Label3, MaskEdit1 and Edit4; shown only, or typed (the codes up to
    // 10 characters, the date with its mask).
    void criaCabecalho(bool soExibe);
    // Edit1 (upper case, its hint), Label18, Edit2, Edit3, the button that adds the line,
    // the lines' grid DBGrid1, the discount Edit7, the amounts Label11, Label16, Label19,
    // CheckBox1 and BitBtn5; with the steps both forms take on them.
    void criaEntrada(int tamanhoCodigo, const QString &confirma);
    // The rows of the product, quantity and price, the grid, the discount and the amounts,
    // from row r on a grid colunas wide; aoLadoDoCodigo stands between code and name.
    void montaEntrada(QGridLayout *g, int &r, int colunas, QWidget *aoLadoDoCodigo = nullptr);

    bool eventFilter(QObject *obj, QEvent *ev) override;
    // A key that picks the current row of a grid: Enter or any character typed.
    static bool EscolheComTecla(const QKeyEvent *k);

    virtual void BitBtn2Click() = 0;   // adds the line
    // The price of the table in force; usa false leaves the price field as it is.
    virtual double precoTabela(const ProdutoOrcamento &p, bool &usa) const = 0;

    void BitBtn5Click();               // "[F3]Excluir" / "Item Orçamento"
    void Edit2Exit();
    void Edit7Exit();
    void CheckBox1Exit();

    int percentual();                  // the discount field's percentage; not whole: 0, and "0"
    // A read that failed is told as what it is (a lost server, a refusal), never as
    // something not found; true when erro is empty.
    bool lido(const QString &erro, const QString &desfecho);
    void carregaItens();               // the lines and the amounts, from one read
    void recalcula();
    void limpaEntrada();               // code and price empty, quantity "1", the focus on the code
    void mostraProduto(const ProdutoOrcamento &p, bool comTabela, bool nome30);
    // The product (or kit) not read: told, no caption or price of another beside the
    // code, which waits in its field, selected, for the read to be tried again.
    void produtoNaoLido(const QString &erro, const QString &desfecho = QStringLiteral("o produto não foi lido"));
    // The product lookup; afterwards the product it handed back fills the entry, or the
    // code empties (the name too with comTabela) and the price reads "0,00".
    void pesquisaProduto(bool comTabela);
    // Price and quantity of the entry; false after "Erro no Preenchimento".
    bool leEntrada(double &preco, double &quantidade);
    void avisaNaoLocalizado();
    // Stores the line, shows the lines and amounts again and empties the entry.
    void adicionaLinha(const ItemOrcamento &item);
    void mostraTotais(const QList<ItemOrcamento> &itens);
    // The header the printout reads; gone: " Erro ao gerar relatorio " and the entry empties.
    bool cabecalhoParaImprimir(CabecalhoOrcamento &c);
    // The quote as printed, its percentage read as percentual() reads it; false when its
    // lines were not read (the operator was told).
    bool dadosImpressao(const QString &cliente, const QString &paga, DadosImpressaoOrcamento &d);

    int m_numero = 0;
    QLabel *Label4, *Label3, *Label18, *Label11, *Label16, *Label19;
    QLineEdit *Edit5, *MaskEdit1, *Edit4, *Edit1, *Edit2, *Edit3, *Edit7;
    QPushButton *BitBtn2, *BitBtn5;
    QTableWidget *DBGrid1;
    QCheckBox *CheckBox1;
    TTextoImpressao impzorvi;
};
