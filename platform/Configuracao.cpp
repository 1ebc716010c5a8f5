#include "platform/Configuracao.h"

#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

Configuracao::Configuracao(const QString &caminho) : m_caminho(caminho)
{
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
    m_erro.clear();
    const bool ok = GravaLinhas(m_caminho, m_linhas, &m_erro);
    if (ok)
        m_existe = true;
    return ok;
}

// Settings files hold a few hundred bytes; anything past this is not one.
static constexpr qint64 TamanhoMaximo = 64 * 1024;

// The whole file, when it is a regular file of a settings file's size. A FIFO, a device,
// a directory or an oversized file reads as missing, so the caller takes its defaults;
// the open never waits for a writer.
static bool leArquivo(const QString &caminho, QByteArray &bytes)
{
    const QByteArray nome = QFile::encodeName(caminho);
    int fd;
    do {
        fd = ::open(nome.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= TamanhoMaximo;
    if (ok) {
        // Room for the size seen and one byte more, grown while the file keeps growing, up
        // to one byte past the limit: a file that grew meanwhile is refused all the same.
        bytes.resize(qsizetype(st.st_size) + 1);
        qsizetype lidos = 0;
        while (lidos < TamanhoMaximo + 1) {
            if (lidos == bytes.size())
                bytes.resize(qMin<qsizetype>(bytes.size() * 2, TamanhoMaximo + 1));
            const ssize_t n = ::read(fd, bytes.data() + lidos, size_t(bytes.size() - lidos));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                ok = n == 0;
                break;
            }
            lidos += n;
        }
        ok = ok && lidos <= TamanhoMaximo;
        bytes.resize(ok ? lidos : 0);
    }
    ::close(fd);
    return ok;
}

QStringList Configuracao::LeLinhas(const QString &caminho, bool *existe)
{
    QByteArray bytes;
    if (!leArquivo(caminho, bytes)) {
        if (existe)
            *existe = false;
        return {};
    }
    if (existe)
        *existe = true;
    QStringDecoder dec("windows-1252");
    QString texto = dec.isValid() ? dec.decode(bytes) : QString::fromLatin1(bytes);
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList linhas = texto.split(QLatin1Char('\n'));
    // A final line break does not start another line.
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    return linhas;
}

// The operator's message when a setting cannot be written, in the program's words.
static QString erroGravacao(const QString &caminho)
{
    const QFileInfo arquivo(caminho);
    // The nearest folder on the way that can be seen decides.
    QFileInfo pasta(arquivo.absolutePath());
    while (!pasta.exists() && !pasta.isRoot() && pasta.absoluteFilePath() != pasta.absolutePath())
        pasta = QFileInfo(pasta.absolutePath());
    QString motivo;
    if (!pasta.isDir())
        motivo = QStringLiteral("a pasta não existe");
    else if (!pasta.isWritable() || !pasta.isExecutable() || (arquivo.exists() && !arquivo.isWritable()))
        motivo = QStringLiteral("sem permissão de gravação");
    else if (pasta.absoluteFilePath() != arquivo.absolutePath())
        motivo = QStringLiteral("a pasta não pôde ser criada");
    else
        motivo = QStringLiteral("disco cheio ou arquivo em uso");
    return QStringLiteral("Não foi possível gravar o arquivo ") + QDir::toNativeSeparators(caminho) +
           QStringLiteral(" (") + motivo + QStringLiteral(").");
}

bool Configuracao::GravaLinhas(const QString &caminho, const QStringList &linhas, QString *erro)
{
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly)) {
        if (erro)
            *erro = erroGravacao(caminho);
        return false;
    }
    QStringEncoder enc("windows-1252");
    QByteArray bytes;
    for (const QString &l : linhas) {
        bytes += enc.isValid() ? QByteArray(enc.encode(l)) : l.toLatin1();
        bytes += "\r\n";
    }
    f.write(bytes);
    if (!f.commit()) {
        if (erro)
            *erro = erroGravacao(caminho);
        return false;
    }
    return true;
}
