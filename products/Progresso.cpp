#include "products/Progresso.h"

#include "products/RelatoriosEstoque.h"

#include <QPointer>
#include <QProgressBar>

#include <algorithm>

namespace {

struct Acompanhamento {
    QPointer<QProgressBar> barra;
    int total = 0;
    int registro = 0;
    int posicao = -1;
};

// Per thread: a reader run by another thread never touches the window's bar.
thread_local Acompanhamento *g_atual = nullptr;

}

BarraDaLeitura::BarraDaLeitura(QProgressBar *barra)
{
    delete g_atual;
    g_atual = new Acompanhamento{barra};
}

BarraDaLeitura::~BarraDaLeitura()
{
    delete g_atual;
    g_atual = nullptr;
}

void InicioDaLeitura(int total)
{
    if (!g_atual)
        return;
    g_atual->total = total;
    g_atual->registro = 0;
    g_atual->posicao = -1;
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
    // setValue paints the bar at once when its drawing changes, inside the read.
    a->barra->setValue(std::min(pos, a->barra->maximum()));
}
