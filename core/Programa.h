#pragma once
// Ending the run from anywhere (the fourth failed login, a sale-screen-only operator
// leaving the sale screen). The way out leaves the event loop; a test replaces it so
// that its own event loops keep working, and reads Encerrado() instead.
#include <functional>

namespace Programa {

// Marks the run as ended and takes the way out (by default QCoreApplication::exit).
// Returns to the caller, which closes its own window.
void Encerra(int codigo = 0);

// True once Encerra() was called.
bool Encerrado();

// Tests: replaces the way out and clears the mark.
void DefineSaida(std::function<void(int)> saida);
void Reinicia();

}
