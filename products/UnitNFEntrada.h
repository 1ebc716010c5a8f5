#pragma once
// ".: Entrada N. Fiscais :.": one supplier invoice entered line by line (or from a
// purchase order), with its payable titles, and processed in one run. The lines are
// the process's line list (TabPedido), emptied when the form opens.
#include "core/Lido.h"
#include "products/EntradaNF.h"

#include "platform/Formulario.h"

#include <QList>

class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

class TFormNFEntrada : public Formulario {
    Q_OBJECT
public:
    explicit TFormNFEntrada(QWidget *parent = nullptr);
    void done(int r) override;

    const QList<LinhaEntrada> &Linhas() const { return m_linhas; }

    QLineEdit *Edit1;         // "Nota Fiscal N."
    QLineEdit *MaskEdit1;     // "Data"
    QLineEdit *Edit2;         // "Pedido/Obs"
    QLineEdit *Edit3;         // "Fornecedor"
    QPushButton *SpeedButton2;
    QLabel *Label5;           // the supplier's name
    QLineEdit *Edit9;         // "Pedido Numero"
    QPushButton *BitBtn5;     // "Ver Pedidos"
    QPushButton *BitBtn6;     // "Importar Pedido"
    QPushButton *BitBtn7;     // "Lanc C. Pagar"
    QLineEdit *Edit4;         // "Produto"
    QPushButton *SpeedButton1;
    QLabel *Label2;           // "Nome do Produto"
    QLineEdit *Edit5;         // "Quantidade"
    QLineEdit *Edit6;         // "Custo"
    QLineEdit *Edit7;         // "Venda"
    QPushButton *BitBtn1;     // "&Confirme"
    QTableView *DBGrid1;
    QPushButton *BitBtn3;     // "&Estornar"
    QLabel *Label13;          // "Total Custo"
    QPushButton *BitBtn2;     // "&Retornar"
    QPushButton *BitBtn4;     // "&Processar entrada"

private slots:
    void Edit3Exit();
    void SpeedButton2Click();
    void Edit4Enter();
    void Edit4Exit();
    void Edit6Exit();
    void SpeedButton1Click();
    void BitBtn1Click();
    void BitBtn3Click();
    void BitBtn5Click();
    void BitBtn6Click();
    void BitBtn4Click();

private:
    void CriaCampos();
    void MontaLayout();
    void LigaEventos();
    void mostraLinhas();
    // The supplier's name beside its code; NaoExiste when no supplier has the code,
    // Falhou when it could not be read (told; the name shown stays).
    Lido mostraFornecedor(int codigo);
    // The focus back in campo, keeping what it holds (entering "Produto" would empty the
    // line), so the same key is tried again.
    void voltaA(QLineEdit *campo);

    QList<LinhaEntrada> m_linhas;
    QStandardItemModel *m_modelo;
    bool m_ignoraEntrada = false;
};
