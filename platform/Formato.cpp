/*
 * Turns numbers and dates into text in the program's format and reads them back. decompoe splits a
 * double into at most 15 significant decimal digits, arredonda rounds them half away from zero,
 * and FormataValor lays them out by a mask that secoes splits, le reads and aplica writes, with
 * ',' for decimals and '.' for thousands. The readers take a comma as the decimal separator;
 * LeData reads day/month/year with short years windowed around the current year, and FormataData
 * writes d, m, y, h, n and s runs. Cents and thousandths use the same rounding.
 */
#include "platform/Formato.h"

#include "platform/Relogio.h"

#include <QRegularExpression>
#include <charconv>
#include <cmath>
#include <cstring>
#include <cstdlib>

namespace {

// A value as decimal digits: 0.d1d2d3... x 10^exp, at most 15 significant digits,
// no trailing zeros; empty digits for zero.
struct Decimal {
    bool negativo = false;
    // For 12.5, digitos is "125" and exp is 2, meaning 0.125 × 10^2.
    QByteArray digitos;
    int exp = 0;
};

Decimal decompoe(double valor)
{
    Decimal d;
    if (!std::isfinite(valor) || valor == 0.0)
        return d;
    d.negativo = valor < 0;
    // d.dddddddddddddde+XX, rounded as printf's "%.14e" rounds, without printf's cost:
    // every amount of a sale line passes here.
    char buf[64];
    // For example, 12.5 gives "1.25000000000000e+01": one digit, the point, 14 digits, then the
    // exponent from buf[16].
    const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf - 1, std::fabs(valor), std::chars_format::scientific, 14);
    *r.ptr = '\0';
    buf[1] = buf[0];   // the digits side by side, over the point
    int n = 15;
    // Trailing zeros are trimmed from the 15th digit down; for 12.5 three digits remain.
    while (n > 0 && buf[n] == '0')
        --n;
    d.digitos = QByteArray(buf + 1, n);
    // The exponent is read after the 'e', which is always at buf[16]. One is added because digitos
    // is read as 0.ddd, so e+01 becomes exp 2.
    d.exp = std::atoi(std::strchr(buf + 16, 'e') + 1) + 1;
    return d;
}

// Rounds the magnitude half away from zero at `casas` decimals; gives the integer
// digits (no leading zeros, empty for 0) and exactly `casas` decimal digits.
void arredonda(const Decimal &d, int casas, QByteArray &inteiro, QByteArray &fracao)
{
    QByteArray dig = d.digitos;
    int exp = d.exp;
    // For 12.5 at 0 decimals, manter is 2 + 0 = 2: "125" is cut to "12" and the dropped '5' rounds
    // it up to "13".
    const int manter = exp + casas;   // digits kept
    // A value whose first digit lies past the last kept place is zero: 0.004 (exp -2) at 0
    // decimals gives manter -2. With manter 0 the first digit still decides, so 0.6 at 0 decimals
    // becomes 1.
    if (dig.isEmpty() || manter < 0) {
        dig.clear();
    } else if (manter < dig.size()) {
        const bool sobe = dig.at(manter) >= '5';
        dig.truncate(manter);
        if (sobe) {
            int i = dig.size() - 1;
            while (i >= 0 && dig.at(i) == '9') {
                dig[i] = '0';
                --i;
            }
            if (i >= 0) {
                dig[i] = char(dig.at(i) + 1);
            } else {
                // All nines carried over: 9.96 at 1 decimal keeps "99", carries to "00" and
                // becomes "100" with exp 2, giving integer "10" and fraction "0".
                dig.prepend('1');
                ++exp;
            }
        }
    }
    // Trailing zeros go, since exp alone places the digits and the fraction is padded back to
    // casas below.
    while (!dig.isEmpty() && dig.endsWith('0'))
        dig.chop(1);
    if (dig.isEmpty()) {
        inteiro.clear();
        fracao = QByteArray(casas, '0');
        return;
    }
    // Integer part: the first exp digits.
    if (exp <= 0) {
        inteiro.clear();
        fracao = QByteArray(-exp, '0') + dig;
    } else if (exp >= dig.size()) {
        inteiro = dig + QByteArray(exp - dig.size(), '0');
        fracao.clear();
    } else {
        inteiro = dig.left(exp);
        fracao = dig.mid(exp);
    }
    if (fracao.size() < casas)
        fracao.append(QByteArray(casas - fracao.size(), '0'));
    fracao.truncate(casas);
}

