#pragma once
// The registry of forms: a form of another subsystem is opened by its class name, so
// no subsystem includes a sibling's headers. A command whose form is not registered
// yet stays disabled.
#include <QString>
#include <QStringList>
#include <functional>

class QDialog;
class QWidget;

namespace Formularios {

using Fabrica = std::function<QDialog *(QWidget *pai)>;

void Registra(const QString &classe, Fabrica fabrica);

// Registers form class F under the given name.
template <typename F>
void Registra(const char *classe)
{
    Registra(QString::fromLatin1(classe), [](QWidget *pai) -> QDialog * { return new F(pai); });
}
bool Registrado(const QString &classe);
// The registered classes, sorted.
QStringList Classes();

// Creates the form (nullptr when not registered); the caller owns it.
QDialog *Cria(const QString &classe, QWidget *pai = nullptr);

// Creates, lets the caller prepare it, shows it modally, lets the caller read it,
// and destroys it. Returns the dialog's result, or -1 when the class is not registered.
int Executa(const QString &classe, QWidget *pai = nullptr,
            const std::function<void(QDialog *)> &antes = {},
            const std::function<void(QDialog *)> &depois = {});

}

// Each subsystem registers its forms in one function; the program calls them all.
void RegistraFormulariosCore();
void RegistraFormulariosProdutos();
void RegistraFormulariosVendas();
void RegistraFormulariosFinanceiro();
void RegistraFormulariosPedidos();
void RegistraTodosFormularios();   // app
