#pragma once
// The receivables form "Arquivo de Duplicatas": registers typed titles, shows one
// title with the interest suggested for it, settles it in full or in part into this
// terminal's open cash session and prints the payment receipt.
#include "core/GuardaDataSet.h"
#include "finance/FormularioTitulo.h"

#include "finance/Baixa.h"

class QLabel;
class QListWidget;

class TFormCadDup : public FormularioTitulo {
    Q_OBJECT
public:
    explicit TFormCadDup(QWidget *parent = nullptr);

    // Closing closes the shared datasets the form used; callers open them again.
    void done(int r) override;

protected:
    bool Localiza(const QString &numero) override;
    bool NomeDoCodigo(int codigo, QString &nome) override;

private slots:
    void BitBtn1Click();          // "F6/&Baixar"
    void BitBtn2Click();          // "F7/Con&firmar"
    void BitBtn4Click();          // the sale behind the title
    void SpeedButton1Click();     // "F9/": title search
    void SpeedButton2Click();     // customer search
    void Edit1Enter();
    void Edit1Exit();
    void Edit2Exit();
    void Edit9Exit();             // "Taxa dia"
    void MaskEdit3Exit();         // "Baixa"
    void ListBox1Exit();

private:
    GuardasDataSet m_tabelas;     // the shared datasets, closed again when the form closes
    void FormCreate();
    void CriaCampos();
    void MontaLayout();
    void LigaEventos();
    void LimpaCampos();
    void MostraTitulo(const Titulo &t, bool completo);
    // The fields a confirm never writes for a title on file (customer, dates, type,
    // bank, salesperson) are shown only while one is shown.
    void SoMostra(bool so);
    void ZeraJuros();
    void CalculaPainel();
    void ImprimeRecibo();

    // Edit3 "Cliente", Edit5 "Juros/ -desc", Edit6 "Vendedor"
    QListWidget *ListBox1;        // "Banco de Tipos"
    QLabel *Label14;              // "Valor do Titulo"
    QLabel *Label15;              // "Valor Pago"
    QLabel *Label16;              // "Ultimo Pagamento"
    QLabel *Label17;              // "Status do Caixa"
    QLineEdit *Edit9;             // "Taxa dia"
    QLabel *Label18;              // days overdue
    QLabel *Label19;              // total rate
    QLabel *Label20;              // interest amount
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;
    QPushButton *BitBtn3;         // "F8/&Retornar"
    QPushButton *BitBtn4;         // "Visualizar" / "Venda que" / "Originou" / "Esse Débito"

    int m_caixa = 0;              // this terminal's open session when the form opened
    Titulo m_lido;                // the title as loaded
    bool m_temLido = false;
};
