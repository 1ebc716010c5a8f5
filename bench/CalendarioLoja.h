#pragma once
// The generated shop's fixed calendar: two years of trade ending on 30/06/2025, open
// every day but Sundays, one cash session per open day numbered from 1. The benchmarks
// take their months and sessions from here, never from the tables, so a kept shop
// reads the same rows in every run whatever the benchmarks wrote into it (they write
// only after this calendar).
#include <QDate>
#include <QVector>

namespace CalendarioLoja {

inline QDate fim() { return QDate(2025, 6, 30); }
inline QDate inicio() { return fim().addDays(-729); }

inline QVector<QDate> abertos()
{
    QVector<QDate> d;
    for (QDate x = inicio(); x <= fim(); x = x.addDays(1))
        if (x.dayOfWeek() != Qt::Sunday)
            d << x;
    return d;
}

// The session of the last open day.
inline int ultimaSessao() { return int(abertos().size()); }

// The last month of trade: 01/06/2025 to 30/06/2025.
inline QDate inicioUltimoMes() { return QDate(fim().year(), fim().month(), 1); }

// A day after the calendar, for the rows a benchmark writes.
inline QDate depois() { return fim().addMonths(1); }

}
