#pragma once
// Starts the calculator, as the forms with F2 always did: the desktop's calculator
// program, started directly (no shell).
class QWidget;

// false when no known calculator is installed.
bool IniciaCalculadora();
// The same, telling the operator when none is installed.
void AbreCalculadora(QWidget *pai);
