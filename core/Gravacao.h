#pragma once
// The statements of a recording: one INSERT / UPDATE / DELETE with its values bound,
// and the value a generator draws. On a connection with an open Transacao guard they
// join it; otherwise each commits at once.
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <QList>

#include <functional>
#include <utility>

// Runs the statement with its values bound in order: empty on success, else the
// database's reason (never empty on a failure). linhas, when given, receives the
// number of rows the statement changed.
QString ExecutaGravacao(QSqlDatabase db, const QString &sql, const QVariantList &valores, int *linhas = nullptr);

// The columns to write, each with its value, in the order they are set.
using ColunasAGravar = QList<std::pair<QString, QVariant>>;

// Writes only the columns given, their values bound, in one UPDATE of the row whose
// key column holds valorChave; the others keep what is stored. None given writes
// nothing and is no failure (linhas 0). The table, column and key names are the
// program's own constants, never typed text: they go into the statement as they are.
// Returns as ExecutaGravacao.
QString GravaColunas(const QSqlDatabase &db, const QString &tabela, const ColunasAGravar &colunas,
                     const QString &chave, const QVariant &valorChave, int *linhas = nullptr);

// Whether a failure is another transaction's change of the same rows (an update or
// lock conflict, a deadlock): an operation that is one transaction may run again whole.
bool ConflitoDeGravacao(const QString &erro);
// Whether a unique index refused the value (another row holds it).
bool ChaveDuplicada(const QString &erro);
// What the operator reads when an operation met another station's change of the same
// product again on its second run.
extern const QString ConflitoComOutraEstacao;

// An operation that is one transaction, run once more when another station changed the
// same rows meanwhile; a second meeting is refused as ConflitoComOutraEstacao. Inside a
// guard already open on db it runs once: the outer operation decides.
QString DuasVezesSeConflito(const QSqlDatabase &db, const std::function<QString()> &operacao);
// Called between the two runs, on the operation's thread (empty: nothing).
void AntesDaSegundaVez(std::function<void()> acao);

// The value a generator statement draws ("SELECT GEN_ID(X,1) ... FROM GeraID"); false
// and erro (never empty) when it fails. A drawn value is never given back.
bool GeraValor(QSqlDatabase db, const QString &sql, qint64 &valor, QString &erro);

// The next value of the generator: GEN_ID(gerador, 1) from GeraID.
bool GeraId(QSqlDatabase db, const QString &gerador, qint64 &valor, QString &erro);

// An amount or quantity as it is bound for a column of thousandths: the value to the
// nearest thousandth by Milesimos (platform/Formato.h).
QVariant EmMilesimos(double v);

// The value, or a null of the given type when it is null (a typed null binds as NULL
// whatever the column).
QVariant OuNulo(const QVariant &v, QMetaType::Type tipo);
