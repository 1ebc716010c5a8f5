#pragma once
// The cash-session picker opened from a report dialog of any subsystem: the number of
// the session chosen (the first five characters of the chosen line), "0" when nothing
// was chosen or the hand-back is not a number.
#include <QString>

class QHBoxLayout;
class QLineEdit;
class QToolButton;
class QWidget;

QString EscolheCaixa(QWidget *pai);

// The "Caixa de numeros" row of a report dialog: two fields holding "0", each with its
// "..." button opening the picker.
QHBoxLayout *FaixaCaixas(QWidget *pai, QLineEdit *&de, QToolButton *&escolheDe, QLineEdit *&ate,
                         QToolButton *&escolheAte);

// The session number typed in campo; false, with the message shown, when it is not one.
bool LeNumeroCaixa(const QLineEdit *campo, int &numero, QWidget *pai);
