#pragma once
// The printed service order (A4): the order with its customer, the service and part
// lists with their totals, the authorisation block and the customer's stub with the
// warranty text.
#include "orders/OrdensServico.h"
#include "platform/Relatorio.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class QWidget;

struct ClienteOrdem {
    bool existe = false;           // false: the customer block prints empty
    int codigo = 0;
    QString nome, endereco, cidade, estado, fax;
};

struct DadosImpressaoOrdem {
    DadosOrdem ordem;
    ClienteOrdem cliente;
    LinhasOrdem linhas;
    QString numero;                // "N º" or "N. " + at least five digits
    QString status;                // "Status.:" + the status text
    QString tecnico;               // "Tecnico.:" + the technician text
    QString empresa, endereco, cidade, estado, telefone;
    QStringList garantia;          // the four lines at most
    QStringList legendas;          // the five equipment captions
};

// Reads what the page carries for order numero; false (nothing to print) when no order
// has the number. prefixo is "N º" (order form) or "N. " (open orders list).
bool PreparaImpressaoOrdem(const QSqlDatabase &db, int numero, const QString &prefixo, const QString &tecnico,
                           DadosImpressaoOrdem &d, QString *erro = nullptr);

class TFormImpOrd {
public:
    explicit TFormImpOrd(const DadosImpressaoOrdem &d);
    Relatorio QuickRep1;
    void Preview(QWidget *pai = nullptr) { QuickRep1.Preview(pai); }

private:
    void carregaLinhas();
    void montaCabecalho(Banda *cab);
    void montaServicos(SubDetalheRelatorio *servicos);
    void montaPecas(SubDetalheRelatorio *pecas);
    void montaAutorizacao(Banda *rodape);
    void montaCanhoto(Banda *rodape);
    void regua(Banda *b, double y);

    DadosImpressaoOrdem m_d;
    FonteLinhas m_servicos, m_pecas;
};
