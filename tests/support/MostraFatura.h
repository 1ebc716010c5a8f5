#pragma once
// The sale screen shown and active, its code field holding the focus the screen gives it
// on its own a moment after it is made.
#include "Ambiente.h"
#include "Filho.h"
#include "sales/UnitFatura.h"

#include <QApplication>
#include <QLineEdit>
#include <QtTest>

inline void MostraFatura(TFormFatura &f)
{
    f.show();
    QApplication::setActiveWindow(&f);
    QVERIFY(QTest::qWaitForWindowActive(&f, EsperaMaxima));
    QTRY_VERIFY(f.FocoInicialDado());
    QVERIFY(filho<QLineEdit>(&f, "Edit1")->hasFocus());
}
