#pragma once
// A CUPS spooler private to one test program: its own cupsd with its own
// configuration, spool and unix socket, CUPS_SERVER pointed at it, and raw queues
// whose device is a socket on the loopback that the test listens on, capturing the
// bytes each job delivers. Everything stops with the object.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>

class QTcpServer;
class QTcpSocket;

class SpoolerTeste {
public:
    SpoolerTeste();
    ~SpoolerTeste();

    // Starts cupsd; false and the reason in motivo() when it cannot run here.
    bool inicia();
    QString motivo() const { return m_motivo; }
    QString socket() const;

    // Adds a raw queue delivering to a listener of the test; true when added.
    bool adicionaFila(const QString &nome, bool padrao = false);
    bool removeFila(const QString &nome);
    // The queue stops taking jobs (cupsreject) or takes them again (cupsaccept).
    bool aceitaTrabalhos(const QString &fila, bool aceita);
    // cupsd stopped, as a spooler that is not there; retoma starts it again with its queues.
    bool para();
    bool retoma();

    // The bytes of the next job the queue delivers (waits until the printer side
    // closes the connection); empty after the time limit.
    QByteArray recebe(const QString &fila, int limiteMs = 60000);
    // Drops what was received so far.
    void descarta(const QString &fila);
    // True when no job reached the queue within the time.
    bool nadaRecebido(const QString &fila, int esperaMs = 1500);

    // Text of a PDF (pdftotext -layout), for the printouts through the text output.
    static QString TextoPdf(const QByteArray &pdf);
    // The words of a PDF with their place (points from the page's top left), page by page.
    struct Palavra { QString texto; double x; double y; double largura; int pagina; };
    static QList<Palavra> PalavrasPdf(const QByteArray &pdf);
    // The printed lines of a monospace printout rebuilt with their blanks, top to bottom:
    // the column of each word from its place, the leftmost word of the document at
    // column 0. Lines holding nothing visible are not there.
    static QStringList LinhasPdf(const QByteArray &pdf);

private:
    struct Fila {
        QTcpServer *servidor = nullptr;
        QList<QByteArray> trabalhos;   // finished deliveries
        QMap<QTcpSocket *, QByteArray> abertos;
    };
    bool lpadmin(const QStringList &args);
    bool esperaResposta();   // until the scheduler answers, or the time is over

    QTemporaryDir m_dir;
    QProcess m_cupsd;
    QString m_motivo;
    QMap<QString, std::shared_ptr<Fila>> m_filas;
};
