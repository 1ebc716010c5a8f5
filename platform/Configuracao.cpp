/*
 * Reads and writes files of one setting per line, and guards every read and write the program
 * makes on disk. A Configuracao loads its file's lines once when built, serves them through linha
 * and inteiro, changes them in memory with define, and writes them all back with grava through
 * GravaLinhas. LeArquivo opens without blocking and accepts only a regular file within a size
 * limit; LeLinhas decodes that as Windows-1252 and splits it on any line break. GravaArquivo works
 * relative to a folder descriptor from Pastas, refuses a link, a non-regular file or a database at
 * the name, writes a new temporary file, syncs it and renames it over the target. ApagaArquivo
 * removes a file reached the same way, with the same refusals but no message.
 */
#include "platform/Configuracao.h"

#include "platform/Motivos.h"
#include "platform/Pastas.h"

#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <QStringEncoder>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

Configuracao::Configuracao(const QString &caminho) : m_caminho(caminho)
{
    // A missing or refused file leaves the list empty, so every linha call returns its default.
    m_linhas = LeLinhas(caminho, &m_existe);
}

QString Configuracao::linha(int n, const QString &padrao) const
{
    if (n < 0 || n >= m_linhas.size() || m_linhas.at(n).isEmpty())
        return padrao;
    return m_linhas.at(n);
}

int Configuracao::inteiro(int n, int padrao) const
{
    bool ok = false;
    // Spaces are trimmed before parsing, so " 12 " gives 12; "12a" or an empty line fails toInt
    // and gives padrao.
    const int v = linha(n).trimmed().toInt(&ok);
    return ok ? v : padrao;
}

void Configuracao::define(int n, const QString &valor)
{
    if (n < 0)
        return;
    while (m_linhas.size() <= n)
        m_linhas.append(QString());
    m_linhas[n] = valor;
}

bool Configuracao::grava()
{
    // Cleared first so erro() reports only this call's failure.
    m_erro.clear();
    const bool ok = GravaLinhas(m_caminho, m_linhas, &m_erro);
    if (ok)
        m_existe = true;
    return ok;
}

// Settings files hold a few hundred bytes; anything past this is not one.
static constexpr qint64 TamanhoMaximo = 64 * 1024;

