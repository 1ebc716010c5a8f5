#include "platform/Formulario.h"
#include "platform/Convencoes.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>

Formulario::Formulario(QWidget *pai) : QDialog(pai)
{
    Convencoes::SelecionaAoFocar();
    Convencoes::FormatosNasGrades();
}

Formulario::~Formulario()
{
    RestauraTeclas();
}

void Formulario::done(int resultado)
{
    RestauraTeclas();
    QDialog::done(resultado);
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
        // A focused button that let the key pass (not auto-default) is pressed by it.
        auto *focado = qobject_cast<QPushButton *>(focusWidget());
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
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}
