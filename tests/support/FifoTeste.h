#pragma once
// A port that takes nothing: a FIFO the program reaches as a device (mapped through
// dispositivos.ini). Without a reader an opening fails at once. With a reader that
// stopped reading, the pipe already holds all it can (earlier printouts nobody took),
// so the port accepts no more bytes; the reader may also go away while the program
// writes.
#include <QByteArray>
#include <QString>
#include <thread>

class FifoTeste {
public:
    // Guarda: a reader that keeps what arrives (up to the pipe's 64 KiB) for recebido().
    enum class Leitor { Nenhum, Parado, Guarda };
    FifoTeste(const QString &caminho, Leitor leitor);
    ~FifoTeste();
    FifoTeste(const FifoTeste &) = delete;
    FifoTeste &operator=(const FifoTeste &) = delete;

    bool pronta() const { return m_pronta; }
    QString caminho() const { return m_caminho; }
    // Everything written to it so far (Leitor::Guarda).
    QByteArray recebido();
    // Closes the reader ms after the call, from a thread of its own (the program's
    // write holds the test's thread meanwhile).
    void fechaLeitorApos(int ms);

private:
    QString m_caminho;
    int m_leitor = -1;
    bool m_pronta = false;
    std::thread m_fecha;
    QByteArray m_recebido;
};
