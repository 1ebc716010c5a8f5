/*
 * Turns a 13-character code into its 95 modules using the digit-indexed L, G and R tables and the
 * Paridade rows, and paints them as one-pixel vertical lines. Desenha checks the code through
 * Modulos, writes the digits first and then calls DesenhaBarras.
 */
#include "platform/Ean13.h"

#include <QFontMetrics>
#include <QPainter>

namespace Ean13 {

namespace {
const char *const L[10] = {"0001101", "0011001", "0010011", "0111101", "0100011",
                           "0110001", "0101111", "0111011", "0110111", "0001011"};
const char *const G[10] = {"0100111", "0110011", "0011011", "0100001", "0011101",
                           "0111001", "0000101", "0010001", "0001001", "0010111"};
const char *const R[10] = {"1110010", "1100110", "1101100", "1000010", "1011100",
                           "1001110", "1010000", "1000100", "1001000", "1110100"};
// L/G choice of characters 2 to 7 by the first character.
const char *const Paridade[10] = {"LLLLLL", "LLGLGG", "LLGGLG", "LLGGGL", "LGLLGG",
                                  "LGGLLG", "LGGGLL", "LGLGLG", "LGLGGL", "LGGLGL"};
}

QString Modulos(const QString &codigo)
{
    if (codigo.size() != 13)
        return {};
    for (int i = 1; i < 13; ++i)
        if (codigo.at(i) < u'0' || codigo.at(i) > u'9')
            return {};
    const QChar primeiro = codigo.at(0);
    // Only this character goes unchecked: a non-digit draws with row 0 of Paridade rather than
    // failing.
    const int p = (primeiro >= u'0' && primeiro <= u'9') ? primeiro.unicode() - '0' : 0;
    QString m = QStringLiteral("101");
    for (int i = 1; i <= 6; ++i) {
        const int d = codigo.at(i).unicode() - '0';
        // Letter i-1 of the row picks G or L for character i. Each entry gives 7 modules, so 3 +
        // 42 + 5 + 42 + 3 = 95.
        m += QLatin1String(Paridade[p][i - 1] == 'G' ? G[d] : L[d]);
    }
    m += QStringLiteral("01010");
    for (int i = 7; i <= 12; ++i)
        m += QLatin1String(R[codigo.at(i).unicode() - '0']);
    m += QStringLiteral("101");
    return m;
}

bool Guarda(int k) { return (k >= 1 && k <= 3) || (k >= 46 && k <= 50) || (k >= 93 && k <= 95); }

void DesenhaBarras(QPainter &p, const QString &modulos)
{
    p.save();
    p.setBrush(Qt::white);
    for (int k = 1; k <= modulos.size(); ++k) {
        // Spaces are painted white rather than skipped, so the symbol covers what lies behind it;
        // a pen of width 0 draws one pixel wide.
        p.setPen(QPen(modulos.at(k - 1) == u'1' ? Qt::black : Qt::white, 0));
        const int x = 9 + k;
        // the line stops short of its end point, as a line drawn to y = 50 does
        p.drawLine(x, 0, x, (Guarda(k) ? 55 : 50) - 1);
    }
    p.restore();
}

bool Desenha(QPainter &p, const QString &codigo)
{
    const QString m = Modulos(codigo);
    if (m.isEmpty())
        return false;
    p.save();
    QFont f = p.font();
    f.setPointSize(10);
    p.setFont(f);
    p.setBrush(Qt::white);
    p.setPen(Qt::black);
    p.setBackground(Qt::white);
    p.setBackgroundMode(Qt::OpaqueMode);
    // The baseline sits one ascent below y = 51, so the tops of the glyphs start just under the
    // 50-pixel bars.
    const int topo = QFontMetrics(f, p.device()).ascent();
    p.drawText(QPoint(2, 51 + topo), codigo.left(1));
    p.drawText(QPoint(13, 51 + topo), codigo.mid(1, 6));
    p.drawText(QPoint(60, 51 + topo), codigo.mid(7, 6));
    p.restore();
    DesenhaBarras(p, m);
    return true;
}

}
