#pragma once
// The title search beside a range field: the number it hands back goes into the field.
// Disabled while the search form is not registered.
class QLineEdit;
class QToolButton;
class QWidget;

QToolButton *BotaoBuscaTitulo(QWidget *pai, const char *nome, QLineEdit *campo);
