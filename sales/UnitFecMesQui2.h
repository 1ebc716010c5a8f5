#pragma once
// "RELATÓRIO DE VENDAS - POR PERIODO DE CAIXA": the takings of a date range, one line
// per issue date, in columns by payment method (the two-digit prefix of the title
// number), on a Letter page laid landscape.
#include "platform/Relatorio.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>

struct LinhaFecMes {
    int caixa = 0;                 // session of the last title read for the day
    QDate data;
    double f[8] = {};              // methods 01 to 07, then "Outros"
};

struct DadosFecMes {
    QString inicio, fim;           // the period as typed
    QList<LinhaFecMes> linhas;     // in session order
    QString cabecalhos[8];         // the method heads and "Outros"
    QHash<int, QString> operadores; // session -> operator, from this workstation's sessions
};

// The column of a title: 0 to 6 for the prefixes 01 to 07, 7 ("Outros") for 8 and up
// and for a prefix that is not a number, -1 for 00 and below (left out).
int ColunaDoTitulo(const QString &duplicata);

// Reads the titles issued from inicio to fim (every terminal, every kind) into one line
// per day, the method heads from FORMAPAGA and the operators of this workstation's
// sessions. false with the database's message when a statement fails.
bool LeFaturamentoPeriodo(const QSqlDatabase &db, const QSqlDatabase &local, const QDate &inicio, const QDate &fim,
                          DadosFecMes &dados, QString *erro = nullptr);

class TFormFecMesQui2 {
public:
    explicit TFormFecMesQui2(const DadosFecMes &dados);

    Relatorio QuickRep1;
    void Preview(QWidget *pai = nullptr) { QuickRep1.Preview(pai); }

private:
    DadosFecMes m_d;
    FonteLinhas m_linhas;
};
