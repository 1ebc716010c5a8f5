/*
 * Gives the join text; NOT EXISTS keeps only the lowest-ID product of each code.
 */
#include "core/JuncaoProduto.h"

QString JuncaoProdutoDaFicha()
{
    return QStringLiteral(" LEFT JOIN PRODUTOS P ON P.CODIGO = E.CODIGO AND NOT EXISTS "
                          "(SELECT 1 FROM PRODUTOS P2 WHERE P2.CODIGO = E.CODIGO AND P2.ID < P.ID) ");
}
