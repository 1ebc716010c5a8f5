#include "products/Progresso.h"

#include "products/RelatoriosEstoque.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>

#include <algorithm>

namespace {

// About one frame of the screen: a bar painted more often shows nothing more, and each
// paint costs a read of tens of thousands of rows a good part of its time.
constexpr qint64 kQuadroMs = 16;

struct Acompanhamento {
    QPointer<QProgressBar> barra;
    int total = 0;
    int registro = 0;
    int posicao = -1;
    QElapsedTimer pintada;   // since the bar was last painted; invalid before its first step

    // The bar's value is always the position; a step inside the frame of the last paint
    // waits, its updates held, for the next step past that frame or the bar's end.
    void move(int valor)
    {
        if (!barra || valor == barra->value())
            return;
        const bool pinta = !pintada.isValid() || pintada.hasExpired(kQuadroMs) || valor >= barra->maximum();
        if (!pinta) {
            if (barra->updatesEnabled()) {
                barra->setUpdatesEnabled(false);
                // Once the read is over the window's events come again: the held step shows.
                QTimer::singleShot(0, barra, [b = barra] {
                    if (b && !b->updatesEnabled())
                        b->setUpdatesEnabled(true);
                });
            }
            barra->setValue(valor);
            return;
        }
        barra->setValue(valor);   // paints at once when its drawing changes, unless held
        if (!barra->updatesEnabled()) {   // a held step: painted now, with this one
            barra->setUpdatesEnabled(true);
            barra->repaint();
        }
        pintada.start();
    }
    // The held step, if any, is painted with the window's next paint.
    void solta()
    {
        if (barra && !barra->updatesEnabled())
            barra->setUpdatesEnabled(true);
    }
};

// Per thread: a reader run by another thread never touches the window's bar.
thread_local Acompanhamento *g_atual = nullptr;

}

BarraDaLeitura::BarraDaLeitura(QProgressBar *barra)
{
    if (g_atual)
        g_atual->solta();
    delete g_atual;
    g_atual = new Acompanhamento{barra};
}

BarraDaLeitura::~BarraDaLeitura()
{
    if (g_atual)
        g_atual->solta();
    delete g_atual;
    g_atual = nullptr;
}

void InicioDaLeitura(int total)
{
    if (!g_atual)
        return;
    g_atual->solta();
    g_atual->total = total;
    g_atual->registro = 0;
    g_atual->posicao = -1;
    g_atual->pintada.invalidate();
}

void LinhaDaLeitura()
{
    Acompanhamento *a = g_atual;
    if (!a || a->total <= 1)
        return;
    const int pos = PosicaoProgresso(++a->registro, a->total);
    if (pos == a->posicao || !a->barra)
        return;
    a->posicao = pos;
    a->move(std::min(pos, a->barra->maximum()));
}
