/*
 * Holds one moment shared by the whole process in a function-local static. While that moment is
 * valid every reading returns it; a default-constructed, invalid moment means the system clock is
 * used.
 */
#include "platform/Relogio.h"

namespace Relogio {

static QDateTime &fixado()
{
    static QDateTime momento;
    return momento;
}

QDateTime Agora() { return fixado().isValid() ? fixado() : QDateTime::currentDateTime(); }
QDate Hoje() { return Agora().date(); }
QTime Hora() { return Agora().time(); }

void Fixa(const QDateTime &momento) { fixado() = momento; }
void Fixa(const QDate &dia, const QTime &hora) { fixado() = QDateTime(dia, hora); }
void Libera() { fixado() = QDateTime(); }
bool Fixado() { return fixado().isValid(); }

}
