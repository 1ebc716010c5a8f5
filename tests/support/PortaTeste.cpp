/*
 * Starts socat with two linked pseudo-terminals, opens the test's end raw and non-blocking, and
 * reads it from the event loop through a socket notifier. Each read gathers every waiting byte
 * into recebido and may write back what responde returns. abertaPeloPrograma looks through this
 * process's descriptors for the program's end. Any step that fails leaves m_fd at -1, so pronta()
 * is false.
 */
#include "PortaTeste.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

bool PortaTeste::Disponivel() { return !QStandardPaths::findExecutable(QStringLiteral("socat")).isEmpty(); }

PortaTeste::PortaTeste(const QString &pasta, const QString &nome)
{
    m_link = pasta + QLatin1Char('/') + nome;
    m_teste = m_link + QStringLiteral("-teste");
    if (!Disponivel())
        return;
    m_socat.start(QStringLiteral("socat"), {QStringLiteral("pty,raw,echo=0,link=") + m_link,
                                            QStringLiteral("pty,raw,echo=0,link=") + m_teste});
    if (!m_socat.waitForStarted(30000))
        return;
    QDeadlineTimer prazo(30000);
    // socat makes the links some time after it starts; they are polled every 10 ms, for at most 30
    // s.
    while (!(QFileInfo::exists(m_link) && QFileInfo::exists(m_teste)) && !prazo.hasExpired())
        QThread::msleep(10);
    // Resolves the link to its pts node; the result is empty when the link never appeared, and
    // then abertaPeloPrograma is false.
    m_no = QFileInfo(m_link).canonicalFilePath();
    const QByteArray caminho = QFile::encodeName(m_teste);
    m_fd = ::open(caminho.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (m_fd < 0)
        return;
    termios t;
    if (::tcgetattr(m_fd, &t) == 0) {
        // Raw mode passes the bytes through unchanged, with no line editing or translation on the
        // test's end.
        cfmakeraw(&t);
        ::tcsetattr(m_fd, TCSANOW, &t);
    }
    m_aviso = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_aviso, &QSocketNotifier::activated, this, &PortaTeste::le);
}

PortaTeste::~PortaTeste()
{
    // The notifier goes before the descriptor closes, so it never watches a closed descriptor.
    delete m_aviso;
    if (m_fd >= 0)
        ::close(m_fd);
    if (m_socat.state() != QProcess::NotRunning) {
        m_socat.terminate();
        if (!m_socat.waitForFinished(3000))
            m_socat.kill();
        m_socat.waitForFinished(1000);
    }
}

void PortaTeste::le()
{
    char buf[512];
    QByteArray chegou;
    for (;;) {
        // Reads until the non-blocking read finds nothing more, retrying on EINTR; 1200 waiting
        // bytes come as 512, 512 and 176.
        const ssize_t n = ::read(m_fd, buf, sizeof buf);
        if (n > 0) {
            chegou.append(buf, n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break;
    }
    if (chegou.isEmpty())
        return;
    recebido += chegou;
    if (responde)
        escreve(responde(chegou));
}

void PortaTeste::escreve(const QByteArray &bytes)
{
    const char *p = bytes.constData();
    qsizetype falta = bytes.size();
    while (falta > 0 && m_fd >= 0) {
        const ssize_t n = ::write(m_fd, p, size_t(falta));
        // A full terminal (EAGAIN) or an interrupted call is retried at once; any other error, or
        // a write of nothing, gives up on the rest.
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (n <= 0)
            return;
        p += n;
        falta -= n;
    }
}

bool PortaTeste::abertaPeloPrograma() const
{
    if (m_no.isEmpty())
        return false;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    // System is needed for the descriptor links to devices, such as the pts node, to be listed.
    for (const QString &f : fds.entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
        const QString alvo = QFile::symLinkTarget(fds.filePath(f));
        if (alvo == m_no)
            return true;
    }
    return false;
}
