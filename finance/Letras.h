#pragma once
// Text fields of the money forms that keep what is typed in upper or lower case.
class QLineEdit;

namespace Letras {

void Maiusculas(QLineEdit *campo);
void Minusculas(QLineEdit *campo);

}
