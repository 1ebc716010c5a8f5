#pragma once
// A form's widget by its name; a test without it cannot go on.
#include <QWidget>

template <class T> T *filho(QWidget *w, const char *nome)
{
    T *c = w->findChild<T *>(QLatin1String(nome));
    if (!c)
        qFatal("widget %s missing", nome);
    return c;
}
