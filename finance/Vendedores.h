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

// Every employee in code order, read as every read of the program; erro, when given,
// holds the reason a failed read gives (the list is then empty).
QList<Vendedor> ListaVendedores(QSqlDatabase db, QString *erro = nullptr);

// The employee of that code; false when none has it or the read fails (erro then holds
// the reason).
bool LeVendedor(QSqlDatabase db, int codigo, Vendedor &vendedor, QString *erro = nullptr);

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

// The columns of an employee a save writes; the others keep what is stored.
enum ColunaVendedor {
    VendedorNome = 1 << 0,
    VendedorEndereco = 1 << 1,
    VendedorCidade = 1 << 2,
    VendedorEstado = 1 << 3,
    VendedorCep = 1 << 4,
    VendedorCnpj = 1 << 5,
    VendedorEstadual = 1 << 6,
    VendedorFone = 1 << 7,
    VendedorTodas = 0xFF,
};
// Saves the columns named (a sum of ColunaVendedor; none: nothing written) of the row;
// the database's message when it fails. sumiu, when given, tells a row another terminal
// deleted meanwhile (nothing written, no failure).
QString GravaVendedor(QSqlDatabase db, const Vendedor &vendedor, int colunas = VendedorTodas, bool *sumiu = nullptr);

bool ExcluiVendedor(QSqlDatabase db, int id);
