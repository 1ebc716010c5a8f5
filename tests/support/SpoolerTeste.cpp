/*
 * Runs a private cupsd out of a temporary folder and records what its raw queues print. inicia
 * writes the two configuration files, starts cupsd in the foreground and points the CUPS client
 * and the environment at its unix socket, then polls lpstat until the scheduler answers; para and
 * retoma stop and restart the same process. Each queue's device is a QTcpServer on loopback: a
 * connection's bytes gather in abertos until the peer closes, then move to trabalhos, which
 * recebe, descarta and nadaRecebido read. The PDF helpers write the bytes to a temporary file and
 * parse what pdftotext prints.
 */
#include "SpoolerTeste.h"

#include "FimComOTeste.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <algorithm>
#include <cups/cups.h>

// A short fixed template under /tmp keeps the path of cups.sock, a unix socket inside this folder,
// short.
SpoolerTeste::SpoolerTeste() : m_dir(QStringLiteral("/tmp/spool-XXXXXX")) {}

SpoolerTeste::~SpoolerTeste()
{
    // Fila holds its listener as a raw pointer, so the listeners are deleted here by hand; cupsd
    // then gets SIGTERM and, after 5 s, SIGKILL.
    for (auto &f : m_filas)
        delete f->servidor;
    if (m_cupsd.state() != QProcess::NotRunning) {
        m_cupsd.terminate();
        if (!m_cupsd.waitForFinished(5000)) {
            m_cupsd.kill();
            m_cupsd.waitForFinished(2000);
        }
    }
}

QString SpoolerTeste::socket() const { return m_dir.path() + QStringLiteral("/cups.sock"); }

static bool grava(const QString &caminho, const QString &texto)
{
    QFile f(caminho);
    // True when the file opened and the write did not report an error.
    return f.open(QIODevice::WriteOnly) && f.write(texto.toUtf8()) >= 0;
}

bool SpoolerTeste::inicia()
{
    // With a list of folders, findExecutable searches only those folders and not PATH.
    const QString cupsd = QStandardPaths::findExecutable(QStringLiteral("cupsd"), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    if (cupsd.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("lpadmin"), {QStringLiteral("/usr/sbin")}).isEmpty()) {
        m_motivo = QStringLiteral("cupsd/lpadmin not installed (packages cups, cups-client)");
        return false;
    }
    if (!m_dir.isValid()) {
        m_motivo = QStringLiteral("no temporary folder");
        return false;
    }
    const QString d = m_dir.path();
    // cupsd's helpers run as lp and must reach the spool.
    QFile::setPermissions(d, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                 | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                 | QFileDevice::ExeOther);
    // The folders that cups-files.conf names as spool, cache, state, temp and log.
    for (const char *sub : {"spool", "cache", "state", "tmp", "log"})
        QDir(d).mkdir(QLatin1String(sub));
    // cupsd listens only on the socket and allows every request with no authentication, so
    // lpadmin, cupsaccept and cupsreject need no credentials.
    grava(d + QStringLiteral("/cupsd.conf"),
          QStringLiteral("Listen %1\nLogLevel warn\nBrowsing Off\nBrowseLocalProtocols none\nDefaultAuthType None\n"
                         "WebInterface No\n<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                         "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n"
                         "<Policy default>\n  <Limit All>\n    Order allow,deny\n    Allow all\n  </Limit>\n</Policy>\n")
              .arg(socket()));
    grava(d + QStringLiteral("/cups-files.conf"),
          QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nCacheDir %1/cache\nStateDir %1/state\nTempDir %1/tmp\n"
                         "ErrorLog %1/log/error_log\nAccessLog %1/log/access_log\nPageLog %1/log/page_log\n"
                         "User lp\nGroup lp\nSystemGroup root\n")
              .arg(d));
    // Merged channels let esperaResposta report cupsd's own messages when it exits.
    m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
    LigaAoTeste(m_cupsd);
    // -f keeps cupsd in the foreground, so QProcess tracks and stops the real scheduler; -c and -s
    // name the two files written above.
    m_cupsd.start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"), d + QStringLiteral("/cupsd.conf"),
                          QStringLiteral("-s"), d + QStringLiteral("/cups-files.conf")});
    if (!m_cupsd.waitForStarted(30000)) {
        m_motivo = QStringLiteral("cupsd did not start: ") + m_cupsd.errorString();
        return false;
    }
    // Child commands such as lpstat and lpadmin inherit CUPS_SERVER and reach this cupsd.
    qputenv("CUPS_SERVER", socket().toLocal8Bit());
    // The client keeps the server of its first call: one made before this spooler (a
    // printer list of an earlier test) would keep the station's.
    cupsSetServer(socket().toLocal8Bit().constData());
    // Without these variables, the default destination comes from lpadmin -d and not from the
    // caller's environment.
    qunsetenv("LPDEST");
    qunsetenv("PRINTER");
    return esperaResposta();
}

