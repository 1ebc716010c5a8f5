/*
 * Checks whether a whole number fits a smallint or integer column, and builds the message for one
 * that does not.
 */
#include "platform/LimiteInteiro.h"

#include <limits>

bool CabeNaColuna(qint64 valor, ColunaInteira coluna)
{
    // Any column other than Smallint is checked as 32-bit: 40000 fails Smallint (max 32767) but
    // passes Integer.
    if (coluna == ColunaInteira::Smallint)
        return valor >= std::numeric_limits<qint16>::min() && valor <= std::numeric_limits<qint16>::max();
    return valor >= std::numeric_limits<qint32>::min() && valor <= std::numeric_limits<qint32>::max();
}

QString ForaDoLimite(const QString &campo)
{
    return QStringLiteral("    Número fora do limite em \"%1\": nada foi consultado nem gravado.    ").arg(campo);
}
