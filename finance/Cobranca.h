#pragma once
// The collection list handed to a collection agency: the open titles due in a
// period, one block per customer (name, address, city, state, phone) with its
// titles by due date, each amount in figures and in words, and a "TOTAL " line per
// customer.
#include "core/CabecalhoEmpresa.h"
#include "platform/Relatorio.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

// The open titles due from inicio to fim (both included), only those whose number
// begins with tipo when it is given, by customer and then due date: DUPLICATA,
// CODIGO, VENCIMENTO, EMISSAO, BAIXA, VALOR, JUROS and the customer's NOME, ENDERECO,
// CIDADE, ESTADO, FAX (empty without a customer row).
bool LeCobranca(QSqlDatabase db, const QDate &inicio, const QDate &fim, const QString &tipo, FonteLinhas &linhas,
                QString *erro = nullptr);

class TFormRelCobQui {
public:
    TFormRelCobQui(const FonteLinhas &linhas, const TextosEmpresa &empresa);
    Relatorio QuickRep1;
    void Preview(QWidget *pai = nullptr) { QuickRep1.Preview(pai); }

private:
    FonteLinhas m_linhas;
};
