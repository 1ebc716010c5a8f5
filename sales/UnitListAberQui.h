#pragma once
// "Listagem de Valores Abertura do Caixa": this workstation's sessions of a range of
// numbers with their opening floats and the total.
#include "platform/Relatorio.h"

#include <QSqlDatabase>
#include <QString>

// DATA, CAIXA, ABERTURA of the local sessions primeiro..ultimo, in session order.
bool LeAberturas(const QSqlDatabase &local, int primeiro, int ultimo, FonteLinhas &linhas, QString *erro = nullptr);

class TFormListAberQui {
public:
    TFormListAberQui(const FonteLinhas &linhas, const QString &primeiro, const QString &ultimo);

    Relatorio QuickRep1;
    void Preview(QWidget *pai = nullptr) { QuickRep1.Preview(pai); }

private:
    FonteLinhas m_linhas;
};
