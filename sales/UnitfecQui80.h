#pragma once
// "Movimento do Caixa - Não Fiscal" in 80 columns: the page report of one cash closing:
// the sale lines, the expenses (discounts listed but not added), the titles settled in
// the session, the payment methods above 0 and the summary. Built from the figures the
// closing dialog read; every run of the report (preview, print, export) prints the same.
#include "platform/Relatorio.h"
#include "sales/Fechamento.h"

class QWidget;

class TFormfecQui80 {
public:
    explicit TFormfecQui80(const DadosFechamento &dados);

    Relatorio QuickRep1;
    void Preview(QWidget *pai = nullptr) { QuickRep1.Preview(pai); }

private:
    void carrega();
    void montaCabecalho();
    void montaVendas();
    void montaDespesas();
    void montaReceber();
    void montaFormas();
    void montaResumo();

    DadosFechamento m_d;
    FonteLinhas m_vendas, m_despesas, m_receber, m_formas;
    double m_aVista = 0;           // the cash method's figure when above 0
    double m_fim = 0;              // the right edge of the printing width
    QFont m_negrito;
};
