#pragma once
// Stock movement "Movimenta Estoque": one entry or one exit of one product, with its
// cost, the new average cost, a proposed sale price and an expiry date.
#include "core/GuardaDataSet.h"
#include "platform/Formulario.h"

#include <optional>

class Digitados;

class QLabel;
class QLineEdit;
class QPushButton;

class TFormMovEst : public Formulario {
    Q_OBJECT
public:
    explicit TFormMovEst(QWidget *parent = nullptr);
    // Closing leaves the shared products, ledger, company, kit and supplier datasets
    // closed and without filters, so the next form reads the movements made here.
    void done(int r) override;

    QLineEdit *Edit1;         // "Produto"
    QPushButton *SpeedButton1;
    QLabel *Label2;           // the product's name
    QLineEdit *MaskEdit1;     // "Data"
    QLineEdit *Edit2;         // "Historico"
    QLineEdit *Edit7;         // "Nota Fiscal"
    QLineEdit *MaskEdit2;     // "Cod Movimento": 0 exit, 1 entry
    QLabel *Label11;
    QLineEdit *Edit3;         // "Quantidade"
    QLabel *Label13;          // "Estoque Atual"
    QLineEdit *Edit4;         // "Custo"
    QLineEdit *Edit5;         // "Venda"
    QLineEdit *DBEdit1;       // markup percent, EMPRESA.VENDA
    QLineEdit *Edit6;         // "Fornecedor"
    QPushButton *SpeedButton2;
    QLabel *Label18;
    QLineEdit *MaskEdit3;     // "Validade"
    QPushButton *BitBtn1;     // "&Confirme"
    QPushButton *BitBtn3;     // "&Nao Confirmar"
    QPushButton *BitBtn2;     // "&Retornar"
    QPushButton *BitBtn5;     // "Compor &Preço"
    QPushButton *BitBtn4;     // "Entrada NF" / "Varios Itens"

protected:
    void showEvent(QShowEvent *e) override;

private slots:
    void Edit1Enter();
    void Edit1Exit();
    void SpeedButton1Click();
    void MaskEdit2Exit();
    void Edit4Exit();
    void DBEdit1Exit();
    void BitBtn5Click();
    void Edit6Exit();
    void SpeedButton2Click();
    void BitBtn1Click();
    void BitBtn3Click();

private:
    void CriaCampos();
    void MontaLayout();
    void LigaEventos();
    void mostraProduto(const QString &codigo);
    void propoePreco();
    bool entrada() const;

    GuardasDataSet m_tabelas;

    void esqueceProduto();

    double m_estoque = 0;           // the stock shown, read when the code was left
    // The product's CUSTO and VALOR as read: a field not typed over stores these, not
    // the two decimals it shows.
    std::optional<double> m_custoLido, m_precoLido;
    Digitados *m_digitados = nullptr;   // cost and price typed over (or computed) since shown
    QString m_custoAoEntrar;        // the cost field's text when the focus came into it
    int m_markupDoPreco = 0;        // the markup the price was last computed with
    int m_markupGravado = 0;        // the company markup as read or last stored here
    QString m_fornecedorProduto;    // the product's own supplier
    bool m_mostrou = false;
};
