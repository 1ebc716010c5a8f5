#pragma once
// PROVISORIO: stand-ins until the session record, the rights test and the password
// hash land on main; this file goes away then.
#include <QString>

#include "core/Sessao.h"

inline QString TemAcesso(int mascara, int bit)
{
    static const int bits[] = {1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024};
    for (int b : bits)
        if (b == bit)
            return (mascara & bit) ? QStringLiteral("S") : QStringLiteral("N");
    return QStringLiteral("N");
}

inline QString FormataNumeroDireita(const QString &, int largura, double valor)
{
    QString s = QString::number(qint64(valor)).rightJustified(3, QLatin1Char('0'));
    return s.rightJustified(largura, QLatin1Char(' '));
}

inline QString CriaHashSenha(const QString &senha) { return QStringLiteral("$h$") + senha; }
inline bool EhHashSenha(const QString &valor) { return valor.startsWith(QStringLiteral("$h$")); }
inline bool ConfereHashSenha(const QString &senha, const QString &hash) { return hash == CriaHashSenha(senha); }
