#include "platform/Portas.h"

#include "platform/Configuracao.h"
#include "platform/Motivos.h"
#include "platform/Pastas.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QRegularExpression>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

namespace Portas {

QString NomeDispositivo(const QString &nome)
{
    QString n = nome.trimmed().toUpper();
    if (n.endsWith(QLatin1Char(':')))
        n.chop(1);
    if (n == QLatin1String("USB"))
        return QStringLiteral("USB1");
    static const QRegularExpression re(QStringLiteral("^(LPT|COM|USB)([1-9])$"));
    return re.match(n).hasMatch() ? n : QString();
}

bool EhDispositivo(const QString &nome) { return !NomeDispositivo(nome).isEmpty(); }

static QString padrao(const QString &dispositivo)
{
    const QString tipo = dispositivo.left(3);
    const int n = dispositivo.mid(3).toInt() - 1;
    if (tipo == QLatin1String("LPT"))
        return QStringLiteral("/dev/lp%1").arg(n);
    if (tipo == QLatin1String("COM"))
        return QStringLiteral("/dev/ttyS%1").arg(n);
    return QStringLiteral("/dev/usb/lp%1").arg(n);
}

static QString daTabela(const QString &dispositivo)
{
    const QStringList linhas = Configuracao::LeLinhas(Pastas::ArquivoPrograma(QStringLiteral("dispositivos.ini")));
    for (const QString &l : linhas) {
        const qsizetype igual = l.indexOf(QLatin1Char('='));
        if (igual <= 0)
            continue;
        if (NomeDispositivo(l.left(igual)) == dispositivo) {
            const QString no = l.mid(igual + 1).trimmed();
            if (!no.isEmpty())
                return no;
        }
    }
    return padrao(dispositivo);
}

QString Caminho(const QString &nome)
{
    const QString dispositivo = NomeDispositivo(nome);
    if (!dispositivo.isEmpty())
        return daTabela(dispositivo);
    return Pastas::Mapeia(nome.trimmed());
}

// Windows-1252 bytes 0x80..0x9F; 0 where the code page has no character.
static const char16_t Cp1252Alto[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D,
    0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A,
    0x0153, 0x009D, 0x017E, 0x0178};

QByteArray Codifica(const QString &texto)
{
    QByteArray b;
    b.reserve(texto.size());
    for (QChar c : texto) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            b += char(u);
            continue;
        }
        char byte = '?';
        for (int i = 0; i < 32; ++i)
            if (Cp1252Alto[i] == u) {
                byte = char(0x80 + i);
                break;
            }
        b += byte;
    }
    return b;
}

static QString motivo(int e) { return Motivos::Sistema(e); }

Saida::~Saida() { fecha(); }

// Names of the files a printout must never reach: the databases, the settings files,
// the company phone and the warranty text.
static bool nomeProtegido(const QString &nome)
{
    const QString n = nome.toLower();
    return n.endsWith(QLatin1String(".fdb")) || n.endsWith(QLatin1String(".gdb")) || n.endsWith(QLatin1String(".ini"))
        || n == QLatin1String("telefone.db") || n == QLatin1String("garantia.txt");
}

// Device and inode of every such file in the program's folders, read anew for each
// opening, so a file is known by what it is and not by the name it was reached by.
static QSet<QPair<quint64, quint64>> protegidos()
{
    QSet<QPair<quint64, quint64>> s;
    QStringList pastas{Pastas::Raiz(), Pastas::Fabricante(), Pastas::Dados(), Pastas::Imagens(), Pastas::Molvi(),
                       Pastas::Programa()};
    pastas.removeDuplicates();
    for (const QString &pasta : std::as_const(pastas)) {
        const QStringList nomes = QDir(pasta).entryList(QDir::Files | QDir::Hidden | QDir::System);
        for (const QString &n : nomes) {
            if (!nomeProtegido(n))
                continue;
            struct stat st {};
            if (::stat(QFile::encodeName(pasta + QLatin1Char('/') + n).constData(), &st) == 0)
                s.insert({quint64(st.st_dev), quint64(st.st_ino)});
        }
    }
    return s;
}

static QString recusa(const QString &nome, const QString &porque)
{
    return QStringLiteral("|  Porta de impressão não permitida: \"%1\"  |\n|  %2  |").arg(nome.trimmed(), porque);
}

