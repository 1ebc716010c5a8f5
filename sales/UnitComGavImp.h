#pragma once
// Writes raw lines to a printer port or a file by its device name ("LPT1", "COM3",
// "USB"), past the spooler. One destination open at a time, for the whole program.
#include <QString>

// Opens a device or file that already exists (nothing is created; a file is written
// at its end), replacing the one kept. A failure is shown to the operator; false then,
// and later writes send nothing.
bool AbrePorta(const QString &dispositivo);
// Writes the line and CR LF in one write; a failed write shows
// "    Erro ao tentar imprimir     ". With nothing open it sends nothing.
void EscrevePorta(const QString &linha);
void FechaPorta();
