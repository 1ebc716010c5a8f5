#pragma once
// Typed whole numbers against the whole-number columns they are bound to (or compared
// with, as a month with EXTRACT): a bound value the column cannot hold makes the engine
// refuse the whole statement in its own words, so a form asks CabeNaColuna first and, on
// false, shows ForaDoLimite with the field's caption and runs nothing.
#include <QString>
#include <QtGlobal>

enum class ColunaInteira { Smallint, Integer };
bool CabeNaColuna(qint64 valor, ColunaInteira coluna);
QString ForaDoLimite(const QString &campo);
