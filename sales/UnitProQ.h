#pragma once
// "Relatório de Venda": the items sold in a range of session numbers (every terminal),
// optionally of one product group, in product-code order, with the total quantity and
// value.
#include "platform/Relatorio.h"

#include <QSqlDatabase>
#include <QString>
#include <functional>

// The rows of the range primeiro..ultimo (already put in order by the caller) of the
// group grupo ("000000" for all): Codigo, Vendedor, Nome, Saida, Valor, NFiscal, Classe.
// A kit line ("/" code) is listed under its history text, other rows only when they
// carry a sale number. false with the database's message.
// andamento, when given, gets the share of ledger rows read, 0 to 100, as they are read.
bool LeProdutosVendidos(const QSqlDatabase &db, int primeiro, int ultimo, const QString &grupo, FonteLinhas &linhas,
                        QString *erro = nullptr, const std::function<void(int)> &andamento = {});

// The report's statements, also the benchmark's floor: the range's rows and the product
// of each code sold (both bound primeiro, ultimo), and the groups' names.
struct ComandosVendidos {
    QString fichas, produtos, tipos;
};
ComandosVendidos ComandosProdutosVendidos();

// The range as the dialog corrects it: a last session below the first becomes the first.
void CorrigeFaixa(int primeiro, int &ultimo);

class TFormProQ {
public:
    TFormProQ(const FonteLinhas &linhas, const QString &primeiro, const QString &ultimo);

    Relatorio QuickRep1;
    void Preview(QWidget *pai = nullptr) { QuickRep1.Preview(pai); }

private:
    FonteLinhas m_linhas;
};
