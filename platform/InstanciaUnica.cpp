/*
 * Lets only the first copy of the program per user and key stay running. The constructor first
 * tries to reach a copy already listening on the name derived from the key. If none answers, it
 * listens there itself; a failed listen gets one more try at reaching a copy, then the name is
 * cleared and claimed. Each connection's reads are searched for the request word, which raises a
 * window and emits PedidoFrente.
 */
#include "platform/InstanciaUnica.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>

#include <unistd.h>

// The reader matches this word without its newline anywhere in the bytes of one read.
static const QByteArray Pedido = QByteArrayLiteral("frente\n");

QString InstanciaUnica::NomeServidor(const QString &chave)
{
    // Sixteen hex digits of the key's SHA-256 keep the name short and free of the key's path
    // characters; the user id keeps users apart.
    const QByteArray h = QCryptographicHash::hash(chave.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    return QStringLiteral("mercavo-%1-%2").arg(uint(getuid())).arg(QString::fromLatin1(h));
}

// Asks a running copy to come to the front; false when none answers.
static bool avisaOutra(const QString &nome)
{
    QLocalSocket s;
    // A copy counts as answering once it accepts the connection within one second; the write and
    // disconnect waits only give the request time to leave.
    s.connectToServer(nome);
    if (!s.waitForConnected(1000))
        return false;
    s.write(Pedido);
    s.waitForBytesWritten(1000);
    s.disconnectFromServer();
    if (s.state() != QLocalSocket::UnconnectedState)
        s.waitForDisconnected(200);
    return true;
}

InstanciaUnica::InstanciaUnica(const QString &chave, QObject *parent) : QObject(parent)
{
    const QString nome = NomeServidor(chave);
    if (avisaOutra(nome)) {
        m_outra = true;
        return;
    }
    m_servidor = new QLocalServer(this);
    // Only the same user may connect to the socket.
    m_servidor->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_servidor->listen(nome)) {
        // Another copy may have started in between; otherwise the name is left over
        // from a copy that did not end cleanly.
        if (avisaOutra(nome)) {
            m_outra = true;
            return;
        }
        // Clears the name a crashed copy left behind, so the second listen can take it.
        QLocalServer::removeServer(nome);
        m_servidor->listen(nome);
    }
    connect(m_servidor, &QLocalServer::newConnection, this, &InstanciaUnica::atende);
}

InstanciaUnica::~InstanciaUnica()
{
    if (m_servidor)
        m_servidor->close();
}

void InstanciaUnica::atende()
{
    // Drains every pending connection, since one signal may stand for several; each socket deletes
    // itself when it disconnects.
    while (QLocalSocket *s = m_servidor->nextPendingConnection()) {
        connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        connect(s, &QLocalSocket::readyRead, this, [this, s]() {
            if (s->readAll().contains(Pedido.trimmed())) {
                // The window is raised before the signal, so handlers already see it in front.
                trazParaFrente();
                emit PedidoFrente();
            }
        });
    }
}

void InstanciaUnica::trazParaFrente()
{
    // Picks the window in this order: an active modal dialog, then the one set by DefineJanela,
    // then the first visible top-level window.
    QWidget *w = QApplication::activeModalWidget();
    if (!w)
        w = m_janela;
    if (!w) {
        const auto todas = QApplication::topLevelWidgets();
        for (QWidget *t : todas)
            if (t->isVisible()) {
                w = t;
                break;
            }
    }
    if (!w)
        return;
    if (w->isMinimized())
        w->showNormal();
    w->raise();
    w->activateWindow();
}
