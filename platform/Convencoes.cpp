#include "platform/Convencoes.h"

#include "platform/Campos.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QStyledItemDelegate>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QDropEvent>
#include <QContextMenuEvent>
#include <QPointer>
#include <QScopeGuard>
#include <QSet>
#include <QHash>
#include <QFocusEvent>
#include <QTimer>

namespace Convencoes {

namespace {

bool ehEnter(QKeyEvent *k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }

bool podeFocar(QWidget *w) { return w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus); }

class Enter : public QObject {
public:
    Enter(QWidget *campo, QWidget *proximo) : QObject(campo), m_campo(campo), m_proximo(proximo) {}

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress || !ehEnter(static_cast<QKeyEvent *>(e)))
            return false;
        // a field that is hidden or disabled now passes the focus on to the next one
        QWidget *alvo = m_proximo ? m_proximo.data() : ProximoCampo(m_campo);
        if (alvo && !podeFocar(alvo))
            alvo = ProximoCampo(alvo);
        if (alvo && podeFocar(alvo)) {
            // A move by the keyboard, as Tab's: the style marks the control that has the
            // focus (a combo box or a radio button shows no cursor of its own).
            alvo->window()->setAttribute(Qt::WA_KeyboardFocusChange);
            alvo->setFocus(Qt::TabFocusReason);
        }
        return true;
    }

private:
    QWidget *m_campo;
    QPointer<QWidget> m_proximo;
};

class Virgula : public QObject {
public:
    explicit Virgula(QLineEdit *campo) : QObject(campo), m_campo(campo) {}

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->text() != QLatin1String("."))
            return false;
        if (!m_campo->isReadOnly())
            m_campo->insert(QStringLiteral(","));
        return true;
    }

private:
    QLineEdit *m_campo;
};

bool dentro(QWidget *w, QWidget *campo) { return w && (w == campo || campo->isAncestorOf(w)); }

// The whole text selected when the focus arrives. Until the operator types or clicks
// in the field, a text the program puts there is selected again. A window that is
// activated again selects only when its focus is not where it last was (the program
// moved it while a dialog was closing).
class Selecao : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *obj, QEvent *e) override
    {
        if (e->type() != QEvent::FocusIn || !obj->isWidgetType())
            return false;
        auto *w = static_cast<QWidget *>(obj);
        const QPointer<QWidget> antes = m_ultimoFoco.value(w->window());
        m_ultimoFoco.insert(w->window(), w);
        auto *campo = qobject_cast<QLineEdit *>(w);
        if (!campo)
            return false;
        const Qt::FocusReason r = static_cast<QFocusEvent *>(e)->reason();
        if (r == Qt::MouseFocusReason || r == Qt::PopupFocusReason)
            return false;
        if (r == Qt::ActiveWindowFocusReason && antes == campo)
            return false;
        if (!m_ligados.contains(campo)) {
            m_ligados.insert(campo);
            connect(campo, &QObject::destroyed, this, [this, campo] { m_ligados.remove(campo); });
            connect(campo, &QLineEdit::textChanged, this, [this, campo] {
                if (m_novo.contains(campo) && campo->hasFocus())
                    seleciona(campo);
            });
            // The same text put again drops the selection without changing the text.
            connect(campo, &QLineEdit::selectionChanged, this, [this, campo] {
                if (m_novo.contains(campo) && campo->hasFocus() && !campo->text().isEmpty()
                    && campo->selectedText() != campo->text())
                    seleciona(campo);
            });
            campo->installEventFilter(new Digitacao(campo, m_novo));
        }
        m_novo.insert(campo);
        if (!campo->text().isEmpty())   // an empty field has nothing to select
            campo->selectAll();
        return false;
    }

private:
    // A masked field's selected text never equals its text: selecting once per change
    // keeps the selection from feeding itself.
    void seleciona(QLineEdit *campo)
    {
        if (m_selecionando)
            return;
        m_selecionando = true;
        campo->selectAll();
        m_selecionando = false;
    }

    bool m_selecionando = false;

    // Typing, a click or leaving the field ends the program's turn.
    class Digitacao : public QObject {
    public:
        Digitacao(QLineEdit *campo, QSet<QObject *> &novos) : QObject(campo), m_novos(novos) {}

    protected:
        bool eventFilter(QObject *obj, QEvent *e) override
        {
            if (e->type() == QEvent::KeyPress || e->type() == QEvent::MouseButtonPress
                || e->type() == QEvent::FocusOut || e->type() == QEvent::InputMethod)
                m_novos.remove(obj);
            return false;
        }

    private:
        QSet<QObject *> &m_novos;
    };

    QHash<QWidget *, QPointer<QWidget>> m_ultimoFoco;   // per window, the widget that last took the focus
    QSet<QObject *> m_ligados;
    QSet<QObject *> m_novo;
};

