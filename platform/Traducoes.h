#pragma once
// The toolkit's own texts in Portuguese: the standard dialogs ("Examinar", "Nome do
// arquivo", "Abrir", "Cancelar") and the system's error texts read in the operator's
// language. The translations come with the system's Qt translations package.

namespace Traducoes {

// Loads the Brazilian Portuguese translations of the toolkit into the running
// application; false when none was found (the texts stay in English).
bool Instala();

}
