#pragma once
// The operator of the walks over every registered form: JOAO, a master with every
// right, logged in on terminal 1.
#include "Apoio.h"
#include "core/Sessao.h"

inline void EntraOperadorMaster()
{
    CriaUsuario("JOAO", "J", "S", 1);
    Sessao.NomeOperador = "JOAO";
    Sessao.OperadorMaster = "S";
    Sessao.NumTerminal = 1;
    Sessao.Permissoes = 0xffff;
}
