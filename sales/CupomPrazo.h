#pragma once
// The credit sale receipt (40 or 80 columns) and the customer debt listing, composed
// as lines for the print buffer.
#include "core/ConfigCupom.h"
#include "core/Empresa.h"
#include "core/ResumoCliente.h"
#include "sales/PlanoPrazo.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

struct ParteCupom {
    QString nome;
    double quantidade = 0;
    double valor = 0;
};

// A line of the open sale; a service-order line ("\" + order) carries its parts and services.
struct ItemCupom {
    QString codigo;
    QString nome;
    double quantidade = 0;
    double valor = 0;
    int linha = 0;
    QList<ParteCupom> partes, servicos;
};

// Reads the parts (named from PRODUTOS) and services of the service-order lines; false
// with the database's reason in erro when a read failed, the lines then without any.
bool CarregaOrdensServico(QSqlDatabase db, QList<ItemCupom> &itens, QString *erro = nullptr);

// The customer of the receipt: the code as given, "CONSUMIDOR" without a row; erro set
// when it could not be read.
using ClienteCupom = ResumoCliente;
ClienteCupom LeClienteCupom(QSqlDatabase db, int codigo);

struct CupomPrazo {
    QString imprimeItemAItem, imprimeCliente, modoImpressao;   // as read when the form was created
    DadosEmpresa empresa;         // the heading
    QString telefone;
    QString codigoCampo;          // the customer field as typed
    QString linhaCliente;         // "Cliente: " + name
    ClienteCupom cliente;
    int terminal = 0;
    QString rotulo;               // RotuloVenda
    QDateTime agora;
    QList<ItemCupom> itens;
    double desconto = 0, entrada = 0, pago = 0;
    QString tipoVenda;            // sale type item
    bool baixaNaHora = false;     // the sale type's method has BX "S"
    QString saldo;                // balance amount as shown
    QString operador;
    bool imprimeParcelas = true;
    bool cheques02 = false;
    QList<ParcelaPrazo> parcelas;
    QList<ChequePrazo> cheques;
    QStringList comanda;          // Comanda.INI lines 0 to 3
    int avanco = 5;
};

QStringList LinhasCupomPrazo(const CupomPrazo &c);

// What the receipt reads from the database, into c (its items already there): the
// customer with this code, the parts and services of its service-order lines, and
// whether the sale type codigoTipo is settled at once. The database's reason when a
// read failed: such a receipt would be printed short or wrong, so it is not printed.
QString LeDadosCupomPrazo(QSqlDatabase db, int cliente, const QString &codigoTipo, CupomPrazo &c);
