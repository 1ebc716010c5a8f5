#pragma once
// "Listagem de Sangrias e Reforço de Caixa": the withdrawals and reinforcements of a
// range of session numbers, every terminal, each dated by this workstation's session
// of that number, with the two totals.
#include "platform/Relatorio.h"

#include <QSqlDatabase>
#include <QString>

// CAIXA, DATA (this workstation's session date, empty without one), TERMINAL,
// HISTORICO, SANGRIA (a withdrawal's value) and REFORCO (a reinforcement's value), in
// the order recorded. false with the database's message.
bool LeSangrias(const QSqlDatabase &db, const QSqlDatabase &local, int primeiro, int ultimo, FonteLinhas &linhas,
                QString *erro = nullptr);

class TFormListSangQui {
public:
    TFormListSangQui(const FonteLinhas &linhas, const QString &primeiro, const QString &ultimo);

    Relatorio QuickRep1;
    void Preview(QWidget *pai = nullptr) { QuickRep1.Preview(pai); }

private:
    FonteLinhas m_linhas;
};
