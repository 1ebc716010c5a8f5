#pragma once
// ".: Controle de Compras :.": purchase orders, their header edited in place and
// their lines, with the order's totals and its printout.
#include "platform/Formulario.h"
#include "products/Compras.h"

class Digitados;

class ListaRegistros;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

class TFormCompras : public Formulario {
    Q_OBJECT
public:
    explicit TFormCompras(QWidget *parent = nullptr);
    QVariant RegistroAtual() const override;   // the ID of the highlighted row

    int PedidoAtual() const { return m_pedido; }

    QPushButton *BitBtn1;     // "&A-Novo Pedido"
    QPushButton *BitBtn2;     // "&B-Ver Pedidos"
    QPushButton *BitBtn3;     // "&C-Excluir Pedido"
    QLineEdit *DBEdit1;       // "Pedido" (not editable)
    QLineEdit *DBEdit2;       // "Data pedido"
    QLineEdit *DBEdit3;       // "Data para entrega"
    QLineEdit *DBEdit4;       // "Prazo"
    QLineEdit *DBEdit5;       // "Fornecedor"
    QPushButton *SpeedButton1;
    QLabel *DBText1;          // the supplier's name
    QLineEdit *DBEdit6;       // "Observação"
    QPushButton *BitBtn4;     // "&D-Confirme"
    QPushButton *BitBtn5;     // "&E-Inserir"
    QPushButton *BitBtn6;     // "&F-Alterar"
    QPushButton *BitBtn7;     // "&G-Excluir"
    QTableView *DBGrid1;
    QLabel *Label9;           // "Pedido" total
    QLabel *Label10;          // "IPI"
    QLabel *Label11;          // "Total"
    QPushButton *BitBtn8;     // "&P-Imprimir"
    QPushButton *BitBtn9;     // "&R-Retornar"
    ListaRegistros *Itens;

private slots:
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void SpeedButton1Click();
    void DBEdit5Exit();
    void BitBtn5Click();
    void BitBtn6Click();
    void BitBtn7Click();
    void BitBtn8Click();

private:
    void CriaCampos();
    void MontaLayout();
    void LigaEventos();
    bool temPedido() const;
    void mostraPedido(int numero);     // 0: none
    bool mostraFornecedor();   // false when the read failed (the operator was told)
    QString m_fornecedorDoNome;   // the code whose name DBText1 shows
    void leItens();
    CabecalhoPedido cabecalhoDaTela() const;
    // false: a date did not read or the database refused the save (the operator was
    // told), the header stays on screen. An order gone meanwhile is told, its edit given
    // up, and sumiu set.
    bool gravaCabecalho(bool *sumiu = nullptr);
    int pedidoSeguinte(int numero);   // the order after it, else the last; 0: none

    int m_pedido = 0;
    Digitados *m_digitados = nullptr;   // the header fields typed over since the order was shown
};
