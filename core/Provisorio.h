#pragma once
// PROVISORIO: stand-ins until the password hash lands on main; this file goes away then.
#include <QString>

inline QString CriaHashSenha(const QString &senha) { return QStringLiteral("$h$") + senha; }
inline bool EhHashSenha(const QString &valor) { return valor.startsWith(QStringLiteral("$h$")); }
inline bool ConfereHashSenha(const QString &senha, const QString &hash) { return hash == CriaHashSenha(senha); }
