/*
 * Records which fields of a form the operator changed. The connected signals put a field in
 * m_digitados, and with ComparaComMostrado a field also counts when its text differs from the one
 * stored in m_mostrados at the last Limpa. Mostra parks the current set under the record being
 * left, in m_deixados, and takes back the set kept for the record now shown, until Esquece drops
 * it.
 */
#include "platform/Digitados.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

Digitados::Digitados(QObject *pai, const QList<QLineEdit *> &campos) : QObject(pai)
{
    // textEdited is the operator's own change only: a form's setText never sends it
    for (QLineEdit *e : campos) {
        m_campos.append(e);
        connect(e, &QLineEdit::textEdited, this, [this, e] { m_digitados.insert(e); });
    }
}

void Digitados::Acompanha(QComboBox *caixa)
{
    m_campos.append(caixa);
    connect(caixa, &QComboBox::activated, this, [this, caixa] { m_digitados.insert(caixa); });
    if (QLineEdit *e = caixa->lineEdit())
        connect(e, &QLineEdit::textEdited, this, [this, caixa] { m_digitados.insert(caixa); });
    // The snapshot is taken here only when comparing, so a box added after Limpa does not count as
    // changed from the start.
    if (m_comparaTexto)
        m_mostrados.insert(caixa, texto(caixa));
}

void Digitados::Acompanha(QPlainTextEdit *memo)
{
    m_campos.append(memo);
    connect(memo, &QPlainTextEdit::textChanged, this, [this, memo] { m_digitados.insert(memo); });
    if (m_comparaTexto)
        m_mostrados.insert(memo, texto(memo));
}

QString Digitados::texto(const QObject *campo) const
{
    if (auto *e = qobject_cast<const QLineEdit *>(campo))
        return e->text();
    if (auto *c = qobject_cast<const QComboBox *>(campo))
        return c->isEditable() ? c->currentText() : QString::number(c->currentIndex());
    if (auto *m = qobject_cast<const QPlainTextEdit *>(campo))
        return m->toPlainText();
    return {};
}

bool Digitados::Digitado(const QObject *campo) const
{
    if (m_digitados.contains(campo))
        return true;
    return m_comparaTexto && m_mostrados.contains(campo) && texto(campo) != m_mostrados.value(campo);
}

bool Digitados::Algum() const
{
    if (!m_digitados.isEmpty())
        return true;
    for (const QWidget *campo : m_campos)
        if (Digitado(campo))
            return true;
    return false;
}

void Digitados::Limpa()
{
    m_digitados.clear();
    m_deixados.clear();
    m_mostrados.clear();
    if (m_comparaTexto)
        for (const QWidget *campo : m_campos)
            m_mostrados.insert(campo, texto(campo));
}

void Digitados::Mostra(int registro)
{
    if (registro == m_registro)
        return;
    // A record with no edits leaves no entry. Moving from 3 with edits to 5 and back to 3 restores
    // them, and take removes them from m_deixados.
    if (!m_digitados.isEmpty())
        m_deixados.insert(m_registro, m_digitados);
    m_registro = registro;
    m_digitados = m_deixados.take(registro);
}

QSet<const QObject *> Digitados::DoRegistro(int registro) const
{
    return registro == m_registro ? m_digitados : m_deixados.value(registro);
}

void Digitados::Esquece(int registro)
{
    if (registro == m_registro)
        m_digitados.clear();
    m_deixados.remove(registro);
}
