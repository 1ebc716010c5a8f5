#pragma once
// "RELATÓRIO DE VENDA": the sale headers of one session number, every terminal, one
// line per sale, and their total.
#include "platform/Relatorio.h"

#include <QSqlDatabase>
#include <QString>

// The sales of session caixa of every terminal: NOTA, DATA (the time when the sale has
// one, otherwise the date), CLIENTE, VALOR, VENDEDOR. false with the database's message.
bool LeVendasDoCaixa(const QSqlDatabase &db, int caixa, FonteLinhas &linhas, QString *erro = nullptr);

class TFormVenDiaQui {
public:
    // caixa: the session field as typed, for the heading.
    TFormVenDiaQui(const FonteLinhas &linhas, const QString &caixa);

    Relatorio QuickRep1;
    void Preview(QWidget *pai = nullptr) { QuickRep1.Preview(pai); }

private:
    FonteLinhas m_linhas;
};
