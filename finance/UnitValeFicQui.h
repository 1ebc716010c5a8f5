#pragma once
// "Ficha de Controle de Funcionário": an employee's voucher movements of a period with
// a running balance that starts from the balance before the period.
#include "platform/Relatorio.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

// The movements of employee codigo in the order recorded: those dated before inicio
// (or undated) add up into saldoInicial, those from inicio to fim are the lines (Data,
// hist, debito, credito); a fim that is not a valid date sets no end.
bool LeFichaVales(const QSqlDatabase &db, int codigo, const QDate &inicio, const QDate &fim, FonteLinhas &linhas,
                  double &saldoInicial, QString *erro = nullptr);

class TFormValeFicQui {
public:
    // funcionario: code " - " name.
    TFormValeFicQui(const FonteLinhas &linhas, const QString &funcionario, double saldoInicial);

    Relatorio QuickRep1;
    void Preview(QWidget *pai = nullptr) { QuickRep1.Preview(pai); }

private:
    FonteLinhas m_linhas;
};
