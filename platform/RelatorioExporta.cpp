// The preview's export filters: text, spreadsheet, HTML and RTF from a run's pages
// (PDF and printing are in Relatorio.cpp).
#include "platform/Relatorio.h"

#include "platform/Configuracao.h"
#include "platform/Rtf.h"

#include <QBuffer>
#include <QPainter>
#include <QStringEncoder>

#include <algorithm>
#include <cmath>

namespace {

// A text placed 70 report pixels right of the left margin starts at column 10.
const double larguraColuna = 7.0;   // report pixels per column of the text exports

// One line of print taken from a text item. y is its top, x0 and x1 are the item's left and right
// edges, altura is the font height and alinhamento holds the item's Qt alignment flags.
struct Celula {
    double y, x0, x1, altura;
    int alinhamento;
    QString texto;
};

// The texts of a page grouped into lines of print, each line left to right. Texts whose
// tops lie within half a line of each other share a line; a text of several lines gives
// one cell per line.
QList<QList<Celula>> linhasDaPagina(const DocumentoRelatorio &doc, int pagina)
{
    std::vector<Celula> celulas;
    for (const ItemPagina &i : doc.paginas.at(pagina)) {
        if (i.tipo != ItemPagina::Texto)
            continue;
        // A font index missing from alturasFonte counts as 12 pixels high. The same height spaces
        // the lines of a multi-line text, so line k sits k heights below the item's top.
        const double h = doc.alturasFonte.value(i.indice, 12);
        const QStringList partes = i.texto.split(QLatin1Char('\n'));
        for (int k = 0; k < partes.size(); ++k) {
            QString t = partes.at(k);
            t.remove(QLatin1Char('\r'));
            // A blank line gives no cell but still advances k, so the lines after it keep their
            // place.
            if (t.trimmed().isEmpty())
                continue;
            celulas.push_back({i.area.top() + k * h, i.area.left(), i.area.right(), h, int(i.alinhamento), t});
        }
    }
    // Sorted by top and then by left edge, so the grouping below meets the cells in reading order.
    std::stable_sort(celulas.begin(), celulas.end(), [](const Celula &a, const Celula &b) {
        return a.y != b.y ? a.y < b.y : a.x0 < b.x0;
    });
    QList<QList<Celula>> linhas;
    double topo = 0, altura = 0;
    for (const Celula &c : celulas) {
        // Each cell is compared with the top and height of its line's first cell. With a first top
        // of 100 and heights 12 and 10, the limit is 105: a cell at 104 joins the line and one at
        // 105 starts a new one.
        if (linhas.isEmpty() || c.y >= topo + 0.5 * std::min(altura, c.altura)) {
            linhas.append(QList<Celula>());
            topo = c.y;
            altura = c.altura;
        }
        linhas.last().append(c);
    }
    // Cells grouped from slightly different tops arrive in top order, so each line is sorted again
    // by left edge.
    for (auto &l : linhas)
        std::stable_sort(l.begin(), l.end(), [](const Celula &a, const Celula &b) { return a.x0 < b.x0; });
    return linhas;
}

// Quotes a field only when it holds the ';' separator or a quote, and doubles the quotes inside
// it: a"b becomes "a""b".
QString csv(const QString &t)
{
    if (!t.contains(QLatin1Char(';')) && !t.contains(QLatin1Char('"')))
        return t;
    QString s = t;
    s.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

// If this Qt build cannot encode Windows-1252, the text falls back to Latin-1, where toLatin1
// turns each character it cannot hold into '?'.
QByteArray windows1252(const QString &texto)
{
    QStringEncoder enc("windows-1252");
    if (!enc.isValid())
        return texto.toLatin1();
    return enc.encode(texto);
}

// CSS takes alpha as 0 to 1, so 255 gives 1 and 128 gives about 0.502.
QString cssCor(QRgb c)
{
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c)).arg(qAlpha(c) / 255.0);
}

QString cssTraco(Qt::PenStyle s)
{
    // Only dotted and solid pens are told apart; every other pen style, no pen included, comes out
    // dashed.
    return s == Qt::DotLine ? QStringLiteral("dotted") : s == Qt::SolidLine ? QStringLiteral("solid") : QStringLiteral("dashed");
}

// The image is embedded as a data URL, so the HTML file needs no separate image files.
QString png64(const QImage &img)
{
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(b.toBase64());
}

// Fixed notation with two decimals, so CSS never receives a number in exponent form.
QString num(double v) { return QString::number(v, 'f', 2); }

} // namespace

