/*
 * Lays out a banded report as a list of drawing items per page, then paints, prints or exports it.
 * A Relatorio holds bands of elements created through Banda's factory methods. Each preparation
 * creates an ExecucaoRelatorio that walks the data source, breaks groups, places bands page by
 * page and records text, lines, shapes, images and barcodes as ItemPagina entries in report pixels
 * (96 per inch). Elements call the run's public helpers while they emit. The resulting
 * DocumentoRelatorio paints one page at a time onto any QPainter, scaled to the device, and
 * page-by-page printing keeps only the current page in memory.
 */
#include "platform/Relatorio.h"

#include "platform/Configuracao.h"
#include "platform/Formato.h"
#include "platform/Impressoras.h"
#include "platform/Mensagens.h"
#include "platform/RelatorioPrevia.h"
#include "platform/Relogio.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

// ---- Fonts ----

// The fonts the report forms name, with what stands for them on this station.
static void substituiFontes()
{
    // The substitutions are registered once per process, although every Relatorio constructor
    // calls this function.
    static bool feito = false;
    if (feito)
        return;
    feito = true;
    const QStringList semSerifa{QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                QStringLiteral("Nimbus Sans"), QStringLiteral("DejaVu Sans")};
    const QStringList mono{QStringLiteral("Liberation Mono"), QStringLiteral("Cousine"),
                           QStringLiteral("Nimbus Mono PS"), QStringLiteral("DejaVu Sans Mono")};
    // When a form names Arial, Qt tries the listed families in order.
    QFont::insertSubstitutions(QStringLiteral("Arial"), semSerifa);
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), semSerifa);
    QFont::insertSubstitutions(QStringLiteral("Lucida Console"), mono);
    QFont::insertSubstitutions(QStringLiteral("Courier New"), mono);
}

static bool fonteCodigo39(const QFont &f)
{
    // Text in this family is drawn as a Code 39 symbol instead of as letters.
    return f.family().compare(QLatin1String("Code 3 de 9"), Qt::CaseInsensitive) == 0;
}