// Notes the focus-in the toolkit makes on its own: the widget losing the focus was
// disabled or hidden a moment before, and the focus passes to the next one in the
// same step. Application filters see an event before the widget's own filters do.
class Rastro : public QObject {
public:
    using QObject::QObject;
    const QEvent *automatica = nullptr;   // the focus-in being delivered, when it is such

protected:
    bool eventFilter(QObject *obj, QEvent *e) override
    {
        if (!obj->isWidgetType())
            return false;
        if (e->type() == QEvent::FocusOut) {
            auto *w = static_cast<QWidget *>(obj);
            m_saiuSozinho = !w->isEnabled() || !w->isVisible();
            // with nothing to take it, the focus just goes: the next focus-in is another step
            if (m_saiuSozinho)
                QTimer::singleShot(0, this, [this] { m_saiuSozinho = false; });
        } else if (e->type() == QEvent::FocusIn) {
            automatica = m_saiuSozinho ? e : nullptr;
            m_saiuSozinho = false;
        }
        return false;
    }

private:
    bool m_saiuSozinho = false;
};

Rastro *rastro()
{
    static QPointer<Rastro> r;
    if (!r && qApp) {
        r = new Rastro(qApp);
        qApp->installEventFilter(r);
    }
    return r;
}

} // namespace

bool Entrada(QEvent *e)
{
    if (e->type() != QEvent::FocusIn)
        return false;
    const Qt::FocusReason r = static_cast<QFocusEvent *>(e)->reason();
    if (r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason)
        return false;
    const Rastro *t = rastro();
    return !t || t->automatica != e;
}

namespace {

// Grids made anywhere show numbers and dates the program's way; a grid with a
// delegate of its own keeps it.
class Grades : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *obj, QEvent *e) override
    {
        if (e->type() != QEvent::Polish)
            return false;
        if (auto *v = qobject_cast<QAbstractItemView *>(obj);
            v && v->itemDelegate() && v->itemDelegate()->metaObject() == &QStyledItemDelegate::staticMetaObject)
            Campos::FormatosDaCasa(v);
        return false;
    }
};

} // namespace

void FormatosNasGrades()
{
    static Grades *grades = nullptr;
    if (grades || !qApp)
        return;
    grades = new Grades(qApp);
    qApp->installEventFilter(grades);
}

QWidget *ProximoCampo(QWidget *campo)
{
    QWidget *janela = campo->window();
    for (QWidget *w = campo->nextInFocusChain(); w && w != campo; w = w->nextInFocusChain()) {
        if (w->window() != janela || dentro(w, campo))
            continue;
        if (w->focusProxy() || !(w->focusPolicy() & Qt::TabFocus))
            continue;
        if (w->isVisible() && w->isEnabled())
            return w;
    }
    return campo;
}

void EnterAvanca(QWidget *campo, QWidget *proximo)
{
    auto *f = new Enter(campo, proximo);
    campo->installEventFilter(f);
    // an editable combo box's line edit sees the key first
    if (auto *c = qobject_cast<QComboBox *>(campo); c && c->lineEdit())
        c->lineEdit()->installEventFilter(f);
}

void EnterAvancaTodos(QWidget *formulario)
{
    for (QLineEdit *e : formulario->findChildren<QLineEdit *>())
        if (!qobject_cast<QComboBox *>(e->parentWidget()) && !qobject_cast<QAbstractSpinBox *>(e->parentWidget()))
            EnterAvanca(e);
    for (QComboBox *c : formulario->findChildren<QComboBox *>())
        EnterAvanca(c);
    for (QAbstractSpinBox *s : formulario->findChildren<QAbstractSpinBox *>())
        EnterAvanca(s);
}

void SelecionaAoFocar()
{
    static Selecao *selecao = nullptr;
    if (selecao || !qApp)
        return;
    rastro();
    selecao = new Selecao(qApp);
    qApp->installEventFilter(selecao);
}

