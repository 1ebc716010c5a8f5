/*
 * Event filters and signal handlers that give line edits the forms' keyboard behaviour: Enter
 * moves the focus along a given order, leaving a field runs an action, and edits are forced to
 * upper or lower case or have a typed dot turned into a comma. Each filter is parented to the
 * widget it watches, so it is deleted with that widget, and no state is shared between fields.
 * Each call installs new filters or connections, so calling twice on the same widget stacks them.
 */
#include "finance/Campos.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

namespace {

// Consumes a plain Return or Enter and moves the focus to m_proximo, or to the next widget in the
// focus chain when m_proximo is gone or disabled.
class Enter : public QObject {
public:
    Enter(QWidget *proximo, QObject *pai) : QObject(pai), m_proximo(proximo) {}
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(e);
            // Only an unmodified key counts; Shift+Return and similar combinations reach the
            // widget untouched.
            if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier) {
                if (m_proximo && m_proximo->isEnabled())
                    m_proximo->setFocus(Qt::TabFocusReason);
                else if (auto *w = qobject_cast<QWidget *>(o))
                    w->nextInFocusChain()->setFocus(Qt::TabFocusReason);
                // The key is swallowed, so the watched widget never also handles it.
                return true;
            }
        }
        return false;
    }

private:
    // QPointer turns null if the target widget is deleted, which sends the focus down the fallback
    // path.
    QPointer<QWidget> m_proximo;
};

// Runs an action whenever its widget loses the focus, except when the whole window or a popup
// takes it.
class Saida : public QObject {
public:
    Saida(std::function<void()> acao, QObject *pai) : QObject(pai), m_acao(std::move(acao)) {}
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::FocusOut) {
            const auto r = static_cast<QFocusEvent *>(e)->reason();
            // Switching windows or opening a popup or menu over the field does not count as
            // leaving it.
            if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason)
                roda();
        }
        return false;
    }

private:
    void roda()
    {
        // If the action causes another FocusOut on this field while it runs, the nested call
        // returns at once instead of running the action twice.
        if (m_rodando)
            return;
        m_rodando = true;
        m_acao();
        m_rodando = false;
    }
    std::function<void()> m_acao;
    bool m_rodando = false;
};

void caixa(QLineEdit *campo, bool maiuscula)
{
    // textEdited is emitted only for user edits, not for setText, so the setText below does not
    // call this handler again.
    QObject::connect(campo, &QLineEdit::textEdited, campo, [campo, maiuscula](const QString &t) {
        const QString n = maiuscula ? t.toUpper() : t.toLower();
        if (n != t) {
            // The cursor is saved and restored because setText moves it to the end of the text.
            const int c = campo->cursorPosition();
            campo->setText(n);
            campo->setCursorPosition(c);
        }
    });
}

}

namespace Campos {

void OrdemEnter(const QList<QWidget *> &ordem, QWidget *fim)
{
    for (int i = 0; i < ordem.size(); ++i) {
        // The last widget hands over to fim: for ordem {a, b, c} and fim f, Enter goes a→b, b→c,
        // c→f.
        QWidget *proximo = i + 1 < ordem.size() ? ordem.at(i + 1) : fim;
        ordem.at(i)->installEventFilter(new Enter(proximo, ordem.at(i)));
    }
}

void AoSair(QWidget *campo, std::function<void()> acao)
{
    auto *s = new Saida(std::move(acao), campo);
    campo->installEventFilter(s);
}

void Maiusculas(QLineEdit *campo) { caixa(campo, true); }
void Minusculas(QLineEdit *campo) { caixa(campo, false); }

void VirgulaDecimal(QLineEdit *campo)
{
    QObject::connect(campo, &QLineEdit::textEdited, campo, [campo](const QString &t) {
        // Every dot is replaced, so a typed "1.5" becomes "1,5"; the cursor stays where it was.
        if (t.contains(QLatin1Char('.'))) {
            const int c = campo->cursorPosition();
            QString n = t;
            n.replace(QLatin1Char('.'), QLatin1Char(','));
            campo->setText(n);
            campo->setCursorPosition(c);
        }
    });
}

}
