#pragma once
// "Controle de Estoque - Relatorio produtos com validade vencida": the products whose
// expiry date falls in a period, with their stock of every date, by group.
#include "platform/Relatorio.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

// Stores in CONTROLE of every product expiring from inicio to fim (both included) its
// ledger stock of every date, in one statement, then reads them: CODIGO, NOME,
// FORNECEDOR, VALIDADE, CONTROLE, CLASSE, ordered by group. false with the database's text.
bool LeValidades(const QSqlDatabase &db, const QDate &inicio, const QDate &fim, FonteLinhas &linhas,
                 QString *erro = nullptr);

class TFormDatValidQ {
public:
    explicit TFormDatValidQ(const FonteLinhas &linhas);

    Relatorio QuickRep1;
    void Preview(QWidget *pai = nullptr) { QuickRep1.Preview(pai); }

private:
    FonteLinhas m_linhas;
};
