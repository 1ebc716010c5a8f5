#pragma once
// "Controle de Estoque - Inventário": the ledger stock of each product at a date valued
// at cost, by group, with the value of each group and overall.
#include "platform/Relatorio.h"

#include <QDate>
#include <QHash>
#include <QSqlDatabase>
#include <QString>

// The rows of QP: Codigo, EstGeral, Nome, classe, cor, numero, fornecedor, Valor, custo,
// unidade, index; ledger codes matched to products as stored (trimmed), the stocks not
// 0, grupo 0 every group, ordered by group then code (porCodigo) or name.
bool LeInventario(const QSqlDatabase &db, const QDate &data, int grupo, bool porCodigo, FonteLinhas &qp,
                  QString *erro = nullptr);

class TFormInvQui {
public:
    TFormInvQui(const FonteLinhas &qp, const QString &data, const QHash<int, QString> &grupos);

    Relatorio QuickRep1;
    void Preview(QWidget *pai = nullptr) { QuickRep1.Preview(pai); }

private:
    FonteLinhas m_qp;
    QHash<int, QString> m_grupos;
};