namespace {

// The line edit of a one-line field the event reaches: the edit itself, or the line of
// an editable combo box (which takes the keys for it). A spin box's line keeps to its
// own validator.
QLineEdit *linhaDe(QObject *obj)
{
    if (auto *c = qobject_cast<QComboBox *>(obj))
        return c->isEditable() ? c->lineEdit() : nullptr;
    auto *e = qobject_cast<QLineEdit *>(obj);
    if (!e || qobject_cast<QAbstractSpinBox *>(e->parentWidget()))
        return nullptr;
    return e;
}

// Whatever reaches the text by the operator's hand and is not printable is taken out
// again at once, the cursor kept where it stood among the printable characters. It
// works on the field's text as it stands: a capitals rule connected before it has
// already changed the case, and the signal's text would bring the lower case back.
void vigia(QLineEdit *campo)
{
    if (campo->property("mercavo_imprimivel").toBool())
        return;
    campo->setProperty("mercavo_imprimivel", true);
    QObject::connect(campo, &QLineEdit::textEdited, campo, [campo] {
        const QString texto = campo->text();
        const QString limpo = Campos::Imprimivel(texto);
        if (limpo == texto)
            return;
        const int cursor = int(Campos::Imprimivel(texto.left(campo->cursorPosition())).size());
        campo->setText(limpo);
        campo->setCursorPosition(cursor);
    });
}

// A date field the operator can paste into: its pastes go through the field's reading
// of a date (Campos::ColaData), whatever their way in.
QLineEdit *dataEditavel(QObject *obj)
{
    QLineEdit *campo = linhaDe(obj);
    return campo && !campo->isReadOnly() && Campos::EhData(campo) ? campo : nullptr;
}

// The field's own menu, its paste going the date's way.
void menuDaData(QLineEdit *campo, const QPoint &onde)
{
    vigia(campo);
    QMenu *menu = campo->createStandardContextMenu();
    if (!menu)
        return;
    for (QAction *a : menu->actions()) {
        const QString t = a->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0).toLower();
        if (a->objectName() == QLatin1String("edit-paste") || t == QLatin1String("paste") || t == QLatin1String("colar")) {
            QObject::disconnect(a, nullptr, campo, nullptr);
            QObject::connect(a, &QAction::triggered, campo,
                             [campo] { Campos::ColaData(campo, QGuiApplication::clipboard()->text()); });
        }
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(onde);
}

class Colagem : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *obj, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress: {
            QLineEdit *campo = linhaDe(obj);
            if (!campo || campo->isReadOnly())
                return false;
            vigia(campo);
            if (!static_cast<QKeyEvent *>(e)->matches(QKeySequence::Paste))
                return false;
            if (Campos::EhData(campo)) {
                Campos::ColaData(campo, QGuiApplication::clipboard()->text());
                return true;
            }
            // The printable part goes in as a paste would, so a field's length limit
            // counts only what it keeps.
            const QString texto = QGuiApplication::clipboard()->text();
            const QString limpo = Campos::Imprimivel(texto);
            if (limpo == texto)
                return false;
            if (!limpo.isEmpty())
                campo->insert(limpo);
            return true;
        }
        case QEvent::MouseButtonRelease:
            // the middle button pastes the selection
            if (QLineEdit *campo = dataEditavel(obj); campo && static_cast<QMouseEvent *>(e)->button() == Qt::MiddleButton
                                                      && QGuiApplication::clipboard()->supportsSelection()) {
                Campos::ColaData(campo, QGuiApplication::clipboard()->text(QClipboard::Selection));
                return true;
            }
            return false;
        case QEvent::Drop:
            if (QLineEdit *campo = dataEditavel(obj)) {
                auto *d = static_cast<QDropEvent *>(e);
                if (!d->mimeData() || !d->mimeData()->hasText())
                    return false;
                Campos::ColaData(campo, d->mimeData()->text());
                d->acceptProposedAction();
                return true;
            }
            return false;
        case QEvent::ContextMenu:
            if (QLineEdit *campo = dataEditavel(obj)) {
                menuDaData(campo, static_cast<QContextMenuEvent *>(e)->globalPos());
                return true;
            }
            [[fallthrough]];
        case QEvent::FocusIn:
        case QEvent::MouseButtonPress:
        case QEvent::DragEnter:
        case QEvent::InputMethod:
            if (QLineEdit *campo = linhaDe(obj))
                vigia(campo);
            return false;
        default:
            return false;
        }
    }
};

}

void SoImprimivel()
{
    static Colagem *filtro = nullptr;
    if (filtro || !qApp)
        return;
    filtro = new Colagem(qApp);
    qApp->installEventFilter(filtro);
}

void VirgulaDecimal(QLineEdit *campo) { campo->installEventFilter(new Virgula(campo)); }

// The fields whose exit handler is running, the innermost last.
static QList<QPointer<QWidget>> &saindo()
{
    static QList<QPointer<QWidget>> s;
    return s;
}

void AoSair(QWidget *campo, std::function<void()> acao)
{
    QObject::connect(qApp, &QApplication::focusChanged, campo, [campo, acao](QWidget *antes, QWidget *agora) {
        if (!dentro(antes, campo) || !agora || dentro(agora, campo))
            return;
        if (agora->window() != campo->window())
            return;
        // A handler that refuses its field's value takes the focus back there: the field
        // the focus is taken from is not left by the operator, so its own handler stays
        // quiet, or two refusing fields would hand the focus to each other for ever.
        // No handler runs again inside itself either.
        for (const QPointer<QWidget> &f : std::as_const(saindo()))
            if (f && (f == campo || dentro(agora, f)))
                return;
        saindo().append(campo);
        const auto fim = qScopeGuard([] { saindo().removeLast(); });
        acao();
    });
}

}
