#pragma once
// The device behind a port name, for the checkout devices (scale and cash drawer).
// A device name ("COM1", "LPT2", "USB1") reaches its node through the device table of
// Portas; any other text must be the path of an existing character device. Nothing
// else (a plain file, a folder, a database) is ever opened as a port.
#include <QString>

class QSerialPort;

namespace PortaSerial {

// The node to open: a link is followed to the device itself, so that the terminal is
// opened by its own name. With terminal set the node must be a character device also
// when it comes from the table (a serial line needs one). Empty, with the reason in
// erro, when the name may not be opened.
QString Dispositivo(const QString &nome, bool terminal, QString *erro);

// The port's last error in the program's words.
QString TextoErro(const QSerialPort &porta);

}
