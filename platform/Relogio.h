#pragma once
// Today's date and the time as the program sees them. Every form asks here instead
// of the system clock, so a test can pin the day and the hour.
#include <QDate>
#include <QDateTime>
#include <QTime>

namespace Relogio {

QDate Hoje();
QDateTime Agora();
QTime Hora();

// Pins the clock at a moment (a date alone pins midnight) until Libera().
void Fixa(const QDateTime &momento);
void Fixa(const QDate &dia, const QTime &hora = QTime(0, 0));
void Libera();
bool Fixado();

}
