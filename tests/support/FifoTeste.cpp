/*
 * Makes a FIFO and sets up its reader end as asked: no reader, a reader left unread behind a pipe
 * filled to capacity, or a reader that keeps what arrives. pronta is set only when every step of
 * that setup succeeded. The destructor waits for any delayed close before closing the reader and
 * removing the node.
 */
#include "FifoTeste.h"

#include <QFile>

#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FifoTeste::FifoTeste(const QString &caminho, Leitor leitor) : m_caminho(caminho)
{
    const QByteArray c = QFile::encodeName(caminho);
    // A path that already exists makes mkfifo fail and leaves pronta false.
    if (::mkfifo(c.constData(), 0600) != 0)
        return;
    if (leitor == Leitor::Nenhum) {
        m_pronta = true;
        return;
    }
    // O_NONBLOCK lets the reader open at once, although no writer is there yet.
    m_leitor = ::open(c.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (leitor == Leitor::Guarda) {
        m_pronta = m_leitor >= 0;
        return;
    }
    // The reader is already open, so a non-blocking writer can open; its writes stop with an error
    // once the pipe is full.
    const int enche = ::open(c.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (m_leitor < 0 || enche < 0)
        return;
    const QByteArray bloco(4096, 'x');
    while (::write(enche, bloco.constData(), size_t(bloco.size())) > 0) {
    }
    // What does not fit in a whole block still fits byte by byte.
    while (::write(enche, "x", 1) > 0) {
    }
    ::close(enche);
    m_pronta = true;
}

FifoTeste::~FifoTeste()
{
    if (m_fecha.joinable())
        m_fecha.join();
    if (m_leitor >= 0)
        ::close(m_leitor);
    QFile::remove(m_caminho);
}

QByteArray FifoTeste::recebido()
{
    char bloco[4096];
    ssize_t n;
    // Reads until nothing waits or the writer side is closed, and appends each chunk, so every
    // call returns all bytes received so far.
    while (m_leitor >= 0 && (n = ::read(m_leitor, bloco, sizeof bloco)) > 0)
        m_recebido.append(bloco, qsizetype(n));
    return m_recebido;
}

void FifoTeste::fechaLeitorApos(int ms)
{
    const int fd = m_leitor;
    // The descriptor now belongs to the thread, so recebido and the destructor stop using it. Call
    // this at most once: assigning to a std::thread that is still joinable calls std::terminate.
    m_leitor = -1;
    m_fecha = std::thread([fd, ms] {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        if (fd >= 0)
            ::close(fd);
    });
}
