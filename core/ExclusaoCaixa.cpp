/*
 * Carries out the two-step session delete. A note is inserted in the station's database; the
 * finishing pass takes each note, probes the main database's session tables for rows left, then
 * drops CONTDATA and the note together in one local transaction.
 */
#include "core/ExclusaoCaixa.h"

#include "core/Gravacao.h"
#include "core/Leitura.h"
#include "core/Transacao.h"

#include <QList>
#include <QPair>

const char *const TabelasDoCaixa[5] = {"ESTFIC", "FATURA", "RECARQ", "SANGRIA", "DESPKESA"};

QString AnotaExclusaoCaixa(QSqlDatabase local, int terminal, int caixa)
{
    return ExecutaGravacao(local, QStringLiteral("INSERT INTO EXCLUSAOCAIXA (TERMINAL, CAIXA) VALUES (?, ?)"),
                           {terminal, caixa});
}

QString TerminaExclusoesCaixa(QSqlDatabase principal, QSqlDatabase local)
{
    // The notes are collected first and the read ends with its scope, before the loop deletes from
    // EXCLUSAOCAIXA.
    QList<QPair<int, int>> notas;
    {
        Leitura q(local, QStringLiteral("SELECT DISTINCT TERMINAL, CAIXA FROM EXCLUSAOCAIXA"));
        if (!q.exec())
            return q.erro();
        while (q.next())
            notas.append({q.value(0).toInt(), q.value(1).toInt()});
    }
    for (const auto &[terminal, caixa] : std::as_const(notas)) {
        bool restam = false;
        {
            // All five probes run inside one Instantaneo scope on the main database, which closes
            // before the local transaction opens.
            Instantaneo instante(principal);
            for (const char *tabela : TabelasDoCaixa) {
                Leitura q(principal, QStringLiteral("SELECT FIRST 1 1 FROM %1 WHERE TERMINAL = ? AND CAIXA = ?")
                                         .arg(QLatin1String(tabela)));
                q.addBindValue(terminal);
                q.addBindValue(caixa);
                if (!q.exec())
                    return q.erro();
                if (q.next()) {
                    restam = true;
                    break;
                }
            }
        }
        // Each note gets its own local transaction. If one note fails, the pass returns at once:
        // notes already finished stay committed, and the rest wait for the next pass.
        Transacao t(local);
        if (!t.ativa())
            return t.erro();
        // Rows left in the main database: its delete never committed, the session stays.
        QString erro = restam ? QString()
                              : ExecutaGravacao(local, QStringLiteral("DELETE FROM CONTDATA WHERE CAIXA = ?"), {caixa});
        if (erro.isEmpty())
            erro = ExecutaGravacao(local, QStringLiteral("DELETE FROM EXCLUSAOCAIXA WHERE TERMINAL = ? AND CAIXA = ?"),
                                   {terminal, caixa});
        if (!erro.isEmpty())
            return erro;
        if (!t.commit())
            return t.erro();
    }
    return {};
}
