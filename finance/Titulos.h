#pragma once
// Receivable titles typed by hand, the title search and the customer debt listing.
#include "core/DataSet.h"
#include "core/Empresa.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

struct TituloNovo {
    QString duplicata;        // up to 15, upper case
    bool temCodigo = false;   // the code field held a number
    int codigo = 0;
    QString nome;
    QDate emissao;            // invalid: left empty
    QDate vencimento;
    double valor = 0;
    double juros = 0;
    int tipo = 0;
    int vendedor = 0;
    QString banco;
    int terminal = 0;
};

// Stores a typed title and then its debit row in RECFIC; when the title is not
// stored nothing else is written. The database's message when it fails.
QString RegistraTitulo(QSqlDatabase db, const TituloNovo &titulo);

// One item per TIPBAIXA row for the list "Banco de Tipos": the code right-aligned to
// three through "000", a blank and the name. Empty with the database's reason in erro
// when the read failed.
QStringList ItensTiposBaixa(QSqlDatabase db, QString *erro = nullptr);

// Title search: kind 0 number contains, 1 customer code equals, 2 name contains;
// status 0 open, 1 settled, 2 all; rows in issue-date order with the columns
// ID, DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, VALOR. False when the text does
// not fit the kind (a code that is not a whole number) or the query fails.
bool BuscaTitulos(QSqlQuery &q, int tipo, int status, const QString &texto);
// The same search over the titles of tabela (RECARQ or PAGARQ, a name of ours, never typed).
bool BuscaTitulosEm(QSqlQuery &q, const QString &tabela, int tipo, int status, const QString &texto);

// The same search as the filter of a dataset over RECARQ or PAGARQ in EMISSAO order
// (then ID), for a grid that reads it a page at a time. False when the text does not
// fit the kind.
bool FiltroTitulos(int tipo, int status, const QString &texto, TFilter &filtro);

// The debt listing of one customer for the preview, 40 columns, under the company's header.
QStringList RelatorioDebito(QSqlDatabase db, int codigo, const DadosEmpresa &empresa);