QStringList secoes(const QString &mascara)
{
    QStringList lista;
    QString atual;
    QChar aspa;
    for (const QChar c : mascara) {
        if (!aspa.isNull()) {
            if (c == aspa)
                aspa = QChar();
        } else if (c == u'\'' || c == u'"') {
            aspa = c;
        } else if (c == u';') {
            lista << atual;
            atual.clear();
            continue;
        }
        atual += c;
    }
    lista << atual;
    return lista;
}

// Read from a section by le: "#,##0.00" gives inteiros 4, obrigatorios 1, decimais 2,
// decObrigatorios 2 and milhar true.
struct Leitura {
    int inteiros = 0;        // placeholders before the decimal point
    int obrigatorios = 0;    // of them, from the first "0" on
    int decimais = 0;        // placeholders after the point
    int decObrigatorios = 0; // up to the last "0" after the point
    bool milhar = false;
};

Leitura le(const QString &s)
{
    Leitura l;
    bool ponto = false;
    bool zero = false;
    QChar aspa;
    for (const QChar c : s) {
        if (!aspa.isNull()) {
            if (c == aspa)
                aspa = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"') {
            aspa = c;
        } else if (c == u'0' || c == u'#') {
            if (ponto) {
                ++l.decimais;
                if (c == u'0')
                    l.decObrigatorios = l.decimais;
            } else {
                ++l.inteiros;
                if (c == u'0')
                    zero = true;
                if (zero)
                    ++l.obrigatorios;
            }
        } else if (c == u'.') {
            ponto = true;
        } else if (c == u',' && !ponto) {
            l.milhar = true;
        }
    }
    return l;
}

// Lays out the rounded digits on the section. Integer digits are aligned to the right of the
// integer placeholders, and those that do not fit are all written at the first placeholder, or at
// the point, or at the end when the section has none. With "#,##0.00" and 1234567.891, sobra is 3:
// the first placeholder writes "1.234.", the next three write "567", then ",89" follows, giving
// "1.234.567,89".
QString aplica(const QString &s, const Leitura &l, const QByteArray &inteiroBruto, const QByteArray &fracaoBruta)
{
    QByteArray inteiro = inteiroBruto;
    // Mandatory zeros pad the integer, so "000" with 5 gives "005"; a '#' with no digit under it
    // writes nothing.
    if (inteiro.size() < l.obrigatorios)
        inteiro.prepend(QByteArray(l.obrigatorios - inteiro.size(), '0'));
    QByteArray fracao = fracaoBruta;
    // Optional decimals drop their zeros: with "0.##", 2.5 is written "2,5" and 2 is written "2",
    // with no comma.
    while (fracao.size() > l.decObrigatorios && fracao.endsWith('0'))
        fracao.chop(1);

    QString r;
    int proximo = 0;                       // next integer digit to write
    const int sobra = qMax(0, int(inteiro.size()) - l.inteiros);
    int lugar = 0;                         // integer placeholder index
    int dec = 0;
    bool ponto = false;
    auto escreveDigito = [&](int i) {
        r += QLatin1Char(inteiro.at(i));
        const int resto = int(inteiro.size()) - 1 - i;
        if (l.milhar && resto > 0 && resto % 3 == 0)
            r += u'.';
    };
    auto escreveSobra = [&]() {
        for (; proximo < sobra; ++proximo)
            escreveDigito(proximo);
    };
    QChar aspa;
    for (const QChar c : s) {
        if (!aspa.isNull()) {
            if (c == aspa)
                aspa = QChar();
            else
                r += c;
            continue;
        }
        if (c == u'\'' || c == u'"') {
            aspa = c;
        } else if ((c == u'0' || c == u'#') && !ponto) {
            if (lugar == 0)
                escreveSobra();
            // placeholder `lugar` stands for digit (size - inteiros + lugar)
            const int i = int(inteiro.size()) - l.inteiros + lugar;
            if (i >= 0) {
                escreveDigito(i);
                proximo = i + 1;
            }
            ++lugar;
        } else if ((c == u'0' || c == u'#') && ponto) {
            if (dec < fracao.size())
                r += QLatin1Char(fracao.at(dec));
            ++dec;
        } else if (c == u'.') {
            if (!ponto) {
                ponto = true;
                if (lugar == 0)
                    escreveSobra();
                if (!fracao.isEmpty())
                    r += u',';
            }
        } else if (c == u',') {
            // the thousands flag; not written
        } else {
            r += c;
        }
    }
    if (lugar == 0 && !ponto)
        escreveSobra();
    return r;
}

} // namespace

