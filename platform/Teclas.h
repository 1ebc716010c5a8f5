#pragma once
// The application-wide key handler: one handler at a time sees every key-down of
// the program before the focused control does, as the forms with function keys
// expect. A form installs its own when it opens and puts the previous one back when
// it closes, so the main window's F2/F3 work over every form without a handler of
// its own.
//
// A form's handler acts only while the key is pressed inside that form: a key
// typed in a dialog the form opened (F5 in the customer register opened by F3)
// does not reach the screen behind. A global handler (the main window's) acts
// whatever window has the key.
#include <QPointer>
#include <QWidget>
#include <functional>

class QKeyEvent;

namespace Teclas {

// Returns true to consume the key; false lets it reach the focused control.
using Acao = std::function<bool(QKeyEvent *tecla)>;

struct Manipulador {
    Acao acao;
    QPointer<QWidget> dono;   // the form whose keys it takes; ignored when global
    bool global = false;
    explicit operator bool() const { return bool(acao); }
};

// The handler in force, and replacing it (an empty one: no handler).
Manipulador Atual();
void Define(const Manipulador &m);

}

// A form's handler: Instala() puts it in force, saving the previous handler the
// first time only, so the form can install it again after a form it opened has put
// its own back; Restaura() puts the saved one back. The destructor restores when
// still installed.
class ManipuladorTeclas {
public:
    ManipuladorTeclas(QWidget *dono, Teclas::Acao acao, bool global = false);
    ~ManipuladorTeclas();
    ManipuladorTeclas(const ManipuladorTeclas &) = delete;
    ManipuladorTeclas &operator=(const ManipuladorTeclas &) = delete;

    void Instala();
    void Restaura();
    bool instalado() const { return m_instalado; }

private:
    Teclas::Manipulador m_proprio;
    Teclas::Manipulador m_anterior;
    bool m_salvo = false;
    bool m_instalado = false;
};
