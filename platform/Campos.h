#pragma once
// Field behaviours the register forms need beside platform/Convencoes.h: the enter
// handler of a field, an action on Enter, upper or lower case while typing, and named
// buttons, fields and bold labels.
#include <QObject>
#include <QStringList>
#include <functional>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QString;
class QWidget;

namespace Campos {

// Runs acao when the field is entered (Convencoes::Entrada): not when its window comes
// back to the front, nor when the toolkit hands it the focus of a control just disabled.
void AoEntrar(QWidget *campo, std::function<void()> acao);
// Runs acao on Enter in the field (the key is consumed).
void AoEnter(QWidget *campo, std::function<void()> acao);
// Typed letters become upper case.
void Maiusculas(QLineEdit *campo);
// Typed letters become lower case.
void Minusculas(QLineEdit *campo);
// A number box with the decimal comma; left holding text that is not a number, it
// holds "0".
void Numerico(QLineEdit *campo);
// A blank typed in the field empties it (the date fields of the title forms).
void BrancoLimpa(QLineEdit *campo);
// A push button with its component name.
QPushButton *Botao(QWidget *pai, const char *nome, const QString &texto);
// A line edit with its component name, holding at most tamanho characters (0: no limit).
QLineEdit *Campo(QWidget *pai, const char *nome, int tamanho = 0);
// A label in bold type; nome, when given, is its component name.
QLabel *Negrito(QWidget *pai, const QString &texto, const char *nome = nullptr);
// One radio button per text inside caixa, laid out in a row (or a column), numbered
// from 0 in the returned group; none is checked.
QButtonGroup *Opcoes(QGroupBox *caixa, const QStringList &textos, Qt::Orientation sentido = Qt::Horizontal);
// The navigation buttons of a register form over a list of quantidade() rows: to the
// first, the one before atual(), the one after it, the last. vaiPara gets the row (-1
// for the next or the last of an empty list).
void Navegacao(QPushButton *primeiro, QPushButton *anterior, QPushButton *proximo, QPushButton *ultimo,
               std::function<int()> atual, std::function<int()> quantidade, std::function<void(int)> vaiPara);

}
