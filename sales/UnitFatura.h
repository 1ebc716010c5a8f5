#pragma once
// The sale screen "Faturamento": one open sale in TabPedido, entered by code, scale
// label, kit or return; the list and total of the sale; the hand-over to the cash-sale
// closing; and the counter's commands behind their rights gates.
#include "core/UnitBiblioteca.h"
#include "platform/Formulario.h"
#include "sales/CodigoVenda.h"
#include "sales/PedidoVenda.h"

#include <QList>
#include <functional>

class BalancaVenda;
class BuscaDigitada;
class ListaVenda;
class QAction;
class QButtonGroup;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QKeyEvent;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QTableWidget;
class QTimer;

class TFormFatura : public Formulario {
    Q_OBJECT
public:
    explicit TFormFatura(QWidget *parent = nullptr);
    ~TFormFatura() override;

    // The screen's commands, for the menu walk: the menu item or button, the form class
    // it opens (empty for commands of the screen itself).
    struct Comando {
        QString menu;
        QString texto;
        QString classe;
        QAction *acao = nullptr;
        QPushButton *botao = nullptr;
    };
    const QList<Comando> &Comandos() const { return m_comandos; }
    // The code field has been given the focus the screen enters it with, a moment after
    // the screen is made.
    bool FocoInicialDado() const { return m_focoInicial; }

protected:
    bool PodeFechar() override { return false; }
    void showEvent(QShowEvent *ev) override;
    bool eventFilter(QObject *obj, QEvent *ev) override;

private slots:
    void BitBtn2Click();         // add the line (off-screen)
    void BitBtn19Click();        // "F5 Fechar Vendas"
    void BitBtn15Click();        // "Excluir Item"
    void BitBtn14Click();        // "F3 Clientes"
    void BitBtn13Click();        // "F6 Produto"
    void BitBtn11Click();        // "Consulta $"
    void BitBtn18Click();        // "Orçamentos"
    void BitBtn16Click();        // "Abrir Gaveta"
    void BitBtn9Click();         // "Config Rede"
    void Image6Click();          // leave the screen
    void Image7Click();          // help
    void SimClick();             // "&Sim" of "Cancelar Item"
    void NaoClick();             // "&Não"
    void Edit1Exit();
    void Edit2Exit();
    void entraQuantidade();
    void Edit1Change();
    void Edit7Change();
    void DBGrid1Escolhe();

private:
    void criaMenu();
    QAction *item(QMenu *menu, const QString &texto, const QString &classe, std::function<void()> acao);
    void atualizaComandos();
    void abre(const QString &classe, const QVariantMap &valores = {});
    bool gateBit(int bit);
    bool senhaMaster(bool zeraPermissoes = false);
    void caixaMenu();
    void fechamentoMenu();
    void sangriaMenu();
    void produtosMenu();
    void clientesMenu();
    void orcamentoMenu();
    void faturaOrcamentoMenu();
    void tomaVendedorOrcamento();
    void ajustaTelaMenu();
    void gravaCBarra();          // the two barcode options, as shown
    void gavetaAutomatica();
    void reabreCadastros();
    void leCaixa();
    void mostraCaixa();
    void reconstroiLista(ColunaQuantidade coluna);
    void acrescentaLista(const ResultadoLinha &r, double totalAntes);
    double totalAtual();
    void entraCodigo(bool novaLinha);   // entering the code field: quantity 1; a new line also turns the scale box off
    void voltaCodigo();
    void produtoNaoLido(const QString &erro, const QString &digitado);   // the code back as typed, after a failed read
    void limpaCampos();
    void focaCodigo();
    void buscaAgora();
    void buscaTexto(const QString &texto);
    void mostraLogoVenda(const QString &arquivo);
    void teclaQuantidade(QKeyEvent *k, bool &consumida);
    void arredondaCaixas();
    void adicionaLinha();
    void imprimeItem(const ResultadoLinha &r, const QString &legenda, double totalAntes);
    void imprimeCancelado(const LinhaPedido &l);
    void envia(const QString &destino, const QString &porta, const QString &modo);
    bool sai();

    QLineEdit *Edit1, *Edit2, *Edit3, *Edit7, *Edit16;
    ListaVenda *Memo6;           // the sale list
    QLabel *Label1, *Label2, *Label3, *Label4, *Label9, *Label18, *Image2;
    QGroupBox *RadioGroup1;
    QButtonGroup *Tabelas;
    QCheckBox *CheckBox1;        // "[F9] Venda automatica"
    QCheckBox *CheckBox2;        // "[F4] Conf. quant/valor"
    QCheckBox *CheckBox3;        // "[F7] Ativar balança"
    QPushButton *BitBtn2, *BitBtn19, *BitBtn15, *BitBtn14, *BitBtn13, *BitBtn11, *BitBtn18, *BitBtn16, *BitBtn9;
    QPushButton *Image6, *Image7, *Image8;
    QPushButton *BitBtnSim, *BitBtnNao, *BitBtnFechaConsulta, *BitBtnFechaAjuda;
    QFrame *Panel4, *Panel6, *PanelAjuda;
    QTableWidget *DBGrid1, *DBGrid2;
    QMenuBar *MainMenu1;
    QTimer *TimerBusca;
    TTextoImpressao impzorvi;
    BalancaVenda *m_balanca = nullptr;   // the scale: its lists, timers and weight
    BuscaDigitada *m_consulta = nullptr; // the price query, read off the window's thread

    QList<Comando> m_comandos;
    ProdutoVenda m_produto;      // the product of the code field, after a lookup
    QString m_vendedor = QStringLiteral("1");   // salesperson code of the sale's lines
    QString m_vendedorLido;      // the salesperson TabVendedor was located on
    bool m_vendedorAchado = false;
    bool m_focoInicial = false;
    bool m_listaAdicao = false;  // the list shows the lines as the add-line rebuild writes them
    int m_linhasLista = -1;      // lines the list shows; -1 unknown
    double m_total = 0;          // their total
    QString m_telaIni;
    QString m_logoVenda;         // the version of venda.jpg the logo shows; empty when it shows another
    bool m_saindo = false;
    bool m_semAviso = false;     // the refusal was just shown; entering again says nothing
    bool m_lendo = false;        // the lookup's code is read directly, not by the exit handler
    bool m_voltando = false;     // the focus comes back to the code field: the line goes on
    bool m_balancaPedida = false;   // F7 checked the scale box for the line being typed
};
