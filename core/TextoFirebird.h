#pragma once
// The text of a Firebird status vector, as the engine words it, one part after another.
#include <QString>

#include <ibase.h>

QString TextoDoStatus(const ISC_STATUS *status);
