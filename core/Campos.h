#pragma once
// Field behaviours the register forms need beside platform/Convencoes.h: the enter
// handler of a field, an action on Enter, upper or lower case while typing, and named
// buttons.
#include <QObject>
#include <functional>

class QLineEdit;
class QPushButton;
class QString;
class QWidget;

namespace Campos {

// Runs acao when the field gets the focus (not when its window comes back to the front).
void AoEntrar(QWidget *campo, std::function<void()> acao);
// Runs acao on Enter in the field (the key is consumed).
void AoEnter(QWidget *campo, std::function<void()> acao);
// Typed letters become upper case.
void Maiusculas(QLineEdit *campo);
// Typed letters become lower case.
void Minusculas(QLineEdit *campo);
// A push button with its component name.
QPushButton *Botao(QWidget *pai, const char *nome, const QString &texto);

}
