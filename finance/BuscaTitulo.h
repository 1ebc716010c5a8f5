#pragma once
// What the title forms share around the number field.
#include <initializer_list>

class QLineEdit;
class QToolButton;
class QWidget;

// The title search beside a range field: the number it hands back goes into the field.
// Disabled while the search form is not registered.
QToolButton *BotaoBuscaTitulo(QWidget *pai, const char *nome, QLineEdit *campo);

// A number no title holds: asks whether to register it (default "No"). Yes empties the
// fields of limpar and gives proximo the focus (true); no empties the number field and
// gives it the focus back.
bool CadastraTituloNovo(QWidget *pai, QLineEdit *numero, std::initializer_list<QLineEdit *> limpar, QWidget *proximo);
