/*
 * Defines the two run-wide records; ReiniciaSessao reassigns both to fresh defaults.
 */
#include "core/Sessao.h"

TSessao Sessao;
TTelaVenda TelaVenda;

void ReiniciaSessao()
{
    Sessao = TSessao();
    TelaVenda = TTelaVenda();
}
