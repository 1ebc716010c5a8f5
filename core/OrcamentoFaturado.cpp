/*
 * Deletes a billed quote's header and then its lines through ExecutaGravacao on the caller's
 * connection. The header goes first, so a quote another sale already took is caught before any
 * line is touched.
 */
#include "core/OrcamentoFaturado.h"

#include "core/Gravacao.h"

QString TextoOrcamentoNaoLocalizado()
{
    return QStringLiteral("  Pedido não Localizado...   ");
}

DesfechoOrcamento ExcluiOrcamentoFaturado(QSqlDatabase db, int numero, QString *erro)
{
    // Number 0 means no quote was billed into the sale, so there is nothing to delete.
    if (numero == 0)
        return DesfechoOrcamento::Excluido;
    int linhas = 0;
    QString e = ExecutaGravacao(db, QStringLiteral("DELETE FROM ORCAPED WHERE ID = ?"), {numero}, &linhas);
    // A header delete that changed no row means the quote is already gone, and its lines are then
    // left alone.
    if (e.isEmpty() && linhas != 1) {
        if (erro)
            *erro = TextoOrcamentoNaoLocalizado();
        return DesfechoOrcamento::NaoLocalizado;
    }
    if (e.isEmpty())
        e = ExecutaGravacao(db, QStringLiteral("DELETE FROM ORCAITEM WHERE ORCA = ?"), {numero});
    if (!e.isEmpty()) {
        if (erro)
            *erro = e;
        return DesfechoOrcamento::Falha;
    }
    return DesfechoOrcamento::Excluido;
}
