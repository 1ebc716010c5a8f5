#pragma once
// Small registers built wrong on purpose, one fault each, for the round trip over every
// register: a round trip that finds nothing on one of them is blind to the fault it names.
#include <QString>
#include <QStringList>

namespace RegistrosErrados {

// Registers them in the registry of forms, named "Errado...".
void Registra();
QStringList Classes();
// The words of each finding the round trip must bring for the class; empty for a form
// of the program.
QStringList Faltas(const QString &classe);

}
