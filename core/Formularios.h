#pragma once
// The registry of forms: a form of another subsystem is opened by its class name, so
// no subsystem includes a sibling's headers. A command whose form is not registered
// yet stays disabled.
//
// Forms hand each other values by name, never widgets:
//     QVariantMap volta;
//     Formularios::Executa("TFormFecVen", this, {{"total", centavos}, {"vendedor", vendedor}}, &volta);
// The opened form (a Formulario) reads the map in Recebe() before it runs; what it
// handed back with Devolve() is in volta once it has closed.
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QStringList>
#include <functional>

class QDialog;
class QWidget;

namespace Formularios {

using Fabrica = std::function<QDialog *(QWidget *pai)>;

// Registers a factory under a class name (stand-ins of tests register this way).
void Registra(const QString &classe, Fabrica fabrica);

// Registers form class F under its own class name.
template <typename F>
void Registra()
{
    static_assert(QtPrivate::HasQ_OBJECT_Macro<F>::Value, "a registered form declares Q_OBJECT, so it has its own name");
    Registra(QString::fromLatin1(F::staticMetaObject.className()), [](QWidget *pai) -> QDialog * { return new F(pai); });
}
bool Registrado(const QString &classe);
// The registered classes, sorted.
QStringList Classes();

// Creates the form (nullptr when not registered); the caller owns it.
QDialog *Cria(const QString &classe, QWidget *pai = nullptr);

// Creates the form, hands it the values, shows it modally, copies what it handed back
// into devolvidos (when given; emptied first) and destroys it. Returns the dialog's result, or -1
// when the class is not registered. A form that is not a Formulario takes no values
// and hands none back.
int Executa(const QString &classe, QWidget *pai, const QVariantMap &valores, QVariantMap *devolvidos = nullptr);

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