bool SpoolerTeste::esperaResposta()
{
    QElapsedTimer t;
    t.start();
    // Polls for up to 60 s, although a single lpstat may take up to 30 s of that.
    while (t.elapsed() < 60000) {
        // A cupsd that exits ends the wait at once, with its output as the reason.
        if (m_cupsd.state() == QProcess::NotRunning) {
            m_motivo = QStringLiteral("cupsd stopped: ") + QString::fromLocal8Bit(m_cupsd.readAll());
            return false;
        }
        QProcess p;
        p.start(QStringLiteral("lpstat"), {QStringLiteral("-r")});
        if (p.waitForFinished(30000) && p.exitCode() == 0
            && p.readAllStandardOutput().contains("scheduler is running"))
            return true;
        // qWait keeps the event loop running between tries.
        QTest::qWait(100);
    }
    m_motivo = QStringLiteral("cupsd did not answer on ") + socket();
    return false;
}

bool SpoolerTeste::para()
{
    // True only when cupsd ended within 30 s.
    m_cupsd.terminate();
    return m_cupsd.waitForFinished(30000);
}

bool SpoolerTeste::retoma()
{
    // start() with no arguments reuses the program and arguments of the previous start, so the
    // same configuration files and socket.
    m_cupsd.start();
    if (!m_cupsd.waitForStarted(30000)) {
        m_motivo = QStringLiteral("cupsd did not start: ") + m_cupsd.errorString();
        return false;
    }
    return esperaResposta();
}

bool SpoolerTeste::aceitaTrabalhos(const QString &fila, bool aceita)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(aceita ? QStringLiteral("cupsaccept") : QStringLiteral("cupsreject"), {fila});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        qWarning("%s %s: %s", aceita ? "cupsaccept" : "cupsreject", qPrintable(fila), p.readAll().constData());
        return false;
    }
    return true;
}

// Runs lpadmin against this cupsd through CUPS_SERVER; its merged output goes to the warning on
// failure.
bool SpoolerTeste::lpadmin(const QStringList &args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("lpadmin"), args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        qWarning("lpadmin %s: %s", qPrintable(args.join(' ')), p.readAll().constData());
        return false;
    }
    return true;
}

bool SpoolerTeste::adicionaFila(const QString &nome, bool padrao)
{
    auto fila = std::make_shared<Fila>();
    fila->servidor = new QTcpServer;
    // Port 0 lets the system choose a free port, read back below with serverPort.
    if (!fila->servidor->listen(QHostAddress::LocalHost, 0))
        return false;
    Fila *f = fila.get();
    // The lambdas capture the raw Fila pointer; the sockets they handle come from servidor.
    QObject::connect(fila->servidor, &QTcpServer::newConnection, [f]() {
        while (QTcpSocket *s = f->servidor->nextPendingConnection()) {
            // An empty entry marks a delivery in progress, which nadaRecebido counts.
            f->abertos.insert(s, QByteArray());
            QObject::connect(s, &QTcpSocket::readyRead, [f, s]() { f->abertos[s] += s->readAll(); });
            QObject::connect(s, &QTcpSocket::disconnected, [f, s]() {
                f->abertos[s] += s->readAll();
                // A job is complete only at disconnect; readAll first takes any bytes that arrived
                // with the close.
                f->trabalhos.append(f->abertos.take(s));
                s->deleteLater();
            });
        }
    });
    const QString uri = QStringLiteral("socket://127.0.0.1:%1").arg(fila->servidor->serverPort());
    // -E enables the queue and makes it accept jobs; the raw model passes the bytes on unchanged.
    if (!lpadmin({QStringLiteral("-p"), nome, QStringLiteral("-E"), QStringLiteral("-v"), uri, QStringLiteral("-m"),
                  QStringLiteral("raw")}))
        return false;
    if (padrao && !lpadmin({QStringLiteral("-d"), nome}))
        return false;
    // The queue is kept only once lpadmin has created it.
    m_filas.insert(nome, fila);
    return true;
}

bool SpoolerTeste::removeFila(const QString &nome)
{
    auto it = m_filas.find(nome);
    if (it != m_filas.end()) {
        // The listener is deleted before the queue is removed from cupsd.
        delete (*it)->servidor;
        m_filas.erase(it);
    }
    return lpadmin({QStringLiteral("-x"), nome});
}

