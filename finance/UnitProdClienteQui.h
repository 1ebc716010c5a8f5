#pragma once
// "Controle de Estoque - Produto por Cliente": the items one customer bought in a period.
#include "platform/Relatorio.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

// Codigo, Data, NFiscal, Nome (the product's, 25 characters), Saida, Valor of the
// customer's stock rows with a quantity out other than 0 dated inicio..fim, in date order.
bool LeProdutosCliente(const QSqlDatabase &db, int cliente, const QDate &inicio, const QDate &fim,
                       FonteLinhas &linhas, QString *erro = nullptr);

class TFormProdClienteQui {
public:
    TFormProdClienteQui(const FonteLinhas &linhas, const QString &cliente);

    Relatorio QuickRep1;
    void Preview(QWidget *pai = nullptr) { QuickRep1.Preview(pai); }

private:
    FonteLinhas m_linhas;
};
