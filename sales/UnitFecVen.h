#pragma once
// "Fechar Venda": closes the open sale of the sale screen as a cash sale. The opener
// hands over "total" (the sale's total in cents) and "vendedor" (the seller's code).
#include "core/UnitBiblioteca.h"
#include "platform/Formulario.h"

#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
struct FechamentoVista;

class TFormFecVen : public Formulario {
    Q_OBJECT
public:
    explicit TFormFecVen(QWidget *parent = nullptr);
    ~TFormFecVen() override;

    void Recebe(const QVariantMap &valores) override;

protected:
    bool PodeFechar() override { return false; }
    void showEvent(QShowEvent *e) override;

private slots:
    void BitBtn2Click();          // "&Confirmar Imprimir"
    void BitBtn3Click();          // credit closing
    void BitBtn4Click();          // "Retornar"
    void BitBtn5Click();          // "&Ver Debito Cliente"
    void BitBtn7Click();          // "&Busca Cliente"
    void Button1Click();          // "Cada&stro Clientes"
    void SpeedButton2Click();     // the change

private:
    void Edit2Exit();
    void Edit10Exit();
    void Edit8Exit();
    void Edit5Exit();
    void Edit4Exit();
    void Edit24Exit();
    void Edit3KeyPress();
    void Edit9KeyPress();
    void recalculaDevido();
    void mostraTroco();
    bool confereCliente();
    FechamentoVista fechamento() const;
    void preparaTelaVenda();

    QLineEdit *Edit4;             // seller
    QLabel *Label28;              // sale value
    QLineEdit *Edit2, *Edit8;     // discount percent, value
    QLineEdit *Edit10, *Edit5;    // surcharge percent, value
    QLabel *Label36;              // amount due
    QComboBox *ComboBox2, *ComboBox3, *ComboBox4, *ComboBox5;
    QLineEdit *Edit3, *Edit6, *Edit7, *Edit9;
    QLabel *Label35;              // "Troco" / "Falta"
    QLabel *Label38;              // the change or what is missing
    QLineEdit *Edit24;            // customer code
    QLabel *Label32;              // customer text
    QPushButton *BitBtn7, *BitBtn5, *Button1, *BitBtn4, *BitBtn3, *BitBtn2;

    QStringList Memo1;            // Cupom.INI as loaded at confirmation
    QStringList Memo2;            // Comanda.INI as loaded when the form was made
    TTextoImpressao impzorvi;
    QString TelefoneEmpresa;
    int m_registroCliente = 0;    // CODIGO of the current customer record
    qint64 m_venda = 0;           // the sale value handed over, in cents
};