QStringList DocumentoRelatorio::linhasTexto(int pagina) const
{
    QStringList saida;
    if (pagina < 0 || pagina >= paginas.size())
        return saida;
    for (const auto &linha : linhasDaPagina(*this, pagina)) {
        QString s;
        for (const Celula &c : linha) {
            const int n = int(c.texto.size());
            int inicio;
            // A right-aligned text ends at its right edge's column: a right edge 170 pixels past
            // the margin with 5 characters gives round(170 / 7) − 5 = 19. A centred text is
            // centred on the middle column. Any other text starts at its left edge's column.
            if (c.alinhamento & Qt::AlignRight)
                inicio = int(std::lround((c.x1 - margemEsquerda) / larguraColuna)) - n;
            else if (c.alinhamento & Qt::AlignHCenter)
                inicio = int(std::lround(((c.x0 + c.x1) / 2 - margemEsquerda) / larguraColuna)) - n / 2;
            else
                inicio = int(std::lround((c.x0 - margemEsquerda) / larguraColuna));
            inicio = std::max(0, inicio);
            // A cell that would start on or before the end of what is already written goes right
            // after it, with one blank between unless the line already ends in a blank, so cells
            // never overwrite each other.
            if (!s.isEmpty() && inicio <= s.size())
                inicio = int(s.size()) + (s.endsWith(QLatin1Char(' ')) ? 0 : 1);
            s += QString(inicio - int(s.size()), QLatin1Char(' '));
            s += c.texto;
        }
        while (s.endsWith(QLatin1Char(' ')))
            s.chop(1);
        saida << s;
    }
    return saida;
}

QString DocumentoRelatorio::texto() const
{
    QString s;
    for (int p = 0; p < paginas.size(); ++p) {
        // Every page after the first starts with a form feed, and every line ends in CR LF.
        if (p > 0)
            s += QLatin1Char('\f');
        for (const QString &l : linhasTexto(p))
            s += l + QLatin1String("\r\n");
    }
    return s;
}

// One row per line of print, with the cells left to right and joined by ';'. All pages run on with
// nothing between them.
QString DocumentoRelatorio::planilha() const
{
    QString s;
    for (int p = 0; p < paginas.size(); ++p)
        for (const auto &linha : linhasDaPagina(*this, p)) {
            QStringList cels;
            for (const Celula &c : linha)
                cels << csv(c.texto.trimmed());
            s += cels.join(QLatin1Char(';')) + QLatin1String("\r\n");
        }
    return s;
}

