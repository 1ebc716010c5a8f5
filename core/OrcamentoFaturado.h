#pragma once
// The quote billed into the open sale: its number stays with the sale screen's state
// (TelaVenda.OrcamentoFaturado) until the sale is recorded, and both closings delete it
// inside the sale's own transaction, so a quote goes only with the sale that took it.
#include <QSqlDatabase>
#include <QString>

// What the closing shows when another sale took the quote first.
QString TextoOrcamentoNaoLocalizado();   // "  Pedido não Localizado...   "

enum class DesfechoOrcamento {
    Excluido,          // header and lines deleted (joined the caller's transaction)
    NaoLocalizado,     // the header is gone: another sale took it
    Falha,             // the database refused; erro holds why
};

// Deletes the header (one row, only while it is still there) and then its lines.
// numero 0: nothing to do, Excluido. Joins the caller's Transacao on db.
DesfechoOrcamento ExcluiOrcamentoFaturado(QSqlDatabase db, int numero, QString *erro = nullptr);
