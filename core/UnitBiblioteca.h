#pragma once
// Shared routines: fixed-width text, dates for SQL, validity tests, month names,
// numbers in words, the rights test, pictures and barcodes, and the print dispatcher.
#include <QString>

// ---- Text, dates, numbers, rights, pictures ----
// Texts go in and come out by value; a blank is the space character. Routines that
// let a conversion error reach the caller throw ErroConversao (platform/Formato.h).
#include <QByteArray>
#include <QDate>

class QImage;
class QPainter;

// "S" when the bit (1, 2, 4 ... 1024) is among the rights of the mask, else "N".
QString TemAcesso(int mascara, int bit);

// The date text (dd/mm/yy, or a four-digit year) as the SQL literal 'MM/DD/YYYY'
// or 'mm/dd/yy', quotes included. Throws ErroConversao for an unreadable date.
QString DataSQL(const QString &data);
QString DataSQLCurta(const QString &data);

// "S"/"N": the text reads as a date (dd/mm/yy) / as a number (decimal comma).
QString DataValida(const QString &texto);
QString NumeroValido(const QString &texto);

// "Janeiro" ... "Dezembro" ("Marco" without the cedilla).
QString NomeDoMes(const QDate &data);
// Day (1), month (2), four-digit year (3) of the date; -1 for another selector.
int ParteDaData(int seletor, const QDate &data);

// The trimmed text with blanks in front up to the width; a longer text whole.
QString AlinhaTextoDireita(const QString &texto, int largura);
// The value through the mask with blanks in front up to the width, never more than
// 19 blanks; a longer result is not cut.
QString FormataNumeroDireita(const QString &mascara, int largura, double valor);
// The text filled with blanks and cut to exactly the width (up to its length + 150).
QString CompletaTexto(const QString &texto, int largura);
// The text repeated; empty for a count of 0 or less.
QString RepeteTexto(const QString &texto, int vezes);
// Three decimals with a point, for numeric literals in statements ("1234.500").
QString FormataDecimalPonto(double valor);
QString CopiaTexto(const QString &texto);

// Numbers in words. A group of three digits ("345" -> "trezentos e quarenta e
// cinco"); an amount with decimal comma and two decimals ("1,00" -> "um real");
// a number without currency words ("15" -> "quinze "). Throw ErroConversao when a
// group holds a character that is not a digit.
QString CentenaPorExtenso(const QString &grupo);
QString ValorPorExtenso(const QString &valor);
QString NumeroPorExtenso(const QString &numero);

// The picture stretched to largura x altura, encoded as a new picture of the class
// ("JPEG", "PNG", "BMP"); the source is unchanged. Save the bytes as they are, or
// show them with QImage::fromData. Empty when the picture cannot be made.
QByteArray RedimensionaImagem(const QImage &figura, int largura, int altura,
                              const QByteArray &classe = QByteArrayLiteral("JPEG"));

// An EAN-13 symbol of the 13 characters as given (no check digit computed) with its
// digits, drawn on the canvas; throws ErroConversao unless characters 2 to 13 are digits.
void DesenhaEan13(const QString &codigo, QPainter &canvas);
// One 1-pixel bar per "0"/"1" module, from x = 10 on.
void DesenhaBarras(const QString &modulos, QPainter &canvas);

// ---- Printing ----
