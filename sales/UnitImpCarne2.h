#pragma once
// The carnê of a credit sale's plan: one payment coupon with its stub per plan row,
// four to a Letter page, previewed by the report engine.
#include "platform/Relatorio.h"
#include "sales/PlanoPrazo.h"

class QWidget;

// Company and customer data the two reports print.
struct DadosCarne {
    QString empresa, enderecoEmpresa, cidadeEmpresa, estadoEmpresa, cnpjEmpresa;
    QString nome, cnpj, endereco, cidade, estado;   // customer
};

class TFormImpCarne2 {
public:
    // pai: the window the preview opens over.
    explicit TFormImpCarne2(QWidget *pai = nullptr);

    // The plan rows in DOC order and the data of the bands.
    void Carrega(const QList<ParcelaPrazo> &parcelas, const DadosCarne &dados);

    Relatorio QuickRep1;
    void Preview() { QuickRep1.Preview(m_pai); }
    Rotulo *QRLabelNota = nullptr;   // "Nota.: " + the note number

private:
    QWidget *m_pai;
    FonteLinhas m_linhas;
    Rotulo *m_empresa1, *m_empresa2, *m_enderecoEmpresa, *m_cidadeEmpresa;
    Rotulo *m_nome1, *m_cnpj1, *m_nome2, *m_endereco, *m_cidade;
};
