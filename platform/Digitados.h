#pragma once
// The fields of a register form the operator typed over since the form last showed a
// record: a key, a paste, a drop or a cut in a line edit, or a choice the form marks. A
// confirm writes the columns of these fields only, so a column nobody typed over keeps
// what is stored (another terminal's change to it included, an amount's thousandths, a
// lower-case name, a NULL beside ''), and one typed over is written even when typed back
// to the text it was shown with.
#include <QList>
#include <QObject>
#include <QSet>

class QLineEdit;

class Digitados : public QObject {
public:
    Digitados(QObject *pai, const QList<QLineEdit *> &campos);
    bool Digitado(const QObject *campo) const { return m_digitados.contains(campo); }
    bool Algum() const { return !m_digitados.isEmpty(); }
    // A field set by a choice (a box ticked, a button that fills it) counts as typed over.
    void Marca(const QObject *campo) { m_digitados.insert(campo); }
    // The form shows a record, or has saved the one shown.
    void Limpa() { m_digitados.clear(); }

private:
    QSet<const QObject *> m_digitados;
};
