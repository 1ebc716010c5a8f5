/*
 * Maps the program's Windows-style paths to local paths under one root folder, finding each
 * existing component whatever its case, and opens folders below that root without following links.
 * Raiz reads the root from the environment. Mapeia walks a path one component at a time through
 * achaComponente, starting from the root for drive or rooted paths and from the program's folder
 * for relative ones. The named folder helpers and the Arquivo functions are built on Mapeia.
 * AbrePasta descends from the root with openat so that a linked folder on the way fails, and
 * EhBanco matches a device and inode against the database files in the program's folders.
 */
#include "platform/Pastas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Pastas {

QString Raiz()
{
    // Asked at every file the program touches: cleaned again only when the setting changed.
    thread_local QByteArray lido;
    thread_local QString raiz;
    const QByteArray env = qgetenv("MERCAVO_RAIZ");
    // raiz is empty only before the first call in each thread, because cleanPath of a non-empty
    // text is never empty. Example: MERCAVO_RAIZ="/srv/m//" gives "/srv/m", and an unset variable
    // gives the default.
    if (raiz.isEmpty() || env != lido) {
        lido = env;
        raiz = QDir::cleanPath(env.isEmpty() ? QStringLiteral("/var/lib/mercavo") : QString::fromLocal8Bit(env));
    }
    return raiz;
}

// Returns the spelling to use for one component inside pasta: the name itself when it exists, else
// a matching entry found without regard to case, else the name as given. Because a missing folder
// cannot be opened, every later component of a missing path keeps its given spelling.
static QString achaComponente(const QString &pasta, const QString &nome)
{
    if (nome.isEmpty() || nome == QLatin1String(".") || nome == QLatin1String(".."))
        return nome;
    if (QFileInfo::exists(pasta + QLatin1Char('/') + nome))
        return nome;
    // Another spelling of the name in the folder: of several, the first by name. Read
    // straight from the folder (every entry, hidden ones included), with no sorting of
    // the whole listing and no file information per entry.
    DIR *d = ::opendir(QFile::encodeName(pasta).constData());
    if (!d)
        return nome;
    QString achado;
    while (const dirent *e = ::readdir(d)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0)
            continue;
        const QString n = QFile::decodeName(e->d_name);
        // Of several matches, the smallest by plain code-unit order wins. Example: for
        // "cupom.ini", "CUPOM.ini" beats "Cupom.INI", because 'U' (0x55) sorts before 'u' (0x75).
        if (n.compare(nome, Qt::CaseInsensitive) == 0 && (achado.isNull() || n.compare(achado) < 0))
            achado = n;
    }
    ::closedir(d);
    return achado.isNull() ? nome : achado;
}

// A local path inside the root, as the text after the root.
static bool dentroDaRaiz(const QString &limpo, const QString &raiz, QString &resto)
{
    if (limpo == raiz) {
        resto.clear();
        return true;
    }
    // The prefix ends in a slash so that "/var/lib/mercavo2/x" is not taken as lying inside
    // "/var/lib/mercavo".
    const QString prefixo = raiz.endsWith(QLatin1Char('/')) ? raiz : raiz + QLatin1Char('/');
    if (!limpo.startsWith(prefixo))
        return false;
    resto = limpo.mid(prefixo.size());
    return true;
}

// Example: "C:\Quintor\..\Fkesa\" becomes "/Quintor/../Fkesa/" with the root as base. The walk
// then visits root/Quintor, goes back to the root for "..", and ends at root/Fkesa, each part
// spelled as it is on disk.
QString Mapeia(const QString &caminhoWindows)
{
    QString p = caminhoWindows.trimmed();
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString raiz = Raiz();
    QString base;
    // Any drive letter, not only C, stands for the root.
    if (p.size() >= 2 && p.at(1) == QLatin1Char(':') && p.at(0).isLetter()) {
        base = raiz;
        p = p.mid(2);
    } else if (p.startsWith(QLatin1Char('/'))) {
        // A local path the program made from its own folders stays where it is; any
        // other rooted name is taken from the root of drive C:, as Windows does.
        QString resto;
        // The remainder after the root is walked again below, so each of its components still gets
        // its on-disk spelling.
        if (dentroDaRaiz(QDir::cleanPath(p), raiz, resto))
            p = resto;
        base = raiz;
    } else {
        // Programa maps a drive path, so this branch never calls itself again.
        base = Programa();
    }
    QString atual = base;
    const QStringList partes = p.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &parte : partes) {
        if (parte == QLatin1String("."))
            continue;
        if (parte == QLatin1String("..")) {
            // Never above the root: "c:\.." is "c:\".
            if (atual != raiz)
                atual = QFileInfo(atual).path();
            continue;
        }
        // Each component is looked up in the folder already resolved, so case is matched level by
        // level.
        atual = QDir::cleanPath(atual + QLatin1Char('/') + achaComponente(atual, parte));
    }
    return QDir::cleanPath(atual);
}

// A local absolute path with no backslash is only cleaned: its case is not resolved and it is not
// moved under the root. Any other text goes through Mapeia.
QString Escolhido(const QString &caminho)
{
    const QString t = caminho.trimmed();
    if (t.startsWith(QLatin1Char('/')) && !t.contains(QLatin1Char('\\')))
        return QDir::cleanPath(t);
    return Mapeia(t);
}

