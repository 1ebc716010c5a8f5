#pragma once
// Employee rows (VENDEDOR): salespeople, technicians and voucher holders alike.
#include <QList>
#include <QSqlDatabase>
#include <QString>

struct Vendedor {
    int id = 0;
    int codigo = 0;
    QString nome, endereco, cidade, estado, cep, cnpj, estadual, fone;
};

// Every employee in code order.
QList<Vendedor> ListaVendedores(QSqlDatabase db);

// The highest code increased by one; 1 for an empty table.
int ProximoCodigoVendedor(QSqlDatabase db);

struct ResultadoVendedor {
    bool ok = false;
    int id = 0;
    int proximo = 0;          // when another terminal took the code meanwhile: the code to propose
    QString erro;
};

// Stores a new employee with only its code.
ResultadoVendedor InsereVendedor(QSqlDatabase db, int codigo);

// Saves the fields of the row; the database's message when it fails.
QString GravaVendedor(QSqlDatabase db, const Vendedor &vendedor);

bool ExcluiVendedor(QSqlDatabase db, int id);
