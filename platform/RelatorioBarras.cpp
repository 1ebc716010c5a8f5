/*
 * Turns a barcode type and its characters into bars measured in modules, then paints them.
 * CodificaBarras builds each symbol once per type and code: EAN-13 comes from the program's own
 * module string, Code 39 and Code 93 come from zint, and the result is kept in a static cache.
 * PintaBarras draws each bar as a black rectangle the height of the box, module pixels per module,
 * clipped to the box. A failed encoding carries its message in erro and has no bars.
 */
#include "platform/RelatorioBarras.h"

#include "platform/Ean13.h"

#include <QHash>
#include <QPainter>

#include <cmath>
#include <zint.h>

// Reads each bar back from zint's vector output as its offset from the leftmost rectangle and its
// width, both in module units and rounded. At scale 1 (two units per module), a rectangle at x 14
// with the leftmost at x 10 and width 4 becomes the bar (2, 2).
static SimboloBarras codificaZint(int simbologia, const QByteArray &dados)
{
    SimboloBarras s;
    zint_symbol *z = ZBarcode_Create();
    if (!z) {
        s.erro = QStringLiteral("sem memória");
        return s;
    }
    z->symbology = simbologia;
    // No human-readable text, side space or guard extension, so the vector holds only the bars.
    z->show_hrt = 0;
    z->whitespace_width = 0;
    z->guard_descent = 0;
    const int r = ZBarcode_Encode(z, reinterpret_cast<const unsigned char *>(dados.constData()), int(dados.size()));
    if (r >= ZINT_ERROR || ZBarcode_Buffer_Vector(z, 0) >= ZINT_ERROR || !z->vector) {
        s.erro = QString::fromLatin1(z->errtxt);
        ZBarcode_Delete(z);
        return s;
    }
    // Vector units are two per module at scale 1; bars start at the box's left edge.
    const double unidade = 2.0 * (z->scale > 0 ? z->scale : 1.0);
    double inicio = 1e30;
    for (zint_vector_rect *q = z->vector->rectangles; q; q = q->next)
        inicio = std::min<double>(inicio, q->x);
    for (zint_vector_rect *q = z->vector->rectangles; q; q = q->next)
        s.barras.append({int(std::lround((q->x - inicio) / unidade)), int(std::lround(q->width / unidade))});
    // Sorted by start, the last bar is the rightmost one, so its end gives the symbol's width in
    // modules.
    std::sort(s.barras.begin(), s.barras.end());
    s.modulos = s.barras.isEmpty() ? 0 : s.barras.last().first + s.barras.last().second;
    ZBarcode_Delete(z);
    return s;
}

SimboloBarras CodificaBarras(TipoBarras tipo, const QString &codigo)
{
    // Failed encodings are cached too, message included; past 4096 entries the whole cache is
    // cleared.
    static QHash<QString, SimboloBarras> memoria;
    const QString chave = QString::number(int(tipo)) + QLatin1Char('|') + codigo;
    if (auto it = memoria.constFind(chave); it != memoria.constEnd())
        return *it;
    SimboloBarras s;
    switch (tipo) {
    case TipoBarras::Ean13: {
        // The program's own EAN-13: the 13 characters as given, a wrong check digit too.
        const QString m = Ean13::Modulos(codigo.trimmed());
        if (m.isEmpty())
            s.erro = QStringLiteral("EAN-13 sem 13 digitos: ") + codigo;
        // Each run of '1's becomes one bar: "0110111" gives (1,2) and (4,3), with modulos 7.
        for (int i = 0; i < m.size();) {
            if (m.at(i) != QLatin1Char('1')) {
                ++i;
                continue;
            }
            int f = i;
            while (f < m.size() && m.at(f) == QLatin1Char('1'))
                ++f;
            s.barras.append({i, f - i});
            i = f;
        }
        s.modulos = int(m.size());
        break;
    }
    case TipoBarras::Code39:
        s = codificaZint(BARCODE_CODE39, codigo.trimmed().toUpper().toLatin1());
        break;
    case TipoBarras::Code93:
        s = codificaZint(BARCODE_CODE93, codigo.trimmed().toLatin1());
        break;
    }
    if (memoria.size() > 4096)
        memoria.clear();
    memoria.insert(chave, s);
    return s;
}

void PintaBarras(QPainter &p, const QRectF &caixa, TipoBarras tipo, const QString &codigo, double modulo)
{
    // A blank code or an empty box paints nothing and encodes nothing.
    if (codigo.trimmed().isEmpty() || caixa.isEmpty())
        return;
    const SimboloBarras s = CodificaBarras(tipo, codigo);
    p.save();
    p.setClipRect(caixa, Qt::IntersectClip);
    for (const auto &b : s.barras)
        p.fillRect(QRectF(caixa.x() + b.first * modulo, caixa.y(), b.second * modulo, caixa.height()), Qt::black);
    p.restore();
}