// Each call maps the path again, so a change of MERCAVO_RAIZ or of a folder's spelling shows on
// the next call. The final backslash adds no component, because empty parts are skipped.
QString Fabricante() { return Mapeia(QStringLiteral("c:\\Quintor\\")); }
QString Dados() { return Mapeia(QStringLiteral("c:\\Quintor\\Fkesa\\")); }
QString Imagens() { return Mapeia(QStringLiteral("c:\\Quintor\\Fkesa\\imagens\\")); }
QString Molvi() { return Mapeia(QStringLiteral("c:\\Quintor\\molvi\\")); }
QString Programa()
{
    return Mapeia(QStringLiteral("c:\\Mercavo\\"));
}

// Only the last name is resolved here; the folder comes already resolved from its helper.
static QString arquivoEm(const QString &pasta, const QString &nome)
{
    return QDir::cleanPath(pasta + QLatin1Char('/') + achaComponente(pasta, nome));
}

QString ArquivoDados(const QString &nome) { return arquivoEm(Dados(), nome); }
QString ArquivoFabricante(const QString &nome) { return arquivoEm(Fabricante(), nome); }
QString ArquivoPrograma(const QString &nome) { return arquivoEm(Programa(), nome); }

// mkpath also reports true when the folder already exists.
bool CriaPasta(const QString &caminho)
{
    return QDir().mkpath(caminho);
}

// O_NOFOLLOW together with O_DIRECTORY makes the open fail when the name is a symbolic link. An
// open cut short by a signal is retried.
static int abreSemSeguir(int pasta, const char *nome)
{
    int fd;
    do {
        fd = ::openat(pasta, nome, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// On success, the caller owns the returned directory descriptor and must close it. nome is the
// encoded last component, to be opened relative to that descriptor.
int AbrePasta(const QString &caminho, bool cria, QByteArray &nome)
{
    const QString limpo = QDir::cleanPath(caminho);
    const QString raiz = Raiz();
    QString resto;
    const qsizetype barra = limpo.lastIndexOf(QLatin1Char('/'));
    nome = QFile::encodeName(barra < 0 ? limpo : limpo.mid(barra + 1));
    // A path whose last part is empty, "." or "..", such as "/", names no file.
    if (nome.isEmpty() || nome == "." || nome == "..") {
        errno = EISDIR;
        return -1;
    }
    // Outside the root, or the root itself, the parent folder is opened by name and links are
    // followed. Examples: "/tmp/x.txt" opens "/tmp", "x.txt" opens ".", and "/x" opens "/".
    if (!dentroDaRaiz(limpo, raiz, resto) || resto.isEmpty()) {
        const QString pasta = barra < 0 ? QStringLiteral(".") : barra == 0 ? QStringLiteral("/") : limpo.left(barra);
        if (cria)
            QDir().mkpath(pasta);
        return ::open(QFile::encodeName(pasta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
    // The root itself is wherever the station put it; below it no link is followed.
    int fd = ::open(QFile::encodeName(raiz).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A missing root is created only when cria is set.
    if (fd < 0 && cria && QDir().mkpath(raiz))
        fd = ::open(QFile::encodeName(raiz).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const QStringList partes = resto.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // The last part is the file name, so it is not opened. Example: for "a/b/f.txt" the loop opens
    // a, then b, and returns b.
    for (qsizetype i = 0; fd >= 0 && i + 1 < partes.size(); ++i) {
        const QByteArray parte = QFile::encodeName(partes.at(i));
        int proximo = abreSemSeguir(fd, parte.constData());
        // mkdirat's mode is reduced by the umask, so under PermissoesDaEstacao it becomes 0770.
        // EEXIST means the folder appeared between the open and the mkdir, and it is opened again.
        if (proximo < 0 && errno == ENOENT && cria) {
            if (::mkdirat(fd, parte.constData(), 0777) == 0 || errno == EEXIST)
                proximo = abreSemSeguir(fd, parte.constData());
        }
        if (proximo < 0) {
            // A link on the way reads as one, whatever it points to.
            struct stat st {};
            const int e = errno;
            errno = ::fstatat(fd, parte.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode) ? ELOOP : e;
        }
        // errno is kept across close so that the caller sees the reason from openat or fstatat. On
        // failure fd becomes -1 and the loop ends.
        const int e = errno;
        ::close(fd);
        errno = e;
        fd = proximo;
    }
    return fd;
}

// The suffixes are compared in lower case, so "DADOS.FDB" counts.
bool NomeDeBanco(const QString &nome)
{
    const QString n = nome.toLower();
    return n.endsWith(QLatin1String(".fdb")) || n.endsWith(QLatin1String(".gdb"));
}

// The folders are listed again on every call, and duplicates are dropped when several names map to
// the same folder. A file reached by another hard link still matches, because the comparison is by
// device and inode.
bool EhBanco(quint64 dispositivo, quint64 inode)
{
    QStringList pastas{Raiz(), Fabricante(), Dados(), Imagens(), Molvi(), Programa()};
    pastas.removeDuplicates();
    for (const QString &pasta : std::as_const(pastas)) {
        const QStringList nomes = QDir(pasta).entryList(QDir::Files | QDir::Hidden | QDir::System);
        for (const QString &n : nomes) {
            if (!NomeDeBanco(n))
                continue;
            struct stat st {};
            if (::stat(QFile::encodeName(pasta + QLatin1Char('/') + n).constData(), &st) == 0
                && quint64(st.st_dev) == dispositivo && quint64(st.st_ino) == inode)
                return true;
        }
    }
    return false;
}

}