QString FormataValor(const QString &mascara, double valor)
{
    if (!std::isfinite(valor))
        return std::isnan(valor) ? QStringLiteral("NAN") : (valor > 0 ? QStringLiteral("INF") : QStringLiteral("-INF"));
    const QStringList sec = secoes(mascara);
    if (mascara.isEmpty())
        return TextoNumero(valor);

    const Decimal d = decompoe(valor);
    // Section 0 is for positive values, 1 for negative and 2 for zero; a missing or empty section
    // falls back to the first.
    int indice = d.digitos.isEmpty() ? 2 : (d.negativo ? 1 : 0);
    if (indice >= sec.size() || sec.at(indice).isEmpty())
        indice = 0;
    QString s = sec.at(indice);
    Leitura l = le(s);
    QByteArray inteiro, fracao;
    arredonda(d, l.decimais, inteiro, fracao);
    auto ehZero = [&]() { return inteiro.isEmpty() && QByteArray(fracao).replace('0', "").isEmpty(); };
    bool zero = ehZero();
    // A value that only rounds to zero under its section moves to the zero section and is rounded
    // again with that section's decimals: -0.001 with "0.00;-0.00;'nil'" gives nil.
    if (zero && indice != 2 && sec.size() > 2 && !sec.at(2).isEmpty()) {
        indice = 2;
        s = sec.at(2);
        l = le(s);
        arredonda(d, l.decimais, inteiro, fracao);
        zero = ehZero();
    }
    QString r = aplica(s, l, inteiro, fracao);
    // Only section 0 gets the '-'. A negative section writes its own signs as literals, and a
    // value rounded to zero gets none, so -0.001 with "0.00" gives "0,00".
    if (d.negativo && !zero && indice == 0)
        r.prepend(u'-');
    return r;
}

QString TextoNumero(double valor)
{
    // NaN and the infinities come out as the words FormataValor writes for them.
    if (!std::isfinite(valor))
        return FormataValor(QStringLiteral("0"), valor);
    const Decimal d = decompoe(valor);
    if (d.digitos.isEmpty())
        return QStringLiteral("0");
    QString r;
    if (d.negativo)
        r += u'-';
    const QString dig = QString::fromLatin1(d.digitos);
    // Values of 10^15 and up, or below 10^-5, take the exponent form: 1.5e20 has digits "15" and
    // exp 21, giving "1,5E20", while 0.00001 (exp -4) stays "0,00001".
    if (d.exp > 15 || d.exp < -4) {
        r += dig.left(1);
        if (dig.size() > 1)
            r += u',' + dig.mid(1);
        r += u'E' + QString::number(d.exp - 1);
    } else if (d.exp <= 0) {
        r += QStringLiteral("0,") + QString(-d.exp, u'0') + dig;
    } else if (d.exp >= dig.size()) {
        r += dig + QString(d.exp - dig.size(), u'0');
    } else {
        r += dig.left(d.exp) + u',' + dig.mid(d.exp);
    }
    return r;
}

// The blanks and digits of the readers below: ASCII only (tab to carriage return, space).
static bool ehBranco(QChar c) { return c == u' ' || (c.unicode() >= 9 && c.unicode() <= 13); }
static bool ehDigito(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }

static qsizetype digitos(const QString &t, qsizetype i)
{
    while (i < t.size() && ehDigito(t.at(i)))
        ++i;
    return i;
}

// From i: an optional sign, then digits. The index after them; antes where the digits start.
static qsizetype sinalEDigitos(const QString &t, qsizetype i, qsizetype &antes)
{
    if (i < t.size() && (t.at(i) == u'+' || t.at(i) == u'-'))
        ++i;
    antes = i;
    return digitos(t, i);
}

