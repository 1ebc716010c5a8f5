#pragma once
// "RELATÓRIO DE VENDA - COMISSÃO SOBRE VENDAS": every item one salesperson sold in a
// range of session numbers (every terminal), its value net of the sale's discount, the
// percentage and the commission, with the total of the commissions as printed.
#include "platform/Relatorio.h"

#include <QSqlDatabase>
#include <QString>

struct PedidoComissao {
    int primeiro = 0, ultimo = 0;  // the session range
    int vendedor = 0;
    QString vendedorItem;          // the salesperson entry as shown, printed on every line
    bool doProduto = false;        // "1-Utilizar o informado no cadastro do produto"
    QString percentual;            // the typed percentage, as typed
};

// The discount of a sale line, as a fraction: the six characters after "DSC:" at the
// start of its history, 0 without the marker or when they are not a number.
double FracaoDesconto(const QString &historico);

// The lines: CAIXA, DATA, NFISCAL, VENDEDOR, PRODUTO, VALORTOTAL, SAIDA, PERCENTUAL (the
// text printed), COMISSAO (rounded to cents as printed). A line whose code has no
// product (a kit, a service, a surcharge) shows its history and, with the product's
// percentage, 0. false with the database's message.
bool LeComissao(const QSqlDatabase &db, const PedidoComissao &p, FonteLinhas &linhas, QString *erro = nullptr);

class TFormcomissaoQui {
public:
    TFormcomissaoQui(const FonteLinhas &linhas, const QString &periodo);

    Relatorio QuickRep1;
    void Preview(QWidget *pai = nullptr) { QuickRep1.Preview(pai); }

private:
    FonteLinhas m_linhas;
};
