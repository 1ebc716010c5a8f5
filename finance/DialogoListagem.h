#pragma once
// The dialog of a title listing: the fields its listing asks for (period, code,
// payment method or type, order, status, output; the interest listing's base date,
// rate and customer), then one read and the report, previewed or printed.
#include "core/DialogoRelatorio.h"
#include "finance/ListagensTitulos.h"

class QComboBox;
class QLineEdit;
class QToolButton;

class DialogoListagem : public DialogoRelatorio {
    Q_OBJECT
public:
    DialogoListagem(Listagem listagem, QWidget *pai = nullptr);

protected:
    void Imprime() override;      // "&Imprimir"

private:
    void MontaCodigoEPeriodo();
    void MontaOrdemEVendedor();
    void MontaSituacao();
    void MontaTipo();
    void MontaJuros();
    void MontaSaidaEBotoes();
    void CampoCodigo(const QString &rotulo, bool busca);
    bool Prepara(FiltroListagem &f, QStringList &extras);
    void ErroDatas();

    Listagem m_listagem;
    PeriodoRelatorio m_periodo;
    QLineEdit *Edit1 = nullptr;        // salesperson, customer or supplier code
    QToolButton *SpeedButton1 = nullptr;
    QComboBox *ComboBox1 = nullptr;    // payment methods, or settlement types
    QLineEdit *MaskEdit3 = nullptr;    // "Entre com a Data Base"
    QLineEdit *Edit2 = nullptr;        // "Entre com a taxa de juros diarios"
    OpcoesRelatorio m_ordem;           // "| Ordem Impressão |"
    OpcoesRelatorio m_situacao;        // "So em aberto", "Baixados", "Todos"
    OpcoesRelatorio m_saida;           // "Impressora", "Video/Impressora"
};