bool Saida::abre(const QString &nome, Modo modo)
{
    fecha();
    m_erro.clear();
    m_recusada = false;
    const bool dispositivo = EhDispositivo(nome);
    m_caminho = Caminho(nome);
    if (nome.trimmed().isEmpty()) {
        m_erro = QStringLiteral("Porta não informada");
        return false;
    }
    // A device is never created: a missing node must not become a plain file in /dev.
    // A file is opened without following a link in its last name and without emptying
    // it: what was opened is checked first, and only then emptied. Nothing waits here
    // for a port or a FIFO that nobody reads, and the descriptor stays non-blocking so
    // that writes can give up on a device that stops taking bytes.
    int flags = O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK;
    if (!dispositivo)
        flags |= O_NOFOLLOW | (modo == Modo::Novo ? O_CREAT : O_APPEND);
    // A file's folder is reached from the root without following a link on the way.
    int fd = -1;
    if (dispositivo) {
        const QByteArray caminho = QFile::encodeName(m_caminho);
        do {
            fd = ::open(caminho.constData(), flags, 0666);
        } while (fd < 0 && errno == EINTR);
    } else {
        QByteArray ultimo;
        const int pasta = Pastas::AbrePasta(m_caminho, false, ultimo);
        if (pasta < 0 && errno == ELOOP) {
            m_recusada = true;
            m_erro = recusa(nome, QStringLiteral("o caminho passa por um atalho para outra pasta."));
            return false;
        }
        if (pasta >= 0) {
            do {
                fd = ::openat(pasta, ultimo.constData(), flags, 0666);
            } while (fd < 0 && errno == EINTR);
            const int e = errno;
            ::close(pasta);
            errno = e;
        }
    }
    if (fd < 0) {
        if (errno == ELOOP) {
            m_recusada = true;
            m_erro = recusa(nome, QStringLiteral("é um atalho para outro arquivo."));
        } else {
            m_erro = QStringLiteral("%1 (%2): %3").arg(nome.trimmed(), m_caminho, motivo(errno));
        }
        return false;
    }
    struct stat st {};
    QString porque;
    if (::fstat(fd, &st) != 0)
        porque = motivo(errno);
    else if (protegidos().contains({quint64(st.st_dev), quint64(st.st_ino)}))
        porque = QStringLiteral("é um arquivo de dados do sistema.");
    else if (S_ISREG(st.st_mode) && st.st_nlink > 1)
        porque = QStringLiteral("é um arquivo com mais de um nome.");
    else if (!dispositivo && !S_ISREG(st.st_mode))
        porque = QStringLiteral("não é um arquivo comum.");
    else if (dispositivo && !S_ISCHR(st.st_mode) && !S_ISFIFO(st.st_mode) && !S_ISSOCK(st.st_mode))
        porque = QStringLiteral("não é um dispositivo.");
    if (!porque.isEmpty()) {
        ::close(fd);
        m_recusada = true;
        m_erro = recusa(nome, porque);
        return false;
    }
    if (!dispositivo && modo == Modo::Novo && ::ftruncate(fd, 0) != 0) {
        m_erro = QStringLiteral("%1 (%2): %3").arg(nome.trimmed(), m_caminho, motivo(errno));
        ::close(fd);
        return false;
    }
    if (::isatty(fd)) {
        termios t;
        if (::tcgetattr(fd, &t) == 0) {
            const speed_t entrada = cfgetispeed(&t), saida = cfgetospeed(&t);
            cfmakeraw(&t);
            cfsetispeed(&t, entrada);
            cfsetospeed(&t, saida);
            ::tcsetattr(fd, TCSANOW, &t);
        }
    }
    m_fd = fd;
    return true;
}

// A reader that goes away while we write raises SIGPIPE, which would end the program:
// it is held back in this thread for the write, and one raised by it is taken away.
namespace {
class SemSigpipe {
public:
    SemSigpipe()
    {
        sigemptyset(&m_pipe);
        sigaddset(&m_pipe, SIGPIPE);
        sigset_t pendentes;
        sigpending(&pendentes);
        m_jaPendente = sigismember(&pendentes, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &m_pipe, &m_antes);
    }
    ~SemSigpipe()
    {
        if (m_levantado && !m_jaPendente) {
            const timespec zero{0, 0};
            while (sigtimedwait(&m_pipe, nullptr, &zero) < 0 && errno == EINTR) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &m_antes, nullptr);
    }
    void levantado() { m_levantado = true; }

private:
    sigset_t m_pipe, m_antes;
    bool m_jaPendente = false, m_levantado = false;
};

void pausa(int ms)
{
    const timespec t{0, long(ms) * 1000000L};
    ::nanosleep(&t, nullptr);
}
}

bool Saida::escreve(const QByteArray &bytes)
{
    if (m_fd < 0) {
        m_erro = QStringLiteral("Porta não aberta");
        return false;
    }
    SemSigpipe semSigpipe;
    const char *p = bytes.constData();
    qsizetype falta = bytes.size();
    QElapsedTimer parado;
    parado.start();
    while (falta > 0) {
        const ssize_t n = ::write(m_fd, p, size_t(falta));
        if (n > 0) {
            p += n;
            falta -= n;
            parado.restart();
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            const qint64 resta = LimiteSemReceberMs - parado.elapsed();
            if (resta <= 0) {
                m_erro = QStringLiteral("%1: a porta parou de receber os dados").arg(m_caminho);
                return false;
            }
            // Some drivers say "ready" and still refuse: never spin on them.
            pollfd pfd{m_fd, POLLOUT, 0};
            const int r = ::poll(&pfd, 1, int(qMin<qint64>(resta, 100)));
            if (r > 0 && !(pfd.revents & (POLLERR | POLLHUP | POLLNVAL)))
                pausa(5);
            continue;
        }
        if (n < 0 && errno == EPIPE)
            semSigpipe.levantado();
        m_erro = QStringLiteral("%1: %2").arg(m_caminho, n < 0 ? motivo(errno) : QStringLiteral("gravação incompleta"));
        return false;
    }
    return true;
}

bool Saida::fecha()
{
    if (m_fd < 0)
        return true;
    bool ok = true;
    if (::isatty(m_fd)) {
        // What the line still holds goes out first; a line that stops taking it (a
        // handshake held low) is emptied, so that neither waiting nor closing hangs.
        int antes = -1;
        QElapsedTimer parado;
        parado.start();
        for (int fila = 0; ::ioctl(m_fd, TIOCOUTQ, &fila) == 0 && fila > 0;) {
            if (fila != antes) {
                antes = fila;
                parado.restart();
            } else if (parado.elapsed() >= LimiteSemReceberMs) {
                ::tcflush(m_fd, TCOFLUSH);
                m_erro = QStringLiteral("%1: a porta parou de receber os dados").arg(m_caminho);
                ok = false;
                break;
            }
            pausa(10);
        }
    }
    if (::close(m_fd) != 0 && errno != EINTR && ok) {
        m_erro = QStringLiteral("%1: %2").arg(m_caminho, motivo(errno));
        ok = false;
    }
    m_fd = -1;
    return ok;
}

}
