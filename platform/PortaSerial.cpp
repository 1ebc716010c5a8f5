/*
 * Turns a port name into the device node to open, and words a serial port's error for the
 * operator. Device names are resolved through the Portas table; with terminal set, the node is
 * resolved to its real path and must be a character device. Any other text must be an absolute
 * path that resolves to an existing character device. A refusal returns an empty string and puts
 * the reason in erro.
 */
#include "platform/PortaSerial.h"

#include "platform/Motivos.h"
#include "platform/Portas.h"

#include <QFile>
#include <QFileInfo>
#include <QSerialPort>

#include <cerrno>
#include <sys/stat.h>

namespace PortaSerial {

// stat follows links; the callers pass a path that has already been resolved.
static bool ehCaractere(const QString &caminho)
{
    struct stat st;
    return ::stat(QFile::encodeName(caminho).constData(), &st) == 0 && S_ISCHR(st.st_mode);
}

QString Dispositivo(const QString &nome, bool terminal, QString *erro)
{
    const QString texto = nome.trimmed();
    // Sets erro only when the caller gave one, and returns an empty string, so "return
    // recusa(...)" both reports and fails.
    const auto recusa = [&](const QString &motivo) {
        if (erro)
            *erro = motivo;
        return QString();
    };
    if (texto.isEmpty())
        return recusa(QStringLiteral("Porta não informada"));
    if (Portas::EhDispositivo(texto)) {
        const QString caminho = Portas::Caminho(texto);
        // Without terminal, the table's node is returned as written, neither resolved nor checked.
        if (!terminal)
            return caminho;
        // canonicalFilePath is empty when the path leads nowhere, a dangling link included.
        const QString no = QFileInfo(caminho).canonicalFilePath();
        if (no.isEmpty())
            return recusa(QStringLiteral("Porta %1 (%2) não encontrada").arg(Portas::NomeDispositivo(texto), caminho));
        if (!ehCaractere(no))
            return recusa(QStringLiteral("Porta %1 (%2) não é uma porta serial").arg(Portas::NomeDispositivo(texto), caminho));
        return no;
    }
    const QString no = QFileInfo(texto).canonicalFilePath();
    // A path that does not lead anywhere is said so, with the system's reason.
    if (QFileInfo(texto).isAbsolute() && no.isEmpty()) {
        struct stat st;
        // When stat succeeds even though the path could not be resolved, the case is reported as
        // not found. Otherwise the system reason is shown, so for example EACCES on a folder along
        // the way gives a permission message.
        const int e = ::stat(QFile::encodeName(texto).constData(), &st) == 0 ? ENOENT : errno;
        if (e == ENOENT)
            return recusa(QStringLiteral("Porta \"%1\" não encontrada").arg(texto));
        return recusa(QStringLiteral("Porta \"%1\": %2").arg(texto, Motivos::Sistema(e)));
    }
    // Relative text is refused even when it exists, and so is a regular file or a folder.
    if (no.isEmpty() || !QFileInfo(texto).isAbsolute() || !ehCaractere(no))
        return recusa(QStringLiteral("Porta \"%1\" não permitida: informe COM1..COM9, LPT1..LPT9, USB1..USB9 "
                                     "ou um dispositivo").arg(texto));
    return no;
}

QString TextoErro(const QSerialPort &porta)
{
    // The default branch covers UnknownError and any other value.
    switch (porta.error()) {
    case QSerialPort::NoError: return QString();
    case QSerialPort::DeviceNotFoundError: return QStringLiteral("porta não encontrada");
    case QSerialPort::PermissionError: return QStringLiteral("porta em uso ou sem permissão");
    case QSerialPort::OpenError: return QStringLiteral("a porta já está aberta");
    case QSerialPort::WriteError: return QStringLiteral("falha ao enviar");
    case QSerialPort::ReadError: return QStringLiteral("falha ao receber");
    case QSerialPort::ResourceError: return QStringLiteral("a porta deixou de responder");
    case QSerialPort::UnsupportedOperationError: return QStringLiteral("configuração não suportada pela porta");
    case QSerialPort::TimeoutError: return QStringLiteral("tempo esgotado");
    case QSerialPort::NotOpenError: return QStringLiteral("porta não aberta");
    default: return QStringLiteral("falha na porta");
    }
}

}
