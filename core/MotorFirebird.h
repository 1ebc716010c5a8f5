#pragma once
// The embedded Firebird engine, started inside this process by the first attach.
//
// On its start the engine looks for an ICU library by trying every version it knows
// by name (some 470 names), and the dynamic loader searches its whole path for each
// name it cannot find: on a busy station that search is most of the start-up time.
// Debian installs the one ICU the engine can use in the system's library folder, so
// once prepared a name that folder does not hold is refused at once; names it holds,
// and every other library, load as before.
#include <QString>

namespace MotorFirebird {

// Call before the first attach (TLogon does). Without an ICU in the system's library
// folder nothing changes.
void Prepara();

// The folder ICU is taken from once prepared; empty while nothing changes.
QString PastaIcu();

// The transactions this thread starts while it lives: the handle of the last one and
// of its attachment, and how many were started. A guard learns so the handle of the
// transaction the toolkit's driver starts for it, which the driver keeps to itself.
class NotaTransacao {
public:
    NotaTransacao();
    ~NotaTransacao();
    NotaTransacao(const NotaTransacao &) = delete;
    NotaTransacao &operator=(const NotaTransacao &) = delete;
    unsigned transacao() const;
    unsigned banco() const;
    int vezes() const;
};

}
