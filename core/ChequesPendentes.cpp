/*
 * Records a credit sale's cheques in the main database and moves them to the cheques database.
 * MoveChequesPendentes retries move() only on lock or update conflicts. Each pass locks the
 * pending rows, inserts into CHEQUES those the cheques database does not hold yet and commits
 * there. Only then does it delete the rows from the main database and commit.
 */
#include "core/ChequesPendentes.h"

#include "core/Gravacao.h"
#include "core/Transacao.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

const QString kInsereCheque = QStringLiteral(
    "INSERT INTO CHEQUES (BANCO, CONTA, CHEQUE, FATURA, CODCLI, NOMEEMITENTE, VENCIMENTO, VALOR, EMISSAO, VENDEDOR, "
    "TERMINAL, CAIXA, NFISCAL) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

// The same cheque of the same sale: bank, account and number, document, due date, amount,
// terminal and session.
const QString kJaMovido = QStringLiteral(
    "SELECT COUNT(*) FROM CHEQUES WHERE BANCO = ? AND CONTA = ? AND CHEQUE = ? AND FATURA IS NOT DISTINCT FROM ? "
    "AND VENCIMENTO IS NOT DISTINCT FROM ? AND VALOR = ? AND TERMINAL = ? AND CAIXA = ?");

QVariantList valores(const ChequePendente &c)
{
    // A null client is bound as a typed null int and a zero sale number as null. The order matches
    // kInsereCheque's columns and the pending SELECT's columns 1 to 13.
    return {c.banco, c.conta, c.cheque, c.fatura, c.codCli.isNull() ? QVariant(QMetaType(QMetaType::Int)) : c.codCli,
            c.nomeEmitente, c.vencimento, c.valor, c.emissao, c.vendedor, c.terminal, c.caixa,
            c.nfiscal == 0 ? QVariant(QMetaType(QMetaType::Int)) : QVariant(c.nfiscal)};
}

bool conflito(const QString &erro)
{
    const QString t = erro.toLower();
    return t.contains(QLatin1String("update conflict")) || t.contains(QLatin1String("deadlock"))
        || t.contains(QLatin1String("lock conflict"));
}

// One pass: the pending rows locked in a main transaction while the cheques database
// takes those it does not hold yet; the rows leave the main database only after its
// commit. A crash between the two commits leaves rows the next pass only deletes.
bool move(QSqlDatabase principal, QSqlDatabase cheques, QString &erro)
{
    Transacao tp(principal);
    if (!tp.ativa()) {
        erro = tp.erro();
        return false;
    }
    QSqlQuery q(principal);
    // WITH LOCK holds the rows in tp, so another terminal's pass on the same rows fails with a
    // conflict.
    if (!q.exec(QStringLiteral("SELECT ID, BANCO, CONTA, CHEQUE, FATURA, CODCLI, NOMEEMITENTE, VENCIMENTO, VALOR, "
                               "EMISSAO, VENDEDOR, TERMINAL, CAIXA, NFISCAL FROM CHEQUESPENDENTES ORDER BY ID WITH LOCK"))) {
        erro = q.lastError().text();
        return false;
    }
    QList<QPair<int, QVariantList>> pendentes;
    while (q.next()) {
        QVariantList v;
        // Skips ID at 0; v then lines up with kInsereCheque's parameters.
        for (int i = 1; i < 14; ++i)
            v << q.value(i);
        pendentes.append({q.value(0).toInt(), v});
    }
    if (q.lastError().isValid()) {
        erro = q.lastError().text();
        return false;
    }
    q.finish();
    // Nothing pending: the empty transaction is committed and the pass succeeds.
    if (pendentes.isEmpty()) {
        tp.commit();
        return true;
    }
    {
        Transacao tc(cheques);
        if (!tc.ativa()) {
            erro = tc.erro();
            return false;
        }
        QSqlQuery ja(cheques);
        for (const auto &p : pendentes) {
            const QVariantList &v = p.second;
            ja.prepare(kJaMovido);
            // The indexes pick bank, account, number, document, due date, amount, terminal and
            // session out of v.
            for (const QVariant &x : {v[0], v[1], v[2], v[3], v[6], v[7], v[10], v[11]})
                ja.addBindValue(x);
            if (!ja.exec() || !ja.next()) {
                erro = ja.lastError().text();
                return false;
            }
            // A cheque already held is not inserted again, but its pending row is still deleted
            // below.
            if (ja.value(0).toInt() > 0)
                continue;
            erro = ExecutaGravacao(cheques, kInsereCheque, v);
            if (!erro.isEmpty())
                return false;
        }
        // The cheques commit comes before the deletes. If the main commit then fails, the rows
        // remain, and the next pass finds them in CHEQUES and only deletes them.
        if (!tc.commit()) {
            erro = tc.erro();
            return false;
        }
    }
    for (const auto &p : pendentes) {
        erro = ExecutaGravacao(principal, QStringLiteral("DELETE FROM CHEQUESPENDENTES WHERE ID = ?"), {p.first});
        if (!erro.isEmpty())
            return false;
    }
    if (!tp.commit()) {
        erro = tp.erro();
        return false;
    }
    return true;
}

} // namespace

QString GravaChequePendente(QSqlDatabase principal, const ChequePendente &c)
{
    // The ID comes from the generator; the other values bind in valores() order.
    return ExecutaGravacao(principal,
                           QStringLiteral("INSERT INTO CHEQUESPENDENTES (ID, BANCO, CONTA, CHEQUE, FATURA, CODCLI, NOMEEMITENTE, "
                                          "VENCIMENTO, VALOR, EMISSAO, VENDEDOR, TERMINAL, CAIXA, NFISCAL) "
                                          "VALUES (GEN_ID(CHEQUESPENDENTES, 1), ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                           valores(c));
}

QString MoveChequesPendentes(QSqlDatabase principal, QSqlDatabase cheques)
{
    QString erro;
    // Another terminal moving the same rows makes a pass fail; the next finds them gone.
    for (int vez = 0; vez < 3; ++vez) {
        if (move(principal, cheques, erro))
            return {};
        if (!conflito(erro))
            return erro;
    }
    return erro;
}
