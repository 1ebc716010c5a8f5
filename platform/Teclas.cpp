#include "platform/Teclas.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWindow>

namespace Teclas {

namespace {

Manipulador &atual()
{
    static Manipulador m;
    return m;
}

// The top-level widget a key was sent to.
QWidget *janelaDe(QObject *alvo)
{
    if (alvo->isWidgetType())
        return static_cast<QWidget *>(alvo)->window();
    if (alvo->isWindowType()) {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->windowHandle() == alvo)
                return w;
    }
    return nullptr;
}

// Sees each key-down once: a real key reaches the window first and then its
// widgets; a key sent straight to a widget (tests) reaches the widget and then
// its parents while they ignore it.
class Filtro : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *alvo, QEvent *e) override
    {
        if (e->type() == QEvent::KeyRelease) {
            m_ultimo = nullptr;
            if (static_cast<QKeyEvent *>(e)->key() == m_atendida.tecla)
                m_atendida = {};
            return false;
        }
        if (e->type() != QEvent::KeyPress)
            return false;
        if (e == m_ultimo && !alvo->isWindowType() && repetido(alvo))
            return false;
        if (alvo->isWindowType() && m_atendida.mesma(alvo, static_cast<QKeyEvent *>(e)))
            return false;
        m_ultimo = e;
        m_alvo = alvo;
        const Manipulador m = atual();
        if (!m)
            return false;
        if (!m.global) {
            if (!m.dono || janelaDe(alvo) != m.dono->window())
                return false;
        }
        // The handler may open a modal form, whose keys pass here meanwhile.
        const bool consumida = m.acao(static_cast<QKeyEvent *>(e));
        m_ultimo = e;
        m_alvo = alvo;
        if (alvo->isWindowType())
            m_atendida = Atendida::De(alvo, static_cast<QKeyEvent *>(e));
        return consumida;
    }

private:
    // The same key passed on to a parent of the widget (or of the window) it went to.
    bool repetido(QObject *alvo) const
    {
        if (!m_alvo)
            return false;
        if (m_alvo->isWindowType())
            return true;
        if (!m_alvo->isWidgetType() || !alvo->isWidgetType() || alvo == m_alvo)
            return false;
        return static_cast<QWidget *>(alvo)->isAncestorOf(static_cast<QWidget *>(m_alvo.data()));
    }

    // A key press a window's handler acted on. After a shortcut was used in a dialog
    // the handler opened, Qt hands that same press to the window once more when the
    // dialog is gone; it is not acted on twice. Its key's release forgets it.
    struct Atendida {
        QPointer<QObject> janela;
        const QEvent *evento = nullptr;
        int tecla = 0;
        Qt::KeyboardModifiers modificadores;
        quint64 instante = 0;
        static Atendida De(QObject *janela, const QKeyEvent *k)
        {
            return {janela, k, k->key(), k->modifiers(), k->timestamp()};
        }
        bool mesma(QObject *alvo, const QKeyEvent *k) const
        {
            return janela && janela == alvo && evento == k && tecla == k->key() && modificadores == k->modifiers()
                   && instante == k->timestamp();
        }
    };

    const QEvent *m_ultimo = nullptr;
    QPointer<QObject> m_alvo;
    Atendida m_atendida;
};

void instalaFiltro()
{
    static QPointer<Filtro> filtro;
    if (!filtro && qApp) {
        filtro = new Filtro(qApp);
        qApp->installEventFilter(filtro);
    }
}

} // namespace

Manipulador Atual() { return atual(); }

void Define(const Manipulador &m)
{
    instalaFiltro();
    atual() = m;
}

}

ManipuladorTeclas::ManipuladorTeclas(QWidget *dono, Teclas::Acao acao, bool global)
{
    m_proprio.acao = std::move(acao);
    m_proprio.dono = dono;
    m_proprio.global = global;
}

ManipuladorTeclas::~ManipuladorTeclas()
{
    if (m_instalado)
        Restaura();
}

void ManipuladorTeclas::Instala()
{
    if (!m_salvo) {
        m_anterior = Teclas::Atual();
        m_salvo = true;
    }
    Teclas::Define(m_proprio);
    m_instalado = true;
}

void ManipuladorTeclas::Restaura()
{
    if (!m_salvo)
        return;
    Teclas::Define(m_anterior);
    m_instalado = false;
}
