#include "platform/Digitados.h"

#include <QLineEdit>

Digitados::Digitados(QObject *pai, const QList<QLineEdit *> &campos) : QObject(pai)
{
    // textEdited is the operator's own change only: a form's setText never sends it
    for (QLineEdit *e : campos)
        connect(e, &QLineEdit::textEdited, this, [this, e] { m_digitados.insert(e); });
}
