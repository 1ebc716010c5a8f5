#include "products/Progresso.h"

#include "products/RelatoriosEstoque.h"

#include <QProgressBar>

#include <algorithm>

void AvancaProgresso(QProgressBar *barra, int registro, int total)
{
    if (const int pos = PosicaoProgresso(registro, total); pos >= 0)
        barra->setValue(std::min(pos, barra->maximum()));
}

void PercorreProgresso(QProgressBar *barra, int total)
{
    for (int i = 1; i <= total; ++i)
        AvancaProgresso(barra, i, total);
}
