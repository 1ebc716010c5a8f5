#pragma once
// EAN-13 symbols drawn as the program always drew them: the 95 modules of the 13
// characters as given (a wrong check digit is drawn as it stands), 1 pixel per
// module from x = 10, bars 50 pixels high, guard bars 55, the digits underneath in
// the painter's font at 10 points. The painter's transform places and scales it.
#include <QString>

class QPainter;

namespace Ean13 {

// The 95 modules ("1" bar, "0" space): "101", characters 2 to 7 in the L or G code
// chosen by the first character (one that is not a digit chooses as 0), "01010",
// characters 8 to 13 in the R code, "101". Empty unless the text has 13 characters
// of which 2 to 13 are digits.
QString Modulos(const QString &codigo);

// Modules 1-3, 46-50 and 93-95 (counted from 1) are the guards.
bool Guarda(int modulo);

// Draws one vertical line per module k (from 1) at x = 9 + k, y 0 to 50 (guards to
// 55), black for "1" and white for "0".
void DesenhaBarras(QPainter &p, const QString &modulos);

// Writes the first character at (2, 51), characters 2-7 at (13, 51) and 8-13 at
// (60, 51) on white, then the bars. False (and nothing drawn) for a bad code.
bool Desenha(QPainter &p, const QString &codigo);

}