QByteArray SpoolerTeste::recebe(const QString &fila, int limiteMs)
{
    auto it = m_filas.find(fila);
    if (it == m_filas.end())
        return QByteArray();
    auto f = *it;
    QElapsedTimer t;
    t.start();
    // Polls every 20 ms with qWait so the listener's slots can run; with limiteMs 0 only a job
    // already finished is returned, oldest first.
    while (f->trabalhos.isEmpty() && t.elapsed() < limiteMs)
        QTest::qWait(20);
    return f->trabalhos.isEmpty() ? QByteArray() : f->trabalhos.takeFirst();
}

void SpoolerTeste::descarta(const QString &fila)
{
    auto it = m_filas.find(fila);
    if (it != m_filas.end())
        (*it)->trabalhos.clear();
}

bool SpoolerTeste::nadaRecebido(const QString &fila, int esperaMs)
{
    auto it = m_filas.find(fila);
    // An unknown queue counts as having received nothing.
    if (it == m_filas.end())
        return true;
    QTest::qWait(esperaMs);
    // Waits the whole time, then false if any job finished or a connection is still open.
    return (*it)->trabalhos.isEmpty() && (*it)->abertos.isEmpty();
}

QString SpoolerTeste::TextoPdf(const QByteArray &pdf)
{
    QTemporaryDir d;
    const QString arq = d.path() + QStringLiteral("/t.pdf");
    QFile f(arq);
    if (!f.open(QIODevice::WriteOnly))
        return QString();
    f.write(pdf);
    f.close();
    QProcess p;
    // -layout keeps the text's horizontal placement; "-" sends the text to standard output.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arq, QStringLiteral("-")});
    if (!p.waitForFinished(60000))
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

QList<SpoolerTeste::Palavra> SpoolerTeste::PalavrasPdf(const QByteArray &pdf)
{
    QTemporaryDir d;
    const QString arq = d.path() + QStringLiteral("/t.pdf");
    QFile f(arq);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(pdf);
    f.close();
    QProcess p;
    // -bbox prints an HTML page with one word element per word and its box.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), arq, QStringLiteral("-")});
    if (!p.waitForFinished(60000))
        return {};
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    // Matches either a page start or a word; yMax is not captured.
    static const QRegularExpression re(QStringLiteral(
        "<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"[0-9.]+\">([^<]*)</word>"));
    QList<Palavra> r;
    // Starts at -1 so the first page start makes it 0.
    int pagina = -1;
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++pagina;
            continue;
        }
        QString t = m.captured(4);
        // Undoes the HTML escapes in the word's text.
        t.replace(QLatin1String("&amp;"), QLatin1String("&")).replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">")).replace(QLatin1String("&quot;"), QLatin1String("\""));
        const double x = m.captured(1).toDouble();
        // largura is xMax minus xMin.
        r.append({t, x, m.captured(2).toDouble(), m.captured(3).toDouble() - x, pagina});
    }
    return r;
}

QStringList SpoolerTeste::LinhasPdf(const QByteArray &pdf)
{
    QList<Palavra> palavras = PalavrasPdf(pdf);
    if (palavras.isEmpty())
        return {};
    // Top to bottom and left to right: the words of one line may come in separate blocks.
    std::stable_sort(palavras.begin(), palavras.end(), [](const Palavra &a, const Palavra &b) {
        if (a.pagina != b.pagina)
            return a.pagina < b.pagina;
        // Words whose y differ by at most 0.5 point count as the same line.
        if (qAbs(a.y - b.y) > 0.5)
            return a.y < b.y;
        return a.x < b.x;
    });
    double x0 = palavras.first().x, largura = 0;
    int letras = 0;
    for (const Palavra &p : palavras) {
        x0 = qMin(x0, p.x);
        largura += p.largura;
        letras += int(p.texto.size());
    }
    // The mean width per character serves as the column width; 10 letters over 60 points give 6,
    // so a word 30 points right of x0 lands at column 5.
    const double coluna = largura / qMax(1, letras);
    QStringList linhas;
    // -2 matches no page, so the first word always opens a line.
    int pagina = -2;
    double y = -1;
    for (const Palavra &p : palavras) {
        if (p.pagina != pagina || qAbs(p.y - y) > 0.5) {
            linhas.append(QString());
            pagina = p.pagina;
            y = p.y;
        }
        QString &l = linhas.last();
        const int col = qRound((p.x - x0) / coluna);
        // Blanks pad up to the word's column; when the line already reaches past it, the word
        // follows directly.
        if (l.size() < col)
            l += QString(col - l.size(), QLatin1Char(' '));
        l += p.texto;
    }
    return linhas;
}
