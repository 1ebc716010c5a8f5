#pragma once
// "RELATÓRIO DE KITS - LISTAGEM GERAL DOS KITS": every kit in code order (Letter).
#include "platform/FonteDados.h"
#include "platform/Relatorio.h"

class TFormImpKits {
public:
    TFormImpKits();

    Relatorio QuickRep1;
    FonteLinhas Kits;          // CODIGO, NOME, VALOT
};