// The whole file, when it is a regular file of at most limite bytes. A FIFO, a device,
// a directory or an oversized file reads as missing, so the caller takes its defaults;
// the open never waits for a writer.
bool Configuracao::LeArquivo(const QString &caminho, QByteArray &bytes, qint64 limite, QString *motivo)
{
    bytes.clear();
    const QString visto = QDir::toNativeSeparators(caminho);
    // recusa always returns false, so each refusal below is a single return.
    const auto recusa = [motivo](const QString &porque) {
        if (motivo)
            *motivo = porque;
        return false;
    };
    const auto deSistema = [&visto, &recusa](int erro) {
        // ENOENT and ENOTDIR both mean nothing is at the path, so both get the "does not exist"
        // message.
        if (erro == ENOENT || erro == ENOTDIR)
            return recusa(QStringLiteral("O arquivo ") + visto + QStringLiteral(" não existe."));
        return recusa(QStringLiteral("Não foi possível ler o arquivo ") + visto + QStringLiteral(" (")
                      + Motivos::Sistema(erro) + QStringLiteral(")."));
    };
    if (caminho.isEmpty())
        return recusa(QStringLiteral("Nenhum arquivo foi indicado."));
    const QByteArray nome = QFile::encodeName(caminho);
    int fd;
    do {
        // O_NONBLOCK keeps the open of a FIFO with no writer from waiting; the open is retried
        // when a signal interrupts it.
        fd = ::open(nome.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return deSistema(errno);
    // fstat on the descriptor describes the file actually opened, not what the name may point to
    // later.
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int erro = errno;
        ::close(fd);
        return deSistema(erro);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return recusa(S_ISDIR(st.st_mode) ? visto + QStringLiteral(" é uma pasta, não um arquivo.")
                                          : visto + QStringLiteral(" não é um arquivo comum."));
    }
    if (st.st_size > limite) {
        ::close(fd);
        return recusa(QStringLiteral("O arquivo ") + visto + QStringLiteral(" é grande demais."));
    }
    bool ok = true;
    int erroLeitura = 0;
    // Room for the size seen and one byte more, grown while the file keeps growing, up
    // to one byte past the limit: a file that grew meanwhile is refused all the same.
    bytes.resize(qsizetype(st.st_size) + 1);
    qsizetype lidos = 0;
    // With st_size 100 the buffer starts at 101 bytes; 100 bytes then end of file leaves lidos at
    // 100. A file that grew doubles the buffer, capped at limite+1, and the loop stops once
    // limite+1 bytes are in.
    while (lidos < limite + 1) {
        if (lidos == bytes.size())
            bytes.resize(qsizetype(qMin<qint64>(qint64(bytes.size()) * 2, limite + 1)));
        const ssize_t n = ::read(fd, bytes.data() + lidos, size_t(bytes.size() - lidos));
        if (n < 0 && errno == EINTR)
            continue;
        // Zero is end of file; a negative result other than EINTR is a read error, kept for the
        // message.
        if (n <= 0) {
            ok = n == 0;
            if (n < 0)
                erroLeitura = errno;
            break;
        }
        lidos += n;
    }
    const bool cabe = lidos <= limite;
    ok = ok && cabe;
    // Any failure empties bytes, so the caller never gets a partial file.
    bytes.resize(ok ? lidos : 0);
    ::close(fd);
    // A read error's reason is reported ahead of the size refusal.
    if (erroLeitura)
        return deSistema(erroLeitura);
    if (!cabe)
        return recusa(QStringLiteral("O arquivo ") + visto + QStringLiteral(" é grande demais."));
    return ok;
}

QString Configuracao::NaoEImagem(const QString &caminho)
{
    return QStringLiteral("O arquivo ") + QDir::toNativeSeparators(caminho)
           + QStringLiteral(" não é uma imagem que o sistema saiba ler.");
}

QImage Configuracao::LeImagem(const QString &caminho, QString *motivo)
{
    QByteArray bytes;
    if (!LeArquivo(caminho, bytes, LimiteImagem, motivo))
        return {};
    // fromData finds the format from the bytes themselves, whatever the file's extension.
    QImage imagem = QImage::fromData(bytes);
    if (imagem.isNull() && motivo)
        *motivo = NaoEImagem(caminho);
    return imagem;
}

static bool leArquivo(const QString &caminho, QByteArray &bytes)
{
    return Configuracao::LeArquivo(caminho, bytes, TamanhoMaximo);
}

QStringList Configuracao::LeLinhas(const QString &caminho, bool *existe)
{
    QByteArray bytes;
    // A missing file and a refused one are treated alike: existe false and no lines.
    if (!leArquivo(caminho, bytes)) {
        if (existe)
            *existe = false;
        return {};
    }
    if (existe)
        *existe = true;
    QStringDecoder dec("windows-1252");
    QString texto = dec.isValid() ? dec.decode(bytes) : QString::fromLatin1(bytes);
    // CR LF is replaced before lone CR, so "a\r\nb\rc" becomes three lines and CR LF never counts
    // as two breaks.
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList linhas = texto.split(QLatin1Char('\n'));
    // A final line break does not start another line.
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    return linhas;
}

// The operator's message when a file cannot be written, with the system's reason.
static QString erroGravacao(const QString &caminho, int erro)
{
    return QStringLiteral("Não foi possível gravar o arquivo ") + QDir::toNativeSeparators(caminho) +
           QStringLiteral(" (") + Motivos::Sistema(erro) + QStringLiteral(").");
}

QString Configuracao::Recusa(const QString &caminho, const QString &porque)
{
    return QStringLiteral("Não foi possível gravar o arquivo ") + QDir::toNativeSeparators(caminho) + QStringLiteral(": ")
           + porque;
}

namespace {
// Closes a descriptor on every way out.
struct Descritor {
    int fd = -1;
    ~Descritor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

bool gravaTudo(int fd, const QByteArray &bytes)
{
    const char *p = bytes.constData();
    qsizetype falta = bytes.size();
    // A short write is continued from where it stopped; a write of zero bytes is given ENOSPC so
    // the caller has a reason to report.
    while (falta > 0) {
        const ssize_t n = ::write(fd, p, size_t(falta));
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0)
            errno = ENOSPC;
        if (n <= 0)
            return false;
        p += n;
        falta -= n;
    }
    return true;
}
}

bool Configuracao::GravaArquivo(const QString &caminho, const QByteArray &bytes, QString *erro)
{
    const auto falha = [&](const QString &texto) {
        if (erro)
            *erro = texto;
        return false;
    };
    QByteArray nome;
    Descritor pasta;
    pasta.fd = Pastas::AbrePasta(caminho, true, nome);
    if (pasta.fd < 0) {
        if (errno == ELOOP)
            return falha(Recusa(caminho, QStringLiteral("o caminho passa por um atalho para outra pasta.")));
        return falha(erroGravacao(caminho, errno));
    }
    if (Pastas::NomeDeBanco(QFile::decodeName(nome)))
        return falha(Recusa(caminho, QStringLiteral("é um arquivo de dados do sistema.")));
    // What is at the name now, the name itself and not what it may point to.
    struct stat atual {};
    // AT_SYMLINK_NOFOLLOW makes a link at the name show as a link, which is then refused instead
    // of followed.
    const bool existe = ::fstatat(pasta.fd, nome.constData(), &atual, AT_SYMLINK_NOFOLLOW) == 0;
    if (existe) {
        if (S_ISLNK(atual.st_mode))
            return falha(Recusa(caminho, QStringLiteral("é um atalho para outro arquivo.")));
        if (!S_ISREG(atual.st_mode))
            return falha(Recusa(caminho, QStringLiteral("não é um arquivo comum.")));
        if (Pastas::EhBanco(quint64(atual.st_dev), quint64(atual.st_ino)))
            return falha(Recusa(caminho, QStringLiteral("é um arquivo de dados do sistema.")));
    }
    // A new name of our own in the same folder; it never existed, so nothing it could
    // point to is touched.
    QByteArray temporario;
    Descritor novo;
    // Up to 100 names are tried; only EEXIST, a name already taken, leads to another try, and any
    // other error ends the loop.
    for (int tentativa = 0; novo.fd < 0 && tentativa < 100; ++tentativa) {
        // For example ".Cupom.INI.1234.k3j9x": a dot, at most 64 bytes of the target's name, the
        // process id and a random number in base 36.
        temporario = '.' + nome.left(64) + '.' + QByteArray::number(quint64(::getpid())) + '.'
                     + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        do {
            // O_EXCL with O_NOFOLLOW fails if anything, a link included, already has the name;
            // 0666 is reduced by the umask.
            novo.fd = ::openat(pasta.fd, temporario.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        } while (novo.fd < 0 && errno == EINTR);
        if (novo.fd < 0 && errno != EEXIST)
            break;
    }
    if (novo.fd < 0)
        return falha(erroGravacao(caminho, errno));
    // A file replaced keeps its rights.
    if (existe)
        ::fchmod(novo.fd, atual.st_mode & 07777);
    // The first failure's reason is the one told.
    int motivo = 0;
    // fsync runs before the rename, so the data is on disk before the file takes the name.
    bool gravou = gravaTudo(novo.fd, bytes) && ::fsync(novo.fd) == 0;
    if (!gravou)
        motivo = errno;
    // A close error counts only when everything before it succeeded, so the first failure's errno
    // is kept.
    if (::close(novo.fd) != 0 && gravou) {
        gravou = false;
        motivo = errno;
    }
    // Marked closed so the Descritor destructor does not close it a second time.
    novo.fd = -1;
    // renameat replaces the target within the same folder in one step, so readers see either the
    // old file or the new one.
    if (gravou && ::renameat(pasta.fd, temporario.constData(), pasta.fd, nome.constData()) != 0) {
        gravou = false;
        motivo = errno;
    }
    if (!gravou) {
        ::unlinkat(pasta.fd, temporario.constData(), 0);
        return falha(erroGravacao(caminho, motivo));
    }
    return true;
}

bool Configuracao::ApagaArquivo(const QString &caminho)
{
    QByteArray nome;
    Descritor pasta;
    pasta.fd = Pastas::AbrePasta(caminho, false, nome);
    if (pasta.fd < 0 || Pastas::NomeDeBanco(QFile::decodeName(nome)))
        return false;
    struct stat atual {};
    // A folder is never removed; a link is examined itself, so unlinkat removes the link and not
    // its target.
    if (::fstatat(pasta.fd, nome.constData(), &atual, AT_SYMLINK_NOFOLLOW) != 0 || S_ISDIR(atual.st_mode)
        || Pastas::EhBanco(quint64(atual.st_dev), quint64(atual.st_ino)))
        return false;
    return ::unlinkat(pasta.fd, nome.constData(), 0) == 0;
}

bool Configuracao::GravaLinhas(const QString &caminho, const QStringList &linhas, QString *erro)
{
    QStringEncoder enc("windows-1252");
    QByteArray bytes;
    for (const QString &l : linhas) {
        // Every line, the last included, ends with CR LF; LeLinhas drops the final break, so ["a",
        // ""] is written as "a\r\n\r\n" and reads back as "a", "".
        bytes += enc.isValid() ? QByteArray(enc.encode(l)) : l.toLatin1();
        bytes += "\r\n";
    }
    return GravaArquivo(caminho, bytes, erro);
}
