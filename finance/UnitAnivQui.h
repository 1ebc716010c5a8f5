#pragma once
// "Listagem Aniversariantes do mês": the customers born in a month, in code order.
#include "platform/Relatorio.h"

#include <QSqlDatabase>
#include <QString>

// Codigo, nome, fone, Historico ("Dia:05 Mes: 03") of the customers whose birth month
// is mes; a customer without a birth date is in no month.
bool LeAniversariantes(const QSqlDatabase &db, int mes, FonteLinhas &linhas, QString *erro = nullptr);

class TFormAnivQui {
public:
    explicit TFormAnivQui(const FonteLinhas &linhas);

    Relatorio QuickRep1;
    void Preview(QWidget *pai = nullptr) { QuickRep1.Preview(pai); }

private:
    FonteLinhas m_linhas;
};
