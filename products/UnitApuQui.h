#pragma once
// "Controle de Estoque - Apuração de Resultado": each exit of a period that carries a
// sale or document number (kit exits always) with its cost at today's cost, its revenue
// at the row's own unit value and the difference, by group.
#include "platform/Relatorio.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

// The rows of TabRela: Data, Codigo, Nome (25), Quant, Custo (unit), Venda, Classe
// (text), ordered by Classe as text, the ledger's code order within a group. A kit's
// cost comes from its components; a code that names no product or kit shows its
// history text at cost 0 under group "0". false with the database's text.
bool LeApuracao(const QSqlDatabase &db, const QDate &inicio, const QDate &fim, FonteLinhas &rela,
                QString *erro = nullptr);

class TFormApuQui {
public:
    TFormApuQui(const FonteLinhas &rela, const QString &periodo);

    Relatorio QuickRep1;
    void Preview(QWidget *pai = nullptr) { QuickRep1.Preview(pai); }

private:
    FonteLinhas m_rela;
};
