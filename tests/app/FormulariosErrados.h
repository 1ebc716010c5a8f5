#pragma once
// Small forms built wrong on purpose, one fault each, for the walk over every form: a
// check of the walk that passes one of them is blind to the fault it names.
#include <QString>
#include <QStringList>

namespace FormulariosErrados {

// Registers them in the registry of forms (Formularios::Registra), named "Errado...".
void Registra();
// Their class names, in the order they were registered.
QStringList Classes();
// What the walk must report for the class, one finding's words per fault it carries;
// empty for a form of the program.
QStringList Faltas(const QString &classe);

}
