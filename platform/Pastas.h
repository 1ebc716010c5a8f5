#pragma once
// Folders and files. The program speaks of Windows paths ("c:\Quintor\Fkesa\Cupom.INI");
// this layer maps drive C: to one root folder shared by every user of the station and
// finds existing names whatever their case, as Windows does.
#include <QString>

namespace Pastas {

// The root that stands for drive C: ($MERCAVO_RAIZ, else /var/lib/mercavo).
QString Raiz();

// Maps a Windows path (drive letter or not, either slash) to a local path inside the
// root. Each component that exists is found without regard to case (an exact match
// wins, else the first in name order); missing components keep the spelling given.
// ".." never climbs above the root; any drive stands for the root. A local path
// already inside the root stays as it is; any other rooted path ("\\x", "/etc/x")
// is taken from the root, as Windows takes it from the current drive.
QString Mapeia(const QString &caminhoWindows);
// A name the operator picked in a file dialog: the dialog's local path is taken as
// it is (the operator saw where it goes); a typed Windows name is mapped.
QString Escolhido(const QString &caminho);

// The folders the program names.
QString Fabricante();   // "c:\Quintor\"
QString Dados();        // "c:\Quintor\Fkesa\"
QString Imagens();      // "c:\Quintor\Fkesa\imagens\"
QString Molvi();        // "c:\Quintor\molvi\"
QString Programa();     // the program's own folder (terminal.ini)

// A file in one of the folders above, found case-insensitively.
QString ArquivoDados(const QString &nome);
QString ArquivoFabricante(const QString &nome);
QString ArquivoPrograma(const QString &nome);

// Creates a folder and its parents; true when it exists afterwards.
bool CriaPasta(const QString &caminho);

// The folder a local path's file is in, opened (O_DIRECTORY) by walking down from the
// root one folder at a time, never through a link: a folder on the way that is a link
// fails with ELOOP. Missing folders are created when cria. A path outside the root
// (one the operator picked in a dialog) has its folder opened as it is named. -1 and
// errno when it cannot; nome gets the file's last name.
int AbrePasta(const QString &caminho, bool cria, QByteArray &nome);

// Whether a file, known by device and inode, is one of the databases in the program's
// folders, whatever name it was reached by.
bool EhBanco(quint64 dispositivo, quint64 inode);
bool NomeDeBanco(const QString &nome);   // "*.fdb", "*.gdb"

}
