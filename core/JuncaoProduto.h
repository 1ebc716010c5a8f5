#pragma once
// The join of the ledger rows E to their product P, for the reports that read many
// rows: through the code's index, the first product of a code (lowest ID) where older
// data holds a code twice. " LEFT JOIN ... " with blanks around.
#include <QString>

QString JuncaoProdutoDaFicha();
