#pragma once
// Customer rows: reading one, the next free code, creating, saving the fields the
// register edits, deleting, the open debt and the customer's photo.
#include "core/Lido.h"

#include <QDate>
#include <QImage>
#include <QSize>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The columns the register shows and edits.
struct Cliente {
    int id = 0;
    int codigo = 0;
    QString nome, bloqueado, fantasia, endereco, bairro, cidade, estado, cep, fone, fax, internet, email,
        contato, tipoFisJur, cnpj, estadual;
    QDate nasc;
    QString memo;
};

// The customer with this code; Falhou with the database's reason in erro.
Lido LeCliente(QSqlDatabase db, int codigo, Cliente &cliente, QString *erro = nullptr);
// The row the register opens on ("select first 1 * from clientes").
Lido PrimeiroCliente(QSqlDatabase db, Cliente &cliente, QString *erro = nullptr);

// The highest code increased by one; 1 for an empty table. 0 when the read failed,
// its reason then in erro: no code is proposed that was not read.
int ProximoCodigoCliente(QSqlDatabase db, QString *erro = nullptr);

struct ResultadoCodigo {
    bool ok = false;
    int id = 0;               // the new row
    int proximo = 0;          // when the code was taken meanwhile: the code to propose instead
    QString erro;
};

// Creates the row of a new customer with only ID, CODIGO and ALTERACAO. A code that
// another terminal took meanwhile is not stored twice: the next free code comes back.
ResultadoCodigo InsereCliente(QSqlDatabase db, int codigo, const QString &operador);

// Saves the edited columns of the row: those whose value differs from lido, the row as
// it was read and shown, and those named in digitadas (typed over, if only back to what
// was shown). A column left as shown is not written, so a NULL nobody typed over stays
// NULL. The database's message when it fails.
QString GravaCliente(QSqlDatabase db, const Cliente &cliente, const Cliente &lido, const QStringList &digitadas = {});

// The database's message when the delete failed.
QString ExcluiCliente(QSqlDatabase db, int codigo);

// Sum of VALOR of the customer's open titles; 0 without titles or on an error.
double SaldoDevedor(QSqlDatabase db, int codigo);

// The photo "C" + code + ".jpg" in the pictures folder; the name is made of the
// number alone, so it never leaves that folder.
QString ArquivoFoto(int codigo);

// The size a photo is stretched to: 239 wide, or 303 high when that would be taller.
// Pictures narrower than 120 keep a factor of 1; an empty size stays empty.
QSize TamanhoFoto(const QSize &original);

// Scales the picture, saves it as this customer's photo (the old file goes first) and
// returns the scaled picture; a null image when it could not be saved, the reason in erro.
QImage GravaFoto(int codigo, const QImage &imagem, QString *erro = nullptr);

// True for a whole number that fits a code column.
bool CodigoValido(const QString &texto, int *codigo = nullptr);

