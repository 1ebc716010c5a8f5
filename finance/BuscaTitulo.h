#pragma once
// What the title forms share around the number field.
#include <QString>
#include <initializer_list>

class GradePaginada;
class QLineEdit;
class QTableView;
class QToolButton;
class QWidget;
class TDataSet;

// The title search beside a range field: the number it hands back goes into the field.
// Disabled while the search form is not registered.
QToolButton *BotaoBuscaTitulo(QWidget *pai, const char *nome, QLineEdit *campo);

// A number no title holds: asks whether to register it (default "No"). Yes empties the
// fields of limpar and gives proximo the focus (true); no empties the number field and
// gives it the focus back.
bool CadastraTituloNovo(QWidget *pai, QLineEdit *numero, std::initializer_list<QLineEdit *> limpar, QWidget *proximo);

// The title search's button: the titles of tipo and status matching texto into the
// paged grid over achados, the first row selected and the grid focused; a text the
// choice cannot take, or a failed read, shows "|     Informar um dado valido...      |".
void MostraTitulosAchados(QWidget *pai, TDataSet &achados, GradePaginada &modelo, QTableView *grade, int tipo,
                          int status, const QString &texto);
