/*
 * Hashes and checks operator passwords with PBKDF2-SHA256 through QPasswordDigestor. separa parses
 * a stored value and GeraHashSenha writes one. ConfereSenha re-derives with the stored iteration
 * count, salt and hash length, so values made with other parameters still verify.
 */
#include "core/Senha.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

static const QString Prefixo = QStringLiteral("pbkdf2-sha256");
static constexpr int Iteracoes = 20000;      // one hash per matching row at login
static constexpr int MaxIteracoes = 1000000;  // a stored value cannot make login hang
static constexpr int TamanhoSal = 16;
static constexpr int TamanhoHash = 32;

// Both the hash and the plain fallback compare trimmed upper case, so "  abc " and "ABC" give the
// same bytes.
static QByteArray normaliza(const QString &senha)
{
    return senha.trimmed().toUpper().toUtf8();
}

static QByteArray deriva(const QByteArray &senha, const QByteArray &sal, int iteracoes, int tamanho)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, senha, sal, iteracoes, quint64(tamanho));
}

struct Partes {
    int iteracoes = 0;
    QByteArray sal;
    QByteArray hash;
};

static bool separa(const QString &guardada, Partes &p)
{
    // Exactly four '$' parts are expected: prefix, iterations, salt and hash; any extra '$' fails
    // the parse.
    const QStringList l = guardada.trimmed().split(QLatin1Char('$'));
    if (l.size() != 4 || l.at(0) != Prefixo)
        return false;
    bool ok = false;
    p.iteracoes = l.at(1).toInt(&ok);
    if (!ok || p.iteracoes < 1 || p.iteracoes > MaxIteracoes)
        return false;
    const auto sal = QByteArray::fromBase64Encoding(l.at(2).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto hash = QByteArray::fromBase64Encoding(l.at(3).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // Base64 errors, an empty salt, or a hash outside 16 to 64 bytes make the value count as not a
    // hash.
    if (!sal || !hash || sal.decoded.isEmpty() || hash.decoded.size() < 16 || hash.decoded.size() > 64)
        return false;
    p.sal = sal.decoded;
    p.hash = hash.decoded;
    return true;
}

QString GeraHashSenha(const QString &senha)
{
    QByteArray sal(TamanhoSal, Qt::Uninitialized);
    // The 16 salt bytes are filled as four 32-bit words from the system generator.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(sal.data()), TamanhoSal / 4);
    const QByteArray hash = deriva(normaliza(senha), sal, Iteracoes, TamanhoHash);
    // A 16-byte salt is 24 base64 characters and the 32-byte hash is 44, so the text is
    // 13+1+5+1+24+1+44 = 89 characters.
    return Prefixo + QLatin1Char('$') + QString::number(Iteracoes) + QLatin1Char('$')
           + QString::fromLatin1(sal.toBase64()) + QLatin1Char('$') + QString::fromLatin1(hash.toBase64());
}

bool EhHashSenha(const QString &guardada)
{
    Partes p;
    return separa(guardada, p);
}

bool ConfereSenha(const QString &digitada, const QString &guardada)
{
    Partes p;
    if (!separa(guardada, p)) {
        // A plain password from older data. Anything that merely looks like a hash
        // but does not parse is refused rather than compared as text.
        if (guardada.trimmed().startsWith(Prefixo + QLatin1Char('$')))
            return false;
        return guardada.trimmed().toUpper() == digitada.trimmed().toUpper();
    }
    // Asking for the stored length makes calculado exactly as long as p.hash, which the loop below
    // indexes.
    const QByteArray calculado = deriva(normaliza(digitada), p.sal, p.iteracoes, int(p.hash.size()));
    // Compare every byte so the time taken says nothing about the stored hash.
    unsigned char dif = 0;
    for (qsizetype i = 0; i < calculado.size(); ++i)
        dif |= static_cast<unsigned char>(calculado.at(i) ^ p.hash.at(i));
    return dif == 0 && calculado.size() == p.hash.size();
}
