/*
 * Reads and maintains the per-code stock kept in ESTSALDO and the per-code ledger totals in
 * ESTTOTAL. EstoqueProduto sums a code's signed ESTSALDO rows. DobraSeCrescido counts those rows
 * and, past LinhasAntesDeDobrar, calls DobraSaldo, which runs the block from ComandoDobraSaldo to
 * replace the code's rows in both tables by one summed row. RefazSaldo instead rebuilds both
 * tables from every ESTFIC row inside one transaction.
 */
#include "products/SaldoEstoque.h"

#include "core/Gravacao.h"
#include "core/Leitura.h"
#include "core/Transacao.h"


double EstoqueProduto(const QSqlDatabase &db, const QString &codigo, QString *erro)
{
    // COALESCE turns the null SUM of a code with no rows into 0.
    Leitura q(db, QStringLiteral("SELECT COALESCE(SUM(QTD), 0) FROM ESTSALDO WHERE CODIGO = ?"), Leitura::Preparada);
    q.addBindValue(codigo);
    double estoque = 0;
    if (q.exec() && q.next()) {
        estoque = q.value(0).toDouble();
        // erro is cleared on success, so a string reused across calls carries no old text.
        if (erro)
            erro->clear();
    } else if (erro) {
        *erro = q.erro();
    }
    return estoque;
}

void DobraSeCrescido(const QSqlDatabase &db, const QString &codigo)
{
    Leitura q(db, QStringLiteral("SELECT COUNT(*) FROM ESTSALDO WHERE CODIGO = ?"), Leitura::Preparada);
    q.addBindValue(codigo);
    // With LinhasAntesDeDobrar at 32, the fold runs once a code reaches 33 rows; a failed count
    // just skips the fold.
    if (q.exec() && q.next() && q.value(0).toInt() > LinhasAntesDeDobrar)
        DobraSaldo(db, codigo);   // a failed fold is undone alone; the transaction goes on
}

// Each cursor deletes exactly the rows it reads while summing them. ESTSALDO gets its one row back
// only when rows were read and the sum is not 0, so rows 5 and -5 leave nothing. ESTTOTAL gets its
// row back while the count or either sum is not 0.
QString ComandoDobraSaldo()
{
    // The totals of ESTTOTAL are folded with the stock, in the same statement; they keep
    // a row while the code has ledger rows, even when its stock adds up to 0.
    return QStringLiteral(
        "EXECUTE BLOCK (C VARCHAR(14) = ?) AS "
        "DECLARE S DOUBLE PRECISION = 0; DECLARE Q DOUBLE PRECISION; DECLARE N INTEGER = 0; "
        "DECLARE E DOUBLE PRECISION = 0; DECLARE X DOUBLE PRECISION = 0; DECLARE L INTEGER = 0; "
        "DECLARE QE DOUBLE PRECISION; DECLARE QX DOUBLE PRECISION; DECLARE QL INTEGER; DECLARE M INTEGER = 0; "
        "BEGIN "
        "  FOR SELECT QTD FROM ESTSALDO WHERE CODIGO = :C INTO :Q AS CURSOR K DO "
        "  BEGIN "
        "    DELETE FROM ESTSALDO WHERE CURRENT OF K; "
        "    S = S + COALESCE(Q, 0); N = N + 1; "
        "  END "
        "  IF (N > 0 AND S <> 0) THEN INSERT INTO ESTSALDO (CODIGO, QTD) VALUES (:C, :S); "
        "  FOR SELECT ENTRADA, SAIDA, LINHAS FROM ESTTOTAL WHERE CODIGO = :C INTO :QE, :QX, :QL AS CURSOR T DO "
        "  BEGIN "
        "    DELETE FROM ESTTOTAL WHERE CURRENT OF T; "
        "    E = E + COALESCE(QE, 0); X = X + COALESCE(QX, 0); L = L + COALESCE(QL, 0); M = M + 1; "
        "  END "
        "  IF (M > 0 AND (L <> 0 OR E <> 0 OR X <> 0)) THEN "
        "    INSERT INTO ESTTOTAL (CODIGO, ENTRADA, SAIDA, LINHAS) VALUES (:C, :E, :X, :L); "
        "END");
}

bool DobraSaldo(const QSqlDatabase &db, const QString &codigo)
{
    // ExecutaGravacao gives an empty text on success, so the result is whether no error came back.
    return ExecutaGravacao(db, ComandoDobraSaldo(), {codigo}).isEmpty();
}

QString RefazSaldo(const QSqlDatabase &db)
{
    // The kept tables rebuilt whole or left as they were.
    Transacao t(db);
    // When no transaction can be opened, its error returns before any table is touched.
    if (!t.ativa())
        return t.erro();
    // Each table is emptied before it is refilled from ESTFIC. The first failing statement returns
    // its text before the commit is reached.
    for (const QString &sql :
         {QStringLiteral("DELETE FROM ESTSALDO"),
          QStringLiteral("INSERT INTO ESTSALDO (CODIGO, QTD) SELECT CODIGO, "
                         "SUM(COALESCE(ENTRADA, 0) - COALESCE(SAIDA, 0)) FROM ESTFIC GROUP BY CODIGO"),
          QStringLiteral("DELETE FROM ESTTOTAL"),
          QStringLiteral("INSERT INTO ESTTOTAL (CODIGO, ENTRADA, SAIDA, LINHAS) SELECT CODIGO, "
                         "SUM(COALESCE(ENTRADA, 0)), SUM(COALESCE(SAIDA, 0)), COUNT(*) FROM ESTFIC GROUP BY CODIGO")}) {
        const QString erro = ExecutaGravacao(db, sql, {});
        if (!erro.isEmpty())
            return erro;
    }
    // An empty string means both tables were rebuilt and committed.
    return t.commit() ? QString() : t.erro();
}
