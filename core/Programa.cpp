/*
 * Keeps the ended mark and the replaceable way out as file statics, and Encerra sets the mark
 * before calling the way out, so a replaced way out already sees Encerrado() true.
 */
#include "core/Programa.h"

#include <QCoreApplication>

namespace Programa {

static bool encerrado = false;

static std::function<void(int)> &saida()
{
    static std::function<void(int)> s = [](int codigo) { QCoreApplication::exit(codigo); };
    return s;
}

void Encerra(int codigo)
{
    encerrado = true;
    // An empty function given to DefineSaida leaves Encerra only marking the run.
    if (saida())
        saida()(codigo);
}

bool Encerrado() { return encerrado; }

void DefineSaida(std::function<void(int)> s)
{
    saida() = std::move(s);
    encerrado = false;
}

void Reinicia() { encerrado = false; }

}
