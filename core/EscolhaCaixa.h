#pragma once
// The cash-session picker opened from a report dialog of any subsystem: the number of
// the session chosen (the first five characters of the chosen line), "0" when nothing
// was chosen or the hand-back is not a number.
#include <QString>

class QWidget;

QString EscolheCaixa(QWidget *pai);
