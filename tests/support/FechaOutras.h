#pragma once
// While it lives, closes (rejects) every visible dialog but principal that a form opens
// meanwhile: a box or a lookup a field's handler brings up does not hold the test.
#include <QApplication>
#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QTimer>

class FechaOutras : public QObject {
public:
    FechaOutras()
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *d = qobject_cast<QDialog *>(w); d && d != principal && d->isVisible())
                    d->reject();
        });
        m_timer.start(20);
    }
    QPointer<QDialog> principal;

private:
    QTimer m_timer;
};