// A font as kept in a run: sized in points, without hinting, so that it measures the
// same at every zoom and on every device.
static QFont normalizaFonte(QFont f)
{
    // A pixel size is converted at 96 per inch, so 16 px becomes 12 pt. With neither size set, the
    // font is 10 pt.
    if (f.pointSizeF() <= 0)
        f.setPointSizeF(f.pixelSize() > 0 ? f.pixelSize() * 72.0 / 96.0 : 10);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// The baseline of a line under its top, as in Arial at most: some fonts standing in
// for the report's own declare an ascent far above their letters, which would sink
// every line onto the rule under it.
static double ateLinhaBase(const QFontMetricsF &m, const QFont &fonte)
{
    constexpr double ascentArial = 0.905;   // of the em
    // Example: a 10 pt font is 13.33 px, so its baseline sits at most 12.07 px below the top, even
    // when the font reports an ascent of 14.
    return std::min(m.ascent(), ascentArial * fonte.pointSizeF() * 96.0 / 72.0);
}

// A single line at the top of its box is placed without the text layout.
static bool linhaSimples(const ItemPagina &i)
{
    // Word wrap or any vertical flag other than top sends the item through the rectangle layout,
    // as does a newline. For example, AlignBottom is not simple, while AlignTop|AlignRight is.
    const int outroLayout = int(Qt::TextWordWrap) | (int(Qt::AlignVertical_Mask) & ~int(Qt::AlignTop));
    return !(int(i.alinhamento) & outroLayout) && !i.texto.contains(QLatin1Char('\n'));
}

// Returns the left edge of a line of the given width. When both right and centre flags are set,
// right wins.
static double xDaLinha(const ItemPagina &i, double largura)
{
    const int flags = int(i.alinhamento);
    if (flags & Qt::AlignRight)
        return i.area.right() - largura;
    if (flags & Qt::AlignHCenter)
        return i.area.center().x() - largura / 2;
    return i.area.left();
}

// ---- The run ----

class ExecucaoRelatorio {
public:
    // With so >= 0 only page so (from 0) is laid out; the others are walked for their
    // breaks and left empty. With para the run stops after that page.
    ExecucaoRelatorio(Relatorio &r, int so = -1, bool para = false)
        : m_r(r), m_referencia(4, 4, QImage::Format_RGB32), m_so(so), m_para(para)
    {
        // Each run gets its own number, so a font index cached on an element is trusted only
        // within the run that stored it.
        static quint64 contador = 0;
        id = ++contador;
        // Metrics taken on this 96 dpi image measure in report pixels whatever the screen's
        // resolution.
        m_referencia.setDotsPerMeterX(3780);   // 96 per inch
        m_referencia.setDotsPerMeterY(3780);
    }

    DocumentoRelatorio executa();

    // With entrega, each page is handed over as soon as it is complete and then
    // forgotten; false from entrega stops the run (interrompida).
    std::function<bool(const DocumentoRelatorio &, int)> entrega;
    // Set when entrega refused a page. The document returned by executa is then incomplete.
    bool interrompida = false;

    // What the elements use while they emit.
    quint64 id;
    // Counts from 1 once the first page is opened, and is 0 before that.
    int pagina = 0;
    QDateTime momento;
    // When set, TextoDados reads its field from this copy of the last row's values, keyed in upper
    // case, instead of from the live source. Footers and summaries therefore show the previous row
    // after the source has moved on.
    const QHash<QString, QVariant> *instantaneo = nullptr;

    // The index is cached in the element's mutable members and reused while the run and the font
    // stay the same; otherwise the font is registered again.
    int indiceFonte(const TextoRelatorio &t)
    {
        if (t.m_execucao != id || t.m_fonteUsada != t.fonte) {
            t.m_fonteUsada = t.fonte;
            t.m_execucao = id;
            t.m_indiceFonte = registraFonte(t.fonte);
        }
        return t.m_indiceFonte;
    }
    double alturaLinha(int fonte) const { return m_doc.alturasFonte.at(fonte); }
    // The height of a text wrapped within a width.
    double alturaQuebrada(int fonte, double largura, const QString &texto, int flags) const
    {
        // The very tall rectangle keeps the height from being limited while the text wraps within
        // the width.
        return m_metricas.at(fonte).boundingRect(QRectF(0, 0, largura, 1e6), flags | Qt::TextWordWrap, texto).height();
    }
    // A stretching text reaching below the band being emitted lengthens it.
    void alcanca(double fundo) { m_fundo = std::max(m_fundo, fundo); }
    // Fonts are deduplicated by the key of the normalized font. m_doc.fontes, m_metricas and
    // alturasFonte grow together, so one index addresses all three.
    int registraFonte(const QFont &fonte)
    {
        const QFont f = normalizaFonte(fonte);
        const QString chave = f.key();
        if (auto it = m_indices.constFind(chave); it != m_indices.constEnd())
            return *it;
        const int n = int(m_doc.fontes.size());
        m_doc.fontes.append(f);
        m_metricas.emplace_back(f, &m_referencia);
        m_doc.alturasFonte.append(m_metricas.back().height());
        m_indices.insert(chave, n);
        return n;
    }
    // For text with several lines, this is the width of the widest line.
    double larguraTexto(int fonte, const QString &texto) const
    {
        double l = 0;
        for (const QString &linha : texto.split(QLatin1Char('\n')))
            l = std::max(l, m_metricas.at(fonte).horizontalAdvance(linha));
        return l;
    }

    void texto(const QRectF &area, const QString &texto, int fonte, int flags, QColor cor)
    {
        // Each builder appends one item to the page m_itens points at, so it may be called only
        // while novaPagina has a page open.
        ItemPagina i;
        i.tipo = ItemPagina::Texto;
        i.area = area;
        i.texto = texto;
        i.indice = fonte;
        i.alinhamento = quint16(flags);
        i.cor = cor.rgba();
        m_itens->append(std::move(i));
    }
    void linha(QPointF a, QPointF b, double espessura, Qt::PenStyle estilo, QColor cor)
    {
        ItemPagina i;
        i.tipo = ItemPagina::Linha;
        i.area = QRectF(a, b);
        i.espessura = float(espessura);
        i.estilo = quint8(estilo);
        i.cor = cor.rgba();
        m_itens->append(i);
    }
    void forma(ItemPagina::Tipo tipo, const QRectF &area, double espessura, Qt::PenStyle estilo, QColor cor,
               QColor fundo)
    {
        ItemPagina i;
        i.tipo = tipo;
        i.area = area;
        i.espessura = float(espessura);
        i.estilo = quint8(estilo);
        i.cor = cor.rgba();
        i.fundo = fundo.rgba();
        m_itens->append(i);
    }
    void moldura(const QRectF &a, const Moldura &m)
    {
        // Each side of the frame becomes its own line item.
        if (m.topo)
            linha(a.topLeft(), a.topRight(), m.espessura, m.estilo, m.cor);
        if (m.base)
            linha(a.bottomLeft(), a.bottomRight(), m.espessura, m.estilo, m.cor);
        if (m.esquerda)
            linha(a.topLeft(), a.bottomLeft(), m.espessura, m.estilo, m.cor);
        if (m.direita)
            linha(a.topRight(), a.bottomRight(), m.espessura, m.estilo, m.cor);
    }
    void figura(const QRectF &area, const QImage &imagem, const QRectF &origem)
    {
        ItemPagina i;
        i.tipo = ItemPagina::Imagem;
        i.area = area;
        // The image is kept in the document's list rather than in the page, so it survives when
        // entregaPagina clears a delivered page.
        i.indice = qint32(m_doc.figuras.size());
        m_doc.figuras.append({imagem, origem});
        m_itens->append(i);
    }
    void barras(const QRectF &area, TipoBarras tipo, const QString &codigo, double modulo)
    {
        ItemPagina i;
        i.tipo = ItemPagina::Barras;
        i.area = area;
        i.indice = int(tipo);
        i.texto = codigo;
        // The barcode's module width travels in the espessura field.
        i.espessura = float(modulo);
        m_itens->append(i);
    }

private:

    // The bands of one type, in the order they were added.
    std::vector<Banda *> bandas(TipoBanda tipo) const
    {
        std::vector<Banda *> l;
        for (const auto &b : m_r.m_bandas)
            if (b->m_tipo == tipo)
                l.push_back(b.get());
        return l;
    }
    // The fields read by TextoDados on these bands, without repeats. These are the ones copied
    // from every row for the footers.
    static QStringList camposDe(const std::vector<Banda *> &bandas)
    {
        QStringList l;
        for (Banda *b : bandas)
            for (const auto &e : b->m_elementos)
                if (auto *t = dynamic_cast<TextoDados *>(e.get()))
                    l << t->campo;
        l.removeDuplicates();
        return l;
    }
    // The sums placed on the bands.
    static std::vector<const Soma *> somasDe(const std::vector<Banda *> &bandas)
    {
        std::vector<const Soma *> l;
        for (Banda *b : bandas)
            for (const auto &e : b->m_elementos)
                if (auto *s = dynamic_cast<const Soma *>(e.get()))
                    l.push_back(s);
        return l;
    }
    static void zera(const std::vector<const Soma *> &somas)
    {
        for (const Soma *s : somas)
            s->zera();
    }
    static void acumula(const std::vector<const Soma *> &somas, const FonteDados &linha)
    {
        for (const Soma *s : somas)
            s->acumula(linha);
    }

    // Keys are upper-cased to match TextoDados, which looks them up with campo.toUpper().
    static void guarda(QHash<QString, QVariant> &inst, const QStringList &campos, const FonteDados &d)
    {
        for (const QString &c : campos)
            inst.insert(c.toUpper(), d.valor(c));
    }

    bool antes(Banda &b)
    {
        if (!b.habilitada)
            return false;
        // BeforePrint may veto the band by clearing the flag.
        bool PrintBand = true;
        if (b.BeforePrint)
            b.BeforePrint(b, PrintBand);
        return PrintBand;
    }
    // Returns the height the band took: more than its own when a stretching text needed it.
    // Off the page being laid out only the height counts: a band whose texts may grow
    // is measured and its items dropped, the others take their own height.
    double emite(Banda &b, double topo, const FonteDados *dados)
    {
        // The page being laid out is pagina - 1, counted from 0. Example: with m_so = 2, items are
        // kept only while pagina is 3.
        const bool fora = m_so >= 0 && pagina - 1 != m_so;
        // When no text can grow, the band's own height is known without emitting it.
        if (fora && !cresce(b))
            return b.altura;
        const qsizetype itens = m_itens->size();
        const QPointF origem(m_esquerda, topo);
        // m_fundo starts at the band's bottom, and alcanca pushes it lower for stretching text.
        m_fundo = topo + b.altura;
        for (const auto &e : b.m_elementos)
            if (e->visivel)
                e->emite(*this, origem, dados);
        if (!fora)
            separaTextos(itens);
        const double altura = m_fundo - topo;
        if (b.moldura.alguma())
            moldura(QRectF(origem, QSizeF(m_largura, altura)), b.moldura);
        // The items are dropped but the height is kept, so page breaks fall exactly where they
        // would if every page were laid out.
        if (fora)
            m_itens->resize(itens);
        return altura;
    }
    // Where a single-line text item spans across its line: from its first to its last
    // letter's advance. estimada: the sum of its letters' own advances, which kerning only
    // narrows, measured once per letter and font.
    QPair<double, double> extensao(const ItemPagina &i, bool estimada = false)
    {
        // Example of an estimate: "AB" with advances 8 and 9 is 17 wide, so when right-aligned in
        // an area ending at 100 it spans 83 to 100. A character above Latin-1 falls back to exact
        // measurement.
        double l = 0;
        if (estimada) {
            if (m_avancos.size() <= size_t(i.indice))
                m_avancos.resize(size_t(i.indice) + 1);
            std::vector<double> &avancos = m_avancos[size_t(i.indice)];
            // -1 marks a character whose advance has not been measured yet.
            if (avancos.empty())
                avancos.assign(256, -1);
            for (const QChar c : i.texto) {
                if (c.unicode() > 255)
                    return extensao(i);
                double &a = avancos[c.unicode()];
                if (a < 0)
                    a = m_metricas.at(i.indice).horizontalAdvance(c);
                l += a;
            }
        } else {
            l = m_metricas.at(i.indice).horizontalAdvance(i.texto);
        }
        const double x = xDaLinha(i, l);
        return {x, x + l};
    }
    // Sets a text item smaller until it spans no more than largura, its alignment edge
    // kept where it is.
    void encolheItem(ItemPagina &i, double largura)
    {
        QPair<double, double> e = extensao(i);
        if (e.second - e.first <= largura)
            return;
        QFont f = m_doc.fontes.at(i.indice);
        const double cheio = f.pointSizeF();
        // The first guess is proportional. Example: a 10 pt text 120 wide in 100 tries 8.3 pt,
        // then steps down by 0.1 until it fits, starting at least one step below full size. It
        // stops just above 1 pt even if the text still does not fit.
        double pontos = std::floor(cheio * std::max(largura, 0.0) / (e.second - e.first) * 10) / 10;
        for (pontos = std::min(pontos, cheio - 0.1); pontos > 1; pontos -= 0.1) {
            f.setPointSizeF(pontos);
            // Every trial size is registered, so the document's font list also holds sizes that
            // were tried and passed over.
            i.indice = registraFonte(f);
            e = extensao(i);
            if (e.second - e.first <= largura)
                break;
        }
    }
    // On one line of a band no text runs into the next one, nor past the side margins:
    // the text that reaches over (a left-aligned one rightwards, a right-aligned one
    // leftwards; of two reaching towards each other, the longer) is set smaller until a
    // blank stays between them.
    void separaTextos(qsizetype desde)
    {
        constexpr double vao = 3;     // report pixels, a blank of the smallest print
        constexpr double folga = 2;   // what kerning may take from an estimate
        QList<ItemPagina> &itens = *m_itens;
        // Each text measured exactly only when its estimate comes near a margin or another text.
        struct Vao { qsizetype k; double de, ate; bool direita, exata; };
        std::vector<Vao> linha;
        const double margemDireita = m_esquerda + m_largura;
        for (qsizetype k = desde; k < itens.size(); ++k) {
            ItemPagina &i = itens[k];
            // Only non-blank single-line texts are considered; wrapped or vertically placed texts
            // are left alone.
            if (i.tipo != ItemPagina::Texto || i.texto.trimmed().isEmpty() || !linhaSimples(i))
                continue;
            const bool direita = (int(i.alinhamento) & Qt::AlignRight) != 0;
            const bool esquerda = !direita && !(int(i.alinhamento) & Qt::AlignHCenter);
            QPair<double, double> e = extensao(i, true);
            bool exata = false;
            // A text is measured exactly only when its estimate comes within folga of the margin
            // it grows toward.
            if ((direita && e.first < m_esquerda + folga) || (esquerda && e.second > margemDireita - folga)) {
                e = extensao(i);
                exata = true;
            }
            // A right-aligned text crossing the left margin shrinks while keeping its right edge.
            if (direita && e.first < m_esquerda) {
                encolheItem(i, e.second - m_esquerda);
                e = extensao(i);
            }
            if (esquerda && e.first < m_esquerda + 2) {
                // a first letter whose ink reaches left of where it stands ("/", "J") moves in
                const double tinta = e.first + std::min(0.0, m_metricas.at(i.indice).leftBearing(i.texto.at(0)));
                if (tinta < m_esquerda) {
                    i.area.translate(m_esquerda - tinta, 0);
                    // The extent is measured again with the same precision as before the move.
                    e = exata ? extensao(i) : extensao(i, true);
                }
            }
            // A left-aligned text crossing the right margin shrinks to fit from where it starts.
            if (esquerda && e.second > margemDireita) {
                encolheItem(i, margemDireita - e.first);
                e = extensao(i);
            }
            linha.push_back({k, e.first, e.second, direita, exata});
        }
        if (linha.size() < 2)
            return;
        // Sorted by start, so in every pair a starts no later than b.
        std::sort(linha.begin(), linha.end(), [](const Vao &a, const Vao &b) { return a.de < b.de; });
        const auto mede = [&](Vao &v) {
            if (!v.exata) {
                std::tie(v.de, v.ate) = extensao(itens.at(v.k));
                v.exata = true;
            }
        };
        for (size_t a = 0; a < linha.size(); ++a)
            for (size_t b = a + 1; b < linha.size(); ++b) {
                Vao &va = linha[a], &vb = linha[b];
                // This first test uses the estimates widened by folga on both sides. If a gap of
                // vao remains even then, no exact measurement is needed.
                if (va.ate + vao + folga <= vb.de - folga)
                    continue;
                ItemPagina &ia = itens[va.k];
                ItemPagina &ib = itens[vb.k];
                const double ha = alturaLinha(ia.indice), hb = alturaLinha(ib.indice);
                // The vertical overlap of the two lines. Pairs sharing at most half the shorter
                // line height are treated as different lines. Example: heights 16 with tops 0 and
                // 10 share 6, which is no more than 8, so the pair is skipped.
                const double comum = std::min(ia.area.top() + ha, ib.area.top() + hb) - std::max(ia.area.top(), ib.area.top());
                if (comum <= std::min(ha, hb) / 2)
                    continue;
                mede(va);
                mede(vb);
                if (va.ate + vao <= vb.de)
                    continue;
                // With the same alignment, the text growing toward the other shrinks: a when both
                // are left-aligned or centred, b when both are right-aligned. With opposite
                // alignments, the wider of the two shrinks.
                const bool encolheA = va.direita == vb.direita ? !va.direita : va.ate - va.de >= vb.ate - vb.de;
                if (encolheA) {
                    // a shrinks so that it ends vao before b starts, keeping its aligned edge.
                    encolheItem(ia, vb.de - vao - va.de);
                    std::tie(va.de, va.ate) = extensao(ia);
                } else {
                    // b shrinks so that it starts vao after a ends, keeping its aligned edge.
                    encolheItem(ib, vb.ate - va.ate - vao);
                    std::tie(vb.de, vb.ate) = extensao(ib);
                }
            }
    }
    // A band can grow past its height only through a visible text that both wraps and stretches.
    static bool cresce(const Banda &b)
    {
        for (const auto &e : b.m_elementos) {
            const auto *t = dynamic_cast<const TextoRelatorio *>(&*e);
            if (t && t->visivel && t->quebraLinha && t->estica)
                return true;
        }
        return false;
    }
    // A band in the body of the page: on the next page when it does not fit here.
    void coloca(Banda &b, const FonteDados *dados, const QHash<QString, QVariant> *inst = nullptr)
    {
        if (m_parou || !antes(b))
            return;
        // The page breaks only when the band does not fit and the body already holds something. A
        // band taller than an empty body is placed anyway, so breaking never repeats without end.
        if (m_y + b.altura > m_limite + 0.001 && m_y > m_topoCorpo + 0.001)
            novaPagina();
        if (m_parou)
            return;
        instantaneo = inst;
        const qsizetype itens = m_itens->size();
        double altura = emite(b, m_y, dados);
        // This second check uses the height as stretched by the emitted texts.
        if (m_y + altura > m_limite + 0.001 && m_y > m_topoCorpo + 0.001) {
            // Stretched past the page's end: the whole band goes to the next page.
            m_itens->resize(itens);
            novaPagina();
            // On the new page the height is kept even if the band is still too tall.
            altura = emite(b, m_y, dados);
        }
        instantaneo = nullptr;
        m_y += altura;
    }
    // Headers and footers are placed without any page check or break.
    void fixa(Banda &b, const FonteDados *dados)
    {
        if (!antes(b))
            return;
        m_y += emite(b, m_y, dados);
    }
    void novaPagina()
    {
        if (pagina > 0) {
            fechaPagina(false);
            if (!entregaPagina())
                return;
        }
        // Page m_so, counted from 0, is complete once pagina exceeds it. Example: with m_so = 0
        // the run stops when the second page would open.
        if (m_para && pagina > m_so) {
            m_parou = true;
            return;
        }
        m_doc.paginas.append(QList<ItemPagina>());
        m_itens = &m_doc.paginas.last();
        ++pagina;
        m_y = m_topo;
        // The limit is the page height less the bottom margin and the heights of the enabled page
        // footers.
        m_limite = m_doc.tamanho.height() - m_base;
        for (Banda *b : m_rodapesPagina)
            if (b->habilitada)
                m_limite -= b->altura;
        // The page header appears on the first page only when cabecalhoPrimeiraPagina is set;
        // title bands follow it on page 1.
        if (pagina > 1 || m_r.cabecalhoPrimeiraPagina)
            for (Banda *b : m_cabecalhosPagina)
                fixa(*b, m_r.dados);
        if (pagina == 1)
            for (Banda *b : bandas(TipoBanda::Titulo))
                fixa(*b, m_r.dados);
        for (Banda *b : m_cabecalhosColunas)
            fixa(*b, m_r.dados);
        // coloca never breaks the page while m_y is still at this point.
        m_topoCorpo = m_y;
    }
    bool entregaPagina()
    {
        if (!entrega || pagina == 0)
            return true;
        const bool ok = entrega(m_doc, pagina - 1);
        // The delivered page is emptied, but its slot stays, so page numbers and indices keep
        // counting. m_itens is pointed at the last page again.
        m_doc.paginas[pagina - 1] = QList<ItemPagina>();
        m_itens = &m_doc.paginas.last();
        if (!ok)
            m_parou = interrompida = true;
        return ok;
    }
    void fechaPagina(bool ultima)
    {
        // The last page gets its footers only when rodapeUltimaPagina is set.
        if (ultima && !m_r.rodapeUltimaPagina)
            return;
        // The footers are placed in the space that novaPagina reserved below m_limite.
        m_y = m_limite;
        for (Banda *b : m_rodapesPagina)
            fixa(*b, m_r.dados);
    }
    void subDetalhe(SubDetalheRelatorio &sd);

    Relatorio &m_r;
    DocumentoRelatorio m_doc;
    QList<ItemPagina> *m_itens = nullptr;
    QImage m_referencia;
    QHash<QString, int> m_indices;
    std::vector<QFontMetricsF> m_metricas;
    std::vector<std::vector<double>> m_avancos;   // per font, the advance of each Latin-1 character once measured
    std::vector<Banda *> m_cabecalhosPagina, m_cabecalhosColunas, m_rodapesPagina;
    double m_topo = 0, m_base = 0, m_esquerda = 0, m_largura = 0;
    double m_y = 0, m_topoCorpo = 0, m_limite = 0;
    const int m_so;
    const bool m_para;
    bool m_parou = false;
    double m_fundo = 0;   // the bottom of the band being emitted
};

DocumentoRelatorio ExecucaoRelatorio::executa()
{
    // The moment is taken once, so every page shows the same date and time.
    momento = m_r.momento.isValid() ? m_r.momento : Relogio::Agora();
    m_doc.titulo = m_r.titulo;
    m_doc.tamanhoMm = m_r.m_papelMm;
    m_doc.tamanho = m_r.tamanhoPagina();
    m_topo = Relatorio::mm(m_r.m_margemSup);
    m_base = Relatorio::mm(m_r.m_margemInf);
    m_esquerda = Relatorio::mm(m_r.m_margemEsq);
    m_largura = m_r.larguraUtil();
    m_doc.margemEsquerda = m_esquerda;
    m_cabecalhosPagina = bandas(TipoBanda::CabecalhoPagina);
    m_cabecalhosColunas = bandas(TipoBanda::CabecalhoColunas);
    m_rodapesPagina = bandas(TipoBanda::RodapePagina);

    // Sums start from 0 at every run; the report's rows add to those outside the sub-detail lists.
    std::vector<Banda *> todas, principais;
    for (const auto &b : m_r.m_bandas) {
        todas.push_back(b.get());
        const TipoBanda t = b->m_tipo;
        // The sub-detail sums are added up by subDetalhe's own loop.
        if (t != TipoBanda::CabecalhoSubDetalhe && t != TipoBanda::SubDetalhe && t != TipoBanda::RodapeSubDetalhe)
            principais.push_back(b.get());
    }
    zera(somasDe(todas));
    const std::vector<const Soma *> somasPrincipais = somasDe(principais);

    FonteDados *dados = m_r.dados;
    // Without a source the detail bands are placed once, with no data. A source whose primeiro()
    // is false is empty.
    const bool temLinhas = dados ? dados->primeiro() : true;
    // An empty source without imprimeSeVazio gives a document with no pages.
    if (!temLinhas && !m_r.imprimeSeVazio)
        return std::move(m_doc);
    novaPagina();

    std::vector<Banda *> grupos;
    for (Banda *g : bandas(TipoBanda::CabecalhoGrupo))
        if (g->habilitada)
            grupos.push_back(g);
    const std::vector<Banda *> detalhes = bandas(TipoBanda::Detalhe);
    std::vector<Banda *> finais = bandas(TipoBanda::Sumario);
    // Group footers are added here so that their fields are also copied from every row.
    for (Banda *g : grupos)
        if (g->m_rodape)
            finais.push_back(g->m_rodape);
    const QStringList camposFinais = camposDe(finais);
    std::vector<std::vector<const Soma *>> somasGrupo;
    for (Banda *g : grupos)
        somasGrupo.push_back(g->m_rodape ? somasDe({g->m_rodape}) : std::vector<const Soma *>());
    QHash<QString, QVariant> inst;
    // Places the footers from the innermost group outward, down to level desde. Example with
    // groups A (outer) and B: a change in A places B's footer and then A's; a change in B places
    // only B's.
    const auto rodapes = [&](size_t desde) {
        for (size_t i = grupos.size(); i-- > desde;)
            if (grupos[i]->m_rodape)
                coloca(*grupos[i]->m_rodape, dados, &inst);
    };

    if (dados) {
        std::vector<QVariant> chaves(grupos.size());
        bool primeira = true;
        while (!dados->fim() && !m_parou) {
            // mudou is the outermost group whose key changed, and every group inside it restarts
            // too.
            size_t mudou = grupos.size();
            std::vector<QVariant> novas(grupos.size());
            for (size_t i = 0; i < grupos.size(); ++i) {
                Banda *g = grupos[i];
                // With neither an expression nor a field, the key is a null QVariant, which breaks
                // only on the first row.
                novas[i] = g->m_expressaoQuebra ? g->m_expressaoQuebra(*dados)
                         : g->m_campoQuebra.isEmpty() ? QVariant() : dados->valor(g->m_campoQuebra);
                if (mudou == grupos.size() && (primeira || novas[i] != chaves[i]))
                    mudou = i;
            }
            // The previous groups' footers come before the new headers. inst still holds the
            // previous row, because guarda ran before proximo.
            if (!primeira)
                rodapes(mudou);
            for (size_t i = mudou; i < grupos.size(); ++i) {
                chaves[i] = novas[i];
                zera(somasGrupo[i]);   // a new group, whether the last footer printed or not
                coloca(*grupos[i], dados);
            }
            // Sums are added before the detail bands, so a Soma on a detail shows the running
            // total including the current row.
            acumula(somasPrincipais, *dados);
            for (Banda *d : detalhes)
                coloca(*d, dados);
            guarda(inst, camposFinais, *dados);
            primeira = false;
            dados->proximo();
        }
        if (!primeira)
            rodapes(0);
    } else {
        for (Banda *d : detalhes)
            coloca(*d, nullptr);
    }

    // Sub-details are placed after all the main rows, in the order they were added.
    for (const auto &sd : m_r.m_subDetalhes)
        subDetalhe(*sd);
    for (Banda *s : bandas(TipoBanda::Sumario))
        coloca(*s, dados, dados ? &inst : nullptr);
    // A stopped run places no final footers and delivers nothing more.
    if (!m_parou) {
        fechaPagina(true);
        entregaPagina();
    }
    return std::move(m_doc);
}

void ExecucaoRelatorio::subDetalhe(SubDetalheRelatorio &sd)
{
    std::vector<Banda *> cab, det, rod;
    // The bands are split by type, each list keeping its order.
    for (Banda *b : sd.m_bandas)
        (b->m_tipo == TipoBanda::CabecalhoSubDetalhe ? cab : b->m_tipo == TipoBanda::SubDetalhe ? det : rod)
            .push_back(b);
    FonteDados *d = sd.dados;
    const bool temLinhas = d ? d->primeiro() : true;
    if (!temLinhas && !sd.imprimeSeVazio)
        return;
    for (Banda *b : cab)
        coloca(*b, d);
    QHash<QString, QVariant> inst;
    const std::vector<const Soma *> somas = somasDe(sd.m_bandas);
    // Each sub-detail's sums start from 0 when it is placed.
    zera(somas);
    if (d) {
        const QStringList campos = camposDe(rod);
        for (; !d->fim() && !m_parou; d->proximo()) {
            acumula(somas, *d);
            for (Banda *b : det)
                coloca(*b, d);
            guarda(inst, campos, *d);
        }
    } else {
        for (Banda *b : det)
            coloca(*b, nullptr);
    }
    for (Banda *b : rod)
        coloca(*b, d, d && temLinhas ? &inst : nullptr);
}

// ---- Elements ----

void TextoRelatorio::emiteTexto(ExecucaoRelatorio &e, QPointF origem, const QString &texto) const
{
    // Empty text with no frame emits nothing; with a frame, the frame alone is drawn.
    if (texto.isEmpty() && !moldura.alguma())
        return;
    int fi = e.indiceFonte(*this);
    if (encolhe && largura > 0 && !texto.isEmpty() && e.larguraTexto(fi, texto) > largura) {
        QFont menor = normalizaFonte(fonte);
        // Example: a 10 pt text 150 wide in a box of 120 first tries 8.0 pt, then 7.9 and so on,
        // stopping just above 1 pt.
        double pontos = std::floor(menor.pointSizeF() * largura / e.larguraTexto(fi, texto) * 10) / 10;
        for (; pontos > 1; pontos -= 0.1) {
            menor.setPointSizeF(pontos);
            fi = e.registraFonte(menor);
            if (e.larguraTexto(fi, texto) <= largura)
                break;
        }
    }
    const double alturaLinha = e.alturaLinha(fi);
    // Without a height of its own, the box is one line tall.
    QRectF caixa(origem.x() + x, origem.y() + y, largura, altura > 0 ? altura : alturaLinha);
    if (fonteCodigo39(fonte)) {
        QString codigo = texto.trimmed();
        if (codigo.startsWith(QLatin1Char('*')))
            codigo.remove(0, 1);
        if (codigo.endsWith(QLatin1Char('*')))
            codigo.chop(1);
        // The symbol is as tall as the font's size in pixels, with a module of a sixteenth of
        // that. Example: 24 pt gives 32 px and a 2 px module.
        const double px = fonte.pointSizeF() > 0 ? fonte.pointSizeF() * 96.0 / 72.0 : alturaLinha;
        const SimboloBarras s = CodificaBarras(TipoBarras::Code39, codigo);
        // A box width bounds the symbol: the module narrows until it fits.
        double modulo = px / 16.0;
        if (largura > 0 && s.modulos > 0)
            modulo = std::min(modulo, largura / s.modulos);
        caixa.setSize(QSizeF(s.modulos * modulo, altura > 0 ? altura : px));
        e.barras(caixa, TipoBarras::Code39, codigo, modulo);
        return;
    }
    // With autoAjuste and a frame, the box shrinks to the text's width, keeping its aligned edge,
    // so the frame hugs the text.
    if (autoAjuste && moldura.alguma()) {
        const double w = e.larguraTexto(fi, texto);
        if (alinhamento & Qt::AlignRight && largura > 0)
            caixa.setLeft(caixa.right() - w);
        else if (alinhamento & Qt::AlignHCenter && largura > 0)
            caixa = QRectF(caixa.center().x() - w / 2, caixa.y(), w, caixa.height());
        else
            caixa.setWidth(w);
        if (altura <= 0)
            caixa.setHeight(alturaLinha * (texto.count(QLatin1Char('\n')) + 1));
    }
    int flags = int(alinhamento & Qt::AlignHorizontal_Mask);
    flags |= (alinhamento & Qt::AlignVertical_Mask) ? int(alinhamento & Qt::AlignVertical_Mask) : int(Qt::AlignTop);
    if (quebraLinha)
        flags |= Qt::TextWordWrap;
    // A stretching wrapped text grows its box and reports its bottom, so the band lengthens to
    // hold it.
    if (quebraLinha && estica && largura > 0 && !texto.isEmpty()) {
        caixa.setHeight(std::max(caixa.height(), e.alturaQuebrada(fi, largura, texto, flags)));
        e.alcanca(caixa.bottom());
    }
    if (!texto.isEmpty())
        e.texto(caixa, texto, fi, flags, cor);
    if (moldura.alguma())
        e.moldura(caixa, moldura);
}

void Rotulo::emite(ExecucaoRelatorio &e, QPointF origem, const FonteDados *) const { emiteTexto(e, origem, texto); }

void TextoDados::emite(ExecucaoRelatorio &e, QPointF origem, const FonteDados *dados) const
{
    QVariant v;
    // The copied row comes first, then the live row. At the source's end the value is null and the
    // text is empty.
    if (e.instantaneo)
        v = e.instantaneo->value(campo.toUpper());
    else if (dados && !dados->fim())
        v = dados->valor(campo);
    emiteTexto(e, origem, formata ? formata(v) : Relatorio::TextoDoValor(v));
}

void Soma::acumula(const FonteDados &linha) const
{
    // A condition, when set, filters rows. An expression wins over a field, and null field values
    // are skipped.
    if (condicao && !condicao(linha))
        return;
    if (expressao)
        m_total += expressao(linha);
    else if (!campo.isEmpty()) {
        const QVariant v = linha.valor(campo);
        if (!v.isNull())
            m_total += v.toDouble();
    }
}

void Soma::emite(ExecucaoRelatorio &e, QPointF origem, const FonteDados *) const
{
    emiteTexto(e, origem, formata ? formata(m_total) : FormataValor(mascara, m_total));
}

void DadosSistema::emite(ExecucaoRelatorio &e, QPointF origem, const FonteDados *) const
{
    QString valor;
    switch (tipo) {
    // The page number comes from the run and counts from 1.
    case Pagina: valor = mascara.isEmpty() ? QString::number(e.pagina) : FormataValor(mascara, e.pagina); break;
    case Data: valor = TextoData(e.momento.date()); break;
    case Hora: valor = TextoHora(e.momento.time()); break;
    case DataHora: valor = FormataData(QStringLiteral("dd/mm/yy hh:nn:ss"), e.momento); break;
    }
    emiteTexto(e, origem, texto + valor);
}

void Desenho::emite(ExecucaoRelatorio &e, QPointF origem, const FonteDados *) const
{
    const QRectF caixa(origem.x() + x, origem.y() + y, largura, altura);
    switch (tipo) {
    case Retangulo:
        e.forma(ItemPagina::Retangulo, caixa, espessura, estilo, cor, preenchimento);
        break;
    case Circulo:
        e.forma(ItemPagina::Elipse, caixa, espessura, estilo, cor, preenchimento);
        break;
    case LinhaHorizontal: {
        // A horizontal line is drawn at the box's vertical centre; linhaHorizontal gives a height
        // of 0, so the line sits at y.
        const double m = caixa.center().y();
        e.linha(QPointF(caixa.left(), m), QPointF(caixa.right(), m), espessura, estilo, cor);
        break;
    }
    case LinhaVertical: {
        const double m = caixa.center().x();
        e.linha(QPointF(m, caixa.top()), QPointF(m, caixa.bottom()), espessura, estilo, cor);
        break;
    }
    }
}

void Imagem::emite(ExecucaoRelatorio &e, QPointF origem, const FonteDados *) const
{
    if (figura.isNull())
        return;
    const QRectF caixa(origem.x() + x, origem.y() + y, largura, altura);
    // estica scales the whole image into the box. Otherwise the image is drawn at 1:1 in report
    // pixels, cropped to the box from its top-left corner.
    if (estica) {
        e.figura(caixa, figura, QRectF(figura.rect()));
        return;
    }
    const double w = std::min<double>(largura, figura.width()), h = std::min<double>(altura, figura.height());
    if (w > 0 && h > 0)
        e.figura(QRectF(caixa.topLeft(), QSizeF(w, h)), figura, QRectF(0, 0, w, h));
}

void Barras::emite(ExecucaoRelatorio &e, QPointF origem, const FonteDados *) const
{
    if (!codigo.trimmed().isEmpty())
        e.barras(QRectF(origem.x() + x, origem.y() + y, largura, altura), tipo, codigo, modulo);
}

// ---- Bands ----

Banda::Banda(Relatorio *r, TipoBanda tipo, double alt) : altura(alt), m_relatorio(r), m_tipo(tipo) {}

// The band owns the element; the returned pointer stays valid while the band lives.
template <class T> T *Banda::adiciona(double px, double py)
{
    auto e = std::make_unique<T>();
    e->x = px;
    e->y = py;
    T *p = e.get();
    m_elementos.push_back(std::move(e));
    return p;
}

Rotulo *Banda::rotulo(double px, double py, const QString &texto)
{
    auto *r = adiciona<Rotulo>(px, py);
    // Texts take the report's font at the time they are created, so a later change to fonte does
    // not reach them.
    r->fonte = m_relatorio->fonte;
    r->texto = texto;
    return r;
}

TextoDados *Banda::textoDados(double px, double py, const QString &campo)
{
    auto *t = adiciona<TextoDados>(px, py);
    t->fonte = m_relatorio->fonte;
    t->campo = campo;
    return t;
}

DadosSistema *Banda::dadosSistema(double px, double py, DadosSistema::Tipo tipo, const QString &prefixo)
{
    auto *d = adiciona<DadosSistema>(px, py);
    d->fonte = m_relatorio->fonte;
    d->tipo = tipo;
    d->texto = prefixo;
    return d;
}

Soma *Banda::soma(double px, double py, const QString &campo)
{
    Soma *s = adiciona<Soma>(px, py);
    s->fonte = m_relatorio->fonte;
    s->campo = campo;
    return s;
}

Soma *Banda::soma(double px, double py, std::function<double(const FonteDados &)> expressao)
{
    Soma *s = adiciona<Soma>(px, py);
    s->fonte = m_relatorio->fonte;
    s->expressao = std::move(expressao);
    return s;
}

Desenho *Banda::desenho(Desenho::Tipo tipo, double px, double py, double l, double a)
{
    auto *d = adiciona<Desenho>(px, py);
    d->tipo = tipo;
    d->largura = l;
    d->altura = a;
    return d;
}

Desenho *Banda::linhaHorizontal(double px, double py, double l) { return desenho(Desenho::LinhaHorizontal, px, py, l, 0); }
Desenho *Banda::linhaVertical(double px, double py, double a) { return desenho(Desenho::LinhaVertical, px, py, 0, a); }

Imagem *Banda::imagem(double px, double py, double l, double a, const QImage &figura)
{
    auto *i = adiciona<Imagem>(px, py);
    i->largura = l;
    i->altura = a;
    i->figura = figura;
    return i;
}

Barras *Banda::barras(double px, double py, double l, double a, TipoBarras tipo, const QString &codigo)
{
    auto *b = adiciona<Barras>(px, py);
    b->largura = l;
    b->altura = a;
    b->tipo = tipo;
    b->codigo = codigo;
    return b;
}

// The break field and the break expression exclude each other; setting one clears the other.
void Banda::quebraPor(const QString &campo)
{
    m_campoQuebra = campo;
    m_expressaoQuebra = {};
}

void Banda::quebraPor(std::function<QVariant(const FonteDados &)> expressao)
{
    m_campoQuebra.clear();
    m_expressaoQuebra = std::move(expressao);
}

Banda *Banda::adicionaRodape(double alt)
{
    // A group has one footer band; a later call only changes its height.
    if (!m_rodape)
        m_rodape = m_relatorio->novaBanda(TipoBanda::RodapeGrupo, alt);
    m_rodape->altura = alt;
    return m_rodape;
}

Banda *SubDetalheRelatorio::adicionaCabecalho(double altura)
{
    // Sub-detail bands live in the report's list, but only subDetalhe places them, because the
    // main run selects other types.
    m_bandas.push_back(m_relatorio->novaBanda(TipoBanda::CabecalhoSubDetalhe, altura));
    return m_bandas.back();
}

Banda *SubDetalheRelatorio::adicionaDetalhe(double altura)
{
    m_bandas.push_back(m_relatorio->novaBanda(TipoBanda::SubDetalhe, altura));
    return m_bandas.back();
}

Banda *SubDetalheRelatorio::adicionaRodape(double altura)
{
    m_bandas.push_back(m_relatorio->novaBanda(TipoBanda::RodapeSubDetalhe, altura));
    return m_bandas.back();
}

// ---- The report ----

Relatorio::Relatorio()
    : fonte(QStringLiteral("Arial"), 10), m_papelMm(215.9, 279.4), m_margemSup(10), m_margemInf(10), m_margemEsq(10),
      m_margemDir(10)
{
    // Substitutions are in place before any text is measured.
    substituiFontes();
}

Relatorio::~Relatorio() = default;

void Relatorio::definePapel(Papel papel)
{
    // Any value other than A4 gives Letter.
    m_papelMm = papel == A4 ? QSizeF(210, 297) : QSizeF(215.9, 279.4);
}

void Relatorio::definePapelMm(double largura, double altura) { m_papelMm = QSizeF(largura, altura); }

void Relatorio::defineMargensMm(double superior, double inferior, double esquerda, double direita)
{
    m_margemSup = superior;
    m_margemInf = inferior;
    m_margemEsq = esquerda;
    m_margemDir = direita;
}

QSizeF Relatorio::tamanhoPagina() const { return QSizeF(mm(m_papelMm.width()), mm(m_papelMm.height())); }

double Relatorio::larguraUtil() const { return mm(m_papelMm.width() - m_margemEsq - m_margemDir); }

Banda *Relatorio::novaBanda(TipoBanda tipo, double altura)
{
    m_bandas.push_back(std::unique_ptr<Banda>(new Banda(this, tipo, altura)));
    return m_bandas.back().get();
}

Banda *Relatorio::adicionaBanda(TipoBanda tipo, double altura)
{
    Q_ASSERT(tipo != TipoBanda::RodapeGrupo && tipo != TipoBanda::CabecalhoSubDetalhe && tipo != TipoBanda::SubDetalhe &&
             tipo != TipoBanda::RodapeSubDetalhe);
    return novaBanda(tipo, altura);
}

SubDetalheRelatorio *Relatorio::adicionaSubDetalhe(FonteDados *d)
{
    m_subDetalhes.push_back(std::unique_ptr<SubDetalheRelatorio>(new SubDetalheRelatorio(this)));
    m_subDetalhes.back()->dados = d;
    return m_subDetalhes.back().get();
}

DocumentoRelatorio Relatorio::Prepara()
{
    // Lays out the whole document in memory.
    ExecucaoRelatorio e(*this);
    return e.executa();
}

DocumentoRelatorio Relatorio::PreparaPagina(int pagina, bool ateOFim)
{
    // A negative page is treated as 0. With ateOFim false the run stops after that page.
    ExecucaoRelatorio e(*this, std::max(0, pagina), !ateOFim);
    return e.executa();
}

bool Relatorio::PreparaPorPagina(const std::function<bool(const DocumentoRelatorio &, int)> &entrega)
{
    ExecucaoRelatorio e(*this);
    e.entrega = entrega;
    e.executa();
    return !e.interrompida;
}

int Relatorio::ContaPaginas()
{
    // Every page is one the run does not lay out.
    return PreparaPagina(std::numeric_limits<int>::max(), true).quantidadePaginas();
}

void Relatorio::Preview(QWidget *pai)
{
    TelaPrevia tela(*this, pai);
    tela.setWindowState(tela.windowState() | Qt::WindowMaximized);
    tela.exec();
}

static QPageLayout layoutDaPagina(const QSizeF &mm);
static bool semImpressora();
static bool imprimeAcompanhado(const QString &titulo, const QSizeF &papelMm, int paginas, QWidget *pai,
                               const std::function<bool(QPagedPaintDevice &)> &pinta);

bool Relatorio::Print(QWidget *pai, int paginas)
{
    if (semImpressora())
        return false;
    // A negative count costs an extra run to count the pages; zero pages print nothing and
    // succeed.
    if (paginas < 0)
        paginas = ContaPaginas();
    if (paginas == 0)
        return true;
    return imprimeAcompanhado(titulo, m_papelMm, paginas, pai,
                              [this](QPagedPaintDevice &folha) { return PintaPorPagina(folha); });
}

bool Relatorio::PintaPorPagina(QPagedPaintDevice &folha)
{
    QPainter p;
    if (!p.begin(&folha))
        return false;
    // The painter maps report pixels (96 per inch) onto the device's resolution.
    const double escala = folha.logicalDpiX() / 96.0;
    // Each page painted as soon as the run has laid it out, and forgotten.
    const bool ok = PreparaPorPagina([&](const DocumentoRelatorio &doc, int i) {
        // A new sheet is started before every page after the first; a failure stops the run.
        if (i > 0 && !folha.newPage())
            return false;
        p.save();
        p.scale(escala, escala);
        doc.pinta(p, i);
        p.restore();
        return true;
    });
    // end() is called even when the run stopped.
    return p.end() && ok;
}

bool Relatorio::Imprime(QPrinter &impressora)
{
    // Imprime lays out the whole document before printing any of it.
    if (!Prepara().imprime(impressora)) {
        Mensagens::Erro(QStringLiteral("    Erro ao tentar imprimir     "));
        return false;
    }
    return true;
}

bool Relatorio::Exporta(const QString &arquivo, FormatoExportacao formato, QString *erro)
{
    return Prepara().grava(arquivo, formato, erro);
}

bool Relatorio::FormatoDoArquivo(const QString &arquivo, FormatoExportacao &formato)
{
    const QString ext = arquivo.section(QLatin1Char('.'), -1).toLower();
    // Without this check, a name with no dot would be taken whole as its own extension.
    if (!arquivo.contains(QLatin1Char('.')))
        return false;
    if (ext == QLatin1String("pdf"))
        formato = FormatoExportacao::Pdf;
    else if (ext == QLatin1String("htm") || ext == QLatin1String("html"))
        formato = FormatoExportacao::Html;
    else if (ext == QLatin1String("txt") || ext == QLatin1String("doc"))
        formato = FormatoExportacao::Texto;
    else if (ext == QLatin1String("rtf"))
        formato = FormatoExportacao::Rtf;
    else if (ext == QLatin1String("csv") || ext == QLatin1String("xls"))
        formato = FormatoExportacao::Planilha;
    else
        return false;
    return true;
}

QString Relatorio::TextoDoValor(const QVariant &v)
{
    // Null and invalid values give empty text.
    if (v.isNull() || !v.isValid())
        return {};
    switch (v.typeId()) {
    case QMetaType::QDate:
        return TextoData(v.toDate());
    case QMetaType::QTime:
        return TextoHora(v.toTime());
    case QMetaType::QDateTime:
        return TextoDataHora(v.toDateTime());
    case QMetaType::Double:
    case QMetaType::Float:
        return TextoNumero(v.toDouble());
    default:
        return v.toString();
    }
}

// ---- Painting and printing ----

void DocumentoRelatorio::pinta(QPainter &p, int pagina) const
{
    if (pagina < 0 || pagina >= paginas.size())
        return;
    // Fonts are sized for the device so that, under the painter's mapping, a point is
    // 96/72 report pixels whatever the device's resolution.
    const double fator = 96.0 / (p.device() ? p.device()->logicalDpiY() : 96);
    std::vector<QFont> ajustadas;
    std::vector<QFontMetricsF> metricas;
    ajustadas.reserve(size_t(fontes.size()));
    metricas.reserve(size_t(fontes.size()));
    for (QFont f : fontes) {
        // Example: on a 300 dpi device a 10 pt font becomes 3.2 pt, and the painter's 3.125 scale
        // brings it back to 10 pt in report size.
        f.setPointSizeF(f.pointSizeF() * fator);
        ajustadas.push_back(f);
        metricas.emplace_back(f, p.device());
    }
    p.save();
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setBrush(Qt::NoBrush);
    // The current font and pen are remembered so they are set only when they change. Other items
    // clear canetaDeTexto because they change the pen.
    int fonteAtual = -1;
    QRgb corAtual = 0;
    bool canetaDeTexto = false;
    for (const ItemPagina &i : paginas.at(pagina)) {
        switch (i.tipo) {
        case ItemPagina::Texto: {
            if (i.indice != fonteAtual) {
                p.setFont(ajustadas.at(size_t(i.indice)));
                fonteAtual = i.indice;
            }
            if (!canetaDeTexto || corAtual != i.cor) {
                p.setPen(QColor::fromRgba(i.cor));
                corAtual = i.cor;
                canetaDeTexto = true;
            }
            // Wrapped or aligned text is drawn in its rectangle without clipping.
            if (!linhaSimples(i)) {
                p.drawText(i.area, int(i.alinhamento) | Qt::TextDontClip, i.texto);
                break;
            }
            const QFontMetricsF &m = metricas.at(size_t(i.indice));
            // Right and centred lines are placed again using the device's own widths, so their
            // aligned edge stays where the run put it.
            const double x = i.alinhamento & (Qt::AlignRight | Qt::AlignHCenter) ? xDaLinha(i, m.horizontalAdvance(i.texto))
                                                                               : i.area.left();
            p.drawText(QPointF(x, i.area.top() + ateLinhaBase(m, fontes.at(i.indice))), i.texto);
            break;
        }
        case ItemPagina::Linha: {
            QPen caneta(QColor::fromRgba(i.cor), i.espessura, Qt::PenStyle(i.estilo), Qt::FlatCap);
            p.setPen(caneta);
            canetaDeTexto = false;
            p.drawLine(i.area.topLeft(), i.area.bottomRight());
            break;
        }
        case ItemPagina::Retangulo:
        case ItemPagina::Elipse: {
            if (i.espessura > 0)
                p.setPen(QPen(QColor::fromRgba(i.cor), i.espessura, Qt::PenStyle(i.estilo)));
            else
                p.setPen(Qt::NoPen);
            canetaDeTexto = false;
            // A fill is drawn only when its colour has some alpha.
            p.setBrush(qAlpha(i.fundo) ? QBrush(QColor::fromRgba(i.fundo)) : QBrush(Qt::NoBrush));
            if (i.tipo == ItemPagina::Retangulo)
                p.drawRect(i.area);
            else
                p.drawEllipse(i.area);
            p.setBrush(Qt::NoBrush);
            break;
        }
        case ItemPagina::Imagem: {
            const Figura &f = figuras.at(i.indice);
            p.drawImage(i.area, f.imagem, f.origem);
            break;
        }
        case ItemPagina::Barras:
            PintaBarras(p, i.area, TipoBarras(i.indice), i.texto, i.espessura);
            break;
        }
    }
    p.restore();
}

// Returns the ink rectangle of an item in report pixels, measured on a 96 dpi reference image of
// its own.
QRectF DocumentoRelatorio::letras(const ItemPagina &i) const
{
    static const QImage referencia = [] {
        QImage r(4, 4, QImage::Format_RGB32);
        r.setDotsPerMeterX(3780);   // 96 per inch
        r.setDotsPerMeterY(3780);
        return r;
    }();
    const QFontMetricsF m(fontes.value(i.indice), &referencia);
    if (!linhaSimples(i))
        return m.boundingRect(i.area, int(i.alinhamento), i.texto);
    return m.tightBoundingRect(i.texto).translated(xDaLinha(i, m.horizontalAdvance(i.texto)),
                                                   i.area.top() + ateLinhaBase(m, fontes.value(i.indice)));
}

static QPageLayout layoutDaPagina(const QSizeF &mm)
{
    QPageSize tamanho;
    // Sizes within half a millimetre of Letter or A4 use the named size; any other becomes an
    // exact custom size.
    if (std::fabs(mm.width() - 215.9) < 0.5 && std::fabs(mm.height() - 279.4) < 0.5)
        tamanho = QPageSize(QPageSize::Letter);
    else if (std::fabs(mm.width() - 210) < 0.5 && std::fabs(mm.height() - 297) < 0.5)
        tamanho = QPageSize(QPageSize::A4);
    else
        tamanho = QPageSize(mm, QPageSize::Millimeter, QStringLiteral("Personalizado"), QPageSize::ExactMatch);
    return QPageLayout(tamanho, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

bool DocumentoRelatorio::pintaPaginas(QPagedPaintDevice &d) const
{
    QPainter p;
    if (!p.begin(&d))
        return false;
    const double escala = d.logicalDpiX() / 96.0;
    for (int i = 0; i < quantidadePaginas(); ++i) {
        if (i > 0 && !d.newPage())
            return false;
        p.save();
        p.scale(escala, escala);
        pinta(p, i);
        p.restore();
    }
    return p.end();
}

bool DocumentoRelatorio::imprime(QPrinter &impressora) const
{
    if (paginas.isEmpty())
        return true;
    impressora.setDocName(titulo.isEmpty() ? QStringLiteral("Relatorio") : titulo);
    // Full page with zero margins puts the origin at the paper's corner, as the layout assumes.
    impressora.setFullPage(true);
    impressora.setPageLayout(layoutDaPagina(tamanhoMm));
    return pintaPaginas(impressora);
}

// No printer installed (a spooler that does not answer is told by the print itself).
static bool semImpressora()
{
    bool servicoFora = false;
    // An empty list counts as no printer only when the service answered; with the service down,
    // the print goes on and reports the failure itself.
    if (Impressoras::Nomes(&servicoFora).isEmpty() && !servicoFora) {
        Mensagens::Erro(QStringLiteral("     Nenhuma impressora instalada     "));
        return true;
    }
    return false;
}

// Through the printers' layer, which asks the spooler how the job was taken, with the
// window that counts the pages and cancels: a cancel is told as a notice, a failure as
// an error.
static bool imprimeAcompanhado(const QString &titulo, const QSizeF &papelMm, int paginas, QWidget *pai,
                               const std::function<bool(QPagedPaintDevice &)> &pinta)
{
    const QPageLayout pagina = layoutDaPagina(papelMm);
    Impressoras::Acompanhamento acompanha;
    acompanha.paginas = paginas;
    acompanha.pai = pai;
    QString erro;
    if (Impressoras::ImprimePaginas(QString(), titulo.isEmpty() ? QStringLiteral("Relatorio") : titulo, &pagina, pinta,
                                    &erro, &acompanha))
        return true;
    // A cancelled job is shown as a notice, anything else as an error.
    if (acompanha.cancelada)
        Mensagens::Aviso(erro, QString(), pai);
    else
        Mensagens::Erro(erro, QString(), pai);
    return false;
}

bool DocumentoRelatorio::imprimeNaPadrao(QWidget *pai) const
{
    if (semImpressora())
        return false;
    if (paginas.isEmpty())
        return true;
    return imprimeAcompanhado(titulo, tamanhoMm, quantidadePaginas(), pai,
                              [this](QPagedPaintDevice &folha) { return pintaPaginas(folha); });
}

bool DocumentoRelatorio::gravaPdf(const QString &arquivo, QString *erro) const
{
    // The PDF is built in memory, so nothing is written to arquivo unless painting succeeded.
    QBuffer saida;
    saida.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&saida);
    pdf.setPageLayout(layoutDaPagina(tamanhoMm));
    pdf.setTitle(titulo);
    pdf.setCreator(QStringLiteral("Mercavo"));
    bool ok;
    if (paginas.isEmpty()) {
        QPainter p;
        // A document without pages still gives one blank page.
        ok = p.begin(&pdf) && p.end();   // one blank page
    } else {
        ok = pintaPaginas(pdf);
    }
    if (!ok) {
        if (erro)
            *erro = QStringLiteral("Nao foi possivel gravar ") + arquivo;
        return false;
    }
    return Configuracao::GravaArquivo(arquivo, saida.data(), erro);
}
