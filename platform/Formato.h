#pragma once
// Numbers and dates as the program shows and reads them, with Brazilian settings
// whatever the machine's locale: decimal comma, thousands point, dates "dd/mm/yy".
//
// Number masks: "0" a digit always shown, "#" a digit shown when significant, the
// first "." the decimal comma, any "," before it turns on the thousands point,
// '...' or "..." literal text, ";" separates the positive;negative;zero sections;
// every other character ("%", "m2", blanks) is written where it stands.
// A value is first taken to 15 significant digits, then rounded half away from
// zero at the mask's last decimal: 2,675 with "0.00" shows "2,68".
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <stdexcept>

// A text that does not read as the number or date asked for. The routines that let
// such errors reach their callers throw it; what() holds the message to show.
class ErroConversao : public std::runtime_error {
public:
    explicit ErroConversao(const QString &mensagem)
        : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem) {}
    QString mensagem() const { return m_mensagem; }
private:
    QString m_mensagem;
};

// The value through a number mask ("0.00", "#,##0.00", "0.00#", "#0000", "0.0%", ...).
QString FormataValor(const QString &mascara, double valor);

// The value in general form, as plain text: up to 15 significant digits, decimal
// comma, no trailing zeros ("2,5", "3", "0,125"); scientific from 1E15 or below 1E-5.
QString TextoNumero(double valor);

// Reads a typed number: optional blanks and sign, digits with a decimal comma, an
// optional exponent ("1,5", "-2", ",5", "1E3"). No thousands point, and "2.5" does not
// read (amount fields turn a typed "." into "," before). False when it does not read.
bool LeValor(const QString &texto, double &valor);
double LeValor(const QString &texto, bool *ok = nullptr);      // 0 when it does not read
double LeValorOu(const QString &texto, double padrao);

// Reads a whole number: optional leading blanks and sign, decimal digits, 32 bits.
bool LeInteiro(const QString &texto, int &valor);
int LeInteiroOu(const QString &texto, int padrao);
// A typed number (as LeValor reads it) for a whole-number column: false, as for a text
// that is no number, when it is not a whole number of 32 bits ("1,5", "1E308").
bool LeValorInteiro(const QString &texto, int &valor);
int LeValorInteiroOu(const QString &texto, int padrao);

// The one rounding rule of the program, the masks' own: the value is read as its
// decimal text to 15 significant digits, then rounded half away from zero. So 1,0005
// (held in binary as 1,000499999...) is 1,001 and 2,675 is 2,68, as printed.
double Arredonda(double valor, int casas);

// Unit prices and quantities in thousandths, money in cents, both by the rule above:
// amounts compared or stored go through these (Milesimos(1,0005) is 1001,
// Centavos(-2,675) is -268). DeMilesimos / DeCentavos give the nearest double back.
qint64 Milesimos(double valor);
double DeMilesimos(qint64 milesimos);
qint64 Centavos(double valor);
double DeCentavos(qint64 centavos);

// ---- Dates ----

// Reads "dd/mm/yy", "dd/mm/yyyy" or "dd/mm" (the current year), blanks around
// allowed. A year typed with one or two digits falls in the hundred years that
// begin 50 years before anoAtual (with 2025: 80 is 1980, 01 is 2001, 74 is 2074).
// An invalid QDate when the text does not read as a date.
QDate LeData(const QString &texto, int anoAtual);
QDate LeData(const QString &texto);                           // the year of Relogio::Hoje()

// The date or time through a mask: d dd m mm yy yyyy, h hh, n nn (minutes; "mm"
// right after an hour is minutes too), s ss, '/' and ':' as they are, quoted text
// literal. "dd/mm/yy", "dd/mm/yyyy", "yyyymm", "hh:nn:ss".
QString FormataData(const QString &mascara, const QDateTime &quando);
QString FormataData(const QString &mascara, const QDate &dia);

QString TextoData(const QDate &dia);             // "dd/mm/yy"; empty for an invalid date
QString TextoHora(const QTime &hora);            // "hh:nn:ss"
QString TextoDataHora(const QDateTime &quando);  // "dd/mm/yy hh:nn:ss"; the date alone at midnight
