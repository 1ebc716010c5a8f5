/*
 * Opens a path with the desktop's associated program, unless DefineAbridor installed a function,
 * which then receives every path instead.
 */
#include "platform/Documentos.h"

#include <QDesktopServices>
#include <QUrl>
#include <QWidget>

namespace Documentos {

static Abridor &abridor()
{
    static Abridor a;
    return a;
}

bool Abre(const QString &caminho, QWidget *)
{
    if (abridor())
        return abridor()(caminho);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(caminho));
}

void DefineAbridor(Abridor a) { abridor() = std::move(a); }

}