// Blanks, [+-], digits with at most one comma among or after them (or a comma and
// digits), an optional exponent, blanks; read by hand: it runs at each key of a sale.
bool LeValor(const QString &texto, double &valor)
{
    // Only a comma is a decimal separator, and no thousands mark is accepted: "1.234" fails at the
    // point.
    const qsizetype n = texto.size();
    qsizetype i = 0;
    while (i < n && ehBranco(texto.at(i)))
        ++i;
    const qsizetype inicio = i;
    qsizetype antes = i;
    i = sinalEDigitos(texto, i, antes);
    const bool inteiro = i > antes;
    if (i < n && texto.at(i) == u',') {
        const qsizetype fracao = ++i;
        i = digitos(texto, i);
        // Either side of the comma may be empty, but not both: "5," and ",5" are read, while ","
        // alone fails.
        if (!inteiro && i == fracao)
            return false;
    } else if (!inteiro) {
        return false;
    }
    if (i < n && (texto.at(i) == u'e' || texto.at(i) == u'E')) {
        qsizetype j = i + 1;
        if (j < n && (texto.at(j) == u'+' || texto.at(j) == u'-'))
            ++j;
        const qsizetype k = digitos(texto, j);
        if (k > j)
            i = k;
    }
    const qsizetype fim = i;
    while (i < n && ehBranco(texto.at(i)))
        ++i;
    if (i != n)
        return false;
    QString t = texto.mid(inicio, fim - inicio);
    t.replace(u',', u'.');
    bool ok = false;
    const double v = t.toDouble(&ok);   // QString::toDouble reads the C form
    // A value beyond the range of a double, such as "1e400", is refused.
    if (!ok || !std::isfinite(v))
        return false;
    valor = v;
    return true;
}

double LeValor(const QString &texto, bool *ok)
{
    double v = 0;
    const bool lido = LeValor(texto, v);
    if (ok)
        *ok = lido;
    return lido ? v : 0.0;
}

double LeValorOu(const QString &texto, double padrao)
{
    double v = 0;
    return LeValor(texto, v) ? v : padrao;
}

// Spaces, [+-], digits, and nothing after but one line end.
bool LeInteiro(const QString &texto, int &valor)
{
    const qsizetype n = texto.size();
    qsizetype i = 0;
    // Unlike LeValor, only spaces may lead and nothing may trail but a single '\n', so "7 " and
    // "7\r\n" fail.
    while (i < n && texto.at(i) == u' ')
        ++i;
    const qsizetype inicio = i;
    qsizetype antes = i;
    i = sinalEDigitos(texto, i, antes);
    if (i == antes || !(i == n || (i == n - 1 && texto.at(i) == u'\n')))
        return false;
    bool ok = false;
    // The digits are read as 64-bit first, so "3000000000" is refused by the range check instead
    // of wrapping.
    const qlonglong v = QStringView(texto).mid(inicio, i - inicio).toLongLong(&ok);
    if (!ok || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return false;
    valor = int(v);
    return true;
}

int LeInteiroOu(const QString &texto, int padrao)
{
    int v = 0;
    return LeInteiro(texto, v) ? v : padrao;
}

bool LeValorInteiro(const QString &texto, int &valor)
{
    double v = 0;
    // Any text LeValor reads counts when the value is whole: "2,0" gives 2 and "1e3" gives 1000,
    // but "2,5" fails.
    if (!LeValor(texto, v) || !std::isfinite(v) || v != std::trunc(v) || v < std::numeric_limits<int>::min()
        || v > std::numeric_limits<int>::max())
        return false;
    valor = int(v);
    return true;
}

int LeValorInteiroOu(const QString &texto, int padrao)
{
    int v = 0;
    return LeValorInteiro(texto, v) ? v : padrao;
}

double Arredonda(double valor, int casas)
{
    const Decimal d = decompoe(valor);
    QByteArray inteiro, fracao;
    arredonda(d, casas, inteiro, fracao);
    // The rounded digits are read back as text, so the rounding follows the decimal digits: 2.675,
    // stored just below 2.675, has digits "2675" and becomes 2.68.
    QByteArray t = (inteiro.isEmpty() ? QByteArray("0") : inteiro);
    if (!fracao.isEmpty())
        t += '.' + fracao;
    const double v = t.toDouble();
    return d.negativo ? -v : v;
}

// The value as a whole number of 10^-casas units, by the rounding above.
static qint64 emUnidades(double valor, int casas, qint64 escala)
{
    const Decimal d = decompoe(valor);
    QByteArray inteiro, fracao;
    arredonda(d, casas, inteiro, fracao);
    // Centavos(12.345): digits "12345" round to integer "12" and fraction "35", giving 1235.
    const qint64 n = (inteiro.isEmpty() ? 0 : inteiro.toLongLong()) * escala + fracao.toLongLong();
    return d.negativo ? -n : n;
}

qint64 Milesimos(double valor) { return emUnidades(valor, 3, 1000); }

double DeMilesimos(qint64 milesimos) { return double(milesimos) / 1000.0; }

qint64 Centavos(double valor) { return emUnidades(valor, 2, 100); }

double DeCentavos(qint64 centavos) { return double(centavos) / 100.0; }

// ---- Dates ----

QDate LeData(const QString &texto, int anoAtual)
{
    // Day and month of one to four digits each, and an optional year, separated by '/' with blanks
    // allowed around them.
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,4})/(\\d{1,4})(?:/(\\d{1,4}))?\\s*$"));
    const auto m = re.match(texto);
    if (!m.hasMatch())
        return {};
    const int dia = m.captured(1).toInt();
    const int mes = m.captured(2).toInt();
    int ano = anoAtual;
    if (m.hasCaptured(3) && !m.captured(3).isEmpty()) {
        ano = m.captured(3).toInt();
        // A year of one or two digits is placed in the hundred years starting at anoAtual - 50.
        // With base 1975, "74" becomes 1974, which is below the base, so it moves to 2074, while
        // "75" stays 1975. Three or four digits are taken as they stand.
        if (m.captured(3).size() <= 2) {
            const int base = anoAtual - 50;
            ano += base / 100 * 100;
            if (ano < base)
                ano += 100;
        }
    }
    if (ano < 1)
        return {};
    return QDate(ano, mes, dia);   // invalid when the day or month does not exist
}

