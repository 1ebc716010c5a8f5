#pragma once
// "Controle de Estoque - Estoque Minimo": each product's ledger stock of every date
// beside its minimum, by group.
#include "platform/Relatorio.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>

// The rows of rela: CODIGO, REFERENCIA, NOME, MARCA, UNIDADE, Fornecedor, CLASSE (text),
// ESTOQUE, MINIMO (null when the product has none), CUSTO; ledger codes looked up with
// six digits when numeric. grupo 0 is every group; inferior keeps only the stocks
// strictly below the minimum. Ordered by group code as text. false with the database's text.
bool LeEstoqueMinimo(const QSqlDatabase &db, int grupo, bool inferior, FonteLinhas &rela, QString *erro = nullptr);

class TFormMinQui {
public:
    TFormMinQui(const FonteLinhas &rela, const QHash<int, QString> &grupos);

    Relatorio QuickRep1;
    void Preview(QWidget *pai = nullptr) { QuickRep1.Preview(pai); }

private:
    FonteLinhas m_rela;
    QHash<int, QString> m_grupos;
};
