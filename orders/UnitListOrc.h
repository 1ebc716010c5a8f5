#pragma once
// "Relatório de Orçamentos": every stored quote, with or without customer, in
// ascending number, on A4.
#include "platform/Relatorio.h"

#include <QSqlDatabase>

class QWidget;

class TFormListOrc {
public:
    explicit TFormListOrc(QWidget *pai = nullptr);

    // Reads the quotes and the company name; the reason of a read that failed, else empty.
    QString Carrega(QSqlDatabase db);
    void Preview() { QuickRep1.Preview(m_pai); }

    Relatorio QuickRep1;

private:
    QWidget *m_pai;
    FonteLinhas m_linhas;
    Rotulo *m_empresa = nullptr;
};
