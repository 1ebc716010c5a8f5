#pragma once
// Operator passwords as stored in QUINTOR.SENHA: a salted PBKDF2 hash written as one
// text, "pbkdf2-sha256$<iterations>$<salt>$<hash>" (salt and hash in base64). Rows
// from older data may still hold the plain password (up to 10 characters); a stored
// hash is always longer than that, so the two never mix.
// Passwords are compared trimmed and in upper case: both calls normalise.
#include <QString>

// The longest password an operator types, the same in the users form, the login and
// the re-authentication: a password set there is taken whole at both.
constexpr int TamanhoSenha = 40;

// The stored form of a password (about 90 characters; SENHA holds 120).
QString GeraHashSenha(const QString &senha);

// True when the typed password matches the stored value, hash or plain.
bool ConfereSenha(const QString &digitada, const QString &guardada);

// True when the stored value is in the hash form (false for a plain password).
bool EhHashSenha(const QString &guardada);
