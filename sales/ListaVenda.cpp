#include "sales/ListaVenda.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <cstdlib>

namespace {
constexpr int Margem = 4;   // around the text, as a text editor leaves it

// A new range for one of the bars, from 0. At every change of range the area lays its
// bars out again, raising each over the view: with both bars shown that repaints both
// whole, the one whose range did not change too. A range that leaves the bar as
// needed as before (and its value in it) changes nothing of that layout, so the area
// is not told; the bar repaints itself.
void mudaFaixa(QScrollBar *barra, int maximo)
{
    maximo = std::max(0, maximo);
    if (barra->maximum() == maximo && barra->minimum() == 0)
        return;
    const bool mesmoArranjo = (barra->maximum() > barra->minimum()) == (maximo > 0) && barra->value() <= maximo
                              && barra->minimum() == 0;
    const QSignalBlocker semAviso(mesmoArranjo ? barra : nullptr);
    barra->setRange(0, maximo);
}
}

ListaVenda::ListaVenda(QWidget *pai) : QAbstractScrollArea(pai)
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    verticalScrollBar()->setSingleStep(1);
    ajustaBarras();
}

int ListaVenda::alturaLinha() const { return std::max(1, fontMetrics().height()); }

int ListaVenda::linhasVisiveis() const
{
    return std::max(1, (viewport()->height() - 2 * Margem) / alturaLinha());
}

void ListaVenda::ajustaBarras()
{
    QScrollBar *v = verticalScrollBar();
    const int visiveis = linhasVisiveis();
    v->setPageStep(visiveis);
    mudaFaixa(v, int(m_linhas.size()) - visiveis);
    QScrollBar *h = horizontalScrollBar();
    const int largura = m_maisLarga * fontMetrics().horizontalAdvance(QLatin1Char('0')) + 2 * Margem;
    h->setPageStep(viewport()->width());
    h->setSingleStep(fontMetrics().horizontalAdvance(QLatin1Char('0')));
    mudaFaixa(h, largura - viewport()->width());
}

void ListaVenda::setPlainText(const QString &texto)
{
    m_linhas = texto.split(QLatin1Char('\n'));
    m_maisLarga = 0;
    for (const QString &l : std::as_const(m_linhas))
        m_maisLarga = std::max(m_maisLarga, int(l.size()));
    m_aoFim = false;
    m_larguraMudou = false;
    verticalScrollBar()->setValue(0);
    ajustaBarras();
    viewport()->update();
}

void ListaVenda::appendPlainText(const QString &linha)
{
    QScrollBar *v = verticalScrollBar();
    const bool noFim = m_aoFim || v->value() == v->maximum();
    m_linhas << linha;
    if (int(linha.size()) > m_maisLarga) {
        m_maisLarga = int(linha.size());
        m_larguraMudou = true;
    }
    const int posicao = int(m_linhas.size()) - 1 - v->value(), visiveis = linhasVisiveis();
    if (noFim && posicao >= visiveis)
        m_aoFim = true;
    else if (posicao <= visiveis)   // in view, or the row the view shows in part
        viewport()->update(0, Margem + posicao * alturaLinha(), viewport()->width(), alturaLinha());
    // The bars and the move to the end wait for the window's next turn, once for
    // every line added meanwhile: a code keyed or scanned returns at once, and the
    // view moves when it is next shown.
    if (!m_agendado) {
        m_agendado = true;
        QMetaObject::invokeMethod(this, &ListaVenda::acertaVista, Qt::QueuedConnection);
    }
}

void ListaVenda::acertaVista()
{
    m_agendado = false;
    QScrollBar *v = verticalScrollBar();
    if (m_larguraMudou) {
        m_larguraMudou = false;
        ajustaBarras();
    } else {
        mudaFaixa(v, int(m_linhas.size()) - linhasVisiveis());
    }
    if (m_aoFim) {
        m_aoFim = false;
        v->setValue(v->maximum());   // moves the view by the lines added: scrollContentsBy
    }
}

QString ListaVenda::toPlainText() const { return m_linhas.join(QLatin1Char('\n')); }

void ListaVenda::scrollContentsBy(int dx, int dy)
{
    if (dx || std::abs(dy) >= linhasVisiveis()) {
        viewport()->update();
        return;
    }
    // dy counts lines: what was shown moves, and only the rows it uncovers are painted,
    // with the row beside them and the margins, where the moved pixels do not belong.
    const int h = alturaLinha(), largura = viewport()->width(), altura = viewport()->height();
    viewport()->scroll(0, dy * h);
    if (dy < 0) {
        viewport()->update(0, 0, largura, Margem);
        viewport()->update(0, Margem + (linhasVisiveis() + dy - 1) * h, largura, altura);
    } else if (dy > 0) {
        viewport()->update(0, 0, largura, Margem + (dy + 1) * h);
        viewport()->update(0, altura - Margem - h, largura, Margem + h);
    }
}

void ListaVenda::paintEvent(QPaintEvent *e)
{
    QPainter p(viewport());
    p.setFont(font());
    p.setPen(palette().color(QPalette::Text));
    const int h = alturaLinha();
    const int ascent = fontMetrics().ascent();
    const int topo = verticalScrollBar()->value();
    const int x = Margem - horizontalScrollBar()->value();
    const QRect r = e->rect();
    const int primeira = std::max(0, (r.top() - Margem) / h);
    const int ultima = (r.bottom() - Margem) / h;
    for (int i = primeira; i <= ultima && topo + i < m_linhas.size(); ++i)
        p.drawText(x, Margem + i * h + ascent, m_linhas.at(topo + i));
}

void ListaVenda::resizeEvent(QResizeEvent *e)
{
    QAbstractScrollArea::resizeEvent(e);
    ajustaBarras();
}

void ListaVenda::changeEvent(QEvent *e)
{
    QAbstractScrollArea::changeEvent(e);
    if (e->type() == QEvent::FontChange) {
        viewport()->setFont(font());
        ajustaBarras();
        viewport()->update();
    }
}
