#pragma once
// "Relatório de Seviços": the orders of one status with their services, parts and
// totals, and the commission on the services.
#include "orders/OrdensServico.h"
#include "platform/Relatorio.h"

class QWidget;

class TFormRelSerQui {
public:
    // status: the status text chosen; taxa: the commission rate box's text, trimmed.
    TFormRelSerQui(const QList<LinhaRelatorioServico> &linhas, const QString &status, const QString &taxa);
    Relatorio QuickRep1;
    void Preview(QWidget *pai = nullptr) { QuickRep1.Preview(pai); }

private:
    void carregaLinhas(const QList<LinhaRelatorioServico> &linhas);
    void montaCabecalho();
    void montaColunas();
    void montaDetalhe(const QString &status);
    void montaSumario(const QString &taxa);

    FonteLinhas TabRela;
};
