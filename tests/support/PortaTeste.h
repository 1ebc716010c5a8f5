#pragma once
// A serial line for the tests: a pseudo-terminal pair made with socat. The program
// opens one end (mapped to a port name through dispositivos.ini); the test holds the
// other, records every byte that arrives and may answer each chunk.
#include <QByteArray>
#include <QObject>
#include <QProcess>
#include <QString>
#include <functional>

class QSocketNotifier;

class PortaTeste : public QObject {
public:
    // The two ends are links in pasta (nome and nome + "-teste").
    PortaTeste(const QString &pasta, const QString &nome = QStringLiteral("serial"));
    ~PortaTeste() override;

    static bool Disponivel();        // socat is installed
    bool pronta() const { return m_fd >= 0; }

    QString link() const { return m_link; }   // the program's end, as a link
    QString no() const { return m_no; }       // its terminal node (/dev/pts/N)

    QByteArray recebido;                        // everything the program wrote
    // Called with each chunk that arrives; what it returns is written back.
    std::function<QByteArray(const QByteArray &)> responde;
    // How many times these bytes arrived so far.
    int quantas(const QByteArray &bytes) const { return int(recebido.count(bytes)); }
    // This process holds the program's end open.
    bool abertaPeloPrograma() const;
    void escreve(const QByteArray &bytes);

private:
    void le();

    QProcess m_socat;
    QString m_link, m_teste, m_no;
    int m_fd = -1;
    QSocketNotifier *m_aviso = nullptr;
};
