#pragma once
// Opening a document with the program the desktop associates with its type (the
// spreadsheet for ".csv"), as the shell's default verb does on behalf of a window.
// Returns at once; the program runs on its own. Tests put their own opener in place.
#include <QString>
#include <functional>

class QWidget;

namespace Documentos {

// False when the desktop has no program for the file; nothing is shown then.
bool Abre(const QString &caminho, QWidget *pai = nullptr);

// Tests: every Abre goes to the opener given; an empty one puts the desktop's back.
using Abridor = std::function<bool(const QString &caminho)>;
void DefineAbridor(Abridor abridor);

}
