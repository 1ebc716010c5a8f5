#pragma once
// The promissory notes of a credit sale's plan: one note per plan row with its wording
// in words, four to a Letter page, previewed by the report engine.
#include "sales/UnitImpCarne2.h"

// The wording of a promissory note for a plan row.
QString ExtensoPromissoria(const ParcelaPrazo &parcela, const DadosCarne &dados, const QDate &hoje);

class TFormImpProm2 {
public:
    // pai: the window the preview opens over.
    explicit TFormImpProm2(QWidget *pai = nullptr);

    // The plan rows (their Extenso already filled) and the data of the bands.
    void Carrega(const QList<ParcelaPrazo> &parcelas, const DadosCarne &dados, const QDate &emissao);

    Relatorio QuickRep1;
    void Preview() { QuickRep1.Preview(m_pai); }
    Rotulo *QRLabelEmpresa = nullptr, *QRLabelEndereco = nullptr, *QRLabelCidade = nullptr,
           *QRLabelEstado = nullptr, *QRLabelCnpj = nullptr;

private:
    QWidget *m_pai;
    FonteLinhas m_linhas;
    Rotulo *m_nome = nullptr, *m_cnpjCliente = nullptr, *m_emissao = nullptr;
};
