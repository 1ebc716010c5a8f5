#pragma once
// Small field behaviours the register forms share: the enter and exit handlers of a
// field, Enter moving to the next field, upper case while typing, and the decimal
// comma of amount fields.
#include <QObject>
#include <functional>

class QLineEdit;
class QWidget;

namespace Campos {

// Runs acao when the field gets the focus.
void AoEntrar(QWidget *campo, std::function<void()> acao);
// Runs acao when the focus moves from the field to another field of the same form
// (not when a message box or another window takes it).
void AoSair(QWidget *campo, std::function<void()> acao);
// Enter (Return or the keypad's) in the field moves the focus to proximo.
void EnterVaiPara(QWidget *campo, QWidget *proximo);
// Runs acao on Enter in the field (the key is consumed).
void AoEnter(QWidget *campo, std::function<void()> acao);
// Typed letters become upper case.
void Maiusculas(QLineEdit *campo);
// A typed "." becomes ",".
void VirgulaDecimal(QLineEdit *campo);

}
