#pragma once
// Field habits of the money forms: Enter walks a fixed order of fields, leaving a
// field runs its handler once, and text fields that keep upper case, lower case or
// turn a typed "." into ",".
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

class QLineEdit;
class QWidget;

namespace Campos {

// Enter in each widget of the list moves to the next one (the key is swallowed);
// Enter in the last one moves to fim when given.
void OrdemEnter(const QList<QWidget *> &ordem, QWidget *fim = nullptr);

// Runs the action when the focus leaves the widget for another widget of its
// window (not for a message box or a popup); Enter leaves a field through its
// Enter order. A call made while the action runs is dropped.
void AoSair(QWidget *campo, std::function<void()> acao);

void Maiusculas(QLineEdit *campo);
void Minusculas(QLineEdit *campo);
void VirgulaDecimal(QLineEdit *campo);

}
