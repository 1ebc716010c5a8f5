/*
 * Reads one customer's summary through a prepared Leitura and fills ResumoCliente only when a row
 * is found; a failed run leaves existe false and sets erro.
 */
#include "core/ResumoCliente.h"

#include "core/Leitura.h"

#include <QVariant>

ResumoCliente LeResumoCliente(QSqlDatabase db, int codigo)
{
    ResumoCliente c;
    // FIRST 1 with ORDER BY ID picks the lowest ID when several rows share a code.
    Leitura q(db, QStringLiteral("SELECT FIRST 1 CODIGO, NOME, ENDERECO, BAIRRO, CIDADE, ESTADO, FONE, BLOQUEADO "
                                 "FROM CLIENTES WHERE CODIGO = ? ORDER BY ID"),
              Leitura::Preparada);
    q.addBindValue(codigo);
    if (!q.exec()) {
        // An exec failure with blank text is reported as a lost connection, so erro is never empty
        // when the read failed.
        c.erro = q.erro().trimmed().isEmpty() ? QStringLiteral("Conexão com o banco de dados perdida") : q.erro();
        return c;
    }
    if (!q.next())
        return c;
    c.existe = true;
    c.codigo = q.value(0).toInt();
    c.nome = q.value(1).toString();
    c.endereco = q.value(2).toString();
    c.bairro = q.value(3).toString();
    c.cidade = q.value(4).toString();
    c.estado = q.value(5).toString();
    c.fone = q.value(6).toString();
    c.bloqueado = q.value(7).toString().trimmed();
    return c;
}
