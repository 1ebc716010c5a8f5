#pragma once
// Groups (TIPOS) and suppliers (FORNECEDOR): new codes and the registers' writes.
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <optional>

// The last code in code order plus one (1 for an empty table); 0, and the reason in
// erro, when the table cannot be read.
int ProximoCodigoGrupo(const QSqlDatabase &db, QString *erro = nullptr);
int ProximoCodigoFornecedor(const QSqlDatabase &db, QString *erro = nullptr);

// Saves a group: the group of that code is renamed; an unknown code is inserted with
// the next value of generator TIPOS as ID. The name is written as given (a null one as
// NULL). Empty on success.
QString GravaGrupo(const QSqlDatabase &db, int codigo, const QVariant &nome);
QString ExcluiGrupo(const QSqlDatabase &db, int id);

// A new supplier holding only its code, ID from generator FORNECEDOR.
QString InsereFornecedor(const QSqlDatabase &db, int codigo);
QString ExcluiFornecedor(const QSqlDatabase &db, int codigo);

// The next value of a generator, drawn as every ID is: GEN_ID(generator, 1) from GeraID.
std::optional<int> NovoId(const QSqlDatabase &db, const QString &gerador, QString *erro = nullptr);
