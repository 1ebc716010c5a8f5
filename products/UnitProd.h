#pragma once
// Product register ".:  Cadastro de Produto  :.": the code field drives every command;
// the other fields edit the product of that code. The list holds every product in code
// order, read a page at a time around the current one; the product its cursor stands on
// is the one the fields show and the commands act on.
#include "platform/Formulario.h"
#include <QSqlRecord>
#include <QStringList>

class Digitados;
class GradePaginada;
class TDataSet;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

class TFormProd : public Formulario {
    Q_OBJECT
public:
    explicit TFormProd(QWidget *parent = nullptr);

    QLineEdit *Edit1;                 // "Codigo"
    QLineEdit *DBEdit15;              // REFERENCIA
    QComboBox *DBLookupComboBox1;     // CLASSE, by group name
    QLineEdit *DBEdit2;               // NOME
    QComboBox *DBComboBox1;           // UNIDADE
    QLineEdit *DBEdit10;              // FORNECEDOR
    QPushButton *SpeedButton9;
    QLabel *DBText2;                  // the supplier's name
    QLineEdit *DBEdit4;               // CAIXA, only for unit "CX"
    QLabel *Label15;                  // "Custo Medio"
    QLineEdit *DBEdit11;              // MINIMO
    QLabel *Label21;                  // "Taxa Custo"
    QLabel *Label29;                  // "Margem"
    QLineEdit *DBEdit14;              // LOCACAO
    QLineEdit *DBEdit12;              // COR
    QLineEdit *DBEdit17;              // BALANCA
    QLineEdit *DBEdit16;              // GARANTIA
    QLineEdit *DBEdit18;              // NUMERO
    QLineEdit *DBEdit19;              // VALIDADE
    QLineEdit *DBEdit3;               // COMISSAO
    QLineEdit *DBEdit9;               // CUSTO
    QLineEdit *DBEdit7;               // MARCA
    QLabel *Label8, *Label31, *Label32;   // the price-table titles
    QLineEdit *DBEdit8, *DBEdit5, *DBEdit6;   // VALOR, VALOR1, VALOR2
    QPushButton *SpeedButton12;
    QLabel *Image3;                   // the product photo
    QLabel *Label3;                   // "Prod Cadastrado.:" and the count
    QTableView *DBGrid1;
    GradePaginada *Qprod;             // the products, a page at a time
    QPushButton *Navegador[4];        // first, prior, next, last
    QPushButton *SpeedButton6, *BitBtn5, *BitBtn2, *SpeedButton1, *SpeedButton3, *SpeedButton4, *BitBtn1,
        *SpeedButton7, *BitBtn7, *BitBtn8;
    QFrame *Panel1;                   // the stock panel
    QLabel *PainelCodigo, *PainelNome, *PainelEstoque;

    bool novoProduto() const { return m_novo; }
    QString codigoAtual() const { return m_atual.value(QStringLiteral("CODIGO")).toString(); }
    // The product the fields show while the code field names it, on which "&Excluir"
    // acts (empty: none shown, or another code typed).
    QVariant RegistroAtual() const override;

protected:
    bool PodeFechar() override { return gravaPendente(); }

private slots:
    void Edit1Enter();
    void Edit1Exit();
    void SpeedButton6Click();
    void BitBtn5Click();
    void BitBtn2Click();
    void SpeedButton1Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void BitBtn1Click();
    void SpeedButton7Click();
    void BitBtn7Click();
    void SpeedButton9Click();
    void SpeedButton12Click();

private:
    void CriaCampos();
    void CriaBotoes();
    void CriaGrade();
    void CriaPainelEstoque();
    void MontaLayout();
    void EncadeiaEnter();
    void LigaEventos();
    bool leTitulos();
    bool leGrupos();
    // The titles and the groups an opening could not read (the server away), read at
    // the next use.
    void leFaltantes();
    // Makes the product of that code current (the first product when none has it, or,
    // without primeiroSeFaltar, the one shown stays); NaoAchou when no product has the
    // code. The list is read again with releLista, or when it does not hold the product.
    // A read that failed (Falhou) has said so and leaves no product current: the fields
    // show none.
    enum Busca { Achou, NaoAchou, Falhou };
    Busca posiciona(const QString &codigo, bool releLista = true, bool primeiroSeFaltar = true);
    void falhaLeitura(const QString &erro, const QString &desfecho);
    // The grid's cursor moved to a row: its product becomes current.
    void linhaMudou(int linha);
    // What became of a save: written; given up with a word, the product gone (deleted
    // by another station) or none to write into; refused, the edit kept and told.
    enum Salvo { Salvou, Sumiu, Recusou };
    // Saves typed changes; false when they were refused (the edit stays). An edit whose
    // product is gone is told and given up, and the caller goes on.
    bool gravaPendente();
    // The fields a save writes: those typed over since the product was shown (a text typed
    // back to what it was included), or whose text is no longer the one shown.
    bool mudou(const QWidget *campo) const;
    bool pendente() const;
    void mostraAtual();
    void mostraMedio(bool zeroComoTexto);
    void mostraMargem();
    void mostraFoto();
    void mostraFornecedor();
    void mostraCaixa();         // "quant p/caixa" only for the unit "CX"
    void semProduto();          // no product current: empty fields, no row in the grid
    Salvo grava();
    // The edit has no product to go into: told, and given up.
    Salvo desiste(const QString &porque);
    // No product read (a read that failed): the one of the code shown becomes current,
    // read now; Sumiu when there is none, Recusou when it cannot be read (the box says
    // which).
    Salvo leDoCodigo();
    void navega(int para);

    QSqlRecord m_atual;         // the current product as read
    QStringList m_colunas;      // the columns of PRODUTOS, read once per opening (or once it reads)
    bool m_titulosLidos = false;
    bool m_gruposLidos = false;
    QString m_falhaFornecedor;  // why the supplier's name shown could not be read
    bool m_novo = false;        // a new product awaits its initial stock
    int m_contagem = -1;        // products in the register; -1 to be counted
    Digitados *m_digitados = nullptr;   // the fields typed over since the row was shown
    bool m_ignoraEntrada = false;
    bool m_movendoGrade = false;   // the program moves the grid's cursor: no row to show
    TDataSet *m_lista = nullptr;   // the products of the list, in code order
};
