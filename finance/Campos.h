#pragma once
// Text fields of the money forms that keep what is typed in upper or lower case.
class QLineEdit;

namespace Campos {

void Maiusculas(QLineEdit *campo);
void Minusculas(QLineEdit *campo);

}
