#pragma once
// "Relatório de Mercadorios devolvidas": the returns of a period as a page report, over
// the rows the calling dialog read (LeDevolucoes).
#include "platform/Relatorio.h"

#include <QString>

struct TextosEmpresa;

class TFormDevQui {
public:
    // periodo: the two dates as typed, for "PERIODO DE ... A ...".
    TFormDevQui(FonteDados *linhas, const TextosEmpresa &empresa, const QString &inicio, const QString &fim);

    Relatorio QuickRep1;
};
