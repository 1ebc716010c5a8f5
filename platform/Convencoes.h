#pragma once
// The field conventions of the program's forms, installed field by field where a
// form asks for them:
//  - EnterAvanca: Enter (or the keypad Enter) moves the focus to the next field in
//    tab order, or to the one given (when that one is hidden or disabled, to the next
//    that can take it); the key goes no further. The control reached shows its focus
//    mark, as after Tab.
//  - VirgulaDecimal: in an amount field a typed "." becomes the decimal ",".
//  - AoSair: the field's exit handler, run when the focus moves from the field to
//    another control of the same form; a message box or a dialog taking the focus
//    does not run it, nor does the focus coming back afterwards. A handler that takes
//    the focus back to its own field does not run the handler of the field it takes
//    the focus from.
//  - SelecionaAoFocar: a line edit that receives the focus other than by a mouse
//    click takes its whole text selected, also when the program fills it right after
//    moving the focus there; typing then replaces it. Installed once for the whole
//    program (every form does it when created).
//  - SoImprimivel: every one-line field of the program (a line edit, the line of an
//    editable combo box) takes printable text only (Campos::Imprimivel): a paste
//    (Ctrl+V, Shift+Insert, the middle button, a drop, the context menu) keeps its
//    printable part, and whatever else the operator's input brings is cleaned the same
//    way. A paste or drop into a date field, by any of those ways, is read as a date
//    (Campos::ColaData). Installed once for the whole program (every form does it when
//    created).
//  - Entrada: whether a focus-in is the field being entered, as a form's "on
//    entering" step means it. The window coming back to the front, a popup closing,
//    and the toolkit handing the focus on by itself because the control that held it
//    was just disabled or hidden are not; the operator's keys and clicks and the
//    program putting the focus there are.
#include <QWidget>
#include <functional>

class QLineEdit;

namespace Convencoes {

void EnterAvanca(QWidget *campo, QWidget *proximo = nullptr);
// Every line edit, combo box and spin box of the form moves on with Enter.
void EnterAvancaTodos(QWidget *formulario);

void VirgulaDecimal(QLineEdit *campo);

void AoSair(QWidget *campo, std::function<void()> acao);

void SelecionaAoFocar();

void SoImprimivel();

// e is a focus-in of a widget; true when it enters the field (see above).
bool Entrada(QEvent *e);

// Every grid of the program shows numbers, codes and dates the program's way (see
// Campos::TextoDaGrade); installed once for the whole program, with the forms.
void FormatosNasGrades();

// The control after the field in tab order that can take the focus (the field
// itself when there is none).
QWidget *ProximoCampo(QWidget *campo);

}