QString DocumentoRelatorio::html() const
{
    QString s;
    s += QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>") + titulo.toHtmlEscaped() +
         QStringLiteral("</title>\n<style>\nbody{background:#888;margin:0}\n"
                        ".pagina{position:relative;overflow:hidden;background:#fff;margin:8px auto;"
                        "page-break-after:always;width:%1px;height:%2px}\n"
                        ".pagina div,.pagina img{position:absolute}\n.t{white-space:pre}\n</style></head><body>\n")
             .arg(num(tamanho.width()), num(tamanho.height()));
    for (int p = 0; p < paginas.size(); ++p) {
        s += QStringLiteral("<div class=\"pagina\">\n");
        for (const ItemPagina &i : paginas.at(p)) {
            const QRectF &a = i.area;
            switch (i.tipo) {
            case ItemPagina::Texto: {
                const QFont &f = fontes.at(i.indice);
                QString estilo = QStringLiteral("top:%1px;font-family:'%2';font-size:%3pt;color:%4;")
                                     .arg(num(a.top()), f.family(), num(f.pointSizeF()), cssCor(i.cor));
                if (f.bold())
                    estilo += QStringLiteral("font-weight:bold;");
                if (f.italic())
                    estilo += QStringLiteral("font-style:italic;");
                if (f.underline())
                    estilo += QStringLiteral("text-decoration:underline;");
                // A right-aligned text is anchored at its distance from the page's right edge, so
                // it grows to the left. A centred text is placed at its area's middle and then
                // moved back by half its own width.
                if (i.alinhamento & Qt::AlignRight)
                    estilo += QStringLiteral("right:%1px;text-align:right;").arg(num(tamanho.width() - a.right()));
                else if (i.alinhamento & Qt::AlignHCenter)
                    estilo += QStringLiteral("left:%1px;transform:translateX(-50%);text-align:center;").arg(num(a.center().x()));
                else
                    estilo += QStringLiteral("left:%1px;").arg(num(a.left()));
                QString t = i.texto.toHtmlEscaped();
                t.replace(QLatin1Char('\n'), QLatin1String("<br>"));
                s += QStringLiteral("<div class=\"t\" style=\"%1\">%2</div>\n").arg(estilo, t);
                break;
            }
            case ItemPagina::Linha: {
                const QString borda = QStringLiteral("%1px %2 %3").arg(num(i.espessura), cssTraco(Qt::PenStyle(i.estilo)), cssCor(i.cor));
                // A line with almost no height becomes the top border of a box and any other line
                // the left border of one. The half-thickness offset centres the stroke on the
                // line's coordinate, and min and fabs accept areas given from end to start.
                if (std::fabs(a.height()) < 0.01)
                    s += QStringLiteral("<div style=\"left:%1px;top:%2px;width:%3px;border-top:%4\"></div>\n")
                             .arg(num(std::min(a.left(), a.right())), num(a.top() - i.espessura / 2), num(std::fabs(a.width())), borda);
                else
                    s += QStringLiteral("<div style=\"left:%1px;top:%2px;height:%3px;border-left:%4\"></div>\n")
                             .arg(num(a.left() - i.espessura / 2), num(std::min(a.top(), a.bottom())), num(std::fabs(a.height())), borda);
                break;
            }
            case ItemPagina::Retangulo:
            case ItemPagina::Elipse: {
                // border-box keeps the border inside the area. An ellipse is the same box rounded
                // by 50%.
                QString estilo = QStringLiteral("left:%1px;top:%2px;width:%3px;height:%4px;box-sizing:border-box;")
                                     .arg(num(a.left()), num(a.top()), num(a.width()), num(a.height()));
                if (i.espessura > 0)
                    estilo += QStringLiteral("border:%1px %2 %3;").arg(num(i.espessura), cssTraco(Qt::PenStyle(i.estilo)), cssCor(i.cor));
                // A fill is drawn only when its alpha is not zero.
                if (qAlpha(i.fundo))
                    estilo += QStringLiteral("background:%1;").arg(cssCor(i.fundo));
                if (i.tipo == ItemPagina::Elipse)
                    estilo += QStringLiteral("border-radius:50%;");
                s += QStringLiteral("<div style=\"%1\"></div>\n").arg(estilo);
                break;
            }
            case ItemPagina::Imagem:
            case ItemPagina::Barras: {
                QImage img;
                if (i.tipo == ItemPagina::Imagem) {
                    const Figura &f = figuras.at(i.indice);
                    // An image item shows only the part of its figure inside the origin rectangle.
                    img = f.imagem.copy(f.origem.toRect());
                } else {
                    // A barcode is painted at twice its area's size, and at least 1 pixel each
                    // way, then shown at the area's size. For a barcode item, indice holds the
                    // barcode type and espessura the module width.
                    img = QImage(std::max(1, int(std::ceil(a.width() * 2))), std::max(1, int(std::ceil(a.height() * 2))),
                                 QImage::Format_ARGB32);
                    img.fill(Qt::transparent);
                    QPainter pb(&img);
                    pb.scale(2, 2);
                    PintaBarras(pb, QRectF(QPointF(0, 0), a.size()), TipoBarras(i.indice), i.texto, i.espessura);
                }
                s += QStringLiteral("<img style=\"left:%1px;top:%2px;width:%3px;height:%4px\" src=\"%5\">\n")
                         .arg(num(a.left()), num(a.top()), num(a.width()), num(a.height()), png64(img));
                break;
            }
            }
        }
        s += QStringLiteral("</div>\n");
    }
    s += QStringLiteral("</body></html>\n");
    return s;
}

// The text pages in a fixed-width font, one paragraph per line of print.
QByteArray DocumentoRelatorio::rtf() const
{
    Rtf::Documento d;
    const int fonte = d.fonte(QStringLiteral("Courier New"), true);
    for (int p = 0; p < paginas.size(); ++p) {
        if (p > 0)
            d.quebraPagina();
        d.linhas(linhasTexto(p), fonte, 8);
    }
    return d.gera();
}

bool DocumentoRelatorio::grava(const QString &arquivo, FormatoExportacao formato, QString *erro) const
{
    // PDF is handed straight to gravaPdf. The other formats are built in memory: text and
    // spreadsheet in Windows-1252, HTML in UTF-8 to match its meta charset, and RTF as its own
    // bytes.
    if (formato == FormatoExportacao::Pdf)
        return gravaPdf(arquivo, erro);
    QByteArray bytes;
    switch (formato) {
    case FormatoExportacao::Texto: bytes = windows1252(texto()); break;
    case FormatoExportacao::Planilha: bytes = windows1252(planilha()); break;
    case FormatoExportacao::Html: bytes = html().toUtf8(); break;
    case FormatoExportacao::Rtf: bytes = rtf(); break;
    case FormatoExportacao::Pdf: break;
    }
    return Configuracao::GravaArquivo(arquivo, bytes, erro);
}
