#pragma once
// The products table PRODUTOS: the code rule, new codes, the register's writes and
// the product photo.
#include <QDate>
#include <QList>
#include <QPair>
#include <QSize>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

// The stored form of a typed code: one that reads as a 32-bit integer gets at least
// six digits, zeros in front (123 and 0000123 become 000123); any other, 13-digit
// barcodes included, is kept as typed, trimmed.
QString NormalizaCodigo(const QString &texto);

// The next code the register proposes: the greatest code in text order, read as a
// number, plus one, without leading zeros. numerico is false (and codigo empty) when
// that code is not a number; an empty table proposes "1".
struct ProximoCodigo {
    QString codigo;
    bool numerico = true;
    QString erro;
};
ProximoCodigo ProximoCodigoProduto(const QSqlDatabase &db);

// The number of products. The database keeps it beside PRODUTOS in PRODCONTA: a
// trigger adds +1 or -1 per product added or deleted, and the rows are folded into one
// now and then, so the count costs a sum over a handful of rows however many products
// there are. Folds the rows when they have grown, unless a transaction is open on the
// connection. 0 (and the database's text in erro) on failure.
int ContaProdutos(const QSqlDatabase &db, QString *erro = nullptr);
// Folds the count's rows into one, in one statement of its own; changes of other
// connections, committed or not, are never lost. False when another fold holds the rows.
bool DobraContagemProdutos(const QSqlDatabase &db);
// Counts the products again into PRODCONTA, for a table nobody writes meanwhile (a bulk
// load); runs on the connection's current transaction, if any. The database's text on
// failure.
QString RefazContagemProdutos(const QSqlDatabase &db);
bool ExisteProduto(const QSqlDatabase &db, const QString &codigo, QString *erro = nullptr);

// A new product holding only its code (the database gives ID). Empty on success.
QString InsereCodigoProduto(const QSqlDatabase &db, const QString &codigo);

// The columns of a save, each with the value its field holds (a null value empties the
// column): only those the operator typed over, so the others keep what is stored.
using DadosProduto = QList<QPair<QString, QVariant>>;
// Saves those columns into the product of that code, in one statement; nothing to
// write writes nothing. When no product has the code: achou false when given (nothing
// written, no error), else "Produto nao Localizado". Empty on success.
QString GravaProduto(const QSqlDatabase &db, const QString &codigo, const DadosProduto &d, bool *achou = nullptr);

// Copies name, reference, group, unit, supplier, cost and first price of the product
// origem into destino (a supplier, cost or price that is empty becomes 0). Nothing
// happens when origem does not exist (encontrado false).
QString ClonaProduto(const QSqlDatabase &db, const QString &origem, const QString &destino,
                     bool *encontrado = nullptr);

// Deletes the products of that code and every ledger row of the code.
QString ExcluiProduto(const QSqlDatabase &db, const QString &codigo);

// Deletes the products whose code is the empty text.
QString ExcluiProdutosSemCodigo(const QSqlDatabase &db);

// The photo file of a code, "imagens\" + code + ".jpg" in the data folder; empty
// when the code is empty or would leave that folder, so such a code has no photo.
QString ArquivoFotoProduto(const QString &codigo);

// The size a new photo is stored at: 177 pixels wide, unless that makes it 222 or
// more high, then 221 high. Invalid when the picture is too small to scale.
QSize TamanhoFotoProduto(const QSize &original);

// The titles of the three sale price tables: characters 1-13, 14-26 and 27-39 of
// EMPRESA.CHAVE, as stored (untrimmed).
QStringList TitulosTabelaGravados(const QSqlDatabase &db, QString *erro = nullptr);
// The same, a blank title read as "Varejo", "Atacado" or "Promocao" (also when the read
// failed: then erro says why).
QStringList TitulosTabela(const QSqlDatabase &db, QString *erro = nullptr);
// CHAVE := each title cut or padded to 13 characters. Empty on success.
QString GravaTitulosTabela(const QSqlDatabase &db, const QStringList &titulos);
