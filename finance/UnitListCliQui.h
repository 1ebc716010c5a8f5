#pragma once
// "Listegem de Clientes": every customer, a three-line block each, in name or code order.
#include "platform/Relatorio.h"

#include <QSqlDatabase>
#include <QString>

// CODIGO, NOME, ENDERECO, CIDADE, ESTADO, CEP, CNPJ, ESTADUAL, FONE, FAX of every customer.
bool LeListaClientes(const QSqlDatabase &db, bool alfabetica, FonteLinhas &linhas, QString *erro = nullptr);

class TFormListCliQui {
public:
    explicit TFormListCliQui(const FonteLinhas &linhas);

    Relatorio QuickRep1;
    void Preview(QWidget *pai = nullptr) { QuickRep1.Preview(pai); }

private:
    FonteLinhas m_linhas;
};
