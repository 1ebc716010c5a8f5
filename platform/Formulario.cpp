#include "platform/Formulario.h"
#include "platform/Convencoes.h"

#include <QApplication>
#include <QCloseEvent>
#include <QScreen>
#include <QShowEvent>
#include <QKeyEvent>
#include <QPushButton>

namespace {

// Notes the window that was active when the form came up; a form without a parent is
// centred on it (Qt centres one with a parent), or on the screen.
class Dono : public QObject {
public:
    explicit Dono(QDialog *f) : QObject(f), m_form(f) { f->installEventFilter(this); }
    QPointer<QWidget> janela;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() != QEvent::Show || e->spontaneous())
            return false;
        QWidget *ativa = QApplication::activeWindow();
        if (ativa != m_form)
            janela = ativa;
        alargaAteOTitulo();
        if (!m_form->parentWidget() && !(m_form->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
            const QRect area = janela ? janela->frameGeometry() : m_form->screen()->availableGeometry();
            m_form->move(area.center() - QPoint(m_form->width() / 2, m_form->height() / 2));
        }
        return false;
    }

private:
    // The window manager cuts a title wider than its window: the window widens to its
    // title in a bold face, with room for the icon and the buttons.
    void alargaAteOTitulo()
    {
        // Without a window system (offscreen) nobody draws the title.
        if (m_form->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)
            || QGuiApplication::platformName() == QLatin1String("offscreen"))
            return;
        QFont f = QApplication::font();
        f.setBold(true);
        const QFontMetrics m(f);
        const int largura = m.horizontalAdvance(m_form->windowTitle()) + 6 * m.height() + 24;
        if (m_form->width() >= largura)
            return;
        if (m_form->maximumWidth() < largura)
            m_form->setMaximumWidth(largura);
        m_form->setMinimumWidth(largura);
        m_form->resize(largura, m_form->height());
    }

    QDialog *m_form;
};

}

Formulario::Formulario(QWidget *pai) : QDialog(pai)
{
    Convencoes::SelecionaAoFocar();
    Convencoes::SoImprimivel();
    Convencoes::FormatosNasGrades();
    new Dono(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *agora) {
        if (agora && agora->window() == this)
            mostraPadrao();
    });
}

void Formulario::BotaoPadrao(QPushButton *botao)
{
    m_padrao = botao;
    mostraPadrao();
}

void Formulario::setVisible(bool visivel)
{
    QDialog::setVisible(visivel);
    if (!visivel)
        return;
    // The toolkit draws a focus mark only after a Tab; the opening focus shows it too.
    setAttribute(Qt::WA_KeyboardFocusChange);
    mostraPadrao();
    if (QWidget *w = focusWidget())
        w->update();
}

void Formulario::mostraPadrao()
{
    // The toolkit draws the first button after the focus as the default, though Enter
    // does not press it here: only the focused button or the one named is drawn so.
    auto *focado = qobject_cast<QPushButton *>(focusWidget());
    if (focado && focado->window() != this)
        focado = nullptr;
    for (QPushButton *b : findChildren<QPushButton *>()) {
        if (b->window() != this)
            continue;
        const bool padrao = focado ? (b == focado && b->autoDefault()) : b == m_padrao;
        if (b->isDefault() != padrao)
            b->setDefault(padrao);
    }
}

Formulario::~Formulario()
{
    RestauraTeclas();
}


void Formulario::done(int resultado)
{
    RestauraTeclas();
    // The window that opened the form is active again; read before closing, as a form
    // that deletes itself on closing is gone after.
    const Dono *d = nullptr;
    for (QObject *o : children())
        if ((d = dynamic_cast<const Dono *>(o)))
            break;
    QPointer<QWidget> dono = parentWidget() ? parentWidget()->window() : d ? d->janela.data() : nullptr;
    if (dono == this)
        dono = nullptr;
    QDialog::done(resultado);
    if (dono && dono->isVisible())
        dono->activateWindow();
}

void Formulario::InstalaTeclas(Teclas::Acao acao)
{
    if (!m_teclas)
        m_teclas = std::make_unique<ManipuladorTeclas>(this, std::move(acao));
    m_teclas->Instala();
}

void Formulario::InstalaTeclas()
{
    if (m_teclas)
        m_teclas->Instala();
}

void Formulario::RestauraTeclas()
{
    if (m_teclas && m_teclas->instalado())
        m_teclas->Restaura();
}

void Formulario::closeEvent(QCloseEvent *e)
{
    // A close that comes from the window itself (close box, Alt+F4) asks the rule.
    if (e->spontaneous() && !PodeFechar()) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
    if (e->isAccepted())
        RestauraTeclas();
}

void Formulario::keyPressEvent(QKeyEvent *e)
{
    const bool semModificador = !(e->modifiers() & ~Qt::KeypadModifier);
    if (semModificador && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        // A focused button that let the key pass (not auto-default) is pressed by it. An
        // auto-default one presses itself: focused here, it was focused by the field the
        // key was meant for (Enter that posts, then moves to "Confirme"), and waits for
        // the next Enter.
        auto *focado = qobject_cast<QPushButton *>(focusWidget());
        if (focado && focado->autoDefault()) {
            e->accept();
            return;
        }
        if (focado && focado->isVisible() && focado->isEnabled() && focado->window() == this) {
            focado->click();
            e->accept();
            return;
        }
        if (m_padrao && m_padrao->isVisible() && m_padrao->isEnabled())
            m_padrao->click();
        e->accept();
        return;
    }
    if (semModificador && e->key() == Qt::Key_Escape) {
        if (m_cancela && m_cancela->isVisible() && m_cancela->isEnabled())
            m_cancela->click();
        else if (!m_cancela && m_escFecha)
            reject();
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}
