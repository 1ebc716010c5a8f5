#pragma once
// Why the system refused to write a file or open a port, in the program's words: one
// table for every save and every port, so an operator never reads the system's own
// (English) text. Each reason is a short clause that follows the program's line, as
// in "Não foi possível gravar o arquivo X (disco cheio)."
#include <QString>

namespace Motivos {

// The reason for an errno value; one the table does not know reads as a generic line
// with its number.
QString Sistema(int erro);

}
