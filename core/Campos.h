#pragma once
// Field behaviours the register forms need beside platform/Convencoes.h: the enter
// handler of a field, an action on Enter, and upper case while typing.
#include <QObject>
#include <functional>

class QLineEdit;
class QWidget;

namespace Campos {

// Runs acao when the field gets the focus (not when its window comes back to the front).
void AoEntrar(QWidget *campo, std::function<void()> acao);
// Runs acao on Enter in the field (the key is consumed).
void AoEnter(QWidget *campo, std::function<void()> acao);
// Typed letters become upper case.
void Maiusculas(QLineEdit *campo);

}
