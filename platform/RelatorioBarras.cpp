#include "platform/RelatorioBarras.h"

#include <QHash>
#include <QPainter>

#include <cmath>
#include <zint.h>

static SimboloBarras codificaZint(int simbologia, const QByteArray &dados)
{
    SimboloBarras s;
    zint_symbol *z = ZBarcode_Create();
    if (!z) {
        s.erro = QStringLiteral("sem memória");
        return s;
    }
    z->symbology = simbologia;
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
    std::sort(s.barras.begin(), s.barras.end());
    s.modulos = s.barras.isEmpty() ? 0 : s.barras.last().first + s.barras.last().second;
    ZBarcode_Delete(z);
    return s;
}

SimboloBarras CodificaBarras(TipoBarras tipo, const QString &codigo)
{
    static QHash<QString, SimboloBarras> memoria;
    const QString chave = QString::number(int(tipo)) + QLatin1Char('|') + codigo;
    if (auto it = memoria.constFind(chave); it != memoria.constEnd())
        return *it;
    SimboloBarras s;
    switch (tipo) {
    case TipoBarras::Ean13: {
        const QByteArray d = codigo.trimmed().toLatin1();
        s = codificaZint(BARCODE_EANX, d);
        // The library refuses a wrong check digit; it is drawn over the first 12 digits
        // until the layer's own EAN-13 painter, which draws the digits as given, is in.
        if (!s.erro.isEmpty() && d.size() == 13)
            s = codificaZint(BARCODE_EANX, d.left(12));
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
    if (codigo.trimmed().isEmpty() || caixa.isEmpty())
        return;
    // EAN-13: switch this call to DesenhaEan13 (platform/Ean13.h) once it is in, so that
    // the 13 digits print as given; until then the library draws them (see CodificaBarras).
    const SimboloBarras s = CodificaBarras(tipo, codigo);
    p.save();
    p.setClipRect(caixa, Qt::IntersectClip);
    for (const auto &b : s.barras)
        p.fillRect(QRectF(caixa.x() + b.first * modulo, caixa.y(), b.second * modulo, caixa.height()), Qt::black);
    p.restore();
}
