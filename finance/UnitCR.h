#pragma once
// Batch settlement ".: Baixa de titulos de clientes :.": several open titles of one
// customer settled with one amount received, with one payment receipt.
#include "core/GuardaDataSet.h"
#include "platform/Formulario.h"

#include "finance/Baixa.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TFormCR : public Formulario {
    Q_OBJECT
public:
    explicit TFormCR(QWidget *parent = nullptr);

    // Closing closes the shared datasets the form used; callers open them again.
    void done(int r) override;

private slots:
    void BitBtn1Click();          // "&Confirmar Baixa"
    void BitBtn3Click();          // "&Sim"
    void BitBtn4Click();          // "&Nao"
    void SpeedButton1Click();     // customer search
    void DBGrid1DblClick(int linha);
    void Edit1Exit();

private:
    void CriaCampos();
    void MontaLayout();
    void LigaEventos();
    void MostraCaixa();
    GuardasDataSet m_tabelas;     // the shared datasets, closed again when the form closes
    void MostraLista(bool soMarcados);
    void MostraTotal();
    void Recibo(const ResultadoLote &r, const QDate &dia, double recebido);

    QLineEdit *Edit1;             // "Codigo do Cliente"
    QPushButton *SpeedButton1;
    QTableWidget *DBGrid1;        // TabBaixa
    QLabel *Label3;               // "Valor total dos titulos marcados"
    QLineEdit *MaskEdit1;         // "Baixa data"
    QLineEdit *Edit2;             // "Valor recebido"
    QLabel *Label6;               // cash state
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;         // "&Retornar"
    QGroupBox *Panel1;            // "| Confirma Baixa |"
    QLabel *Label8;               // "Data da Baixa"
    QLabel *Label9;               // "Valor Recebido"
    QLabel *Label10;              // "Juros"
    QPushButton *BitBtn3;
    QPushButton *BitBtn4;

    QList<TituloLote> TabBaixa;
    qint64 m_total = 0;           // marked titles, in cents
    int m_caixa = 0;
};
