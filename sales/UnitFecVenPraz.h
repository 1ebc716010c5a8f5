#pragma once
// "Fecha Venda a prazo": closes the open sale on credit. The cash closing opens it
// with "valor", the sale value in cents.
#include "core/ConfigCupom.h"
#include "platform/Formulario.h"
#include "sales/GravaPrazo.h"
#include "sales/PlanoPrazo.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TFormFecVenPraz : public Formulario {
    Q_OBJECT
public:
    explicit TFormFecVenPraz(QWidget *parent = nullptr);
    ~TFormFecVenPraz() override;

    void Recebe(const QVariantMap &valores) override;

    // The plan and the cheque list (TabPrazo, TabCheCli) as they stand.
    const QList<ParcelaPrazo> &TabPrazo() const { return m_parcelas; }
    const QList<ChequePrazo> &TabCheCli() const { return m_cheques; }

public slots:
    void BitBtn3Click();          // "Calcular Parcelas"
    void BitBtn4Click();          // "Busca"
    void BitBtn6Click();          // "&X - Confirmar/Fechar"
    void BitBtn8Click();          // "&4-Imp Carnê"
    void BitBtn9Click();          // "&5-Imp Promissória"
    void BitBtn10Click();         // "OK": posts the edited plan row
    void BitBtn11Click();         // "&K-Confirma": posts the cheque, next one
    void BitBtn12Click();         // "[X]"
    void Retornaratela1Click();   // "Retornar a tela de Vendas"
    void CadastrodeClientes1Click();
    void Verdebitodocliente1Click();

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *obj, QEvent *e) override;
    bool PodeFechar() override { return false; }

private:
    void Edit24Exit();
    void Edit26Exit();
    void Edit7Exit();
    void Edit6Exit();
    void Edit1Exit();
    void ComboBox3Enter();
    void ComboBox3Exit();
    void DBGrid1Selecionou();
    void DBGrid2Selecionou();
    void mostraPlano();
    void mostraCheques();
    void esvaziaPlano();
    bool conferePrimeiroCliente();
    bool clienteAceito(bool naConfirmacao);
    void mostraCliente();
    VendaPrazo montaVenda() const;
    void imprimeCupom();
    bool imprimeCupomLido();   // false, told, when what the receipt reads could not be read
    void termina();
    QString textoCheques() const;
    double valor(const QString &texto) const;

    QComboBox *ComboBox3, *ComboBox4, *ComboBox1;
    QCheckBox *CheckBox1;
    QLineEdit *Edit26, *Edit7, *Edit24, *Edit6, *Edit2, *Edit3, *Edit1;
    QLineEdit *DBEdit1, *DBEdit2, *DBEdit3;
    QLineEdit *DBEdit4, *DBEdit5, *DBEdit6, *DBEdit7, *DBEdit8, *DBEdit9;
    QLabel *Label20, *Label16, *Label32, *Label21, *Label25;
    QPushButton *BitBtn3, *BitBtn4, *BitBtn6, *BitBtn8, *BitBtn9, *BitBtn10, *BitBtn11, *BitBtn12;
    QTableWidget *DBGrid1, *DBGrid2;
    QGroupBox *GroupBox1;

    ConfigCupom m_cupom;          // Cupom.INI as read at creation
    QString m_telefone;           // TelefoneEmpresa
    QString m_falhaAbertura;      // what did not open, told at the first show
    bool m_abertura = false;      // the payment methods and the document number were read
    // The opening's reads (the payment methods, their work totals zeroed, into both lists,
    // and the session's document number); the reasons of those that failed.
    QStringList leAbertura();
    // True when they were read; else reads them again: a failure is told, and with
    // avisaLida a read that now works is told too and false returned, so that the
    // operator chooses among the lists before anything goes on.
    bool aberturaLida(bool avisaLida);
    int m_numerador = 0;          // NUMERADOR of the session's CONTDATA row
    QList<ParcelaPrazo> m_parcelas;
    QList<ChequePrazo> m_cheques;
    int m_linhaPlano = 0;         // selected plan row; past the end right after computing
    int m_linhaCheque = 0;
    QString m_bloqueadoAceito;    // the blocked customer a master let through
    bool m_vendaGravada = false;  // the sale stands; only its cheques may be missing
    VendaPrazo m_venda;
    ResultadoPrazo m_resultado;
};
