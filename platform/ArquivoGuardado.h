#pragma once
// Files looked up again and again (the sale screen reads its receipt settings, its
// scale-label layout and its sale logo on every line): the local path a Windows name
// maps to, whether it exists and its lines, kept in memory and looked up afresh as soon
// as the file or any folder on its way from the root shows a change (inode, size,
// times). A change too recent for the file system's clock to tell apart from the next
// one is never trusted: such a file is looked up afresh on every call until it is old
// enough. What each call returns is what Pastas::Mapeia and Configuracao::LeLinhas would
// return at that moment.
#include <QString>
#include <QStringList>

namespace ArquivoGuardado {

// Pastas::Mapeia(caminhoWindows); existe: whether the file exists.
QString Mapeia(const QString &caminhoWindows, bool *existe = nullptr);

// Configuracao::LeLinhas(Pastas::Mapeia(caminhoWindows), existe).
QStringList LeLinhas(const QString &caminhoWindows, bool *existe = nullptr);

}
