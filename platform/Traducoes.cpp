#include "platform/Traducoes.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace Traducoes {

bool Instala()
{
    if (!QCoreApplication::instance())
        return false;
    const QString pasta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    bool alguma = false;
    // qtbase holds the dialogs and the error texts; the serial port has its own file
    for (const char *nome : {"qtbase_pt_BR", "qtserialport_pt_BR"}) {
        auto *t = new QTranslator(QCoreApplication::instance());
        if (t->load(QString::fromLatin1(nome), pasta) && QCoreApplication::installTranslator(t))
            alguma = true;
        else
            delete t;
    }
    return alguma;
}

}