QDate LeData(const QString &texto) { return LeData(texto, Relogio::Hoje().year()); }

QString FormataData(const QString &mascara, const QDateTime &quando)
{
    const QDate d = quando.date();
    const QTime t = quando.time();
    QString r;
    bool depoisDaHora = false;
    const int n = int(mascara.size());
    int i = 0;
    auto doisDigitos = [](int v) { return QString::number(v).rightJustified(2, u'0'); };
    while (i < n) {
        const QChar c = mascara.at(i);
        const QChar lc = c.toLower();
        if (c == u'\'' || c == u'"') {
            const int fim = mascara.indexOf(c, i + 1);
            const int ate = fim < 0 ? n : fim;
            r += mascara.mid(i + 1, ate - i - 1);
            i = ate + 1;
            continue;
        }
        int k = i;
        while (k < n && mascara.at(k).toLower() == lc)
            ++k;
        const int conta = k - i;
        if (lc == u'd') {
            r += conta >= 2 ? doisDigitos(d.day()) : QString::number(d.day());
            depoisDaHora = false;
        } else if (lc == u'm') {
            // An 'm' run right after an hour token is minutes, so "hh:mm" writes minutes and
            // "dd/mm" writes the month; literals between them do not reset this.
            if (depoisDaHora)
                r += conta >= 2 ? doisDigitos(t.minute()) : QString::number(t.minute());
            else
                r += conta >= 2 ? doisDigitos(d.month()) : QString::number(d.month());
            depoisDaHora = false;
        } else if (lc == u'y') {
            // One or two 'y' give the last two digits of the year; three or more give the year
            // padded to four digits.
            r += conta >= 3 ? QString::number(d.year()).rightJustified(4, u'0') : doisDigitos(d.year() % 100);
            depoisDaHora = false;
        } else if (lc == u'h') {
            r += conta >= 2 ? doisDigitos(t.hour()) : QString::number(t.hour());
            depoisDaHora = true;
        } else if (lc == u'n') {
            r += conta >= 2 ? doisDigitos(t.minute()) : QString::number(t.minute());
            depoisDaHora = false;
        } else if (lc == u's') {
            r += conta >= 2 ? doisDigitos(t.second()) : QString::number(t.second());
            depoisDaHora = false;
        } else {
            r += mascara.mid(i, conta);
        }
        i = k;
    }
    return r;
}

QString FormataData(const QString &mascara, const QDate &dia) { return FormataData(mascara, QDateTime(dia, QTime(0, 0))); }

QString TextoData(const QDate &dia) { return dia.isValid() ? FormataData(QStringLiteral("dd/mm/yy"), dia) : QString(); }

QString TextoHora(const QTime &hora) { return FormataData(QStringLiteral("hh:nn:ss"), QDateTime(QDate(2000, 1, 1), hora)); }

QString TextoDataHora(const QDateTime &quando)
{
    if (quando.time() == QTime(0, 0))
        return TextoData(quando.date());
    return TextoData(quando.date()) + u' ' + TextoHora(quando.time());
}
